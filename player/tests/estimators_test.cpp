#include "PlayerFixture.h"

#include "player/GameKnowledge.h"
#include "player/KnowledgeEstimators.h"
#include "player/TrickRiskEstimators.h"

namespace ulvo {
namespace {

class EstimatorsTest : public PlayerFixture
{
protected:
    static void Rebuild(int16_t observer)
    {
        ResetKnowledge(observer);
        RebuildFromHistory(observer);
    }
};

TEST_F(EstimatorsTest, OtherSeatsWithoutTheColourAddNothing)
{
    Give(0, {16});
    Give(1, {1, 27});
    Give(2, {40});
    Give(3, {14, 15, 17});
    CardOf(3, 15)->myPlayed = kTrue;
    EXPECT_EQ(OthersColorCount(0, ColorHart), 2);
    EXPECT_EQ(OthersLowerCount(0, 11, ColorHart), 1); // the ten, not the played queen
    EXPECT_EQ(OthersColorCount(3, ColorHart), 1);
}

TEST_F(EstimatorsTest, SharesOfAColourTheSeatHoldsAlone)
{
    Give(1, {27, 28, 39});
    Give(2, {30});
    CardOf(2, 30)->myPlayed = kTrue;
    EXPECT_EQ(OthersColorCount(1, ColorSbat), 0);
    EXPECT_EQ(OwnColorShare(1, ColorSbat), 1);
    EXPECT_EQ(OwnCardsBeatShare(1, ColorSbat), 0);
    EXPECT_EQ(CardBeatenShare(1, 39), 0);
    for (int32_t card : {27, 28, 39}) {
        CardOf(1, card)->myPlayed = kTrue;
    }
    EXPECT_EQ(OwnColorShare(1, ColorSbat), 0);
    EXPECT_EQ(OwnColorShare(0, ColorSbat), 0); // a seat without the colour
}

TEST_F(EstimatorsTest, TheAceBeatsEverythingAndTheTwoNothing)
{
    Give(2, {30, 31});
    Give(3, {37});
    Give(1, {39});
    EXPECT_EQ(OwnCardsBeatShare(1, ColorSbat), 1);
    EXPECT_EQ(CardBeatenShare(1, 39), 0);
    EXPECT_DOUBLE_EQ(OwnColorShare(1, ColorSbat), 0.25);
    SetUp();
    Give(2, {30, 31});
    Give(3, {37});
    Give(1, {38});
    EXPECT_EQ(OwnCardsBeatShare(1, ColorSbat), 0);
    EXPECT_EQ(CardBeatenShare(1, 38), 1);
    EXPECT_EQ(HoldsUnplayedStrength(1, 1, ColorSbat), kTrue);
    EXPECT_EQ(HoldsUnplayedStrength(1, 2, ColorSbat), kFalse);
    EXPECT_EQ(HoldsUnplayedStrength(1, 1, ColorHart), kFalse);
}

TEST_F(EstimatorsTest, MeanStrengthShareOfCollections)
{
    TracedCards cards;
    EXPECT_EQ(MeanStrengthShare(cards), 0);
    cards.AddByStrength(39); // the ace of Sbat
    EXPECT_EQ(MeanStrengthShare(cards), 1);
    cards.AddByStrength(38); // the two
    cards.AddByStrength(39); // a strength already held is refused
    EXPECT_DOUBLE_EQ(MeanStrengthShare(cards), 14.0 / 26);
}

TEST_F(EstimatorsTest, ASeatThatShowedNothingInTheFirstTrick)
{
    Give(0, {1});
    Give(2, {30, 31});
    StartGame(GameLatch, 0);
    Rebuild(0);
    EXPECT_DOUBLE_EQ(PlayerColorStrength(0, 2, ColorSbat), 0.25);
    EXPECT_DOUBLE_EQ(PlayerColorWeakness(0, 2, ColorSbat), 0.75);
    EXPECT_EQ(ColorOutlook(0, 2, ColorSbat), 1);
    EXPECT_EQ(PlayerColorMark(0, 0, ColorDinar), OwnCardsBeatShare(0, ColorDinar));
    EXPECT_DOUBLE_EQ(PlayerColorMark(0, 2, ColorSbat), 0.75);
}

TEST_F(EstimatorsTest, LeadsAndDiscardsShapeTheOutlookAndTheStrength)
{
    // Seat 0 leads two Dinar tricks; seat 1 discards a heart and then a Baston card.
    Give(0, {1, 2, 13, 14});
    Give(1, {22, 48});
    Give(2, {12, 10, 6, 18});
    Give(3, {11, 9});
    StartGame(GameLatch, 0);
    LayAll({1, 22, 12, 11});
    LayAll({2, 48, 10, 9});
    Rebuild(0);
    // Hearts: half the unplayed hearts are outside seat 0; no heart lead by seats 2 and 3 in
    // two tricks; half of seat 1's discards were hearts.
    EXPECT_DOUBLE_EQ(ColorOutlook(0, 1, ColorHart), (0.5 + 0.0 / 2 + 0.5) / 3);
    EXPECT_DOUBLE_EQ(ColorOutlook(0, 1, ColorBaston), (1 + 0.0 + 0.5) / 3);
    // Dinar: no Dinar discard, but the discard term still counts in the mean.
    EXPECT_DOUBLE_EQ(ColorOutlook(0, 1, ColorDinar), (0.5 + 0 + 0) / 3);

    Rebuild(1);
    // Seen from seat 1: seat 0 led Dinar in both tricks.
    EXPECT_DOUBLE_EQ(ColorOutlook(1, 2, ColorDinar), (1 + 2.0 / 2) / 2);
    // Seat 0 laid the king and the queen of Dinar (strengths 12, 11), both leads; the pile
    // holds six Dinar cards of strengths 12, 1, 2, 11, 3, 4.
    const double played = 23.0 / 26;
    const double pile = 33.0 / 78;
    const double shown = (0.0 + (0 + 1.0) / 2 + ((1 - 6.0 / 13 + pile) / 2 + played) / 2) / 3;
    EXPECT_NEAR(PlayerColorStrength(1, 0, ColorDinar), shown + ((1 - 2.0 / 13) + 0.0 / 2) / 2, 1e-15);
}

TEST_F(EstimatorsTest, CurrentTrickRiskWithPartners)
{
    Give(0, {30});
    Give(1, {39, 27});
    Give(2, {31});
    Give(3, {32});
    StartGame(GameLatch, 1);
    Rebuild(2);
    EXPECT_EQ(CurrentTrickRisk(1), 0) << "nothing on the table yet";
    Lay(39); // an opponent leads the ace: nothing can beat it
    Rebuild(2);
    EXPECT_EQ(CurrentTrickRisk(2), 1);

    SetUp();
    Give(0, {30, 39});
    Give(1, {27});
    Give(2, {31});
    Give(3, {32});
    StartGame(GameLatch, 1);
    Lay(27); // the king, with the ace still out and the observer's partner last
    Rebuild(2);
    EXPECT_EQ(CurrentTrickRisk(2), PlayerColorWeakness(2, 3, ColorSbat));
    EXPECT_GT(CurrentTrickRisk(2), 0);
    EXPECT_LT(CurrentTrickRisk(2), 1);
}

TEST_F(EstimatorsTest, WithoutPartnersOnlyTheObserversOwnBestCardIsSafe)
{
    Global().PartnersMode = 2;
    Give(0, {5, 8});
    Give(1, {6});
    Give(2, {7});
    Give(3, {9});
    StartGame(GameDinar, 1);
    LayAll({6, 7, 9});
    Rebuild(0);
    EXPECT_EQ(CurrentTrickRisk(0), 1);
    EXPECT_EQ(OpponentTakesTrick(0, 5), 0); // the nine of Dinar beats the eight, seven, five
    EXPECT_EQ(OpponentTakesTrick(0, 8), 1);
}

TEST_F(EstimatorsTest, AnOffColourCardAboveTheLedCardsCountsAsTheBest)
{
    Give(1, {9});
    Give(2, {39, 30});
    Give(3, {31});
    StartGame(GameLatch, 1);
    Lay(9);
    Rebuild(2);
    // The ace of Sbat on a Dinar lead: no higher Sbat is outstanding.
    EXPECT_EQ(OpponentTakesTrick(2, 39), 0);
}

TEST_F(EstimatorsTest, AQueenLaidByAFriendMakesTheQueenTrickRisky)
{
    Give(0, {15});
    Give(1, {25});
    Give(2, {22, 27});
    Give(3, {18});
    StartGame(GameGirls, 0);
    LayAll({15, 25});
    Rebuild(2);
    ASSERT_NE(OpponentTakesTrick(2, 22), 1);
    EXPECT_EQ(QueenTrickRisk(2, 22), 1);
}

TEST_F(EstimatorsTest, QueenHolderChanceReadsTheLeads)
{
    Global().PartnersMode = 2;
    Give(0, "6B 2B");
    Give(1, "KB 5B");
    Give(2, "9B 4B QB");
    Give(3, "7B 3B");
    StartGame(GameGirls, 1);
    LayAll("KB 9B 7B 6B"); // seat 1's king takes the trick
    LayAll("5B 4B 3B 2B"); // and its five the next
    Rebuild(0);
    // Two leads, both Baston, one of them the king: (0 - 2) / 2 + 1/2.
    EXPECT_DOUBLE_EQ(QueenHolderChance(0, 1, ColorBaston), -0.5);
    Rebuild(2);
    EXPECT_EQ(QueenHolderChance(2, 1, ColorBaston), 0) << "the observer holds the queen";
    EXPECT_EQ(QueenHolderChance(2, 2, ColorBaston), 1);
    EXPECT_EQ(QueenHolderChance(2, 2, ColorHart), 0);
}

TEST_F(EstimatorsTest, OldHartMarkOfTheObserverItself)
{
    Give(0, "AH 7H");       // the ace of hearts guarded by few hearts
    Give(1, "AD 7D");       // no heart
    Give(2, "KH QH JH TH"); // the king
    Give(3, "AD 7H 6H 5H 4H");
    EXPECT_EQ(OldHartMark(0, 0), 1.15);
    EXPECT_EQ(OldHartMark(1, 1), 0);
    EXPECT_EQ(OldHartMark(2, 2), 1.2);
    EXPECT_EQ(OldHartMark(3, 3), -1.0);
    CardOf(2, testing::CardCode("KH"))->myPlayed = kTrue;
    EXPECT_EQ(OldHartMark(2, 2), 1.2) << "played or not";
    CardOf(0, testing::CardCode("AH"))->myPlayed = kTrue;
    EXPECT_EQ(OldHartMark(0, 0), -1.0);
}

TEST_F(EstimatorsTest, OldHartMarkOfOtherSeatsFromTheirPlay)
{
    Global().PartnersMode = 2;
    Give(0, "9H TS");
    Give(1, "AH 9S");
    Give(2, "5H KH");
    Give(3, "2H 8S");
    StartGame(GameOld, 3);
    LayAll("2H 9H AH 5H"); // the owner leads a heart; seat 1's ace takes it
    Rebuild(0);
    EXPECT_EQ(OldHartMark(0, 3), -1.1);
    EXPECT_EQ(OldHartMark(0, 1), 1.19);
    EXPECT_EQ(OldHartMark(0, 2), 1.0);
    Rebuild(2);
    EXPECT_EQ(OldHartMark(2, 1), -1.0) << "the observer holds the king";
}

} // namespace
} // namespace ulvo
