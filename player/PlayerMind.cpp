#include "player/PlayerMind.h"

#include "engine/CardCodes.h"
#include "engine/Contracts.h"
#include "engine/GameHost.h"
#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "engine/Rules.h"
#include "engine/Truth.h"

namespace ulvo {

namespace {

constexpr int32_t LinkNewCards = kContracts[GameNewCards - 1].linkKind;

// Waits for the next message from the other side and takes it.
int32_t ReceiveMessage(RemoteLink &link, int32_t ProgramGlobal::*field)
{
    ProgramGlobal &g = Global();
    link.WaitUntil([&g] { return g.MssgArrived != 0; });
    g.MssgArrived = kFalse;
    return g.*field;
}

// Sends one message once this side holds the send token.
template <class Send> void SendWithToken(RemoteLink &link, Send send)
{
    ProgramGlobal &g = Global();
    link.WaitUntil([&g] { return g.CanSend != 0; });
    g.CommBusy = kTrue;
    send();
    g.CommBusy = kFalse;
}

RemoteLink *ActiveLink()
{
    const ProgramGlobal &g = Global();
    return g.RemotePlay ? g.Link : nullptr;
}

} // namespace

bool PlayerMind::IsLocalHuman() const
{
    return IamHuman == kTrue && !IamRemote;
}

// On the answering side every seat but the local person, and on either side the remote person.
bool PlayerMind::ReceivesOverLink() const
{
    const ProgramGlobal &g = Global();
    return g.RemotePlay && ((!g.IamCaller && !IsLocalHuman()) || IamRemote);
}

std::vector<int16_t> PlayerMind::HumanContractFlags()
{
    const ProgramGlobal &g = Global();
    const bool crazy = g.CrazyMode != 0;
    std::vector<int16_t> flags(crazy ? 3 : 6, kFalse);
    if (g.GameIndex > 0) {
        if (auto set = CurrentSet()) {
            for (const auto &played : set->games) {
                const int32_t type = played->gameType;
                const int entry = (type >= GameDinar && type <= GameCrasy) ? ListEntryOf(type, crazy) : 0;
                if (entry > 0) {
                    flags[entry - 1] = kTrue;
                }
            }
        }
    }
    flags.back() = Truth(g.SetIndex != 0 || g.GameIndex != 0 || NewCardsOffered);
    NewCardsOffered = kTrue;
    return flags;
}

int32_t PlayerMind::HumanContract()
{
    return host_->SelectGame(HumanContractFlags());
}

int32_t PlayerMind::WhatsYourGame()
{
    int32_t decision = 0;
    if (IsLocalHuman()) {
        decision = HumanContract();
    } else if (!IamRemote) {
        decision = ChooseContract();
    }
    if (RemoteLink *link = ActiveLink()) {
        if (ReceivesOverLink()) {
            int32_t message = ReceiveMessage(*link, &ProgramGlobal::RemoteMssg);
            return MessageToGame(message);
        }
        SendWithToken(*link, [&] { link->SendMssg(GameToMessage(decision)); });
    }
    return decision;
}

int32_t PlayerMind::MessageToGame(int32_t TheMsg) const
{
    for (const ContractRow &row : kContracts) {
        if (row.linkKind == TheMsg) {
            return row.code;
        }
    }
    return GameRens;
}

int32_t PlayerMind::GameToMessage(int32_t TheGame) const
{
    const ContractRow *row = ContractOf(TheGame);
    return row != nullptr ? row->linkKind : 0;
}

int32_t PlayerMind::YourTurn()
{
    ProgramGlobal &g = Global();
    int32_t card = ChooseCard();
    if (RemoteLink *link = ActiveLink()) {
        if (ReceivesOverLink()) {
            card = ReceiveMessage(*link, &ProgramGlobal::RemoteCard);
            auto colour = g.PlayersCards(MyNbr).myCards.Item(ColorName(GetColorOf(card)));
            auto played = colour ? colour->myColorCards.Item(CardConstName(card)) : nullptr;
            if (played) {
                played->myPlayed = kTrue;
            }
        } else if (g.IamCaller && !IamHuman && !IamRemote) {
            SendWithToken(*link, [&] { link->SendACard(card); });
        }
    }
    if (card == 0) {
        host_->SystemMsgBox("equal zero");
    }
    return card;
}

int16_t PlayerMind::GotAColor(int32_t SearchColor) const
{
    for (const auto &colour : Global().PlayersCards(MyNbr).myCards) {
        if (colour->myColor == SearchColor) {
            return colour->mycount;
        }
    }
    return 0;
}

int16_t PlayerMind::GotAColorNotPlayed(int32_t SearchColor) const
{
    int16_t count = 0;
    for (const auto &colour : Global().PlayersCards(MyNbr).myCards) {
        for (const auto &card : colour->myColorCards) {
            if (card->myColor == SearchColor && !card->myPlayed) {
                ++count;
            }
        }
    }
    return count;
}

int16_t PlayerMind::QueryRegarbel()
{
    int16_t answer = kTrue;
    if (IsLocalHuman()) {
        const int result = host_->ArabicMsgBox("هل تريد إعادة توزيع الورق", MsgBoxYesNo, "لعبة الأولفو");
        answer = Truth(result == MsgBoxResultYes);
    }
    if (RemoteLink *link = ActiveLink()) {
        if (ReceivesOverLink()) {
            return Truth(ReceiveMessage(*link, &ProgramGlobal::RemoteMssg) == LinkNewCards);
        }
        SendWithToken(*link, [&] { link->SendMssg(LinkRedealAnswer); });
    }
    return answer;
}

int16_t PlayerMind::IsFriend(int16_t HisNbr) const
{
    if (HisNbr == MyNbr) {
        return kTrue;
    }
    return Truth(Global().PartnersMode == 1 && HisNbr % 2 == MyNbr % 2 && HisNbr >= 0 && HisNbr <= 3);
}

int16_t PlayerMind::GetLevel() const
{
    const ProgramGlobal &g = Global();
    if (MyNbr == 0) {
        return 3;
    }
    if (g.RemotePlay) {
        return g.RemoteLevel;
    }
    if (MyNbr >= 1 && MyNbr <= 3) {
        return static_cast<int16_t>(g.PlayersLevels[MyNbr]);
    }
    return 0;
}

} // namespace ulvo
