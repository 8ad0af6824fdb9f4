/*
 * Tests the message box and input box by answering each modal from a WhenShown callback, while the
 * call under test is blocked inside the dialog. Message box cases are tables of style, button
 * pressed and expected return code. Styles 2, 5 and -1 must return 0 without showing anything. The
 * layout checks compare button positions with a row centred in the window, and the label's height
 * with what its wrapped text needs. The input box checks follow the answer string across Ok,
 * Cancel and the close box.
 */
#include "engine/ProgramGlobal.h"
#include "table/ArabicFont.h"
#include "table/ArabicInputBox.h"
#include "table/ArabicMsgBox.h"
#include "table/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "WhenShown.h"

#include <functional>

namespace {

using namespace ulvo;

QPushButton *Button(ArabicMsgBoxD &box, int number)
{
    QPushButton *buttons[] = {box.Command1, box.Command2, box.Command3};
    // number must be 1 to 3; the close box case 0 is handled before any call here.
    return buttons[number - 1];
}

constexpr int kCloseBox = 0;

struct MsgBoxCase
{
    int style;
    int button; // 1..3, or kCloseBox
    int result;
};

TEST(ArabicMsgBox, EveryButtonAndTheCloseBoxGiveTheirAnswer)
{
    // Each entry is style, button and result. For example, {3, kCloseBox, 2} means closing a
    // Yes/No/Cancel box returns 2, the same as its Cancel button, while in style 4, which has no
    // Cancel, closing returns 7, the No answer.
    const MsgBoxCase cases[] = {
        {0, 1, 1}, {0, kCloseBox, 1}, {1, 1, 1},         {1, 2, 2}, {1, kCloseBox, 2}, {3, 1, 6},
        {3, 2, 7}, {3, 3, 2},         {3, kCloseBox, 2}, {4, 1, 6}, {4, 2, 7},         {4, kCloseBox, 7},
    };
    for (const MsgBoxCase &c : cases) {
        WhenShown<ArabicMsgBoxD>([c](ArabicMsgBoxD &box) {
            if (c.button == kCloseBox) {
                box.close();
            } else {
                QTest::mouseClick(Button(box, c.button), Qt::LeftButton);
            }
        });
        EXPECT_EQ(ArabicMsgBox(QStringLiteral("Sure?"), c.style, QStringLiteral("Ulvo 2000")), c.result)
            << "style " << c.style << " button " << c.button;
    }
}

TEST(ArabicMsgBox, EnterRightAfterOpeningGivesThePresetAnswer)
{
    // Each pair is a style and the answer Enter gives at once: Ok (1) for style 0, Cancel (2) for
    // styles 1 and 3, and No (7) for style 4.
    const int presets[][2] = {{0, 1}, {1, 2}, {3, 2}, {4, 7}};
    for (const auto &[style, result] : presets) {
        WhenShown<ArabicMsgBoxD>(
            [](ArabicMsgBoxD &box) { QTest::keyClick(box.focusWidget(), Qt::Key_Return); });
        EXPECT_EQ(ArabicMsgBox(QStringLiteral("Sure?"), style, QStringLiteral("Ulvo 2000")), result)
            << "style " << style;
    }
}

TEST(ArabicMsgBox, UnknownStyleShowsNothing)
{
    for (const int style : {2, 5, -1}) {
        bool shown = false;
        // The probe is not single-shot, so it checks on every event loop pass and would catch and
        // close any modal the call showed.
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&shown] {
            if (QApplication::activeModalWidget()) {
                shown = true;
                QApplication::activeModalWidget()->close();
            }
        });
        probe.start(0);
        EXPECT_EQ(ArabicMsgBox(QStringLiteral("x"), style, QStringLiteral("t")), 0);
        // Gives the probe one more pass after the call returns.
        QApplication::processEvents();
        EXPECT_FALSE(shown) << "style " << style;
    }
}

// Buttons in one row centred in the window, 0.2 button widths apart, Command1 leftmost; the
// captions, the title and the prompt as given.
TEST(ArabicMsgBox, VisibleButtonsStandCentredInOneRow)
{
    struct Row
    {
        int style;
        QStringList captions;
    };
    const Row rows[] = {{0, {"Ok"}}, {1, {"Ok", "Cancel"}}, {3, {"Yes", "No", "Cancel"}}, {4, {"Yes", "No"}}};
    for (const Row &row : rows) {
        WhenShown<ArabicMsgBoxD>([row](ArabicMsgBoxD &box) {
            EXPECT_EQ(box.windowTitle(), "Ulvo  2000");
            EXPECT_EQ(box.Label1->text(), "Play again?");
            const int n = static_cast<int>(row.captions.size());
            const double w = box.Command1->width();
            // The row is n buttons plus n-1 gaps of 0.2w. Example: n = 3, w = 100 and a box 600
            // wide give 3.4 * 100 / 2 = 170, so rowLeft = 130 and the buttons stand at 130, 250
            // and 370.
            double rowLeft = box.width() / 2.0 - ((n - 1) * 0.2 + n) * w / 2;
            for (int k = 1; k <= 3; ++k) {
                QPushButton *button = Button(box, k);
                EXPECT_EQ(button->isVisible(), k <= n) << "style " << row.style << " button " << k;
                if (k > n) {
                    continue;
                }
                EXPECT_EQ(button->text(), row.captions[k - 1]);
                EXPECT_NEAR(button->x(), rowLeft + 1.2 * w * (k - 1), 0.5);
            }
            // The row is symmetric about the middle of the window.
            const QPushButton *last = Button(box, n);
            // Command1's left edge plus the last button's right edge equals the width only for a
            // centred row: 130 + 470 = 600 in the example above.
            EXPECT_NEAR(box.Command1->x() + last->x() + last->width(), box.width(), 1);
            box.close();
        });
        ArabicMsgBox(QStringLiteral("Play again?"), row.style, QStringLiteral("Ulvo  2000"));
    }
}

TEST(ArabicMsgBox, LongPromptKeepsEveryLineAboveTheButtons)
{
    const QString prompt =
        QStringLiteral("You can not change some options during the match, end the match to "
                       "be able to change all the options.");
    WhenShown<ArabicMsgBoxD>([](ArabicMsgBoxD &box) {
        const QLabel &label = *box.Label1;
        // heightForWidth at the label's own width is the height the wrapped prompt needs, so this
        // holds only if every line fits in the label.
        EXPECT_LE(label.heightForWidth(label.width()), label.height());
        EXPECT_LE(label.y() + label.height(), box.Command1->y());
        EXPECT_LE(box.Command1->y() + box.Command1->height(), box.height());
        box.close();
    });
    ArabicMsgBox(prompt, 0, QStringLiteral("Ulvo 2000"));

    // A short prompt keeps the design size.
    WhenShown<ArabicMsgBoxD>([](ArabicMsgBoxD &box) {
        // 1785 twips is the design height, which is 119 pixels at 15 twips per pixel.
        EXPECT_EQ(box.height(), TwipsToPixels(1785));
        box.close();
    });
    ArabicMsgBox(QStringLiteral("Play again?"), 0, QStringLiteral("Ulvo 2000"));
}

TEST(ArabicMsgBox, ArabicPromptIsShownInAFaceWithArabicGlyphs)
{
    const QString question = QString::fromUtf8("هل تريد إعادة التوزيع؟");
    WhenShown<ArabicMsgBoxD>([question](ArabicMsgBoxD &box) {
        EXPECT_EQ(box.Label1->text(), question);
        EXPECT_EQ(box.Label1->font().family(), ArabicFontFamily());
        // The face must have a glyph for a letter that the question uses.
        EXPECT_TRUE(QRawFont::fromFont(box.Label1->font()).supportsCharacter(QChar(0x0647)));
        EXPECT_TRUE(box.Command1->font().bold());
        box.close();
    });
    // Closing a style 4 box returns 7, the No answer, as in the first table.
    EXPECT_EQ(ArabicMsgBox(question, 4, question), 7);
}

// Types into the box, then clicks Ok or Cancel. answer receives the text the input box hands back.
int AnswerInputBox(const QString &typed, bool ok, QString &answer)
{
    WhenShown<FormInput>([typed, ok](FormInput &box) {
        QTest::keyClicks(box.TextInput, typed);
        QTest::mouseClick(ok ? box.CommandOk : box.CommandCancel, Qt::LeftButton);
    });
    return ArabicInputBox(QStringLiteral("Phone number"), answer, QStringLiteral("Ulvo 2000"));
}

TEST(ArabicInputBox, OkCancelAndTheCloseBox)
{
    // Answers carry over between calls, as the later Cancel cases show, so the test starts from
    // reset program state.
    ResetProgramGlobal();
    QString answer = QStringLiteral("stale");
    // Cancel before any "Ok": an empty answer.
    EXPECT_EQ(AnswerInputBox(QStringLiteral("555"), false, answer), 2);
    EXPECT_EQ(answer, "");
    // "Ok" with nothing typed.
    EXPECT_EQ(AnswerInputBox(QString(), true, answer), 1);
    EXPECT_EQ(answer, "");
    EXPECT_EQ(AnswerInputBox(QStringLiteral("0123 456"), true, answer), 1);
    EXPECT_EQ(answer, "0123 456");
    // Cancel hands back the text of the last "Ok".
    EXPECT_EQ(AnswerInputBox(QStringLiteral("999"), false, answer), 2);
    EXPECT_EQ(answer, "0123 456");

    // The close box right after an "Ok" is a Cancel, not a repeat of that answer.
    EXPECT_EQ(AnswerInputBox(QStringLiteral("777"), true, answer), 1);
    WhenShown<FormInput>([](FormInput &box) {
        EXPECT_EQ(box.LabelInput->text(), "Phone number");
        // Each opening starts with an empty text box, even right after an Ok.
        EXPECT_TRUE(box.TextInput->text().isEmpty());
        QTest::keyClicks(box.TextInput, "888");
        box.close();
    });
    EXPECT_EQ(ArabicInputBox(QStringLiteral("Phone number"), answer, QStringLiteral("Ulvo 2000")), 2);
    // The close box returns 2, and the answer stays 777 from the last Ok rather than the 888 that
    // was typed.
    EXPECT_EQ(answer, "777");
}

} // namespace
