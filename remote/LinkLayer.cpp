/*
 * Wraps the modem-link component held in ProgramGlobal::CommObject as a protocol of fixed 256-byte
 * records. NewLine creates the component and clears the link flags. WaitForCall or CallForMatch
 * then connect, and CheckConnection's marker handshake settles which side holds CanSend. Each Send
 * clears CanSend, while GetMssg and GetMessageAndData set it. The send, receive and status helpers
 * treat a missing component as a failure or a lost line.
 */
#include "remote/LinkLayer.h"

#include "engine/GameHost.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "platform/ComponentLoader.h"
#include "remote/modemlink/include/ModemLink.h"

#include <algorithm>

namespace ulvo {

namespace {

// Entries whose first and last differ cover a range of codes. LinkKindName returns the first entry
// that matches, so the ranges must not overlap any other entry.
constexpr LinkKind Kinds[] = {
    {LinkIdle, LinkIdle, "LinkIdle"},
    {LinkQuit, LinkQuit, "LinkQuit"},
    {LinkHello, LinkHello, "LinkHello"},
    {LinkHelloReply, LinkHelloReply, "LinkHelloReply"},
    {OptionsDone, OptionsDone, "OptionsDone"},
    {LinkCard, LinkCard, "LinkCard"},
    {LinkDeal, LinkDeal, "LinkDeal"},
    {OptionsAgreed, OptionsAgreed, "OptionsAgreed"},
    {OptionsRefused, OptionsRefused, "OptionsRefused"},
    {OptPartners, OptPartners, "OptPartners"},
    {OptNoPartners, OptNoPartners, "OptNoPartners"},
    {OptNoExcuseOn, OptNoExcuseOn, "OptNoExcuseOn"},
    {OptNoExcuseOff, OptNoExcuseOff, "OptNoExcuseOff"},
    {OptShowTwosOn, OptShowTwosOn, "OptShowTwosOn"},
    {OptShowTwosOff, OptShowTwosOff, "OptShowTwosOff"},
    {OptNormal, OptNormal, "OptNormal"},
    {OptCrazy, OptCrazy, "OptCrazy"},
    {OptSeat, OptSeatLast, "OptSeat"},
    {OptSmart, OptSmart, "OptSmart"},
    {OptMedium, OptMedium, "OptMedium"},
    {OptWeak, OptWeak, "OptWeak"},
    {LinkContract, LinkContractLast, "LinkContract"},
    {LinkRedealAnswer, LinkRedealAnswer, "LinkRedealAnswer"},
    {LinkMatchEnded, LinkMatchEnded, "LinkMatchEnded"},
    {LinkContinue, LinkContinue, "LinkContinue"},
    {LinkSheetClosed, LinkSheetClosed, "LinkSheetClosed"},
};

// The component's fixed values of a dial or a wait for a call.
struct CallValues
{
    std::string title = "Ulvo 2000";
    int32_t zero1 = 0;
    int32_t minus1 = -1;
    int32_t minus2 = -1;
    float connectTimeout = 60000.0f;
    float receiveTimeout = 60000.0f;
    int32_t zero2 = 0;
};

// How many records a look through what a lost line holds reads at most. The line itself keeps no
// more than this unread; the bound also holds against a peer that goes on sending.
constexpr int MostRecordsLookedThrough = 4096;

constexpr const char *RegisterHint =
    "Register the modem link with: pavlune-register <path to libModemLink.so> "
    "(scripts/run-game registers the one beside the program)";

// Null before NewLine succeeds and after anything resets CommObject. WaitForCall and CallForMatch
// use the result unchecked, but only after NewLine has succeeded.
ModemLinkLib::_ModemLink *Line()
{
    return Global().CommObject.get();
}

// Sends the record; false when there is no line or the component fails.
bool Send(LinkRecord &record)
{
    ProgramGlobal &g = Global();
    // The token is given up before the send, so a failed send also leaves this side without it.
    g.CanSend = kFalse;
    ModemLinkLib::_ModemLink *line = Line();
    return line && line->SendBuffer(record) == Project1::S_OK;
}

bool Receive(LinkRecord &record)
{
    ModemLinkLib::_ModemLink *line = Line();
    return line && line->ReceiveBuffer(record) == Project1::S_OK;
}

// A new component object in CommObject, every link flag clean; false (after the loader's reason)
// when the object cannot be created.
bool NewLine(GameHost &window)
{
    ProgramGlobal &g = Global();
    // The old object is released first, so a failed creation leaves CommObject empty. Later sends
    // and status checks then report a lost line instead of using the old connection.
    g.CommObject.reset();
    g.CommBusy = kFalse;
    g.MssgArrived = kFalse;
    g.RemoteCard = 0;
    g.RemoteMssg = 0;
    g.RemoteCards = {};
    QString error;
    void *object = CreateComponentObject(ModemLinkLib::CLSID_ModemLink, ModemLinkLib::IID__ModemLink,
                                         RegisterHint, &error);
    if (!object) {
        window.SystemMsgBox(error.toStdString());
        return false;
    }
    // The deleter calls the component's Release rather than delete.
    g.CommObject.reset(static_cast<ModemLinkLib::_ModemLink *>(object),
                       [](ModemLinkLib::_ModemLink *line) { line->Release(); });
    return true;
}

bool HasMarker(const LinkRecord &record)
{
    return std::equal(LinkMarker.begin(), LinkMarker.end(), record.begin() + LinkMarkerAt);
}

void PutMarker(LinkRecord &record)
{
    std::copy(LinkMarker.begin(), LinkMarker.end(), record.begin() + LinkMarkerAt);
}

} // namespace

std::span<const LinkKind> LinkKinds()
{
    return Kinds;
}

const char *LinkKindName(int32_t code)
{
    for (const LinkKind &kind : Kinds) {
        // Inclusive test. For example, code 72 falls in the OptSeat entry (70..73) and gives
        // "OptSeat", while 58 matches no entry and gives null.
        if (code >= kind.first && code <= kind.last) {
            return kind.name;
        }
    }
    return nullptr;
}

int16_t SeatOfCode(int32_t code)
{
    return (code >= OptSeat && code <= OptSeatLast) ? static_cast<int16_t>(code - OptSeat) : -1;
}

LinkRecord NewLinkRecord(int32_t kind, uint8_t data)
{
    LinkRecord record{};
    // Only the low byte of kind is stored; every listed code (50..87) fits in it unchanged.
    record[0] = static_cast<uint8_t>(kind & 0xFF);
    record[1] = data;
    return record;
}

bool IsWholeDeal(const LinkDealCards &cards)
{
    // Index 0 is unused so that card codes index directly. Because there are exactly 52 bytes, 52
    // in-range codes with no repeat means every card appears once.
    std::array<bool, 53> seen{};
    for (uint8_t card : cards) {
        if (card < 1 || card > 52 || seen[card]) {
            return false;
        }
        seen[card] = true;
    }
    return true;
}

bool SendMssg(int32_t kind)
{
    LinkRecord record = NewLinkRecord(kind);
    return Send(record);
}

int32_t GetMssg()
{
    Global().CanSend = kTrue;
    LinkRecord record{};
    // A failed receive yields kind 0. That becomes LinkQuit only when the status is also nonzero;
    // otherwise 0 is returned.
    const int32_t kind = Receive(record) ? record[0] : 0;
    return IsConnectionLost(kind) ? LinkQuit : kind;
}

bool IsConnectionLost(int32_t kind)
{
    // A nonzero status counts as lost whatever kind came, so GetMssg reports even a good record
    // received as the line dropped as LinkQuit.
    return kind == LinkQuit || LinkStatus() != 0;
}

int16_t LinkStatus()
{
    ModemLinkLib::_ModemLink *line = Line();
    // With no component the answer is kTrue, which callers take as a lost line.
    return line ? line->Status() : kTrue;
}

bool LinkRecordWaiting()
{
    ModemLinkLib::_ModemLink *line = Line();
    return line && line->RecordWaiting() != 0;
}

bool QuitAmongReceived()
{
    LinkRecord record{};
    // Stops at the bound, at the first failed receive, or when no whole record waits. Records
    // other than LinkQuit are consumed and dropped.
    for (int looked = 0; looked < MostRecordsLookedThrough && LinkRecordWaiting(); ++looked) {
        if (!Receive(record)) {
            return false;
        }
        if (record[0] == LinkQuit) {
            return true;
        }
    }
    return false;
}

bool SendACard(GameHost &window, int32_t card)
{
    LinkRecord record = NewLinkRecord(LinkCard, static_cast<uint8_t>(card & 0xFF));
    if (!Send(record)) {
        window.SystemMsgBox("Error Send ACard");
        return false;
    }
    return true;
}

bool SendAllCards(GameHost &window, const LinkDealCards &cards)
{
    LinkRecord record = NewLinkRecord(LinkDeal);
    // The cards fill bytes 1 to 52, the same bytes GetMessageAndData copies back out.
    std::copy(cards.begin(), cards.end(), record.begin() + 1);
    if (!Send(record)) {
        window.SystemMsgBox("Erorr Send All Cards");
        return false;
    }
    return true;
}

bool SendRedealAnswerRecord(int16_t answer)
{
    LinkRecord record = NewLinkRecord(LinkRedealAnswer, answer ? RedealYes : RedealNo);
    return Send(record);
}

int32_t GetMessageAndData(GameHost &window, LinkDealCards &cards, int32_t &data)
{
    LinkRecord record{};
    if (!Receive(record)) {
        window.SystemMsgBox("Error GetMessage and data");
        return 0;
    }
    const int32_t kind = record[0];
    // Only the out-argument that matches the kind is written. Any other kind leaves both cards and
    // data as they were.
    if (kind == LinkDeal) {
        std::copy(record.begin() + 1, record.begin() + 1 + cards.size(), cards.begin());
    } else if (kind == LinkCard || kind == LinkRedealAnswer) {
        data = record[1];
    }
    Global().CanSend = kTrue;
    return kind;
}

bool WaitForCall(GameHost &window)
{
    if (!NewLine(window)) {
        return false;
    }
    CallValues v;
    const int16_t connected =
        Line()->AwaitCall(v.title, v.zero1, v.minus1, v.minus2, v.connectTimeout, v.receiveTimeout, v.zero2);
    // The answerer starts without the token because the caller sends first in CheckConnection. A
    // nonzero answer means connected.
    Global().CanSend = kFalse;
    return connected != 0;
}

bool CallForMatch(GameHost &window, const std::string &number)
{
    if (!NewLine(window)) {
        return false;
    }
    CallValues v;
    std::string dialled = number;
    const int16_t connected = Line()->Dial(dialled, v.title, v.zero1, v.minus1, v.minus2, v.connectTimeout,
                                           v.receiveTimeout, v.zero2);
    Global().CanSend = kTrue;
    return connected != 0;
}

bool CheckConnection()
{
    ProgramGlobal &g = Global();
    if (g.IamCaller) {
        LinkRecord hello = NewLinkRecord(LinkHello);
        PutMarker(hello);
        LinkRecord reply{};
        // Status is checked after the reply, so a line that drops during the exchange fails the
        // handshake even if both records got through.
        if (!Send(hello) || !Receive(reply) || LinkStatus() != 0) {
            return false;
        }
        if (reply[0] != LinkHelloReply || !HasMarker(reply)) {
            return false;
        }
        g.CanSend = kTrue;
        return true;
    }
    LinkRecord record{};
    if (!Receive(record) || record[0] != LinkHello || !HasMarker(record)) {
        return false;
    }
    // The received record is reused, so bytes other than the kind and the marker go back as they
    // came.
    record[0] = LinkHelloReply;
    PutMarker(record);
    if (!Send(record) || LinkStatus() != 0) {
        return false;
    }
    g.CanSend = kFalse;
    return true;
}

} // namespace ulvo
