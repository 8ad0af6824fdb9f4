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
// One pass of reading takes at most this much, so that however fast the peer sends, a pass is
// over in moments and the line never holds more than a pass beyond its records.
constexpr std::size_t MostBytesPerPass = 64 * 1024;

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
    opened_ = lastHeard_ = Clock::now();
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
            const std::lock_guard read(readMutex_);
            ReadPass();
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

bool ModemLinkObject::TryRead(bool forRecords)
{
    std::unique_lock read(readMutex_, std::try_to_lock);
    // A lost line's thread begins no more passes: a call for records waits for the one under way,
    // which is bounded, so that it never takes the line for empty while the peer's last records
    // are being read.
    if (!read.owns_lock() && forRecords) {
        const bool lost = [this] {
            const std::lock_guard lock(mutex_);
            return failed_ || peerClosed_;
        }();
        if (lost) {
            read.lock();
        }
    }
    if (read.owns_lock()) {
        ReadPass();
    }
    return read.owns_lock();
}

void ModemLinkObject::ReadPass()
{
    // After a failed write (a heartbeat to a peer that has just closed) what the peer said before
    // it closed is still read, so that its last record reaches the program.
    {
        const std::lock_guard lock(mutex_);
        if (fd_ < 0 || peerClosed_ || flooded_) {
            return;
        }
    }
    Arrivals arrivals;
    uint8_t buffer[16 * 1024];
    for (std::size_t taken = 0; taken < MostBytesPerPass;) {
        const ssize_t n = recv(fd_, buffer, std::min(sizeof buffer, MostBytesPerPass - taken), MSG_DONTWAIT);
        if (n > 0) {
            arrivals.heard = true;
            taken += static_cast<std::size_t>(n);
            Cut(buffer, static_cast<std::size_t>(n), arrivals);
        } else if (n == 0) {
            arrivals.closed = true;
            break;
        } else if (errno != EINTR) {
            arrivals.failed = errno != EAGAIN && errno != EWOULDBLOCK;
            break;
        }
    }
    const std::lock_guard lock(mutex_);
    Take(arrivals);
}

void ModemLinkObject::Cut(const uint8_t *bytes, std::size_t size, Arrivals &arrivals)
{
    // Whole records only, at record boundaries: a heartbeat never splits a record of the program.
    while (size > 0) {
        const std::size_t part = std::min(size, partial_.size() - partialSize_);
        std::copy_n(bytes, part, partial_.begin() + static_cast<std::ptrdiff_t>(partialSize_));
        partialSize_ += part;
        bytes += part;
        size -= part;
        if (partialSize_ == partial_.size()) {
            partialSize_ = 0;
            if (IsHeartbeat(partial_)) {
                ++arrivals.heartbeats;
            } else {
                arrivals.records.push_back(partial_);
            }
        }
    }
}

void ModemLinkObject::Take(const Arrivals &arrivals)
{
    const auto now = Clock::now();
    if (arrivals.heard) {
        lastHeard_ = now;
    }
    records_.insert(records_.end(), arrivals.records.begin(), arrivals.records.end());
    heartbeatsHeard_ += arrivals.heartbeats;
    peerClosed_ = peerClosed_ || arrivals.closed;
    failed_ = failed_ || arrivals.failed;
    // Counted over the line's whole life, so that heartbeats bunched by a delay on the way (or a
    // reader that did not run for a while) never count against an honest peer.
    const auto heartbeatsAllowed =
        ModemLinkLib::HeartbeatExcess * ((now - opened_ + Timing().silence) / Timing().heartbeat);
    if (records_.size() > ModemLinkLib::MostRecordsWaiting ||
        heartbeatsHeard_ > static_cast<std::size_t>(heartbeatsAllowed)) {
        flooded_ = true;
        failed_ = true;
    }
    if (!arrivals.records.empty() || failed_ || peerClosed_) {
        arrived_.notify_all();
    }
}

void ModemLinkObject::Fail()
{
    failed_ = true;
    arrived_.notify_all();
}

bool ModemLinkObject::Lost(bool readNow)
{
    if (fd_ < 0) {
        return true;
    }
    // What the kernel holds counts as heard, even when the line's thread has not read it yet (on a
    // busy machine it may not have run for a while): silence is judged on the line, not on it.
    if (readNow && !failed_ && !peerClosed_ && Clock::now() - lastHeard_ > Timing().silence) {
        Fail();
    }
    return failed_ || peerClosed_;
}

std::int16_t ModemLinkObject::Status()
{
    const bool readNow = TryRead(false);
    const std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        return -1;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0) {
        Fail();
    }
    return Lost(readNow) ? -1 : 0;
}

std::int16_t ModemLinkObject::RecordWaiting()
{
    TryRead(true);
    const std::lock_guard lock(mutex_);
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
    const bool readNow = TryRead(false);
    {
        const std::lock_guard lock(mutex_);
        if (Lost(readNow)) {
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
    for (;;) {
        // What has arrived is read first; records here are handed out even after the line is lost
        // or the time is up.
        const bool readNow = TryRead(true);
        std::unique_lock lock(mutex_);
        const bool lost = Lost(readNow);
        if (!records_.empty()) {
            record = records_.front();
            records_.pop_front();
            return Project1::S_OK;
        }
        // Only a call that has read what arrived gives up: a pass under way may bring the record.
        if (readNow && (lost || Clock::now() >= deadline)) {
            return Project1::E_FAIL;
        }
        // Woken by the line's thread when a record arrives or the line fails; otherwise at the
        // deadline or when the silence would be long enough to judge (a moment later, when a pass
        // of reading was under way).
        arrived_.wait_until(lock, std::max(std::min(deadline, lastHeard_ + Timing().silence), Clock::now()) +
                                      std::chrono::milliseconds(1));
    }
}

} // namespace modemlink
