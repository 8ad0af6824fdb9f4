// The link pump with a scripted line: the dispatch of every kind, the guard flags, the aborts with
// their messages, the checks of everything received and the waits that must end.

#include "LinkFakes.h"

#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/Hands.h"
#include "engine/MatchEngine.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/GameSetup.h"
#include "testsupport/RecordingHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ulvo::testing {
namespace {

class LinkPumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramGlobal();
        ProgramGlobal &g = Global();
        table.host = &host;
        g.Link = &pump;
        g.RemotePlay = kTrue;
        g.RemoteReady = kTrue;
        g.MatchRunning = kTrue;
        g.GameRunning = kTrue;
        line = InstallFakeLine();
        line->released = &released;
        line->receives = &receives;
        line->sends = &sends;
    }
    void TearDown() override { ResetProgramGlobal(); }

    // A fresh start for the next row of a table of cases.
    void Restart()
    {
        TearDown();
        host = RecordingHost{};
        table = FakeTable{};
        released = false;
        receives = 0;
        sends = 0;
        SetUp();
    }

    // The other side sends a record, and this side's timer ticks once.
    void Receive(const LinkRecord &record)
    {
        line->incoming.push_back(record);
        pump.Tick();
    }

    // The other side sends a record while this side waits; the timer ticks inside the wait.
    void OtherSideSends(const LinkRecord &record)
    {
        line->incoming.push_back(record);
        table.onProcess = [this] { pump.Tick(); };
    }

    // The text of the one abort message shown, or "" when none was.
    std::string AbortMessage() const
    {
        std::string shown;
        for (const std::string &call : host.calls) {
            if (call.rfind("MsgBox ", 0) == 0) {
                EXPECT_TRUE(shown.empty()) << "a second message: " << call;
                shown = call.substr(7);
            }
        }
        return shown;
    }

    void ExpectLocalPlay()
    {
        const ProgramGlobal &g = Global();
        EXPECT_FALSE(g.RemotePlay);
        EXPECT_FALSE(g.RemoteReady || g.MatchRunning || g.GameRunning || g.CommBusy || g.CanSend ||
                     g.MssgArrived);
        EXPECT_TRUE(released);
        EXPECT_EQ(g.CommObject, nullptr);
        EXPECT_EQ(table.modemItemsEnabled, 1);
        EXPECT_EQ(table.layouts, 1);
        EXPECT_EQ(host.ArtsOf(ArtResetTable).size(), 1u);
    }

    RecordingHost host;
    FakeTable table;
    TestPump pump{table};
    FakeLine *line = nullptr;
    bool released = false;
    int receives = 0;
    int sends = 0;
};

struct DispatchRow
{
    const char *what;
    LinkRecord record;
    bool arrives;      // MssgArrived set, RemoteMssg = the kind
    const char *abort; // the abort message, "" when remote play goes on
};

TEST_F(LinkPumpTest, EveryKindIsHandedOnOrEndsRemotePlay)
{
    LinkDealCards twice = OrderedDeal();
    twice[51] = 1;
    const DispatchRow rows[] = {
        {"idle", Record(LinkIdle), false, ""},
        {"card", Record(LinkCard, 14), true, ""},
        {"deal", DealRecord(OrderedDeal()), true, ""},
        {"continue", Record(LinkContinue), true, ""},
        {"contract 77", Record(77), true, ""},
        {"contract 83", Record(83), true, ""},
        {"redeal yes", Record(LinkRedealAnswer, RedealYes), true, ""},
        {"redeal no", Record(LinkRedealAnswer, RedealNo), true, ""},
        {"sheet closed", Record(LinkSheetClosed), true, ""},
        {"quit", Record(LinkQuit), false, "The Other Side Has Ended the connection!, 6|0|Ulvo 2000"},
        {"options done", Record(OptionsDone), false, "An Error occur during connection!11|0|Ulvo 2000"},
        {"hello", Record(LinkHello), false, "An Error occur during connection!11|0|Ulvo 2000"},
        {"seat code", Record(71), false, "An Error occur during connection!11|0|Ulvo 2000"},
        {"code 57", Record(57), false, "An Error occur during connection!11|0|Ulvo 2000"},
        {"code 88", Record(88), false, "An Error occur during connection!11|0|Ulvo 2000"},
        {"card 0", Record(LinkCard, 0), false, "An Error occur during connection!11|0|Ulvo 2000"},
        {"card 53", Record(LinkCard, 53), false, "An Error occur during connection!11|0|Ulvo 2000"},
        {"deal with a card twice", DealRecord(twice), false,
         "An Error occur during connection!11|0|Ulvo 2000"},
        {"redeal answer 2", Record(LinkRedealAnswer, 2), false,
         "An Error occur during connection!11|0|Ulvo 2000"},
    };
    for (const DispatchRow &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        Receive(row.record);
        const ProgramGlobal &g = Global();
        EXPECT_EQ(receives, 1);
        EXPECT_EQ(AbortMessage(), row.abort);
        if (*row.abort) {
            ExpectLocalPlay();
            // Nothing of a refused message is applied.
            EXPECT_EQ(g.RemoteCard, 0);
            EXPECT_EQ(g.RemoteCards, LinkDealCards{});
            continue;
        }
        EXPECT_TRUE(g.RemotePlay);
        EXPECT_TRUE(g.CanSend) << "every record hands the token over";
        EXPECT_FALSE(g.CommBusy);
        EXPECT_EQ(g.MssgArrived != 0, row.arrives);
        if (row.arrives) {
            EXPECT_EQ(g.RemoteMssg, row.record[0]);
        }
    }
}

TEST_F(LinkPumpTest, TheDataOfAMessageIsThereWhenItArrives)
{
    ProgramGlobal &g = Global();
    Receive(Record(LinkCard, 14));
    EXPECT_EQ(g.RemoteCard, 14);

    g.MssgArrived = kFalse;
    g.CanSend = kFalse;
    LinkDealCards deal = OrderedDeal();
    std::reverse(deal.begin(), deal.end());
    Receive(DealRecord(deal));
    EXPECT_EQ(g.RemoteCards, deal);

    for (const uint8_t answer : {RedealYes, RedealNo}) {
        g.MssgArrived = kFalse;
        g.CanSend = kFalse;
        Receive(Record(LinkRedealAnswer, answer));
        EXPECT_EQ(g.RemoteAnswer != 0, answer == RedealYes);
    }
}

TEST_F(LinkPumpTest, TheOtherSidesSheetClosedClosesThisSidesSheet)
{
    Receive(Record(LinkSheetClosed));
    EXPECT_EQ(table.sheetsClosed, 1);
    EXPECT_TRUE(Global().MssgArrived);
}

TEST_F(LinkPumpTest, TheOtherSideEndingTheMatchReloadsTheTable)
{
    Global().MssgArrived = kFalse;
    Receive(Record(LinkMatchEnded));
    EXPECT_EQ(table.reloads, std::vector<std::string>{"The Other Side Has ended the match, "});
    EXPECT_FALSE(Global().MssgArrived);
    EXPECT_TRUE(Global().RemotePlay);
}

TEST_F(LinkPumpTest, TheTokenHolderSendsIdle)
{
    Global().CanSend = kTrue;
    pump.Tick();
    ASSERT_EQ(line->sent.size(), 1u);
    EXPECT_EQ(line->sent[0], Record(LinkIdle));
    EXPECT_FALSE(Global().CanSend);
    EXPECT_FALSE(Global().CommBusy);
}

// The tick reads nothing and sends nothing while a send is under way, no match runs or in local
// play; nor does it wait for a record that is not whole yet.
TEST_F(LinkPumpTest, TheGuardFlagsKeepTheTickOffTheLink)
{
    ProgramGlobal &g = Global();
    struct Guard
    {
        const char *what;
        int16_t ProgramGlobal::*flag;
        int16_t value;
    };
    const Guard guards[] = {
        {"CommBusy", &ProgramGlobal::CommBusy, kTrue},
        {"RemoteReady", &ProgramGlobal::RemoteReady, kFalse},
        {"local play", &ProgramGlobal::RemotePlay, kFalse},
    };
    for (const Guard &guard : guards) {
        SCOPED_TRACE(guard.what);
        for (const int16_t canSend : {kTrue, kFalse}) {
            g.*guard.flag = guard.value;
            g.CanSend = canSend;
            line->incoming = {Record(LinkCard, 14)};
            line->status = -1;
            pump.Tick();
            EXPECT_EQ(receives, 0);
            EXPECT_TRUE(line->sent.empty());
            EXPECT_TRUE(host.calls.empty());
            g.*guard.flag = guard.value == kTrue ? kFalse : kTrue;
        }
    }
    line->status = 0;
    line->incoming.clear();
    pump.Tick(); // nothing waiting: no receive, the window goes on
    EXPECT_EQ(receives, 0);
    EXPECT_FALSE(g.CommBusy);
    EXPECT_TRUE(g.RemotePlay);
}

// A message that waits for its consumer (the engine at a stop) keeps the tick off the exchange,
// but a lost line still ends remote play: the other side has left.
TEST_F(LinkPumpTest, AMessageWaitingForItsConsumerHoldsTheExchangeButNotTheWatchOnTheLine)
{
    ProgramGlobal &g = Global();
    for (const int16_t canSend : {kTrue, kFalse}) {
        SCOPED_TRACE(canSend ? "holding the token" : "without the token");
        Restart();
        g.MssgArrived = kTrue;
        g.CanSend = canSend;
        line->incoming = {Record(LinkCard, 14)};
        pump.Tick();
        EXPECT_EQ(receives, 0);
        EXPECT_TRUE(line->sent.empty());
        EXPECT_TRUE(g.RemotePlay && g.MssgArrived);
        line->status = -1;
        pump.Tick();
        EXPECT_EQ(AbortMessage(), "An error occur during connection!,8|0|Ulvo 2000");
        ExpectLocalPlay();
    }
}

TEST_F(LinkPumpTest, ABrokenLineEndsRemotePlayWithItsCase)
{
    struct Case
    {
        const char *what;
        std::deque<int16_t> statuses;
        bool canSend;
        const char *message;
    };
    const Case cases[] = {
        {"before the exchange", {-1}, false, "An error occur during connection!,8|0|Ulvo 2000"},
        {"after sending idle", {0, -1}, true, "An error occur during connection!,9|0|Ulvo 2000"},
        {"after receiving", {0, -1}, false, "An error occur during connection!10|0|Ulvo 2000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        line->statuses = c.statuses;
        line->incoming = {Record(LinkCard, 14)};
        Global().CanSend = Truth(c.canSend);
        pump.Tick();
        EXPECT_EQ(AbortMessage(), c.message);
        ExpectLocalPlay();
    }
}

// The other side sends a burst of records and closes the line: the next tick ends remote play,
// whatever is still queued; a LinkQuit among what came before the close is the other side's end.
TEST_F(LinkPumpTest, ALineClosedAfterABurstEndsRemotePlayAtTheNextTickWhateverItStillHolds)
{
    const std::deque<LinkRecord> idles(3000, Record(LinkIdle));
    std::deque<LinkRecord> quitAmong = idles;
    quitAmong.insert(quitAmong.begin() + 1500, Record(LinkQuit));
    std::deque<LinkRecord> quitLast = idles;
    quitLast.push_back(Record(LinkQuit));
    const char *lost = "An error occur during connection!,8|0|Ulvo 2000";
    const char *ended = "The Other Side Has Ended the connection!, 6|0|Ulvo 2000";
    struct Row
    {
        const char *what;
        const std::deque<LinkRecord> &queued;
        bool canSend, messageWaits;
        const char *message;
    };
    const Row rows[] = {
        {"idles, without the token", idles, false, false, lost},
        {"idles, holding the token", idles, true, false, lost},
        {"idles, a message waiting for its consumer", idles, false, true, lost},
        {"a LinkQuit among them", quitAmong, false, false, ended},
        {"a LinkQuit among them, a message waiting", quitAmong, true, true, ended},
        {"a LinkQuit last", quitLast, false, false, ended},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        ProgramGlobal &g = Global();
        g.CanSend = Truth(row.canSend);
        g.MssgArrived = Truth(row.messageWaits);
        line->incoming = row.queued;
        line->status = -1;
        pump.Tick();
        EXPECT_EQ(AbortMessage(), row.message);
        ExpectLocalPlay();
    }
}

TEST_F(LinkPumpTest, AQuitFromASideThatThenHangsUpIsStillCaseSix)
{
    line->statuses = {0, -1};
    Receive(Record(LinkQuit));
    EXPECT_EQ(AbortMessage(), "The Other Side Has Ended the connection!, 6|0|Ulvo 2000");
}

TEST_F(LinkPumpTest, AnAbortLeavesNoStaleMessage)
{
    ProgramGlobal &g = Global();
    g.MssgArrived = kTrue;
    g.CommBusy = kTrue;
    g.CanSend = kTrue;
    pump.RemotePlayAbort(1, false, "");
    EXPECT_TRUE(host.calls.size() == 1 && host.calls[0].rfind("Art 12", 0) == 0) << "no message";
    ExpectLocalPlay();
}

// ---- Sending with the token ----

TEST_F(LinkPumpTest, ASendWaitsForTheTokenAndKeepsThePumpAwayMeanwhile)
{
    ProgramGlobal &g = Global();
    bool busyDuringSend = false;
    table.onProcess = [&] {
        if (table.processed == 3) {
            Receive(Record(LinkIdle)); // the other side hands the token over
        }
    };
    line->incoming.clear();
    pump.SendCard(14);
    ASSERT_EQ(line->sent.size(), 1u);
    EXPECT_EQ(line->sent[0], Record(LinkCard, 14));
    EXPECT_EQ(table.processed, 3);
    EXPECT_FALSE(g.CanSend);
    EXPECT_FALSE(g.CommBusy);

    // The pump's tick inside the send finds CommBusy and does nothing.
    g.CanSend = kTrue;
    line->incoming = {Record(LinkCard, 20)};
    pump.SendWithToken([&] {
        busyDuringSend = g.CommBusy != 0;
        pump.Tick();
        return SendMssg(LinkContract);
    });
    EXPECT_TRUE(busyDuringSend);
    EXPECT_EQ(line->incoming.size(), 1u);
    EXPECT_EQ(line->sent.back(), Record(LinkContract));
}

TEST_F(LinkPumpTest, AFailedSendEndsRemotePlayInsteadOfSkippingTheMessage)
{
    Global().CanSend = kTrue;
    line->sendFails = true;
    EXPECT_THROW(pump.SendCard(14), RemotePlayEnded);
    EXPECT_EQ(host.CountCalls("SystemMsgBox Error Send ACard"), 1);
    EXPECT_EQ(AbortMessage(), "An error occur during connection!,9|0|Ulvo 2000");
    ExpectLocalPlay();
}

TEST_F(LinkPumpTest, GSendMssgSendsWithTheTokenAndGivesUpWhenRemotePlayEnds)
{
    ProgramGlobal &g = Global();
    g.CanSend = kTrue;
    EXPECT_TRUE(pump.GSendMssg(LinkQuit));
    EXPECT_EQ(line->sent.back(), Record(LinkQuit));
    EXPECT_FALSE(g.CommBusy);

    OtherSideSends(Record(LinkQuit)); // the other side left meanwhile
    EXPECT_FALSE(pump.GSendMssg(LinkMatchEnded));
    EXPECT_TRUE(released);
    EXPECT_FALSE(g.RemotePlay);
}

// ---- The redeal answer crosses the link ----

TEST_F(LinkPumpTest, TheRedealAnswerCrossesTheLinkAsGiven)
{
    ProgramGlobal &g = Global();
    for (const int16_t answer : {kTrue, kFalse}) {
        SCOPED_TRACE(answer);
        g.CanSend = kTrue;
        pump.SendRedealAnswer(answer);
        const LinkRecord sent = line->sent.back();
        // The same record arrives on the other side, where the seat waits for it.
        OtherSideSends(sent);
        EXPECT_EQ(pump.ReceiveRedealAnswer(), answer);
        EXPECT_FALSE(g.MssgArrived);
    }
}

// ---- The consumers: the awaited kind, and only what the seat could have done ----

TEST_F(LinkPumpTest, AMessageOfAnotherKindThanAwaitedEndsRemotePlay)
{
    Global().CanSend = kFalse;
    OtherSideSends(Record(79)); // a contract where a card is awaited
    EXPECT_THROW(pump.TakeMessage(LinkCard), RemotePlayEnded);
    EXPECT_EQ(AbortMessage(), "An Error occur during connection!11|0|Ulvo 2000");
    ExpectLocalPlay();
}

TEST_F(LinkPumpTest, EveryWaitEndsWhenRemotePlayEndsOrTheTableCloses)
{
    const std::function<void()> waits[] = {
        [&] { pump.WaitUntil([] { return false; }); },
        [&] { pump.TakeMessage(LinkCard); },
        [&] { pump.SendCard(14); },
        [&] { pump.AgreeSheetsClosed(); },
        [&] { pump.FormGetCards(); },
    };
    for (const auto &wait : waits) {
        for (const bool unload : {false, true}) {
            SCOPED_TRACE(unload ? "table closes" : "remote play ends");
            Global().RemotePlay = kTrue;
            Global().CanSend = kFalse;
            Global().MssgArrived = kFalse;
            table.unloading = false;
            table.processed = 0;
            table.onProcess = [&] {
                if (table.processed == 2 && unload) {
                    table.unloading = true;
                } else if (table.processed == 2) {
                    Global().RemotePlay = kFalse;
                }
            };
            EXPECT_THROW(wait(), RemotePlayEnded);
            EXPECT_FALSE(pump.Waiting());
        }
    }
}

// Card codes of the fixture: (colour - 1) * 13 + position.
constexpr int32_t TenHart = 17, NineHart = 18, EightHart = 19, AceDinar = 13;

class ReceivedCardTest : public LinkPumpTest
{
protected:
    void SetUp() override
    {
        LinkPumpTest::SetUp();
        // Seat 1 leads hearts; seat 2, to play, holds the ten of hearts and the ace of diamonds.
        Hands fixed;
        fixed[1] = {NineHart};
        fixed[2] = {TenHart, AceDinar};
        GiveHands(CompleteHands(fixed));
        EnsureSeatPlayers();
        BeginGame(GameGirls, 1);
        Lay(1, NineHart);
        ProgramGlobal &g = Global();
        g.CurrentPlayer = 2;
        g.CardsInPass = 1;
        g.PlayersMinds(2).IamRemote = kTrue;
    }

    // The other side sends the card for seat 2, which this side awaits.
    int32_t ReceiveFor(int16_t seat, int32_t card)
    {
        OtherSideSends(Record(LinkCard, static_cast<uint8_t>(card)));
        return pump.ReceiveCard(seat);
    }

    bool Played(int16_t seat, int32_t card)
    {
        auto colour = Global().PlayersCards(seat).myCards.Item(ColorName(GetColorOf(card)));
        auto held = colour ? colour->myColorCards.Item(CardConstName(card)) : nullptr;
        return held && held->myPlayed;
    }
};

TEST_F(ReceivedCardTest, ALegalCardIsTakenAndMarkedPlayed)
{
    EXPECT_EQ(ReceiveFor(2, TenHart), TenHart);
    EXPECT_TRUE(Played(2, TenHart));
    EXPECT_TRUE(Global().RemotePlay);
}

TEST_F(ReceivedCardTest, ACardTheSeatCannotLayNowEndsRemotePlayUnapplied)
{
    struct Row
    {
        const char *what;
        int16_t seat;
        int32_t card;
    };
    const Row rows[] = {
        {"not held by the seat", 2, EightHart},
        {"already laid", 1, NineHart},
        {"not following the led colour", 2, AceDinar},
        {"a seat not to play", 3, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        int32_t card = row.card;
        if (card == 0) { // seat 3's own first card
            card = (*Global().PlayersCards(3).myCards.begin())->myColorCards.Item(1)->myIs;
        }
        EXPECT_THROW(ReceiveFor(row.seat, card), RemotePlayEnded);
        EXPECT_EQ(AbortMessage(), "An Error occur during connection!11|0|Ulvo 2000");
        EXPECT_EQ(Played(row.seat, card), row.seat == 1);
        ExpectLocalPlay();
    }
}

class ReceivedContractTest : public LinkPumpTest
{
protected:
    void SetUp() override
    {
        LinkPumpTest::SetUp();
        GiveHands(CompleteHands({}));
        EnsureSeatPlayers();
        BeginGame(GameGirls, 2); // the set's first game
        ProgramGlobal &g = Global();
        g.GameIndex = 0;
        g.SetIndex = 0;
    }

    int32_t ReceiveFrom(int16_t seat, int32_t contract)
    {
        const int32_t kind = Global().PlayersMinds(seat).GameToMessage(contract);
        OtherSideSends(Record(kind));
        return pump.ReceiveContract(seat);
    }
};

TEST_F(ReceivedContractTest, OnlyAContractTheListWouldOfferTheOwnerIsTaken)
{
    ProgramGlobal &g = Global();
    g.PlayersMinds(2).IamRemote = kTrue;
    // The remote person may ask for new cards once, at the first game of the match.
    EXPECT_EQ(ReceiveFrom(2, GameNewCards), GameNewCards);
    EXPECT_EQ(ReceiveFrom(2, GameDinar), GameDinar);
    EXPECT_THROW(ReceiveFrom(2, GameNewCards), RemotePlayEnded);
    EXPECT_EQ(AbortMessage(), "An Error occur during connection!11|0|Ulvo 2000");
}

TEST_F(ReceivedContractTest, AContractTheOwnerCannotChooseEndsRemotePlay)
{
    struct Row
    {
        const char *what;
        int16_t seat;
        int32_t contract;
        int16_t gameIndex;
    };
    // At the second game of the set Girls is played already.
    const Row rows[] = {
        {"new cards from a computer seat", 1, GameNewCards, 0},
        {"a contract played in this set", 2, GameGirls, 1},
        {"new cards after the first game", 2, GameNewCards, 1},
        {"Crazy in a normal match", 2, GameCrasy, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        ProgramGlobal &g = Global();
        g.PlayersMinds(2).IamRemote = kTrue;
        g.GameIndex = row.gameIndex;
        EXPECT_THROW(ReceiveFrom(row.seat, row.contract), RemotePlayEnded);
        ExpectLocalPlay();
    }
}

TEST_F(LinkPumpTest, TheSheetsAgreeWhicheverSideClosesFirst)
{
    ProgramGlobal &g = Global();
    g.CanSend = kTrue; // this side's sheet closed first: it tells
    pump.AgreeSheetsClosed();
    EXPECT_EQ(line->sent.back(), Record(LinkSheetClosed));
    EXPECT_FALSE(g.CommBusy);

    OtherSideSends(Record(LinkSheetClosed)); // the other side's came first
    const std::size_t sent = line->sent.size();
    pump.AgreeSheetsClosed();
    EXPECT_EQ(line->sent.size(), sent);
    EXPECT_FALSE(g.MssgArrived);

    g.CanSend = kFalse; // a message of another kind where the sheet's is awaited
    OtherSideSends(Record(LinkContinue));
    EXPECT_THROW(pump.AgreeSheetsClosed(), RemotePlayEnded);
}

TEST_F(LinkPumpTest, EndingTheMatchTellsTheOtherSideAndReloads)
{
    Global().CanSend = kTrue;
    Global().MssgArrived = kTrue;
    pump.LeaveRemoteMatch("You'v choosed to End the match, ");
    EXPECT_EQ(line->sent.back(), Record(LinkMatchEnded));
    EXPECT_FALSE(Global().MssgArrived);
    EXPECT_EQ(table.reloads, std::vector<std::string>{"You'v choosed to End the match, "});
}

// ---- The engine's calls unwind when remote play ends under them ----

class RemoteEngineTest : public LinkPumpTest
{
protected:
    void SetUp() override
    {
        LinkPumpTest::SetUp();
        Hands fixed;
        fixed[0] = {TenHart};
        GiveHands(CompleteHands(fixed));
        BeginGame(GameGirls, 0);
        ProgramGlobal &g = Global();
        g.PlayersMinds(0).IamHuman = kTrue;
        g.PlayersMinds(2).IamRemote = kTrue;
        g.IamCaller = kTrue;
    }

    MatchEngine engine{host};
};

TEST_F(RemoteEngineTest, APersonsCardThatCannotBeSentEndsRemotePlayNotTheTurn)
{
    ProgramGlobal &g = Global();
    g.CanSend = kTrue;
    line->sendFails = true;
    engine.UserControl11_Dblclick(0, TenHart);
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_EQ(AbortMessage(), "An error occur during connection!,9|0|Ulvo 2000");
    EXPECT_FALSE(g.HumanClickBusy);
    EXPECT_EQ(g.CurrentPlayer, 0) << "the turn did not move on without the other side";
}

TEST_F(RemoteEngineTest, AnEngineEventWaitingForTheOtherSideUnwindsWhenItLeaves)
{
    ProgramGlobal &g = Global();
    g.CanSend = kFalse;
    OtherSideSends(Record(LinkQuit)); // read inside the wait for the token
    engine.UserControl11_Dblclick(0, TenHart);
    EXPECT_FALSE(engine.IsBusy());
    EXPECT_EQ(AbortMessage(), "The Other Side Has Ended the connection!, 6|0|Ulvo 2000");
    EXPECT_FALSE(g.HumanClickBusy);
    EXPECT_EQ(sends, 0);
}

TEST_F(RemoteEngineTest, NoCardIsMadeUpForTheRemotePersonAfterTheLinkWent)
{
    ProgramGlobal &g = Global();
    g.PlayersMinds(1).IamRemote = kTrue;
    g.PlayersMinds(2).IamRemote = kFalse;
    g.CurrentPlayer = 1;
    g.WaitingForClick = kTrue;
    // The link goes while the table clears the trick (the pump ticks in its message processing).
    host.onArt = [this](const ArtCall &art) {
        if (art.action == ArtClearTrick && Global().RemotePlay) {
            pump.RemotePlayAbort(8, true, LinkErrorText);
        }
    };
    engine.TableClick();
    EXPECT_FALSE(engine.IsBusy());
    // The match that lost its remote person stops; it does not play on without it.
    EXPECT_FALSE(g.MatchRunning);
    EXPECT_FALSE(g.GameRunning);
    for (const ArtCall &art : host.ArtsOf(ArtCardPlayed)) {
        EXPECT_NE(art.seat, 1) << "card " << art.card;
    }
}

} // namespace
} // namespace ulvo::testing
