#include "player/RensCardValue.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "engine/Truth.h"
#include "player/GameKnowledge.h"
#include "player/HandStatistics.h"
#include "player/KnowledgeEstimators.h"
#include "player/PlayerMind.h"
#include "player/RensKnowledge.h"

namespace ulvo {

namespace {

constexpr double kKeepsRunGoing = 100.0;

// 2 for the upper run, 1 for the lower run, 0 for the jack.
int SideCode(int32_t strength)
{
    if (strength > RensJack) {
        return RensUpperSide;
    }
    return strength < RensJack ? RensLowerSide : 0;
}

bool HoldsUnplayed(int16_t seat, int32_t strength, int32_t colour)
{
    return HoldsUnplayedStrength(seat, static_cast<int16_t>(strength), colour) != 0;
}

bool Finished(int16_t seat)
{
    return Global().PlayersCards(seat).PlayedCount == CardsPerColor;
}

bool IsFriendOf(int16_t seat, int16_t other)
{
    return Global().PlayersMinds(seat).IsFriend(other) != 0;
}

double RunFactor(const RensLaidCards &laid, int16_t seat, int32_t strength, int32_t colour)
{
    const int step = strength > RensJack ? 1 : -1;
    int32_t t = strength + step;
    while (t >= RensTwo && t <= RensAce && HoldsUnplayed(seat, t, colour)) {
        t += step;
    }
    if (t == RensAce + 1 || t == RensTwo - 1) {
        return 0.01;
    }
    if (t == RensTwo) {
        const int16_t partner = NextPlayer(NextPlayer(seat));
        return IsFriendOf(seat, partner) && RensHoldsTwo(laid, seat, colour, partner) ? 0.02 : 1.0;
    }
    if (strength < RensJack) {
        return strength / (10.0 * (strength - t));
    }
    if (strength == RensJack) {
        return 1.0;
    }
    return (RensAce - strength) / (10.0 * (t - strength));
}

// Whether the three is laid comes from the layout game's own cards, never from an earlier game.
double TwoThreat(const RensLaidCards &laid, int16_t seat, int16_t other, int32_t colour)
{
    if (!RensHoldsTwo(laid, seat, colour, other) || laid.Holds(RensThree, colour)) {
        return 0;
    }
    if (IsFriendOf(seat, other)) {
        return RensSelfPlayable(laid, seat, RensTwo, colour) ? 0 : 1;
    }
    return HoldsUnplayed(seat, RensThree, colour) ? 2 : 1;
}

double AnyTwoThreat(const RensLaidCards &laid, int16_t seat, int16_t other, int32_t colour)
{
    for (int32_t j = ColorDinar; j <= ColorBaston; ++j) {
        if (j != colour && TwoThreat(laid, seat, other, j) >= 1) {
            return 1;
        }
    }
    return 0;
}

bool PartnerNearlyOut(const RensLaidCards &laid, int16_t seat)
{
    const int16_t partner = NextPlayer(NextPlayer(seat));
    const int played = Global().PlayersCards(partner).PlayedCount;
    if (played == CardsPerColor) {
        return true;
    }
    int freedTwos = 0;
    for (int32_t k : {ColorBaston, ColorDinar, ColorHart, ColorSbat}) {
        if (laid.Holds(RensThree, k) && RensHoldsTwo(laid, seat, k, partner)) {
            ++freedTwos;
        }
    }
    return played + freedTwos >= CardsPerColor;
}

// A seat that lays its whole hand alone: the end cards and the cards whose next card outward it
// holds (for the jack, the eight) keep its runs going.
bool KeepsRunGoing(int16_t seat, int32_t strength, int32_t colour)
{
    const int side = SideCode(strength);
    const int32_t next = side == RensUpperSide ? strength + 1 : side == RensLowerSide ? strength - 1 : 7;
    return HoldsUnplayed(seat, next, colour) || strength == RensTwo || strength == RensAce;
}

// With partners, the run factor decides, turned around unless an opponent's two threatens
// elsewhere while the partner's two does not wait on this colour.
double PartnersRunValue(const RensLaidCards &laid, int16_t seat, int32_t strength, int32_t colour)
{
    const int16_t next = NextPlayer(seat);
    const int16_t partner = NextPlayer(next);
    const int16_t otherOpponent = NextPlayer(partner);
    const double factor = RunFactor(laid, seat, strength, colour);
    if (AnyTwoThreat(laid, seat, next, colour) < 1 && AnyTwoThreat(laid, seat, otherOpponent, colour) < 1) {
        return 1 - factor;
    }
    return TwoThreat(laid, seat, partner, colour) >= 1 ? 1 - factor : factor;
}

// Held-back cards of each unfinished seat, times the cards it has laid (and, without partners,
// its match score): on the card's own side and colour they count for the card when the other
// seats hold back, elsewhere against it. The products are formed in 64 bits: a count times a
// score in the thousands times a played count does not fit 16 bits in a long match.
double SkipsBalance(int16_t seat, int32_t strength, int32_t colour)
{
    ProgramGlobal &g = Global();
    const bool partners = g.PartnersMode == 1;
    const int side = SideCode(strength);
    const auto weighted = [&](int16_t i, int t, int32_t k) -> int64_t {
        const int64_t played = g.PlayersCards(i).PlayedCount;
        const int64_t score = g.PlayersScores.at(i) == 0 ? 1 : g.PlayersScores.at(i);
        return int64_t{RensSkips(i, t, k)} * (partners ? 1 : score) * played;
    };
    // With partners a seat's own side counts against it: + for the opponents, - for friends.
    const auto ownSideSign = [&](int16_t i) { return partners && IsFriendOf(seat, i) ? -1 : 1; };

    double value = 0;
    if (side != 0) {
        for (int16_t i = 0; i < SeatCount; ++i) {
            if (!Finished(i)) {
                value += static_cast<double>(ownSideSign(i) * weighted(i, side, colour));
            }
        }
    }
    for (int16_t i = 0; i < SeatCount; ++i) {
        for (int t = RensLowerSide; t <= RensUpperSide; ++t) {
            for (int32_t k = ColorDinar; k <= ColorBaston; ++k) {
                const bool own = k == colour && (side == 0 || t == side);
                if (!own && !Finished(i)) {
                    value -= static_cast<double>(ownSideSign(i) * weighted(i, t, k));
                }
            }
        }
    }
    return value;
}

} // namespace

double RensRunFactor(int16_t seat, const OneCard &card)
{
    return RunFactor(RensLaidCards(), seat, CardStrength(card.myIs), card.myColor);
}

double RensTwoThreat(int16_t seat, int16_t other, int32_t colour)
{
    return TwoThreat(RensLaidCards(), seat, other, colour);
}

double RensAnyTwoThreat(int16_t seat, int16_t other, int32_t colour)
{
    return AnyTwoThreat(RensLaidCards(), seat, other, colour);
}

int16_t RensPartnerNearlyOut(int16_t seat)
{
    return Truth(PartnerNearlyOut(RensLaidCards(), seat));
}

double RensCardValue(int16_t seat, const OneCard &card)
{
    const RensLaidCards laid;
    const int32_t strength = CardStrength(card.myIs);
    const int32_t colour = card.myColor;
    const int32_t mode = Global().PartnersMode;
    if (RensAllSelfPlayable(laid, seat)) {
        if (mode == 2 || (mode == 1 && PartnerNearlyOut(laid, seat))) {
            if (KeepsRunGoing(seat, strength, colour)) {
                return kKeepsRunGoing;
            }
        } else if (mode == 1) {
            return PartnersRunValue(laid, seat, strength, colour);
        }
    }
    return SkipsBalance(seat, strength, colour);
}

} // namespace ulvo
