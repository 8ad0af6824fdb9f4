#include "RensFixture.h"

#include "player/GameKnowledge.h"
#include "player/PlayerKnowledge.h"
#include "player/RensCardValue.h"
#include "player/RensKnowledge.h"

#include <vector>

namespace ulvo::testing {
namespace {

class RensCardValueTest : public RensFixture
{
protected:
    const OneCard &HandCard(int16_t seat, int32_t card)
    {
        auto colour = Global().PlayersCards(seat).myCards.Item(ColorName(GetColorOf(card)));
        return *colour->myColorCards.Item(CardConstName(card));
    }

    double Value(int16_t seat, int32_t card) { return RensCardValue(seat, HandCard(seat, card)); }

    // A card of a colour and strength as the rating sees it, whoever holds it.
    static OneCard Loose(int32_t card)
    {
        OneCard loose;
        loose.myIs = card;
        loose.myColor = GetColorOf(card);
        return loose;
    }

    // Seat 0 opens the Hart jack; seat 1 lays the Dinar jack while its ten of Hart could already
    // go, and the ten only in the next pass: one held-back card on seat 1's lower Hart side.
    void SeatOneHoldsBackTheTenOfHart()
    {
        Deal(0, {Card(Jack, Hart), Card(Nine, Hart), Card(Five, Sbat)});
        Deal(1, {Card(Jack, Dinar), Card(Ten, Hart), Card(Five, Baston)});
        StartGame(0);
        LayAll({Card(Jack, Hart), Card(Jack, Dinar), NoCard, NoCard});
        LayAll({NoCard, Card(Ten, Hart), NoCard, NoCard});
        RensRebuildKnowledge();
        ASSERT_EQ(RensSkips(1, 1, Hart), 1);
    }
};

TEST_F(RensCardValueTest, ASeatThatLaysItsHandAloneWithoutPartnersValuesTheCardsThatKeepItsRuns)
{
    Global().PartnersMode = 2;
    std::vector<int32_t> sbatRun;
    for (int32_t strength = Jack; strength >= Three; --strength) {
        sbatRun.push_back(Card(strength, Sbat));
    }
    for (int32_t card : sbatRun) {
        Deal(1, {card});
    }
    Deal(0, {Card(Jack, Dinar), Card(Ten, Dinar), Card(Nine, Dinar), Card(Eight, Dinar), Card(Seven, Dinar),
             Card(Jack, Hart), Card(Queen, Hart), Card(King, Hart), Card(Ace, Hart), Card(Two, Sbat)});
    StartGame(1);
    for (int32_t card : sbatRun) {
        LayAll({card, NoCard, NoCard, NoCard});
    }
    LayAll({NoCard, NoCard, NoCard});
    ASSERT_TRUE(RensAllSelfPlayable(0));
    EXPECT_EQ(Value(0, Card(Ace, Hart)), 100.0);
    EXPECT_EQ(Value(0, Card(Two, Sbat)), 100.0);
    EXPECT_EQ(Value(0, Card(King, Hart)), 100.0);  // holds the ace
    EXPECT_EQ(Value(0, Card(Queen, Hart)), 100.0); // holds the king
    EXPECT_EQ(Value(0, Card(Ten, Dinar)), 100.0);  // holds the nine
    EXPECT_EQ(Value(0, Card(Jack, Dinar)), 100.0); // holds the eight
    EXPECT_NE(Value(0, Card(Jack, Hart)), 100.0);  // no eight of Hart
    EXPECT_NE(Value(0, Card(Seven, Dinar)), 100.0);
}

struct RunFactorCase
{
    const char *name;
    std::vector<int32_t> hand;
    int32_t card;
    double expected;
};

TEST_F(RensCardValueTest, RunFactorMeasuresTheSeatsRunBeyondTheCard)
{
    const std::vector<RunFactorCase> cases = {
        {"queen with king and ace",
         {Card(Queen, Dinar), Card(King, Dinar), Card(Ace, Dinar)},
         Card(Queen, Dinar),
         0.01},
        {"queen with the king only", {Card(Queen, Dinar), Card(King, Dinar)}, Card(Queen, Dinar), 0.1},
        {"queen alone", {Card(Queen, Dinar)}, Card(Queen, Dinar), 0.2},
        {"six with the five, not the four", {Card(Six, Hart), Card(Five, Hart)}, Card(Six, Hart), 0.25},
        {"three whose two is nobody's known", {Card(Three, Hart)}, Card(Three, Hart), 1.0},
        {"five down to the two",
         {Card(Five, Sbat), Card(Four, Sbat), Card(Three, Sbat), Card(Two, Sbat)},
         Card(Five, Sbat),
         0.01},
        {"jack without the ten", {Card(Jack, Sbat), Card(Eight, Sbat)}, Card(Jack, Sbat), 1.0},
        {"king without the ace", {Card(King, Baston)}, Card(King, Baston), 0.1},
    };
    for (const RunFactorCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int32_t card : c.hand) {
            Deal(0, {card});
        }
        StartGame();
        EXPECT_DOUBLE_EQ(RensRunFactor(0, HandCard(0, c.card)), c.expected);
    }
}

TEST_F(RensCardValueTest, AThreeBeforeThePartnersTwoHasTheSmallestRunFactor)
{
    Global().ShowTwos = kTrue;
    Deal(0, {Card(Jack, Hart), Card(Four, Hart), Card(Three, Hart)});
    Deal(2, {Card(Two, Hart)});
    Deal(1, {Card(Two, Sbat)});
    StartGame();
    LayAll({Card(Jack, Hart), NoCard, NoCard, NoCard});
    EXPECT_DOUBLE_EQ(RensRunFactor(0, HandCard(0, Card(Four, Hart))), 0.02);
    Global().PartnersMode = 2;
    EXPECT_DOUBLE_EQ(RensRunFactor(0, HandCard(0, Card(Four, Hart))), 1.0);
}

TEST_F(RensCardValueTest, TwoThreatsFromTheLayoutGamesOwnCards)
{
    // Only seats 1 and 3 were dealt twos, so seat 0 believes each of them holds every two.
    Global().ShowTwos = kTrue;
    Deal(0, {Card(Jack, Dinar), Card(Three, Hart), Card(Nine, Sbat)});
    Deal(1, {Card(Two, Dinar), Card(Two, Hart), Card(Jack, Sbat)});
    Deal(3, {Card(Two, Sbat), Card(Two, Baston), Card(Jack, Baston), Card(Ten, Baston), Card(Nine, Baston),
             Card(Eight, Baston), Card(Seven, Baston), Card(Six, Baston), Card(Five, Baston),
             Card(Four, Baston), Card(Three, Baston)});
    StartGame();
    LayAll({Card(Jack, Dinar), Card(Jack, Sbat), NoCard, Card(Jack, Baston)});
    EXPECT_EQ(RensTwoThreat(0, 1, Hart), 2.0);  // seat 0 holds the three that keeps it waiting
    EXPECT_EQ(RensTwoThreat(0, 1, Dinar), 1.0); // an opponent's two, three elsewhere
    EXPECT_EQ(RensTwoThreat(0, 2, Hart), 0.0);  // the partner holds no two
    EXPECT_EQ(RensAnyTwoThreat(0, 3, Hart), 1.0);
    for (int32_t strength = Ten; strength >= Three; --strength) {
        LayAll({NoCard, NoCard, NoCard, Card(strength, Baston)});
    }
    // The three of Baston is laid in this game: that two no longer keeps anybody waiting.
    EXPECT_EQ(RensTwoThreat(0, 3, Baston), 0.0);
    EXPECT_EQ(RensTwoThreat(0, 3, Sbat), 1.0);
}

TEST_F(RensCardValueTest, ThePlayedPileOfAnEarlierTrickGameDoesNotAnswerForTheLayoutGame)
{
    // The last trick-contract decision left the three of Baston in the played-cards pile.
    ResetKnowledge(2);
    Knowledge().PlayedPile[Baston].Add(Card(Three, Baston));
    ASSERT_TRUE(IsStrengthPlayed(Three, Baston));

    Global().ShowTwos = kTrue;
    Deal(0, {Card(Jack, Dinar), Card(Three, Baston)});
    Deal(1, {Card(Two, Dinar)});
    Deal(3, {Card(Two, Baston)});
    StartGame();
    LayAll({Card(Jack, Dinar), NoCard, NoCard, NoCard});
    EXPECT_EQ(RensTwoThreat(0, 3, Baston), 2.0);
    EXPECT_EQ(RensAnyTwoThreat(0, 1, Dinar), 1.0);
}

TEST_F(RensCardValueTest, APartnersTwoThreatensUntilTheSeatCanLayTheWayToIt)
{
    Global().ShowTwos = kTrue;
    Deal(0, {Card(Ten, Sbat), Card(Nine, Sbat), Card(Eight, Sbat), Card(Seven, Sbat), Card(Six, Sbat),
             Card(Five, Sbat), Card(Four, Sbat)});
    Deal(2, {Card(Two, Sbat), Card(Jack, Sbat)});
    Deal(1, {Card(Two, Dinar)});
    StartGame();
    LayAll({NoCard, NoCard, Card(Jack, Sbat), NoCard});
    EXPECT_EQ(RensTwoThreat(0, 2, Sbat), 1.0); // the three is missing
    Deal(0, {Card(Three, Sbat)});
    EXPECT_EQ(RensTwoThreat(0, 2, Sbat), 0.0);
}

TEST_F(RensCardValueTest, PartnerNearlyOutCountsItsTwosWhoseThreesAreLaid)
{
    Global().ShowTwos = kTrue;
    Deal(1, {Card(Two, Dinar)});
    Deal(2, {Card(Two, Hart), Card(Two, Sbat)});
    Deal(0, {Card(Jack, Hart), Card(Ten, Hart), Card(Nine, Hart), Card(Eight, Hart), Card(Seven, Hart),
             Card(Six, Hart), Card(Five, Hart), Card(Four, Hart), Card(Three, Hart)});
    StartGame();
    for (int32_t strength = Jack; strength >= Three; --strength) {
        LayAll({Card(strength, Hart), NoCard, NoCard, NoCard});
    }
    Global().PlayersCards(2).PlayedCount = 11;
    EXPECT_FALSE(RensPartnerNearlyOut(0)); // 11 + the two of Hart
    Global().PlayersCards(2).PlayedCount = 12;
    EXPECT_TRUE(RensPartnerNearlyOut(0));
    Global().PlayersCards(2).PlayedCount = 13;
    EXPECT_TRUE(RensPartnerNearlyOut(0));
}

TEST_F(RensCardValueTest, WithPartnersTheOpponentsHeldBackCardsCountForTheCardAndOwnOnesAgainst)
{
    SeatOneHoldsBackTheTenOfHart();
    // Seat 0: an opponent held back on the lower Hart side (x = 1 held back * 2 cards laid).
    EXPECT_EQ(Value(0, Card(Nine, Hart)), 2.0);
    EXPECT_EQ(Value(0, Card(Five, Sbat)), -2.0);
    // Seat 1: it held back there itself.
    EXPECT_EQ(RensCardValue(1, Loose(Card(Eight, Hart))), -2.0);
    EXPECT_EQ(RensCardValue(1, Loose(Card(Five, Baston))), 2.0);
    // A jack counts only the other sides and colours.
    EXPECT_EQ(RensCardValue(0, Loose(Card(Jack, Hart))), 0.0);
    // A finished seat counts no more.
    Global().PlayersCards(1).PlayedCount = 13;
    EXPECT_EQ(Value(0, Card(Nine, Hart)), 0.0);
}

TEST_F(RensCardValueTest, WithoutPartnersHeldBackCardsAreWeighedByScoresBeyondSixteenBits)
{
    Global().PartnersMode = 2;
    SeatOneHoldsBackTheTenOfHart();
    Global().PlayersScores = {0, 20000, -700, 0};
    // 1 held back * 20000 * 2 cards laid: 40000 would wrap in 16 bits.
    EXPECT_EQ(Value(0, Card(Nine, Hart)), 40000.0);
    EXPECT_EQ(Value(0, Card(Five, Sbat)), -40000.0);
    Global().PlayersScores[1] = -20000;
    EXPECT_EQ(Value(0, Card(Nine, Hart)), -40000.0);
}

} // namespace
} // namespace ulvo::testing
