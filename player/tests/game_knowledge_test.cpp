#include "PlayerFixture.h"

#include "player/GameKnowledge.h"
#include "player/HandStatistics.h"
#include "player/PlayerKnowledge.h"

#include <vector>

namespace ulvo {
namespace {

class GameKnowledgeTest : public PlayerFixture
{
protected:
    static const ColorTrace &Trace(int16_t observer, int16_t seat, int32_t colour)
    {
        return Knowledge().ColorTraces[observer][seat][colour];
    }

    static std::vector<int32_t> Cards(const TracedCards &cards) { return {cards.begin(), cards.end()}; }

    static int PileCount(int32_t colour) { return Knowledge().PlayedPile[colour].Count(); }

    // An Old Hart game led by seat 1: a Baston trick on which seat 3 discards a heart, a heart
    // trick taken by seat 1's ace, and a Dinar lead on which seat 2 sheds the king of hearts.
    static void ScriptOldHartGame()
    {
        Give(0, "KB TH 2S");
        Give(1, "5B AH 7D");
        Give(2, "9B 2H KH");
        Give(3, "3H 5H 9D");
        StartGame(GameOld, 1);
        LayAll("5B 9B 3H KB"); // seat 0 takes with the king of Baston
        LayAll("TH AH 2H 5H"); // seat 1 takes with the ace of hearts
        LayAll("7D KH");
    }
};

TEST_F(GameKnowledgeTest, PassToPlayOrderStartsAtTheLeader)
{
    Pass pass;
    pass.StartedAt = 2;
    pass.p3 = 5;
    pass.p4 = 40;
    std::vector<TrickCard> list;
    ASSERT_EQ(PassToPlayOrder(pass, list), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].CardCode, 5);
    EXPECT_EQ(list[0].Seat, 2);
    EXPECT_EQ(list[0].ColorCode, ColorDinar);
    EXPECT_FALSE(list[0].OffColor);
    EXPECT_EQ(list[1].CardCode, 40);
    EXPECT_EQ(list[1].Seat, 3);
    EXPECT_EQ(list[1].ColorCode, ColorBaston);
    EXPECT_TRUE(list[1].OffColor);

    pass.StartedAt = 7;
    EXPECT_EQ(PassToPlayOrder(pass, list), 0);
    EXPECT_EQ(NextPlayer(3), 0);
    EXPECT_EQ(NextPlayer(0), 1);
}

TEST_F(GameKnowledgeTest, TheFirstTrickLedByTheObserverRecordsNothing)
{
    Give(2, {1, 2});
    StartGame(GameDinar, 2);
    ResetKnowledge(2);
    EXPECT_EQ(RebuildFromHistory(2), 0);
    for (int32_t colour = ColorDinar; colour <= ColorBaston; ++colour) {
        EXPECT_EQ(PileCount(colour), 0);
    }
    EXPECT_FALSE(IsStrengthPlayed(12, ColorDinar));
}

TEST_F(GameKnowledgeTest, AScriptedGameShowsVoidsLeadsAndDiscards)
{
    Global().PartnersMode = 2;
    ScriptOldHartGame();
    ResetKnowledge(0);
    EXPECT_EQ(RebuildFromHistory(0), 2);

    // Seat 3 discarded the three of hearts on Baston.
    EXPECT_TRUE(Trace(0, 3, ColorBaston).IsVoid);
    EXPECT_EQ(Trace(0, 3, ColorHart).DiscardNbr, 1);
    EXPECT_EQ(Cards(Trace(0, 3, ColorHart).DiscardCards), testing::CardCodes("3H"));
    EXPECT_EQ(Cards(Trace(0, 3, ColorHart).PlayedCards), testing::CardCodes("3H 5H"));
    EXPECT_FALSE(Trace(0, 3, ColorHart).IsVoid);
    // Seat 2 shed the king of hearts on the Dinar lead of the unfinished trick.
    EXPECT_TRUE(Trace(0, 2, ColorDinar).IsVoid);
    EXPECT_EQ(Trace(0, 2, ColorHart).DiscardNbr, 1);

    // Seat 1 led Baston, then Dinar; seat 0 led hearts.
    EXPECT_EQ(Trace(0, 1, ColorBaston).LedNbr, 1);
    EXPECT_EQ(Trace(0, 1, ColorDinar).LedNbr, 1);
    EXPECT_EQ(Trace(0, 1, ColorBaston).OtherLedNbr, 1);
    EXPECT_EQ(Trace(0, 1, ColorHart).OtherLedNbr, 2);
    EXPECT_EQ(Trace(0, 1, ColorSbat).OtherLedNbr, 2);
    EXPECT_EQ(Cards(Trace(0, 0, ColorHart).LedCards), testing::CardCodes("TH"));
    EXPECT_EQ(Cards(Trace(0, 0, ColorHart).PlayedCards), testing::CardCodes("TH"));
    const auto &players = Knowledge().PlayerTraces;
    EXPECT_EQ(players[1].LedNbr, 2);
    EXPECT_EQ(players[1].FirstLedColor, ColorBaston);
    EXPECT_TRUE(players[1].HasLed);
    EXPECT_EQ(players[0].FirstLedColor, ColorHart);
    EXPECT_FALSE(players[2].HasLed);

    // Old Hart signs, complete tricks only: the Baston discard, the ace of hearts.
    EXPECT_TRUE(players[3].KingDumpPassed);
    EXPECT_FALSE(players[2].KingDumpPassed);
    EXPECT_TRUE(players[1].KingLikely);
    EXPECT_FALSE(players[0].KingLikely);

    EXPECT_EQ(PileCount(ColorBaston), 3);
    EXPECT_EQ(PileCount(ColorHart), 6);
    EXPECT_EQ(PileCount(ColorDinar), 1);
    EXPECT_EQ(PileCount(ColorSbat), 0);
    EXPECT_TRUE(IsStrengthPlayed(12, ColorHart));
    EXPECT_FALSE(PlayedInEarlierTrick(12, ColorHart));
    EXPECT_TRUE(PlayedInEarlierTrick(13, ColorHart));
    EXPECT_FALSE(IsStrengthPlayed(13, 5));
}

TEST_F(GameKnowledgeTest, TheSignsOfTheKingBelongToTheOldHartContractAlone)
{
    Global().PartnersMode = 2;
    ScriptOldHartGame();
    Global().CurrentGameType = GameCrasy;
    ResetKnowledge(0);
    RebuildFromHistory(0);
    for (const PlayerTrace &player : Knowledge().PlayerTraces) {
        EXPECT_FALSE(player.KingDumpPassed);
        EXPECT_FALSE(player.KingLikely);
    }
    EXPECT_TRUE(Trace(0, 3, ColorBaston).IsVoid);
}

TEST_F(GameKnowledgeTest, WithPartnersOnlyADiscardAfterAHigherFollowTellsOfTheKing)
{
    // Seat 1 leads the five of Baston, seat 2 follows higher, seat 3 discards, seat 0 discards.
    Give(0, {30});
    Give(1, {48});
    Give(2, {44});
    Give(3, {24});
    StartGame(GameOld, 1);
    LayAll({48, 44, 24, 30});
    ResetKnowledge(2);
    RebuildFromHistory(2);
    const auto &players = Knowledge().PlayerTraces;
    EXPECT_TRUE(players[3].KingDumpPassed);
    EXPECT_FALSE(players[0].KingDumpPassed);
}

TEST_F(GameKnowledgeTest, TheAceOfHeartsLaidByTheObserverTellsNothing)
{
    Give(0, {17});
    Give(1, {26});
    Give(2, {25});
    Give(3, {22});
    StartGame(GameOld, 0);
    LayAll({17, 26, 25, 22});
    ResetKnowledge(1);
    RebuildFromHistory(1);
    EXPECT_FALSE(Knowledge().PlayerTraces[1].KingLikely);
    ResetKnowledge(3);
    RebuildFromHistory(3);
    EXPECT_TRUE(Knowledge().PlayerTraces[1].KingLikely);
}

TEST_F(GameKnowledgeTest, ResetClearsOnlyTheObserversLayer)
{
    Global().PartnersMode = 2;
    ScriptOldHartGame();
    ResetKnowledge(0);
    RebuildFromHistory(0);
    ResetKnowledge(1);
    RebuildFromHistory(1);
    ResetKnowledge(1);
    EXPECT_TRUE(Trace(0, 3, ColorBaston).IsVoid);
    EXPECT_FALSE(Trace(1, 3, ColorBaston).IsVoid);
    EXPECT_EQ(Trace(1, 1, ColorBaston).LedNbr, 0);
    EXPECT_FALSE(Knowledge().PlayerTraces[1].KingLikely);
}

} // namespace
} // namespace ulvo
