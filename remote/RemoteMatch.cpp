#include "remote/RemoteMatch.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "remote/TableRemote.h"
#include "table/ArabicInputBox.h"
#include "table/Form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QScopeGuard>

#include <regex>

namespace ulvo {

namespace {

const std::string Title = "Ulvo 2000";

// The first seat whose player is the remote person: where the caller's seat 0 sits on the
// answering machine.
int16_t FirstRemoteSeat()
{
    for (int16_t seat = 0; seat < 4; ++seat) {
        if (Global().PlayersMinds(seat).IamRemote)
            return seat;
    }
    return 0;
}

} // namespace

bool IsNumeric(const std::string &text)
{
    static const std::regex number(R"(\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*)");
    return std::regex_match(text, number);
}

RemoteMatch::RemoteMatch(RemoteTable &table, Form1 &window, RemoteTiming timing)
    : LinkPump(table), window_(window), timing_(std::move(timing))
{
}

int RemoteMatch::Ask(const std::string &prompt, int style, const std::string &title)
{
    return window_.ArabicMsgBox(prompt, style, title);
}

void RemoteMatch::SetModemItemsEnabled(bool enabled)
{
    window_.mitemNewMatchByModemSnd->setEnabled(enabled);
    window_.mitemNewMatchByModemRsv->setEnabled(enabled);
}

// ---- Calling and answering ----

void RemoteMatch::mitemNewMatchByModemSnd_Click()
{
    Connect(true);
}

void RemoteMatch::mitemNewMatchByModemRsv_Click()
{
    Connect(false);
}

// A running match is ended first, when the person agrees.
bool RemoteMatch::EndRunningMatchFirst(bool caller)
{
    ProgramGlobal &g = Global();
    if (!g.MatchRunning)
        return true;
    const int answer = caller ? Ask("Do you realy wont to end the match?", MsgBoxYesNo, " Ulvo 2000")
                              : Ask("Do You realy wont to end the match?", MsgBoxYesNo);
    if (answer != MsgBoxResultYes)
        return false;
    ClearAllMemory();
    g.GameRunning = g.MatchRunning = kFalse;
    window_.UpdateArt(ArtResetTable, 0, 0);
    return true;
}

void RemoteMatch::Connect(bool caller)
{
    ProgramGlobal &g = Global();
    if (!EndRunningMatchFirst(caller))
        return;
    window_.Engine().NewPlayers();
    std::string number;
    if (caller) {
        QString typed;
        const int closedWith =
            ArabicInputBox(QStringLiteral("Enter The phone number :"), typed, QString::fromStdString(Title));
        number = typed.toStdString();
        if (!IsNumeric(number)) {
            Ask("The Input is invalid!", MsgBoxOkOnly);
            return;
        }
        if (closedWith != MsgBoxResultOk)
            return;
    }
    g.IamCaller = Truth(caller);
    g.CanSend = Truth(caller);
    const std::string failed =
        caller ? "The Connection could not been established!" : "the connection could not been established!";
    if (!(caller ? CallForMatch(Table().Host(), number) : WaitForCall(Table().Host()))) {
        Ask(failed, MsgBoxOkOnly);
        RemotePlayAbort(1, false, "");
        return;
    }
    if (!CheckConnection()) {
        Ask(failed, MsgBoxOkOnly);
        RemotePlayAbort(2, false, "");
        return;
    }
    g.RemotePlay = kTrue;
    window_.Form_Resize();
    if (Negotiate())
        StartRemoteMatch();
    else
        RemotePlayAbort(3, false, "");
}

// The send token is settled before every negotiation: the caller holds it, as after the
// handshake. After a match exactly one side holds it and nothing is under way, so the answerer
// that holds it hands it over with LinkIdle and the caller that does not takes that record.
bool RemoteMatch::SettleToken()
{
    ProgramGlobal &g = Global();
    if (!g.IamCaller && g.CanSend) {
        g.CommBusy = kTrue;
        const bool sent = SendMssg(LinkIdle);
        g.CommBusy = kFalse;
        return sent;
    }
    if (g.IamCaller && !g.CanSend) {
        try {
            WaitUntil([] { return LinkRecordWaiting() || LinkStatus() != 0; });
        } catch (const RemotePlayEnded &) {
            return false;
        }
        return GetMssg() == LinkIdle;
    }
    return true;
}

// The options window, modal over the table; true when both sides agreed. The link pump rests
// meanwhile.
bool RemoteMatch::Negotiate()
{
    ProgramGlobal &g = Global();
    g.MatchRunning = kTrue;
    g.RemoteReady = kFalse;
    if (!SettleToken()) {
        g.MatchRunning = kFalse;
        return false;
    }
    NegotiationLink link{[](int32_t code) { return SendMssg(code); }, [] { return GetMssg(); },
                         [] { return LinkStatus(); }, [] { return LinkRecordWaiting(); }};
    FormRemotePlay form(&window_, std::move(link), timing_.Negotiation);
    form.exec();
    return g.MatchRunning != 0;
}

void RemoteMatch::StartRemoteMatch()
{
    Global().RemoteReady = kTrue;
    SetModemItemsEnabled(false);
    window_.Engine().RunAsEvent([this] { window_.Engine().StartMatch(); });
}

// ---- The deal ----

void RemoteMatch::FormSendCards()
{
    LinkDealCards cards{};
    std::size_t next = 0;
    for (int16_t seat = 0; seat < 4; ++seat) {
        for (int32_t card = 1; card <= 52; ++card) {
            if (CheckGotACard(seat, card) && next < cards.size())
                cards[next++] = static_cast<uint8_t>(card);
        }
    }
    SendWithToken([this, &cards] { return SendAllCards(Table().Host(), cards); });
}

// The caller's seat k lands on this machine's seat (r + k) mod 4, r being the remote person's
// seat here, so both machines give every seat the same hand. Nothing is filed before the whole
// deal has come and passed the pump's check.
void RemoteMatch::FormGetCards()
{
    DeleteStartCards();
    TakeMessage(LinkDeal);
    const auto cards = Global().RemoteCards;
    auto seat = FirstRemoteSeat();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        AddACardToPlayerCards(cards[i], seat, GetColorOf(cards[i]));
        if (i % 13 == 12)
            seat = static_cast<int16_t>((seat + 1) % 4);
    }
}

// ---- Endings ----

void RemoteMatch::MatchFinishAbort()
{
    ProgramGlobal &g = Global();
    g.MatchRunning = g.GameRunning = g.WaitingForClick = kFalse;
    window_.UpdateArt(ArtResetTable, 0, 0);
    if (g.RemotePlay)
        RemotePlayAbort(5, true, "there wase an error during connection!");
}

// The person who leaves is not held by the other side: when the token does not come in time (the
// other side sits at a stop with a message it has not taken), nothing is sent and the line is
// simply released, which the other side finds as a lost line.
bool RemoteMatch::LeaveRemotePlay()
{
    if (leaving_)
        return false;
    if (!Global().RemotePlay)
        return true;
    leaving_ = true;
    const auto left = qScopeGuard([this] { leaving_ = false; });
    GSendMssgWithin(LinkQuit, LeaveWait);
    RemotePlayAbort(1, false, "");
    return true;
}

// A close box pressed again while the first one's leave runs is dropped.
bool RemoteMatch::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == &window_ && e->type() == QEvent::Close && e->spontaneous() && !LeaveRemotePlay())
        return true;
    return QObject::eventFilter(watched, e);
}

// ---- After a match ----

// Both sides say LinkContinue, each with the send token, so that afterwards exactly one side holds
// it and no record is under way. False when remote play ended meanwhile (the other side said No,
// or the line went).
bool RemoteMatch::ExchangeContinue()
{
    const auto sendContinue = [] { return SendMssg(LinkContinue); };
    try {
        if (Global().MssgArrived) {
            TakeMessage(LinkContinue);
            SendWithToken(sendContinue);
        } else {
            SendWithToken(sendContinue);
            TakeMessage(LinkContinue);
        }
    } catch (const RemotePlayEnded &) {
        return false;
    }
    return true;
}

void RemoteMatch::ReplayRemoteMatch(const std::string &PromptIn)
{
    ProgramGlobal &g = Global();
    window_.UpdateArt(ArtResetTable, 0, 0);
    g.WaitingForClick = kFalse;
    window_.SetStatusText("You Have 60 Seconds To Choose!");
    g.MssgArrived = kFalse;
    const int answer = Ask(PromptIn + "Do you wont to continue playing throw modem?", MsgBoxYesNo,
                           window_.windowTitle().toStdString());
    if (answer != MsgBoxResultYes) {
        GSendMssg(LinkQuit);
        RemotePlayAbort(5, false, "");
        g.RemotePlay = kFalse;
        window_.SetStatusText("");
        OfferLocalMatch();
        return;
    }
    // A Yes after remote play has ended (the other side said No meanwhile) ends it here too.
    g.GameRunning = kFalse;
    window_.SetStatusText("Waitting the other side to agree to continue...");
    if (!g.RemotePlay || !ExchangeContinue()) {
        window_.SetStatusText("");
        return;
    }
    window_.SetStatusText("The other side has agree to continue..");
    window_.LabelStatus->repaint();
    window_.SetStatusText("");
    g.MssgArrived = kFalse;
    if (!Negotiate()) {
        g.MssgArrived = kFalse;
        RemotePlayAbort(16, true, "The connection have been canceled!");
        return;
    }
    g.GameRunning = g.MatchRunning = kFalse;
    RenewPlayersForReplay();
    StartRemoteMatch();
}

void RemoteMatch::OfferLocalMatch()
{
    ProgramGlobal &g = Global();
    if (Ask("Do you wont a new match?", MsgBoxYesNo, window_.windowTitle().toStdString()) != MsgBoxResultYes)
        return;
    MatchEngine &engine = window_.Engine();
    engine.RunAsEvent([&] {
        ClearAllMemory();
        g.GameRunning = g.MatchRunning = kFalse;
        engine.NewPlayers();
        engine.StartMatch();
    });
}

// New players with the seats the negotiation has just given them; the old record is dropped.
void RemoteMatch::RenewPlayersForReplay()
{
    ProgramGlobal &g = Global();
    g.CurrentMatchSlot = std::make_shared<Match>();
    for (int16_t seat = 0; seat < 4; ++seat) {
        g.PlayersCards(seat).Clear();
        g.PlayersCardsSlot[seat].reset();
        const PlayerMind &old = g.PlayersMinds(seat);
        auto renewed = std::make_shared<PlayerMind>();
        renewed->IamHuman = old.IamHuman;
        renewed->IamRemote = old.IamRemote;
        renewed->MyNbr = seat;
        g.PlayersMindsSlot[seat] = renewed;
    }
}

// ---- Installing ----

void InstallRemoteMatch(Form1 &table, RemoteTiming timing)
{
    RemoteMatch *match = nullptr;
    InstallRemotePlay(table, [&](RemoteTable &remote) {
        auto made = std::make_unique<RemoteMatch>(remote, table, timing);
        match = made.get();
        return made;
    });
    table.ConnectCommand(table.mitemNewMatchByModemSnd, match,
                         [match] { match->mitemNewMatchByModemSnd_Click(); });
    table.ConnectCommand(table.mitemNewMatchByModemRsv, match,
                         [match] { match->mitemNewMatchByModemRsv_Click(); });
    // "Exit" tells the other side first.
    QObject::disconnect(table.mitemExit, &QAction::triggered, &table, nullptr);
    QObject::connect(table.mitemExit, &QAction::triggered, match, [match, &table] {
        if (match->LeaveRemotePlay())
            table.RequestClose();
    });
    table.installEventFilter(match);
}

} // namespace ulvo
