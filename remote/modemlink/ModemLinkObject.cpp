#include "remote/modemlink/ModemLinkObject.h"

#include "remote/modemlink/PhoneBook.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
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
    if (fd_ >= 0) {
        close(fd_);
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
    if (fd_ < 0 || failed_ || peerClosed_) {
        return;
    }
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            inbox_.insert(inbox_.end(), buffer, buffer + n);
        } else if (n == 0) {
            peerClosed_ = true;
            return;
        } else if (errno != EINTR) {
            failed_ = errno != EAGAIN && errno != EWOULDBLOCK;
            return;
        }
    }
}

bool ModemLinkObject::Lost() const
{
    return fd_ < 0 || failed_ || (peerClosed_ && inbox_.size() < ModemLinkLib::RecordSize);
}

std::int16_t ModemLinkObject::Status()
{
    Drain();
    int error = 0;
    socklen_t size = sizeof error;
    if (fd_ >= 0 && getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0) {
        failed_ = true;
    }
    return Lost() ? -1 : 0;
}

std::int16_t ModemLinkObject::RecordWaiting()
{
    Drain();
    return inbox_.size() >= ModemLinkLib::RecordSize ? -1 : 0;
}

bool ModemLinkObject::WaitFor(short events, int timeoutMs)
{
    pollfd p{fd_, events, 0};
    int ready = 0;
    do {
        ready = poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready == 1;
}

ModemLinkLib::HRESULT ModemLinkObject::SendBuffer(ModemLinkLib::Record &record)
{
    if (Lost()) {
        return Project1::E_FAIL;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(receiveTimeoutMs_);
    std::size_t sent = 0;
    while (sent < record.size()) {
        // MSG_NOSIGNAL: a closed peer gives an error here, never SIGPIPE.
        const ssize_t n = send(fd_, record.data() + sent, record.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                   WaitFor(POLLOUT, Remaining(deadline))) {
            continue;
        } else {
            failed_ = true;
            return Project1::E_FAIL;
        }
    }
    return Project1::S_OK;
}

ModemLinkLib::HRESULT ModemLinkObject::ReceiveBuffer(ModemLinkLib::Record &record)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(receiveTimeoutMs_);
    Drain();
    while (inbox_.size() < record.size()) {
        if (Lost() || peerClosed_ || !WaitFor(POLLIN, Remaining(deadline))) {
            return Project1::E_FAIL;
        }
        Drain();
    }
    std::copy_n(inbox_.begin(), record.size(), record.begin());
    inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(record.size()));
    return Project1::S_OK;
}

} // namespace modemlink
