// A peer that floods a program's line, without end, as fast as loopback takes it: how long the
// program takes to cut it and how much memory it reaches meanwhile. The checking relay stands in
// for the other side towards one of two programs (the test program remote_peer) once 40 records
// of a match have crossed, or at once while that program, the answerer, waits for the caller's
// first record. Time: from the first record of the flood to the moment the flooded program closed
// the line. Counters: the flooded program's peak resident memory, the other program's (the figure
// of the same match without a flood), and the records the flood got into the line's socket.
#include "remote/tests/twoprograms/TwoPrograms.h"

#include "remote/LinkLayer.h"
#include "remote/modemlink/include/ModemLink.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using remotetest::CheckingRelay;

void FloodedProgram(benchmark::State &state, bool toCaller, int afterRecords, int kind)
{
    remotetest::Scenario scenario = *remotetest::FindScenario("flood_caller_in_play");
    scenario.injection = {afterRecords, toCaller, kind, 0, false};
    double flooded = 0, other = 0, injected = 0;
    for (auto _ : state) {
        const remotetest::Outcome outcome = remotetest::Play(scenario, QStringLiteral(REMOTE_PEER));
        const QJsonObject &floodedReport = toCaller ? outcome.caller : outcome.answerer;
        const QJsonObject &otherReport = toCaller ? outcome.answerer : outcome.caller;
        if (outcome.injectionEndedMs <= 0 || floodedReport["exitCode"].toInt(-1) != 0) {
            state.SkipWithError("the flooded program did not cut the line and go on");
            break;
        }
        state.SetIterationTime((outcome.injectionEndedMs - outcome.injectionStartedMs) / 1000.0);
        flooded = std::max(flooded, floodedReport["peakRssKb"].toDouble());
        other = std::max(other, otherReport["peakRssKb"].toDouble());
        injected = std::max(injected, double(outcome.injected));
    }
    state.counters["peak_kB"] = flooded;
    state.counters["other_peak_kB"] = other;
    state.counters["records_in"] = injected;
}

// In a match, the caller's and the answerer's program flooded from the 41st record on; and the
// answerer flooded while it waits for the caller's first record. Each three whole runs, timed by
// hand.
const bool registered = [] {
    constexpr int Junk = CheckingRelay::Injection::Junk;
    constexpr int Heartbeat = ModemLinkLib::HeartbeatKind;
    const struct
    {
        const char *name;
        bool toCaller;
        int afterRecords, kind;
    } floods[] = {
        {"caller_in_play/idle", true, 40, ulvo::LinkIdle},
        {"caller_in_play/heartbeat", true, 40, Heartbeat},
        {"caller_in_play/junk", true, 40, Junk},
        {"answerer_in_play/idle", false, 40, ulvo::LinkIdle},
        {"answerer_in_play/heartbeat", false, 40, Heartbeat},
        {"answerer_in_play/junk", false, 40, Junk},
        {"answerer_awaiting_call/idle", false, 0, ulvo::LinkIdle},
        {"answerer_awaiting_call/heartbeat", false, 0, Heartbeat},
        {"answerer_awaiting_call/junk", false, 0, Junk},
    };
    for (const auto &f : floods) {
        benchmark::RegisterBenchmark(f.name, FloodedProgram, f.toCaller, f.afterRecords, f.kind)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
