// Whole matches with four computed seats, and one layout-game decision.
#include "engine/CardCodes.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "player/PlayerMind.h"
#include "testsupport/HeadlessMatch.h"
#include "testsupport/MatchDriver.h"
#include "testsupport/RecordingHost.h"

#include <benchmark/benchmark.h>

namespace {

using ulvo::testing::MatchOptions;

// One match per iteration, each from the next seed, so the figure is that of many deals.
void PlayMatches(benchmark::State &state, int16_t crazy)
{
    MatchOptions options;
    options.CrazyMode = crazy;
    options.seed = 5000;
    for (auto _ : state) {
        const auto outcome = ulvo::testing::PlayHeadlessMatch(options);
        if (!outcome.finished || !outcome.faults.empty()) {
            state.SkipWithError("the match broke an invariant");
            break;
        }
        ++options.seed;
    }
}

void BM_NormalMatch(benchmark::State &state)
{
    PlayMatches(state, 0);
}
BENCHMARK(BM_NormalMatch)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CrazyMatch(benchmark::State &state)
{
    PlayMatches(state, 1);
}
BENCHMARK(BM_CrazyMatch)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Plays a match until seat 0 is to lay a card in the middle of a layout game.
bool ReachLayoutMiddle(ulvo::MatchEngine &engine, ulvo::testing::MatchDriver &driver)
{
    const ulvo::ProgramGlobal &g = ulvo::Global();
    engine.NewPlayers();
    engine.StartMatch();
    while (!(g.GameRunning && !g.WaitingForClick && g.CurrentGameType == ulvo::GameRens &&
             g.CurrentPlayer == 0 && g.CardsLeft <= 32)) {
        if (!driver.Step()) {
            return false;
        }
    }
    return true;
}

// The suggestion for seat 0 changes nothing, so the same decision can be taken again and again.
void BM_LayoutDecision(benchmark::State &state)
{
    ulvo::ResetProgramGlobal();
    ulvo::Global().PartnersMode = static_cast<int32_t>(state.range(0));
    ulvo::Global().ShowTwos = 1;
    ulvo::Global().PlayersLevels = {0, 3, 3, 3};
    ulvo::testing::RecordingHost host;
    host.timeOfDay = 31000;
    ulvo::MatchEngine engine(host);
    ulvo::testing::MatchDriver driver(engine);
    if (!ReachLayoutMiddle(engine, driver)) {
        state.SkipWithError("no layout game reached");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ulvo::Global().PlayersMinds(0).YourTurn());
    }
}
BENCHMARK(BM_LayoutDecision)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
