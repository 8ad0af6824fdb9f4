// The table window at run time: from the start-up window's second tick to the table shown, one
// layout run over the full table, and the program's resident memory while a match is played.
#include "engine/ProgramGlobal.h"
#include "table/Form1.h"
#include "table/ProgramWindows.h"
#include "testsupport/ScriptedPerson.h"
#include "testsupport/TableProgramFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace ulvo;

QApplication &App()
{
    static int argc = 1;
    static char name[] = "table_window_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

bool Prepare(benchmark::State &state)
{
    App();
    const QString error = scripted::PrepareTableProgramFolder();
    if (!error.isEmpty())
        state.SkipWithError(error.toUtf8().constData());
    return error.isEmpty();
}

// A kibibyte line of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
double StatusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void BM_SecondTickToTableShown(benchmark::State &state)
{
    if (!Prepare(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        ResetProgramGlobal();
        auto startUp = CreateProgramWindows();
        startUp->show();
        startUp->Form_Activate();
        startUp->Timer1_Timer();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        startUp->Timer1_Timer();
        QCoreApplication::processEvents(); // the first paint of the table
        benchmark::DoNotOptimize(startUp->TableWindow()->isVisible());

        state.PauseTiming();
        startUp.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SecondTickToTableShown)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same, once, for the first table of the process: nothing decoded or laid out before. Run it
// alone in a new process each time (--benchmark_filter=BM_FirstTableOfProcess), as a person's
// start of the program is.
void BM_FirstTableOfProcess(benchmark::State &state)
{
    BM_SecondTickToTableShown(state);
}
BENCHMARK(BM_FirstTableOfProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

// With nothing to move (the usual run) and with every control moved: remote play switches the
// coefficient set, and with it the window's height, at every other run.
void BM_FormResizeFullTable(benchmark::State &state)
{
    if (!Prepare(state))
        return;
    ResetProgramGlobal();
    Form1 table;
    table.show();
    QCoreApplication::processEvents();
    const bool everyControlMoves = state.range(0) != 0;
    for (auto _ : state) {
        if (everyControlMoves)
            Global().RemotePlay = Global().RemotePlay ? 0 : -1;
        table.Form_Resize();
    }
    Global().RemotePlay = 0;
}
BENCHMARK(BM_FormResizeFullTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ResidentMemoryDuringMatch(benchmark::State &state)
{
    if (!Prepare(state))
        return;
    double peakDuringMatch = 0;
    for (auto _ : state) {
        ResetProgramGlobal();
        Form1 table;
        table.SetPauseFunction([](int) {});
        table.show();
        scripted::ScriptedPerson person([&] { return &table; });
        person.Start();
        table.mitemNewMatch->trigger();
        const QDeadlineTimer deadline(300'000);
        while (!deadline.hasExpired() && (Global().MatchRunning || person.CardsPlayed == 0)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            peakDuringMatch = std::max(peakDuringMatch, StatusMiB("VmRSS:"));
        }
        person.Stop();
    }
    state.counters["rss_peak_MiB"] = peakDuringMatch;
    state.counters["hwm_MiB"] = StatusMiB("VmHWM:");
}
BENCHMARK(BM_ResidentMemoryDuringMatch)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
