#include "EngineFixture.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "testsupport/MatchDriver.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

using namespace ulvo;
namespace ts = ulvo::testing;

int PlacePoints(int place)
{
    static constexpr int points[] = {200, 150, 100, 50};
    return points[place];
}

int TrickPenalty(int32_t contract, const Pass &pass)
{
    if (contract != GameCrasy) {
        return GetPassScore(contract, pass);
    }
    int penalty = 0;
    for (int32_t part : {GameDinar, GameGirls, GameOld, GameLatch}) {
        penalty += GetPassScore(part, pass);
    }
    return penalty;
}

bool Complete(const Pass &pass)
{
    return pass.p1 && pass.p2 && pass.p3 && pass.p4;
}

// The scores the match record accounts for: every completed pass of a trick game charged to its
// taker, and every layout-game place written into a set paid out.
std::array<int16_t, 4> ScoresFromTheRecord()
{
    std::array<int16_t, 4> scores{};
    for (const auto &set : Global().CurrentMatch().Sets) {
        for (const auto &played : set->games) {
            if (played->gameType == GameRens) {
                continue;
            }
            for (const auto &pass : played->passes) {
                if (Complete(*pass)) {
                    const int taker = GetPassWinner(*pass, played->gameType);
                    scores[taker] =
                        static_cast<int16_t>(scores[taker] - TrickPenalty(played->gameType, *pass));
                }
            }
        }
        for (int seat = 0; seat < 4; ++seat) {
            const int place = PlaceOfSeat(*set, seat);
            if (place >= 0) {
                scores[seat] = static_cast<int16_t>(scores[seat] + PlacePoints(place));
            }
        }
    }
    return scores;
}

// Checked after every card and at every game end.
void CheckInvariants()
{
    const ProgramGlobal &g = Global();
    auto current = CurrentGame();
    ASSERT_NE(current, nullptr);
    std::set<int32_t> laid;
    for (const auto &pass : current->passes) {
        for (int seat = 0; seat < 4; ++seat) {
            const int32_t card = CardOfSeat(*pass, seat);
            if (card >= 1 && card <= 52) {
                EXPECT_TRUE(laid.insert(card).second) << "card " << card << " laid twice";
                EXPECT_TRUE(CheckGotACard(static_cast<int16_t>(seat), card))
                    << card << " not in seat " << seat;
            } else {
                EXPECT_TRUE(card == 0 || (card == mycnstWhite && current->gameType == GameRens)) << card;
            }
        }
    }
    EXPECT_EQ(static_cast<int>(laid.size()), 52 - g.CardsLeft);
    EXPECT_EQ(g.TeamScores[0], g.PlayersScores[0] + g.PlayersScores[2]);
    EXPECT_EQ(g.TeamScores[1], g.PlayersScores[1] + g.PlayersScores[3]);
    EXPECT_EQ(g.PlayersScores, ScoresFromTheRecord());
}

// At the end of a game: the trick contracts took all their penalties, the layout game placed
// every seat.
void CheckGameEnd()
{
    const ProgramGlobal &g = Global();
    auto current = CurrentGame();
    ASSERT_NE(current, nullptr);
    static constexpr int totals[] = {0, 130, 100, 75, 195, 0, 500};
    if (current->gameType == GameRens) {
        auto set = CurrentSet();
        std::array<int, 4> places{};
        for (int seat = 0; seat < 4; ++seat) {
            places[seat] = PlaceOfSeat(*set, seat);
        }
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::array<int, 4>{0, 1, 2, 3}));
    } else {
        EXPECT_EQ(g.EatenPoints, totals[current->gameType]) << current->gameType;
    }
    if (current->gameType == GameCrasy) {
        EXPECT_EQ(g.CardsLeft, 0);
    }
}

struct MatchCase
{
    int32_t partnersMode;
    bool crazy;
    bool personAtSeat0;
    bool computerSeats; // the real computer player at seats 1 to 3
    double time;
};

class WholeMatch : public EngineTest, public ::testing::WithParamInterface<MatchCase>
{
};

TEST_P(WholeMatch, RunsFromStartToFinishKeepingTheInvariants)
{
    const MatchCase c = GetParam();
    ProgramGlobal &g = Global();
    g.PartnersMode = c.partnersMode;
    g.CrazyMode = Truth(c.crazy);
    g.PlayersLevels = {0, 1, 2, 3};
    engine->NewPlayers();
    if (!c.computerSeats) {
        auto seats = ts::InstallScriptedSeats(static_cast<uint32_t>(c.time));
        for (auto &seat : seats) {
            // Each seat asks for one redeal when it first has an excuse.
            seat->answerRedeal = [raw = seat.get()] { return Truth(raw->redealQuestions == 1); };
        }
        if (c.personAtSeat0) {
            engine->NewPlayers();
            for (int seat = 1; seat < 4; ++seat) {
                g.PlayersMindsSlot[seat] = seats[seat];
            }
        }
    } else if (!c.personAtSeat0) {
        g.PlayersMindsSlot[0] = std::make_shared<ts::ScriptedMind>(0, 5);
    }

    int cards = 0;
    int gameEnds = 0;
    host.onArt = [&](const ts::ArtCall &art) {
        if (art.action == ArtTurnMarker) {
            ++cards;
            CheckInvariants();
        } else if (art.action == ArtGameEnd) {
            ++gameEnds;
            CheckInvariants();
            CheckGameEnd();
        }
    };
    host.timeOfDay = c.time;
    engine->StartMatch();
    ts::MatchDriver driver(*engine, static_cast<uint32_t>(c.time));
    driver.RunToEnd();

    EXPECT_FALSE(g.MatchRunning);
    EXPECT_EQ(gameEnds, c.crazy ? 8 : 20);
    EXPECT_GT(cards, gameEnds * 20);
    EXPECT_EQ(g.CurrentMatch().Sets.Count(), 4);
    EXPECT_EQ(host.calls.back(), "Art 6 0 0");
    EXPECT_EQ(host.CountCalls("SystemMsgBox"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WholeMatch,
    ::testing::Values(MatchCase{1, false, false, false, 1001}, MatchCase{2, false, false, false, 1002},
                      MatchCase{1, true, false, false, 1003}, MatchCase{2, true, false, false, 1004},
                      MatchCase{1, false, true, false, 2001}, MatchCase{2, false, true, false, 2002},
                      MatchCase{1, true, true, false, 2003}, MatchCase{1, false, true, true, 3001},
                      MatchCase{2, true, false, true, 3002}));

// Events that arrive while an engine event is running (the window processes its messages while
// the trick is cleared, and inside modal dialogs).
class Reentrancy : public EngineTest
{
protected:
    Reentrancy()
    {
        ts::InstallScriptedSeats(3);
        host.timeOfDay = 123;
        engine->StartMatch();
    }
    // Plays on until a trick waits for its click.
    void PlayToClick()
    {
        ts::MatchDriver driver(*engine);
        while (!Global().WaitingForClick && driver.Step()) {
        }
        ASSERT_TRUE(Global().WaitingForClick);
    }
    // Runs `during` once, from inside the clearing of the trick after the next click.
    void ClickWith(std::function<void()> during)
    {
        host.onArt = [this, during](const ts::ArtCall &art) {
            if (art.action == ArtClearTrick) {
                host.onArt = nullptr;
                during();
            }
        };
        engine->TableClick();
    }
};

TEST_F(Reentrancy, MatchCommandsWaitForTheRunningEvent)
{
    for (bool newMatch : {true, false}) {
        PlayToClick();
        auto record = Global().CurrentMatchSlot;
        auto hand = Global().PlayersCardsSlot[1];
        int questionsInside = -1;
        ClickWith([&] {
            newMatch ? engine->mitemNewMatch_Click() : engine->mitemEndMatch_Click();
            questionsInside = host.CountCalls("MsgBox");
            EXPECT_EQ(Global().CurrentMatchSlot, record);
            EXPECT_EQ(record->Sets.Count(), 1);
            EXPECT_EQ(Global().PlayersCardsSlot[1], hand);
            EXPECT_TRUE(engine->IsBusy());
        });
        EXPECT_EQ(questionsInside, newMatch ? 0 : 1); // no question yet (one from the first round)
        EXPECT_FALSE(engine->IsBusy());
        EXPECT_EQ(host.CountCalls("MsgBox"), newMatch ? 1 : 2); // asked once the click returned
        EXPECT_EQ(record->Sets.Count(), 0);
        if (newMatch) {
            EXPECT_TRUE(Global().MatchRunning);
            ts::InstallScriptedSeats(4);
            host.timeOfDay = 124;
            engine->StartMatch();
        } else {
            EXPECT_FALSE(Global().MatchRunning);
        }
    }
}

// "End match" while a finished trick waits for its click: the click wait, the busy flag and the
// status line go with the match, and a later table click (even one that finds a stale wait)
// starts nothing.
TEST_F(Reentrancy, EndMatchDropsTheClickWaitAndLaterClicksDoNothing)
{
    PlayToClick();
    ASSERT_FALSE(host.status.empty());
    Global().HumanClickBusy = -1;
    host.msgBoxAnswers = {MsgBoxResultYes};
    engine->mitemEndMatch_Click();
    ASSERT_FALSE(Global().MatchRunning);
    EXPECT_FALSE(Global().WaitingForClick);
    EXPECT_FALSE(Global().HumanClickBusy);
    EXPECT_EQ(host.status, "");

    Global().WaitingForClick = -1; // as a wait left over would be
    const size_t callsBefore = host.calls.size();
    engine->TableClick();
    EXPECT_EQ(host.calls.size(), callsBefore) << host.calls.back();
    EXPECT_FALSE(Global().GameRunning);
}

TEST_F(Reentrancy, WindowDestructionWaitsForTheRunningEvent)
{
    PlayToClick();
    auto record = Global().CurrentMatchSlot;
    ClickWith([&] {
        engine->WindowDestroyed();
        EXPECT_EQ(record->Sets.Count(), 1);
        EXPECT_NE(Global().PlayersCardsSlot[0], nullptr);
    });
    EXPECT_EQ(record->Sets.Count(), 0);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(Global().PlayersCardsSlot[seat], nullptr);
        EXPECT_EQ(Global().PlayersMindsSlot[seat], nullptr);
    }
}

TEST_F(Reentrancy, CardsAndClicksDuringARunningEventAreIgnored)
{
    // The person takes a trick; while the click clears it, seat 0 would be free to lead.
    engine->mitemEndMatch_Click();
    ResetProgramGlobal();
    MatchEngine fresh(host);
    fresh.NewPlayers();
    for (int seat = 1; seat < 4; ++seat) {
        Global().PlayersMindsSlot[seat] = std::make_shared<ts::ScriptedMind>(seat, seat);
    }
    host.timeOfDay = 321;
    fresh.StartMatch();
    ts::MatchDriver driver(fresh);
    for (int i = 0; i < 2000 && !(Global().WaitingForClick && Global().PassStartedAt == 0); ++i) {
        driver.Step();
    }
    ASSERT_TRUE(Global().WaitingForClick && Global().PassStartedAt == 0);
    const int left = Global().CardsLeft;
    host.onArt = [&](const ts::ArtCall &art) {
        if (art.action == ArtClearTrick) {
            host.onArt = nullptr;
            const int32_t card = ts::LegalCards(0).front();
            fresh.UserControl11_Dblclick(ts::MatchDriver::HandIndexOf(card), card);
            fresh.TableClick();
        }
    };
    fresh.TableClick();
    EXPECT_EQ(Global().CardsLeft, left);
    EXPECT_EQ(Global().CurrentPlayer, 0);
    EXPECT_EQ(CurrentPass()->p1, 0);
}

} // namespace
