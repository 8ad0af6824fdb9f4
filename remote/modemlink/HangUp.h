#pragma once

#include <chrono>

namespace modemlink {

// Ends a TCP connection so that everything sent on it still reaches the peer. A bare close() of a
// socket with unread bytes (the peer's heartbeats) resets the connection, and the reset throws
// away whatever the peer's kernel has not yet acknowledged. So the sending side is shut first,
// incoming bytes are read and dropped until the peer has acknowledged all that was sent, the peer
// has closed, the limit has passed, or the peer has sent more than a line ever keeps (it floods
// the line); then the descriptor is closed.
void HangUp(int fd, std::chrono::milliseconds limit);

} // namespace modemlink
