#include "PlayerFixture.h"

#include "engine/Rounding.h"
#include "engine/UniformRandom.h"
#include "player/CardRating.h"
#include "player/GameKnowledge.h"

#include <cmath>
#include <map>

namespace ulvo {

struct PlayerMindTestAccess
{
    // One rating as the card choice makes it, after the knowledge rebuild of the decision.
    static double Rate(int16_t seat, int32_t contract, int32_t card, int16_t cannotFollow, int16_t trickCount,
                       int16_t kingShed = 0)
    {
        PlayerMind &mind = Global().PlayersMinds(seat);
        ResetKnowledge(seat);
        RebuildFromHistory(seat);
        auto own = Global()
                       .PlayersCards(seat)
                       .myCards.Item(ColorName(GetColorOf(card)))
                       ->myColorCards.Item(CardConstName(card));
        if (contract == GameCrasy) {
            return mind.RateCrazyCard(*own, cannotFollow, trickCount, kingShed);
        }
        return mind.RateCard(contract, *own, cannotFollow, trickCount, 0, 0, 0, 0, kingShed);
    }
};

namespace {

class CardChoiceTest : public PlayerFixture
{
protected:
    // Seat 1 leads the first Latch trick holding the ace of Sbat and the two of Dinar; seat 3 is
    // its partner.
    static void LatchLead()
    {
        Give(0, {1});
        Give(1, {39, 12});
        Give(2, {27});
        Give(3, {38});
        StartGame(GameLatch, 1);
    }

    // Every colour alike: seat 1 the fives, seat 2 the nines, seat 3 the twos, seat 0 the kings.
    static void GiveEveryColourAlike()
    {
        Give(1, {9, 22, 35, 48});
        Give(2, {5, 18, 31, 44});
        Give(3, {12, 25, 38, 51});
        Give(0, {1, 14, 27, 40});
    }

    static std::map<int32_t, int16_t> PlayedFlags(int16_t seat)
    {
        std::map<int32_t, int16_t> flags;
        for (const auto &colour : Global().PlayersCards(seat).myCards) {
            for (const auto &card : colour->myColorCards) {
                flags[card->myIs] = card->myPlayed;
            }
        }
        return flags;
    }

    static int PlayedCount(int16_t seat)
    {
        int count = 0;
        for (const auto &[card, played] : PlayedFlags(seat)) {
            count += played ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CardChoiceTest, LatchRatingsOfALeadWorkedOutByHand)
{
    LatchLead();
    // Ace of Sbat: own share 1/3, beats both outside Sbat, beaten by none; nobody can take it,
    // so the opponent term is 0. Base ((1/3 * 0.8 + 0.2) / 2 + 0.4) / 4 = 19/120; in the first
    // trick the partners' outlook weighs 0.
    EXPECT_NEAR(PlayerMindTestAccess::Rate(1, GameLatch, 39, 0, 0), (1 - 19.0 / 120) / 2, 1e-15);
    // Two of Dinar: share 1/2, beats nothing, beaten by the one outside card: base 0.175.
    EXPECT_NEAR(PlayerMindTestAccess::Rate(1, GameLatch, 12, 0, 0), (1 - 0.175) / 2, 1e-15);
    EXPECT_EQ(Global().PlayersMinds(1).YourTurn(), 39);
    EXPECT_TRUE(CardOf(1, 39)->myPlayed);
    EXPECT_FALSE(CardOf(1, 12)->myPlayed);
}

TEST_F(CardChoiceTest, DinarGirlsAndOldHartRatingsOfALeadWorkedOutByHand)
{
    LatchLead();
    // Nothing shown yet, so a seat's weakness in a colour comes from seat 1's own cards alone:
    // Sbat (share 1/3, beat share 1) gives strength ((1 + 1/3) / 2 + 1/2 + 1/4) / 3 = 17/36;
    // Dinar (share 1/2, beat share 0) gives 1/3. Seat 1 leading the two of Dinar loses the trick
    // unless its partner, seat 3, is weak there: OT = 2/3.
    const double sbatWeak = 1 - 17.0 / 36;
    const double dinarWeak = 1 - 1.0 / 3;
    const double aceBase = 19.0 / 120;
    const double twoBase = 0.175;
    const struct
    {
        int32_t contract;
        int32_t card;
        double expected;
    } cases[] = {
        // Dinar: G the opponents' mean weakness; D 1.3 off diamonds, else OT * 1.31.
        {GameDinar, 39, ((1 - aceBase) + sbatWeak + 1.3) / 5},
        {GameDinar, 12, ((1 - twoBase) + dinarWeak + dinarWeak * 1.31) / 5},
        // Girls: nobody has shown a queen, H = (1 - 0 + 0) / 2; the ace's queen risk is 0.
        {GameGirls, 39, ((1 - aceBase) + 0.5 + 1.3 + 0) / 5},
        // Old Hart, first trick, another colour than hearts: only W = 1.3.
        {GameOld, 39, ((1 - aceBase) + 1.3) / 5},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(PlayerMindTestAccess::Rate(1, c.contract, c.card, 0, 0), c.expected, 1e-15)
            << "contract " << c.contract << " card " << c.card;
    }
}

TEST_F(CardChoiceTest, OldHartShedsTheKingOnATrickAnOpponentSurelyTakes)
{
    Give(0, {25});
    Give(1, {13});
    Give(2, {14, 35});
    Give(3, {18});
    StartGame(GameOld, 1);
    Lay(13); // the ace of Dinar: seat 2 cannot follow, and the trick is lost to seat 1
    // King of hearts: base 19/120 (share 1/3 of the hearts, above both others), K = 1 * 1.4.
    EXPECT_NEAR(PlayerMindTestAccess::Rate(2, GameOld, 14, kTrue, 1), ((1 - 19.0 / 120) + 1.4) / 5, 1e-15);
    // Five of Sbat: all of its colour, base 0.2, K = 1.3.
    EXPECT_NEAR(PlayerMindTestAccess::Rate(2, GameOld, 35, kTrue, 1), (0.8 + 1.3) / 5, 1e-15);
    EXPECT_EQ(Global().PlayersMinds(2).YourTurn(), 14);
}

TEST_F(CardChoiceTest, OldHartFollowsWithTheLowestCardOnceTheKingIsShed)
{
    Give(0, {13});
    Give(1, {9});
    Give(2, {14});
    Give(3, {12, 1});
    StartGame(GameOld, 1);
    LayAll({9, 14}); // seat 2 sheds the king of hearts on the Dinar lead
    // Seat 3: two of three unplayed Dinar, beating none: base 23/120; X = 500 * (13 - s).
    const double base = 23.0 / 120;
    EXPECT_NEAR(PlayerMindTestAccess::Rate(3, GameOld, 12, 0, 2, kTrue), ((1 - base) + 6000 + 1.3) / 5,
                1e-12);
    EXPECT_NEAR(PlayerMindTestAccess::Rate(3, GameOld, 1, 0, 2, kTrue), ((1 - base) + 500 + 1.3) / 5, 1e-12);
    EXPECT_EQ(Global().PlayersMinds(3).YourTurn(), 12);
}

TEST_F(CardChoiceTest, TheAceOfHeartsKeepsOffATrickThatHoldsTheKing)
{
    Give(0, {22});
    Give(1, {14});
    Give(2, {25});
    Give(3, {26, 24});
    StartGame(GameOld, 0);
    LayAll({22, 14, 25});
    // Seat 3 holds every heart still out: base 0.2; the ace laid last on the king: X = -20.
    EXPECT_NEAR(PlayerMindTestAccess::Rate(3, GameOld, 26, 0, 3), ((1 - 0.2) - 20 + 1.3) / 5, 1e-15);
    EXPECT_EQ(Global().PlayersMinds(3).YourTurn(), 24);
}

TEST_F(CardChoiceTest, EqualRatingsGoToTheCardMetLaterInColourOrder)
{
    GiveEveryColourAlike();
    StartGame(GameLatch, 1);
    const double baston = PlayerMindTestAccess::Rate(1, GameLatch, 48, 0, 0);
    for (int32_t card : {9, 22, 35}) {
        ASSERT_EQ(PlayerMindTestAccess::Rate(1, GameLatch, card, 0, 0), baston);
    }
    // Rated Baston, Dinar, Hart, Sbat: the Sbat five, whatever the hand's own order.
    EXPECT_EQ(Global().PlayersMinds(1).YourTurn(), 35);
}

TEST_F(CardChoiceTest, TheSuggestionForSeatZeroChangesNothing)
{
    GiveEveryColourAlike();
    StartGame(GameDinar, 3);
    Lay(25); // seat 3 leads a heart; seat 0 must follow with its king
    const auto before = PlayedFlags(0);
    EXPECT_EQ(Global().PlayersMinds(0).YourTurn(), 14);
    EXPECT_EQ(PlayedFlags(0), before);
    EXPECT_EQ(CurrentPass()->p1, 0);
    EXPECT_TRUE(host.SystemMessages.empty());

    Lay(14);
    EXPECT_EQ(Global().PlayersMinds(1).YourTurn(), 22);
    EXPECT_EQ(PlayedCount(1), 1);
}

TEST_F(CardChoiceTest, NoPlayableCardShowsEqualZero)
{
    Give(1, {9});
    StartGame(GameLatch, 1);
    CardOf(1, 9)->myPlayed = kTrue;
    EXPECT_EQ(Global().PlayersMinds(1).YourTurn(), 0);
    EXPECT_EQ(host.SystemMessages, std::vector<std::string>{"equal zero"});
}

TEST_F(CardChoiceTest, LevelNoiseDrawsTwiceAndBlursTheRoundedRating)
{
    LatchLead();
    ProgramGlobal &g = Global();
    g.Random.Seed(4711, 0);
    g.PlayersLevels[1] = 3;
    const double exact = PlayerMindTestAccess::Rate(1, GameLatch, 39, 0, 0);
    UniformRandom untouched = g.Random;
    EXPECT_EQ(PlayerMindTestAccess::Rate(1, GameLatch, 39, 0, 0), exact);
    EXPECT_EQ(g.Random.Next(), untouched.Next()) << "Smart draws nothing";

    const struct
    {
        int32_t level;
        int decimals;
        double spread;
    } levels[] = {{1, 3, 0.1}, {2, 9, 0.01}};
    for (const auto &level : levels) {
        g.PlayersLevels[1] = level.level;
        for (int round = 0; round < 20; ++round) {
            UniformRandom expectedDraws = g.Random;
            const float r1 = expectedDraws.Next();
            const float r2 = expectedDraws.Next();
            const double noisy = PlayerMindTestAccess::Rate(1, GameLatch, 39, 0, 0);
            const double rounded = RoundToDecimals(exact, level.decimals);
            EXPECT_EQ(noisy, rounded + static_cast<double>(r1 - r2) * level.spread);
            EXPECT_LE(std::abs(noisy - rounded), level.spread);
            EXPECT_EQ(g.Random.Next(), expectedDraws.Next());
        }
    }
}

TEST_F(CardChoiceTest, SeatZeroIsAlwaysSmart)
{
    Give(0, {1, 14});
    Give(1, {9});
    StartGame(GameLatch, 0);
    ProgramGlobal &g = Global();
    g.PlayersLevels[0] = 1;
    g.Random.Seed(1, 0);
    UniformRandom untouched = g.Random;
    const double first = PlayerMindTestAccess::Rate(0, GameLatch, 14, 0, 0);
    EXPECT_EQ(PlayerMindTestAccess::Rate(0, GameLatch, 14, 0, 0), first);
    EXPECT_EQ(g.Random.Next(), untouched.Next());
}

TEST_F(CardChoiceTest, CrazyWeighsGirlsDinarOldHartAndLatch)
{
    LatchLead();
    Global().CurrentGameType = GameCrasy;
    for (int32_t card : {39, 12}) {
        const double dinar = PlayerMindTestAccess::Rate(1, GameDinar, card, 0, 0);
        const double girls = PlayerMindTestAccess::Rate(1, GameGirls, card, 0, 0);
        const double oldHart = PlayerMindTestAccess::Rate(1, GameOld, card, 0, 0);
        const double latch = PlayerMindTestAccess::Rate(1, GameLatch, card, 0, 0);
        EXPECT_NEAR(PlayerMindTestAccess::Rate(1, GameCrasy, card, 0, 0),
                    0.2 * girls + 0.26 * dinar + 0.15 * oldHart + 0.39 * latch, 1e-15);
    }
    // Each of the four ratings carries its own noise: eight draws per card at level 1.
    ProgramGlobal &g = Global();
    g.PlayersLevels[1] = 1;
    UniformRandom expected = g.Random;
    PlayerMindTestAccess::Rate(1, GameCrasy, 39, 0, 0);
    for (int draw = 0; draw < 8; ++draw) {
        expected.Next();
    }
    EXPECT_EQ(g.Random.Next(), expected.Next());
}

TEST_F(CardChoiceTest, LayoutGameRatingsFollowTheStrategysWishes)
{
    Give(1, {16, 15, 14, 26, 17, 25, 3});
    StartGame(GameRens, 1);
    const struct
    {
        int32_t card;
        double direction;
        int32_t pick;
        double expected;
    } cases[] = {
        // Hearts wished on the upper run (-1): the queen, king and ace, and the jack.
        {15, -1, 53, 1e20},
        {14, -1, 53, 1e20},
        {26, -1, 53, 1e20},
        {16, -1, 53, 1e20},
        {17, +1, 53, 1e20}, // the ten, on the lower run
        {25, +1, 53, 1e20},
        // Another colour or the other run: the strategy's pick, or nothing.
        {3, -1, 3, 1e19},
        {17, -1, 3, 0},
        {15, +1, 25, 0},
        {25, -1, 25, 1e19},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LayoutCardRating(1, *CardOf(1, c.card), 0, c.pick, ColorHart, c.direction), c.expected)
            << "card " << c.card << " direction " << c.direction;
    }
}

} // namespace
} // namespace ulvo
