#include "player/RensStrategy.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/GameKnowledge.h"
#include "player/HandStatistics.h"
#include "player/KnowledgeEstimators.h"
#include "player/PlayerMind.h"
#include "player/RensKnowledge.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace ulvo {

namespace {

constexpr double kMustLead = 1e11;     // the partner's two waits and the seat has an end card to keep
constexpr double kPartnerThree = 1e10; // the partner's two waits behind the seat's blocked three
constexpr double kPartnerTwo = 1e8;    // the partner's two waits on this colour
constexpr double kEndCard = 1e20;      // a legal ace or two: nothing further out to wait for
constexpr double kNoBestYet = -1e40;
constexpr double kNoWeightYet = 1e20;

int16_t PartnerOf(int16_t seat)
{
    return NextPlayer(NextPlayer(seat));
}

bool HoldsUnplayed(int16_t seat, int32_t strength, int32_t colour)
{
    return HoldsUnplayedStrength(seat, static_cast<int16_t>(strength), colour) != 0;
}

// The two of colour j keeps nobody waiting on the seat: it is laid, or (when the full test
// applies) the seat holds it, or the partner holds it and the seat can open the way to it.
bool TwoCleared(const RensLaidCards &laid, int16_t seat, int32_t j, bool fullTest)
{
    if (laid.Holds(RensTwo, j)) {
        return true;
    }
    if (!fullTest) {
        return false;
    }
    return HoldsUnplayed(seat, RensTwo, j) ||
           (RensHoldsTwo(laid, seat, j, PartnerOf(seat)) && RensSelfPlayable(laid, seat, RensTwo, j));
}

bool OtherTwosCleared(const RensLaidCards &laid, int16_t seat, int32_t colour, bool fullTest)
{
    for (int32_t j = ColorDinar; j <= ColorBaston; ++j) {
        if (j != colour && !TwoCleared(laid, seat, j, fullTest)) {
            return false;
        }
    }
    return true;
}

// The ace is worth keeping when its own two is settled and every other colour has its two or
// its ace in the seat's hand or on the table.
bool AceWorthKeeping(const RensLaidCards &laid, int16_t seat, int32_t colour)
{
    if (!laid.Holds(RensTwo, colour) && !HoldsUnplayed(seat, RensTwo, colour)) {
        return false;
    }
    for (int32_t j = ColorDinar; j <= ColorBaston; ++j) {
        const bool settled = HoldsUnplayed(seat, RensTwo, j) || HoldsUnplayed(seat, RensAce, j) ||
                             laid.Holds(RensTwo, j) || laid.Holds(RensAce, j);
        if (j != colour && !settled) {
            return false;
        }
    }
    return true;
}

int CardsLeft(int16_t seat)
{
    return CardsPerColor - Global().PlayersCards(seat).PlayedCount;
}

// Opponents that hold no two still in play (as far as the seat can tell) and have fewer cards
// left than the seat. The layout game's own laid cards tell whether a two is in play.
int FreeShorterOpponents(const RensLaidCards &laid, int16_t seat)
{
    int count = 0;
    for (int16_t i = 0; i < SeatCount; ++i) {
        if (Global().PlayersMinds(seat).IsFriend(i)) {
            continue;
        }
        bool holdsTwo = false;
        for (int32_t k = ColorDinar; k <= ColorBaston && !holdsTwo; ++k) {
            holdsTwo = RensHoldsTwo(laid, seat, k, i) && !laid.Holds(RensTwo, k);
        }
        if (!holdsTwo && CardsLeft(i) < CardsLeft(seat)) {
            ++count;
        }
    }
    return count;
}

// The partner holds the colour's two, which the seat can neither keep back nor lay the way to.
bool PartnerTwoWaits(const RensLaidCards &laid, int16_t seat, int32_t colour)
{
    return Global().PartnersMode == 1 && RensHoldsTwo(laid, seat, colour, PartnerOf(seat)) &&
           !RensEndCardHold(laid, seat, RensTwo, colour) && !RensSelfPlayable(laid, seat, RensTwo, colour);
}

double BlockedWeight(const RensLaidCards &laid, int16_t seat, int32_t colour)
{
    const ColorCollection *collection = SeatColorCards(seat, colour);
    double weight = 0;
    if (!collection) {
        return weight;
    }
    for (const auto &card : collection->myColorCards) {
        const int32_t strength = CardStrength(card->myIs);
        if (!card->myPlayed && !RensSelfPlayable(laid, seat, strength, colour)) {
            weight += RensPowerOfTen(std::abs(RensJack - strength));
        }
    }
    return weight;
}

struct ColourWish
{
    double score = 0;
    int16_t direction = 0;
};

// Step 1: an end card the seat must keep but cannot lay by itself asks for rating by value.
void FlagHeldEndCards(const RensLaidCards &laid, int16_t seat, int16_t &RensByValue)
{
    for (const auto &collection : Global().PlayersCards(seat).myCards) {
        for (const auto &card : collection->myColorCards) {
            const int32_t strength = CardStrength(card->myIs);
            const int32_t colour = GetColorOf(card->myIs);
            if (RensEndCardHold(laid, seat, strength, colour) &&
                !RensSelfPlayable(laid, seat, strength, colour)) {
                RensByValue = kTrue;
            }
        }
    }
}

ColourWish DealtColourWish(const RensLaidCards &laid, int16_t seat, const ColorCollection &cards,
                           int32_t colour, int16_t &RensByValue)
{
    ColourWish wish;
    double score = 0;
    const bool partnerTwo = PartnerTwoWaits(laid, seat, colour);
    for (const auto &card : cards.myColorCards) {
        const int32_t strength = CardStrength(card->myIs);
        if (!RensSelfPlayable(laid, seat, strength, colour)) {
            score = RensPowerOfTen(std::abs(RensJack - strength));
        }
        if (partnerTwo) {
            if (RensByValue) {
                RensByValue = kFalse;
                score = kMustLead;
            } else {
                score = strength == RensThree && !RensSelfPlayable(laid, seat, RensThree, colour)
                            ? kPartnerThree
                            : kPartnerTwo;
            }
        }
        if (score > wish.score) {
            wish.score = score;
            wish.direction = strength <= RensJack ? 1 : -1;
        }
    }
    return wish;
}

// A colour the seat was not dealt scores only for a partner's two; when the seat had an end card
// to keep, the flag is cleared and the colour keeps no score.
ColourWish UndealtColourWish(const RensLaidCards &laid, int16_t seat, int32_t colour, int16_t &RensByValue)
{
    ColourWish wish;
    if (Global().ShowTwos && PartnerTwoWaits(laid, seat, colour)) {
        if (RensByValue) {
            RensByValue = kFalse;
        } else {
            wish = {kPartnerTwo, 1};
        }
    }
    return wish;
}

// Among colours tied on the highest score: fewest unplayed cards, then least blocked weight.
int32_t BreakTie(const RensLaidCards &laid, int16_t seat, const std::vector<int32_t> &tied)
{
    std::vector<int32_t> fewest;
    int fewestCount = CardsPerColor + 1;
    for (int32_t colour : tied) {
        const int count = RensCountUnplayed(seat, colour);
        if (count < fewestCount) {
            fewest.clear();
            fewestCount = count;
        }
        if (count == fewestCount) {
            fewest.push_back(colour);
        }
    }
    if (fewest.size() == 1 || fewestCount == 0) {
        return fewest.front();
    }
    int32_t chosen = fewest.front();
    double lightest = kNoWeightYet;
    for (int32_t colour : fewest) {
        const double weight = BlockedWeight(laid, seat, colour);
        if (weight < lightest) {
            lightest = weight;
            chosen = colour;
        }
    }
    return chosen;
}

// Sum of 10^t over the strengths t from `from` to `to` (either way) that the seat holds unplayed;
// `exponentBase` - t is used instead of t when exponentBase is nonzero.
double HeldRunScore(int16_t seat, int32_t colour, int32_t from, int32_t to, int exponentBase = 0)
{
    const int step = from <= to ? 1 : -1;
    double score = 0;
    for (int32_t t = from; t != to + step; t += step) {
        if (HoldsUnplayed(seat, t, colour)) {
            score += RensPowerOfTen(exponentBase ? exponentBase - t : t);
        }
    }
    return score;
}

double BestCardScore(int16_t seat, int32_t strength, int32_t colour)
{
    if (strength == RensTwo || strength == RensAce) {
        return kEndCard;
    }
    if (strength > RensJack) {
        return HeldRunScore(seat, colour, strength + 1, RensAce);
    }
    if (strength < RensJack) {
        return HeldRunScore(seat, colour, strength - 1, RensTwo);
    }
    const double up = HeldRunScore(seat, colour, RensJack + 1, RensAce, 20);
    const double down = HeldRunScore(seat, colour, RensJack - 1, RensTwo);
    if (down == 0) {
        return 0;
    }
    return up > down ? up : down;
}

} // namespace

double RensPowerOfTen(int exponent)
{
    // Up to 10^22 every power is a double exactly, so repeated multiplication stays exact.
    static const std::array<double, 23> powers = [] {
        std::array<double, 23> table{};
        double value = 1;
        for (double &entry : table) {
            entry = value;
            value *= 10;
        }
        return table;
    }();
    return powers.at(exponent);
}

double RensBlockedWeight(int16_t seat, int32_t colour)
{
    return BlockedWeight(RensLaidCards(), seat, colour);
}

int16_t RensEndCardHold(const RensLaidCards &laid, int16_t seat, int32_t strength, int32_t colour)
{
    if (laid.Holds(strength, colour) || (strength != RensTwo && strength != RensAce)) {
        return kFalse;
    }
    if (HoldsUnplayed(seat, strength, colour)) {
        return Truth(strength == RensTwo ? OtherTwosCleared(laid, seat, colour, true)
                                         : AceWorthKeeping(laid, seat, colour));
    }
    if (strength == RensAce) {
        return kFalse;
    }
    if (OtherTwosCleared(laid, seat, colour, RensTwosKnown())) {
        return kTrue;
    }
    return Truth(RensTwosKnown() && RensAllSelfPlayable(laid, seat) && FreeShorterOpponents(laid, seat) == 2);
}

int16_t RensEndCardHold(int16_t seat, int32_t strength, int32_t colour)
{
    return RensEndCardHold(RensLaidCards(), seat, strength, colour);
}

int32_t RensChooseColor(int16_t seat, double &RensDirection, int16_t &RensByValue)
{
    const RensLaidCards laid;
    FlagHeldEndCards(laid, seat, RensByValue);

    std::array<ColourWish, 5> wishes{};
    for (int32_t colour = ColorDinar; colour <= ColorBaston; ++colour) {
        const ColorCollection *cards = SeatColorCards(seat, colour);
        wishes[colour] = cards ? DealtColourWish(laid, seat, *cards, colour, RensByValue)
                               : UndealtColourWish(laid, seat, colour, RensByValue);
    }

    double best = kNoBestYet;
    int32_t chosen = 0;
    for (int32_t colour = ColorDinar; colour <= ColorBaston; ++colour) {
        if (wishes[colour].score > best) {
            best = wishes[colour].score;
            chosen = colour;
        }
    }
    if (RensByValue || best <= 0) {
        RensByValue = kTrue;
        return chosen;
    }
    std::vector<int32_t> tied;
    for (int32_t colour = ColorDinar; colour <= ColorBaston; ++colour) {
        if (wishes[colour].score == best) {
            tied.push_back(colour);
        }
    }
    chosen = tied.size() == 1 ? tied.front() : BreakTie(laid, seat, tied);
    RensDirection = wishes[chosen].direction;
    return chosen;
}

int32_t RensBestCard(int16_t seat)
{
    double best = 0;
    int32_t pick = RensNoPick;
    const CardsInGame inGame;
    for (const auto &collection : Global().PlayersCards(seat).myCards) {
        for (const auto &card : collection->myColorCards) {
            if (card->myPlayed || !CheckCardAllowed(seat, card->myIs, inGame)) {
                continue;
            }
            const double score = BestCardScore(seat, CardStrength(card->myIs), GetColorOf(card->myIs));
            if (score >= best) {
                best = score;
                pick = card->myIs;
            }
        }
    }
    return best > 0 ? pick : RensNoPick;
}

} // namespace ulvo
