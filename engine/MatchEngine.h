#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The match engine: the component the table window hosts. It deals, drives the match from set
// to set and game to game, moves the turn, scores, and handles the window's card double-clicks,
// table clicks, match commands and the dead-game timer. All state lives in ProgramGlobal; every
// call out to the window goes through the GameHost given at construction.
//
// Re-entrancy: the window can run its events while the engine is inside one of them (modal
// dialogs, the message processing of ArtClearTrick, remote-play waits). The event entry points
// below therefore guard themselves: while an engine event is running, a card double-click or a
// table click is ignored, and "New match", "End match" and the window's destruction are held
// back and carried out as soon as the running event returns, so the record and the hands are
// never discarded under a running engine call. (In remote play the two match commands act at once:
// they only tell the other side and have the window reloaded.)
//
// Where the members are:
//   MatchEngine.cpp  the window's events and commands (double-click, table click, timer, New match,
//                    End match, destruction) and the seats' host (Seat)
//   Deal.cpp         the deal and the redeal question (GarbelCards, DealFromSeed, PromptRegarbel)
//   MatchFlow.cpp    players, match, set and game starts and ends (NewPlayers, StartMatch, NewSet,
//                    NewGame, GameFinish, SetFinish, MatchFinish, OneCardPlayCenter)
//   Turns.cpp        the turns of a pass and the person's card (NextPass, PlayHumanCard,
//                    RegisterCardPlay, RotateGlobalCurrent, ContinueAfterClick)
//   Scoring.cpp      scores, places and the early ends (UpdateScore, ScoreTrick, ScoreRensCard,
//                    CheckEatAbilityFinish, CheckDeadGame)
namespace ulvo {

class GameHost;
class PlayerMind;
struct game;

class MatchEngine
{
public:
    explicit MatchEngine(GameHost &host);
    ~MatchEngine();
    MatchEngine(const MatchEngine &) = delete;
    MatchEngine &operator=(const MatchEngine &) = delete;

    // The seed of the most recent deal: the time of day in whole seconds.
    int32_t GameTimer = 0;
    // How many deals in a row before the most recent one were seeded with the same GameTimer.
    // Together with GameTimer it reproduces the deal (DealFromSeed).
    int32_t GameTimerRepeat = 0;
    // The cards of the most recent local deal in the order they were dealt: card i went to seat
    // i mod 4. Read by transcripts of whole matches.
    std::array<int32_t, 52> DealtCards{};
    // A seat's 13 cards of the most recent local deal, in the order it received them.
    std::vector<int32_t> DealtHand(int16_t seat) const;

    // ---- Window events (guarded, see above) ----

    // Double-click on the hand control UserControl11(Index) showing Card.
    void UserControl11_Dblclick(int Index, int32_t Card);
    // Click on the table picture or on the window.
    void TableClick();
    // The "New match" and "End match" commands of the "Match" menu.
    void mitemNewMatch_Click();
    void mitemEndMatch_Click();
    // The second timer's tick: the once-per-match dead-game check.
    void Timer2_Timer();
    // The window is being destroyed: empty the record and release hands and players.
    void WindowDestroyed();
    // Runs body as a window event of its own (remote play starts its matches this way): the same
    // guards, and a link wait that ends remote play unwinds it.
    void RunAsEvent(const std::function<void()> &body);
    // True while an engine event is running.
    bool IsBusy() const { return busyDepth_ > 0; }

    // ---- Deal and redeal ----
    void GarbelCards();
    // Deals the four hands locally from a seed and repeat count, as GarbelCards does.
    void DealFromSeed(int32_t seed, int32_t repeat);
    void PromptRegarbel();

    // ---- Match flow ----
    void NewPlayers();
    void StartMatch();
    void NewGame();
    void NewSet();
    void OneCardPlayCenter();
    void GameFinish();
    void SetFinish();
    void MatchFinish();

    // ---- Turns and passes ----
    void NextPass();
    void RotateGlobalCurrent();
    void RegisterCardPlay(int32_t SomeCard, int16_t ThePlayerNbr);

    // ---- Scoring and game end ----
    void UpdateScore();
    int16_t GetAddByRotator(int16_t Rotator) const;
    void UpdateMatchRecordForRens(int16_t Rotator, int16_t CurrentPlayerNumber);
    void UpdateScoreDisplay();
    int16_t CheckEatAbilityFinish();
    int16_t CheckDeadGame();

private:
    enum class HeldCommand { None, NewMatch, EndMatch, Destroy };

    template <class Body> void RunEvent(Body body);
    // The player of a seat, to be asked a decision: it reaches the window through this engine's
    // host.
    PlayerMind &Seat(int seat);
    void RunCommand(HeldCommand command);
    void RunHeldCommand();
    bool LeaveRemoteMatch(const std::string &cause);
    bool EndRunningMatch(const std::string &prompt, const std::string &title);
    // No game or match runs any more, nothing waits for a click, the table is reset.
    void StopMatch();
    void NewMatchCommand();
    void EndMatchCommand();

    void DealLocally();
    void DealForGame();
    bool AskOwnerForContract(bool firstOfMatch, int32_t &gameType);
    bool LinkBroken();
    bool EndedByBrokenLink();
    // A remote match whose link has gone while one of its windows was open: it unwinds the running
    // event (RemotePlayEnded), so nothing more of it is dealt, asked, shown or played.
    static bool RemoteMatchLostItsLink();
    static void GoOnOnlyWithLink();
    bool SomeoneWantsRedeal(int32_t gameType);
    void OpenFirstPass(game &current);

    void OpenNextPass();
    // Shows the turn marker at the seat to play.
    void MarkTurn();
    void PlayHumanCard(int Index, int32_t Card);
    void SendHumanCard(int32_t Card);
    void ContinueAfterClick();
    void SetStatus(const std::string &text);

    void ScoreRensCard();
    void ScoreTrick();
    void GiveLastPlacesTo(int team);
    int16_t GiveFourthPlaceWhenThreeFinished();

    GameHost &host_;
    int busyDepth_ = 0;
    HeldCommand held_ = HeldCommand::None;
    bool dealtBefore_ = false;
};

} // namespace ulvo
