#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the match engine and the player objects call on remote play. Only reached while
// RemotePlay is set and a link is installed in ProgramGlobal::Link; nothing installs one yet.
namespace ulvo {

class RemoteLink
{
public:
    virtual ~RemoteLink() = default;

    // Waits, processing pending window messages, until the condition holds.
    virtual void WaitUntil(const std::function<bool()> &condition) = 0;
    // Nonzero when the link is broken.
    virtual int32_t CommStatus() = 0;

    // The deal: the answering side waits for and files the other side's hands; the calling
    // side sends its four hands.
    virtual void FormGetCards() = 0;
    virtual void FormSendCards() = 0;

    // One message of the given kind, or one card, to the other side.
    virtual void SendMssg(int32_t kind) = 0;
    virtual void GSendMssg(int32_t TheMsg) = 0;
    virtual void SendACard(int32_t card) = 0;

    // Ends remote play after a link failure (abort case 5).
    virtual void MatchFinishAbort() = 0;
    // Offers to play again over the link.
    virtual void ReplayRemoteMatch(const std::string &PromptIn) = 0;
    // Leaves a reload request and its reason with the start-up window and closes the table.
    virtual void ReloadTable(const std::string &ReloadCause) = 0;
};

// Link message kinds the core sends.
constexpr int32_t LinkRedealAnswer = 84;
constexpr int32_t LinkMatchEnded = 85;

} // namespace ulvo
