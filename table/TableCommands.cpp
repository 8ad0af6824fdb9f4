// The table window's menu tree beyond the match commands, and the commands that belong to the
// table itself: options, card design and table cover, fast play, results, suggestion, help,
// about box, the look back at the previous trick, and the entry points of the developer windows.
#include "table/Form1.h"

#include "engine/ProgramGlobal.h"
#include "player/PlayerMind.h"
#include "table/AboutBox.h"
#include "table/FormOpenion.h"
#include "table/HelpFile.h"
#include "table/OptionsDialog.h"
#include "table/OptionsInForce.h"
#include "table/ProgramFolder.h"
#include "table/ResultSheet.h"
#include "table/TablePictures.h"
#include "table/TableSound.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <array>

namespace ulvo {
namespace {

// The table cover that goes with each card design.
constexpr std::array<int16_t, 4> kDesignCover = {2, 4, 7, 8};
// The two modes ChangeTableLook takes. Any other value changes neither the design nor the cover
// but still reloads the cover picture.
constexpr int16_t kNextDesign = 1;
constexpr int16_t kNextCover = 2;
// How long, in milliseconds, LabelLastPass_Click leaves the previous trick on the trick places
// before it puts them back.
constexpr int kLookBackMs = 2000;

// The object name lets the item be looked up by name later. The default empty key sequence leaves
// the item without a shortcut.
QAction *NamedAction(QMenu *menu, const char *name, const char *caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

// The name goes on both the menu and its bar action, so a lookup by name finds either one.
QMenu *NamedMenu(QMenuBar *bar, const char *name, const char *caption)
{
    QMenu *menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// Needs mitemMatchGrouip and mitemEndMatch to exist already, because the modem items are inserted
// in front of mitemEndMatch.
void Form1::CreateCommands()
{
    connect(LabelLastPass, &QPushButton::clicked, this, &Form1::LabelLastPass_Click);
    // The two modem items belong to the Match menu but stay hidden.
    mitemNewMatchByModemSnd = new QAction(QStringLiteral("Call for new match by modem"), mitemMatchGrouip);
    mitemNewMatchByModemRsv = new QAction(QStringLiteral("Wait for new match by modem"), mitemMatchGrouip);
    mitemNewMatchByModemSnd->setObjectName(QStringLiteral("mitemNewMatchByModemSnd"));
    mitemNewMatchByModemRsv->setObjectName(QStringLiteral("mitemNewMatchByModemRsv"));
    mitemMatchGrouip->insertActions(mitemEndMatch, {mitemNewMatchByModemSnd, mitemNewMatchByModemRsv});
    mitemNewMatchByModemSnd->setVisible(false);
    mitemNewMatchByModemRsv->setVisible(false);

    QMenuBar *bar = menuBar();
    mitemGroup = NamedMenu(bar, "mitemGroup", "Options");
    mitemOptions =
        NamedAction(mitemGroup, "mitemOptions", "Game Options", QKeySequence(Qt::CTRL | Qt::Key_O));
    mitemChangeCards = NamedAction(mitemGroup, "mitemChangeCards", "Change cards");
    mitemChangeCover = NamedAction(mitemGroup, "mitemChangeCover", "Change table cover");
    mitemFastPlay = bar->addAction(QStringLiteral("Fast Play"));
    mitemFastPlay->setObjectName(QStringLiteral("mitemFastPlay"));
    mitemResultGroup = NamedMenu(bar, "mitemResultGroup", "Reulsts");
    mitemResult = NamedAction(mitemResultGroup, "mitemResult", "Match Results", QKeySequence(Qt::Key_F3));
    mitemHelpGroup = NamedMenu(bar, "mitemHelpGroup", "Help");
    mitemSugest = NamedAction(mitemHelpGroup, "mitemSugest", "Suggest Card", QKeySequence(Qt::Key_F2));
    Help = NamedAction(mitemHelpGroup, "Help", "Help", QKeySequence(Qt::Key_F1));
    mitemAbout = NamedAction(mitemHelpGroup, "mitemAbout", "About Ulvo 2000");

    ConnectCommand(mitemOptions, this, [this] { mitemOptions_Click(); });
    ConnectCommand(mitemChangeCards, this, [this] { ChangeTableLook(kNextDesign); });
    ConnectCommand(mitemChangeCover, this, [this] { ChangeTableLook(kNextCover); });
    ConnectCommand(mitemFastPlay, this, [this] { mitemFastPlay_Click(); });
    ConnectCommand(mitemResult, this, [this] { mitemResult_Click(); });
    ConnectCommand(mitemSugest, this, [this] { mitemSugest_Click(); });
    ConnectCommand(Help, this, [this] { Help_Click(); });
    ConnectCommand(mitemAbout, this, [this] { mitemAbout_Click(); });
}

void Form1::mitemOptions_Click()
{
    ProgramGlobal &g = Global();
    // This only warns: the dialog below still opens during a game or match.
    if (g.GameRunning || g.MatchRunning)
        ArabicMsgBox(
            "You can not change some options during the match, end the match to be able to change all "
            "the options.",
            MsgBoxOkOnly, "Ulvo 2000");
    // The music setting is read before the dialog opens and after it is destroyed. Turning music
    // on restarts it (stop, then start), turning it off stops it, and leaving it unchanged does
    // nothing.
    const bool musicWasOn = g.MusicOn != 0;
    {
        OptionsDialog dialog(this, OptionsFilePath());
        dialog.exec();
    }
    const bool musicIsOn = g.MusicOn != 0;
    if (musicIsOn && !musicWasOn) {
        UpdateSound(SoundMusicStop);
        UpdateSound(SoundMusicStart);
    } else if (!musicIsOn && musicWasOn) {
        UpdateSound(SoundMusicStop);
    }
}

// A design and cover of 0 and 0 mean no look has been chosen yet; the first change then starts
// from design 1 and the initial cover. For example, kNextDesign from that start gives design 2
// with cover kDesignCover[1] = 4.
void Form1::ChangeTableLook(int16_t mode)
{
    if (CardDesign == 0 && TableCover == 0) {
        CardDesign = 1;
        TableCover = pictures::InitialTableCover;
    }
    if (mode == kNextDesign) {
        // Designs cycle 1..4, with 4 going back to 1. Each design brings its own cover, which
        // replaces any cover picked earlier with kNextCover.
        CardDesign = CardDesign == 4 ? 1 : CardDesign + 1;
        TableCover = kDesignCover[CardDesign - 1];
        // Every group of card controls is switched to the new design, so no card keeps the old
        // one.
        for (auto &control : UserControl11)
            control.SetGroupNumber(CardDesign);
        for (auto &control : UserControl12)
            control.SetGroupNumber(CardDesign);
        for (auto &control : UserControl21)
            control.SetGroupNumber(CardDesign);
        for (auto &control : TwosControl)
            control.SetGroupNumber(CardDesign);
        for (auto &control : RensControlSbat)
            control.SetGroupNumber(CardDesign);
    } else if (mode == kNextCover) {
        // Covers cycle 1..TableCoverCount, with the last going back to 1; the card design stays as
        // it is.
        TableCover = TableCover == pictures::TableCoverCount ? 1 : TableCover + 1;
    }
    Image1->LoadPicture(ProgramFile(pictures::TableCover(TableCover)));
}

// The caption names the mode a click would switch to.
void Form1::mitemFastPlay_Click()
{
    ProgramGlobal &g = Global();
    // The flag is stored as -1 for on and 0 for off. Any nonzero value counts as on, so a click
    // from any nonzero value turns it off.
    g.FastPlay = g.FastPlay ? 0 : -1;
    mitemFastPlay->setText(g.FastPlay ? QStringLiteral("Slow Play") : QStringLiteral("Fast Play"));
}

void Form1::mitemResult_Click()
{
    ResultSheet sheet;
    // Passing the sheet's own window flags keeps it a separate dialog window owned by the table,
    // rather than turning it into a child widget.
    sheet.setParent(this, sheet.windowFlags());
    sheet.exec();
}

void Form1::mitemSugest_Click()
{
    ProgramGlobal &g = Global();
    // Outside a running game there is nothing to suggest.
    if (!g.GameRunning)
        return;
    // The suggestion window is created once and placed beside the trick area only then. Later
    // calls reuse it where it stands.
    if (!suggestion_) {
        suggestion_ = new FormOpenion(this);
        suggestion_->PlaceBeside(TrickArea());
    }
    // Shows whatever card the seat 0 mind's YourTurn returns.
    suggestion_->UserControl11.SetCard(g.PlayersMinds(0).YourTurn());
    BringToFront(suggestion_);
}

// The four trick places, on the screen.
QRect Form1::TrickArea() const
{
    // The result is the union, in screen coordinates, of the places that have a widget; it is an
    // empty rectangle if none do.
    QRect area;
    for (const auto &place : UserControl12) {
        if (const QWidget *widget = place.Widget())
            area |= QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    return area;
}

// A window of the table's shown, or brought to the front again when it already was.
void Form1::BringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::Help_Click()
{
    // An empty result means the help file opened; otherwise the returned text is shown to the
    // person.
    const QString problem = OpenHelpFile(ProgramFile(QString::fromLatin1(kHelpFileName)));
    if (!problem.isEmpty())
        ProgramMessage(problem);
}

void Form1::mitemAbout_Click()
{
    // The about box is created on first use and kept; later clicks bring the same window forward.
    if (!about_)
        about_ = new frmAbout(frmAbout::StartProgram, this);
    BringToFront(about_);
}

// Shows the last complete trick for two seconds, only while the person is to play a trick.
void Form1::LabelLastPass_Click()
{
    ProgramGlobal &g = Global();
    // Does nothing in game type 5 or before the first trick has ended. It also needs a running
    // game, a ready remote side and seat 0 to play.
    if (g.CurrentGameType == 5 || g.PassIndex <= 0 || !g.GameRunning || !g.RemoteReady ||
        g.CurrentPlayer != 0)
        return;
    // Sets and games are fetched with index + 1, and the trick with PassIndex itself, which is the
    // one before the current trick. For example, PassIndex 1 fetches the first trick. Any level
    // that is missing ends the call quietly.
    const auto set = g.CurrentMatch().Sets.Item(g.SetIndex + 1);
    const auto played = set ? set->games.Item(g.GameIndex + 1) : nullptr;
    const auto previous = played ? played->passes.Item(g.PassIndex) : nullptr;
    if (!previous)
        return;
    // Each place's card and visibility are saved before the look back, so they can be restored
    // afterwards.
    std::array<bool, 4> hidden{};
    std::array<int, 4> cards{};
    for (int k = 0; k < 4; ++k) {
        hidden[k] = !UserControl12[k].IsVisible();
        cards[k] = UserControl12[k].Card();
    }
    for (int k = 0; k < 4; ++k) {
        UserControl12[k].SetCard(CardOfSeat(*previous, k));
        // Every place is shown, including those hidden for the current trick.
        UserControl12[k].SetVisible(true);
        UserControl12[k].Refresh();
    }
    Pause(kLookBackMs);
    for (int k = 0; k < 4; ++k) {
        UserControl12[k].SetCard(cards[k]);
        // Only the places that were hidden before are hidden again.
        if (hidden[k])
            UserControl12[k].SetVisible(false);
        UserControl12[k].Refresh();
    }
}

void Form1::SetDeveloperWindows(GameWatcherFactory gameWatcher, LayoutTunerFactory layoutTuner)
{
    // An empty factory leaves the matching Show command doing nothing.
    gameWatcher_ = std::move(gameWatcher);
    layoutTunerFactory_ = std::move(layoutTuner);
}

// Modal, then unloaded.
void Form1::ShowGameWatcher()
{
    if (!gameWatcher_)
        return;
    // The unique_ptr owns the watcher, so it is destroyed as soon as exec returns. A factory that
    // returns null shows nothing.
    if (std::unique_ptr<QDialog> watcher = gameWatcher_())
        watcher->exec();
}

// Modeless, without an owner; it outlives this window.
void Form1::ShowLayoutTuner()
{
    if (!layoutTunerFactory_)
        return;
    // The tuner is neither kept nor deleted here.
    if (QWidget *tuner = layoutTunerFactory_())
        tuner->show();
}

} // namespace ulvo
