#pragma once

// The link layer: the message protocol two copies of the game speak over the modem-link
// component. One record per message (LinkRecord); its kind is byte 0, from the one table of kinds
// below. The side that holds the send token (ProgramGlobal::CanSend) sends; every record hands the
// token to the other side. All state lives in ProgramGlobal (CommObject and the link flags).
//
// Notices of the data helpers go through the game host's plain message box (GameHost::SystemMsgBox).

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace ulvo {

class GameHost;

constexpr std::size_t LinkRecordSize = 256;
using LinkRecord = std::array<uint8_t, LinkRecordSize>;
// The 52 bytes of a deal: 13 card codes per seat, seats 0 to 3, each seat's in ascending order.
using LinkDealCards = std::array<uint8_t, 52>;

// Message kinds (byte 0). A range stands for several codes of one meaning.
enum LinkKindCode : int32_t {
    LinkIdle = 50,
    LinkQuit = 51,
    LinkHello = 52,
    LinkHelloReply = 53,
    OptionsDone = 54,
    LinkCard = 55,
    LinkDeal = 56,
    OptionsAgreed = 60,
    OptionsRefused = 61,
    OptPartners = 62,
    OptNoPartners = 63,
    OptNoExcuseOn = 64,
    OptNoExcuseOff = 65,
    OptShowTwosOn = 66,
    OptShowTwosOff = 67,
    OptNormal = 68,
    OptCrazy = 69,
    OptSeat = 70, // 70 to 73: the sender's person sits at seat code - 70
    OptSmart = 74,
    OptMedium = 75,
    OptWeak = 76,
    LinkContract = 77, // 77 to 83: the set owner's contract
    LinkRedealAnswer = 84,
    LinkMatchEnded = 85,
    LinkContinue = 86,
    LinkSheetClosed = 87,
};
constexpr int32_t OptSeatLast = 73;
constexpr int32_t LinkContractLast = 83;

struct LinkKind
{
    int32_t first;
    int32_t last;
    const char *name;
};

// Every kind of the protocol, in code order; codes 57 to 59 and anything outside 50..87 are none.
std::span<const LinkKind> LinkKinds();
// The kind's name ("LinkCard"), or null for a code that is not a kind.
const char *LinkKindName(int32_t code);
// A seat code of the negotiation (70..73) → seat 0..3; -1 for any other code.
int16_t SeatOfCode(int32_t code);

// The handshake records carry it in bytes 10 to 12; a peer that does not is refused.
constexpr std::array<uint8_t, 3> LinkMarker = {'U', '2', 'K'};
constexpr std::size_t LinkMarkerAt = 10;

// LinkRedealAnswer carries the answer in byte 1: 1 yes (a new deal), 0 no.
constexpr uint8_t RedealYes = 1;
constexpr uint8_t RedealNo = 0;

// A fresh record: byte 0 = kind, byte 1 = data (card or redeal answer), every other byte 0.
LinkRecord NewLinkRecord(int32_t kind, uint8_t data = 0);
// True when the 52 bytes hold every card 1..52 exactly once.
bool IsWholeDeal(const LinkDealCards &cards);

// ---- Sending and receiving ----
// Each send clears CanSend before the record goes out; each receive sets it.

// A fresh record of the kind (its low byte). False when the component reports a failure (the line
// is then lost and Status says so).
bool SendMssg(int32_t kind);
// CanSend true, then the next record's kind; 51 (as if LinkQuit had come) when the line is lost.
int32_t GetMssg();
// True when the kind is LinkQuit or the line's status is nonzero (also when there is no line).
bool IsConnectionLost(int32_t kind);
// LinkCard with the card in byte 1. A failure shows "Error Send ACard" on the window.
bool SendACard(GameHost &window, int32_t card);
// LinkDeal with the 52 bytes. A failure shows "Erorr Send All Cards" on the window.
bool SendAllCards(GameHost &window, const LinkDealCards &cards);
// LinkRedealAnswer with the answer (nonzero = yes) in byte 1.
bool SendRedealAnswerRecord(int16_t answer);
// Waits for the next record. 56: cards = bytes 1..52; 55 and 84: data = byte 1; any other kind is
// returned with the out-arguments untouched. CanSend true after a record came. A failure shows
// "Error GetMessage and data" on the window and returns 0 with CanSend unchanged.
int32_t GetMessageAndData(GameHost &window, LinkDealCards &cards, int32_t &data);
// True when a whole record is waiting, so that a receive returns at once.
bool LinkRecordWaiting();
// Reads what the line still holds (a bounded number of records) and tells whether a LinkQuit is
// among it: a side that leaves sends LinkQuit and then closes the line, so a lost line may still
// hold its word.
bool QuitAmongReceived();
// The component's Status: nonzero when the line is lost or there is none.
int16_t LinkStatus();

// ---- Making the connection ----

// Both create a new component object into CommObject (releasing any old one), start the link flags
// clean and return the component's answer. A component that cannot be created shows the loader's
// reason on the window and gives false. CallForMatch: CanSend true; WaitForCall: CanSend false.
bool WaitForCall(GameHost &window);
bool CallForMatch(GameHost &window, const std::string &number);
// The handshake, on the side IamCaller names. True when it succeeded; then the caller holds the
// token and the answerer does not.
bool CheckConnection();

} // namespace ulvo
