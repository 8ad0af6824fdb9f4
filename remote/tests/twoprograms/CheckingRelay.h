#pragma once

// A checking relay between two programs playing each other over loopback: it accepts the
// caller on a free port of its own, connects to the answerer, and passes every record on while
// it checks it (exactly 256 bytes, a known kind, zeros wherever the record layout has no data)
// and logs the sequence. The link's heartbeats are passed on but neither logged nor counted. On command it
// cuts the line, stops forwarding without a word, replaces one byte of a chosen record, or stands in
// for the other side towards one program and writes records of its own to it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace remotetest {

class CheckingRelay
{
public:
    struct Logged
    {
        bool fromCaller;
        int kind;
    };
    // What to do to the n-th record (1-based, counting both directions) that matches.
    struct Tamper
    {
        bool fromCaller = true;
        int kind = 0;      // the kind to match; AnyContract for every contract kind
        int nth = 1;       // the n-th record of that kind from that side
        int byteIndex = 1; // the byte replaced
        int value = 0;     // its new value, or CopyPrevious / CopyByteOne

        static constexpr int AnyContract = -1;
        static constexpr int CopyPrevious = -1; // the same byte of the previous record of that kind
        static constexpr int CopyByteOne = -2;  // byte 1 of the same record
    };
    // Once `afterRecords` records have been passed on, the relay forwards nothing more and reads
    // nothing more from either side; it writes `count` records to one side as fast as that side's
    // socket takes them (0: until that side closes the line), then closes both sides when
    // `thenClose`, or else keeps them open and silent.
    struct Injection
    {
        int afterRecords = -1; // -1: no injection
        bool toCaller = true;
        int kind = 0; // byte 0 of each record, the others 0 (the heartbeat's kind: heartbeats),
                      // or Junk: bytes of no kind and no layout
        int count = 0;
        bool thenClose = false;

        static constexpr int Junk = -1;
    };

    explicit CheckingRelay(uint16_t answererPort);
    ~CheckingRelay();
    CheckingRelay(const CheckingRelay &) = delete;
    CheckingRelay &operator=(const CheckingRelay &) = delete;

    // The port the caller dials.
    uint16_t CallerPort() const { return listenPort_; }

    // Commands, taking effect once `afterRecords` records have been passed on in all.
    void CutAfter(int afterRecords) { cutAfter_ = afterRecords; }
    void SilenceAfter(int afterRecords) { silenceAfter_ = afterRecords; }
    void SetTamper(const Tamper &tamper);
    void InjectAfter(const Injection &injection);
    // Cuts the line once every one of these files exists (the programs' marks).
    void CutWhenFilesExist(std::vector<std::string> paths);

    std::vector<Logged> Log() const;
    std::vector<std::string> Problems() const;
    int Forwarded() const { return forwarded_; }
    int HeartbeatsForwarded() const { return heartbeats_; }
    bool Cut() const { return cut_; }
    // The records injected so far, and when the injection began and ended (ms of the machine's
    // monotonic clock, as the programs report their times; 0 until then). It ends when its count
    // is written or the side closed.
    int Injected() const { return injected_; }
    double InjectionStartedMs() const { return injectionStartedMs_; }
    double InjectionEndedMs() const { return injectionEndedMs_; }

private:
    void Run();
    bool Pass(int from, int to, std::vector<uint8_t> &pending, bool fromCaller);
    void Check(const uint8_t *record, bool fromCaller);
    bool CutFilesExist() const;
    bool InjectionDue() const;
    // Writes the injection to `fd`; false when that side closed the line first.
    bool Inject(const Injection &injection, int fd);

    uint16_t answererPort_;
    uint16_t listenPort_ = 0;
    int listenFd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> cutAfter_{-1};
    std::atomic<int> silenceAfter_{-1};
    std::atomic<int> forwarded_{0};
    std::atomic<int> heartbeats_{0};
    std::atomic<bool> cut_{false};
    std::atomic<int> injected_{0};
    std::atomic<double> injectionStartedMs_{0}, injectionEndedMs_{0};
    mutable std::mutex mutex_;
    Tamper tamper_;
    bool tampering_ = false;
    Injection injection_;
    int tamperSeen_ = 0;
    int tamperPrevious_ = 0;
    std::vector<std::string> cutFiles_;
    std::vector<Logged> log_;
    std::vector<std::string> problems_;
    std::thread thread_;
};

} // namespace remotetest
