#pragma once

#include "remote/FormRemotePlay.h"
#include "remote/LinkPump.h"

#include <QObject>

#include <string>

namespace ulvo {

class Form1;

// What tests shorten: the options window's clock. The product keeps its 3000 ms turns.
struct RemoteTiming
{
    NegotiationClock Negotiation;
};

// Remote play in the table window: calling and answering, the options negotiation, the deal
// exchange, the end of a match after a link failure, the offer to play on after a match, and
// the remote side of "Exit" and of the system's close.
class RemoteMatch : public QObject, public LinkPump
{
public:
    RemoteMatch(RemoteTable &table, Form1 &window, RemoteTiming timing = {});

    // "Call for new match by modem" and "Wait for new match by modem" (hidden menu items).
    void mitemNewMatchByModemSnd_Click();
    void mitemNewMatchByModemRsv_Click();
    // The remote part of "Exit" and of the system's close: the other side is told when the send
    // token comes within a few seconds, and remote play ends. False while a leave already runs: a
    // repeated "Exit" or close then adds nothing.
    bool LeaveRemotePlay();

    // ---- RemoteLink ----
    void FormGetCards() override;
    void FormSendCards() override;
    void MatchFinishAbort() override;
    void ReplayRemoteMatch(const std::string &PromptIn) override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Connect(bool caller);
    bool EndRunningMatchFirst(bool caller);
    bool Negotiate();
    bool SettleToken();
    bool ExchangeContinue();
    void RenewPlayersForReplay();
    void StartRemoteMatch();
    void OfferLocalMatch();
    void SetModemItemsEnabled(bool enabled);
    int Ask(const std::string &prompt, int style, const std::string &title = "Ulvo 2000");

    Form1 &window_;
    RemoteTiming timing_;
    bool leaving_ = false;
};

// Gives a table window its remote play (the link pump and the match flows above) and connects
// the modem menu items, "Exit" and the close box to it.
void InstallRemoteMatch(Form1 &table, RemoteTiming timing = {});

// The platform's numeric-string test: an optional sign, digits with an optional decimal point
// and exponent, blanks around; an empty text is not numeric.
bool IsNumeric(const std::string &text);

} // namespace ulvo
