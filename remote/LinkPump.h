#pragma once

// The link pump and the link glue of the table window: one step of the window's one-second timer
// after its clock keeps the send token travelling and hands every received message to whoever
// waits for it; GSendMssg, the waits, the per-seat decisions of the core and RemotePlayAbort.
//
// The pump reads and writes only ProgramGlobal. It acts only while RemotePlay and RemoteReady are
// set and no send is under way (CommBusy); while a received message waits for its consumer
// (MssgArrived) it only watches the line's status. It receives only when a whole record is
// waiting, so the window never blocks.
//
// Every received message is checked before anything of it is used: a kind the pump does not
// handle, a deal that is not every card once, a redeal answer that is not yes or no, and, at its
// consumer, a message of another kind than awaited, a card the seat cannot lay now or a contract
// the list would not offer the owner end remote play with case 11.

#include "engine/RemoteLink.h"
#include "remote/LinkLayer.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace ulvo {

class GameHost;

// What remote play needs of the table window.
class RemoteTable
{
public:
    virtual ~RemoteTable() = default;
    // Lets the window process its pending messages once (waiting for the next one).
    virtual void ProcessEvents() = 0;
    // The window has been asked to close: every wait must end.
    virtual bool Unloading() const = 0;
    // Enables both modem menu items.
    virtual void EnableModemItems() = 0;
    // Form_Resize: the table laid out again (for local or remote play, by RemotePlay).
    virtual void LayOut() = 0;
    // Unloads the result sheet if one is shown.
    virtual void CloseResultSheet() = 0;
    // The start-up window's ReloadMe and ReloadCause, then the table window is unloaded.
    virtual void UnloadForReload(const std::string &ReloadCause) = 0;
    // Sets the status line.
    virtual void SetStatusText(const std::string &text) = 0;
    // The window's messages and drawing.
    virtual GameHost &Host() = 0;
};

// The pump's messages.
inline constexpr const char *LinkErrorText = "An error occur during connection!,";
inline constexpr const char *LinkErrorAfterReceiveText = "An error occur during connection!";
inline constexpr const char *LinkUnknownKindText = "An Error occur during connection!";
inline constexpr const char *OtherSideEndedText = "The Other Side Has Ended the connection!, ";
inline constexpr const char *OtherSideEndedMatchText = "The Other Side Has ended the match, ";
// Shown (with case 12) when a side that leaves the match did not get the send token in time.
inline constexpr const char *LeaveUnansweredText =
    "The Other Side did not answer, the connection has been ended!";

// How long leaving remote play ("Exit", "End match", "New match") waits for the send token: long
// enough for it to come round twice on the pump's one-second ticks. A side that sits at a stop
// holding it does not hold the person who leaves.
inline constexpr std::chrono::milliseconds LeaveWait{4000};

// The table window's link: the core's RemoteLink, the pump and RemotePlayAbort. The match flows
// of remote play (the deal exchange, MatchFinishAbort, the replay) are the derived class's.
class LinkPump : public RemoteLink
{
public:
    explicit LinkPump(RemoteTable &table);

    // The timer step after the clock.
    void Tick();

    // Ends remote play: the flags off, the table reset for local play and the connection released.
    // With ShowMessage, PromptTo followed by the case number is shown first ("Ulvo 2000").
    void RemotePlayAbort(int16_t TheCase, bool ShowMessage, const std::string &PromptTo);

    // Waits for the next message of the other side, which must be of a kind from first to last
    // (one kind when last is 0), and takes it (MssgArrived cleared). Another kind ends remote
    // play with case 11. Returns the kind; throws RemotePlayEnded when remote play ends.
    int32_t TakeMessage(int32_t first, int32_t last = 0);
    // Ends remote play because a received message cannot be applied (case 11) and throws.
    [[noreturn]] void RefuseMessage();
    // Waits for the token, marks the link busy, sends (send returns false on failure), unmarks.
    // A failed send ends remote play (case 9) and throws; so does the end of remote play during
    // the wait.
    void SendWithToken(const std::function<bool()> &send);
    // True while one of the waits runs (the table window puts off a close meanwhile).
    bool Waiting() const { return waitDepth_ > 0; }
    // GSendMssg that gives up when the token has not come within `limit`: false then, and nothing
    // is sent.
    bool GSendMssgWithin(int32_t TheMsg, std::chrono::milliseconds limit);

    // ---- RemoteLink ----
    void WaitUntil(const std::function<bool()> &condition) override;
    int32_t CommStatus() override;
    bool GSendMssg(int32_t TheMsg) override;
    void SendContract(int16_t seat, int32_t contract) override;
    int32_t ReceiveContract(int16_t seat) override;
    void SendRedealAnswer(int16_t answer) override;
    int16_t ReceiveRedealAnswer() override;
    void SendCard(int32_t card) override;
    int32_t ReceiveCard(int16_t seat) override;
    void AgreeSheetsClosed() override;
    bool LeaveRemoteMatch(const std::string &ReloadCause) override;

protected:
    RemoteTable &Table() { return table_; }

private:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    void Dispatch(int32_t kind, const LinkDealCards &cards, int32_t data);
    // Ends remote play on a lost line: with case 6 when the other side's LinkQuit is among what the
    // line still holds, otherwise with the case and message given.
    void AbortOnLostLine(int16_t TheCase, const std::string &PromptTo);
    bool WaitEnded() const;
    // WaitUntil, given up at the deadline (false then).
    bool WaitWithin(const std::function<bool()> &condition, Deadline deadline);
    bool SendWhenTokenComes(int32_t TheMsg, Deadline deadline);
    // The send of SendWithToken, once the token is here.
    void SendNow(const std::function<bool()> &send);

    RemoteTable &table_;
    int waitDepth_ = 0;
    // Nonzero while "End match" or "New match" waits for the token.
    int leaving_ = 0;
};

} // namespace ulvo
