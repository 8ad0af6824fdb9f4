#pragma once

#include "engine/GameHost.h"
#include "engine/MatchEngine.h"
#include "table/CardControls.h"
#include "table/LayoutCoefficients.h"
#include "table/TablePlacement.h"
#include "table/TableSound.h"
#include "table/TableWidgets.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace ulvo {

class FormMain;
class FormOpenion;
class frmAbout;
class ResultSheet;

// The layout game's place (RensControlSbat index) of a card code 1..52.
int RensPlaceOf(int32_t card);

// The table window: the borderless card table across the screen, its controls under the names
// the layout and the drawing address them by, the menu bar, the clock and the dead-game timer.
// It hosts the match engine and is the engine's GameHost.
//
// Where the members are:
//   Form1.cpp           construction, controls by name, loading, closing, the host's status,
//                       score labels, sounds, pauses and time of day, the clock and the table click
//   FormResize.cpp      the layout applied from the placement (Form_Resize, ApplyPlacement)
//   DrawingActions.cpp  UpdateArt and its actions, the person's hand (UpdateHumanCardsDisplay)
//   TableCommands.cpp   the menu commands and the developer windows
//   TableDialogs.cpp    the message boxes, the contract list and the result sheet
class Form1 : public QMainWindow, public GameHost
{
    Q_OBJECT

public:
    // startUp: the start-up window that loaded this one (null in tests of the table alone);
    // sound: the sound device (the SDL one when null).
    explicit Form1(FormMain *startUp = nullptr, std::shared_ptr<MediaBackend> sound = {});
    ~Form1() override;

    MatchEngine &Engine() { return engine_; }
    FormMain *StartUpWindow() const { return startUp_; }
    // Why the control library's controls could not be created; empty when they were.
    const QString &LoadError() const { return loadError_; }

    // ---- Controls ----
    PictureBox *Image1 = nullptr;
    std::array<CardControl, 17> UserControl11;
    std::array<CardControl, 4> UserControl12;
    std::array<HandControl, 3> UserControl21;
    std::array<CardControl, 12> TwosControl;
    std::array<CardControl, 52> RensControlSbat;
    std::array<CardFrame *, 4> ShapeCardFrame{};
    std::array<PictureBox *, 4> PointIcon{};
    std::array<PictureBox *, 4> ImageKing{};
    PictureBox *ImageGameType = nullptr;
    PictureBox *ImageDeadGame = nullptr;
    QLabel *LabelStatus = nullptr;
    QPushButton *LabelLastPass = nullptr;
    QLabel *TeamOneText = nullptr, *TeamZeroText = nullptr, *GameNumberText = nullptr,
           *GameTypeText = nullptr, *SetNumberText = nullptr, *SetOwnerText = nullptr;
    QLabel *LabelTeamOne = nullptr, *LabelTeamZero = nullptr, *LabelGameNumber = nullptr,
           *LabelGameType = nullptr, *LabelSetNumber = nullptr, *LabelSetOwner = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // The "Match" menu and its items; the other menus are added beside it.
    QMenu *mitemMatchGrouip = nullptr;
    QAction *mitemNewMatch = nullptr;
    QAction *mitemEndMatch = nullptr;
    QAction *mitemExit = nullptr;
    QAction *mitemNewMatchByModemSnd = nullptr; // hidden
    QAction *mitemNewMatchByModemRsv = nullptr; // hidden
    QMenu *mitemGroup = nullptr;
    QAction *mitemOptions = nullptr;
    QAction *mitemChangeCards = nullptr;
    QAction *mitemChangeCover = nullptr;
    QAction *mitemFastPlay = nullptr; // a top-level item that acts when clicked
    QMenu *mitemResultGroup = nullptr;
    QAction *mitemResult = nullptr;
    QMenu *mitemHelpGroup = nullptr;
    QAction *mitemSugest = nullptr;
    QAction *Help = nullptr;
    QAction *mitemAbout = nullptr;

    // A control by its name and index, as the layout addresses it; null for an unknown name.
    QWidget *ControlByName(std::string_view name, int index) const;

    // ---- Window fields; every load sets them to 0 ----
    int16_t MusicOpened = 0;
    int16_t StacksOriented = 0;
    int16_t CardDesign = 0;
    int16_t TableCover = 0;
    // The sounds and music of the table (MMControl1 inside).
    std::unique_ptr<TableSound> Sound;
    // The result sheet while ArtGameEnd shows it (remote play's link pump closes it).
    ResultSheet *OpenResultSheet() const { return openResultSheet_; }
    // The layout's named numbers: the program's, shared with every other table window of the run.
    LayoutCoefficients &Coefficients = ProgramLayoutCoefficients();

    // ---- GameHost ----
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
    double TimeOfDay() override;

    // Blocks the window for 1000 ms, 200 ms with "Fast Play".
    void myDelay();
    // The table layout: the window at full screen width and every control placed.
    void Form_Resize();
    // "Exit" and the system close: a close asked for while an engine event runs is carried out
    // when that event has returned.
    void RequestClose();
    // A close has been asked for (CloseRequested): it is put off until the engine's event and any
    // open dialog have returned and hold, when given, is false (remote play holds it while one of
    // its waits runs), and stays asked for after the close, until the window is shown again.
    bool CloseRequested() const { return closeRequested_; }
    // Connects a menu command that does nothing once a close has been asked for: a command queued
    // before the close would otherwise run on a window that the start-up window deletes at its
    // next tick, with the command still on the stack.
    void ConnectCommand(QAction *command, QObject *context, std::function<void()> handler);
    void SetCloseHold(std::function<bool()> hold) { closeHold_ = std::move(hold); }
    // Runs on every tick of Timer1 after the clock (remote play's link pump).
    void SetTimer1Step(std::function<void()> step) { timer1Step_ = std::move(step); }

    // ---- Table commands (TableCommands.cpp) ----
    void mitemOptions_Click();
    void mitemFastPlay_Click();
    void mitemResult_Click();
    void mitemSugest_Click();
    void Help_Click();
    void mitemAbout_Click();
    // "See previous round".
    void LabelLastPass_Click();

    // The developer windows come from the developer tools; the table only offers to show them
    // (no menu item or button does): the game watcher modally, the layout tuner modeless. The
    // tuner belongs to the program, not to a table window: the factory hands out the one tuner.
    using GameWatcherFactory = std::function<std::unique_ptr<QDialog>()>;
    using LayoutTunerFactory = std::function<QWidget *()>;
    void SetDeveloperWindows(GameWatcherFactory gameWatcher, LayoutTunerFactory layoutTuner);
    void ShowGameWatcher();
    void ShowLayoutTuner();

    // ---- Seams for tests and benchmarks ----
    // Replaces the blocking sleep of every pause (tests inject zero).
    void SetPauseFunction(std::function<void(int milliseconds)> pause) { pause_ = std::move(pause); }
    // Replaces the clock the deals are seeded from (seconds since midnight).
    void SetTimeOfDayFunction(std::function<double()> timeOfDay) { timeOfDay_ = std::move(timeOfDay); }
    // Sees every sound code passed to UpdateSound, before the sound device.
    void SetSoundRecorder(std::function<void(int32_t)> recorder) { soundRecorder_ = std::move(recorder); }
    // Sees every drawing action before it is carried out.
    void SetArtRecorder(std::function<void(int32_t, int32_t, int16_t)> recorder)
    {
        artRecorder_ = std::move(recorder);
    }

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void CreateControls();
    void CreateCardControls(QWidget *table);
    void CreateLabels(QWidget *table);
    void CreateMenu();
    void CreateCommands();
    void ChangeTableLook(int16_t mode);
    QRect TrickArea() const;
    static void BringToFront(QWidget *window);
    void RegisterControlNames();
    void Form_Load();
    void LoadOptions();
    void Timer1_Timer();
    void TableClick();
    void TakeBackFocusAfter(QObject *watched, QEvent *e);

    // Show and hide procedures.
    void HideCardFrames();
    void ShowCardFrames();
    void HidePointIcons();
    void HideKingImages();
    void HideDeadGameImage();
    void HideGameTypeImage();
    void ShowGameTypeImage();

    // Drawing actions.
    void ArtCardPlayedAction(int32_t card, int16_t seat);
    bool IsLaidOpen(int32_t card) const;
    void ArtClearTrickAction();
    void ArtGameStartAction();
    void ArtMatchEndAction();
    void ArtGameEndAction();
    void ArtShowTwosAction();
    void ArtSetStartAction();
    void ArtTurnMarkerAction(int16_t seat);
    void ArtResetTableAction();
    void ArtDeadGameAction();
    void EmptyValueLabels();
    void HideSeatCards(bool humanTwos);
    void ShowResultSheet();

    // Form_Resize's last step: the geometry in twips applied to the controls.
    void ApplyPlacement(const TablePlacement &placement);

    FormMain *startUp_;
    QPointer<FormOpenion> suggestion_;
    QPointer<frmAbout> about_;
    GameWatcherFactory gameWatcher_;
    LayoutTunerFactory layoutTunerFactory_;
    MatchEngine engine_;
    QString loadError_;
    std::function<void(int)> pause_;
    std::function<double()> timeOfDay_;
    std::function<void(int32_t)> soundRecorder_;
    std::function<void(int32_t, int32_t, int16_t)> artRecorder_;
    ResultSheet *openResultSheet_ = nullptr;
    std::function<bool()> closeHold_;
    std::function<void()> timer1Step_;
    bool closeRequested_ = false;
    QRect windowTarget_;    // the window geometry the layout last asked for
    int placeRequests_ = 0; // times in a row the table asked for its place back
    // name -> the widgets of that control (one for a single control, the array otherwise)
    std::vector<std::pair<std::string_view, std::vector<QWidget *>>> controlNames_;
};

} // namespace ulvo
