#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every call out of the match engine and the player objects into the table window goes through
// this interface: the window implements it, tests implement it with a recording host. The core
// itself draws, plays, shows and waits for nothing.
namespace ulvo {

// Drawing actions of UpdateArt.
enum ArtAction : int32_t {
    ArtRefuseCard = 1,
    ArtCardPlayed = 2,
    ArtClearTrick = 3,
    ArtGameStart = 4,
    ArtNewMatch = 5,
    ArtMatchEnd = 6,
    ArtGameEnd = 7, // clears the table and shows the result sheet modally
    ArtShowTwos = 8,
    ArtSetStart = 9,
    ArtSetEnd = 10,
    ArtTurnMarker = 11,
    ArtResetTable = 12,
    ArtDeadGame = 13,
};

// Sound codes the engine passes to UpdateSound.
constexpr int32_t SoundTrickCost = 3;
constexpr int32_t SoundFirstPlace = 4; // 4..7 for places 0..3
constexpr int32_t SoundTableClick = 25;

// Button styles and results of ArabicMsgBox.
constexpr int MsgBoxOkOnly = 0;
constexpr int MsgBoxYesNo = 4;
constexpr int MsgBoxResultOk = 1;
constexpr int MsgBoxResultCancel = 2;
constexpr int MsgBoxResultYes = 6;
constexpr int MsgBoxResultNo = 7;

class GameHost
{
public:
    virtual ~GameHost() = default;

    // Drawing action myActionv (ArtAction) with its card and seat; the window pauses, plays the
    // action's sounds and, for ArtGameEnd, shows the result sheet modally before returning.
    virtual void UpdateArt(int32_t myActionv, int32_t CardPlayed, int16_t PlayedBy) = 0;
    // Sound effect or music code 0..25.
    virtual void UpdateSound(int32_t SoundIn) = 0;
    // Lays out seat 0's hand (after every deal and at every game start).
    virtual void UpdateHumanCardsDisplay() = 0;
    // Hides and repaints the hand control (UserControl11 index 0..16) whose card was just played.
    virtual void HideHandCard(int index) = 0;
    // The status line LabelStatus; an empty text empties it.
    virtual void SetStatusText(const std::string &text) = 0;
    // The score caption LabelTeamZero and its value label TeamZeroText.
    virtual void ShowScoreLabels(const std::string &caption, const std::string &value) = 0;

    // The program's own modal message box: style MsgBoxOkOnly or MsgBoxYesNo; returns
    // MsgBoxResultOk, MsgBoxResultCancel, MsgBoxResultYes or MsgBoxResultNo.
    virtual int ArabicMsgBox(const std::string &prompt, int style, const std::string &title) = 0;
    // The plain system message box with an OK button and no title.
    virtual void SystemMsgBox(const std::string &prompt) = 0;
    // The modal contract list SelectGameForm. ReservedA holds its elements 1..n at positions
    // 0..n-1 (n = 6 normally, 3 in the Crazy type), each true (-1) to leave that entry out.
    // Returns SelectedGame: a contract 1..6, or 7 for "New Cards".
    virtual int32_t SelectGame(const std::vector<int16_t> &ReservedA) = 0;

    // Blocks the window for a number of milliseconds after repainting what changed (myDelay
    // and the 2000 ms pauses of the drawing actions); a test host returns at once.
    virtual void Pause(int milliseconds) = 0;
    // The time of day in seconds since midnight, with fractions; it seeds every deal.
    virtual double TimeOfDay() = 0;
};

} // namespace ulvo
