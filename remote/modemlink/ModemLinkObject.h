#pragma once

// The modem-link object: one TCP connection that carries whole 256-byte records in order.

#include "remote/modemlink/include/ModemLink.h"

#include <atomic>
#include <cstdint>
#include <string>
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
    bool Connect(const std::string &host, uint16_t port, int timeoutMs);
    bool Accept(const std::string &host, uint16_t port, int timeoutMs);
    void Adopt(int fd);
    // Reads what has arrived without waiting.
    void Drain();
    // Waits up to timeoutMs for the events; false on time-out or error.
    bool WaitFor(short events, int timeoutMs);
    bool Lost() const;

    int fd_ = -1;
    std::atomic<int32_t> listenPort_{0};
    std::vector<uint8_t> inbox_;
    bool peerClosed_ = false;
    bool failed_ = false;
    int receiveTimeoutMs_ = 60000;
};

} // namespace modemlink
