#include "player/RensKnowledge.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/DecisionFigures.h"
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

int16_t &SkipsEntry(int16_t seat, int side, int32_t colour)
{
    return Knowledge().RensSkips.at(seat).at(side - 1).at(colour - 1);
}

// For each seat, how many of its turns (its entries among the game's laid entries) come before
// each entry.
class SeatTurns
{
public:
    explicit SeatTurns(const std::vector<TrickCard> &entries)
    {
        for (auto &before : before_) {
            before.assign(entries.size() + 1, 0);
        }
        for (size_t e = 0; e < entries.size(); ++e) {
            for (int seat = 0; seat < 4; ++seat) {
                before_[seat][e + 1] = before_[seat][e] + (entries[e].Seat == seat ? 1 : 0);
            }
        }
    }
    // The seat's turns strictly after entry `after` (-1: from the first) and before entry `until`.
    int Between(int16_t seat, int after, int until) const
    {
        const int from = after + 1;
        return from >= until ? 0 : before_.at(seat)[until] - before_.at(seat)[from];
    }

private:
    std::array<std::vector<int>, 4> before_;
};

// At every turn of its seat before it is laid, a card counts where it was already layable: a
// lower-run card whose upper neighbour was laid, an upper-run card whose lower neighbour was; of
// two laid neighbours the later decides. A jack counts twice on the lower side at each of those
// turns. Counted by ranges of turns rather than turn by turn.
void CountHeldBack(const std::vector<TrickCard> &entries, const EntryIndex &laidAt)
{
    const SeatTurns turns(entries);
    for (int t = 0; t < static_cast<int>(entries.size()); ++t) {
        const int16_t seat = entries[t].Seat;
        const int32_t colour = entries[t].ColorCode;
        const int32_t strength = CardStrength(entries[t].CardCode);
        auto add = [&](int side, int count) {
            int16_t &entry = SkipsEntry(seat, side, colour);
            entry = static_cast<int16_t>(entry + count);
        };
        if (strength == RensJack) {
            add(RensLowerSide, 2 * turns.Between(seat, -1, t));
        }
        const int upper = laidAt.At(strength + 1, colour);
        const int lower = laidAt.At(strength - 1, colour);
        const int later = std::max(upper, lower);
        const int earlier = std::min(upper, lower);
        auto sideOf = [&](int neighbour) { return neighbour == upper ? RensLowerSide : RensUpperSide; };
        if (later >= 0) {
            add(sideOf(later), turns.Between(seat, later, t));
        }
        if (earlier >= 0) {
            add(sideOf(earlier), turns.Between(seat, earlier, std::min(later + 1, t)));
        }
    }
}

} // namespace

namespace {

uint64_t ReadLaidBits()
{
    uint64_t bits = 0;
    for (const TrickCard &entry : LaidEntries()) {
        const int32_t strength = CardStrength(entry.CardCode);
        if (IsCardStrength(strength) && IsColour(entry.ColorCode)) {
            bits |= uint64_t{1} << LaidBit(strength, entry.ColorCode);
        }
    }
    return bits;
}

} // namespace

// The record does not change during a decision: it is read once for all its questions.
RensLaidCards::RensLaidCards()
{
    DecisionFigures *figures = Knowledge().Decision;
    if (figures == nullptr) {
        bits_ = ReadLaidBits();
        return;
    }
    if (!figures->RensLaid) {
        figures->RensLaid = ReadLaidBits();
    }
    bits_ = *figures->RensLaid;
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

namespace {

int16_t ComputeAllSelfPlayable(const RensLaidCards &laid, int16_t seat)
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

} // namespace

int16_t RensAllSelfPlayable(const RensLaidCards &laid, int16_t seat)
{
    DecisionFigures *figures = Knowledge().Decision;
    if (figures == nullptr || !figures->RensLaid || *figures->RensLaid != laid.Bits() || seat < 0 ||
        seat > 3) {
        return ComputeAllSelfPlayable(laid, seat);
    }
    auto &figure = figures->RensAllSelfPlayable[seat];
    if (!figure) {
        figure = ComputeAllSelfPlayable(laid, seat);
    }
    return *figure;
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
    CountHeldBack(entries, EntryIndex(entries));
}

int16_t RensSkips(int16_t seat, int side, int32_t colour)
{
    return Knowledge().RensSkips.at(seat).at(side - 1).at(colour - 1);
}

} // namespace ulvo
