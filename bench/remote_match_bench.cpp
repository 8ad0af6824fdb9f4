// A whole remote match between two programs: the wall time from the call to both programs back
// in local play, with the pauses at zero and the short test intervals (5 ms pump, 40 ms turns),
// and the number of records the two exchanged. The programs are the test program remote_peer.
#include "remote/tests/twoprograms/TwoPrograms.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void WholeRemoteMatch(benchmark::State &state, const char *scenarioName)
{
    const remotetest::Scenario &scenario = *remotetest::FindScenario(scenarioName);
    double records = 0;
    for (auto _ : state) {
        const remotetest::Outcome outcome = remotetest::Play(scenario, QStringLiteral(REMOTE_PEER));
        if (outcome.caller["exitCode"].toInt(-1) != 0 || outcome.answerer["exitCode"].toInt(-1) != 0) {
            state.SkipWithError("a program did not finish its match");
            break;
        }
        state.SetIterationTime(outcome.seconds);
        records = static_cast<double>(outcome.log.size());
    }
    state.counters["records"] = records;
}

BENCHMARK_CAPTURE(WholeRemoteMatch, normal_partners, "normal_partners")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WholeRemoteMatch, crazy_no_partners, "crazy_no_partners")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

} // namespace
