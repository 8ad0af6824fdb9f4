#pragma once

#include "engine/GameHost.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A host for headless tests: records every call out of the core, answers the dialogs from
// scripted answers, never pauses, and reports a fixed time of day.
namespace ulvo::testing {

struct ArtCall
{
    int32_t action = 0;
    int32_t card = 0;
    int16_t seat = 0;
};

class RecordingHost : public GameHost
{
public:
    // Every call in order, as text: "Art 2 14 1", "Sound 3", "Status ...", "Score Your Score|-15",
    // "MsgBox prompt|style|title", "SystemMsgBox equal zero", "SelectGame 0 0 -1 0 0 -1",
    // "HumanCards", "Hide 3", "Pause 1000".
    std::vector<std::string> calls;
    std::vector<ArtCall> arts;
    std::vector<int32_t> sounds;
    std::string status;
    std::string scoreCaption;
    std::string scoreValue;
    std::vector<std::vector<int16_t>> contractLists;

    // The time of day every deal is seeded from.
    double timeOfDay = 43200.0;
    // Answers to ArabicMsgBox in order; then defaultAnswer.
    std::deque<int> msgBoxAnswers;
    int defaultAnswer = MsgBoxResultYes;
    // Answers to the contract list in order; then the first entry the list offers that is a
    // contract (never "New Cards").
    std::deque<int32_t> contractAnswers;
    // Called after a drawing action is recorded (for invariant checks or re-entrant events).
    std::function<void(const ArtCall &)> onArt;
    // Called when a pause is asked for.
    std::function<void()> onPause;

    void UpdateArt(int32_t myActionv, int32_t CardPlayed, int16_t PlayedBy) override;
    void UpdateSound(int32_t SoundIn) override;
    void UpdateHumanCardsDisplay() override;
    void HideHandCard(int index) override;
    void SetStatusText(const std::string &text) override;
    void ShowScoreLabels(const std::string &caption, const std::string &value) override;
    int ArabicMsgBox(const std::string &prompt, int style, const std::string &title) override;
    void SystemMsgBox(const std::string &prompt) override;
    int32_t SelectGame(const std::vector<int16_t> &ReservedA) override;
    void Pause(int milliseconds) override;
    double TimeOfDay() override { return timeOfDay; }

    // How many recorded calls start with the prefix.
    int CountCalls(const std::string &prefix) const;
    // The drawing actions with the given code, in order.
    std::vector<ArtCall> ArtsOf(int32_t action) const;
};

} // namespace ulvo::testing
