// RateCard: the number a playable card gets; the card with the highest number is laid.
#include "player/CardRating.h"

#include "engine/CardCodes.h"
#include "engine/Contracts.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "engine/Rounding.h"
#include "player/HandStatistics.h"
#include "player/KnowledgeEstimators.h"
#include "player/PlayerMind.h"
#include "player/RensCardValue.h"
#include "player/RensStrategy.h"
#include "player/TrickRiskEstimators.h"

namespace ulvo {

namespace {

// A mean over some of the seats; left at 0 when it has none.
struct SeatMean
{
    // Sum and count both start at 0, so a mean that receives no seats reports 0 through Value.
    double sum = 0;
    int count = 0;

    void Add(double value)
    {
        sum += value;
        ++count;
    }
    // An empty mean gives 0 rather than dividing by zero, so a side with no seats adds nothing to
    // the sum it feeds.
    double Value() const { return count == 0 ? 0 : sum / count; }
};

double PassShare()
{
    // The pass index as a share of 13; for example, PassIndex 6 gives 6/13, about 0.46.
    return Global().PassIndex / 13.0;
}

int16_t Seat(const CardRatingFacts &facts)
{
    return facts.mind.MyNbr;
}

int32_t Colour(const CardRatingFacts &facts)
{
    return facts.card.myColor;
}

bool IsFriendOf(const CardRatingFacts &facts, int16_t other)
{
    return facts.mind.IsFriend(other) != 0;
}

int16_t OthersInColour(const CardRatingFacts &facts)
{
    return OthersColorCount(Seat(facts), GetColorOf(facts.card.myIs));
}

// Means over the three other seats, one term for the friends and another for the rest; with a
// friend among them the two are averaged and weighed by the progress of the game.
template <class FriendTerm, class OtherTerm>
double OthersOutlook(const CardRatingFacts &facts, double weight, FriendTerm friendTerm, OtherTerm otherTerm)
{
    const int16_t seat = Seat(facts);
    SeatMean friends;
    SeatMean others;
    // Visits the three seats other than the rating seat and sorts each one by IsFriend.
    for (int16_t i = 0; i < 4; ++i) {
        if (i == seat) {
            continue;
        }
        if (IsFriendOf(facts, i)) {
            friends.Add(friendTerm(i));
        } else {
            others.Add(otherTerm(i));
        }
    }
    if (friends.count == 0) {
        return others.Value();
    }
    // Only the mixed case is scaled. With friends 0.6, others 0.4, PassIndex 13 and weight 0.1 the
    // result is 0.5 × 1 × 0.1 = 0.05. Without a friend the others' mean is returned unweighted.
    return ((friends.Value() + others.Value()) / 2) * Global().PassIndex / 13 * weight;
}

// Latch: how the other seats stand in the colour, friends hoping to win it, the others not.
double LatchOutlook(const CardRatingFacts &facts)
{
    const int16_t seat = Seat(facts);
    const int32_t colour = Colour(facts);
    return OthersOutlook(
        facts, 0.1,
        [&](int16_t i) { return (ColorOutlook(seat, i, colour) + PlayerColorWeakness(seat, i, colour)) / 2; },
        [&](int16_t i) {
            // For a non-friend, both estimators are turned around (1 − value), so an outlook that
            // is good for the opponent counts against the card.
            return ((1 - ColorOutlook(seat, i, colour)) + (1 - PlayerColorWeakness(seat, i, colour))) / 2;
        });
}

// Girls, leading: the others' outlook in the colour.
double GirlsOutlook(const CardRatingFacts &facts)
{
    const int16_t seat = Seat(facts);
    const int32_t colour = Colour(facts);
    return OthersOutlook(
        facts, 0.3, [&](int16_t i) { return ColorOutlook(seat, i, colour); },
        [&](int16_t i) { return 1 - ColorOutlook(seat, i, colour); });
}

// Girls, leading: the chance that the seat's side holds the colour's queen against the others'.
double GirlsQueenHolders(const CardRatingFacts &facts)
{
    double friendChance = 0;
    SeatMean others;
    // This loop does not skip the rating seat. friendChance keeps only the last seat IsFriend
    // accepts, in seat order.
    for (int16_t i = 0; i < 4; ++i) {
        const double chance = QueenHolderChance(Seat(facts), i, Colour(facts));
        if (IsFriendOf(facts, i)) {
            friendChance = chance;
        } else {
            others.Add(chance);
        }
    }
    // For example, a friend chance of 0.2 and an others' mean of 0.5 give (0.8 + 0.5) / 2 = 0.65.
    return (1 - friendChance + others.Value()) / 2;
}

} // namespace

double TrickBaseTerm(const CardRatingFacts &facts)
{
    const int16_t seat = Seat(facts);
    const double os = OwnColorShare(seat, Colour(facts));
    const double ob = OwnCardsBeatShare(seat, Colour(facts));
    const double cb = CardBeatenShare(seat, facts.card.myIs);
    // Worked case: os 1, ob 0.5, PassShare 0 and cb 0.4. First 0.8 + 0.1 = 0.9, halved to 0.45.
    // Adding 0.4 gives 0.85, halved to 0.425. Adding 0.02 gives 0.445, halved to 0.2225.
    return (((os * 0.8 + ob * 0.2) / 2 + (1 - PassShare()) * 0.4) / 2 + cb * 0.05) / 2;
}

bool HopelessPlay(const CardRatingFacts &facts, double opponentTakes, int16_t othersInColour)
{
    // When leading, a colour that no other seat holds is hopeless whatever opponentTakes says.
    if (facts.TrickCount == 0) {
        return othersInColour == 0 || (opponentTakes == 0 && othersInColour == 1);
    }
    return opponentTakes == 0 && othersInColour == 0;
}

double LatchCardRating(const CardRatingFacts &facts)
{
    const int16_t seat = Seat(facts);
    const int16_t oc = OthersInColour(facts);
    double b = 0;
    double x = 0;
    // If the seat cannot follow, it discards. The base then mixes the own-colour shares with the
    // chance that this card is beaten, and x is set only when no other seat holds the card's
    // colour.
    if (facts.CannotFollow) {
        const double os = OwnColorShare(seat, Colour(facts));
        const double ob = OwnCardsBeatShare(seat, Colour(facts));
        b = ((os + ob) / 2 + CardBeatenShare(seat, facts.card.myIs)) / 2;
        x = oc == 0 ? -2.0 : 0;
    } else {
        b = TrickBaseTerm(facts);
        const double ot = OpponentTakesTrick(seat, facts.card.myIs);
        // When following, x grows with the stage of the game times the chance that an opponent
        // takes the trick. HopelessPlay overrides this with −2.
        x = PassShare() * ot;
        if (HopelessPlay(facts, ot, oc)) {
            x = -2.0;
        }
    }
    const double o = LatchOutlook(facts);
    // A low base and a low outlook raise the rating. For example, b 0.3, o 0.2 and x 0 give (0.7 −
    // 0.2) / 2 = 0.25, while x −2 drops the same card to −0.75.
    return ((1 - b) - o + x) / 2;
}

double GirlsCardRating(const CardRatingFacts &facts)
{
    const int16_t seat = Seat(facts);
    const int32_t card = facts.card.myIs;
    // Strength 11 is what this formula treats as the queen.
    const bool queen = CardStrength(card) == 11;
    const double b = TrickBaseTerm(facts);
    double o = 0, x = 0, h = 0, y = 0, q = 0, z = 0;
    if (facts.CannotFollow) {
        // While discarding, only the queen is scaled by the current trick risk; every other card
        // gets the flat 1.3.
        q = queen ? CurrentTrickRisk(seat) * 1.31 : 1.3;
    } else {
        const double ot = OpponentTakesTrick(seat, card);
        const int16_t oc = OthersInColour(facts);
        const bool ownQueenGone = QueenHolderChance(seat, seat, Colour(facts)) == 0;
        // z is risk-based only when the seat's own chance of holding this colour's queen is 0 and
        // the card is stronger than strength 11.
        z = (ownQueenGone && CardStrength(card) > 11) ? QueenTrickRisk(seat, card) * 1.31 : 1.3;
        y = queen ? ot * 1.31 : 1.3;
        if (oc == 0 || HopelessPlay(facts, ot, oc)) {
            x = -2.0;
        }
        // The queen-holder and outlook terms are read only when leading; when following, they stay
        // 0.
        if (facts.TrickCount == 0) {
            h = GirlsQueenHolders(facts);
            o = GirlsOutlook(facts);
        }
    }
    // Seven terms are summed and divided by 5.
    return ((1 - (b + o)) + x + h + y + q + z) / 5;
}

double DinarCardRating(const CardRatingFacts &facts)
{
    const int16_t seat = Seat(facts);
    const int32_t card = facts.card.myIs;
    const bool diamond = Colour(facts) == ColorDinar;
    const double b = TrickBaseTerm(facts);
    double g = 0, d = 0, e = 0, x = 0;
    if (facts.CannotFollow) {
        // A diamond discard gets (1 − cb) × ob × 500, which can far exceed the flat 1.3 that other
        // colours get.
        e = diamond ? (1 - CardBeatenShare(seat, card)) * (OwnCardsBeatShare(seat, Colour(facts)) * 500)
                    : 1.3;
    } else {
        const double ot = OpponentTakesTrick(seat, card);
        if (facts.TrickCount == 0) {
            SeatMean others;
            // g averages PlayerColorMark over the seats that IsFriend rejects; the rating seat is
            // not skipped here either.
            for (int16_t i = 0; i < 4; ++i) {
                if (!IsFriendOf(facts, i)) {
                    others.Add(PlayerColorMark(seat, i, Colour(facts)));
                }
            }
            g = others.Value();
        }
        if (HopelessPlay(facts, ot, OthersInColour(facts))) {
            x = -2.0;
        }
        if (diamond) {
            const double a = ot * 1.31;
            // When ot is exactly 0 or 1, the card's survival share is added. For example, ot 1
            // with cb 0.25 gives 0.75 + 1.31 = 2.06, whereas ot 0.5 gives just 0.655.
            d = (a == 1.31 || a == 0) ? (1 - CardBeatenShare(seat, card)) + a : a;
        } else {
            d = 1.3;
        }
    }
    return ((1 - b) + g + d + e + x) / 5;
}

double LayoutCardRating(int16_t seat, const OneCard &card, int16_t RensByValue, int32_t RensPick,
                        int32_t RensColor, double RensDirection)
{
    const int16_t strength = CardStrength(card.myIs);
    // The card's side: -1 above the jack, +1 below it, 0 for the jack.
    const double side = strength > 10 ? -1 : (strength < 10 ? 1 : 0);
    // The value flag is checked before colour and pick, so when it is set, the strategy's colour,
    // direction and pick are ignored.
    if (RensByValue) {
        return RensCardValue(seat, card);
    }
    if (card.myColor == RensColor && (side == RensDirection || side == 0)) {
        // 1e20 lies above any value produced by the other branches here. Because BestRatedCard
        // keeps ties with >=, the last such card in colour order wins.
        return 1e20;
    }
    if (RensPick == RensNoPick) {
        return RensCardValue(seat, card);
    }
    // The picked card gets 1e19 and every other card gets 0.
    return card.myIs == RensPick ? 1e19 : 0;
}

double PlayerMind::RateCard(int32_t contract, OneCard &card, int16_t CannotFollow, int16_t TrickCount,
                            int16_t RensByValue, int32_t RensPick, int32_t RensColor, double RensDirection,
                            int16_t KingOfHeartsShed)
{
    // The rating seat and the trick facts are bundled once, so every contract formula reads the
    // same facts.
    const CardRatingFacts facts{*this, card, CannotFollow, TrickCount, KingOfHeartsShed};
    double rating = 0;
    switch (contract) {
    case GameDinar:
        rating = DinarCardRating(facts);
        break;
    case GameGirls:
        rating = GirlsCardRating(facts);
        break;
    case GameOld:
        rating = OldHartCardRating(facts);
        break;
    case GameLatch:
        rating = LatchCardRating(facts);
        break;
    case GameRens:
        rating = LayoutCardRating(MyNbr, card, RensByValue, RensPick, RensColor, RensDirection);
        break;
    // Any contract without a case here, such as GameCrasy, rates 0. Crazy cards go through
    // RateCrazyCard instead.
    default:
        rating = 0;
        break;
    }
    // Noise is added after the contract formula, so it applies to every contract, including the
    // layout game.
    return AddLevelNoise(rating);
}

double PlayerMind::RateCrazyCard(OneCard &card, int16_t CannotFollow, int16_t TrickCount,
                                 int16_t KingOfHeartsShed)
{
    // The ratings are indexed by contract code, so GameDinar through GameLatch must fall within
    // 0..4.
    double ratings[5] = {};
    for (int32_t contract = GameDinar; contract <= GameLatch; ++contract) {
        // The layout arguments are zero because only the trick contracts are rated here.
        ratings[contract] = RateCard(contract, card, CannotFollow, TrickCount, 0, 0, 0, 0, KingOfHeartsShed);
    }
    // Each contract weighs by what it can cost in a game, out of the 500 of all four.
    auto weight = [](int32_t contract) { return ContractOf(contract)->total / 500.0; };
    // Each trick contract's own rating, noise included, is weighted and summed.
    return weight(GameGirls) * ratings[GameGirls] + weight(GameDinar) * ratings[GameDinar] +
           weight(GameOld) * ratings[GameOld] + weight(GameLatch) * ratings[GameLatch];
}

double PlayerMind::AddLevelNoise(double rating) const
{
    const int16_t level = GetLevel();
    // Only levels 1 and 2 get noise; any other level returns the rating unchanged.
    if (level != 1 && level != 2) {
        return rating;
    }
    UniformRandom &random = Global().Random;
    const float r1 = random.Next();
    const float r2 = random.Next();
    // The difference of two draws is centred on 0.
    const double spread = static_cast<double>(r1 - r2);
    if (level == 1) {
        // Level 1 rounds to 3 decimals and adds a tenth of the spread. For example, 0.12345
        // becomes 0.123 plus up to about ±0.1.
        return RoundToDecimals(rating, 3) + spread * 0.1;
    }
    // Level 2 keeps 9 decimals and adds a hundredth of the spread, so its noise is ten times
    // smaller.
    return RoundToDecimals(rating, 9) + spread * 0.01;
}

} // namespace ulvo
