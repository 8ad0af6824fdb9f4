/*
 * Exercises the record containers and the global slots that hold hands, minds and the match.
 * KeyedCollection numbers items from 1 and may key them. EmptyCollection and Match::Clear empty
 * nested records from the outside in. The seat accessors map seats 0 to 3 onto named fields. Hands
 * are filed into one group per colour. Each test starts from the fresh program state that
 * FreshStateTest provides.
 */
#include "EngineFixture.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/KeyedCollection.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "player/PlayerMind.h"
#include "testsupport/GameSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ulvo;
namespace ts = ulvo::testing;

using Records = FreshStateTest;

// Items are numbered from 1 in the order they were added, and a key is optional. Adding under a
// key that is already held returns false and adds nothing, which is why the count stays at 3.
TEST_F(Records, CollectionIsOneBasedKeyedAndRefusesAHeldKey)
{
    KeyedCollection<OneCard> cards;
    auto a = std::make_shared<OneCard>();
    auto b = std::make_shared<OneCard>();
    auto c = std::make_shared<OneCard>();
    EXPECT_TRUE(cards.Add(a, "A"));
    EXPECT_TRUE(cards.Add(b));
    EXPECT_TRUE(cards.Add(c, "C"));
    EXPECT_FALSE(cards.Add(std::make_shared<OneCard>(), "A"));
    EXPECT_EQ(cards.Count(), 3);
    EXPECT_EQ(cards.Item(1), a);
    EXPECT_EQ(cards.Item(2), b);
    EXPECT_EQ(cards.Item("C"), c);
    // Index 0 and index Count + 1 give null rather than failing, and so does a key that was never
    // added.
    EXPECT_EQ(cards.Item(0), nullptr);
    EXPECT_EQ(cards.Item(4), nullptr);
    EXPECT_EQ(cards.Item("B"), nullptr);
    // Removing item 1 moves the rest down one place, so b becomes item 1, and the key "A" goes
    // with the removed item.
    cards.Remove(1);
    EXPECT_EQ(cards.Item(1), b);
    EXPECT_FALSE(cards.Exists("A"));
    EXPECT_TRUE(cards.Add(a, "A")); // a removed key can be used again
}

// Appends its id to a shared log when cleared, so the test can see which items EmptyCollection
// cleared and in what order.
struct Counted
{
    int id = 0;
    // Points at the test's own vector, which must outlive every item that writes to it.
    std::vector<int> *log = nullptr;
    void Clear() { log->push_back(id); }
};

TEST_F(Records, EmptyingClearsEachItemOnceFromTheFront)
{
    std::vector<int> log;
    KeyedCollection<Counted> items;
    for (int id = 1; id <= 4; ++id) {
        items.Add(std::make_shared<Counted>(Counted{id, &log}));
    }
    auto kept = items.Item(2); // a reference held elsewhere keeps its item alive
    // Each item is cleared from the front, then removed. A log of 1, 2, 3, 4 shows that each was
    // cleared exactly once and in order.
    EmptyCollection(items);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    // Item 2 is still alive after emptying because kept shares ownership of it.
    EXPECT_EQ(kept->id, 2);
}

TEST_F(Records, MatchClearEmptiesDepthFirstAndPassClearChangesNothing)
{
    Match match;
    auto set = std::make_shared<mySet>();
    auto played = std::make_shared<game>();
    // The fields are filled in the order p1 to p4, then StartedAt, as the checks below confirm.
    auto pass = std::make_shared<Pass>(Pass{5, 6, 7, 8, 2});
    played->passes.Add(pass);
    set->games.Add(played, "Dinar");
    match.Sets.Add(set);

    // Clearing a pass leaves its four cards and its leader untouched.
    pass->Clear();
    EXPECT_EQ(pass->p1, 5);
    EXPECT_EQ(pass->p4, 8);
    EXPECT_EQ(pass->StartedAt, 2);

    // The clear reaches every level: the sets, the games in each set and the passes in each game.
    // The objects the test still holds survive, but they are emptied.
    match.Clear();
    EXPECT_EQ(match.Sets.Count(), 0);
    EXPECT_EQ(set->games.Count(), 0);
    EXPECT_EQ(played->passes.Count(), 0);
}

// The slots are shared pointers that start out null. PlayersCards(seat) creates the hand on first
// use and returns the object it stored in the slot.
TEST_F(Records, SlotsCreateOnAccess)
{
    ProgramGlobal &g = Global();
    EXPECT_EQ(g.PlayersCardsSlot[2], nullptr);
    PlayerCards &hand = g.PlayersCards(2);
    EXPECT_EQ(hand.myCards.Count(), 0);
    EXPECT_EQ(g.PlayersCardsSlot[2].get(), &hand);

    // A mind created on access has its number and its human and remote flags at zero, and
    // CurrentMatch likewise yields an empty match.
    PlayerMind &mind = g.PlayersMinds(3);
    EXPECT_EQ(mind.MyNbr, 0);
    EXPECT_EQ(mind.IamHuman, 0);
    EXPECT_EQ(mind.IamRemote, 0);
    EXPECT_EQ(g.CurrentMatch().Sets.Count(), 0);
}

// Even on a fresh program, ClearAllMemory leaves a match object in its slot, while every seat slot
// is null.
TEST_F(Records, ClearAllMemoryOnAFreshProgramLeavesEmptySlots)
{
    ClearAllMemory();
    ProgramGlobal &g = Global();
    ASSERT_NE(g.CurrentMatchSlot, nullptr);
    EXPECT_EQ(g.CurrentMatchSlot->Sets.Count(), 0);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(g.PlayersCardsSlot[seat], nullptr);
        EXPECT_EQ(g.PlayersMindsSlot[seat], nullptr);
    }
    EXPECT_EQ(g.PlayersCards(2).AllCount, 0); // the next access creates an empty hand again
}

TEST_F(Records, ClearAllMemoryEmptiesTheRecordAndReleasesHandsAndPlayers)
{
    // Each seat gets a hand, then a Dinar game starts with seat 1 as its owner, so there is a
    // record for ClearAllMemory to empty.
    ts::GiveHands(ts::CompleteHands({}));
    ts::BeginGame(GameDinar, 1);
    auto hand = Global().PlayersCardsSlot[1];
    auto match = Global().CurrentMatchSlot;
    ClearAllMemory();
    EXPECT_EQ(Global().CurrentMatchSlot, match); // the Match object itself stays
    EXPECT_EQ(match->Sets.Count(), 0);
    // The test still holds the hand after its slot was released, which shows the hand was emptied
    // before the release.
    EXPECT_EQ(hand->myCards.Count(), 0); // emptied before release
    EXPECT_EQ(Global().PlayersCardsSlot[1], nullptr);
    EXPECT_EQ(Global().PlayersMindsSlot[1], nullptr);
}

// One colour group is made per colour, in the order the first card of each colour arrives, and is
// keyed by the colour name. Within a group, cards keep their own arrival order and are keyed by
// their constant name.
TEST_F(Records, CardsAreFiledUnderTheirColourInTheOrderColoursArrive)
{
    ts::EnsureSeatPlayers();
    DeleteStartCards();
    // The Sbat card 30 arrives first, then the Dinar card 5, then the Hart card 14. That gives the
    // group order Sbat, Dinar, Hart, while 33 and 1 join groups that already exist.
    for (int32_t card : {30, 5, 33, 14, 1}) {
        AddACardToPlayerCards(card, 2, GetColorOf(card));
    }
    PlayerCards &hand = Global().PlayersCards(2);
    EXPECT_EQ(hand.AllCount, 5);
    ASSERT_EQ(hand.myCards.Count(), 3);
    EXPECT_EQ(hand.myCards.Item(1)->myColor, ColorSbat);
    EXPECT_EQ(hand.myCards.Item(2)->myColor, ColorDinar);
    EXPECT_EQ(hand.myCards.Item(3)->myColor, ColorHart);
    EXPECT_EQ(hand.myCards.Item("Sbat")->mycount, 1);
    // No Baston card was added, so there is no Baston group.
    EXPECT_EQ(hand.myCards.Item("Baston"), nullptr);
    auto dinar = hand.myCards.Item("Dinar");
    ASSERT_EQ(dinar->myColorCards.Count(), 2);
    EXPECT_EQ(dinar->myColorCards.Item(1)->myIs, 5);
    EXPECT_EQ(dinar->myColorCards.Item("mycnstOldDinar")->myIs, 1);
    EXPECT_EQ(Global().PlayersCards(0).AllCount, 0);

    // Marking a card as played does not remove it. CheckGotACard answers whether the seat was
    // given the card, not whether the seat still holds it.
    dinar->myColorCards.Item(1)->myPlayed = -1;
    EXPECT_TRUE(CheckGotACard(2, 5)); // a laid card stays in the hand
    EXPECT_FALSE(CheckGotACard(2, 6));
    EXPECT_FALSE(CheckGotACard(1, 5));
}

// The old hand objects are emptied and every slot gets a new empty hand, so code still holding an
// old pointer sees no cards.
TEST_F(Records, DeleteStartCardsGivesEverySeatANewEmptyHand)
{
    ts::GiveHands(ts::CompleteHands({}));
    auto old = Global().PlayersCardsSlot[0];
    DeleteStartCards();
    EXPECT_EQ(old->myCards.Count(), 0);
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_NE(Global().PlayersCardsSlot[seat], nullptr);
        EXPECT_NE(Global().PlayersCardsSlot[seat], old);
        EXPECT_EQ(Global().PlayersCardsSlot[seat]->AllCount, 0);
    }
}

// Seats 0 to 3 map onto p1 to p4 in a pass and onto ZeroIs to ThreeIs in a set. A seat outside
// that range is ignored when setting, reads as card 0 and reads as place -1.
TEST_F(Records, PlaceAndSlotFieldsBySeat)
{
    Pass pass;
    mySet set;
    for (int seat = 0; seat < 4; ++seat) {
        SetCardOfSeat(pass, seat, 10 + seat);
        SetPlaceOfSeat(set, seat, static_cast<int16_t>(3 - seat));
    }
    // Seat 4 is out of range, so p4 keeps the 13 that seat 3 gave it.
    SetCardOfSeat(pass, 4, 99);
    EXPECT_EQ(pass.p1, 10);
    EXPECT_EQ(pass.p4, 13);
    EXPECT_EQ(CardOfSeat(pass, 7), 0);
    // ZeroIs holds the place of seat 0, which was given 3 - 0 = 3.
    EXPECT_EQ(set.ZeroIs, 3);
    EXPECT_EQ(set.ThreeIs, 0);
    EXPECT_EQ(PlaceOfSeat(set, -1), -1);
}

} // namespace
