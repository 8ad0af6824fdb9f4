// Remote play's link: the round trip of one record over loopback through the modem-link component
// (created by class identifier from a registry of its own), and the pump's tick when nothing waits.

#include "engine/GameHost.h"
#include "engine/ProgramGlobal.h"
#include "platform/ComponentLoader.h"
#include "remote/LinkPump.h"
#include "remote/modemlink/include/ModemLink.h"

#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using ModemLinkLib::_ModemLink;

struct Released
{
    void operator()(_ModemLink *line) const { line->Release(); }
};
using Line = std::unique_ptr<_ModemLink, Released>;

// A registry of the benchmark's own with the component in it.
class RegisteredComponent
{
public:
    RegisteredComponent()
    {
        qputenv("ULVO_COMPONENT_REGISTRY", folder_.filePath("components.ini").toUtf8());
        qputenv(ModemLinkLib::ListenPortVariable, "0");
        QSettings(folder_.filePath(ModemLinkLib::PhoneBookFileName), QSettings::IniFormat)
            .setValue("Line/ListenAddress", "127.0.0.1");
        void *library = dlopen(MODEMLINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        auto registerServer =
            library ? reinterpret_cast<Project1::DllRegisterServerFn>(dlsym(library, "DllRegisterServer"))
                    : nullptr;
        if (!registerServer || registerServer() != Project1::S_OK) {
            throw std::runtime_error("the modem link cannot be registered");
        }
    }

    Line Create() const
    {
        QString error;
        auto *line = static_cast<_ModemLink *>(ulvo::CreateComponentObject(
            ModemLinkLib::CLSID_ModemLink, ModemLinkLib::IID__ModemLink, "", &error));
        if (!line) {
            throw std::runtime_error(error.toStdString());
        }
        return Line(line);
    }

private:
    QTemporaryDir folder_;
};

// Two lines connected over loopback.
std::pair<Line, Line> Connect(const RegisteredComponent &component)
{
    Line answerer = component.Create();
    Line caller = component.Create();
    auto answered = std::async(std::launch::async, [&answerer] {
        std::string title = "Ulvo 2000";
        int32_t zero = 0, minus1 = -1, minus2 = -1, zero2 = 0;
        float connect = 60000.0f, receive = 60000.0f;
        return answerer->AwaitCall(title, zero, minus1, minus2, connect, receive, zero2);
    });
    while (answerer->ListenPort() == 0) {
        std::this_thread::yield();
    }
    std::string number = std::to_string(answerer->ListenPort()), title = "Ulvo 2000";
    int32_t zero = 0, minus1 = -1, minus2 = -1, zero2 = 0;
    float connect = 60000.0f, receive = 60000.0f;
    if (!caller->Dial(number, title, zero, minus1, minus2, connect, receive, zero2) || !answered.get()) {
        throw std::runtime_error("no loopback connection");
    }
    return {std::move(caller), std::move(answerer)};
}

void BM_RecordRoundTripOverLoopback(benchmark::State &state)
{
    const RegisteredComponent component;
    auto [caller, answerer] = Connect(component);
    ModemLinkLib::Record record{};
    record[0] = 55;
    for (auto _ : state) {
        caller->SendBuffer(record);
        answerer->ReceiveBuffer(record);
        answerer->SendBuffer(record);
        caller->ReceiveBuffer(record);
    }
}
BENCHMARK(BM_RecordRoundTripOverLoopback)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime();

// The table window as the pump sees it when nothing happens.
struct IdleTable final : ulvo::RemoteTable
{
    void ProcessEvents() override {}
    bool Unloading() const override { return false; }
    void EnableModemItems() override {}
    void LayOut() override {}
    void CloseResultSheet() override {}
    void UnloadForReload(const std::string &) override {}
    void SetStatusText(const std::string &) override {}
    // An idle tick has nothing to show or draw: reaching the window is a fault of the measured path.
    ulvo::GameHost &Host() override { throw std::logic_error("the idle tick reached the window"); }
};

struct IdlePump final : ulvo::LinkPump
{
    using LinkPump::LinkPump;
    void FormGetCards() override {}
    void FormSendCards() override {}
    void MatchFinishAbort() override {}
    void ReplayRemoteMatch(const std::string &) override {}
};

// A tick on the side without the token while the other side has sent nothing: the status and
// whether a whole record waits are asked of the line; nothing is read.
void BM_PumpTickWhenNothingWaits(benchmark::State &state)
{
    const RegisteredComponent component;
    auto [caller, answerer] = Connect(component);
    ulvo::ResetProgramGlobal();
    ulvo::ProgramGlobal &g = ulvo::Global();
    g.CommObject = std::shared_ptr<_ModemLink>(caller.release(), Released{});
    g.RemotePlay = g.RemoteReady = -1;
    IdleTable table;
    IdlePump pump(table);
    for (auto _ : state) {
        pump.Tick();
    }
    if (!g.RemotePlay) {
        state.SkipWithError("the tick ended remote play");
    }
    ulvo::ResetProgramGlobal();
}
BENCHMARK(BM_PumpTickWhenNothingWaits)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
