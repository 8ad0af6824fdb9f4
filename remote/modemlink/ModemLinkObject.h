#pragma once

// The modem-link object: one TCP connection that carries whole 256-byte records in order.
//
// Once the line stands, a thread of its own reads whatever arrives (so silence is measured even
// while the program calls nothing) and sends the heartbeats; the program's calls meet it under
// two locks: one for the incoming side, one that keeps every outgoing record whole.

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
    // Reads what has arrived without waiting; whole heartbeats are dropped. Under mutex_.
    void Drain();
    // Under mutex_: records a failure and wakes a waiting ReceiveBuffer.
    void Fail();
    // Under mutex_: the line is lost (after reading what has arrived and judging the silence).
    bool Lost();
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

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<ModemLinkLib::Record> records_;
    std::vector<uint8_t> partial_;
    Clock::time_point lastHeard_;
    bool peerClosed_ = false;
    bool failed_ = false;
};

} // namespace modemlink
