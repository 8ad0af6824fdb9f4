/*
 * Checks the per-colour hand statistics against small hands given to single seats. The expected
 * numbers use one card layout: codes 1 to 13 are Dinar, 14 to 26 Hart, 27 to 39 Sbat and 40 to 52
 * Baston.
 */
#include "PlayerFixture.h"

#include "player/HandStatistics.h"

namespace ulvo {
namespace {

using HandStatisticsTest = PlayerFixture;

// Within each block of 13, the last code has strength 13 and the others count down from 12, so 38
// is 1; codes outside 1..52 give 0.
TEST(CardStrengthTest, MapsEveryRankAndRejectsOtherCodes)
{
    const struct
    {
        int32_t card;
        int16_t strength;
    } cases[] = {{13, 13}, {1, 12},  {2, 11}, {3, 10}, {4, 9},  {12, 1}, {11, 2}, {26, 13}, {14, 12},
                 {38, 1},  {52, 13}, {0, 0},  {53, 0}, {54, 0}, {55, 0}, {-1, 0}, {100, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(CardStrength(c.card), c.strength) << "card " << c.card;
    }
}

// Seat 1 holds only Sbat and Baston, so each Hart statistic gives its empty-colour value.
TEST_F(HandStatisticsTest, AColourNotDealtGivesTheNeutralValues)
{
    Give(1, {27, 30, 40});
    EXPECT_EQ(ColorLength(1, ColorHart), 0);
    EXPECT_EQ(OutsideColorCount(1, ColorHart), 13);
    EXPECT_EQ(OwnCardsRankShare(1, ColorHart, 1, 13), 0);
    EXPECT_EQ(OwnCardsCoverShare(1, ColorHart, 1, 13), 1);
    EXPECT_EQ(ColorShapeMark(1, ColorHart), 0.5);
    EXPECT_EQ(ColorGapCount(1, ColorHart), 0);
    EXPECT_EQ(LowestStrengthShare(1, ColorHart), 0);
    EXPECT_EQ(OwnLowerCount(1, 14), 0);
    EXPECT_EQ(OwnHigherCount(1, 14), 0);
    EXPECT_EQ(OutsideLowerCount(1, 14), 0);
    EXPECT_EQ(HoldsCard(1, 14), 0);
    EXPECT_EQ(HoldsCard(1, 30), 1);
    // A code outside the deck has no colour at all.
    EXPECT_EQ(OutsideLowerCount(1, 60), 0);
}

TEST_F(HandStatisticsTest, AllThirteenCardsOfAColourLeaveNothingOutside)
{
    for (int32_t card = 27; card <= 39; ++card) {
        Give(2, {card});
    }
    EXPECT_EQ(OutsideColorCount(2, ColorSbat), 0);
    EXPECT_EQ(OwnCardsRankShare(2, ColorSbat, 1, 13), 0);
    EXPECT_EQ(OwnCardsRankShare(2, ColorSbat, 8, 13), 0);
    EXPECT_EQ(ColorGapCount(2, ColorSbat), 0);
    EXPECT_EQ(LowestStrengthShare(2, ColorSbat), 1.0 / 13);
}

TEST_F(HandStatisticsTest, ALoneAceRanksAboveEveryOutsideCard)
{
    Give(3, {39});
    // Equals the card's strength minus the own cards below it (13 - 0); the rank share is 13 over
    // 12 outside cards, and the cover share is one minus that.
    EXPECT_EQ(OutsideLowerCount(3, 39), 13);
    EXPECT_DOUBLE_EQ(OwnCardsRankShare(3, ColorSbat, 1, 13), 13.0 / 12);
    EXPECT_DOUBLE_EQ(OwnCardsCoverShare(3, ColorSbat, 1, 13), 1 - 13.0 / 12);
    // The last two arguments are a strength range: 1..7 leaves the ace out, and 8..13 takes it in.
    EXPECT_EQ(OwnCardsRankShare(3, ColorSbat, 1, 7), 0);
    EXPECT_DOUBLE_EQ(OwnCardsRankShare(3, ColorSbat, 8, 13), 13.0 / 12);
    EXPECT_DOUBLE_EQ(ColorShapeMark(3, ColorSbat), (13.0 / 12 + 1) / 2);
    EXPECT_EQ(LowestStrengthShare(3, ColorSbat), 1);
}

TEST_F(HandStatisticsTest, RankShareCountsTheOutsideCardsBelowEachOwnCard)
{
    // King (12), nine (8) and four (3) of hearts: 10 outside cards; below the king 10 of them,
    // below the nine 7, below the four 3.
    Give(0, {14, 18, 23});
    EXPECT_EQ(OutsideLowerCount(0, 14), 10);
    EXPECT_EQ(OutsideLowerCount(0, 18), 7);
    EXPECT_EQ(OutsideLowerCount(0, 23), 3);
    EXPECT_DOUBLE_EQ(OwnCardsRankShare(0, ColorHart, 1, 13), (1.0 + 0.7 + 0.3) / 3);
    // The mean of the rank share over 8..13 (king and nine: (1.0 + 0.7) / 2) and the cover share
    // over 1..7 (four: 1 - 0.3).
    EXPECT_DOUBLE_EQ(ColorShapeMark(0, ColorHart), ((1.0 + 0.7) / 2 + (1 - 0.3)) / 2);
    EXPECT_EQ(ColorGapCount(0, ColorHart), 2);
    EXPECT_DOUBLE_EQ(LowestStrengthShare(0, ColorHart), 3.0 / 13);
}

TEST_F(HandStatisticsTest, GapsCountOnlyBetweenHeldCards)
{
    // Strengths 2, 3, 7, 9, 13 of Baston, dealt out of order.
    Give(1, {52, 45, 50, 43, 49});
    // Sorted strengths 2, 3, 7, 9, 13 break at 3-7, 7-9 and 9-13, which gives three gaps; a single
    // card has none.
    EXPECT_EQ(ColorGapCount(1, ColorBaston), 3);
    EXPECT_DOUBLE_EQ(LowestStrengthShare(1, ColorBaston), 2.0 / 13);
    Give(2, {47});
    EXPECT_EQ(ColorGapCount(2, ColorBaston), 0);
}

TEST_F(HandStatisticsTest, LowerAndHigherCountsIgnoreTheCardItself)
{
    Give(0, {1, 4, 9, 13}); // Dinar king, ten, five, ace; played cards still count
    CardOf(0, 4)->myPlayed = kTrue;
    // Held strengths are 12, 9, 4 and 13; for the 9, one is below and two are above.
    EXPECT_EQ(OwnLowerCount(0, 4) + OwnHigherCount(0, 4), ColorLength(0, ColorDinar) - 1);
    EXPECT_EQ(OwnLowerCount(0, 4), 1);
    EXPECT_EQ(OwnHigherCount(0, 4), 2);
    // The queen is not held: every own card counts.
    EXPECT_EQ(OwnLowerCount(0, 2) + OwnHigherCount(0, 2), ColorLength(0, ColorDinar));
    EXPECT_EQ(OwnHigherCount(0, 2), 2);
    // The queen has strength 11, with two own cards below it, so 11 - 2.
    EXPECT_EQ(OutsideLowerCount(0, 2), 11 - 2);
}

} // namespace
} // namespace ulvo
