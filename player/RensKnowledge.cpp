#include "player/RensKnowledge.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/GameKnowledge.h"
#include "player/HandStatistics.h"
#include "player/KnowledgeEstimators.h"
#include "player/PlayerKnowledge.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ulvo {

namespace {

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
int HeldBackSide(int32_t card, int32_t colour, const EntryIndex &index, int before)
{
    const int32_t strength = CardStrength(card);
    const int upper = index.At(strength + 1, colour);
    const int lower = index.At(strength - 1, colour);
    const int latest = std::max(upper < before ? upper : -1, lower < before ? lower : -1);
    if (latest < 0) {
        return 0;
    }
    return latest == upper ? RensLowerSide : RensUpperSide;
}

int16_t &SkipsEntry(int16_t seat, int side, int32_t colour)
{
    return Knowledge().RensSkips.at(seat).at(side - 1).at(colour - 1);
}

// Which of each seat's laid cards (by their place in its list of the colour) the second replay
// has reached: those are played, the others the seat lays later.
using ReachedCards = std::array<std::array<uint16_t, 5>, 4>;

// Counts, for the seat that laid entries[index], its later cards that were already layable.
void CountHeldBack(const std::vector<TrickCard> &entries, const EntryIndex &laidAt, int index,
                   ReachedCards &reached)
{
    const TrickCard &entry = entries[index];
    const auto &laidBySeat = Knowledge().RensPlayersCards.at(entry.Seat);
    for (int32_t colour = ColorDinar; colour <= ColorBaston; ++colour) {
        uint16_t &played = reached[entry.Seat][colour];
        int place = 0;
        for (int32_t card : laidBySeat[colour]) {
            const uint16_t bit = static_cast<uint16_t>(1u << place++);
            if (card == entry.CardCode) {
                played |= bit;
            }
            if (played & bit) {
                continue;
            }
            const bool jack = CardStrength(card) == RensJack;
            if (jack) {
                ++SkipsEntry(entry.Seat, RensLowerSide, colour);
            }
            if (int side = HeldBackSide(card, colour, laidAt, index)) {
                ++SkipsEntry(entry.Seat, side, colour);
            }
            // A jack held back counts twice per turn.
            if (jack) {
                ++SkipsEntry(entry.Seat, RensLowerSide, colour);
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
    PlayerKnowledge &k = Knowledge();
    for (auto &hand : k.RensPlayersCards) {
        hand.fill(TracedCards{});
    }
    k.RensSkips = {};
    const std::vector<TrickCard> entries = LaidEntries();
    for (const TrickCard &entry : entries) {
        k.RensPlayersCards.at(entry.Seat)[entry.ColorCode].Add(entry.CardCode);
    }
    const EntryIndex laidAt(entries);
    ReachedCards reached{};
    for (size_t index = 0; index < entries.size(); ++index) {
        CountHeldBack(entries, laidAt, static_cast<int>(index), reached);
    }
}

int16_t RensSkips(int16_t seat, int side, int32_t colour)
{
    return Knowledge().RensSkips.at(seat).at(side - 1).at(colour - 1);
}

} // namespace ulvo
