#include "remote/LinkPump.h"

#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/Hands.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

namespace ulvo {

namespace {

// Counts a wait (for the table window's close guard) or a leave under way, also when it throws.
class WaitScope
{
public:
    explicit WaitScope(int &depth) : depth_(depth) { ++depth_; }
    ~WaitScope() { --depth_; }
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;

private:
    int &depth_;
};

// The seat's card item, or null when the seat does not hold the card.
std::shared_ptr<OneCard> HeldCard(int16_t seat, int32_t card)
{
    auto colour = Global().PlayersCards(seat).myCards.Item(ColorName(GetColorOf(card)));
    return colour ? colour->myColorCards.Item(CardConstName(card)) : nullptr;
}

} // namespace

LinkPump::LinkPump(RemoteTable &table) : table_(table)
{
}

void LinkPump::Tick()
{
    ProgramGlobal &g = Global();
    // A window that is to close takes nothing more off the line: what comes now is for the window
    // that the start-up window shows next.
    if (!g.RemotePlay || !g.RemoteReady || g.CommBusy || table_.Unloading()) {
        return;
    }
    // A message that waits for its consumer holds the exchange, not the watch on the line: a side
    // that sits at a stop still finds that the other side has gone.
    if (LinkStatus() != 0) {
        AbortOnLostLine(8, LinkErrorText);
        return;
    }
    if (g.MssgArrived) {
        return;
    }
    g.CommBusy = kTrue;
    if (g.CanSend) {
        const bool sent = SendMssg(LinkIdle);
        g.CommBusy = kFalse;
        if (!sent || LinkStatus() != 0) {
            AbortOnLostLine(9, LinkErrorText);
        }
        return;
    }
    // Only a whole record is read, so the window never blocks waiting for the other side.
    if (!LinkRecordWaiting()) {
        g.CommBusy = kFalse;
        return;
    }
    LinkDealCards cards{};
    int32_t data = 0;
    const int32_t kind = GetMessageAndData(table_.Host(), cards, data);
    g.CommBusy = kFalse;
    // A side that leaves closes the line right after its LinkQuit: that is still case 6.
    if (kind != LinkQuit && LinkStatus() != 0) {
        AbortOnLostLine(10, LinkErrorAfterReceiveText);
        return;
    }
    Dispatch(kind, cards, data);
}

// A lost line ends remote play whatever it still holds; only the other side's LinkQuit in it
// still counts, as the other side's end.
void LinkPump::AbortOnLostLine(int16_t TheCase, const std::string &PromptTo)
{
    if (QuitAmongReceived()) {
        RemotePlayAbort(6, true, OtherSideEndedText);
    } else {
        RemotePlayAbort(TheCase, true, PromptTo);
    }
}

// Hands the message to its consumer: the data first, then MssgArrived.
void LinkPump::Dispatch(int32_t kind, const LinkDealCards &cards, int32_t data)
{
    ProgramGlobal &g = Global();
    auto deliver = [&g, kind] {
        g.RemoteMssg = kind;
        g.MssgArrived = kTrue;
    };
    if (kind == LinkIdle) {
        return;
    }
    if (kind == LinkQuit) {
        RemotePlayAbort(6, true, OtherSideEndedText);
    } else if (kind == LinkCard && data >= 1 && data <= 52) {
        g.RemoteCard = data;
        deliver();
    } else if (kind == LinkDeal && IsWholeDeal(cards)) {
        g.RemoteCards = cards;
        deliver();
    } else if (kind == LinkRedealAnswer && (data == RedealYes || data == RedealNo)) {
        g.RemoteAnswer = Truth(data == RedealYes);
        deliver();
    } else if (kind == LinkContinue || (kind >= LinkContract && kind <= LinkContractLast)) {
        deliver();
    } else if (kind == LinkSheetClosed) {
        deliver();
        table_.CloseResultSheet();
    } else if (kind == LinkMatchEnded) {
        g.MssgArrived = kFalse;
        table_.UnloadForReload(OtherSideEndedMatchText);
    } else {
        RemotePlayAbort(11, true, LinkUnknownKindText);
    }
}

// The link flags all start clean again, MssgArrived too: a message of this link must never be
// taken by a later one.
void LinkPump::RemotePlayAbort(int16_t TheCase, bool ShowMessage, const std::string &PromptTo)
{
    ProgramGlobal &g = Global();
    g.RemotePlay = kFalse;
    if (ShowMessage) {
        table_.Host().ArabicMsgBox(PromptTo + std::to_string(TheCase), MsgBoxOkOnly, "Ulvo 2000");
    }
    g.GameRunning = kFalse;
    g.MatchRunning = kFalse;
    g.RemoteReady = kFalse;
    g.RemotePlay = kFalse;
    g.CommBusy = kFalse;
    g.CanSend = kFalse;
    g.MssgArrived = kFalse;
    table_.Host().UpdateArt(ArtResetTable, 0, 0);
    table_.EnableModemItems();
    g.CommObject.reset();
    table_.LayOut();
}

bool LinkPump::WaitEnded() const
{
    return !Global().RemotePlay || table_.Unloading();
}

void LinkPump::WaitUntil(const std::function<bool()> &condition)
{
    WaitWithin(condition, std::nullopt);
}

bool LinkPump::WaitWithin(const std::function<bool()> &condition, Deadline deadline)
{
    const WaitScope scope(waitDepth_);
    for (;;) {
        if (WaitEnded()) {
            throw RemotePlayEnded{};
        }
        if (condition()) {
            return true;
        }
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            return false;
        }
        table_.ProcessEvents();
    }
}

int32_t LinkPump::CommStatus()
{
    return LinkStatus();
}

void LinkPump::SendWithToken(const std::function<bool()> &send)
{
    ProgramGlobal &g = Global();
    WaitUntil([&g] { return g.CanSend != 0; });
    SendNow(send);
}

void LinkPump::SendNow(const std::function<bool()> &send)
{
    ProgramGlobal &g = Global();
    g.CommBusy = kTrue;
    const bool sent = send();
    g.CommBusy = kFalse;
    if (!sent || LinkStatus() != 0) {
        AbortOnLostLine(9, LinkErrorText);
        throw RemotePlayEnded{};
    }
}

bool LinkPump::GSendMssg(int32_t TheMsg)
{
    return SendWhenTokenComes(TheMsg, std::nullopt);
}

bool LinkPump::GSendMssgWithin(int32_t TheMsg, std::chrono::milliseconds limit)
{
    return SendWhenTokenComes(TheMsg, std::chrono::steady_clock::now() + limit);
}

bool LinkPump::SendWhenTokenComes(int32_t TheMsg, Deadline deadline)
{
    ProgramGlobal &g = Global();
    try {
        if (!WaitWithin([&g] { return g.CanSend != 0; }, deadline)) {
            return false;
        }
    } catch (const RemotePlayEnded &) {
        return false;
    }
    g.CommBusy = kTrue;
    const bool sent = SendMssg(TheMsg);
    g.CommBusy = kFalse;
    return sent;
}

int32_t LinkPump::TakeMessage(int32_t first, int32_t last)
{
    ProgramGlobal &g = Global();
    WaitUntil([&g] { return g.MssgArrived != 0; });
    g.MssgArrived = kFalse;
    if (g.RemoteMssg < first || g.RemoteMssg > (last ? last : first)) {
        RefuseMessage();
    }
    return g.RemoteMssg;
}

void LinkPump::RefuseMessage()
{
    RemotePlayAbort(11, true, LinkUnknownKindText);
    throw RemotePlayEnded{};
}

void LinkPump::SendContract(int16_t seat, int32_t contract)
{
    const int32_t kind = Global().PlayersMinds(seat).GameToMessage(contract);
    SendWithToken([kind] { return SendMssg(kind); });
}

int32_t LinkPump::ReceiveContract(int16_t seat)
{
    PlayerMind &owner = Global().PlayersMinds(seat);
    const int32_t contract = owner.MessageToGame(TakeMessage(LinkContract, LinkContractLast));
    if (!owner.TakeListedContract(contract)) {
        RefuseMessage();
    }
    return contract;
}

void LinkPump::SendRedealAnswer(int16_t answer)
{
    SendWithToken([answer] { return SendRedealAnswerRecord(answer); });
}

int16_t LinkPump::ReceiveRedealAnswer()
{
    TakeMessage(LinkRedealAnswer);
    return Global().RemoteAnswer ? kTrue : kFalse;
}

void LinkPump::SendCard(int32_t card)
{
    SendWithToken([this, card] { return SendACard(table_.Host(), card); });
}

// Only a card the seat holds, has not laid and may lay now is taken.
int32_t LinkPump::ReceiveCard(int16_t seat)
{
    ProgramGlobal &g = Global();
    TakeMessage(LinkCard);
    const int32_t card = g.RemoteCard;
    auto held = HeldCard(seat, card);
    if (!held || held->myPlayed || seat != g.CurrentPlayer || !CheckCardAllowed(seat, card)) {
        RefuseMessage();
    }
    held->myPlayed = kTrue;
    return card;
}

// Whichever side's sheet closes first tells the other, whose pump then closes its sheet.
void LinkPump::AgreeSheetsClosed()
{
    ProgramGlobal &g = Global();
    WaitUntil([&g] { return g.MssgArrived || g.CanSend; });
    if (g.MssgArrived) {
        TakeMessage(LinkSheetClosed);
        return;
    }
    SendNow([] { return SendMssg(LinkSheetClosed); });
}

// Without the token in time nothing is sent: remote play ends here with its message and the line
// is released, which the other side finds as a lost line.
bool LinkPump::LeaveRemoteMatch(const std::string &ReloadCause)
{
    // A second "End match" or "New match" while the first waits for the token adds nothing: the
    // first one decides how this side leaves.
    if (leaving_) {
        return true;
    }
    const WaitScope leaving(leaving_);
    ProgramGlobal &g = Global();
    try {
        if (!WaitWithin([&g] { return g.CanSend != 0; }, std::chrono::steady_clock::now() + LeaveWait)) {
            RemotePlayAbort(12, true, LeaveUnansweredText);
            return false;
        }
        SendNow([] { return SendMssg(LinkMatchEnded); });
    } catch (const RemotePlayEnded &) {
        // Remote play ended meanwhile, with a message of its own, or the window is going anyway.
        return table_.Unloading();
    }
    g.MssgArrived = kFalse;
    table_.UnloadForReload(ReloadCause);
    return true;
}

} // namespace ulvo
