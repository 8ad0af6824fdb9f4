#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the match engine, the player objects and the table's dialogs call on remote play. Reached
// only while RemotePlay is set and a link is installed in ProgramGlobal::Link (remote play installs
// one into every table window). The kinds of the link's messages and the send token belong to the
// link; the core asks for decisions and cards, never for message codes.
namespace ulvo {

// Thrown out of a link wait when remote play has ended (or the table window is going) while the
// caller waited, and after a received message was refused. The engine's window events catch it,
// so the running call unwinds; nothing more of the refused message is applied.
struct RemotePlayEnded
{
};

class RemoteLink
{
public:
    virtual ~RemoteLink() = default;

    // Waits, processing pending window messages, until the condition holds. Throws
    // RemotePlayEnded when remote play ends or the table window is to close meanwhile.
    virtual void WaitUntil(const std::function<bool()> &condition) = 0;
    // Nonzero when the link is broken.
    virtual int32_t CommStatus() = 0;

    // The deal: the answering side waits for and files the other side's hands; the calling
    // side sends its four hands.
    virtual void FormGetCards() = 0;
    virtual void FormSendCards() = 0;

    // One message to the other side once this side holds the send token. False when remote play
    // ended before it could be sent, or the send failed (remote play is then ended).
    virtual bool GSendMssg(int32_t TheMsg) = 0;

    // The per-seat decisions. Send*: wait for the token and send what this side decided for the
    // seat. Receive*: wait for the other side's message for the seat and take it; a message of
    // another kind, or one the seat could not have sent now, ends remote play (RemotePlayEnded).
    virtual void SendContract(int16_t seat, int32_t contract) = 0;
    virtual int32_t ReceiveContract(int16_t seat) = 0;
    virtual void SendRedealAnswer(int16_t answer) = 0;
    virtual int16_t ReceiveRedealAnswer() = 0;
    virtual void SendCard(int32_t card) = 0;
    // The card is checked (held by the seat, unplayed, allowed now) and marked played.
    virtual int32_t ReceiveCard(int16_t seat) = 0;

    // After a game's result sheet has closed: the two sides agree that both sheets are closed.
    virtual void AgreeSheetsClosed() = 0;

    // "New match" or "End match" during remote play: tells the other side, leaves the reason
    // with the start-up window and closes the table window, which is then shown again. False when
    // remote play ended instead (the other side did not take the message in time, or the line
    // went): the table stays, now in local play.
    virtual bool LeaveRemoteMatch(const std::string &ReloadCause) = 0;

    // Ends remote play after a link failure (abort case 5).
    virtual void MatchFinishAbort() = 0;
    // Offers to play again over the link.
    virtual void ReplayRemoteMatch(const std::string &PromptIn) = 0;
};

} // namespace ulvo
