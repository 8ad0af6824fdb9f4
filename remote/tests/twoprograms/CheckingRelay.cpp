/*
 * A loopback relay that sits between two programs on its own thread: it listens on a port the
 * system picks, accepts one caller, then connects to the answerer and forwards fixed-size records
 * both ways. Each record other than a heartbeat is logged and checked for an unknown kind or bytes
 * its kind may not carry. The test can change one byte of a chosen record, stop forwarding or cut
 * after a number of records, cut once given files all exist, or switch to flooding one side with
 * injected records. The setters and readers share the relay thread's state under mutex_, and the
 * destructor sets stop_ and joins the thread.
 */
#include "CheckingRelay.h"

#include "remote/LinkLayer.h"
#include "remote/modemlink/HangUp.h"
#include "remote/modemlink/include/ModemLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace remotetest {

namespace {

sockaddr_in Loopback(uint16_t port)
{
    // Zero-initialised so the padding is clear; port 0 lets the system pick a free port, which the
    // constructor reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Connects to the answerer, which may still be starting to listen: tried for up to 30 s.
int ConnectWithin30s(uint16_t port)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        // Each try uses a new socket, since the one whose connect failed is closed before the 20
        // ms pause.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(port);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return fd;
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

bool SendAll(int fd, const uint8_t *data, std::size_t size)
{
    while (size > 0) {
        // send may write only part of the data, so the loop moves on by what went out.
        // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE, and that
        // error, like a result of 0, gives false.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// The bytes a record of the kind may carry besides byte 0.
bool MayCarry(int kind, int index)
{
    // Any kind not named here must be all zeros after byte 0; a deal may carry bytes 1 to 52, and
    // a hello only the marker's span starting at LinkMarkerAt.
    switch (kind) {
    case ulvo::LinkCard:
    case ulvo::LinkRedealAnswer:
        return index == 1;
    case ulvo::LinkDeal:
        return index >= 1 && index <= 52;
    case ulvo::LinkHello:
    case ulvo::LinkHelloReply:
        return index >= static_cast<int>(ulvo::LinkMarkerAt) &&
               index < static_cast<int>(ulvo::LinkMarkerAt + ulvo::LinkMarker.size());
    default:
        return false;
    }
}

// The machine's monotonic clock in ms, which the programs report their times by too.
double NowMs()
{
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// One record of an injection: the kind and zeros, or junk that follows no layout and has no kind.
void FillInjected(uint8_t *record, int kind)
{
    for (std::size_t i = 0; i < ulvo::LinkRecordSize; ++i)
        record[i] = kind == CheckingRelay::Injection::Junk ? static_cast<uint8_t>(0xA5 ^ (i * 151)) : 0;
    if (kind != CheckingRelay::Injection::Junk)
        record[0] = static_cast<uint8_t>(kind);
}

// The link's own keep-alive record, which the game never sees: kind byte and zeros only.
bool IsHeartbeat(const std::vector<uint8_t> &record)
{
    // A record with any nonzero byte after the heartbeat kind is not a heartbeat and is checked as
    // a game record.
    return record[0] == ModemLinkLib::HeartbeatKind &&
           std::all_of(record.begin() + 1, record.end(), [](uint8_t byte) { return byte == 0; });
}

} // namespace

CheckingRelay::CheckingRelay(uint16_t answererPort) : answererPort_(answererPort)
{
    // Bound to port 0, so getsockname is what reveals the chosen port; the backlog of 1 matches
    // the single caller Run accepts.
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    ::bind(listenFd_, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    ::listen(listenFd_, 1);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&bound), &length);
    listenPort_ = ntohs(bound.sin_port);
    thread_ = std::thread([this] { Run(); });
}

CheckingRelay::~CheckingRelay()
{
    // Run's loops poll with 50 ms timeouts and check stop_ on each pass, which lets join return.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

void CheckingRelay::SetTamper(const Tamper &tamper)
{
    const std::lock_guard lock(mutex_);
    tamper_ = tamper;
    // Cleared in Pass once the nth matching record has been changed, so each SetTamper changes one
    // record.
    tampering_ = true;
}

void CheckingRelay::InjectAfter(const Injection &injection)
{
    const std::lock_guard lock(mutex_);
    injection_ = injection;
}

bool CheckingRelay::InjectionDue() const
{
    const std::lock_guard lock(mutex_);
    // A negative afterRecords means no injection. With afterRecords 5, the injection is due once
    // five game records have been forwarded.
    return injection_.afterRecords >= 0 && forwarded_ >= injection_.afterRecords;
}

bool CheckingRelay::Inject(const Injection &injection, int fd)
{
    // A whole number of records, written round and round.
    std::vector<uint8_t> records(64 * ulvo::LinkRecordSize);
    // The buffer holds a whole number of records, so `sent % records.size()` resumes a partial
    // send inside the right record, keeping records aligned on the wire. A count of 0 sends until
    // stop_ or a closed side.
    for (std::size_t at = 0; at < records.size(); at += ulvo::LinkRecordSize)
        FillInjected(records.data() + at, injection.kind);
    const uint64_t total = uint64_t(injection.count) * ulvo::LinkRecordSize;
    uint64_t sent = 0;
    bool open = true;
    injectionStartedMs_ = NowMs();
    while (open && !stop_ && (total == 0 || sent < total)) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const std::size_t at = sent % records.size();
        // With count 100, total is 100 records, so each send is capped at the end of the buffer
        // and at what is still owed.
        const std::size_t size =
            std::min<uint64_t>(records.size() - at, total == 0 ? records.size() : total - sent);
        const ssize_t n = ::send(fd, records.data() + at, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<uint64_t>(n);
            injected_ = static_cast<int>(sent / ulvo::LinkRecordSize);
        }
        // errno is read only when n is not positive. A full buffer or an interruption keeps the
        // injection going, while a return of 0 or any other error ends it as closed.
        open = n > 0 || (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
    injectionEndedMs_ = NowMs();
    return open;
}

void CheckingRelay::CutWhenFilesExist(std::vector<std::string> paths)
{
    const std::lock_guard lock(mutex_);
    cutFiles_ = std::move(paths);
}

bool CheckingRelay::CutFilesExist() const
{
    const std::lock_guard lock(mutex_);
    // An empty list never cuts.
    return !cutFiles_.empty() && std::all_of(cutFiles_.begin(), cutFiles_.end(), [](const std::string &path) {
        return ::access(path.c_str(), F_OK) == 0;
    });
}

std::vector<CheckingRelay::Logged> CheckingRelay::Log() const
{
    const std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> CheckingRelay::Problems() const
{
    const std::lock_guard lock(mutex_);
    return problems_;
}

void CheckingRelay::Check(const uint8_t *record, bool fromCaller)
{
    const std::lock_guard lock(mutex_);
    const int kind = record[0];
    // Records are logged even when silenced, so the log shows what each side sent, not what was
    // delivered.
    log_.push_back({fromCaller, kind});
    const std::string side = fromCaller ? "caller" : "answerer";
    if (!ulvo::LinkKindName(kind))
        problems_.push_back(side + " sent unknown kind " + std::to_string(kind));
    for (int i = 1; i < static_cast<int>(ulvo::LinkRecordSize); ++i) {
        if (record[i] != 0 && !MayCarry(kind, i)) {
            problems_.push_back(side + " kind " + std::to_string(kind) + " byte " + std::to_string(i) +
                                " is " + std::to_string(record[i]));
            // Only the first byte that breaks the carry rule is reported for each record.
            break;
        }
    }
}

// Passes on every whole record that has come from `from`; false when a side has closed.
bool CheckingRelay::Pass(int from, int to, std::vector<uint8_t> &pending, bool fromCaller)
{
    uint8_t buffer[4096];
    // Partial records stay in pending until the next call completes them. A return of 0 means the
    // side has closed, and an error counts as open only for EAGAIN or EINTR.
    const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
    if (got <= 0)
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    pending.insert(pending.end(), buffer, buffer + got);
    while (pending.size() >= ulvo::LinkRecordSize) {
        std::vector<uint8_t> record(pending.begin(), pending.begin() + ulvo::LinkRecordSize);
        pending.erase(pending.begin(), pending.begin() + ulvo::LinkRecordSize);
        // forwarded_ stops growing while silenced, so once the silence point is reached the line
        // stays silent.
        const bool silenced = silenceAfter_ >= 0 && forwarded_ >= silenceAfter_;
        // Heartbeats go through untouched and uncounted while the line is forwarded, so the
        // game's records alone decide the cut, silence and tamper points and the logged sequence.
        if (IsHeartbeat(record)) {
            if (!silenced) {
                if (!SendAll(to, record.data(), record.size()))
                    return false;
                ++heartbeats_;
            }
            continue;
        }
        Check(record.data(), fromCaller);
        {
            const std::lock_guard lock(mutex_);
            const bool matches = tamper_.kind == Tamper::AnyContract
                                     ? record[0] >= ulvo::LinkContract && record[0] <= ulvo::LinkContractLast
                                     : record[0] == tamper_.kind;
            if (tampering_ && tamper_.fromCaller == fromCaller && matches) {
                uint8_t &target = record[tamper_.byteIndex];
                // Every matching record is counted, but only the nth is changed. With nth 3 and
                // CopyPrevious, the third record's byte takes the second record's byte at
                // byteIndex, because tamperPrevious_ keeps each matching record's byte after any
                // change.
                if (++tamperSeen_ == tamper_.nth) {
                    target = static_cast<uint8_t>(tamper_.value == Tamper::CopyPrevious  ? tamperPrevious_
                                                  : tamper_.value == Tamper::CopyByteOne ? record[1]
                                                                                         : tamper_.value);
                    tampering_ = false;
                }
                tamperPrevious_ = target;
            }
        }
        if (silenced)
            continue;
        if (!SendAll(to, record.data(), record.size()))
            return false;
        ++forwarded_;
        // Returning false ends Run's forwarding loop just as a closed side does.
        if (cutAfter_ >= 0 && forwarded_ >= cutAfter_)
            return false;
        // Returns at once so Run can inject. Any records still in pending are never forwarded.
        if (InjectionDue())
            return true;
    }
    return true;
}

void CheckingRelay::Run()
{
    pollfd accepting{listenFd_, POLLIN, 0};
    int caller = -1;
    // The 50 ms poll lets stop_ end the wait when no caller comes, and in that case the answerer
    // is never contacted.
    while (!stop_ && caller < 0) {
        if (::poll(&accepting, 1, 50) > 0)
            caller = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (caller < 0)
        return;
    // The answerer is connected only after the caller has arrived.
    const int answerer = ConnectWithin30s(answererPort_);
    if (answerer < 0) {
        const std::lock_guard lock(mutex_);
        problems_.push_back("the answerer could not be reached");
        ::close(caller);
        return;
    }
    std::vector<uint8_t> fromCaller, fromAnswerer;
    pollfd sides[2] = {{caller, POLLIN, 0}, {answerer, POLLIN, 0}};
    bool open = true;
    while (!stop_ && open && !InjectionDue()) {
        if (CutFilesExist())
            break;
        if (::poll(sides, 2, 50) <= 0)
            continue;
        // POLLHUP and POLLERR are also passed to Pass, so its recv reports the closed side.
        if (sides[0].revents & (POLLIN | POLLHUP | POLLERR))
            open = Pass(caller, answerer, fromCaller, true);
        // Once the caller side has closed, the answerer is not read in the same pass.
        if (open && (sides[1].revents & (POLLIN | POLLHUP | POLLERR)))
            open = Pass(answerer, caller, fromAnswerer, false);
    }
    if (open && !stop_ && InjectionDue()) {
        Injection injection;
        {
            const std::lock_guard lock(mutex_);
            injection = injection_;
        }
        // Unless thenClose is set, an injection that ends with the line open keeps both sockets
        // open and unread until stop_.
        if (Inject(injection, injection.toCaller ? caller : answerer) && !injection.thenClose) {
            while (!stop_)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // cut_ is true when Run ended on its own, not through the destructor.
    cut_ = !stop_;
    // What was passed on last (a leaving side's LinkQuit) must still reach the other side.
    modemlink::HangUp(caller, std::chrono::seconds(1));
    modemlink::HangUp(answerer, std::chrono::seconds(1));
}

} // namespace remotetest
