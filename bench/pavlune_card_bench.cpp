// Setting Card on a single-card control created by name from libPavlune.so: a face is cut from
// the sheets in memory and reads no file; the back is read from its JPEG at every put.
// The counter read_calls_per_put comes from the kernel's count of read calls (/proc/self/io).

#include "controls/include/Project1.h"
#include "platform/ComponentLoader.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {

long long ReadCalls()
{
    QFile io("/proc/self/io");
    io.open(QIODevice::ReadOnly);
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("syscr:")) {
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

// A control of the library beside the program, registered in a registry of our own.
class CardFixture
{
public:
    CardFixture()
    {
        qputenv("ULVO_COMPONENT_REGISTRY", registry_.filePath("components.ini").toLocal8Bit());
        const QString library = QCoreApplication::applicationDirPath() + "/../bin/libPavlune.so";
        void *handle = dlopen(library.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        auto reg = handle
                       ? reinterpret_cast<Project1::DllRegisterServerFn>(dlsym(handle, "DllRegisterServer"))
                       : nullptr;
        if (!reg || reg() != Project1::S_OK) {
            error_ = "cannot register " + library;
            return;
        }
        control_ = ulvo::CreateControl(Project1::ProgID_UserControl1, &table_, &error_);
        if (control_) {
            control_.Widget()->setGeometry(10, 10, 70, 90);
            table_.resize(200, 200);
            table_.show();
        }
    }
    Project1::_UserControl1 *Card() const { return control_.Card(); }
    const QString &Error() const { return error_; }

private:
    QTemporaryDir registry_;
    QWidget table_;
    ulvo::ControlHandle control_;
    QString error_;
};

void PutCards(benchmark::State &state, bool faces)
{
    CardFixture fixture;
    if (!fixture.Card()) {
        state.SkipWithError(fixture.Error().toUtf8().constData());
        return;
    }
    int card = 0;
    const long long before = ReadCalls();
    for (auto _ : state) {
        card = faces ? card % 52 + 1 : Project1::mycnstBack;
        fixture.Card()->SetCard(card);
    }
    const long long reads = ReadCalls() - before - 1; // the first look at /proc/self/io
    state.counters["read_calls_per_put"] =
        static_cast<double>(reads) / static_cast<double>(state.iterations());
    if (fixture.Card()->GetCard() != card) {
        state.SkipWithError("the control did not take the card");
    }
}

void BM_PutFace(benchmark::State &state)
{
    PutCards(state, true);
}

void BM_PutBack(benchmark::State &state)
{
    PutCards(state, false);
}

BENCHMARK(BM_PutFace)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PutBack)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
