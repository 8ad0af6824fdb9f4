#include "engine/MatchEngine.h"

#include "engine/GameHost.h"
#include "engine/Hands.h"
#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

namespace ulvo {

MatchEngine::MatchEngine(GameHost &host) : host_(host)
{
}

MatchEngine::~MatchEngine() = default;

PlayerMind &MatchEngine::Seat(int seat)
{
    PlayerMind &mind = Global().PlayersMinds(seat);
    mind.SetHost(&host_);
    return mind;
}

// Runs one window event. Events that arrive while another is running are nested inside it;
// commands held back meanwhile run once the outermost event has returned.
template <class Body> void MatchEngine::RunEvent(Body body)
{
    ++busyDepth_;
    try {
        body();
    } catch (const RemotePlayEnded &) {
        // Remote play ended, or the table window is closing, inside a link wait: the call has unwound.
        // Without the link the remote match cannot go on, even where the engine went on filing it
        // after the abort (a modal window of the call returned later): stop it, so it never
        // stands as a game that waits for a person who is gone.
        if (!Global().RemotePlay) {
            StopMatch();
        }
    } catch (...) {
        --busyDepth_;
        throw;
    }
    --busyDepth_;
    if (busyDepth_ == 0) {
        RunHeldCommand();
    }
}

void MatchEngine::RunHeldCommand()
{
    while (held_ != HeldCommand::None) {
        const HeldCommand command = held_;
        held_ = HeldCommand::None;
        RunCommand(command);
    }
}

void MatchEngine::RunCommand(HeldCommand command)
{
    if (IsBusy()) {
        // A destruction request outranks a match command held before it.
        if (held_ != HeldCommand::Destroy) {
            held_ = command;
        }
        return;
    }
    RunEvent([this, command] {
        switch (command) {
        case HeldCommand::NewMatch:
            NewMatchCommand();
            break;
        case HeldCommand::EndMatch:
            EndMatchCommand();
            break;
        case HeldCommand::Destroy:
            ClearAllMemory();
            break;
        case HeldCommand::None:
            break;
        }
    });
}

void MatchEngine::RunAsEvent(const std::function<void()> &body)
{
    RunEvent(body);
}

// Remote play: the side that ends or restarts the match tells the other side and has the table
// reloaded. False in local play, and when remote play ended instead. The leave runs as an event of
// its own, so that a move of the person while it waits for the send token is not made: that move
// would take the token and hold the leave's wait on the stack beneath it past its limit.
bool MatchEngine::LeaveRemoteMatch(const std::string &cause)
{
    ProgramGlobal &g = Global();
    bool left = false;
    if (g.RemotePlay && g.Link)
        RunEvent([&left, &g, &cause] { left = g.Link->LeaveRemoteMatch(cause); });
    return left;
}

// In remote play both commands only tell the other side and have the table reloaded, which
// touches neither the record nor the hands: they act at once, also while an event waits on the
// link for the other side (the close of the window then ends that wait). When remote play ends
// instead, the command goes on as in local play: "New match" starts a local match, "End match"
// finds none running.
void MatchEngine::mitemNewMatch_Click()
{
    if (LeaveRemoteMatch("You have choosed to play a new match,")) {
        return;
    }
    RunCommand(HeldCommand::NewMatch);
}

void MatchEngine::mitemEndMatch_Click()
{
    if (LeaveRemoteMatch("You'v choosed to End the match, ")) {
        return;
    }
    RunCommand(HeldCommand::EndMatch);
}

void MatchEngine::WindowDestroyed()
{
    RunCommand(HeldCommand::Destroy);
}

void MatchEngine::UserControl11_Dblclick(int Index, int32_t Card)
{
    if (IsBusy()) {
        return;
    }
    RunEvent([this, Index, Card] { PlayHumanCard(Index, Card); });
}

void MatchEngine::TableClick()
{
    if (IsBusy()) {
        return;
    }
    RunEvent([this] { ContinueAfterClick(); });
}

void MatchEngine::Timer2_Timer()
{
    ProgramGlobal &g = Global();
    if (!g.LosingShown && CheckDeadGame()) {
        g.LosingShown = kTrue;
        host_.UpdateArt(ArtDeadGame, 0, 0);
    }
}

// Asks whether to end the running match and, on Yes, discards it.
bool MatchEngine::EndRunningMatch(const std::string &prompt, const std::string &title)
{
    if (host_.ArabicMsgBox(prompt, MsgBoxYesNo, title) != MsgBoxResultYes) {
        return false;
    }
    ClearAllMemory();
    StopMatch();
    return true;
}

void MatchEngine::StopMatch()
{
    ProgramGlobal &g = Global();
    g.GameRunning = kFalse;
    g.MatchRunning = kFalse;
    // A trick or game that waited for its click goes with the match.
    g.WaitingForClick = kFalse;
    g.HumanClickBusy = kFalse;
    SetStatus("");
    host_.UpdateArt(ArtResetTable, 0, 0);
}

void MatchEngine::NewMatchCommand()
{
    if (Global().MatchRunning && !EndRunningMatch("Do you wont to end the match?", "Ulvo 2000")) {
        return;
    }
    NewPlayers();
    StartMatch();
}

void MatchEngine::EndMatchCommand()
{
    if (Global().MatchRunning && EndRunningMatch("Do you realy wont to end the match?", "Ulvo  2000")) {
        NewPlayers();
    }
}

} // namespace ulvo
