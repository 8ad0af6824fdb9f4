// A whole match at the real program's windows, headless, with the pauses injected as zero: the
// start-up window launches the table, a scripted person starts a match and plays it to its end.
#include "TableTestSupport.h"

#include "engine/Records.h"
#include "table/ProgramWindows.h"
#include "testsupport/ProgramStart.h"
#include "testsupport/ScriptedPerson.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

#include <numeric>

namespace {

using namespace ulvo;

TEST(WholeMatch, APersonPlaysAMatchToItsEndAndLeaves)
{
    tabletest::PrepareProgramFolder();
    ResetProgramGlobal();
    Form1 *table = nullptr;
    std::vector<int32_t> actions;
    auto startUp = CreateProgramWindows([&](Form1 &t) {
        table = &t;
        t.SetPauseFunction([](int) {});
        t.SetArtRecorder([&](int32_t action, int32_t, int16_t) { actions.push_back(action); });
    });
    QSignalSpy ended(startUp.get(), &FormMain::ProgramEnded);
    ulvo::scripted::ShowStartUpAndLaunchTable(*startUp);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    ASSERT_FALSE(startUp->isVisible());

    scripted::ScriptedPerson person([&] { return table; });
    person.Start();
    table->mitemNewMatch->trigger();
    const QDeadlineTimer deadline(240'000);
    while (!deadline.hasExpired() && std::count(actions.begin(), actions.end(), ArtMatchEnd) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    person.Stop();

    ASSERT_EQ(std::count(actions.begin(), actions.end(), ArtMatchEnd), 1) << "the match did not end in time";
    ASSERT_GE(actions.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(actions.begin(), actions.begin() + 4),
              (std::vector<int32_t>{ArtClearTrick, ArtNewMatch, ArtSetStart, ArtGameStart}));
    EXPECT_EQ(actions[actions.size() - 2], ArtResetTable);
    const ProgramGlobal &g = Global();
    EXPECT_FALSE(g.MatchRunning);
    EXPECT_EQ(g.SetIndex, 3);
    Match &match = Global().CurrentMatch();
    ASSERT_EQ(match.Sets.Count(), 4);
    for (int set = 1; set <= 4; ++set)
        EXPECT_EQ(match.Sets.Item(set)->games.Count(), g.CrazyMode ? 2 : 5) << set;
    EXPECT_EQ(std::count(actions.begin(), actions.end(), ArtGameEnd), g.CrazyMode ? 8 : 20);
    // Every set charges exactly what its layout game gives out, so the match sums to zero.
    EXPECT_EQ(std::accumulate(g.PlayersScores.begin(), g.PlayersScores.end(), 0), 0);
    EXPECT_EQ(person.ContractsPicked, g.CrazyMode ? 2 : 5) << "the person owns one set";
    EXPECT_GT(person.CardsPlayed, 20);
    EXPECT_GT(person.TableClicks, 20);
    EXPECT_GE(person.WindowsClosed, 20) << "a result sheet after every game";

    table->mitemExit->trigger();
    EXPECT_FALSE(table->isVisible());
    startUp->Timer1_Timer();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(startUp->TableWindow(), nullptr);
}

} // namespace
