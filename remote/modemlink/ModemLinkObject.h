#pragma once

// The modem-link object: one TCP connection that carries whole 256-byte records in order.
//
// Once the line stands, a thread of its own reads whatever arrives (so silence is measured even
// while the program calls nothing) and sends the heartbeats. Reading goes in passes of a bounded
// size under a lock of its own. The program's calls never wait for a pass of that thread on a live
// line: they read a pass themselves when none is under way (on a busy machine the thread may not
// have run for a while) and otherwise go on with what has been read. On a lost line a call that
// hands out records waits for the one pass the thread may still have under way. The line's state
// is kept under a lock that is held only for moments, and one more lock keeps every outgoing
// record whole.

#include "remote/modemlink/include/ModemLink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace modemlink {

// How long a release waits for the peer to take what was sent last (a leaving side's final
// record): on a live line it is there at once, a dead one costs the person no more than this.
constexpr std::chrono::milliseconds HangUpLimit{1000};

class ModemLinkObject final : public ModemLinkLib::_ModemLink
{
public:
    ModemLinkObject();
    // A connection made elsewhere (a socket pair in tests); the object owns the descriptor.
    ModemLinkObject(int connectedFd, int receiveTimeoutMs);
    ~ModemLinkObject();
    ModemLinkObject(const ModemLinkObject &) = delete;
    ModemLinkObject &operator=(const ModemLinkObject &) = delete;

    // Objects alive in this process (DllCanUnloadNow).
    static int Instances();
    // The connection's socket (-1 before one stands), for tests of its options.
    int Descriptor() const { return fd_; }

    std::int16_t Status() override;
    std::int16_t RecordWaiting() override;
    std::int32_t ListenPort() override;
    std::int16_t Dial(std::string &number, std::string &title, std::int32_t &zero1, std::int32_t &minus1,
                      std::int32_t &minus2, float &connectTimeout, float &receiveTimeout,
                      std::int32_t &zero2) override;
    std::int16_t AwaitCall(std::string &title, std::int32_t &zero1, std::int32_t &minus1,
                           std::int32_t &minus2, float &connectTimeout, float &receiveTimeout,
                           std::int32_t &zero2) override;
    ModemLinkLib::HRESULT SendBuffer(ModemLinkLib::Record &record) override;
    ModemLinkLib::HRESULT ReceiveBuffer(ModemLinkLib::Record &record) override;
    void Release() override;

private:
    using Clock = std::chrono::steady_clock;

    bool Connect(const std::string &host, uint16_t port, int timeoutMs);
    bool Accept(const std::string &host, uint16_t port, int timeoutMs);
    // Takes the connected socket and starts the line's thread.
    void Adopt(int fd);
    // The line's thread: reads as records arrive and sends a heartbeat when the line is idle.
    void Run();
    void SendHeartbeatIfIdle();
    // What one pass of reading found.
    struct Arrivals
    {
        std::vector<ModemLinkLib::Record> records;
        std::size_t heartbeats = 0;
        bool heard = false, closed = false, failed = false;
    };
    // Reads a pass unless one is under way; false when one was, so that what it finds is not yet
    // counted. `forRecords`: the call hands out records or tells whether one waits.
    bool TryRead(bool forRecords);
    // Under readMutex_: reads what has arrived, at most one pass, without waiting.
    void ReadPass();
    // Under readMutex_: cuts the bytes into records as they come; heartbeats are counted, not kept.
    void Cut(const uint8_t *bytes, std::size_t size, Arrivals &arrivals);
    // Under mutex_: takes in a pass, and gives up the line when the peer sends far more than the
    // game allows.
    void Take(const Arrivals &arrivals);
    // Under mutex_: records a failure and wakes a waiting ReceiveBuffer.
    void Fail();
    // Under mutex_: the line is lost. The silence is judged only when what has arrived was read
    // just now (`readNow`).
    bool Lost(bool readNow);
    // Writes the whole record (under sendMutex_). When skipIfFull and the socket takes no byte at
    // all, nothing is written and the result is true. False when the line failed.
    bool Write(const ModemLinkLib::Record &record, Clock::time_point deadline, bool skipIfFull);
    // Waits until the socket takes bytes, up to the deadline; false on time-out, error or Release.
    bool WaitWritable(Clock::time_point deadline);

    int fd_ = -1;
    // Written on Release: wakes the line's thread wherever it waits.
    int wakeFd_ = -1;
    std::atomic<int32_t> listenPort_{0};
    int receiveTimeoutMs_ = 60000;
    std::thread thread_;

    std::mutex sendMutex_;
    std::atomic<Clock::rep> lastSent_{0};

    // Held for a pass of reading; the record begun but not yet whole.
    std::mutex readMutex_;
    ModemLinkLib::Record partial_{};
    std::size_t partialSize_ = 0;

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<ModemLinkLib::Record> records_;
    Clock::time_point opened_;
    Clock::time_point lastHeard_;
    std::size_t heartbeatsHeard_ = 0;
    bool peerClosed_ = false;
    bool failed_ = false;
    // The peer sent far more than the game allows: nothing more is read.
    bool flooded_ = false;
};

} // namespace modemlink
