#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/Hands.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

namespace ulvo {

namespace {

std::shared_ptr<mySet> NewSetRecord()
{
    auto set = std::make_shared<mySet>();
    for (int seat = 0; seat < SeatCount; ++seat) {
        SetPlaceOfSeat(*set, seat, -1);
    }
    return set;
}

void ForEachSeat(void (*action)(ProgramGlobal &, int))
{
    ProgramGlobal &g = Global();
    for (int seat = 0; seat < SeatCount; ++seat) {
        action(g, seat);
    }
}

void ClearPlayedCounts()
{
    ForEachSeat([](ProgramGlobal &g, int seat) { g.PlayersCards(seat).PlayedCount = 0; });
}

void ClearOutFlags()
{
    ForEachSeat([](ProgramGlobal &g, int seat) { g.PlayersMinds(seat).IamOutFromGame = kFalse; });
}

// Resets kept over one game.
void ResetGameScores()
{
    ProgramGlobal &g = Global();
    g.EatenPoints = 0;
    g.RensTeamGain = {};
    g.RensRotator = 0;
}

} // namespace

void MatchEngine::NewPlayers()
{
    ProgramGlobal &g = Global();
    for (int seat = 0; seat < SeatCount; ++seat) {
        auto mind = std::make_shared<PlayerMind>();
        mind->IamHuman = Truth(seat == 0);
        mind->MyNbr = static_cast<int16_t>(seat);
        mind->SetHost(&host_);
        g.PlayersMindsSlot[seat] = mind;
    }
}

void MatchEngine::StartMatch()
{
    ProgramGlobal &g = Global();
    g.CurrentMatchSlot = std::make_shared<Match>();
    g.CurrentMatch().StartAt = 0;
    auto firstSet = NewSetRecord();
    auto firstGame = std::make_shared<game>();

    g.RemoteReady = kTrue;
    g.GameRunning = kTrue;
    g.LosingShown = kFalse;
    g.HumanClickBusy = kFalse;
    g.GameIndex = g.SetIndex = g.PassIndex = 0;
    g.CardsInPass = 0;
    g.CardsLeft = CardsInDeck;
    ResetGameScores();
    g.TeamScores = {};
    g.PlayersScores = {};

    DealForGame();
    for (int16_t seat = 0; seat < SeatCount; ++seat) {
        if (CheckGotACard(seat, mycnstSevenHart)) {
            g.SetOwner = seat;
            break;
        }
    }
    int32_t gameType = 0;
    if (!AskOwnerForContract(true, gameType)) {
        return;
    }

    firstGame->gameType = gameType;
    firstSet->games.Add(firstGame, ToStringGame(gameType));
    firstSet->PlayerNbr = g.SetOwner;
    g.CurrentMatch().Sets.Add(firstSet);
    g.CurrentGameType = gameType;
    OpenFirstPass(*firstGame);

    g.GameRunning = g.MatchRunning = kTrue;
    ClearPlayedCounts();
    ClearOutFlags();
    g.WaitingForClick = kFalse;
    for (int32_t action : {ArtClearTrick, ArtNewMatch, ArtSetStart, ArtGameStart}) {
        host_.UpdateArt(action, 0, 0);
    }
    MarkTurn();
    OneCardPlayCenter();
}

void MatchEngine::NewGame()
{
    ProgramGlobal &g = Global();
    g.GameIndex += 1;
    g.CurrentPlayer = g.SetOwner;
    auto current = std::make_shared<game>();
    DealForGame();
    int32_t gameType = 0;
    if (!AskOwnerForContract(false, gameType)) {
        return;
    }
    current->gameType = gameType;
    if (auto set = CurrentSet()) {
        set->games.Add(current, ToStringGame(gameType));
    }

    g.CurrentPlayer = g.SetOwner;
    g.CurrentGameType = gameType;
    g.PassIndex = 0;
    g.CardsInPass = 0;
    g.CardsLeft = CardsInDeck;
    ResetGameScores();
    g.HumanClickBusy = kFalse;
    OpenFirstPass(*current);
    g.GameRunning = kTrue;
    ClearOutFlags();

    host_.UpdateArt(ArtGameStart, 0, 0);
    host_.UpdateHumanCardsDisplay();
    MarkTurn();
    OneCardPlayCenter();
}

// Nothing of a remote match whose link has gone is dealt (the developer window's test deals
// through GarbelCards too, outside the match, and must not be stopped by a dead match).
void MatchEngine::DealForGame()
{
    GoOnOnlyWithLink();
    GarbelCards();
    ClearPlayedCounts();
}

// The owner's contract question, asked again after every redeal. A request for new cards is
// honoured only at the first game of a match. False when a broken link ended the match.
bool MatchEngine::AskOwnerForContract(bool firstOfMatch, int32_t &gameType)
{
    ProgramGlobal &g = Global();
    for (;;) {
        PlayerMind &owner = Seat(g.SetOwner);
        gameType = owner.WhatsYourGame();
        if (EndedByBrokenLink()) {
            return false;
        }
        if (firstOfMatch && gameType == GameNewCards) {
            if (!(owner.IamHuman && !owner.IamRemote)) {
                PromptRegarbel();
            }
            DealForGame();
            continue;
        }
        const bool redeal = SomeoneWantsRedeal(gameType);
        if (EndedByBrokenLink()) {
            return false;
        }
        if (redeal) {
            DealForGame();
            continue;
        }
        return true;
    }
}

// After a decision that may have waited on the link: a broken link ends the match.
bool MatchEngine::EndedByBrokenLink()
{
    if (!LinkBroken()) {
        return false;
    }
    ClearAllMemory();
    Global().Link->MatchFinishAbort();
    return true;
}

bool MatchEngine::LinkBroken()
{
    ProgramGlobal &g = Global();
    if (!g.Link) {
        return false;
    }
    if (g.RemotePlay) {
        return !g.CommBusy && g.Link->CommStatus() != 0;
    }
    // Remote play ended while a seat decided in a modal window (the pump gave the link up in the
    // meantime): the match it played has lost its remote person and must not be filed on.
    return RemoteMatchLostItsLink();
}

bool MatchEngine::RemoteMatchLostItsLink()
{
    ProgramGlobal &g = Global();
    if (g.RemotePlay) {
        return false;
    }
    // The slots as they stand: an empty one is no remote person, and is left empty.
    for (const auto &mind : g.PlayersMindsSlot) {
        if (mind && mind->IamRemote) {
            return true;
        }
    }
    return false;
}

void MatchEngine::GoOnOnlyWithLink()
{
    if (RemoteMatchLostItsLink()) {
        throw RemotePlayEnded{};
    }
}

// The seats after the owner, in turn, that hold the excuse for this contract are asked; the
// first yes asks for a new deal.
bool MatchEngine::SomeoneWantsRedeal(int32_t gameType)
{
    ProgramGlobal &g = Global();
    if (g.NoExcuseGarbel) {
        return false;
    }
    for (int offset = 1; offset < SeatCount; ++offset) {
        const auto seat = static_cast<int16_t>((g.SetOwner + offset) % SeatCount);
        const bool oldExcuse = CheckOldCards(seat);
        const bool rensExcuse = CheckRensCards(seat);
        const bool excused = (gameType == GameOld && oldExcuse) || (gameType == GameRens && rensExcuse);
        if (excused && Seat(seat).QueryRegarbel()) {
            return true;
        }
    }
    return false;
}

void MatchEngine::OpenFirstPass(game &current)
{
    ProgramGlobal &g = Global();
    auto pass = std::make_shared<Pass>();
    pass->StartedAt = g.SetOwner;
    current.passes.Add(pass);
    g.PassStartedAt = g.CurrentPlayer = g.SetOwner;
}

void MatchEngine::NewSet()
{
    ProgramGlobal &g = Global();
    auto set = NewSetRecord();
    g.SetIndex += 1;
    g.SetOwner = static_cast<int16_t>((g.SetOwner + 1) % SeatCount);
    set->PlayerNbr = g.SetOwner;
    g.CurrentMatch().Sets.Add(set);
    g.GameIndex = -1;
    host_.UpdateArt(ArtSetStart, 0, 0);
    NewGame();
}

void MatchEngine::OneCardPlayCenter()
{
    ProgramGlobal &g = Global();
    if (g.WaitingForClick) {
        return;
    }
    if (g.CardsLeft != 0 && g.GameRunning) {
        NextPass();
    } else {
        GameFinish();
    }
}

void MatchEngine::GameFinish()
{
    ProgramGlobal &g = Global();
    g.GameRunning = kFalse;
    host_.UpdateArt(ArtGameEnd, 0, 0);
    // The result sheet may have been open while the link went.
    GoOnOnlyWithLink();
    const bool lastOfSet = g.CrazyMode ? g.GameIndex == 1 : g.GameIndex == 4;
    if (lastOfSet) {
        SetFinish();
    } else {
        NewGame();
    }
}

void MatchEngine::SetFinish()
{
    host_.UpdateArt(ArtSetEnd, 0, 0);
    if (Global().SetIndex == 3) {
        MatchFinish();
    } else {
        NewSet();
    }
}

void MatchEngine::MatchFinish()
{
    ProgramGlobal &g = Global();
    g.MatchRunning = kFalse;
    g.GameRunning = kFalse;
    g.WaitingForClick = kFalse;
    host_.UpdateArt(ArtResetTable, 0, 0);
    host_.UpdateArt(ArtMatchEnd, 0, 0);
    if (g.RemotePlay && g.Link) {
        g.Link->ReplayRemoteMatch("The game is over, congratulations!");
    }
}

} // namespace ulvo
