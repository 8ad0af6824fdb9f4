#include "RensFixture.h"

#include "player/RensKnowledge.h"
#include "player/RensStrategy.h"

#include <string>
#include <vector>

namespace ulvo::testing {
namespace {

class RensStrategyTest : public RensFixture
{
protected:
    // Seat 1 owns the set and lays `laid` one card per pass while the others pass; then seats 2
    // and 3 pass once more, so that seat 0 is to move.
    void Position(const std::vector<int32_t> &hand0, const std::vector<int32_t> &laid)
    {
        for (int32_t card : hand0) {
            Deal(0, {card});
        }
        for (int32_t card : laid) {
            Deal(1, {card});
        }
        StartGame(1);
        for (size_t i = 0; i < laid.size(); ++i) {
            Lay(laid[i]);
            LayAll({NoCard, NoCard});
            if (i + 1 < laid.size()) {
                Lay(NoCard);
            }
        }
        if (laid.empty()) {
            LayAll({NoCard, NoCard, NoCard});
        }
        ASSERT_EQ(Global().CurrentPlayer, 0);
    }

    int32_t ChooseColor(double &direction, int16_t &byValue)
    {
        return RensChooseColor(0, direction, byValue);
    }
};

struct BestCardCase
{
    const char *name;
    std::vector<int32_t> hand;
    std::vector<int32_t> laid;
    int32_t expected;
};

TEST_F(RensStrategyTest, BestCardOfLayoutPositions)
{
    const std::vector<BestCardCase> cases = {
        {"a legal ace beats every other legal card",
         {Card(Jack, Dinar), Card(Ten, Dinar), Card(Ace, Sbat), Card(Nine, Hart), Card(Eight, Hart)},
         {Card(Jack, Sbat), Card(Queen, Sbat), Card(King, Sbat), Card(Jack, Hart), Card(Ten, Hart)},
         Card(Ace, Sbat)},
        {"of a legal ace and a legal two, the later in hand order",
         {Card(Ace, Sbat), Card(Two, Hart), Card(Jack, Dinar), Card(Nine, Dinar)},
         {Card(Jack, Sbat), Card(Queen, Sbat), Card(King, Sbat), Card(Jack, Hart), Card(Ten, Hart),
          Card(Nine, Hart), Card(Eight, Hart), Card(Seven, Hart), Card(Six, Hart), Card(Five, Hart),
          Card(Four, Hart), Card(Three, Hart)},
         Card(Two, Hart)},
        {"a jack without lower cards scores nothing",
         {Card(Jack, Dinar), Card(Queen, Dinar)},
         {},
         RensNoPick},
        {"the nine holding the eight and the three outscores a nine holding the eight",
         {Card(Nine, Dinar), Card(Eight, Dinar), Card(Three, Dinar), Card(Nine, Hart), Card(Eight, Hart)},
         {Card(Jack, Dinar), Card(Ten, Dinar), Card(Jack, Hart), Card(Ten, Hart)},
         Card(Nine, Dinar)},
        {"a jack weighs its upper cards by closeness: the queen beats the nine below",
         {Card(Jack, Hart), Card(Queen, Hart), Card(Nine, Hart), Card(Jack, Baston), Card(Eight, Baston),
          Card(Seven, Baston)},
         {},
         Card(Jack, Hart)},
        {"a jack whose lower cards outweigh its upper ones",
         {Card(Jack, Hart), Card(King, Hart), Card(Nine, Hart), Card(Jack, Baston), Card(Ace, Baston),
          Card(Eight, Baston), Card(Nine, Baston)},
         {},
         Card(Jack, Baston)},
        {"on equal scores the later card",
         {Card(Jack, Sbat), Card(Ten, Sbat), Card(Jack, Dinar), Card(Ten, Dinar)},
         {},
         Card(Jack, Dinar)},
        {"an upper card counts the cards above it",
         {Card(Queen, Dinar), Card(Ace, Dinar), Card(Ten, Hart), Card(Four, Hart)},
         {Card(Jack, Dinar), Card(Jack, Hart)},
         Card(Queen, Dinar)},
    };
    for (const BestCardCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Position(c.hand, c.laid);
        EXPECT_EQ(RensBestCard(0), c.expected);
    }
}

TEST_F(RensStrategyTest, NoBlockedCardAndNoPartnerTwoMeansRatingByValue)
{
    Global().PartnersMode = 2;
    Position({Card(Jack, Hart), Card(Ten, Hart), Card(Jack, Sbat), Card(Queen, Sbat)}, {});
    double direction = 0.5;
    int16_t byValue = kFalse;
    EXPECT_EQ(ChooseColor(direction, byValue), Dinar);
    EXPECT_TRUE(byValue);
    EXPECT_EQ(direction, 0.5);
}

TEST_F(RensStrategyTest, TheColourWithTheFarthestBlockedCardIsOpenedTowardIt)
{
    Position({Card(Jack, Hart), Card(Ace, Hart), Card(Jack, Dinar), Card(Ten, Dinar), Card(Five, Dinar)}, {});
    double direction = 0;
    int16_t byValue = kFalse;
    EXPECT_EQ(ChooseColor(direction, byValue), Dinar); // the five: 10^6 against the ace's 10^3
    EXPECT_FALSE(byValue);
    EXPECT_EQ(direction, 1.0);
    EXPECT_EQ(RensBlockedWeight(0, Dinar), 1e6);
    EXPECT_EQ(RensBlockedWeight(0, Sbat), 0.0);
}

TEST_F(RensStrategyTest, AnUpperBlockedCardOpensTheUpperRun)
{
    Position({Card(Jack, Sbat), Card(Ace, Sbat), Card(Jack, Dinar), Card(Ten, Dinar)}, {});
    double direction = 0;
    int16_t byValue = kFalse;
    EXPECT_EQ(ChooseColor(direction, byValue), Sbat);
    EXPECT_EQ(direction, -1.0);
}

TEST_F(RensStrategyTest, TiedColoursGoToFewerCardsThenToLessBlockedWeight)
{
    {
        // The six of Dinar and of Hart both score 10^5; Hart has fewer cards.
        Position({Card(Jack, Dinar), Card(Ten, Dinar), Card(Six, Dinar), Card(Jack, Hart), Card(Six, Hart)},
                 {});
        double direction = 0;
        int16_t byValue = kFalse;
        EXPECT_EQ(ChooseColor(direction, byValue), Hart);
    }
    TearDown();
    SetUp();
    {
        // Two cards each; Dinar's seven is blocked too, so Hart's weight is smaller.
        Position({Card(Seven, Dinar), Card(Six, Dinar), Card(Jack, Hart), Card(Six, Hart)}, {});
        double direction = 0;
        int16_t byValue = kFalse;
        EXPECT_EQ(RensBlockedWeight(0, Dinar), 1e5 + 1e4);
        EXPECT_EQ(ChooseColor(direction, byValue), Hart);
        EXPECT_EQ(direction, 1.0);
    }
}

class RensPartnerTwoTest : public RensStrategyTest
{
protected:
    // Partners, twos shown, first pass closed; both partnerships hold twos; seat 2 holds the two
    // of Hart, which seat 0 cannot lay the way to.
    void SetUpPartnerTwo(const std::vector<int32_t> &hand0)
    {
        Global().ShowTwos = kTrue;
        Deal(2, {Card(Two, Hart)});
        Deal(3, {Card(Two, Baston)});
        Position(hand0, {Card(Jack, Sbat), Card(Jack, Baston)});
        ASSERT_TRUE(RensTwosKnown());
    }
};

TEST_F(RensPartnerTwoTest, APartnersWaitingTwoOutweighsBlockedCards)
{
    SetUpPartnerTwo({Card(Three, Hart), Card(Queen, Hart), Card(Jack, Dinar), Card(Two, Dinar)});
    double direction = 0;
    int16_t byValue = kFalse;
    EXPECT_EQ(ChooseColor(direction, byValue), Hart); // the three: 10^10 against the two's 10^9
    EXPECT_EQ(direction, 1.0);
    EXPECT_FALSE(byValue);
}

TEST_F(RensPartnerTwoTest, AHeldEndCardGivesWayToThePartnersTwo)
{
    // Seat 0 keeps its ace of Sbat (its two of Sbat held, an ace or two of every colour) and
    // cannot lay it alone, which flags rating by value; the partner's two of Hart clears the flag
    // and its colour is chosen with the direction of its first card.
    SetUpPartnerTwo({Card(Two, Sbat), Card(Ace, Sbat), Card(Ace, Dinar), Card(Ace, Hart), Card(Nine, Hart),
                     Card(Ace, Baston)});
    EXPECT_TRUE(RensEndCardHold(0, Ace, Sbat));
    double direction = 0;
    int16_t byValue = kFalse;
    EXPECT_EQ(ChooseColor(direction, byValue), Hart);
    EXPECT_EQ(direction, -1.0);
    EXPECT_FALSE(byValue);
}

TEST_F(RensPartnerTwoTest, AColourNotDealtWinsATieAtOnce)
{
    // Seat 0 holds no Hart: the partner's two gives that colour 10^8, as much as Dinar's blocked
    // three; Baston's waiting two is an opponent's.
    SetUpPartnerTwo({Card(Jack, Dinar), Card(Ten, Dinar), Card(Three, Dinar), Card(Ace, Sbat)});
    double direction = 0;
    int16_t byValue = kFalse;
    EXPECT_EQ(ChooseColor(direction, byValue), Hart);
    EXPECT_EQ(direction, 1.0);
    EXPECT_EQ(RensCountUnplayed(0, Hart), 0);
}

TEST_F(RensStrategyTest, EndCardsTheSeatHoldsBack)
{
    Position({Card(Two, Dinar), Card(Two, Hart), Card(Ace, Sbat), Card(Two, Sbat), Card(Ace, Baston),
              Card(Four, Baston)},
             {});
    EXPECT_FALSE(RensEndCardHold(0, Two, Dinar));  // Baston's two is out of reach
    EXPECT_TRUE(RensEndCardHold(0, Ace, Sbat));    // own two held; a two or ace of every colour
    EXPECT_FALSE(RensEndCardHold(0, Ace, Baston)); // Baston's own two is elsewhere
    EXPECT_FALSE(RensEndCardHold(0, Ace, Hart));   // not held
    EXPECT_FALSE(RensEndCardHold(0, King, Sbat));  // not an end card
}

TEST_F(RensStrategyTest, ATwoIsHeldBackOnceEveryOtherTwoIsSettled)
{
    Position({Card(Two, Dinar), Card(Two, Hart), Card(Two, Sbat), Card(Jack, Baston)}, {});
    EXPECT_FALSE(RensEndCardHold(0, Two, Dinar));
    TearDown();
    SetUp();
    Position({Card(Two, Dinar), Card(Two, Hart), Card(Two, Sbat), Card(Jack, Baston), Card(Two, Baston)}, {});
    EXPECT_TRUE(RensEndCardHold(0, Two, Dinar));
    EXPECT_TRUE(RensEndCardHold(0, Two, Baston));
}

TEST_F(RensStrategyTest, AnotherSeatsTwoIsHeldBackForTheSeatOnlyWhenTheOtherTwosAreLaid)
{
    std::vector<int32_t> laid;
    for (int32_t colour : {Dinar, Hart, Sbat}) {
        for (int32_t strength = Jack; strength >= Two; --strength) {
            laid.push_back(Card(strength, colour));
        }
    }
    Position({Card(Jack, Baston), Card(Ten, Baston)}, laid);
    EXPECT_TRUE(RensEndCardHold(0, Two, Baston));
    EXPECT_FALSE(RensEndCardHold(0, Two, Dinar)); // laid already
}

} // namespace
} // namespace ulvo::testing
