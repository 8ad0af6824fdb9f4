#include "player/RensKnowledge.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/GameKnowledge.h"
#include "player/HandStatistics.h"
#include "player/KnowledgeEstimators.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ulvo {

namespace {

constexpr int32_t kRensCollectionOrder[] = {ColorBaston, ColorDinar, ColorSbat, ColorHart};

int LaidBit(int32_t strength, int32_t colour)
{
    return (colour - 1) * 16 + strength;
}

bool IsCardStrength(int32_t strength)
{
    return strength >= RensTwo && strength <= RensAce;
}

bool IsColour(int32_t colour)
{
    return colour >= ColorDinar && colour <= ColorBaston;
}

// The current game's laid cards in play order, pass after pass; turns without a card (and any
// code that is not a card) left out.
std::vector<TrickCard> LaidEntries()
{
    std::vector<TrickCard> entries;
    auto current = CurrentGame();
    if (!current) {
        return entries;
    }
    std::vector<TrickCard> list;
    for (const auto &pass : current->passes) {
        const int n = PassToPlayOrder(*pass, list);
        for (int r = 0; r < n; ++r) {
            if (IsColour(list[r].ColorCode)) {
                entries.push_back(list[r]);
            }
        }
    }
    return entries;
}

std::shared_ptr<PlayerCards> NewRensHand()
{
    auto hand = std::make_shared<PlayerCards>();
    for (int32_t colour : kRensCollectionOrder) {
        auto collection = std::make_shared<ColorCollection>();
        collection->myColor = colour;
        hand->myCards.Add(collection, ColorName(colour));
    }
    return hand;
}

// Where each card stands among the game's laid entries (-1 when it is not laid), so that the
// neighbour test of a held-back card is two look-ups instead of a walk over the earlier entries.
class EntryIndex
{
public:
    explicit EntryIndex(const std::vector<TrickCard> &entries)
    {
        position_.fill(-1);
        for (size_t e = 0; e < entries.size(); ++e) {
            position_[LaidBit(CardStrength(entries[e].CardCode), entries[e].ColorCode)] = static_cast<int>(e);
        }
    }
    int At(int32_t strength, int32_t colour) const
    {
        return IsCardStrength(strength) ? position_[LaidBit(strength, colour)] : -1;
    }

private:
    std::array<int, 64> position_{};
};

// The side on which a card was already layable before entry `before`: a lower-run card whose upper
// neighbour is laid, or an upper-run card whose lower neighbour is; 0 when neither. Of the two
// neighbours, the one laid last decides.
int HeldBackSide(const OneCard &card, const EntryIndex &index, int before)
{
    const int32_t strength = CardStrength(card.myIs);
    const int upper = index.At(strength + 1, card.myColor);
    const int lower = index.At(strength - 1, card.myColor);
    const int latest = std::max(upper < before ? upper : -1, lower < before ? lower : -1);
    if (latest < 0) {
        return 0;
    }
    return latest == upper ? RensLowerSide : RensUpperSide;
}

int16_t &SkipsEntry(int16_t seat, int side, int32_t colour)
{
    return Global().RensSkips.at(seat).at(side - 1).at(colour - 1);
}

// Counts, for the seat that laid entries[index], its later cards that were already layable.
void CountHeldBack(const std::vector<TrickCard> &entries, const EntryIndex &laidAt, int index)
{
    const TrickCard &entry = entries[index];
    const PlayerCards &laidBySeat = *Global().RensPlayersCards.at(entry.Seat);
    for (int32_t colour = ColorDinar; colour <= ColorBaston; ++colour) {
        for (const auto &card : laidBySeat.myCards.Item(ColorName(colour))->myColorCards) {
            if (card->myIs == entry.CardCode) {
                card->myPlayed = kTrue;
            }
            if (card->myPlayed) {
                continue;
            }
            const bool jack = CardStrength(card->myIs) == RensJack;
            if (jack) {
                ++SkipsEntry(entry.Seat, RensLowerSide, card->myColor);
            }
            if (int side = HeldBackSide(*card, laidAt, index)) {
                ++SkipsEntry(entry.Seat, side, card->myColor);
            }
            // A jack held back counts twice per turn.
            if (jack) {
                ++SkipsEntry(entry.Seat, RensLowerSide, card->myColor);
            }
        }
    }
}

} // namespace

RensLaidCards::RensLaidCards()
{
    for (const TrickCard &entry : LaidEntries()) {
        const int32_t strength = CardStrength(entry.CardCode);
        if (IsCardStrength(strength) && IsColour(entry.ColorCode)) {
            bits_ |= uint64_t{1} << LaidBit(strength, entry.ColorCode);
        }
    }
}

bool RensLaidCards::Holds(int32_t strength, int32_t colour) const
{
    return IsCardStrength(strength) && IsColour(colour) && (bits_ >> LaidBit(strength, colour) & 1) != 0;
}

int16_t RensIsLaid(int32_t strength, int32_t colour)
{
    return Truth(RensLaidCards().Holds(strength, colour));
}

int16_t RensSelfPlayable(const RensLaidCards &laid, int16_t seat, int32_t strength, int32_t colour)
{
    if (laid.Holds(strength, colour) || strength == RensJack) {
        return kTrue;
    }
    const int step = strength < RensJack ? 1 : -1;
    for (int32_t t = strength + step;; t += step) {
        if (!HoldsUnplayedStrength(seat, static_cast<int16_t>(t), colour) && !laid.Holds(t, colour)) {
            return kFalse;
        }
        if (t == RensJack) {
            return kTrue;
        }
    }
}

int16_t RensSelfPlayable(int16_t seat, int32_t strength, int32_t colour)
{
    return RensSelfPlayable(RensLaidCards(), seat, strength, colour);
}

int16_t RensCountUnplayed(int16_t seat, int32_t colour)
{
    const ColorCollection *collection = SeatColorCards(seat, colour);
    if (!collection) {
        return 0;
    }
    int16_t count = 0;
    for (const auto &card : collection->myColorCards) {
        count += card->myPlayed ? 0 : 1;
    }
    return count;
}

bool RensTwosKnown()
{
    const ProgramGlobal &g = Global();
    return g.PartnersMode == 1 && g.ShowTwos && g.PassIndex >= 1;
}

int16_t RensHoldsTwo(const RensLaidCards &laid, int16_t seat, int32_t colour, int16_t other)
{
    if (const ColorCollection *own = SeatColorCards(seat, colour)) {
        for (const auto &card : own->myColorCards) {
            if (CardStrength(card->myIs) == RensTwo) {
                return Truth(!card->myPlayed && other == seat);
            }
        }
    }
    if (!RensTwosKnown()) {
        return kFalse;
    }
    int16_t TwosWith = 0;
    bool holds = false;
    if (NotBetween(TwosWith)) {
        // Both partnerships hold twos: the shown twos tell which seat has which.
        const ColorCollection *theirs = SeatColorCards(other, colour);
        if (!theirs) {
            return kFalse;
        }
        for (const auto &card : theirs->myColorCards) {
            if (CardStrength(card->myIs) == RensTwo && !card->myPlayed) {
                return kTrue;
            }
        }
    } else {
        holds = other % 2 == TwosWith;
    }
    return Truth(holds && !laid.Holds(RensTwo, colour));
}

int16_t RensHoldsTwo(int16_t seat, int32_t colour, int16_t other)
{
    return RensHoldsTwo(RensLaidCards(), seat, colour, other);
}

int16_t RensAllSelfPlayable(const RensLaidCards &laid, int16_t seat)
{
    for (const auto &collection : Global().PlayersCards(seat).myCards) {
        for (const auto &card : collection->myColorCards) {
            if (!RensSelfPlayable(laid, seat, CardStrength(card->myIs), GetColorOf(card->myIs))) {
                return kFalse;
            }
        }
    }
    return kTrue;
}

int16_t RensAllSelfPlayable(int16_t seat)
{
    return RensAllSelfPlayable(RensLaidCards(), seat);
}

void RensRebuildKnowledge()
{
    ProgramGlobal &g = Global();
    for (auto &hand : g.RensPlayersCards) {
        hand = NewRensHand();
    }
    g.RensSkips = {};
    const std::vector<TrickCard> entries = LaidEntries();
    for (const TrickCard &entry : entries) {
        auto card = std::make_shared<OneCard>();
        card->myColor = entry.ColorCode;
        card->myIs = entry.CardCode;
        g.RensPlayersCards.at(entry.Seat)->myCards.Item(ColorName(entry.ColorCode))->myColorCards.Add(card);
    }
    const EntryIndex laidAt(entries);
    for (size_t index = 0; index < entries.size(); ++index) {
        CountHeldBack(entries, laidAt, static_cast<int>(index));
    }
}

int16_t RensSkips(int16_t seat, int side, int32_t colour)
{
    return Global().RensSkips.at(seat).at(side - 1).at(colour - 1);
}

} // namespace ulvo
