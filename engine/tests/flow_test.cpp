/*
 * Tests the course of a match through MatchEngine against a recording host and scripted seats: the
 * first contract and its owner, the redeal questions and new-card requests, whole matches of four
 * sets, the turn marker, the person's contract lists and the new- and end-match commands. Each
 * test fixes the deal by the host's time of day, often found with FindDealTime, then starts a
 * match and, where needed, plays it out with MatchDriver. Assertions read the shared state through
 * Global() and compare the host's recorded calls by their text, such as "Art 9 0 0".
 */
#include "EngineFixture.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "testsupport/MatchDriver.h"

#include <vector>

namespace {

using namespace ulvo;
namespace ts = ulvo::testing;

// The seats initializer runs after the EngineTest constructor has reset the shared state, so the
// seats land in the fresh state; tests that call ResetProgramGlobal again install new seats
// afterwards.
class Flow : public EngineTest
{
protected:
    // Scripted seats that lay cards and answer no to every redeal.
    std::vector<std::shared_ptr<ts::ScriptedMind>> seats = ts::InstallScriptedSeats(11);

    // The first seat, 0 to 3, whose hand holds the card; -1 when no hand does, as before any deal.
    int SeatHolding(int32_t card)
    {
        for (int16_t seat = 0; seat < 4; ++seat) {
            if (CheckGotACard(seat, card)) {
                return seat;
            }
        }
        return -1;
    }
    // The total over all scripted seats; tests compare it with the excused seats' own total to
    // show that no other seat was asked.
    int RedealQuestions() const
    {
        int asked = 0;
        for (const auto &seat : seats) {
            asked += seat->redealQuestions;
        }
        return asked;
    }
    // Seats after the owner that hold the excuse for the contract.
    std::vector<int> ExcusedSeats(int32_t contract, int owner)
    {
        std::vector<int> excused;
        // Offsets 1 to 3 visit the three other seats in play order and skip the owner, e.g. owner
        // 2 gives seats 3, 0, 1. Only Old Hart and the layout game have an excuse check, so any
        // other contract yields an empty list.
        for (int offset = 1; offset < 4; ++offset) {
            const auto seat = static_cast<int16_t>((owner + offset) % 4);
            if ((contract == GameOld && CheckOldCards(seat)) ||
                (contract == GameRens && CheckRensCards(seat))) {
                excused.push_back(seat);
            }
        }
        return excused;
    }
};

// Every seat would choose Latch, but only the Seven of Hearts holder is asked, once, and that
// seat's game opens the set's first pass.
TEST_F(Flow, MatchStartFilesTheFirstContractOfTheSevenOfHeartsHolder)
{
    host.timeOfDay = 4321;
    for (auto &seat : seats) {
        seat->chooseContract = [] { return GameLatch; };
    }
    engine->StartMatch();
    ProgramGlobal &g = Global();
    const int owner = SeatHolding(mycnstSevenHart);
    EXPECT_EQ(g.SetOwner, owner);
    EXPECT_EQ(seats[owner]->contractQuestions, 1);
    ASSERT_EQ(g.CurrentMatch().Sets.Count(), 1);
    auto set = g.CurrentMatch().Sets.Item(1);
    EXPECT_EQ(set->PlayerNbr, owner);
    EXPECT_EQ(set->ZeroIs, -1);
    EXPECT_EQ(set->ThreeIs, -1);
    ASSERT_NE(set->games.Item("Latch"), nullptr);
    EXPECT_EQ(set->games.Item("Latch")->passes.Item(1)->StartedAt, owner);
    EXPECT_EQ(g.CurrentGameType, GameLatch);
    EXPECT_TRUE(g.MatchRunning);
    const std::vector<std::string> opening(host.calls.begin(), host.calls.begin() + 5);
    EXPECT_EQ(opening,
              (std::vector<std::string>{"HumanCards", "Art 3 0 0", "Art 5 0 0", "Art 9 0 0", "Art 4 0 0"}));
    // The seats then play on until a computer's fourth card stops the trick for a click.
    EXPECT_TRUE(g.WaitingForClick);
    // The 52 cards less the four of the first trick, after which a computer's fourth card sets
    // WaitingForClick.
    EXPECT_EQ(g.CardsLeft, 48);
}

// Five contracts over sixty deal times; each round resets the state and builds a fresh engine, so
// no deal or answer carries over.
TEST_F(Flow, RedealQuestionsOnlyForOldHartAndTheLayoutGame)
{
    int excusedDeals = 0;
    for (int32_t contract : {GameDinar, GameGirls, GameOld, GameLatch, GameRens}) {
        for (int second = 100; second < 160; ++second) {
            ResetProgramGlobal();
            seats = ts::InstallScriptedSeats(3);
            for (auto &seat : seats) {
                seat->chooseContract = [contract] { return contract; };
            }
            host.timeOfDay = second;
            MatchEngine fresh(host);
            // The owner chooses on these hands; the questions follow from them.
            fresh.DealFromSeed(second, 0);
            int owner = SeatHolding(mycnstSevenHart);
            const auto excused = ExcusedSeats(contract, owner);
            // Counts Old Hart deals with an excuse so that the last check shows the sample did
            // include seats that had to be asked.
            excusedDeals += contract == GameOld && !excused.empty();
            fresh.StartMatch();
            int asked = 0;
            for (int seat : excused) {
                asked += seats[seat]->redealQuestions;
                EXPECT_EQ(seats[seat]->redealQuestions, 1);
            }
            // Equal totals mean no seat outside the excused list was asked, and for contracts
            // without an excuse check no seat at all.
            EXPECT_EQ(RedealQuestions(), asked) << contract << " " << second;
        }
    }
    EXPECT_GT(excusedDeals, 0);
}

TEST_F(Flow, NoQuestionsWithoutRedealExcuses)
{
    // With NoExcuseGarbel set, even a deal whose seats hold the Old Hart excuse must raise no
    // question.
    Global().NoExcuseGarbel = -1;
    const double time = FindDealTime([&] { return !ExcusedSeats(GameOld, SeatHolding(20)).empty(); });
    for (auto &seat : seats) {
        seat->chooseContract = [] { return GameOld; };
    }
    host.timeOfDay = time;
    engine->StartMatch();
    EXPECT_EQ(RedealQuestions(), 0);
}

// The first excused seat says yes; the owner chooses Old Hart on its first question and Latch
// after the redeal.
TEST_F(Flow, AYesToTheRedealQuestionDealsAgainAndAsksTheOwnerAgain)
{
    const double time = FindDealTime([&] { return !ExcusedSeats(GameOld, SeatHolding(20)).empty(); });
    const int asker = ExcusedSeats(GameOld, SeatHolding(20)).front();
    host.timeOfDay = time;
    for (auto &seat : seats) {
        // Each lambda holds a reference into the seats vector, so it reads that seat's count at
        // the time it is called.
        seat->chooseContract = [&seat] { return seat->contractQuestions == 1 ? GameOld : GameLatch; };
    }
    seats[asker]->answerRedeal = [] { return int16_t{-1}; };
    engine->StartMatch();
    ProgramGlobal &g = Global();
    EXPECT_EQ(seats[asker]->redealQuestions, 1);
    // Two hand displays mean exactly one redeal; no notice box follows a redeal that a question
    // started.
    EXPECT_EQ(host.CountCalls("HumanCards"), 2);
    EXPECT_EQ(engine->GameTimerRepeat, 1); // the redeal in the same second dealt other hands
    EXPECT_EQ(seats[g.SetOwner]->contractQuestions, 2);
    EXPECT_EQ(g.CurrentGameType, GameLatch);
    EXPECT_EQ(host.CountCalls("MsgBox"), 0);
}

// Runs the same request with a computer owner and then with the person, who answers through the
// host's contractAnswers.
TEST_F(Flow, NewCardsRequestedByTheOwner)
{
    // A computer (or remote) owner's request shows the notice; the person's does not.
    for (bool human : {false, true}) {
        ResetProgramGlobal();
        host.calls.clear();
        MatchEngine fresh(host);
        engine->NewPlayers();
        seats = ts::InstallScriptedSeats(5);
        // Seat 0 must own the set, so the time is one at which seat 0 holds card 20.
        const double time = FindDealTime([&] { return SeatHolding(20) == 0; });
        host.timeOfDay = time;
        if (human) {
            engine->NewPlayers(); // seat 0 is the person; its list answers come from the host
            host.contractAnswers = {GameNewCards, GameDinar};
        } else {
            seats[0]->chooseContract = [&] {
                return seats[0]->contractQuestions == 1 ? GameNewCards : GameDinar;
            };
        }
        fresh.StartMatch();
        EXPECT_EQ(host.CountCalls("MsgBox New cards distribution!"), human ? 0 : 1);
        EXPECT_EQ(host.CountCalls("HumanCards"), 2);
        EXPECT_EQ(Global().CurrentGameType, GameDinar);
        if (human) {
            ASSERT_EQ(host.contractLists.size(), 2u);
            // Six flags per list; after the new-card request the second list holds -1 in its last
            // flag, where the first held 0.
            EXPECT_EQ(host.contractLists[0], (std::vector<int16_t>{0, 0, 0, 0, 0, 0}));
            EXPECT_EQ(host.contractLists[1], (std::vector<int16_t>{0, 0, 0, 0, 0, -1}));
        }
    }
}

// A whole match of scripted seats: owners rotate from the first owner, each set files all its
// contracts, and the match ends after four sets with the table reset and the applause.
TEST_F(Flow, SetsGamesAndOwners)
{
    // Normal mode files five contracts per set, crazy mode two, so the counts below scale with it.
    for (bool crazy : {false, true}) {
        ResetProgramGlobal();
        Global().CrazyMode = ulvo::Truth(crazy);
        seats = ts::InstallScriptedSeats(21);
        host.calls.clear();
        MatchEngine fresh(host);
        host.timeOfDay = 999;
        fresh.StartMatch();
        const int firstOwner = Global().SetOwner;
        ts::MatchDriver driver(fresh);
        driver.RunToEnd();
        ProgramGlobal &g = Global();
        EXPECT_FALSE(g.MatchRunning);
        EXPECT_FALSE(g.GameRunning);
        ASSERT_EQ(g.CurrentMatch().Sets.Count(), 4);
        for (int i = 1; i <= 4; ++i) {
            auto set = g.CurrentMatch().Sets.Item(i);
            EXPECT_EQ(set->PlayerNbr, (firstOwner + i - 1) % 4);
            EXPECT_EQ(set->games.Count(), crazy ? 2 : 5);
            EXPECT_TRUE(set->games.Exists("Rens"));
            EXPECT_EQ(set->games.Exists("Crasy"), crazy);
        }
        // One "Art 7" per game: four sets of five games give 20, of two give 8.
        EXPECT_EQ(host.CountCalls("Art 7 0 0"), crazy ? 8 : 20);
        EXPECT_EQ(host.CountCalls("Art 10 0 0"), 4);
        EXPECT_EQ(host.CountCalls("Art 9 0 0"), 4);
        ASSERT_GE(host.calls.size(), 2u);
        EXPECT_EQ(host.calls[host.calls.size() - 2], "Art 12 0 0");
        EXPECT_EQ(host.calls.back(), "Art 6 0 0");
    }
}

// The turn marker shows the seat to play from the first card of every game: right after each
// game start, before any card is laid, it goes to the set owner, the person's seat included.
TEST_F(Flow, TheTurnMarkerShowsTheLeaderFromEveryGamesFirstCard)
{
    for (bool crazy : {false, true}) {
        ResetProgramGlobal();
        Global().CrazyMode = ulvo::Truth(crazy);
        seats = ts::InstallScriptedSeats(31);
        seats[0]->IamHuman = kTrue; // lays its cards by the driver's double-clicks
        MatchEngine fresh(host);
        host.timeOfDay = 777;
        int gamesStarted = 0;
        int ledByThePerson = 0;
        bool firstCardAhead = false;
        // After each game start, the first marker or played card seen must be the marker at the
        // set owner, with all 52 cards still in the hands.
        host.onArt = [&](const ts::ArtCall &art) {
            if (art.action == ArtGameStart) {
                firstCardAhead = true;
                ++gamesStarted;
                return;
            }
            if (!firstCardAhead || (art.action != ArtTurnMarker && art.action != ArtCardPlayed)) {
                return;
            }
            firstCardAhead = false;
            const ProgramGlobal &g = Global();
            EXPECT_EQ(art.action, ArtTurnMarker) << "game " << gamesStarted << ", crazy " << crazy;
            EXPECT_EQ(art.seat, g.SetOwner) << "game " << gamesStarted;
            EXPECT_EQ(g.CardsLeft, 52) << "game " << gamesStarted;
            ledByThePerson += art.action == ArtTurnMarker && art.seat == 0;
        };
        fresh.StartMatch();
        ts::MatchDriver driver(fresh);
        driver.RunToEnd();
        host.onArt = nullptr;
        EXPECT_FALSE(Global().MatchRunning);
        EXPECT_EQ(gamesStarted, crazy ? 8 : 20);
        // The person's seat owns one of the four sets, so it leads that set's five games, or two
        // in crazy mode.
        EXPECT_EQ(ledByThePerson, crazy ? 2 : 5) << "the person owns one set";
    }
}

// When the person leads a game's first card the engine stops with the marker at the person's
// seat; the status line says nothing then (its texts belong to the clicks on the table).
TEST_F(Flow, ThePersonLeadingTheFirstCardSeesTheMarker)
{
    // Checked for a trick contract and for the layout game, since NextPass stops for the table
    // click only in trick contracts.
    for (int32_t contract : {GameRens, GameLatch}) {
        ResetProgramGlobal();
        host.calls.clear();
        host.arts.clear();
        host.status.clear();
        MatchEngine fresh(host);
        fresh.NewPlayers();
        host.timeOfDay = FindDealTime(ts::ThePersonLeadsTheFirstGame);
        host.contractAnswers = {contract};
        fresh.StartMatch();
        const ProgramGlobal &g = Global();
        ASSERT_EQ(g.SetOwner, 0);
        EXPECT_EQ(g.CurrentGameType, contract);
        EXPECT_EQ(g.CardsLeft, 52);
        ASSERT_FALSE(host.arts.empty());
        EXPECT_EQ(host.calls.back(), "Art 11 0 0") << contract;
        // Nothing was written to the status line, so the person's click starts from a clear
        // status.
        EXPECT_TRUE(host.status.empty()) << host.status;
    }
}

TEST_F(Flow, ThePersonsContractListOffersOnlyUnplayedContracts)
{
    for (bool crazy : {false, true}) {
        ResetProgramGlobal();
        Global().CrazyMode = ulvo::Truth(crazy);
        host.contractLists.clear();
        MatchEngine fresh(host);
        fresh.NewPlayers();
        host.timeOfDay = 31;
        fresh.StartMatch();
        ts::MatchDriver driver(fresh);
        driver.RunToEnd();
        ASSERT_FALSE(Global().MatchRunning);
        ASSERT_FALSE(host.contractLists.empty()); // seat 0 owns one set in four
        for (size_t i = 0; i < host.contractLists.size(); ++i) {
            const auto &flags = host.contractLists[i];
            ASSERT_EQ(flags.size(), crazy ? 3u : 6u);
            // Only the first list, and only when seat 0 owns the first set, holds 0 in the last
            // flag; every other list holds -1.
            EXPECT_EQ(flags.back(),
                      (i == 0 && Global().CurrentMatch().Sets.Item(1)->PlayerNbr == 0) ? 0 : -1);
            int offered = 0;
            for (size_t f = 0; f + 1 < flags.size(); ++f) {
                offered += flags[f] == 0;
            }
            // The lists of one set offer one contract fewer each time.
            EXPECT_EQ(offered, static_cast<int>(flags.size() - 1) - static_cast<int>(i % (flags.size() - 1)));
        }
    }
}

TEST_F(Flow, NewMatchCommand)
{
    // With no match running it starts one without a question.
    host.timeOfDay = 50;
    engine->mitemNewMatch_Click();
    EXPECT_TRUE(Global().MatchRunning);
    EXPECT_EQ(host.CountCalls("MsgBox"), 0);
    EXPECT_EQ(Global().PlayersMinds(0).IamHuman, -1);
    EXPECT_EQ(Global().PlayersMinds(2).MyNbr, 2);

    // The record is kept so that the No answer can be shown to leave it untouched and the Yes
    // answer to empty it.
    auto record = Global().CurrentMatchSlot;
    host.msgBoxAnswers = {MsgBoxResultNo};
    engine->mitemNewMatch_Click();
    EXPECT_EQ(host.calls.back(), "MsgBox Do you wont to end the match?|4|Ulvo 2000");
    EXPECT_EQ(Global().CurrentMatchSlot, record);
    EXPECT_EQ(record->Sets.Count(), 1);

    host.msgBoxAnswers = {MsgBoxResultYes};
    engine->mitemNewMatch_Click();
    EXPECT_EQ(record->Sets.Count(), 0); // the old record was emptied
    EXPECT_NE(Global().CurrentMatchSlot, record);
    EXPECT_TRUE(Global().MatchRunning);
    // One table reset, from ending the old match before the new one starts.
    EXPECT_EQ(host.CountCalls("Art 12 0 0"), 1);
}

TEST_F(Flow, EndMatchCommand)
{
    engine->mitemEndMatch_Click(); // nothing runs: nothing happens
    EXPECT_TRUE(host.calls.empty());

    host.timeOfDay = 60;
    engine->StartMatch();
    host.msgBoxAnswers = {MsgBoxResultNo};
    engine->mitemEndMatch_Click();
    EXPECT_EQ(host.calls.back(), "MsgBox Do you realy wont to end the match?|4|Ulvo  2000");
    EXPECT_TRUE(Global().MatchRunning);

    host.msgBoxAnswers = {MsgBoxResultYes};
    engine->mitemEndMatch_Click();
    ProgramGlobal &g = Global();
    EXPECT_FALSE(g.MatchRunning);
    EXPECT_FALSE(g.GameRunning);
    EXPECT_EQ(host.calls.back(), "Art 12 0 0");
    EXPECT_EQ(g.CurrentMatch().Sets.Count(), 0);
    // Ending the match clears the hands, while a fresh set of players, with seat 0 the person,
    // stays for the next match.
    EXPECT_EQ(g.PlayersCardsSlot[0], nullptr);
    ASSERT_NE(g.PlayersMindsSlot[0], nullptr); // new players wait for the next match
    EXPECT_EQ(g.PlayersMindsSlot[0]->IamHuman, -1);
}

} // namespace
