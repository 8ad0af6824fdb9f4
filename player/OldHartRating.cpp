// The Old Hart rating: everything turns around the king of hearts, which a seat wants to see
// taken by an opponent, and the ace of hearts, which can capture it.
#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "player/CardRating.h"
#include "player/GameKnowledge.h"
#include "player/HandStatistics.h"
#include "player/KnowledgeEstimators.h"
#include "player/PlayerKnowledge.h"
#include "player/PlayerMind.h"
#include "player/RensKnowledge.h"
#include "player/TrickRiskEstimators.h"

namespace ulvo {

namespace {

struct OldHartView
{
    const CardRatingFacts &facts;
    int16_t seat;
    int32_t card;
    int32_t colour;
    bool isKing;
    bool isAce;
    int16_t next;     // s1
    int16_t opposite; // s2
};

bool IsFriendOf(const OldHartView &view, int16_t other)
{
    return view.facts.mind.IsFriend(other) != 0;
}

int16_t LedOf(const OldHartView &view, int16_t other)
{
    return Knowledge().ColorTraces[view.seat][other][view.colour].LedNbr;
}

// A discard when the trick cannot be followed: shed the king when an opponent surely takes it.
double DiscardTerm(const OldHartView &view)
{
    if (view.isKing) {
        return CurrentTrickRisk(view.seat) * 1.4;
    }
    if (view.isAce) {
        const bool kingOpposite =
            IsFriendOf(view, view.opposite) && OldHartMark(view.seat, view.opposite) >= 1.1;
        return kingOpposite ? 0 : 2.0;
    }
    return 1.3;
}

// Leading a heart: where the king is believed to be decides whether to draw it out.
double HeartLeadTerm(const OldHartView &view)
{
    double friends = 0;
    double others = 0;
    for (int16_t i = 0; i < 4; ++i) {
        (IsFriendOf(view, i) ? friends : others) += OldHartMark(view.seat, i);
    }
    double v = (others - friends) * 4;
    if (Global().PassIndex == 0) {
        const double own = OldHartMark(view.seat, view.seat);
        v = (own != 1.2 && own != 1.15) ? 2.0 : 0;
    } else if (view.isAce) {
        v = -2.0;
    }
    return v;
}

// Leading another colour: let a friend who holds the king get rid of it, or an opponent keep it.
double OtherLeadTerm(const OldHartView &view)
{
    if (Global().PassIndex == 0) {
        return 0;
    }
    double s = 0;
    double t = 0;
    int n = 0;
    for (int16_t i = 0; i < 4; ++i) {
        if (i == view.seat) {
            continue;
        }
        const double mark = OldHartMark(view.seat, i);
        if (mark <= 1.0) {
            continue;
        }
        const double outlook = ColorOutlook(view.seat, i, view.colour);
        if (IsFriendOf(view, i)) {
            ++n;
            t += 1 - outlook * (2 * mark);
        } else {
            s += outlook;
        }
    }
    return n != 0 ? t / n + s : s;
}

// Following another colour: hope that the seat which led it is the one to take the king.
double FollowOtherColourTerm(const OldHartView &view, double ot)
{
    const double beaten = 1 - CardBeatenShare(view.seat, view.card);
    auto hopeFor = [&](int16_t leader) { return beaten * 1.35 * ot * OldHartMark(view.seat, leader); };
    switch (view.facts.TrickCount) {
    case 1:
        if (LedOf(view, view.next) != 0) {
            return hopeFor(view.next);
        }
        return LedOf(view, view.opposite) != 0 ? hopeFor(view.opposite) : 1.3;
    case 2:
        return LedOf(view, view.next) != 0 ? hopeFor(view.next) : 1.3;
    default:
        return 1.3;
    }
}

// The ace of hearts keeps away from the king unless a friend is known to hold it.
double AceOfHeartsTerm(const OldHartView &view, double x)
{
    if (view.facts.TrickCount == 3) {
        return RensIsLaid(12, ColorHart) ? -20.0 : 20.0;
    }
    for (int16_t i = 0; i < 4; ++i) {
        if (IsFriendOf(view, i) && OldHartMark(view.seat, i) == 1.2) {
            return x;
        }
    }
    return -20.0;
}

} // namespace

double OldHartCardRating(const CardRatingFacts &facts)
{
    const int16_t seat = facts.mind.MyNbr;
    const int32_t card = facts.card.myIs;
    const int16_t next = NextPlayer(seat);
    const OldHartView view{
        facts,           seat, card, facts.card.myColor, card == mycnstOldHart, card == mycnstAceHart, next,
        NextPlayer(next)};
    const double b = TrickBaseTerm(facts);
    double v = 0, x = 0, w = 0, k = 0;
    if (facts.CannotFollow) {
        k = DiscardTerm(view);
        return ((1 - b) + v + x + w + k) / 5;
    }
    const double ot = OpponentTakesTrick(seat, card);
    const int16_t oc = OthersColorCount(seat, GetColorOf(card));
    if (facts.TrickCount == 0) {
        v = view.colour == ColorHart ? HeartLeadTerm(view) : OtherLeadTerm(view);
        if (ot == 0 && oc == 1) {
            x = -2.0;
        }
        if (oc == 0) {
            x = -2.0;
        }
        if (view.isKing && oc == 1 && ot == 1) {
            x = 20.0;
        }
        w = (view.isKing && ot == 1) ? 20.0 : 1.3;
    } else {
        w = view.isKing ? ot * 1.31 : 1.3;
        if (ot == 0 && oc == 0) {
            x = -2.0;
        } else if (view.colour != ColorHart) {
            x = FollowOtherColourTerm(view, ot);
        }
        if (facts.KingOfHeartsShed) {
            x = static_cast<int16_t>(500 * (13 - CardStrength(card)));
        }
    }
    if (view.isAce) {
        x = AceOfHeartsTerm(view, x);
    }
    return ((1 - b) + v + x + w + k) / 5;
}

} // namespace ulvo
