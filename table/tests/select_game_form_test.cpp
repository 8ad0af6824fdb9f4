/*
 * Tests the game-selection list. TakeOptions turns a vector of flags into the offered entries, and
 * Ask shows the form and returns the code of the chosen entry. Each test registers a callback with
 * WhenShown before calling Ask; the callback drives the form by mouse or keys and may queue more
 * WhenShown callbacks for the windows opened over it. Nested callbacks use zero-delay timers, so
 * their checks run only after the inner window's own handling has returned.
 */
#include "engine/ProgramGlobal.h"
#include "table/ArabicMsgBox.h"
#include "table/ResultSheet.h"
#include "table/SelectGameForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include "WhenShown.h"

#include <functional>
#include <initializer_list>

namespace {

using namespace ulvo;

// Any nonzero flag leaves its entry out; the cases below show that 1 does so as well.
constexpr int16_t T = -1; // left out

// Reads the entries in row order, so a test sees both which entries are offered and in what order.
QStringList Entries(const SelectGameForm &form)
{
    QStringList entries;
    for (int i = 0; i < form.List1->count(); ++i) {
        entries << form.List1->item(i)->text();
    }
    return entries;
}

TEST(SelectGameForm, EntriesFollowTheFlags)
{
    struct Case
    {
        std::vector<int16_t> reserved;
        QStringList entries;
    };
    // Six flags stand for Boys, Girls, Old Hart, Latch, Dinar and New Cards in that order; three
    // flags stand for Boys, Crazy and New Cards.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0},
         {"Boys(Jacks)", "Girls(Queens)", "Old Hart(King of Hearts)", "Latch(Hands)", "Dinar(Diamonds)",
          "New Cards"}},
        {{0, T, 0, 0, T, T}, {"Boys(Jacks)", "Old Hart(King of Hearts)", "Latch(Hands)"}},
        {{T, 0, 1, T, 0, 0}, {"Girls(Queens)", "Dinar(Diamonds)", "New Cards"}}, // 1 counts as true
        {{0, 0, 0}, {"Boys(Jacks)", "Crazy", "New Cards"}},
        {{T, 0, T}, {"Crazy"}},
    };
    for (const Case &c : cases) {
        // A fresh form for each case keeps one case's entries out of the next.
        SelectGameForm form;
        form.TakeOptions(c.reserved);
        EXPECT_EQ(Entries(form), c.entries);
    }
    // Title and button texts are checked on a form that has not been given options.
    SelectGameForm form;
    EXPECT_EQ(form.windowTitle(), "Game Selection");
    EXPECT_EQ(form.Command1->text(), "Ok");
    EXPECT_EQ(form.CommandResults->text(), "Results");
}

// Picks the entry with that text by a click and Ok, or by a double-click.
void Choose(SelectGameForm &form, const QString &text, bool doubleClick)
{
    // The entry must exist; front() on an empty result would be undefined.
    QListWidgetItem *item = form.List1->findItems(text, Qt::MatchExactly).front();
    const QPoint at = form.List1->visualItemRect(item).center();
    // The single click makes the item current and selected before the double-click or the Ok
    // button acts on it.
    QTest::mouseClick(form.List1->viewport(), Qt::LeftButton, {}, at);
    if (doubleClick) {
        QTest::mouseDClick(form.List1->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(form.Command1, Qt::LeftButton);
    }
}

TEST(SelectGameForm, EveryEntryShowsWholeWithoutScrolling)
{
    SelectGameForm form;
    form.TakeOptions({0, 0, 0, 0, 0, 0});
    // The form is shown and its events processed so that the list has its real geometry before it
    // is measured.
    form.show();
    QApplication::processEvents();
    const QListWidget &list = *form.List1;
    for (int i = 0; i < list.count(); ++i) {
        const QRect shown = list.visualItemRect(list.item(i));
        EXPECT_TRUE(list.viewport()->rect().contains(shown)) << i;
        // The text must fit the item's rect, so no entry is drawn cut short.
        EXPECT_LE(list.fontMetrics().horizontalAdvance(list.item(i)->text()), shown.width()) << i;
    }
    // The buttons stay below the list and inside the window.
    EXPECT_LE(list.geometry().bottom(), form.Command1->y());
    EXPECT_LE(form.CommandResults->geometry().right(), form.width());
    EXPECT_LE(form.CommandResults->geometry().bottom(), form.height());
}

TEST(SelectGameForm, EachEntryAnswersItsCode)
{
    struct Case
    {
        std::vector<int16_t> reserved;
        QString entry;
        int32_t answer;
        bool doubleClick;
    };
    const std::vector<int16_t> normal(6, 0);
    // Codes taken from these cases: Dinar 1, Girls 2, Old Hart 3, Latch 4, Boys 5, Crazy 6, New
    // Cards 7. Ok and double-click are mixed across them.
    const Case cases[] = {
        {normal, "Boys(Jacks)", 5, false},
        {normal, "Girls(Queens)", 2, true},
        {normal, "Old Hart(King of Hearts)", 3, false},
        {normal, "Latch(Hands)", 4, true},
        {normal, "Dinar(Diamonds)", 1, false},
        {normal, "New Cards", 7, false},
        {{0, 0, 0}, "Crazy", 6, false},
        {{0, 0, 0}, "New Cards", 7, true},
    };
    for (const Case &c : cases) {
        // The case is captured by copy.
        WhenShown<SelectGameForm>([c](SelectGameForm &form) { Choose(form, c.entry, c.doubleClick); });
        EXPECT_EQ(SelectGameForm::Ask(nullptr, c.reserved), c.answer) << c.entry.toStdString();
    }
}

TEST(SelectGameForm, OkWithoutAChoiceAsksAgainAndTheCloseBoxIsRefused)
{
    bool warned = false;
    // Ok is pressed with nothing chosen. The inner callback checks the warning box, which offers
    // only Command1, and acknowledges it.
    WhenShown<SelectGameForm>([&warned](SelectGameForm &form) {
        WhenShown<ArabicMsgBoxD>([&warned, &form](ArabicMsgBoxD &box) {
            warned = true;
            EXPECT_EQ(box.Label1->text(), "You must choose a game first!");
            EXPECT_EQ(box.windowTitle(), "Game Selection");
            EXPECT_FALSE(box.Command2->isVisible());
            QTest::mouseClick(box.Command1, Qt::LeftButton);
            // Runs after the box has closed and control is back with the list.
            QTimer::singleShot(0, [&form] {
                EXPECT_TRUE(form.isVisible());
                // The close box: a close request that comes from the window system.
                QCloseEvent request;
                // Marked spontaneous so the form treats it as the window system's close box; it
                // must stay open.
                QSpontaneKeyEvent::setSpontaneous(&request);
                QApplication::sendEvent(form.windowHandle(), &request);
                EXPECT_TRUE(form.isVisible());
                Choose(form, "Latch(Hands)", false);
            });
        });
        QTest::mouseClick(form.Command1, Qt::LeftButton);
    });
    EXPECT_EQ(SelectGameForm::Ask(nullptr, std::vector<int16_t>(6, 0)), 4);
    // Proves that the warning box appeared at all.
    EXPECT_TRUE(warned);
}

TEST(SelectGameForm, TheProgramMayCloseIt)
{
    WhenShown<SelectGameForm>([](SelectGameForm &form) { form.close(); });
    // A close made by the program ends Ask with 0, meaning no game.
    EXPECT_EQ(SelectGameForm::Ask(nullptr, std::vector<int16_t>(6, 0)), 0);
}

TEST(SelectGameForm, ResultsOpenOverTheListAndKeepItsSelection)
{
    // The global state is reset so the sheet opens over an empty match.
    ResetProgramGlobal();
    bool sheetShown = false;
    WhenShown<SelectGameForm>([&sheetShown](SelectGameForm &form) {
        form.List1->setCurrentRow(2);
        WhenShown<ResultSheet>([&sheetShown, &form](ResultSheet &sheet) {
            sheetShown = true;
            EXPECT_EQ(sheet.windowTitle(), "Result Sheet");
            sheet.close();
            // Deferred until the sheet has closed, so the list is the active modal window again
            // when it is checked.
            QTimer::singleShot(0, [&form] {
                EXPECT_EQ(QApplication::activeModalWidget(), &form);
                EXPECT_EQ(form.List1->currentRow(), 2);
                QTest::mouseClick(form.Command1, Qt::LeftButton);
            });
        });
        QTest::mouseClick(form.CommandResults, Qt::LeftButton);
    });
    // With Boys and New Cards left out, the rows are Girls, Old Hart, Latch and Dinar, so row 2 is
    // Latch and the answer is 4.
    EXPECT_EQ(SelectGameForm::Ask(nullptr, {T, 0, 0, 0, 0, T}), 4); // the third entry: Latch
    EXPECT_TRUE(sheetShown);
}

// Answers whatever modal window opens over the list while a test drives it by keys: the result
// sheet is closed and counted, the message box is acknowledged and its text kept.
struct OverTheList
{
    int sheets = 0;
    QStringList messages;
    QTimer answerer;

    OverTheList()
    {
        // qobject_cast yields null for any other window type, so the list itself is left alone.
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *sheet = qobject_cast<ResultSheet *>(modal)) {
                ++sheets;
                sheet->close();
            } else if (auto *box = qobject_cast<ArabicMsgBoxD *>(modal)) {
                messages << box->Label1->text();
                QTest::mouseClick(box->Command1, Qt::LeftButton);
            }
        });
        // A zero interval fires on every pass of the event loop. The timer belongs to this object,
        // so it stops when the object goes out of scope.
        answerer.start(0);
    }
};

// The list's window has the keyboard, as when the person sees it.
void Activate(SelectGameForm &form)
{
    form.activateWindow();
    // An ASSERT failure here returns only from this helper; the calling test carries on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Presses the keys on whatever has the keyboard in the list's window.
void PressKeys(SelectGameForm &form, std::initializer_list<Qt::Key> keys)
{
    for (const Qt::Key key : keys) {
        // Falls back to the form when no child has focus.
        QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
        QTest::keyClick(target, key);
    }
}

// A row looks chosen (the current row the list marks) exactly when it is chosen.
void ExpectLooksAsChosen(const SelectGameForm &form, const char *when)
{
    const QListWidget &list = *form.List1;
    // A valid current index is what makes the list draw a row as current. It must match a
    // non-empty selection.
    const bool looksChosen = list.currentIndex().isValid();
    EXPECT_EQ(looksChosen, !list.selectedItems().isEmpty()) << when;
    if (looksChosen && !list.selectedItems().isEmpty()) {
        EXPECT_EQ(list.currentItem(), list.selectedItems().front()) << when;
    }
}

TEST(SelectGameForm, TheKeysChooseARowAndEnterIsOk)
{
    ResetProgramGlobal();
    const std::vector<int16_t> normal(6, 0);
    struct Case
    {
        const char *name;
        std::vector<int16_t> reserved;
        std::vector<Qt::Key> keys; // before the final Enter
        int32_t answer;
        // Defaults to 0, so the cases that list four values show no sheet.
        int sheets = 0; // result sheets shown
    };
    // Tab twice moves the focus past Ok to Results; Space or Enter there opens the sheet, which
    // the answerer closes. After that the final Enter still takes the chosen row, 5 for Boys.
    const Case cases[] = {
        {"an arrow key on the first row", normal, {Qt::Key_Up}, 5},
        {"down from nothing chosen", normal, {Qt::Key_Down}, 5},
        {"down twice", normal, {Qt::Key_Down, Qt::Key_Down}, 2},
        {"one contract left, down", {T, 0, T}, {Qt::Key_Down}, 6},
        {"one contract left, up", {0, T, T, T, T, T}, {Qt::Key_Up}, 5},
        {"after Results, opened by Space",
         normal,
         {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
         5,
         1},
        {"an arrow key after Results moves in the list",
         normal,
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Up},
         5,
         1},
        {"Enter on Results shows the sheet",
         normal,
         {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return},
         5,
         1},
    };
    for (const Case &c : cases) {
        // A new answerer for each case keeps its counts from carrying over.
        OverTheList over;
        WhenShown<SelectGameForm>([&c](SelectGameForm &form) {
            Activate(form);
            EXPECT_EQ(QApplication::focusWidget(), form.List1) << c.name;
            ExpectLooksAsChosen(form, "when shown");
            for (const Qt::Key key : c.keys) {
                PressKeys(form, {key});
                ExpectLooksAsChosen(form, c.name);
            }
            PressKeys(form, {Qt::Key_Return});
            // Closes a form that Enter left open, so that Ask returns and the check below it runs.
            if (form.isVisible()) {
                form.close();
            }
        });
        EXPECT_EQ(SelectGameForm::Ask(nullptr, c.reserved), c.answer) << c.name;
        EXPECT_EQ(over.sheets, c.sheets) << c.name;
        // An empty list means no key press ever met the no-choice warning.
        EXPECT_TRUE(over.messages.isEmpty()) << c.name << ": " << over.messages.join('|').toStdString();
    }
}

TEST(SelectGameForm, WithNothingChosenNothingLooksChosenAndEnterAsksForAChoice)
{
    OverTheList over;
    WhenShown<SelectGameForm>([](SelectGameForm &form) {
        Activate(form);
        ExpectLooksAsChosen(form, "when shown");
        // With no row chosen, Enter brings the warning that the answerer records, and the form
        // stays open.
        PressKeys(form, {Qt::Key_Return});
        EXPECT_TRUE(form.isVisible());
        // A chosen row taken back (Ctrl+Space) no longer looks chosen either.
        PressKeys(form, {Qt::Key_Down});
        QTest::keyClick(form.List1, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_TRUE(form.List1->selectedItems().isEmpty());
        ExpectLooksAsChosen(form, "after Ctrl+Space");
        form.close();
    });
    // Closing the form after the selection is taken back answers 0.
    EXPECT_EQ(SelectGameForm::Ask(nullptr, std::vector<int16_t>(6, 0)), 0);
    EXPECT_EQ(over.messages, QStringList{"You must choose a game first!"});
}

} // namespace
