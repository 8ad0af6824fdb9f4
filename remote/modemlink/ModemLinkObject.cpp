#include "remote/modemlink/ModemLinkObject.h"

#include "remote/modemlink/HangUp.h"
#include "remote/modemlink/PhoneBook.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace modemlink {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> instances{0};

// A dead peer (cable pulled, machine gone) is noticed by keepalive probes after 10 s of silence
// and by the user time-out on unanswered data: about 40 to 55 s in all. A peer whose person only
// thinks answers the probes from its kernel, so it is never taken for lost.
constexpr int KeepIdleSeconds = 10;
constexpr int KeepIntervalSeconds = 5;
constexpr int KeepCount = 6;
constexpr unsigned UserTimeoutMs = 40000;
// How often a refused dial is tried again until its time-out.
constexpr auto RedialPause = std::chrono::milliseconds(100);
// A peer never has more than a few records in flight (the game's link alternates): this many
// unread means a runaway peer, and the line is given up rather than memory.
constexpr std::size_t MostRecordsWaiting = 4096;
// How long a release waits for the peer to take what was sent last (a leaving side's final
// record): on a live line it is there at once, a dead one costs the person no more than this.
constexpr auto HangUpLimit = std::chrono::seconds(1);

// Silence is found at most one interval after the limit: within 35 to 45 s of the peer's last word.
static_assert(ModemLinkLib::SilenceLimitMs >= 30000 &&
              ModemLinkLib::SilenceLimitMs + ModemLinkLib::HeartbeatIntervalMs <= 60000);

struct LineTiming
{
    std::chrono::milliseconds heartbeat{ModemLinkLib::HeartbeatIntervalMs};
    std::chrono::milliseconds silence{ModemLinkLib::SilenceLimitMs};
};

// The product's value, or a shorter one from the environment.
int Shortened(const char *variable, int product)
{
    const char *text = std::getenv(variable);
    const long value = text ? std::strtol(text, nullptr, 10) : 0;
    return value > 0 && value < product ? static_cast<int>(value) : product;
}

const LineTiming &Timing()
{
    static const LineTiming timing{
        std::chrono::milliseconds(
            Shortened(ModemLinkLib::HeartbeatIntervalVariable, ModemLinkLib::HeartbeatIntervalMs)),
        std::chrono::milliseconds(
            Shortened(ModemLinkLib::SilenceLimitVariable, ModemLinkLib::SilenceLimitMs))};
    return timing;
}

bool IsHeartbeat(const ModemLinkLib::Record &record)
{
    return record[0] == ModemLinkLib::HeartbeatKind &&
           std::all_of(record.begin() + 1, record.end(), [](uint8_t b) { return b == 0; });
}

int Milliseconds(float value)
{
    if (!std::isfinite(value) || value < 0) {
        return 0;
    }
    return static_cast<int>(std::min(value, 24.0f * 3600.0f * 1000.0f));
}

int Remaining(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

void SetNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

// One resolved IPv4 or IPv6 address of host:port, or false.
bool Resolve(const std::string &host, uint16_t port, bool passive, sockaddr_storage &address,
             socklen_t &length)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = passive ? AI_PASSIVE : 0;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        return false;
    }
    std::copy_n(reinterpret_cast<const char *>(found->ai_addr), found->ai_addrlen,
                reinterpret_cast<char *>(&address));
    length = found->ai_addrlen;
    freeaddrinfo(found);
    return true;
}

} // namespace

ModemLinkObject::ModemLinkObject()
{
    ++instances;
}

ModemLinkObject::ModemLinkObject(int connectedFd, int receiveTimeoutMs) : ModemLinkObject()
{
    receiveTimeoutMs_ = receiveTimeoutMs;
    Adopt(connectedFd);
}

ModemLinkObject::~ModemLinkObject()
{
    if (thread_.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
        thread_.join();
    }
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
    if (fd_ >= 0) {
        HangUp(fd_, HangUpLimit);
    }
    --instances;
}

int ModemLinkObject::Instances()
{
    return instances;
}

void ModemLinkObject::Release()
{
    delete this;
}

void ModemLinkObject::Adopt(int fd)
{
    fd_ = fd;
    SetNonBlocking(fd_);
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd_, IPPROTO_TCP, TCP_KEEPIDLE, &KeepIdleSeconds, sizeof KeepIdleSeconds);
    setsockopt(fd_, IPPROTO_TCP, TCP_KEEPINTVL, &KeepIntervalSeconds, sizeof KeepIntervalSeconds);
    setsockopt(fd_, IPPROTO_TCP, TCP_KEEPCNT, &KeepCount, sizeof KeepCount);
    setsockopt(fd_, IPPROTO_TCP, TCP_USER_TIMEOUT, &UserTimeoutMs, sizeof UserTimeoutMs);
    lastHeard_ = Clock::now();
    lastSent_ = lastHeard_.time_since_epoch().count();
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        failed_ = true;
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

void ModemLinkObject::Run()
{
    // After every try, the next one waits an interval: a busy or full line is not polled hot.
    Clock::time_point lastTry{};
    for (;;) {
        bool reading = false;
        {
            const std::lock_guard lock(mutex_);
            reading = !failed_ && !peerClosed_;
        }
        const auto due =
            std::max(Clock::time_point(Clock::duration(lastSent_.load())), lastTry) + Timing().heartbeat;
        // A lost line is only waited on until Release; its hang-up would wake poll at once.
        pollfd p[2] = {{reading ? fd_ : -1, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = poll(p, 2, reading ? std::max(Remaining(due), 1) : -1);
        if ((ready < 0 && errno != EINTR) || p[1].revents != 0) {
            return;
        }
        if (p[0].revents != 0) {
            const std::lock_guard lock(mutex_);
            Drain();
        }
        if (reading && Clock::now() >= due) {
            lastTry = Clock::now();
            SendHeartbeatIfIdle();
        }
    }
}

void ModemLinkObject::SendHeartbeatIfIdle()
{
    // The program is sending: that record tells the peer as much as a heartbeat would.
    const std::unique_lock send(sendMutex_, std::try_to_lock);
    if (!send.owns_lock() ||
        Clock::now() < Clock::time_point(Clock::duration(lastSent_.load())) + Timing().heartbeat) {
        return;
    }
    ModemLinkLib::Record heartbeat{};
    heartbeat[0] = ModemLinkLib::HeartbeatKind;
    // A peer that reads nothing leaves the socket full: then no heartbeat is begun, and keepalive
    // or the peer's own silence limit judge the line.
    if (!Write(heartbeat, Clock::now() + Timing().silence, true)) {
        const std::lock_guard lock(mutex_);
        Fail();
    }
}

bool ModemLinkObject::Connect(const std::string &host, uint16_t port, int timeoutMs)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!Resolve(host, port, false, address, length)) {
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            return false;
        }
        int error = 0;
        if (connect(fd, reinterpret_cast<sockaddr *>(&address), length) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                socklen_t size = sizeof error;
                error = poll(&p, 1, Remaining(deadline)) == 1 &&
                                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0
                            ? error
                            : ETIMEDOUT;
            }
        }
        if (error == 0) {
            Adopt(fd);
            return true;
        }
        close(fd);
        // Nobody answers yet: ring again until the time-out, as a line that keeps ringing.
        if (error != ECONNREFUSED) {
            return false;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(RedialPause, deadline - Clock::now()));
    } while (Clock::now() < deadline);
    return false;
}

bool ModemLinkObject::Accept(const std::string &host, uint16_t port, int timeoutMs)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!Resolve(host, port, true, address, length)) {
        return false;
    }
    const int listener = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        return false;
    }
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    bool accepted = false;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), length) == 0 && listen(listener, 1) == 0) {
        sockaddr_storage bound{};
        socklen_t size = sizeof bound;
        getsockname(listener, reinterpret_cast<sockaddr *>(&bound), &size);
        listenPort_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port
                                                        : reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
        pollfd p{listener, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) == 1) {
            const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                Adopt(fd);
                accepted = true;
            }
        }
    }
    // One caller only: the line stops listening once it is answered (or given up).
    close(listener);
    return accepted;
}

std::int16_t ModemLinkObject::Dial(std::string &number, std::string &, std::int32_t &, std::int32_t &,
                                   std::int32_t &, float &connectTimeout, float &receiveTimeout,
                                   std::int32_t &)
{
    if (fd_ >= 0) {
        return 0;
    }
    receiveTimeoutMs_ = Milliseconds(receiveTimeout);
    const auto address = LookUpNumber(QString::fromStdString(number));
    return address && Connect(address->host.toStdString(), address->port, Milliseconds(connectTimeout)) ? -1
                                                                                                        : 0;
}

std::int16_t ModemLinkObject::AwaitCall(std::string &, std::int32_t &, std::int32_t &, std::int32_t &,
                                        float &connectTimeout, float &receiveTimeout, std::int32_t &)
{
    if (fd_ >= 0) {
        return 0;
    }
    receiveTimeoutMs_ = Milliseconds(receiveTimeout);
    const Address address = ListenAddress();
    return Accept(address.host.toStdString(), address.port, Milliseconds(connectTimeout)) ? -1 : 0;
}

std::int32_t ModemLinkObject::ListenPort()
{
    return listenPort_;
}

void ModemLinkObject::Drain()
{
    // After a failed write (a heartbeat to a peer that has just closed) what the peer said before
    // it closed is still read, so that its last record reaches the program.
    if (peerClosed_ || records_.size() > MostRecordsWaiting) {
        return;
    }
    const std::size_t waiting = records_.size();
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            lastHeard_ = Clock::now();
            partial_.insert(partial_.end(), buffer, buffer + n);
        } else if (n == 0) {
            peerClosed_ = true;
            break;
        } else if (errno != EINTR) {
            failed_ = failed_ || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
    }
    // Whole records only, at record boundaries: a heartbeat never splits a record of the program.
    std::size_t used = 0;
    for (; partial_.size() - used >= ModemLinkLib::RecordSize; used += ModemLinkLib::RecordSize) {
        ModemLinkLib::Record record;
        std::copy_n(partial_.begin() + static_cast<std::ptrdiff_t>(used), record.size(), record.begin());
        if (!IsHeartbeat(record)) {
            records_.push_back(record);
        }
    }
    partial_.erase(partial_.begin(), partial_.begin() + static_cast<std::ptrdiff_t>(used));
    failed_ = failed_ || records_.size() > MostRecordsWaiting;
    if (records_.size() != waiting || failed_ || peerClosed_) {
        arrived_.notify_all();
    }
}

void ModemLinkObject::Fail()
{
    failed_ = true;
    arrived_.notify_all();
}

bool ModemLinkObject::Lost()
{
    if (fd_ < 0) {
        return true;
    }
    // What the kernel holds counts as heard, even when the line's thread has not read it yet (on a
    // busy machine it may not have run for a while): silence is judged on the line, not on it.
    Drain();
    if (!failed_ && !peerClosed_ && Clock::now() - lastHeard_ > Timing().silence) {
        Fail();
    }
    return records_.size() > MostRecordsWaiting || failed_ || peerClosed_;
}

std::int16_t ModemLinkObject::Status()
{
    const std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        return -1;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0) {
        Fail();
    }
    return Lost() ? -1 : 0;
}

std::int16_t ModemLinkObject::RecordWaiting()
{
    const std::lock_guard lock(mutex_);
    if (fd_ >= 0) {
        Drain();
    }
    return records_.empty() ? 0 : -1;
}

bool ModemLinkObject::WaitWritable(Clock::time_point deadline)
{
    pollfd p[2] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
    int ready = 0;
    do {
        ready = poll(p, 2, Remaining(deadline));
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && p[1].revents == 0 && (p[0].revents & POLLOUT) != 0;
}

bool ModemLinkObject::Write(const ModemLinkLib::Record &record, Clock::time_point deadline, bool skipIfFull)
{
    std::size_t sent = 0;
    while (sent < record.size()) {
        // MSG_NOSIGNAL: a closed peer gives an error here, never SIGPIPE.
        const ssize_t n = send(fd_, record.data() + sent, record.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (sent == 0 && skipIfFull) {
                return true;
            }
            // Once begun, a record is finished: half of one would shift every record after it.
            if (!WaitWritable(deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    lastSent_ = Clock::now().time_since_epoch().count();
    return true;
}

ModemLinkLib::HRESULT ModemLinkObject::SendBuffer(ModemLinkLib::Record &record)
{
    {
        const std::lock_guard lock(mutex_);
        if (Lost()) {
            return Project1::E_FAIL;
        }
    }
    const std::lock_guard send(sendMutex_);
    if (!Write(record, Clock::now() + std::chrono::milliseconds(receiveTimeoutMs_), false)) {
        const std::lock_guard lock(mutex_);
        Fail();
        return Project1::E_FAIL;
    }
    return Project1::S_OK;
}

ModemLinkLib::HRESULT ModemLinkObject::ReceiveBuffer(ModemLinkLib::Record &record)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(receiveTimeoutMs_);
    std::unique_lock lock(mutex_);
    for (;;) {
        // Lost() reads what has arrived first; records here are handed out even after the peer
        // closed or the time is up.
        const bool lost = Lost();
        if (!records_.empty()) {
            break;
        }
        if (lost || Clock::now() >= deadline) {
            return Project1::E_FAIL;
        }
        // Woken by the line's thread when a record arrives or the line fails; otherwise at the
        // deadline or when the silence would be long enough to judge.
        arrived_.wait_until(lock,
                            std::min(deadline, lastHeard_ + Timing().silence + std::chrono::milliseconds(1)));
    }
    record = records_.front();
    records_.pop_front();
    return Project1::S_OK;
}

} // namespace modemlink
