#include "EngineFixture.h"

#include "engine/CardCodes.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "testsupport/MatchDriver.h"

#include <stdexcept>

namespace {

using namespace ulvo;
namespace ts = ulvo::testing;

// Seat 0 is the person, seats 1 to 3 scripted; the game is set up directly.
class Turns : public EngineTest
{
protected:
    Turns()
    {
        engine->NewPlayers();
        for (int seat = 1; seat < 4; ++seat) {
            seats[seat] = std::make_shared<ts::ScriptedMind>(seat, 40 + seat);
            Global().PlayersMindsSlot[seat] = seats[seat];
        }
    }
    void Begin(int32_t contract, int16_t owner, const ts::Hands &fixed = {})
    {
        ts::GiveHands(ts::CompleteHands(fixed));
        ts::BeginGame(contract, owner);
        host.calls.clear();
        host.arts.clear();
    }
    void Play(int32_t card) { engine->UserControl11_Dblclick(ts::MatchDriver::HandIndexOf(card), card); }

    std::shared_ptr<ts::ScriptedMind> seats[4];
};

TEST_F(Turns, AComputersFourthCardStopsTheTrickUntilTheTableIsClicked)
{
    // Seat 1 leads; seats 1, 2, 3 play, then seat 0: the human's turn stops the loop.
    Begin(GameLatch, 1);
    engine->OneCardPlayCenter();
    ProgramGlobal &g = Global();
    EXPECT_EQ(g.CurrentPlayer, 0);
    EXPECT_EQ(g.CardsInPass, 3);
    EXPECT_FALSE(g.WaitingForClick);

    // Seat 0 leads the next trick itself in a fresh game: seats 1, 2, 3 follow, seat 3's card is
    // the fourth, and the trick is closed and scored before the click.
    Begin(GameLatch, 0);
    for (int seat = 1; seat < 4; ++seat) {
        seats[seat]->cardQuestions = 0;
    }
    const int32_t lead = ts::LegalCards(0).front();
    Play(lead);
    EXPECT_TRUE(g.WaitingForClick);
    EXPECT_EQ(host.status, "Press on table to continue...");
    EXPECT_EQ(g.CardsInPass, 0);
    EXPECT_EQ(g.PassIndex, 1);
    const int winner = g.PassStartedAt;
    EXPECT_EQ(winner, GetPassWinner(*CurrentGame()->passes.Item(1)));
    EXPECT_EQ(g.PlayersScores[winner], -15);
    EXPECT_EQ(seats[1]->cardQuestions + seats[2]->cardQuestions + seats[3]->cardQuestions, 3);

    // Nothing moves before the click; the click clears the trick and the winner leads.
    Play(ts::LegalCards(0).front());
    EXPECT_EQ(g.CardsLeft, 48);
    host.calls.clear();
    engine->TableClick();
    EXPECT_FALSE(g.WaitingForClick);
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "Status ");
    EXPECT_EQ(host.calls[1], "Art 3 0 0");
    if (winner != 0) {
        EXPECT_EQ(seats[winner]->cardQuestions, 2);
    }
}

TEST_F(Turns, TheHumansFourthCardWaitsForTheClickBeforeTheTrickCloses)
{
    Begin(GameLatch, 1);
    engine->OneCardPlayCenter();
    ProgramGlobal &g = Global();
    Play(ts::LegalCards(0).front());
    EXPECT_TRUE(g.WaitingForClick);
    EXPECT_EQ(host.status, "Click On the table to continue");
    EXPECT_EQ(g.PassIndex, 1); // closed in the same handler, after the stop was set
    EXPECT_EQ(g.CardsInPass, 0);
    EXPECT_EQ(seats[g.PassStartedAt == 0 ? 1 : g.PassStartedAt]->cardQuestions, 1);
}

TEST_F(Turns, DoubleClicksOutsideTheHumansTurnChangeNothing)
{
    Begin(GameDinar, 2);
    ProgramGlobal &g = Global();
    const int32_t card = ts::LegalCards(0).front();
    g.CurrentPlayer = 2; // not seat 0's turn
    Play(card);
    g.CurrentPlayer = 0;
    g.WaitingForClick = kTrue; // a trick waits for the click
    Play(card);
    g.WaitingForClick = kFalse;
    g.GameRunning = kFalse; // no game
    Play(card);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(CardOfSeat(*CurrentPass(), 0), 0);
}

TEST_F(Turns, AnIllegalCardIsRefusedAndChangesNothing)
{
    // Seat 1 leads Dinar; seat 0 holds Dinar and tries a heart.
    Begin(GameDinar, 1, {{{1, 14}, {2}, {}, {}}});
    ProgramGlobal &g = Global();
    seats[1]->chooseCard = [] { return 2; };
    seats[2]->chooseCard = [] { return ts::LegalCards(2).front(); };
    seats[3]->chooseCard = [] { return ts::LegalCards(3).front(); };
    engine->OneCardPlayCenter();
    ASSERT_EQ(g.CurrentPlayer, 0);
    host.calls.clear();
    Play(14);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Art 1 14 0"}));
    EXPECT_EQ(g.CurrentPlayer, 0);
    EXPECT_EQ(g.CardsLeft, 49);
    EXPECT_EQ(g.PlayersCards(0).PlayedCount, 0);
    EXPECT_EQ(CardOfSeat(*CurrentPass(), 0), 0);

    Play(1);
    EXPECT_EQ(host.calls[1], "Hide " + std::to_string(ts::MatchDriver::HandIndexOf(1)));
    EXPECT_EQ(host.calls[2], "Art 2 1 0");
    EXPECT_EQ(CardOfSeat(*CurrentGame()->passes.Item(1), 0), 1);
    EXPECT_EQ(g.PlayersCards(0).PlayedCount, 1);
}

// A control showing a card that seat 0 does not hold cannot play it, even when the rules allow it.
TEST_F(Turns, ACardOutsideTheHumansHandIsIgnored)
{
    Begin(GameDinar, 0, {{{}, {30}, {}, {}}});
    engine->UserControl11_Dblclick(0, 30);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(CurrentPass()->p1, 0);
    EXPECT_EQ(Global().CardsLeft, 52);
}

TEST_F(Turns, RegisterCardPlayWritesTheSlotOfThePlayerToMove)
{
    Begin(GameDinar, 0);
    Global().CurrentPlayer = 2;
    engine->RegisterCardPlay(30, 1);
    EXPECT_EQ(CurrentPass()->p3, 30);
    EXPECT_EQ(CurrentPass()->p2, 0);
    EXPECT_EQ(host.calls.front(), "Art 2 30 2");
}

// In the layout game a seat with nothing to lay records 53 and its passed turn is reported
// (for seats 1 to 3, and only while the seat is still in the game); the turn passes on.
TEST_F(Turns, LayoutGameRecordsTurnsWithoutACard)
{
    // Seat 1 holds no jack and nothing else layable at the start; seat 2 leads.
    Begin(GameRens, 2, {{{3, 16, 29, 42}, {1, 2, 13, 14, 15, 26, 27, 28, 39, 40, 41, 52, 25}, {}, {}}});
    ProgramGlobal &g = Global();
    g.CurrentPlayer = 1;
    engine->NextPass();
    EXPECT_EQ(CurrentPass()->p2, mycnstWhite);
    EXPECT_EQ(host.calls.front(), "Art 2 54 1");
    EXPECT_EQ(seats[1]->cardQuestions, 0);

    // A seat that is out keeps recording 53 without a report.
    Begin(GameRens, 3);
    g.PlayersMinds(2).IamOutFromGame = kTrue;
    g.PlayersCards(2).PlayedCount = 13;
    g.CurrentPlayer = 2;
    g.CardsInPass = 3;
    engine->NextPass();
    EXPECT_EQ(CurrentGame()->passes.Item(1)->p3, mycnstWhite);
    EXPECT_EQ(host.CountCalls("Art 2 54 2"), 0);
}

TEST_F(Turns, LayoutGameHasNoStopBetweenPassesAndLeavesNoSlotEmpty)
{
    ProgramGlobal &g = Global();
    for (int seat = 0; seat < 4; ++seat) {
        seats[seat] = std::make_shared<ts::ScriptedMind>(seat, 90 + seat);
        g.PlayersMindsSlot[seat] = seats[seat];
    }
    Begin(GameRens, 1);
    engine->OneCardPlayCenter();
    EXPECT_FALSE(g.GameRunning);
    EXPECT_TRUE(g.WaitingForClick);
    EXPECT_EQ(host.status, "game over, press on table to continue...");
    EXPECT_EQ(host.sounds.back(), SoundTableClick);
    EXPECT_EQ(host.CountCalls("Status Press"), 0);
    auto current = CurrentGame();
    for (const auto &pass : current->passes) {
        EXPECT_EQ(pass->StartedAt, 1); // every cycle goes to the owner
        for (int seat = 0; seat < 4 && pass != current->passes.Item(current->passes.Count()); ++seat) {
            EXPECT_NE(CardOfSeat(*pass, seat), 0);
        }
    }
}

TEST_F(Turns, TwosAreExposedOnceAfterTheFirstLayoutPass)
{
    const struct
    {
        int16_t showTwos;
        ts::Hands fixed;
        int shown;
    } cases[] = {
        {kTrue, {{{12}, {25}, {}, {}}}, 1},
        {kFalse, {{{12}, {25}, {}, {}}}, 0},
        {kTrue, {{{12, 25}, {}, {38, 51}, {}}}, 0}, // all Twos with one partnership
    };
    for (const auto &c : cases) {
        ProgramGlobal &g = Global();
        for (int seat = 0; seat < 4; ++seat) {
            seats[seat] = std::make_shared<ts::ScriptedMind>(seat, 7 + seat);
            g.PlayersMindsSlot[seat] = seats[seat];
        }
        g.ShowTwos = c.showTwos;
        int passIndexWhenShown = -1;
        host.onArt = [&](const ts::ArtCall &art) {
            if (art.action == ArtShowTwos) {
                passIndexWhenShown = g.PassIndex;
            }
        };
        Begin(GameRens, 0, c.fixed);
        engine->OneCardPlayCenter();
        EXPECT_EQ(host.CountCalls("Art 8 0 0"), c.shown);
        if (c.shown) {
            EXPECT_EQ(passIndexWhenShown, 1);
        }
        host.onArt = nullptr;
    }
}

// A host step of the card handler that keeps failing is given up after a few tries; the card
// is still played exactly once.
TEST_F(Turns, FailingHostStepsOfTheCardHandlerAreRetriedABoundedNumberOfTimes)
{
    struct FailingHost : ts::RecordingHost
    {
        int hideFailures = 0;
        int drawFailures = 0;
        void HideHandCard(int index) override
        {
            RecordingHost::HideHandCard(index);
            if (hideFailures > 0) {
                --hideFailures;
                throw std::runtime_error("hide");
            }
        }
        void UpdateArt(int32_t action, int32_t card, int16_t seat) override
        {
            RecordingHost::UpdateArt(action, card, seat);
            if (action == ArtCardPlayed && seat == 0 && drawFailures > 0) {
                --drawFailures;
                throw std::runtime_error("draw");
            }
        }
    };
    for (int failures : {1, 1000}) {
        FailingHost failing;
        failing.hideFailures = failures;
        failing.drawFailures = failures;
        MatchEngine withFailures(failing);
        ts::GiveHands(ts::CompleteHands({}));
        ts::BeginGame(GameLatch, 0);
        const int32_t card = ts::LegalCards(0).front();
        ::testing::internal::CaptureStderr();
        withFailures.UserControl11_Dblclick(ts::MatchDriver::HandIndexOf(card), card);
        const std::string traces = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(traces.find("human card: a window or link step failed (attempt 1 of 3): hide"),
                  std::string::npos)
            << traces;
        EXPECT_EQ(failing.CountCalls("Hide"), failures == 1 ? 2 : 3);
        EXPECT_EQ(failing.CountCalls("Art 2 " + std::to_string(card) + " 0"), failures == 1 ? 2 : 3);
        EXPECT_EQ(CurrentGame()->passes.Item(1)->p1, card);
        EXPECT_EQ(Global().PlayersCards(0).PlayedCount, 1);
        EXPECT_EQ(Global().CardsLeft, 48); // the others played on
    }
}

// The handler guards only its window and link steps: a fault of the turns that follow the
// person's card reaches the caller instead of vanishing.
TEST_F(Turns, AFaultAfterThePersonsCardIsNotSwallowed)
{
    Begin(GameLatch, 0);
    seats[1]->chooseCard = []() -> int32_t { throw std::runtime_error("seat 1 broke"); };
    const int32_t card = ts::LegalCards(0).front();
    EXPECT_THROW(Play(card), std::runtime_error);
    EXPECT_EQ(CurrentGame()->passes.Item(1)->p1, card); // the person's card was registered first
}

} // namespace
