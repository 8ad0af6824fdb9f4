/*
 * Tests the table window's menu commands through TableFixture's `form`, with the fixture's
 * `pauses` and `sounds` holding the pause lengths and sound codes that the commands produced.
 * PrepareSecondTrick writes a finished first trick into the program globals, so that the commands
 * guarded on game state (last trick, suggestion) have something to act on. Any WhenShown callback
 * is registered before the command that opens a dialog, and then closes or answers that dialog
 * while its loop runs. The later tests show the table and pump events to check focus, window
 * ownership and minimising.
 */
#include "TableTestSupport.h"
#include "WhenShown.h"

#include "engine/Hands.h"
#include "table/AboutBox.h"
#include "table/ArabicMsgBox.h"
#include "table/FormOpenion.h"
#include "table/HelpFile.h"
#include "table/OptionsDialog.h"
#include "table/ProgramFolder.h"
#include "table/ResultSheet.h"
#include "table/SelectGameForm.h"
#include "table/TablePictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

using tabletest::TableFixture;
using ulvo::Global;

namespace {

// Both sides of a picture comparison are converted to ARGB32, so that the table image and the file
// compare pixel by pixel whatever format the file was stored in.
QImage CoverPicture(int number)
{
    return QImage(ulvo::ProgramFile(ulvo::pictures::TableCover(number)))
        .convertToFormat(QImage::Format_ARGB32);
}

// A game of the first set whose first trick is complete: the person is to lead the second.
void PrepareSecondTrick(int32_t contract)
{
    ulvo::ProgramGlobal &g = Global();
    auto set = std::make_shared<ulvo::mySet>();
    auto played = std::make_shared<ulvo::game>();
    played->gameType = contract;
    auto first = std::make_shared<ulvo::Pass>();
    *first = ulvo::Pass{3, 5, 8, 13, 1};
    played->passes.Add(first);
    // An empty second pass is the trick the person is about to lead; PassIndex 1 points at it.
    played->passes.Add(std::make_shared<ulvo::Pass>());
    set->games.Add(played, "Dinar");
    g.CurrentMatch().Sets.Add(set);
    g.CurrentGameType = contract;
    g.SetIndex = 0;
    g.GameIndex = 0;
    g.PassIndex = 1;
    // -1 is the set value of these flags; the guard test clears each one to 0 to break a single
    // condition.
    g.GameRunning = -1;
    g.MatchRunning = -1;
    g.RemoteReady = -1;
    // Seat 0 is the person, whose hand CheckGotACard(0, …) checks in the suggestion test.
    g.CurrentPlayer = 0;
}

// Takes the URLs the desktop would have opened.
class UrlReceiver : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name "open" given in setUrlHandler, so the name and
    // its QUrl signature must stay as they are.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

struct TableCommandsTest : TableFixture
{
    // Returns the Match group's captions in menu order, with " (hidden)" added to invisible ones,
    // so that one vector comparison checks both the order and the visibility.
    std::vector<QString> MatchMenu() const
    {
        std::vector<QString> items;
        for (QAction *action : form->mitemMatchGrouip->actions())
            items.push_back(action->text() + (action->isVisible() ? "" : " (hidden)"));
        return items;
    }
};

TEST_F(TableCommandsTest, MenuTreeWithNamesCaptionsAndShortcuts)
{
    EXPECT_EQ(MatchMenu(),
              (std::vector<QString>{"New match", "Call for new match by modem (hidden)",
                                    "Wait for new match by modem (hidden)", "End match", "Exit"}));
    struct Item
    {
        QAction *action;
        const char *name;
        const char *caption;
        QKeySequence shortcut;
    };
    // An empty shortcut `{}` means the action must have none; the loop compares each field against
    // the live action.
    const Item items[] = {
        {form->mitemGroup->menuAction(), "mitemGroup", "Options", {}},
        {form->mitemOptions, "mitemOptions", "Game Options", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form->mitemChangeCards, "mitemChangeCards", "Change cards", {}},
        {form->mitemChangeCover, "mitemChangeCover", "Change table cover", {}},
        {form->mitemFastPlay, "mitemFastPlay", "Fast Play", {}},
        {form->mitemResultGroup->menuAction(), "mitemResultGroup", "Reulsts", {}},
        {form->mitemResult, "mitemResult", "Match Results", QKeySequence(Qt::Key_F3)},
        {form->mitemHelpGroup->menuAction(), "mitemHelpGroup", "Help", {}},
        {form->mitemSugest, "mitemSugest", "Suggest Card", QKeySequence(Qt::Key_F2)},
        {form->Help, "Help", "Help", QKeySequence(Qt::Key_F1)},
        {form->mitemAbout, "mitemAbout", "About Ulvo 2000", {}},
    };
    for (const Item &item : items) {
        // ASSERT rather than EXPECT, because the checks that follow would dereference a null
        // action.
        ASSERT_NE(item.action, nullptr) << item.name;
        EXPECT_EQ(item.action->objectName(), item.name);
        EXPECT_EQ(item.action->text(), item.caption);
        EXPECT_EQ(item.action->shortcut(), item.shortcut) << item.name;
    }
    const auto top = form->menuBar()->actions();
    ASSERT_EQ(top.size(), 5);
    // The third top-level entry is the Fast Play action itself, and it has no submenu.
    EXPECT_EQ(top[2], form->mitemFastPlay) << "Fast Play is a top-level item that acts when clicked";
    EXPECT_EQ(top[2]->menu(), nullptr);
}

TEST_F(TableCommandsTest, CardDesignAndTableCoverCycle)
{
    EXPECT_EQ(form->CardDesign, 0);
    EXPECT_EQ(form->TableCover, 0);
    form->mitemChangeCover->trigger();
    // Right after a load, the first cover change jumps the cover to 3 and also moves the card
    // design from 0 to 1.
    EXPECT_EQ(form->TableCover, 3) << "the first cover change after a load";
    EXPECT_EQ(form->CardDesign, 1);
    EXPECT_EQ(form->Image1->Picture().toImage().convertToFormat(QImage::Format_ARGB32), CoverPicture(3));

    // Each card change steps the design 1→2→3→4→1 and sets the cover that goes with it: design 2
    // gives 4, 3 gives 7, 4 gives 8 and 1 gives 2.
    const std::pair<int, int> designs[] = {{2, 4}, {3, 7}, {4, 8}, {1, 2}, {2, 4}};
    for (const auto &[design, cover] : designs) {
        form->mitemChangeCards->trigger();
        EXPECT_EQ(form->CardDesign, design);
        EXPECT_EQ(form->TableCover, cover);
    }
    // From cover 4, each cover change steps by one, and after 8 it wraps to 1.
    for (int expected : {5, 6, 7, 8, 1}) {
        form->mitemChangeCover->trigger();
        EXPECT_EQ(form->TableCover, expected);
    }
    EXPECT_EQ(form->Image1->Picture().toImage().convertToFormat(QImage::Format_ARGB32), CoverPicture(1));

    // A new Form1 starts its counters again, so the first card change from design 0 goes to 2 with
    // cover 4.
    form = std::make_unique<ulvo::Form1>();
    form->mitemChangeCards->trigger();
    EXPECT_EQ(form->CardDesign, 2) << "a reload starts again from design 1";
    EXPECT_EQ(form->TableCover, 4);
}

TEST_F(TableCommandsTest, FastPlayCaptionNamesTheOtherModeAndSetsTheNextPause)
{
    form->myDelay();
    form->mitemFastPlay->trigger();
    EXPECT_EQ(form->mitemFastPlay->text(), "Slow Play");
    EXPECT_NE(Global().FastPlay, 0);
    form->myDelay();
    form->mitemFastPlay->trigger();
    EXPECT_EQ(form->mitemFastPlay->text(), "Fast Play");
    form->myDelay();
    // Traced: a slow delay gives 1000, the delay after switching to fast gives 200, and the delay
    // after switching back gives 1000 again.
    EXPECT_EQ(pauses, (std::vector<int>{1000, 200, 1000}));

    // FastPlay lives in the program globals and not in the form, so a reload keeps the mode but
    // shows the default caption.
    form->mitemFastPlay->trigger();
    form = std::make_unique<ulvo::Form1>();
    EXPECT_EQ(form->mitemFastPlay->text(), "Fast Play") << "a reload shows the caption again";
    EXPECT_NE(Global().FastPlay, 0) << "while the mode is kept";
}

TEST_F(TableCommandsTest, SeePreviousRoundShowsTheLastTrickForTwoSeconds)
{
    PrepareSecondTrick(1);
    // Places 0 and 2 hold the current trick (cards 40 and 41), and places 1 and 3 are hidden; all
    // of this must come back after the look.
    form->UserControl12[0].SetCard(40);
    form->UserControl12[0].SetVisible(true);
    form->UserControl12[2].SetCard(41);
    form->UserControl12[2].SetVisible(true);
    form->UserControl12[1].SetVisible(false);
    form->UserControl12[3].SetVisible(false);
    std::vector<int> shown;
    // The pause callback takes a snapshot of the four places during the 2000 ms pause, which shows
    // what the click displayed.
    form->SetPauseFunction([&](int ms) {
        pauses.push_back(ms);
        for (auto &place : form->UserControl12)
            shown.push_back(place.IsVisible() ? place.Card() : -1);
    });
    form->LabelLastPass->click();
    EXPECT_EQ(pauses, std::vector<int>{2000});
    EXPECT_EQ(shown, (std::vector<int>{3, 5, 8, 13}));
    EXPECT_EQ(form->UserControl12[0].Card(), 40);
    EXPECT_EQ(form->UserControl12[2].Card(), 41);
    EXPECT_TRUE(form->UserControl12[0].IsVisible());
    EXPECT_FALSE(form->UserControl12[1].IsVisible());
    EXPECT_FALSE(form->UserControl12[3].IsVisible());
}

TEST_F(TableCommandsTest, SeePreviousRoundDoesNothingOutsideThePersonsTrickTurn)
{
    // Each case breaks one condition of the person's trick turn; the labels name what the changed
    // value means.
    const std::vector<std::pair<const char *, std::function<void(ulvo::ProgramGlobal &)>>> guards = {
        {"layout game", [](ulvo::ProgramGlobal &g) { g.CurrentGameType = 5; }},
        {"first trick", [](ulvo::ProgramGlobal &g) { g.PassIndex = 0; }},
        {"no game", [](ulvo::ProgramGlobal &g) { g.GameRunning = 0; }},
        {"remote side not ready", [](ulvo::ProgramGlobal &g) { g.RemoteReady = 0; }},
        {"a computer seat to play", [](ulvo::ProgramGlobal &g) { g.CurrentPlayer = 2; }},
    };
    for (const auto &[what, change] : guards) {
        // The globals are reset and rebuilt in each pass, so that only one condition differs from
        // the working setup.
        ulvo::ResetProgramGlobal();
        PrepareSecondTrick(1);
        change(Global());
        // A marker card in place 1 that a display of the last trick would overwrite.
        form->UserControl12[1].SetCard(44);
        form->LabelLastPass->click();
        EXPECT_TRUE(pauses.empty()) << what;
        EXPECT_EQ(form->UserControl12[1].Card(), 44) << what;
    }
}

TEST_F(TableCommandsTest, SuggestCardNeedsARunningGameAndReusesItsWindow)
{
    // Counts the visible suggestion windows among the top-level widgets.
    auto suggestions = [] {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += qobject_cast<ulvo::FormOpenion *>(window) && window->isVisible();
        return count;
    };
    form->mitemSugest->trigger();
    EXPECT_EQ(suggestions(), 0) << "no game running";

    // Players and a deal from a fixed seed give the person a real hand to take a suggestion from.
    form->Engine().NewPlayers();
    form->Engine().DealFromSeed(4242, 0);
    PrepareSecondTrick(1);
    form->mitemSugest->trigger();
    ASSERT_EQ(suggestions(), 1);
    form->mitemSugest->trigger();
    EXPECT_EQ(suggestions(), 1) << "a later suggestion reuses the window";
    ulvo::FormOpenion *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<ulvo::FormOpenion *>(w); found && found->isVisible())
            window = found;
    EXPECT_EQ(window->windowTitle(), "Suggestion");
    const int card = window->UserControl11.Card();
    EXPECT_TRUE(ulvo::CheckGotACard(0, card)) << "a card of the person's hand: " << card;
    EXPECT_EQ(Global().CurrentPlayer, 0) << "nothing was played";
    // Closed here so that the visible window does not carry over into later counts.
    window->close();
}

TEST_F(TableCommandsTest, GameOptionsDuringAMatchWarnsThenOpensAndLeavesTheMusicAlone)
{
    Global().MatchRunning = -1;
    QString notice;
    bool namesGreyed = false;
    // The options handler is registered inside the warning handler, because the options dialog
    // opens only after the warning is accepted.
    WhenShown<ulvo::ArabicMsgBoxD>([&](ulvo::ArabicMsgBoxD &box) {
        notice = box.Label1->text() + " | " + box.windowTitle();
        box.Command1->click();
        WhenShown<ulvo::OptionsDialog>([&](ulvo::OptionsDialog &dialog) {
            // During a match the second name field is disabled.
            namesGreyed = !dialog.TextName[1]->isEnabled();
            dialog.OKButton->click();
        });
    });
    form->mitemOptions->trigger();
    EXPECT_EQ(notice,
              "You can not change some options during the match, end the match to be able to change all "
              "the options. | Ulvo 2000");
    EXPECT_TRUE(namesGreyed);
    EXPECT_TRUE(sounds.empty()) << "the music is not touched when its option did not change";
}

TEST_F(TableCommandsTest, GameOptionsSwitchesTheMusic)
{
    // Each call clicks the music check box once, so the two calls switch the music on and then off
    // again.
    auto toggleMusic = [&] {
        WhenShown<ulvo::OptionsDialog>([](ulvo::OptionsDialog &dialog) {
            dialog.CheckMusic->click();
            dialog.OKButton->click();
        });
        form->mitemOptions->trigger();
    };
    toggleMusic();
    // Per the test's message, 23 is stop and 22 is start, so switching on first stops and then
    // starts.
    EXPECT_EQ(sounds, (std::vector<int32_t>{23, 22})) << "switched on: stop, then start";
    EXPECT_NE(form->MusicOpened, 0);
    sounds.clear();
    toggleMusic();
    EXPECT_EQ(sounds, std::vector<int32_t>{23}) << "switched off: stop";
    EXPECT_EQ(form->MusicOpened, 0);
}

TEST_F(TableCommandsTest, HelpOpensTheHelpFileWithTheDesktop)
{
    UrlReceiver receiver;
    const QString helpFile = ulvo::ProgramFile(QString::fromLatin1(ulvo::kHelpFileName));
    // Links the built help file to the path that ProgramFile gives, so that the file exists where
    // the command looks for it.
    QFile::link(ulvo::scripted::BuiltProgramFolder() + "/" + ulvo::kHelpFileName, helpFile);
    // File URLs go to the receiver instead of the desktop; the handler is removed right after so
    // that no other test is affected.
    QDesktopServices::setUrlHandler("file", &receiver, "open");
    form->Help->trigger();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(receiver.urls, QList<QUrl>{QUrl::fromLocalFile(helpFile)});
}

TEST_F(TableCommandsTest, AboutBoxIsModelessAndReused)
{
    // Triggered twice: the second command must reuse the first box, and the loop then finds only
    // one visible box.
    form->mitemAbout->trigger();
    form->mitemAbout->trigger();
    int shown = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<ulvo::frmAbout *>(window); about && about->isVisible()) {
            ++shown;
            EXPECT_FALSE(about->isModal());
            about->close();
        }
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(TableCommandsTest, DeveloperWindowsOpenOnlyThroughTheirEntryPoints)
{
    QPointer<QDialog> watcher;
    std::unique_ptr<QWidget> tuner;
    int tunerAsked = 0;
    bool watcherWasModal = false;
    form->SetDeveloperWindows(
        [&] {
            // Each request builds a new dialog and hands over its ownership; the QPointer turns
            // null once the form destroys it.
            auto dialog = std::make_unique<QDialog>();
            watcher = dialog.get();
            return dialog;
        },
        [&] {
            // The tuner is built once and owned by the test, so it outlives form.reset() below.
            ++tunerAsked;
            if (!tuner)
                tuner = std::make_unique<QWidget>();
            return tuner.get();
        });
    EXPECT_TRUE(watcher.isNull() && tunerAsked == 0) << "nothing opens them by itself";
    WhenShown<QDialog>([&](QDialog &dialog) {
        // Set only if the dialog shown is the one the factory made.
        watcherWasModal = &dialog == watcher.data();
        dialog.accept();
    });
    form->ShowGameWatcher();
    EXPECT_TRUE(watcherWasModal);
    EXPECT_TRUE(watcher.isNull()) << "unloaded once closed";
    form->ShowLayoutTuner();
    ASSERT_TRUE(tuner);
    EXPECT_TRUE(tuner->isVisible());
    form.reset();
    EXPECT_TRUE(tuner->isVisible()) << "the tuner is the program's, not the table window's";
    EXPECT_EQ(tuner->parentWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

#include "table_commands_test.moc"

// After a dialog closes the keyboard goes back to the table, so that its shortcuts work again
// also where no window manager hands the focus on.
TEST_F(TableCommandsTest, TheTableHasTheKeyboardAgainAfterEveryDialog)
{
    // The table is shown and activated first, so that activeWindow starts as the form before any
    // dialog.
    form->show();
    form->activateWindow();
    QCoreApplication::processEvents();
    struct Case
    {
        const char *what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"result sheet",
         [&] {
             WhenShown<ulvo::ResultSheet>([](ulvo::ResultSheet &sheet) { sheet.close(); });
             form->mitemResult->trigger();
         }},
        {"options",
         [&] {
             WhenShown<ulvo::OptionsDialog>(
                 [](ulvo::OptionsDialog &dialog) { dialog.CancelButton->click(); });
             form->mitemOptions->trigger();
         }},
        {"message box",
         [&] {
             WhenShown<ulvo::ArabicMsgBoxD>([](ulvo::ArabicMsgBoxD &box) { box.Command1->click(); });
             form->ArabicMsgBox("Notice", 0, "Ulvo 2000");
         }},
    };
    for (const Case &c : cases) {
        c.open();
        QCoreApplication::processEvents();
        // Checked after processEvents, so that the activation that follows a close has been
        // delivered.
        EXPECT_EQ(QApplication::activeWindow(), form.get()) << c.what;
    }
}

// The suggestion window and the about box belong to the table: they stay above it, a second
// command brings them to the front, and the suggestion leaves the trick in sight and shows its
// whole caption.
TEST_F(TableCommandsTest, SuggestionAndAboutBoxBelongToTheTable)
{
    form->show();
    form->Engine().NewPlayers();
    form->Engine().DealFromSeed(4242, 0);
    PrepareSecondTrick(1);
    // The typed null pointer only chooses the class that qobject_cast looks for; its value is
    // never read.
    const auto shown = [](auto *kind) -> QWidget * {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<Kind *>(w); found && found->isVisible())
                return found;
        return nullptr;
    };
    for (QAction *command : {form->mitemSugest, form->mitemAbout}) {
        // Run twice per command: the second trigger must bring the existing window to the front
        // and make it active.
        for (int time = 0; time < 2; ++time) {
            form->activateWindow();
            QCoreApplication::processEvents();
            command->trigger();
            QCoreApplication::processEvents();
            QWidget *window = command == form->mitemSugest ? shown(static_cast<ulvo::FormOpenion *>(nullptr))
                                                           : shown(static_cast<ulvo::frmAbout *>(nullptr));
            ASSERT_NE(window, nullptr) << command->text().toStdString();
            ASSERT_NE(window->windowHandle(), nullptr);
            // A transient parent on the table's window handle is what keeps the window above the
            // table.
            EXPECT_EQ(window->windowHandle()->transientParent(), form->windowHandle())
                << command->text().toStdString();
            EXPECT_EQ(QApplication::activeWindow(), window)
                << command->text().toStdString() << " time " << time;
        }
    }
    auto *suggestion = static_cast<ulvo::FormOpenion *>(shown(static_cast<ulvo::FormOpenion *>(nullptr)));
    QRect trick;
    // The trick area is the union of the four trick places' rectangles in screen coordinates,
    // which the suggestion's frame must not overlap.
    for (auto &place : form->UserControl12)
        trick |= QRect(place.Widget()->mapToGlobal(QPoint(0, 0)), place.Widget()->size());
    EXPECT_FALSE(suggestion->frameGeometry().intersects(trick));
    // At least twice the title's text width leaves room for the whole caption beside the title bar
    // buttons.
    EXPECT_GT(suggestion->width(),
              suggestion->fontMetrics().horizontalAdvance(suggestion->windowTitle()) * 2);
}

// The fixed dialogs cannot be minimised: a window manager's minimise (or its key) leaves them
// shown, so a modal one can never hide behind the table it blocks.
TEST_F(TableCommandsTest, FixedDialogsStayShownWhenMinimised)
{
    ulvo::OptionsDialog options(form.get(), QString());
    ulvo::ResultSheet sheet;
    ulvo::ArabicMsgBoxD box;
    ulvo::SelectGameForm list(form.get());
    ulvo::FormOpenion suggestion(form.get());
    for (QDialog *dialog : std::initializer_list<QDialog *>{&options, &sheet, &box, &list, &suggestion}) {
        dialog->show();
        // Asks for minimising as a window manager would; after events are processed, each dialog
        // must still be shown and not minimised.
        dialog->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog->isMinimized()) << dialog->metaObject()->className();
        EXPECT_TRUE(dialog->isVisible()) << dialog->metaObject()->className();
        dialog->hide();
    }
}
