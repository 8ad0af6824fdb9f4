#include "RensFixture.h"

#include "player/PlayerKnowledge.h"
#include "player/RensKnowledge.h"

namespace ulvo::testing {
namespace {

using RensKnowledgeTest = RensFixture;

TEST_F(RensKnowledgeTest, BeforeAnyCardOnlyJacksAndCardsBackedByTheSeatsJackAreSelfPlayable)
{
    Deal(1, {Card(Jack, Hart), Card(Ten, Hart), Card(Nine, Hart), Card(Ten, Dinar), Card(Queen, Sbat)});
    StartGame();
    EXPECT_TRUE(RensSelfPlayable(1, Jack, Dinar)); // a jack, held or not
    EXPECT_TRUE(RensSelfPlayable(1, Ten, Hart));
    EXPECT_TRUE(RensSelfPlayable(1, Eight, Hart)); // the seat need not hold the card itself
    EXPECT_FALSE(RensSelfPlayable(1, Seven, Hart));
    EXPECT_FALSE(RensSelfPlayable(1, Ten, Dinar));
    EXPECT_FALSE(RensSelfPlayable(1, Queen, Sbat));
    EXPECT_FALSE(RensAllSelfPlayable(1));
    EXPECT_FALSE(RensIsLaid(Jack, Hart));
}

TEST_F(RensKnowledgeTest, LaidCardsOpenTheWayOutward)
{
    Deal(0, {Card(Jack, Sbat), Card(King, Sbat)});
    Deal(1, {Card(Queen, Sbat), Card(Ace, Sbat)});
    StartGame();
    LayAll({Card(Jack, Sbat), NoCard, NoCard, NoCard});
    EXPECT_TRUE(RensIsLaid(Jack, Sbat));
    EXPECT_FALSE(RensIsLaid(Queen, Sbat));
    EXPECT_FALSE(RensSelfPlayable(0, King, Sbat)); // the queen is in another hand
    EXPECT_FALSE(RensSelfPlayable(1, Ace, Sbat));
    Lay(NoCard);
    Lay(Card(Queen, Sbat));
    EXPECT_TRUE(RensSelfPlayable(0, King, Sbat));
    EXPECT_TRUE(RensAllSelfPlayable(0)); // a laid card counts as self-playable
    EXPECT_FALSE(RensIsLaid(0, 0));      // a turn without a card matches nothing
}

TEST_F(RensKnowledgeTest, CountUnplayedIsZeroForAColourNotDealt)
{
    Deal(2, {Card(Jack, Baston), Card(Ten, Baston), Card(Two, Hart)});
    StartGame(2);
    Lay(Card(Jack, Baston));
    EXPECT_EQ(RensCountUnplayed(2, Baston), 1);
    EXPECT_EQ(RensCountUnplayed(2, Hart), 1);
    EXPECT_EQ(RensCountUnplayed(2, Dinar), 0);
}

TEST_F(RensKnowledgeTest, AnOwnTwoIsKnownInEveryModeAndOnlyToItsHolder)
{
    Deal(0, {Card(Two, Dinar), Card(Jack, Sbat), Card(Jack, Hart)});
    Deal(1, {Card(Two, Hart)});
    Deal(2, {Card(Two, Sbat)});
    Deal(3, {Card(Two, Baston)});
    StartGame();
    LayAll({Card(Jack, Sbat), NoCard, NoCard, NoCard});
    for (int32_t partners : {1, 2}) {
        for (int16_t shown : {kFalse, kTrue}) {
            Global().PartnersMode = partners;
            Global().ShowTwos = shown;
            EXPECT_TRUE(RensHoldsTwo(0, Dinar, 0));
            for (int16_t other : {1, 2, 3}) {
                EXPECT_FALSE(RensHoldsTwo(0, Dinar, other)) << partners << shown << other;
            }
        }
    }
    Lay(Card(Two, Dinar));
    EXPECT_FALSE(RensHoldsTwo(0, Dinar, 0)); // laid: nobody holds it any more
}

TEST_F(RensKnowledgeTest, AnotherSeatsTwoIsKnownOnlyWithPartnersShownTwosAfterTheFirstPass)
{
    // Only seats 1 and 3 were dealt twos: seat 0 then believes both of them hold every two.
    Deal(0, {Card(Jack, Dinar), Card(Ten, Dinar), Card(Three, Hart)});
    Deal(1, {Card(Two, Dinar), Card(Two, Hart)});
    Deal(3, {Card(Two, Sbat), Card(Two, Baston)});
    Global().ShowTwos = kTrue;
    StartGame();
    EXPECT_FALSE(RensHoldsTwo(0, Hart, 1)); // first pass
    LayAll({Card(Jack, Dinar), NoCard, NoCard, NoCard});
    for (int32_t colour : {Dinar, Hart, Sbat, Baston}) {
        EXPECT_TRUE(RensHoldsTwo(0, colour, 1)) << colour;
        EXPECT_TRUE(RensHoldsTwo(0, colour, 3)) << colour;
        EXPECT_FALSE(RensHoldsTwo(0, colour, 2)) << colour;
    }
    // Seat 0 holds the three of Hart itself, yet only its own twos are looked up in its hand.
    Global().ShowTwos = kFalse;
    EXPECT_FALSE(RensHoldsTwo(0, Hart, 1));
    Global().ShowTwos = kTrue;
    Global().PartnersMode = 2;
    EXPECT_FALSE(RensHoldsTwo(0, Hart, 1));
}

TEST_F(RensKnowledgeTest, WithTwosInBothPartnershipsTheShownTwosTellTheHolder)
{
    Deal(0, {Card(Jack, Dinar), Card(Ten, Dinar), Card(Nine, Dinar)});
    Deal(1, {Card(Two, Hart)});
    Deal(2, {Card(Two, Sbat)});
    Deal(3, {Card(Jack, Sbat), Card(Two, Dinar)});
    Global().ShowTwos = kTrue;
    StartGame();
    LayAll({Card(Jack, Dinar), NoCard, NoCard, Card(Jack, Sbat)});
    EXPECT_TRUE(RensHoldsTwo(0, Hart, 1));
    EXPECT_FALSE(RensHoldsTwo(0, Hart, 3));
    EXPECT_TRUE(RensHoldsTwo(0, Sbat, 2));
    EXPECT_TRUE(RensHoldsTwo(0, Dinar, 3));
    EXPECT_FALSE(RensHoldsTwo(0, Baston, 1)); // seat 1 holds no Baston at all
}

TEST_F(RensKnowledgeTest, AJackHeldBackCountsTwoPerTurnOnTheLowerSide)
{
    Deal(0, {Card(Jack, Dinar), Card(Jack, Sbat), Card(Jack, Hart)});
    StartGame();
    LayAll({Card(Jack, Dinar), NoCard, NoCard, NoCard, Card(Jack, Sbat), NoCard, NoCard, NoCard,
            Card(Jack, Hart)});
    RensRebuildKnowledge();
    EXPECT_EQ(RensSkips(0, 1, Hart), 4);
    EXPECT_EQ(RensSkips(0, 1, Sbat), 2);
    EXPECT_EQ(RensSkips(0, 1, Dinar), 0);
    EXPECT_EQ(RensSkips(0, 2, Hart), 0);
    for (int16_t seat : {1, 2, 3}) { // turns without a card add nothing
        for (int side : {1, 2}) {
            for (int32_t colour : {Dinar, Hart, Sbat, Baston}) {
                EXPECT_EQ(RensSkips(seat, side, colour), 0);
            }
        }
    }
}

TEST_F(RensKnowledgeTest, ALayableCardHeldBackCountsOnItsSideForEachTurnItWaited)
{
    Deal(0, {Card(Ten, Sbat), Card(Nine, Sbat), Card(Jack, Dinar), Card(Queen, Hart)});
    Deal(1, {Card(Jack, Sbat), Card(Jack, Hart)});
    StartGame();
    LayAll({NoCard, Card(Jack, Sbat), NoCard, NoCard});
    LayAll({Card(Ten, Sbat), Card(Jack, Hart), NoCard, NoCard});
    LayAll({Card(Jack, Dinar), NoCard, NoCard, NoCard});
    LayAll({Card(Nine, Sbat), NoCard, NoCard, NoCard});
    LayAll({Card(Queen, Hart)});
    RensRebuildKnowledge();
    // The nine waited one turn after the ten (the Dinar jack's turn).
    EXPECT_EQ(RensSkips(0, 1, Sbat), 1);
    // The Dinar jack waited through the ten's turn.
    EXPECT_EQ(RensSkips(0, 1, Dinar), 2);
    // The queen of Hart was layable from the Dinar jack's turn on: that turn and the nine's.
    EXPECT_EQ(RensSkips(0, 2, Hart), 2);
    EXPECT_EQ(Knowledge().RensPlayersCards[0][Sbat].Count(), 2);
    EXPECT_EQ(Knowledge().RensPlayersCards[1][Hart].Count(), 1);
}

TEST_F(RensKnowledgeTest, ARebuildForgetsTheEarlierGame)
{
    Deal(0, {Card(Jack, Dinar), Card(Jack, Hart)});
    StartGame();
    LayAll({Card(Jack, Dinar), NoCard, NoCard, NoCard, Card(Jack, Hart)});
    RensRebuildKnowledge();
    ASSERT_EQ(RensSkips(0, 1, Hart), 2);
    Deal(1, {Card(Jack, Sbat)});
    StartGame(1);
    Global().SetIndex = 1;
    RensRebuildKnowledge();
    EXPECT_EQ(RensSkips(0, 1, Hart), 0);
    EXPECT_EQ(Knowledge().RensPlayersCards[0][Dinar].Count(), 0);
}

} // namespace
} // namespace ulvo::testing
