// The modem-link object's TCP line and how it finds a peer gone: the socket's keepalive for a
// machine that stops answering, and the line's own heartbeats for a peer that keeps its socket
// open but says nothing (here a forwarder between the two lines that stops forwarding). A peer
// that is merely quiet is never lost, and no heartbeat ever reaches the program.

#include "remote/modemlink/HangUp.h"
#include "remote/modemlink/ModemLinkObject.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <future>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace {

using modemlink::ModemLinkObject;
using ModemLinkLib::Record;
using namespace std::chrono_literals;

// Shortened for the tests; the product's are 5000 and 40000 ms.
constexpr auto Heartbeat = 150ms;
constexpr auto Silence = 1200ms;
// Room for a loaded machine (and the sanitizers) to schedule the line's thread.
constexpr auto Slack = 800ms;

// The line reads its timing once per process, in the first line's thread, which may start only
// after that test has ended: so the shortened values stand for the whole process, set before any
// test runs and never taken back.
class ShortTiming : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv(ModemLinkLib::HeartbeatIntervalVariable, QByteArray::number(int(Heartbeat.count())));
        qputenv(ModemLinkLib::SilenceLimitVariable, QByteArray::number(int(Silence.count())));
    }
};
const auto *const shortTiming = ::testing::AddGlobalTestEnvironment(new ShortTiming);

int Option(int fd, int level, int name)
{
    int value = -1;
    socklen_t size = sizeof value;
    EXPECT_EQ(getsockopt(fd, level, name, &value, &size), 0);
    return value;
}

Record Filled(uint8_t kind, std::size_t at = 0, uint8_t value = 0)
{
    Record record{};
    record[0] = kind;
    record[at] = at == 0 ? kind : value;
    return record;
}

// Between the caller and the answerer: passes bytes both ways until Silence(), then keeps both
// sockets open and passes nothing more, like a relay that stopped forwarding.
class Forwarder
{
public:
    explicit Forwarder(uint16_t onward) : onward_(onward)
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr *>(&address), size);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~Forwarder()
    {
        stop_ = true;
        thread_.join();
        for (int fd : {listener_, caller_, answerer_}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    uint16_t Port() const { return port_; }
    void Silence() { silent_ = true; }

private:
    static sockaddr_in Loopback(uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void Run()
    {
        pollfd accepting{listener_, POLLIN, 0};
        while (!stop_ && poll(&accepting, 1, 50) != 1) {
        }
        if (stop_) {
            return;
        }
        caller_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        answerer_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(onward_);
        connect(answerer_, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        pollfd sides[2] = {{caller_, POLLIN, 0}, {answerer_, POLLIN, 0}};
        while (!stop_) {
            if (silent_ || poll(sides, 2, 50) <= 0) {
                std::this_thread::sleep_for(10ms);
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                char buffer[4096];
                const ssize_t n =
                    (sides[i].revents & POLLIN) ? recv(sides[i].fd, buffer, sizeof buffer, 0) : 0;
                if (n > 0) {
                    send(sides[1 - i].fd, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL);
                }
            }
        }
    }

    uint16_t onward_;
    uint16_t port_ = 0;
    int listener_ = -1, caller_ = -1, answerer_ = -1;
    std::atomic<bool> silent_{false}, stop_{false};
    std::thread thread_;
};

class ModemLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registry.isValid());
        qputenv("ULVO_COMPONENT_REGISTRY", registry.filePath("components.ini").toUtf8());
        qputenv(ModemLinkLib::ListenPortVariable, "0");
        QSettings book(registry.filePath(ModemLinkLib::PhoneBookFileName), QSettings::IniFormat);
        book.setValue("Line/ListenAddress", "127.0.0.1");
    }
    void TearDown() override
    {
        for (const char *name : {"ULVO_COMPONENT_REGISTRY", ModemLinkLib::ListenPortVariable}) {
            qunsetenv(name);
        }
    }

    // The caller dials the answerer, through a forwarder when one is made; each receive may wait
    // receiveTimeoutMs.
    void Connect(float receiveTimeoutMs, std::unique_ptr<Forwarder> *forwarder = nullptr)
    {
        auto answered = std::async(std::launch::async, [this, receiveTimeoutMs] {
            std::string title = "Ulvo 2000";
            int32_t zero = 0, minus1 = -1, minus2 = -1, zero2 = 0;
            float connect = 5000.0f, receive = receiveTimeoutMs;
            return answerer.AwaitCall(title, zero, minus1, minus2, connect, receive, zero2);
        });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (answerer.ListenPort() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        int32_t port = answerer.ListenPort();
        if (forwarder) {
            *forwarder = std::make_unique<Forwarder>(static_cast<uint16_t>(port));
            port = (*forwarder)->Port();
        }
        std::string title = "Ulvo 2000", number = std::to_string(port);
        int32_t zero = 0, minus1 = -1, minus2 = -1, zero2 = 0;
        float connect = 5000.0f, receive = receiveTimeoutMs;
        ASSERT_EQ(caller.Dial(number, title, zero, minus1, minus2, connect, receive, zero2), -1);
        ASSERT_EQ(answered.get(), -1);
    }

    // One record each way arrives as sent.
    void ExpectRecordsCross()
    {
        for (auto [from, to, kind] : {std::tuple{&caller, &answerer, 55}, {&answerer, &caller, 56}}) {
            Record sent = Filled(static_cast<uint8_t>(kind), 1, 17);
            ASSERT_EQ(from->SendBuffer(sent), Project1::S_OK);
            Record got{};
            ASSERT_EQ(to->ReceiveBuffer(got), Project1::S_OK);
            EXPECT_EQ(got, sent);
        }
    }

    QTemporaryDir registry;
    ModemLinkObject answerer;
    ModemLinkObject caller;
};

TEST_F(ModemLine, TheSocketFindsAMachineThatStopsAnsweringWithinThirtyToSixtySeconds)
{
    Connect(5000.0f);
    for (const ModemLinkObject *line : {&caller, &answerer}) {
        const int fd = line->Descriptor();
        ASSERT_GE(fd, 0);
        EXPECT_EQ(Option(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        // Silence is probed after the idle time; unanswered probes or data end the line.
        const int probes = Option(fd, IPPROTO_TCP, TCP_KEEPIDLE) +
                           Option(fd, IPPROTO_TCP, TCP_KEEPINTVL) * Option(fd, IPPROTO_TCP, TCP_KEEPCNT);
        EXPECT_GE(probes, 30);
        EXPECT_LE(probes, 60);
        const int userTimeout = Option(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
        EXPECT_GE(userTimeout, 30000);
        EXPECT_LE(userTimeout, 60000);
    }
}

// The forwarder stops passing anything on while both sockets stay open: the kernels still answer
// each other's keepalive, so only the missing heartbeats tell. Both ends find the line lost
// within the limit, even when the program called nothing meanwhile, and a receive that waits
// ends then rather than at its own much later time-out.
TEST_F(ModemLine, APeerThatFallsSilentIsLostOnBothEndsWithinTheLimit)
{
    std::unique_ptr<Forwarder> forwarder;
    Connect(20000.0f, &forwarder);
    ExpectRecordsCross();
    forwarder->Silence();
    const auto silenced = std::chrono::steady_clock::now();
    auto waiting = std::async(std::launch::async, [this] {
        Record record{};
        return caller.ReceiveBuffer(record);
    });

    std::this_thread::sleep_for(Silence / 2);
    EXPECT_EQ(answerer.Status(), 0) << "not lost before the limit";
    std::this_thread::sleep_until(silenced + Silence + Heartbeat + Slack);
    EXPECT_NE(caller.Status(), 0);
    EXPECT_NE(answerer.Status(), 0);
    ASSERT_EQ(waiting.wait_until(silenced + Silence + Heartbeat + 2 * Slack), std::future_status::ready);
    EXPECT_EQ(waiting.get(), Project1::E_FAIL);
    Record record{};
    EXPECT_EQ(answerer.SendBuffer(record), Project1::E_FAIL);
}

// Nobody sends anything for several limits, one side's program even blocked in a receive all that
// time: the line stays, and the only record the program is given is the one the peer sent.
TEST_F(ModemLine, AQuietPeerIsNeverLostAndItsHeartbeatsNeverReachTheProgram)
{
    Connect(20000.0f);
    auto waiting = std::async(std::launch::async, [this] {
        Record record{};
        const auto result = caller.ReceiveBuffer(record);
        return std::pair{result, record};
    });
    std::this_thread::sleep_for(3 * Silence);
    EXPECT_EQ(answerer.RecordWaiting(), 0);
    EXPECT_EQ(answerer.Status(), 0);
    EXPECT_EQ(caller.Status(), 0);
    EXPECT_EQ(waiting.wait_for(0s), std::future_status::timeout);

    const Record sent = Filled(51);
    Record copy = sent;
    ASSERT_EQ(answerer.SendBuffer(copy), Project1::S_OK);
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    const auto [result, got] = waiting.get();
    EXPECT_EQ(result, Project1::S_OK);
    EXPECT_EQ(got, sent);
    EXPECT_EQ(caller.RecordWaiting(), 0);
    ExpectRecordsCross();
}

// A line on one end of a connection, the test writing and reading raw bytes on the other.
class LineAndRawEnd : public ::testing::Test
{
protected:
    void TearDown() override
    {
        line.reset();
        close(raw);
    }

    std::unique_ptr<ModemLinkObject> line;
    int raw = -1;
};

// The connection is a socket pair.
class RawPeer : public LineAndRawEnd
{
protected:
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        line = std::make_unique<ModemLinkObject>(fds[0], 2000);
        raw = fds[1];
    }
};

// The peer's bytes come in pieces that split records and heartbeats anywhere; heartbeats are
// dropped only as whole records at record boundaries, and a record of the heartbeat's kind
// carrying anything else is the program's.
TEST_F(RawPeer, HeartbeatsAreDroppedAsWholeRecordsOnlyWhereverTheBytesSplit)
{
    const Record heartbeat = Filled(ModemLinkLib::HeartbeatKind);
    const Record card = Filled(55, 1, 23);
    const Record notHeartbeat = Filled(ModemLinkLib::HeartbeatKind, 200, 1);
    // A heartbeat's bytes inside a record, off the boundary.
    const Record lookalike = Filled(55, 1, ModemLinkLib::HeartbeatKind);
    std::vector<uint8_t> stream;
    for (const Record *r :
         {&heartbeat, &card, &heartbeat, &notHeartbeat, &heartbeat, &lookalike, &heartbeat}) {
        stream.insert(stream.end(), r->begin(), r->end());
    }
    struct Piece
    {
        std::size_t end;
        int16_t wholeRecordWaiting;
    };
    // Each piece ends where the table says; the line then holds a record for the program or not.
    const Piece pieces[] = {{256, 0},         {356, 0},       {512 + 128, -1}, {768 + 100, -1},
                            {1024 + 255, -1}, {1536 + 1, -1}, {1792, -1}};
    std::size_t at = 0;
    for (const Piece &piece : pieces) {
        ASSERT_EQ(send(raw, stream.data() + at, piece.end - at, MSG_NOSIGNAL), ssize_t(piece.end - at));
        at = piece.end;
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(line->RecordWaiting(), piece.wholeRecordWaiting) << "after byte " << piece.end;
        EXPECT_EQ(line->Status(), 0) << "after byte " << piece.end;
    }
    for (const Record *expected : {&card, &notHeartbeat, &lookalike}) {
        Record got{};
        ASSERT_EQ(line->ReceiveBuffer(got), Project1::S_OK);
        EXPECT_EQ(got, *expected);
    }
    EXPECT_EQ(line->RecordWaiting(), 0);
}

// The program sends while the line's thread sends heartbeats whenever it falls idle: on the wire
// every record is whole, each heartbeat is the published kind with zeros, and the program's
// records come in their order.
TEST_F(RawPeer, HeartbeatsGoOutWholeBetweenTheProgramsRecords)
{
    constexpr int Records = 16;
    std::atomic<bool> sent{false};
    // Everything the line writes, until it has sent its last record and the wire is quiet; the
    // test's end of the wire sends heartbeats of its own, or the line would find it silent.
    auto reading = std::async(std::launch::async, [this, &sent] {
        std::vector<uint8_t> bytes;
        const Record heartbeat = Filled(ModemLinkLib::HeartbeatKind);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        auto beat = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::chrono::steady_clock::now() >= beat) {
                send(raw, heartbeat.data(), heartbeat.size(), MSG_NOSIGNAL);
                beat += Heartbeat;
            }
            pollfd p{raw, POLLIN, 0};
            uint8_t buffer[4096];
            const bool done = sent;
            if (poll(&p, 1, 20) == 1) {
                const ssize_t n = recv(raw, buffer, sizeof buffer, 0);
                bytes.insert(bytes.end(), buffer, buffer + std::max<ssize_t>(n, 0));
            } else if (done) {
                break;
            }
        }
        return bytes;
    });
    struct Done
    {
        std::atomic<bool> &sent;
        ~Done() { sent = true; }
    } done{sent};
    for (int i = 0; i < Records; ++i) {
        Record record = Filled(55, 1, static_cast<uint8_t>(i + 1));
        ASSERT_EQ(line->SendBuffer(record), Project1::S_OK);
        // About one heartbeat interval, so that heartbeats fall due close to the sends.
        std::this_thread::sleep_for(Heartbeat + std::chrono::milliseconds(i % 5 - 2));
    }
    std::this_thread::sleep_for(2 * Heartbeat);
    Record last = Filled(56);
    ASSERT_EQ(line->SendBuffer(last), Project1::S_OK);
    sent = true;
    EXPECT_EQ(line->RecordWaiting(), 0);
    const std::vector<uint8_t> bytes = reading.get();

    ASSERT_EQ(bytes.size() % ModemLinkLib::RecordSize, 0u);
    int next = 1, heartbeats = 0;
    for (std::size_t at = 0; at < bytes.size(); at += ModemLinkLib::RecordSize) {
        Record got;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), got.size(), got.begin());
        if (got == Filled(ModemLinkLib::HeartbeatKind)) {
            ++heartbeats;
        } else if (next <= Records) {
            EXPECT_EQ(got, Filled(55, 1, static_cast<uint8_t>(next++))) << "record at byte " << at;
        } else {
            EXPECT_EQ(got, Filled(56)) << "record at byte " << at;
            ++next;
        }
    }
    EXPECT_EQ(next, Records + 2) << "every record of the program, once";
    EXPECT_GT(heartbeats, 0);
}

// A peer closes right after a burst of records: the line is lost at once, while every record of
// the burst, and the LinkQuit after it, can still be read in order.
TEST_F(RawPeer, AClosedLineIsLostAtOnceWhileItsRecordsStayReadableInOrder)
{
    constexpr int Burst = 1000;
    auto numbered = [](int i) {
        Record record = Filled(55, 1, static_cast<uint8_t>(i % 250 + 1));
        record[2] = static_cast<uint8_t>(i / 250);
        return record;
    };
    std::vector<uint8_t> bytes;
    for (int i = 0; i < Burst; ++i) {
        const Record record = numbered(i);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    const Record quit = Filled(51);
    bytes.insert(bytes.end(), quit.begin(), quit.end());
    // More than the socket holds: the line reads while the peer writes.
    auto writing = std::async(std::launch::async, [this, &bytes] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = send(raw, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            at += static_cast<std::size_t>(n);
        }
        close(raw);
        raw = -1;
        return true;
    });
    ASSERT_EQ(writing.wait_for(5s), std::future_status::ready);
    ASSERT_TRUE(writing.get());
    const auto closed = std::chrono::steady_clock::now();
    while (line->Status() == 0 && std::chrono::steady_clock::now() < closed + Slack) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_NE(line->Status(), 0) << "lost within the slack of the close, whatever is queued";
    EXPECT_NE(line->RecordWaiting(), 0);
    for (int i = 0; i < Burst; ++i) {
        Record got{};
        ASSERT_EQ(line->ReceiveBuffer(got), Project1::S_OK) << "record " << i;
        ASSERT_EQ(got, numbered(i)) << "record " << i;
    }
    Record got{};
    ASSERT_EQ(line->ReceiveBuffer(got), Project1::S_OK);
    EXPECT_EQ(got, quit);
    EXPECT_EQ(line->RecordWaiting(), 0);
    EXPECT_EQ(line->ReceiveBuffer(got), Project1::E_FAIL);
    EXPECT_EQ(line->SendBuffer(got), Project1::E_FAIL);
}

// The threads of this process.
std::set<pid_t> Threads()
{
    std::set<pid_t> threads;
    if (DIR *tasks = opendir("/proc/self/task")) {
        while (const dirent *task = readdir(tasks)) {
            if (task->d_name[0] != '.') {
                threads.insert(static_cast<pid_t>(std::stol(task->d_name)));
            }
        }
        closedir(tasks);
    }
    return threads;
}

// Keeps one thread inside a signal handler until let go: how a busy machine leaves a thread
// unscheduled for a while.
std::atomic<bool> frozenInside{false}, keepFrozen{false};
void StayFrozen(int)
{
    frozenInside = true;
    while (keepFrozen) {
        const timespec pause{0, 1'000'000};
        nanosleep(&pause, nullptr);
    }
    frozenInside = false;
}

// The line's own thread does not run for longer than the silence limit while the peer's
// heartbeats keep arriving: the program's calls read what has arrived before they judge the line,
// so neither a send nor a waiting receive takes the live peer for lost.
class FrozenLineThread : public RawPeer
{
protected:
    void SetUp() override
    {
        const std::set<pid_t> before = Threads();
        RawPeer::SetUp();
        for (pid_t thread : Threads()) {
            if (!before.count(thread)) {
                lineThread = thread;
            }
        }
        struct sigaction action
        {
        };
        action.sa_handler = StayFrozen;
        sigemptyset(&action.sa_mask);
        ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    }
    void TearDown() override
    {
        keepFrozen = false;
        while (frozenInside) {
            std::this_thread::sleep_for(1ms);
        }
        sigaction(SIGUSR1, &previous, nullptr);
        RawPeer::TearDown();
    }

    // Freezes the line's thread while it waits for its next heartbeat: a moment after it has sent
    // one, when it holds no lock.
    void FreezeLineThread()
    {
        ASSERT_GT(lineThread, 0);
        uint8_t beat[ModemLinkLib::RecordSize];
        ASSERT_EQ(recv(raw, beat, sizeof beat, MSG_WAITALL), ssize_t(sizeof beat));
        std::this_thread::sleep_for(Heartbeat / 3);
        keepFrozen = true;
        ASSERT_EQ(syscall(SYS_tgkill, getpid(), lineThread, SIGUSR1), 0);
        while (!frozenInside) {
            std::this_thread::sleep_for(1ms);
        }
    }

    // Heartbeats from the test's end of the wire, one per interval, for `span`.
    void BeatFor(std::chrono::milliseconds span)
    {
        const Record heartbeat = Filled(ModemLinkLib::HeartbeatKind);
        for (auto until = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(Heartbeat)) {
            ASSERT_EQ(send(raw, heartbeat.data(), heartbeat.size(), MSG_NOSIGNAL), ssize_t(heartbeat.size()));
        }
    }

    pid_t lineThread = 0;
    struct sigaction previous
    {
    };
};

TEST_F(FrozenLineThread, TheProgramsCallsCountWhatHasArrivedBeforeJudgingTheLine)
{
    FreezeLineThread();
    BeatFor(Silence + 2 * Heartbeat);
    Record record = Filled(55, 1, 9);
    EXPECT_EQ(line->SendBuffer(record), Project1::S_OK) << "a send";

    auto waiting = std::async(std::launch::async, [this] {
        Record got{};
        const auto result = line->ReceiveBuffer(got);
        return std::pair{result, got};
    });
    BeatFor(Silence + 2 * Heartbeat);
    EXPECT_EQ(waiting.wait_for(0s), std::future_status::timeout) << "a receive that waits";
    const Record sent = Filled(56, 1, 3);
    ASSERT_EQ(send(raw, sent.data(), sent.size(), MSG_NOSIGNAL), ssize_t(sent.size()));
    ASSERT_EQ(waiting.wait_for(Silence + Slack), std::future_status::ready);
    const auto [result, got] = waiting.get();
    EXPECT_EQ(result, Project1::S_OK);
    EXPECT_EQ(got, sent);
    EXPECT_EQ(line->Status(), 0);
}

// A TCP connection over loopback: the raw end (its options already set) is connected, and the
// line's end is returned.
int ConnectOverLoopback(int raw)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
    EXPECT_EQ(listen(listener, 1), 0);
    EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    EXPECT_EQ(connect(raw, reinterpret_cast<sockaddr *>(&address), length), 0);
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    close(listener);
    return fd;
}

// The connection is TCP, and the peer's receive buffer is as small as the kernel allows, so what
// the line sends waits in its own socket until the peer reads.
class SlowReader : public LineAndRawEnd
{
protected:
    void SetUp() override
    {
        raw = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int tiny = 1;
        setsockopt(raw, SOL_SOCKET, SO_RCVBUF, &tiny, sizeof tiny);
        const int fd = ConnectOverLoopback(raw);
        ASSERT_GE(fd, 0);
        const int roomy = 1 << 20;
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &roomy, sizeof roomy);
        line = std::make_unique<ModemLinkObject>(fd, 2000);
    }
};

// The line is released right after its last sends while words of the peer still wait unread in
// its socket and the peer has not yet read what was sent: everything sent before the release
// still reaches the peer, in order, before the line ends there.
TEST_F(SlowReader, EverythingSentBeforeTheReleaseReachesThePeer)
{
    constexpr int Records = 200;
    std::atomic<bool> released = false;
    auto reading = std::async(std::launch::async, [&] {
        while (!released) {
            std::this_thread::sleep_for(1ms);
        }
        // The release has begun (and, without care, is over) before the peer reads a byte.
        std::this_thread::sleep_for(50ms);
        std::vector<uint8_t> bytes;
        uint8_t buffer[4096];
        for (ssize_t n; (n = recv(raw, buffer, sizeof buffer, 0)) > 0;) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    });
    for (int i = 0; i < Records; ++i) {
        Record record = Filled(55, 1, static_cast<uint8_t>(i + 1));
        ASSERT_EQ(line->SendBuffer(record), Project1::S_OK);
    }
    // The line takes no more once more records wait than any game leaves: what the peer says
    // after them stays unread in its socket.
    const Record card = Filled(57, 1, 9);
    std::vector<uint8_t> words;
    for (int i = 0; i < 4200; ++i) {
        words.insert(words.end(), card.begin(), card.end());
    }
    for (std::size_t at = 0; at < words.size();) {
        const ssize_t n = send(raw, words.data() + at, words.size() - at, MSG_NOSIGNAL);
        ASSERT_GT(n, 0);
        at += static_cast<std::size_t>(n);
    }
    // Waited for, not slept on: a line thread that a busy machine held back would otherwise leave
    // the hang-up more than a line ever keeps, and the hang-up rightly gives such a peer up at once.
    const auto flooding = std::chrono::steady_clock::now();
    while (line->Status() == 0 && std::chrono::steady_clock::now() < flooding + 10s) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_NE(line->Status(), 0) << "the line stops taking records";
    ASSERT_EQ(send(raw, card.data(), card.size(), MSG_NOSIGNAL), static_cast<ssize_t>(card.size()));
    released = true;
    line.reset();
    const std::vector<uint8_t> bytes = reading.get();

    int next = 1;
    for (std::size_t at = 0; at + ModemLinkLib::RecordSize <= bytes.size(); at += ModemLinkLib::RecordSize) {
        Record got;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), got.size(), got.begin());
        if (got != Filled(ModemLinkLib::HeartbeatKind)) {
            EXPECT_EQ(got, Filled(55, 1, static_cast<uint8_t>(next++))) << "record at byte " << at;
        }
    }
    EXPECT_EQ(next, Records + 1) << "every record sent before the release";
    EXPECT_EQ(bytes.size() % ModemLinkLib::RecordSize, 0u);
}

// A field of /proc/self/status in kB.
long StatusKb(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// The time this thread has waited for a processor since it began: a call's time without it leaves
// out a busy machine and keeps the call's own waiting.
std::chrono::nanoseconds WaitedForProcessor()
{
    std::ifstream stat("/proc/thread-self/schedstat");
    long long running = 0, waiting = 0;
    stat >> running >> waiting;
    return std::chrono::nanoseconds(waiting);
}

// Writes one record over and over to the socket as fast as it takes them, from a thread of its
// own, until stopped, the socket fails, or 5 s have passed. At most `most` bytes: a line that kept
// everything it was sent must not take the machine's memory.
class Flooder
{
public:
    Flooder(int fd, const Record &record, std::size_t most = std::size_t(256) << 20)
        : thread_([this, fd, record, most] { Run(fd, record, most); })
    {
    }
    ~Flooder()
    {
        stop_ = true;
        thread_.join();
    }

private:
    void Run(int fd, const Record &record, std::size_t most)
    {
        std::vector<uint8_t> records;
        for (int i = 0; i < 1024; ++i) {
            records.insert(records.end(), record.begin(), record.end());
        }
        std::size_t written = 0;
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!stop_ && written < most && std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 10) <= 0) {
                continue;
            }
            const std::size_t at = written % records.size();
            const ssize_t n = send(fd, records.data() + at, records.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                return;
            }
        }
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct Flood
{
    const char *name;
    Record record;
};

Record Junk()
{
    Record record;
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<uint8_t>(0xA5 ^ (i * 151));
    }
    return record;
}

// The peer is at the other end of a TCP connection over loopback, as the program's peer is.
void PrintTo(const Flood &flood, std::ostream *out)
{
    *out << flood.name;
}

class FloodingPeer : public LineAndRawEnd, public ::testing::WithParamInterface<Flood>
{
protected:
    void SetUp() override
    {
        raw = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int fd = ConnectOverLoopback(raw);
        ASSERT_GE(fd, 0);
        line = std::make_unique<ModemLinkObject>(fd, 2000);
    }
};

// A peer sends as fast as the socket takes it and reads nothing: the line ends as a fault within
// seconds and takes no more, no call of the program waits while the line reads, and the release
// is over within the hang-up's limit although the peer goes on writing.
TEST_P(FloodingPeer, IsCutAsAFaultWhileTheProgramsCallsGoOnAndMemoryStaysBounded)
{
    const long peakBefore = StatusKb("VmHWM");
    const Flooder flooder(raw, GetParam().record);
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration longestCall{};
    int16_t status = 0;
    while (status == 0 && std::chrono::steady_clock::now() < started + 3s) {
        const auto waited = WaitedForProcessor();
        const auto calling = std::chrono::steady_clock::now();
        status = line->Status();
        const auto took = std::chrono::steady_clock::now() - calling;
        longestCall = std::max(longestCall, took - (WaitedForProcessor() - waited));
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_NE(status, 0) << "cut within 3 s";
    EXPECT_LT(longestCall, 100ms)
        << "a call of the program waited for the line's reading, not for a processor";
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(StatusKb("VmHWM") - peakBefore, 16 * 1024) << "kB more at the peak";
    const auto releasing = std::chrono::steady_clock::now();
    line.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - releasing, modemlink::HangUpLimit + Slack);
}

INSTANTIATE_TEST_SUITE_P(Floods, FloodingPeer,
                         ::testing::Values(Flood{"LinkIdle", Filled(50)},
                                           Flood{"Heartbeats", Filled(ModemLinkLib::HeartbeatKind)},
                                           Flood{"Junk", Junk()}),
                         [](const auto &info) { return std::string(info.param.name); });

// The hang-up reads and drops what comes until the peer has taken the last record: a peer that
// never stops writing keeps it neither beyond its own limit nor, once it has sent more than a line
// ever keeps, up to a long limit. The hang-up runs at the lowest priority on one processor with
// the peer's writers, so that its reading falls behind them, as on a busy machine.
TEST(HangUp, EndsWhileThePeerFloods)
{
    struct Case
    {
        std::chrono::milliseconds limit, within;
    };
    // The hang-up runs starved on purpose (one processor, lowest priority, eight writers), so on a
    // loaded machine it may not run for a while: the bounds tell an end from none, and a peer given
    // up at once from one waited on for its whole limit.
    for (const Case &c : {Case{100ms, 100ms + 4 * Slack}, Case{10s, 4 * Slack}}) {
        SCOPED_TRACE(c.limit.count());
        const int raw = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int fd = ConnectOverLoopback(raw);
        ASSERT_GE(fd, 0);
        cpu_set_t all, one;
        ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        {
            std::vector<std::unique_ptr<Flooder>> writers;
            for (int i = 0; i < 8; ++i) {
                writers.push_back(
                    std::make_unique<Flooder>(raw, Filled(50), std::numeric_limits<std::size_t>::max()));
            }
            std::this_thread::sleep_for(300ms);
            const auto started = std::chrono::steady_clock::now();
            std::thread([fd, &c] {
                setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
                modemlink::HangUp(fd, c.limit);
            }).join();
            EXPECT_LT(std::chrono::steady_clock::now() - started, c.within);
        }
        sched_setaffinity(0, sizeof all, &all);
        close(raw);
    }
}

} // namespace
