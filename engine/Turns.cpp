#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

#include <exception>
#include <iostream>

namespace ulvo {

namespace {

bool TrickContract()
{
    return Global().CurrentGameType != GameRens;
}

// A seat that has laid its whole hand is out of the game (marked after its last card is scored).
void MarkOutWhenHandLaid(int seat)
{
    ProgramGlobal &g = Global();
    if (g.PlayersCards(seat).PlayedCount == 13) {
        g.PlayersMinds(seat).IamOutFromGame = kTrue;
    }
}

// A host or link step of the human card handler that fails is tried again, at most this many
// times in all; then the handler goes on with its next step. Every failure leaves a line on
// stderr.
constexpr int HostStepAttempts = 3;

void TraceFailedStep(int attempt)
{
    std::cerr << "human card: a window or link step failed (attempt " << attempt + 1 << " of "
              << HostStepAttempts << ")";
    try {
        throw;
    } catch (const std::exception &fault) {
        std::cerr << ": " << fault.what();
    } catch (...) {
    }
    std::cerr << "\n";
}

template <class Step> void TryHostStep(Step step)
{
    for (int attempt = 0; attempt < HostStepAttempts; ++attempt) {
        try {
            step();
            return;
        } catch (...) {
            TraceFailedStep(attempt);
        }
    }
}

} // namespace

void MatchEngine::NextPass()
{
    ProgramGlobal &g = Global();
    bool stop = false;
    while (!stop && g.CardsLeft != 0) {
        const int seat = g.CurrentPlayer;
        PlayerMind &mind = Seat(seat);
        if (CheckGotAnyToPlay(g.CurrentPlayer) && !mind.IamOutFromGame) {
            if (mind.IamHuman) {
                stop = true;
            } else {
                const int32_t card = mind.YourTurn();
                g.PlayersCards(seat).PlayedCount += 1;
                g.CardsLeft -= 1;
                RegisterCardPlay(card, g.CurrentPlayer);
                MarkOutWhenHandLaid(seat);
                if (g.CardsLeft == 0) {
                    g.GameRunning = kFalse;
                    g.WaitingForClick = kTrue;
                    stop = true;
                }
            }
        } else {
            RegisterCardPlay(mycnstWhite, g.CurrentPlayer);
        }
        if (!g.PlayersMinds(g.CurrentPlayer).IamHuman && g.CardsInPass == 3 && TrickContract()) {
            stop = true;
            g.WaitingForClick = kTrue;
            RotateGlobalCurrent();
            SetStatus("Press on table to continue...");
        }
        if (!stop) {
            RotateGlobalCurrent();
        }
        if (!g.GameRunning) {
            stop = true;
            g.WaitingForClick = kTrue;
            SetStatus("game over, press on table to continue...");
            host_.UpdateSound(SoundTableClick);
        }
    }
}

void MatchEngine::RotateGlobalCurrent()
{
    ProgramGlobal &g = Global();
    g.CurrentPlayer += 1;
    g.CardsInPass += 1;
    if (g.CardsInPass == 4) {
        if (CheckEatAbilityFinish() || g.CardsLeft == 0) {
            g.GameRunning = kFalse;
        } else {
            OpenNextPass();
        }
    }
    if (g.CurrentPlayer == 4) {
        g.CurrentPlayer = 0;
    }
    if (g.GameRunning) {
        MarkTurn();
    }
}

// The marker follows the seat to play from the first card of a game on (the game start hides
// it), so the person also sees it when the game opens with the person's own lead.
void MatchEngine::MarkTurn()
{
    host_.UpdateArt(ArtTurnMarker, 0, Global().CurrentPlayer);
}

// The winner of the pass just completed leads the next one. The Twos are exposed once per
// layout game, right after its first pass, when both partnerships hold some.
void MatchEngine::OpenNextPass()
{
    ProgramGlobal &g = Global();
    auto current = CurrentGame();
    auto completed = CurrentPass();
    if (!current || !completed) {
        return;
    }
    g.PassStartedAt = GetPassWinner(*completed);
    current->passes.Add(std::make_shared<Pass>());
    current->passes.Item(current->passes.Count())->StartedAt = g.PassStartedAt;
    g.PassIndex += 1;
    g.CurrentPlayer = g.PassStartedAt;
    g.CardsInPass = 0;
    int16_t twosWith = 0;
    if (NotBetween(twosWith) && g.ShowTwos && g.PassIndex == 1 && !TrickContract()) {
        host_.UpdateArt(ArtShowTwos, 0, 0);
    }
}

void MatchEngine::RegisterCardPlay(int32_t SomeCard, int16_t /*ThePlayerNbr*/)
{
    ProgramGlobal &g = Global();
    if (auto pass = CurrentPass()) {
        SetCardOfSeat(*pass, g.CurrentPlayer, SomeCard);
    }
    if (g.CurrentPlayer != 0) {
        if (SomeCard == mycnstWhite || SomeCard == mycnstPass) {
            if (!g.PlayersMinds(g.CurrentPlayer).IamOutFromGame) {
                host_.UpdateArt(ArtCardPlayed, mycnstPass, g.CurrentPlayer);
            }
        } else {
            host_.UpdateArt(ArtCardPlayed, SomeCard, g.CurrentPlayer);
        }
    }
    UpdateScore();
}

// The human's double-click. Host steps (hiding the control, drawing, the status text, the link
// send) are tried again a bounded number of times and then passed over, so the card is still
// played. Steps that change the game are never repeated, since a second run would register,
// charge or rotate twice; an error there ends the handler. A card that is not in seat 0's hand
// is ignored before anything changes.
void MatchEngine::PlayHumanCard(int Index, int32_t Card)
{
    ProgramGlobal &g = Global();
    if (!g.GameRunning || g.WaitingForClick || g.CurrentPlayer != 0 || g.HumanClickBusy) {
        return;
    }
    if (!CheckCardAllowed(g.CurrentPlayer, Card)) {
        TryHostStep([&] { host_.UpdateArt(ArtRefuseCard, Card, g.CurrentPlayer); });
        return;
    }
    auto colour = g.PlayersCards(0).myCards.Item(ColorName(GetColorOf(Card)));
    auto laid = colour ? colour->myColorCards.Item(CardConstName(Card)) : nullptr;
    if (!laid) {
        return;
    }
    TryHostStep([&] { host_.HideHandCard(Index); });
    TryHostStep([&] { host_.UpdateArt(ArtCardPlayed, Card, g.CurrentPlayer); });
    // Only the window and link steps are guarded: a fault of the match itself (the next seats'
    // turns, the next game) is not the handler's to swallow.
    laid->myPlayed = kTrue;
    g.PlayersCards(g.CurrentPlayer).PlayedCount += 1;
    RegisterCardPlay(Card, g.CurrentPlayer);
    MarkOutWhenHandLaid(g.CurrentPlayer);
    g.CardsLeft -= 1;
    if (g.CardsInPass == 3 && TrickContract()) {
        g.WaitingForClick = kTrue;
        TryHostStep([&] { SetStatus("Click On the table to continue"); });
    }
    SendHumanCard(Card);
    RotateGlobalCurrent();
    OneCardPlayCenter();
}

// Remote play: the person's card goes to the other side; further clicks wait meanwhile.
void MatchEngine::SendHumanCard(int32_t Card)
{
    ProgramGlobal &g = Global();
    if (!g.RemotePlay || !g.Link) {
        return;
    }
    // Not a host step to be tried again: a card the other side never gets would leave it waiting
    // for ever, so a failed send ends remote play instead (RemotePlayEnded unwinds the handler).
    g.HumanClickBusy = kTrue;
    try {
        g.Link->SendCard(Card);
    } catch (...) {
        g.HumanClickBusy = kFalse;
        throw;
    }
    g.HumanClickBusy = kFalse;
}

void MatchEngine::ContinueAfterClick()
{
    ProgramGlobal &g = Global();
    if (!g.WaitingForClick || !g.MatchRunning) {
        return;
    }
    g.WaitingForClick = kFalse;
    SetStatus("");
    host_.UpdateArt(ArtClearTrick, 0, 0);
    OneCardPlayCenter();
}

void MatchEngine::SetStatus(const std::string &text)
{
    host_.SetStatusText(text);
}

} // namespace ulvo
