/*
 * Records each call out of the core as one text line in calls, and also keeps typed copies of
 * drawing actions, sounds, status and score text. The two questions the core asks are answered
 * from queues: message boxes from msgBoxAnswers, then defaultAnswer; the contract list from
 * contractAnswers, then the first open entry. The art and pause hooks run after the call is
 * recorded, so a hook already sees it in the lists.
 */
#include "testsupport/RecordingHost.h"

#include "engine/Contracts.h"

namespace ulvo::testing {

void RecordingHost::UpdateArt(int32_t myActionv, int32_t CardPlayed, int16_t PlayedBy)
{
    calls.push_back("Art " + std::to_string(myActionv) + " " + std::to_string(CardPlayed) + " " +
                    std::to_string(PlayedBy));
    arts.push_back({myActionv, CardPlayed, PlayedBy});
    if (onArt) {
        auto hook = onArt; // the hook may replace itself
        hook(arts.back());
    }
}

void RecordingHost::UpdateSound(int32_t SoundIn)
{
    calls.push_back("Sound " + std::to_string(SoundIn));
    sounds.push_back(SoundIn);
}

void RecordingHost::UpdateHumanCardsDisplay()
{
    calls.push_back("HumanCards");
}

void RecordingHost::HideHandCard(int index)
{
    calls.push_back("Hide " + std::to_string(index));
}

void RecordingHost::SetStatusText(const std::string &text)
{
    calls.push_back("Status " + text);
    status = text;
}

void RecordingHost::ShowScoreLabels(const std::string &caption, const std::string &value)
{
    calls.push_back("Score " + caption + "|" + value);
    scoreCaption = caption;
    scoreValue = value;
}

int RecordingHost::ArabicMsgBox(const std::string &prompt, int style, const std::string &title)
{
    calls.push_back("MsgBox " + prompt + "|" + std::to_string(style) + "|" + title);
    if (msgBoxAnswers.empty()) {
        return defaultAnswer;
    }
    // Scripted answers are used front first, one per dialog.
    const int answer = msgBoxAnswers.front();
    msgBoxAnswers.pop_front();
    return answer;
}

void RecordingHost::SystemMsgBox(const std::string &prompt)
{
    calls.push_back("SystemMsgBox " + prompt);
}

int32_t RecordingHost::SelectGame(const std::vector<int16_t> &ReservedA)
{
    std::string text = "SelectGame";
    for (int16_t flag : ReservedA) {
        text += " " + std::to_string(flag);
    }
    calls.push_back(text);
    contractLists.push_back(ReservedA);
    if (!contractAnswers.empty()) {
        const int32_t answer = contractAnswers.front();
        contractAnswers.pop_front();
        return answer;
    }
    // A three-entry list is taken as the Crazy type's list. Flag 0 marks an open entry, and entry
    // i maps through ContractOfListEntry(i + 1, crazy). The loop stops before the last entry, so
    // that entry is never chosen. Example: "SelectGame -1 0 ..." returns ContractOfListEntry(2,
    // false). With no open earlier entry, the result is 0.
    const bool crazy = ReservedA.size() == 3;
    for (size_t i = 0; i + 1 < ReservedA.size(); ++i) {
        if (!ReservedA[i]) {
            return ContractOfListEntry(static_cast<int>(i) + 1, crazy);
        }
    }
    return 0;
}

void RecordingHost::Pause(int milliseconds)
{
    calls.push_back("Pause " + std::to_string(milliseconds));
    if (onPause) {
        // Copied for the same reason as in UpdateArt, so the hook may reassign onPause while it
        // runs.
        auto hook = onPause;
        hook();
    }
}

int RecordingHost::CountCalls(const std::string &prefix) const
{
    int count = 0;
    for (const auto &call : calls) {
        // rfind(prefix, 0) == 0 is a starts-with test, so an empty prefix counts every call.
        count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

std::vector<ArtCall> RecordingHost::ArtsOf(int32_t action) const
{
    std::vector<ArtCall> found;
    for (const auto &art : arts) {
        if (art.action == action) {
            found.push_back(art);
        }
    }
    return found;
}

} // namespace ulvo::testing
