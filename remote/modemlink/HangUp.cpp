#include "remote/modemlink/HangUp.h"

#include "remote/modemlink/include/ModemLink.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace modemlink {

namespace {

using Clock = std::chrono::steady_clock;

// A peer that sends more than a line ever keeps while it is hung up floods it: it is owed no wait.
constexpr std::size_t MostBytesDropped = ModemLinkLib::MostRecordsWaiting * ModemLinkLib::RecordSize;

// Reads and drops what is waiting, up to the deadline (a peer may write faster than this reads);
// false once the peer has closed, the line has failed, or the peer floods it.
bool DropIncoming(int fd, Clock::time_point deadline, std::size_t &dropped)
{
    char buffer[4096];
    do {
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) {
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
        dropped += static_cast<std::size_t>(n);
    } while (dropped <= MostBytesDropped && Clock::now() < deadline);
    return dropped <= MostBytesDropped;
}

// Whether bytes sent (or the end of sending) still wait for the peer's acknowledgement.
bool Unacknowledged(int fd)
{
    int bytes = 0;
    return ioctl(fd, SIOCOUTQ, &bytes) == 0 && bytes > 0;
}

} // namespace

void HangUp(int fd, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    std::size_t dropped = 0;
    if (shutdown(fd, SHUT_WR) == 0) {
        while (DropIncoming(fd, deadline, dropped) && Unacknowledged(fd) && Clock::now() < deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Woken by the peer's bytes; its acknowledgements wake nothing, so they are looked at
            // again after a short pause.
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::clamp<long long>(left.count(), 1, 5)));
        }
    }
    close(fd);
}

} // namespace modemlink
