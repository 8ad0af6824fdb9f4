#pragma once

// What the remote-play tests share: a fake other side for the options window, and answers to the
// program's own message box.
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "remote/FormRemotePlay.h"
#include "table/ArabicMsgBox.h"
#include "table/tests/WhenShown.h"
#include "testsupport/TableProgramFolder.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace remotetest {

// The other side as the options window sees it: records this side sends are kept in order; the
// records queued in Incoming are received one per receive, with the token rules of the link. As
// with the component, a lost line (LineStatus nonzero) says so whatever is still queued and takes
// nothing more, and a send that fails (SendFails) loses the line.
struct FakePeer
{
    std::vector<int32_t> Sent;
    std::deque<int32_t> Incoming;
    int16_t LineStatus = 0;
    bool SendFails = false;

    ulvo::NegotiationLink Link()
    {
        return {
            [this](int32_t code) {
                ulvo::Global().CanSend = ulvo::kFalse;
                if (SendFails || LineStatus != 0) {
                    LineStatus = 1;
                    return false;
                }
                Sent.push_back(code);
                return true;
            },
            [this] {
                ulvo::Global().CanSend = ulvo::kTrue;
                if (LineStatus != 0 || Incoming.empty())
                    return 51;
                const int32_t kind = Incoming.front();
                Incoming.pop_front();
                return kind;
            },
            [this] { return LineStatus; },
            [this] { return !Incoming.empty() || LineStatus != 0; },
        };
    }
};

// The next message box shown is answered with its first, second or third button (Yes, No,
// Cancel in the Yes/No/Cancel style); the prompt is kept.
inline void AnswerNextBox(int button, std::string *prompt = nullptr)
{
    WhenShown<ulvo::ArabicMsgBoxD>([button, prompt](ulvo::ArabicMsgBoxD &box) {
        if (prompt)
            *prompt = box.Label1->text().toStdString();
        QPushButton *buttons[3] = {box.Command1, box.Command2, box.Command3};
        buttons[button - 1]->click();
    });
}

// The next message boxes, one after another, each answered with its button.
inline void AnswerBoxes(std::vector<int> buttons, std::string *firstPrompt = nullptr)
{
    if (buttons.empty())
        return;
    WhenShown<ulvo::ArabicMsgBoxD>([buttons, firstPrompt](ulvo::ArabicMsgBoxD &box) {
        if (firstPrompt)
            *firstPrompt = box.Label1->text().toStdString();
        AnswerBoxes(std::vector<int>(buttons.begin() + 1, buttons.end()));
        QPushButton *choices[3] = {box.Command1, box.Command2, box.Command3};
        choices[buttons.front() - 1]->click();
    });
}

inline void PrepareProgramFolder()
{
    const QString error = ulvo::scripted::PrepareTableProgramFolder();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

} // namespace remotetest
