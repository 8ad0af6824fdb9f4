/*
 * Carries each seat's decisions and chooses how by who sits there: a local person is asked through
 * host_, a computer seat calls ChooseContract or ChooseCard, and a remote person's seat decides
 * nothing locally. During remote play each decision is then either received over the link,
 * replacing the local one, or sent so the other side can replay it, as ReceivesOverLink decides.
 * Alongside are the contract-list flags, the mapping between contracts and link message kinds,
 * hand queries, partnership and playing level.
 */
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

// The contract list's entry (1-based) of a contract 1..6; 0 when it is not on the list.
int ListEntry(int32_t type, bool crazy)
{
    return (type >= GameDinar && type <= GameCrasy) ? ListEntryOf(type, crazy) : 0;
}

RemoteLink *ActiveLink()
{
    const ProgramGlobal &g = Global();
    return g.RemotePlay ? g.Link : nullptr;
}

// Remote play ended (the pump gave up the link) while the engine was still in this game: the
// remote person's decision can no longer come, so the engine's call unwinds.
void RequireRemotePerson(const PlayerMind &mind)
{
    // Throwing RemotePlayEnded lets the caller unwind instead of waiting.
    if (mind.IamRemote && !Global().RemotePlay) {
        throw RemotePlayEnded{};
    }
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

std::vector<int16_t> PlayerMind::ContractListFlags() const
{
    const ProgramGlobal &g = Global();
    const bool crazy = g.CrazyMode != 0;
    // There is one flag per list entry, set to kTrue for a contract already played in the set. The
    // last flag closes the new-cards request, which stays open only at the first game of the first
    // set before any offer.
    std::vector<int16_t> flags(crazy ? 3 : 6, kFalse);
    if (g.GameIndex > 0) {
        if (auto set = CurrentSet()) {
            for (const auto &played : set->games) {
                const int entry = ListEntry(played->gameType, crazy);
                if (entry > 0) {
                    flags[entry - 1] = kTrue;
                }
            }
        }
    }
    flags.back() = Truth(g.SetIndex != 0 || g.GameIndex != 0 || NewCardsOffered);
    return flags;
}

std::vector<int16_t> PlayerMind::HumanContractFlags()
{
    std::vector<int16_t> flags = ContractListFlags();
    // Showing the list once closes the new-cards request for later lists.
    NewCardsOffered = kTrue;
    return flags;
}

// New cards are a person's request only: a computer seat never makes it.
bool PlayerMind::TakeListedContract(int32_t contract)
{
    const std::vector<int16_t> flags = ContractListFlags();
    bool listed = false;
    if (contract == GameNewCards) {
        // Only a remote seat may ask for new cards, and only while its flag is open.
        listed = IamRemote && !flags.back();
    } else {
        const int entry = ListEntry(contract, Global().CrazyMode != 0);
        listed = entry > 0 && !flags[entry - 1];
    }
    // Any request from a remote seat closes the new-cards offer, whether it was taken or not.
    if (IamRemote) {
        NewCardsOffered = kTrue;
    }
    return listed;
}

int32_t PlayerMind::HumanContract()
{
    return host_->SelectGame(HumanContractFlags());
}

int32_t PlayerMind::WhatsYourGame()
{
    RequireRemotePerson(*this);
    int32_t decision = 0;
    // A remote person's seat keeps 0 here; its contract arrives over the link.
    if (IsLocalHuman()) {
        decision = HumanContract();
    } else if (!IamRemote) {
        decision = ChooseContract();
    }
    if (RemoteLink *link = ActiveLink()) {
        if (ReceivesOverLink()) {
            return link->ReceiveContract(MyNbr);
        }
        link->SendContract(MyNbr, decision);
    }
    return decision;
}

int32_t PlayerMind::MessageToGame(int32_t TheMsg) const
{
    // Takes the first row with the message kind; an unknown kind falls back to GameRens.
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
    // A contract not in the table maps to 0.
    return row != nullptr ? row->linkKind : 0;
}

int32_t PlayerMind::YourTurn()
{
    RequireRemotePerson(*this);
    ProgramGlobal &g = Global();
    // A choice is made for every seat first. A card received over the link replaces it, and only
    // the calling side sends the computer seats' cards.
    int32_t card = ChooseCard();
    if (RemoteLink *link = ActiveLink()) {
        if (ReceivesOverLink()) {
            card = link->ReceiveCard(MyNbr);
        } else if (g.IamCaller && !IamHuman && !IamRemote) {
            link->SendCard(card);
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
            // Unlike GotAColorNotPlayed, this returns the collection's stored mycount without
            // looking at which cards were played.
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
    RequireRemotePerson(*this);
    // Computer and remote seats agree to a redeal by default.
    int16_t answer = kTrue;
    if (IsLocalHuman()) {
        const int result = host_->ArabicMsgBox("هل تريد إعادة توزيع الورق", MsgBoxYesNo, "لعبة الأولفو");
        answer = Truth(result == MsgBoxResultYes);
    }
    if (RemoteLink *link = ActiveLink()) {
        if (ReceivesOverLink()) {
            return link->ReceiveRedealAnswer();
        }
        link->SendRedealAnswer(answer);
    }
    return answer;
}

int16_t PlayerMind::IsFriend(int16_t HisNbr) const
{
    if (HisNbr == MyNbr) {
        return kTrue;
    }
    // Partners share seat parity, for example seats 1 and 3, and only when PartnersMode is 1.
    return Truth(Global().PartnersMode == 1 && HisNbr % 2 == MyNbr % 2 && HisNbr >= 0 && HisNbr <= 3);
}

int16_t PlayerMind::GetLevel() const
{
    const ProgramGlobal &g = Global();
    // Seat 0 always plays at level 3; in remote play every other seat takes the remote level.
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
