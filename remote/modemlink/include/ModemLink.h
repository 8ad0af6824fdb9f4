#pragma once

// ModemLink: the published interface of the modem-link component (libModemLink.so).
//
// The program never links the library: it creates the object by class identifier through the
// component registry and the component loader (platform/ComponentLoader.h, CreateComponentObject)
// and talks to it only through _ModemLink. The component basics (GUID, status codes, the class
// factory and the entry points) are those of our component libraries, published in Project1.h.
//
// The line underneath is TCP. Dial looks the number up in the phone book, an INI file beside the
// component registry ("phonebook.ini": number=host:port); a number not in the book with 1 to 5
// digits dials that port on this machine. AwaitCall listens on the port of the same file's
// [Line] ListenPort (default DefaultListenPort; the environment variable ULVO_MODEM_LISTEN_PORT
// overrides it, 0 = any free port, see ListenPort), accepts one caller and stops listening.
// Records are exactly RecordSize bytes and arrive whole and in sending order.
//
// An open line also carries heartbeats of its own: when nothing has been sent for
// HeartbeatIntervalMs, a background thread sends one record of kind HeartbeatKind with every
// other byte 0. The receiving line swallows them, so the program never sees one; a line that hears
// nothing at all (no record, no heartbeat) for SilenceLimitMs is lost. This finds a silent line: a
// dead machine or network, a relay that stopped forwarding while it keeps the socket open. A
// person who thinks for minutes keeps the line, as the heartbeats do not wait for the program; for
// the same reason a program whose window thread hangs keeps it too, since its heartbeats go on.
//
// A peer that sends far more than the game's alternating exchange allows is a runaway, and its line
// is given up as failed within moments rather than memory and time: more than MostRecordsWaiting
// records received and not yet taken by the program, or more heartbeats since the line opened than
// HeartbeatExcess times the heartbeat intervals in that time and the silence limit. An honest peer
// sends at most one heartbeat per interval, so it stays far below this however the heartbeats are
// bunched on the way, also on the shortened timing of the tests (both ends run on the same values).
// The line reads in passes of a bounded size that never hold up a call of the program: whatever the
// peer sends, the calls below return as they say, and the line keeps no more than about
// MostRecordsWaiting records.

#include "controls/include/Project1.h"

#include <array>
#include <cstdint>
#include <string>

namespace ModemLinkLib {

using Project1::GUID;
using Project1::HRESULT;

constexpr GUID CLSID_ModemLink = {
    0x087910D6, 0xAC34, 0x4399, {0xA7, 0x6E, 0x67, 0x35, 0x2A, 0xE9, 0xB8, 0x3E}};
constexpr GUID IID__ModemLink = {
    0xD2AC1BE1, 0x66D1, 0x43E6, {0xAF, 0xA5, 0x40, 0xA3, 0xC1, 0x82, 0xA3, 0x2C}};
constexpr const char *ProgID_ModemLink = "ModemLink.ModemLink";
constexpr const char *LibraryName = "ModemLink";
constexpr const char *LibraryDescription = "Ulvo 2000 Modem Link";
constexpr GUID LIBID_ModemLink = {
    0x087910D5, 0xAC34, 0x4399, {0xA7, 0x6E, 0x67, 0x35, 0x2A, 0xE9, 0xB8, 0x3E}};

constexpr std::size_t RecordSize = 256;
using Record = std::array<std::uint8_t, RecordSize>;

constexpr const char *PhoneBookFileName = "phonebook.ini";
constexpr const char *ListenPortVariable = "ULVO_MODEM_LISTEN_PORT";
constexpr std::uint16_t DefaultListenPort = 47520;

// Byte 0 of a heartbeat; the game's own kinds never use it. A record of this kind with any other
// byte nonzero is no heartbeat and reaches the program like any record.
constexpr std::uint8_t HeartbeatKind = 59;
constexpr int HeartbeatIntervalMs = 5000;
constexpr int SilenceLimitMs = 40000;
constexpr std::size_t MostRecordsWaiting = 4096;
constexpr int HeartbeatExcess = 4;
// Tests only: shorter values (in ms) for the interval and the limit, read once per process when the
// first line opens; a value that is not shorter than the product's is ignored.
constexpr const char *HeartbeatIntervalVariable = "ULVO_MODEM_HEARTBEAT_MS";
constexpr const char *SilenceLimitVariable = "ULVO_MODEM_SILENCE_MS";

// One connection. Calling order: Dial or AwaitCall once on a fresh object, then any number of
// SendBuffer, ReceiveBuffer, Status, RecordWaiting. Release ends the connection and the object.
// Every argument is passed by reference, as the dispatch interface passes them.
class _ModemLink
{
public:
    // 0 while the line is usable; nonzero as soon as it is lost, whatever records of the peer are
    // still waiting: the peer closed, a read or write failed, nothing came for SilenceLimitMs, the
    // peer's machine stopped answering (TCP keepalive and TCP_USER_TIMEOUT, within about 40 to
    // 55 s), or the peer is a runaway (above). A peer whose person is merely thinking keeps the
    // line. The records that came before stay readable, so that the program can still find the
    // peer's last word (its leaving) after the line is lost.
    virtual std::int16_t Status() = 0;
    // Nonzero when a whole record is waiting, so that ReceiveBuffer returns at once; also after
    // the line is lost.
    virtual std::int16_t RecordWaiting() = 0;
    // The port AwaitCall listens on, once it has started listening (0 before).
    virtual std::int32_t ListenPort() = 0;
    // Both return a truth value (-1 connected, 0 not); they return only then. connectTimeout (ms)
    // bounds the dial or the wait for a caller; receiveTimeout (ms) bounds each ReceiveBuffer.
    // The title, the two -1 values and the two 0 values are not used.
    virtual std::int16_t Dial(std::string &number, std::string &title, std::int32_t &zero1,
                              std::int32_t &minus1, std::int32_t &minus2, float &connectTimeout,
                              float &receiveTimeout, std::int32_t &zero2) = 0;
    virtual std::int16_t AwaitCall(std::string &title, std::int32_t &zero1, std::int32_t &minus1,
                                   std::int32_t &minus2, float &connectTimeout, float &receiveTimeout,
                                   std::int32_t &zero2) = 0;
    // S_OK once the whole record is written; E_FAIL when the line is lost.
    virtual HRESULT SendBuffer(Record &record) = 0;
    // The next record, whole; blocks until it is there. Records that came before the line was
    // lost are still handed out; E_FAIL once the line is lost and none is left, or when no record
    // came within the receive time-out.
    virtual HRESULT ReceiveBuffer(Record &record) = 0;
    // Ends the connection and deletes the object.
    virtual void Release() = 0;

protected:
    ~_ModemLink() = default;
};

// The factory of DllGetClassObject: CreateInstance(nullptr, IID__ModemLink, &object) gives a new
// _ModemLink (the parent widget is not used).
using IClassFactory = Project1::IClassFactory;

} // namespace ModemLinkLib
