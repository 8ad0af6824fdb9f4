#include "remote/modemlink/HangUp.h"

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

// Reads and drops what is waiting, up to the deadline (a peer may write faster than this reads);
// false once the peer has closed or the line has failed.
bool DropIncoming(int fd, Clock::time_point deadline)
{
    char buffer[4096];
    do {
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) {
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
    } while (Clock::now() < deadline);
    return true;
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
    if (shutdown(fd, SHUT_WR) == 0) {
        while (DropIncoming(fd, deadline) && Unacknowledged(fd) && Clock::now() < deadline) {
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
