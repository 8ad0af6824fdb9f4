// The modem-link component as the game meets it: registered in a registry of the test's own,
// created by class identifier through the component loader, dialling and answering over loopback.

#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "platform/ComponentAbi.h"
#include "platform/ComponentLoader.h"
#include "remote/LinkLayer.h"
#include "remote/modemlink/include/ModemLink.h"
#include "testsupport/RecordingHost.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using ModemLinkLib::_ModemLink;
using ModemLinkLib::Record;

// Exercises the modem-link library end to end: each test loads it with dlopen, points the
// component registry at a fresh temporary folder and forces a free loopback listening port. Tests
// call the library's exported entries by name, create lines through the component loader and hold
// them in unique_ptrs that call Release on destruction. An answering line waits on a background
// thread while the test polls for its port; a second line then dials that port and both exchange
// records. Other tests cover phone-book numbers, failing dials, time-outs, registration errors,
// the version and unload checks, and the link layer's calls.
struct Released
{
    void operator()(_ModemLink *line) const { line->Release(); }
};
using Line = std::unique_ptr<_ModemLink, Released>;

// Short time-outs: the product's are 60000 ms.
struct Call
{
    // The integer fields are passed unchanged to AwaitCall and Dial in the order declared; only
    // connectTimeout is changed by any test.
    std::string title = "Ulvo 2000";
    int32_t zero1 = 0, minus1 = -1, minus2 = -1;
    // Tests that expect failure shorten this, to 300 ms for a dead port and 200 ms for an
    // unanswered wait, so they end quickly.
    float connectTimeout = 5000.0f;
    float receiveTimeout = 2000.0f;
    int32_t zero2 = 0;
};

class ModemLinkComponent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Each test gets a registry file in its own temporary folder, so it starts with nothing
        // registered until it calls DllRegisterServer.
        qputenv("ULVO_COMPONENT_REGISTRY", folder.filePath("components.ini").toUtf8());
        // Any free port, on loopback only: parallel tests never meet.
        qputenv(ModemLinkLib::ListenPortVariable, "0");
        // The settings object is written back when it goes out of scope at the end of SetUp,
        // before any line reads the phone book.
        QSettings book(folder.filePath(ModemLinkLib::PhoneBookFileName), QSettings::IniFormat);
        book.setValue("Line/ListenAddress", "127.0.0.1");
        // RTLD_NOW resolves every symbol at load, so a broken library fails here rather than
        // mid-test.
        library = dlopen(MODEMLINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // Removing the variables keeps later tests in the process from seeing a folder that
        // QTemporaryDir deletes.
        qunsetenv("ULVO_COMPONENT_REGISTRY");
        qunsetenv(ModemLinkLib::ListenPortVariable);
    }

    Project1::HRESULT CallEntry(const char *name)
    {
        // Used for DllRegisterServer, DllUnregisterServer and DllCanUnloadNow, which share this
        // no-argument signature; a missing symbol yields E_FAIL instead of a null call.
        auto entry = reinterpret_cast<Project1::DllRegisterServerFn>(dlsym(library, name));
        return entry ? entry() : Project1::E_FAIL;
    }

    Line Create(QString *error = nullptr)
    {
        QString why;
        // On failure the object is null, giving an empty Line that tests as false; the message
        // lands in the caller's string or a discarded local, and ends with the hint passed here.
        void *object =
            ulvo::CreateComponentObject(ModemLinkLib::CLSID_ModemLink, ModemLinkLib::IID__ModemLink,
                                        "Register it.", error ? error : &why);
        return Line(static_cast<_ModemLink *>(object));
    }

    // An answering line waiting for a call, and the port it listens on.
    std::pair<std::future<int16_t>, int32_t> Answer(_ModemLink &answerer)
    {
        // AwaitCall blocks, so it runs on its own thread; the lambda holds the line by reference,
        // so the line must outlive the future.
        auto answered = std::async(std::launch::async, [&answerer] {
            Call c;
            return answerer.AwaitCall(c.title, c.zero1, c.minus1, c.minus2, c.connectTimeout,
                                      c.receiveTimeout, c.zero2);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The port is only known once the answering side listens, so it is polled every 5 ms for
        // up to 5 s; 0 comes back if it never listens, which callers assert against.
        while (answerer.ListenPort() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {std::move(answered), answerer.ListenPort()};
    }

    static int16_t Dial(_ModemLink &caller, std::string number, float connectTimeout = 5000.0f)
    {
        Call c;
        c.connectTimeout = connectTimeout;
        return caller.Dial(number, c.title, c.zero1, c.minus1, c.minus2, c.connectTimeout, c.receiveTimeout,
                           c.zero2);
    }

    // Records cross both ways whole and in order.
    static void ExpectRecordsCross(_ModemLink &a, _ModemLink &b)
    {
        // With i = 1 a sends 51 followed by 1s to b, i = 2 sends 52 and 2s back from b to a, i = 3
        // sends 53 and 3s from a again; distinct contents catch lost, repeated or reordered
        // records.
        for (uint8_t i = 1; i <= 3; ++i) {
            Record sent{};
            sent.fill(i);
            sent[0] = 50 + i;
            ASSERT_EQ((i % 2 ? a : b).SendBuffer(sent), Project1::S_OK);
            Record got{};
            ASSERT_EQ((i % 2 ? b : a).ReceiveBuffer(got), Project1::S_OK);
            EXPECT_EQ(got, sent);
        }
        // Status 0 after the exchange shows both lines are still up.
        EXPECT_EQ(a.Status(), 0);
        EXPECT_EQ(b.Status(), 0);
    }

    QTemporaryDir folder;
    void *library = nullptr;
};

TEST_F(ModemLinkComponent, CreatedByClassIdentifierItCallsAndAnswers)
{
    ASSERT_EQ(CallEntry("DllRegisterServer"), Project1::S_OK);
    Line answerer = Create();
    Line caller = Create();
    ASSERT_TRUE(answerer && caller);

    auto [answered, port] = Answer(*answerer);
    ASSERT_NE(port, 0);
    // A successful Dial or AwaitCall returns -1, a failed one 0, as the other tests confirm.
    EXPECT_EQ(Dial(*caller, std::to_string(port)), -1);
    ASSERT_EQ(answered.get(), -1);
    ExpectRecordsCross(*caller, *answerer);

    // The caller hangs up: the other side's line is lost, and a send there raises no SIGPIPE.
    caller.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answerer->Status() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(answerer->Status(), 0);
    Record record{};
    EXPECT_NE(answerer->SendBuffer(record), Project1::S_OK);
    EXPECT_NE(answerer->ReceiveBuffer(record), Project1::S_OK);
}

TEST_F(ModemLinkComponent, APhoneBookNumberDialsItsAddress)
{
    ASSERT_EQ(CallEntry("DllRegisterServer"), Project1::S_OK);
    Line answerer = Create();
    Line caller = Create();
    auto [answered, port] = Answer(*answerer);
    {
        // The block closes the settings object so the entry is written before Dial looks the
        // number up.
        QSettings book(folder.filePath(ModemLinkLib::PhoneBookFileName), QSettings::IniFormat);
        book.setValue("0791234567", QString("localhost:%1").arg(port));
    }
    EXPECT_EQ(Dial(*caller, "0791234567"), -1);
    ASSERT_EQ(answered.get(), -1);
    ExpectRecordsCross(*answerer, *caller);
}

TEST_F(ModemLinkComponent, ANumberThatLeadsNowhereFails)
{
    ASSERT_EQ(CallEntry("DllRegisterServer"), Project1::S_OK);
    // None of these is in the phone book or names a listening port, and each dial must return 0 at
    // once rather than ring.
    for (const char *number : {"", "123456", "12a4", "0"}) {
        Line caller = Create();
        EXPECT_EQ(Dial(*caller, number), 0) << number;
    }
    // Nobody answers on a port held but not listening: the dial rings until its time-out.
    const int held = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(held, reinterpret_cast<sockaddr *>(&address), size), 0);
    getsockname(held, reinterpret_cast<sockaddr *>(&address), &size);
    Line caller = Create();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Dial(*caller, std::to_string(ntohs(address.sin_port)), 300.0f), 0);
    const auto took = std::chrono::steady_clock::now() - started;
    // The dial must last roughly its 300 ms time-out, neither ending early nor hanging.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(3));
    close(held);
}

TEST_F(ModemLinkComponent, AWaitForACallEndsAtItsTimeOut)
{
    ASSERT_EQ(CallEntry("DllRegisterServer"), Project1::S_OK);
    Line answerer = Create();
    Call c;
    c.connectTimeout = 200.0f;
    // Nobody dials, so the wait gives up after 200 ms and returns 0.
    EXPECT_EQ(answerer->AwaitCall(c.title, c.zero1, c.minus1, c.minus2, c.connectTimeout, c.receiveTimeout,
                                  c.zero2),
              0);
}

TEST_F(ModemLinkComponent, WithoutRegistrationTheErrorSaysSo)
{
    QString error;
    // Before registration the registry lacks the entry, and the message says so differently from
    // after unregistration below.
    EXPECT_FALSE(Create(&error));
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();

    ASSERT_EQ(CallEntry("DllRegisterServer"), Project1::S_OK);
    EXPECT_TRUE(Create());
    ASSERT_EQ(CallEntry("DllUnregisterServer"), Project1::S_OK);
    EXPECT_FALSE(Create(&error));
    EXPECT_TRUE(error.startsWith("Cannot create the component {087910D6-AC34-4399-A76E-67352AE9B83E}"))
        << error.toStdString();
    EXPECT_TRUE(error.contains("is not registered")) << error.toStdString();
    EXPECT_TRUE(error.endsWith("Register it.")) << error.toStdString();
}

TEST_F(ModemLinkComponent, TheLibraryTellsItsVersionAndWhenItIsInUse)
{
    auto version = reinterpret_cast<ulvo::UlvoComponentVersionFunction>(
        dlsym(library, ulvo::UlvoComponentVersionSymbol));
    ASSERT_NE(version, nullptr);
    // The library must report the same ABI version the loader was built against.
    EXPECT_EQ(version(), ulvo::UlvoComponentAbiVersion);
    ASSERT_EQ(CallEntry("DllRegisterServer"), Project1::S_OK);
    Line line = Create();
    // S_FALSE while a line is alive, S_OK once it is released, so the loader knows when unloading
    // is allowed.
    EXPECT_EQ(CallEntry("DllCanUnloadNow"), Project1::S_FALSE);
    line.reset();
    EXPECT_EQ(CallEntry("DllCanUnloadNow"), Project1::S_OK);
    // Internal C++ symbols must not be exported; only the entry points are visible through dlsym.
    EXPECT_EQ(dlsym(library, "_ZN9modemlink15ModemLinkObject9InstancesEv"), nullptr)
        << "only the entry points";
}

// The link layer's calls through the real component: a call, the handshake, and a missing
// registration, which starts nothing and leaves the link flags clean.
TEST_F(ModemLinkComponent, TheLinkLayerCallsAndShakesHandsThroughTheComponent)
{
    ulvo::testing::RecordingHost host;
    ulvo::ResetProgramGlobal();
    ulvo::ProgramGlobal &g = ulvo::Global();
    // Both flags are set beforehand so the test shows that a failed call clears them.
    g.MssgArrived = ulvo::kTrue;
    g.CommBusy = ulvo::kTrue;
    // With nothing registered the call fails and the host gets exactly one message naming the
    // cause.
    EXPECT_FALSE(ulvo::CallForMatch(host, "1234"));
    EXPECT_FALSE(g.MssgArrived || g.CommBusy);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_NE(host.calls[0].find("is not registered"), std::string::npos) << host.calls[0];

    ASSERT_EQ(CallEntry("DllRegisterServer"), Project1::S_OK);
    Line answerer = Create();
    auto [answered, port] = Answer(*answerer);
    g.IamCaller = ulvo::kTrue;
    g.MssgArrived = ulvo::kTrue;
    ASSERT_TRUE(ulvo::CallForMatch(host, std::to_string(port)));
    EXPECT_FALSE(g.MssgArrived) << "a new link starts clean";
    ASSERT_EQ(answered.get(), -1);
    // This thread plays the far game: it receives the hello record and answers with LinkHelloReply
    // in its first byte, which CheckConnection waits for before setting CanSend.
    auto replied = std::async(std::launch::async, [&answerer] {
        Record hello{};
        if (answerer->ReceiveBuffer(hello) != Project1::S_OK) {
            return false;
        }
        hello[0] = ulvo::LinkHelloReply;
        return answerer->SendBuffer(hello) == Project1::S_OK;
    });
    EXPECT_TRUE(ulvo::CheckConnection());
    EXPECT_TRUE(replied.get());
    EXPECT_TRUE(g.CanSend);
    // Clears the global flags so later tests do not inherit this link's state.
    ulvo::ResetProgramGlobal();
}

} // namespace
