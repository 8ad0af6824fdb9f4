#include "table/Form1.h"

#include "engine/ProgramGlobal.h"
#include "platform/SdlMediaBackend.h"
#include "table/AboutBox.h"
#include "table/ArabicFont.h"
#include "table/FormMain.h"
#include "table/FormOpenion.h"
#include "table/OptionsInForce.h"
#include "table/PauseInput.h"
#include "table/ProgramFolder.h"
#include "table/TablePictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace ulvo {

namespace {

QLabel *NewValueLabel(QWidget *parent, const QString &text = {})
{
    auto *label = new ValueLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setFont(ArabicFont(10.5, false));
    return label;
}

void SetTextColor(QWidget *widget, const QColor &text, const QColor &background = QColor())
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Button, background);
    }
    widget->setPalette(palette);
}

} // namespace

Form1::Form1(FormMain *startUp, std::shared_ptr<MediaBackend> sound)
    : QMainWindow(nullptr, Qt::FramelessWindowHint), startUp_(startUp), engine_(*this)
{
    if (!sound)
        sound = std::make_shared<SdlMediaBackend>();
    Sound =
        std::make_unique<TableSound>(std::move(sound), MusicOpened, ProgramFile(QStringLiteral("Sounds")));
    setWindowTitle(QStringLiteral("Ulvo 2000"));
    setWindowIcon(QIcon(ProgramFile(pictures::ProgramIcon)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTextColor(this, Qt::white, Qt::black);
    setAutoFillBackground(true);
    CreateMenu();
    CreateControls();
    CreateCommands();
    RegisterControlNames();
    Form_Load();
    // Placed before it is first shown: the window then opens at its full size, and no window
    // manager has to be asked for another size while it maps the window.
    Form_Resize();
}

Form1::~Form1()
{
    delete suggestion_;
    delete about_;
    engine_.WindowDestroyed();
}

void Form1::CreateMenu()
{
    mitemMatchGrouip = menuBar()->addMenu(QStringLiteral("Match"));
    mitemNewMatch = mitemMatchGrouip->addAction(QStringLiteral("New match"));
    mitemNewMatch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mitemEndMatch = mitemMatchGrouip->addAction(QStringLiteral("End match"));
    mitemExit = mitemMatchGrouip->addAction(QStringLiteral("Exit"));
    mitemExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ConnectCommand(mitemNewMatch, this, [this] { engine_.mitemNewMatch_Click(); });
    ConnectCommand(mitemEndMatch, this, [this] { engine_.mitemEndMatch_Click(); });
    connect(mitemExit, &QAction::triggered, this, &Form1::RequestClose);
}

void Form1::ConnectCommand(QAction *command, QObject *context, std::function<void()> handler)
{
    connect(command, &QAction::triggered, context, [this, handler = std::move(handler)] {
        if (!closeRequested_)
            handler();
    });
}

// Drawing order, back to front: the cover, the frames, the cards, the pictures, the labels.
void Form1::CreateControls()
{
    auto *table = new QWidget(this);
    setCentralWidget(table);
    table->installEventFilter(this);
    qApp->installEventFilter(this);

    Image1 = new PictureBox(PictureBox::Fit::Stretch, false, table);
    connect(Image1, &PictureBox::clicked, this, &Form1::TableClick);
    for (auto &frame : ShapeCardFrame)
        frame = new CardFrame(table);
    CreateCardControls(table);
    for (int i = 0; i < 4; ++i) {
        PointIcon[i] = new PictureBox(PictureBox::Fit::Natural, false, table);
        PointIcon[i]->LoadPicture(ProgramFile(pictures::TurnMarker));
        ImageKing[i] = new PictureBox(PictureBox::Fit::Natural, true, table);
        ImageKing[i]->LoadPicture(ProgramFile(pictures::Crown));
    }
    ImageGameType = new PictureBox(PictureBox::Fit::Stretch, true, table);
    ImageDeadGame = new PictureBox(PictureBox::Fit::Stretch, true, table);
    ImageDeadGame->LoadPicture(ProgramFile(pictures::DeadGame));
    CreateLabels(table);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Timer1->start();
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { engine_.Timer2_Timer(); });
    Timer2->start();
}

void Form1::CreateCardControls(QWidget *table)
{
    for (auto &hand : UserControl21)
        hand = HandControl::Create(table, &loadError_);
    // A card lying on the cloth is part of the table: a click on it is the table click.
    const auto onTheTable = [this, table] {
        CardControl place = CardControl::Create(table, &loadError_);
        place.OnClick([this] { TableClick(); });
        return place;
    };
    for (auto &place : TwosControl)
        place = onTheTable();
    // Later controls lie on top. Where cards overlap, each must leave the upright index in its
    // top-left corner in sight: a layout column is built from its highest place down, the hand
    // from its leftmost place to the right; the human's laid-open Twos lie over the hand.
    for (auto place = RensControlSbat.rbegin(); place != RensControlSbat.rend(); ++place)
        *place = onTheTable();
    for (auto &place : UserControl12)
        place = onTheTable();
    constexpr int kHandPlaces = 13;
    for (int step = 0; step < static_cast<int>(UserControl11.size()); ++step) {
        const int i = step < kHandPlaces ? kHandPlaces - 1 - step : step;
        UserControl11[i] = CardControl::Create(table, &loadError_);
        UserControl11[i].OnDblclick([this, i] {
            if (!closeRequested_)
                engine_.UserControl11_Dblclick(i, UserControl11[i].Card());
        });
    }
}

void Form1::CreateLabels(QWidget *table)
{
    LabelStatus = new QLabel(table);
    LabelStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelStatus->setFont(ArabicFont(7.5, true));
    SetTextColor(LabelStatus, Qt::white);
    LabelLastPass = new QPushButton(QStringLiteral("See previous round"), table);
    LabelLastPass->setFont(ArabicFont(7.5, true));
    LabelLastPass->setFlat(true);
    LabelLastPass->setAutoFillBackground(true);
    SetTextColor(LabelLastPass, Qt::black, QColor(0, 192, 0));

    TeamOneText = NewValueLabel(table);
    TeamZeroText = NewValueLabel(table);
    GameNumberText = NewValueLabel(table);
    GameTypeText = NewValueLabel(table);
    SetNumberText = NewValueLabel(table);
    SetOwnerText = NewValueLabel(table);
    LabelTeamOne = NewValueLabel(table, QStringLiteral("Time"));
    LabelTeamZero = NewValueLabel(table, QStringLiteral("Your Score"));
    LabelGameNumber = NewValueLabel(table, QStringLiteral("Game Nbr."));
    LabelGameType = NewValueLabel(table, QStringLiteral("Game"));
    LabelSetNumber = NewValueLabel(table, QStringLiteral("Set Nbr."));
    LabelSetOwner = NewValueLabel(table, QStringLiteral("Set Owner"));
}

void Form1::RegisterControlNames()
{
    auto widgets = [](auto &controls) {
        std::vector<QWidget *> list;
        for (auto &control : controls) {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(control)>>)
                list.push_back(control);
            else
                list.push_back(control.Widget());
        }
        return list;
    };
    controlNames_ = {
        {"UserControl11", widgets(UserControl11)},
        {"UserControl12", widgets(UserControl12)},
        {"UserControl21", widgets(UserControl21)},
        {"TwosControl", widgets(TwosControl)},
        {"RensControlSbat", widgets(RensControlSbat)},
        {"ShapeCardFrame", widgets(ShapeCardFrame)},
        {"PointIcon", widgets(PointIcon)},
        {"ImageKing", widgets(ImageKing)},
        {"Image1", {Image1}},
        {"ImageGameType", {ImageGameType}},
        {"ImageDeadGame", {ImageDeadGame}},
        {"LabelStatus", {LabelStatus}},
        {"LabelLastPass", {LabelLastPass}},
        {"TeamOneText", {TeamOneText}},
        {"TeamZeroText", {TeamZeroText}},
        {"GameNumberText", {GameNumberText}},
        {"GameTypeText", {GameTypeText}},
        {"SetNumberText", {SetNumberText}},
        {"SetOwnerText", {SetOwnerText}},
        {"LabelTeamOne", {LabelTeamOne}},
        {"LabelTeamZero", {LabelTeamZero}},
        {"LabelGameNumber", {LabelGameNumber}},
        {"LabelGameType", {LabelGameType}},
        {"LabelSetNumber", {LabelSetNumber}},
        {"LabelSetOwner", {LabelSetOwner}},
    };
}

QWidget *Form1::ControlByName(std::string_view name, int index) const
{
    for (const auto &[controlName, widgets] : controlNames_) {
        if (controlName == name)
            return index >= 0 && index < static_cast<int>(widgets.size()) ? widgets[index] : nullptr;
    }
    return nullptr;
}

void Form1::Form_Load()
{
    HideKingImages();
    HideDeadGameImage();
    HideGameTypeImage();
    HideCardFrames();
    MusicOpened = StacksOriented = CardDesign = TableCover = 0;
    Image1->LoadPicture(ProgramFile(pictures::TableCover(pictures::InitialTableCover)));
    for (auto &hand : UserControl21) {
        hand.SetVisible(false);
        hand.Refresh();
    }
    for (auto &place : TwosControl)
        place.SetVisible(false);
    for (auto &place : RensControlSbat)
        place.SetVisible(false);
    for (int i = 13; i <= 16; ++i)
        UserControl11[i].SetVisible(false);
    for (auto *icon : PointIcon)
        icon->hide();
    LoadOptions();
    if (Global().MusicOn)
        UpdateSound(22);
}

// The options file, straight into the shared option variables; a file that cannot be read gives
// the plain message and every default.
void Form1::LoadOptions()
{
    LoadOptionsInto(OptionsFilePath(), [] { ProgramMessage(QStringLiteral("no option file")); });
}

// ---- Close, clicks and timers ----

void Form1::RequestClose()
{
    close();
}

void Form1::closeEvent(QCloseEvent *e)
{
    // The window must not go while the engine is inside one of its events, a wait of remote play
    // runs, or a dialog is open (each runs on this window's call stack): the dialog is closed as
    // its Cancel would close it, and the window closes once all of them have returned.
    QWidget *dialog = QApplication::activeModalWidget();
    if (engine_.IsBusy() || (closeHold_ && closeHold_()) || dialog) {
        closeRequested_ = true;
        e->ignore();
        if (dialog)
            dialog->close();
        QTimer::singleShot(100, this, &Form1::RequestClose);
        return;
    }
    // The clock and the link pump end with the window: a closed window takes nothing off the line,
    // and an event that still reaches it (input queued before the close) finds it closing.
    closeRequested_ = true;
    Timer1->stop();
    Timer2->stop();
    e->accept();
}

// The menu's shortcuts need the window active, also where no window manager activates it. A
// window shown again runs its timers again.
void Form1::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    closeRequested_ = false;
    Timer1->start();
    Timer2->start();
    activateWindow();
}

// A dialog of the program has gone: the keyboard comes back to the table when no other window
// holds it (without a window manager nobody else hands it on, and the shortcuts would be dead).
void Form1::TakeBackFocusAfter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::Hide)
        return;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return;
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isMinimized() && !QApplication::activeModalWidget() &&
            !QApplication::activeWindow())
            activateWindow();
    });
}

bool Form1::eventFilter(QObject *watched, QEvent *e)
{
    TakeBackFocusAfter(watched, e);
    // A click on the window itself, not one passed up from a control on it.
    if (watched == centralWidget() && e->type() == QEvent::MouseButtonRelease &&
        !centralWidget()->childAt(static_cast<QMouseEvent *>(e)->position().toPoint()))
        TableClick();
    return QMainWindow::eventFilter(watched, e);
}

// A window that closes takes no more clicks: input queued before the close must not start the
// engine in a window that the start-up window is about to delete.
void Form1::TableClick()
{
    if (closeRequested_)
        return;
    engine_.TableClick();
    LabelStatus->repaint();
}

void Form1::Timer1_Timer()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QStringLiteral(" t")).remove(QLatin1Char('t'));
    TeamOneText->setText(QLocale::system().toString(QTime::currentTime(), format.trimmed()));
    if (timer1Step_)
        timer1Step_();
}

// ---- Show and hide procedures ----

namespace {

template <class Widgets> void SetShown(Widgets &widgets, bool shown)
{
    for (auto *widget : widgets) {
        widget->setVisible(shown);
        widget->Refresh();
    }
}

} // namespace

void Form1::HideCardFrames()
{
    SetShown(ShapeCardFrame, false);
}

void Form1::ShowCardFrames()
{
    SetShown(ShapeCardFrame, true);
}

void Form1::HidePointIcons()
{
    SetShown(PointIcon, false);
}

void Form1::HideKingImages()
{
    SetShown(ImageKing, false);
}

void Form1::HideDeadGameImage()
{
    ImageDeadGame->hide();
    ImageDeadGame->Refresh();
}

void Form1::HideGameTypeImage()
{
    ImageGameType->hide();
    ImageGameType->Refresh();
}

void Form1::ShowGameTypeImage()
{
    ImageGameType->show();
    ImageGameType->Refresh();
}

// ---- Pauses, sounds, texts and questions ----

void Form1::myDelay()
{
    Pause(Global().FastPlay ? 200 : 1000);
}

// What changed is painted first; then the thread sleeps, serving nothing.
void Form1::Pause(int milliseconds)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (pause_)
        pause_(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    DropInputQueuedDuringHold();
}

double Form1::TimeOfDay()
{
    if (timeOfDay_)
        return timeOfDay_();
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void Form1::UpdateSound(int32_t SoundIn)
{
    if (soundRecorder_)
        soundRecorder_(SoundIn);
    if (Sound->UpdateSound(SoundIn))
        DropInputQueuedDuringHold();
}

void Form1::HideHandCard(int index)
{
    if (index < 0 || index >= static_cast<int>(UserControl11.size()))
        return;
    UserControl11[index].SetVisible(false);
    UserControl11[index].Refresh();
}

void Form1::SetStatusText(const std::string &text)
{
    LabelStatus->setText(QString::fromStdString(text));
}

void Form1::ShowScoreLabels(const std::string &caption, const std::string &value)
{
    LabelTeamZero->setText(QString::fromStdString(caption));
    TeamZeroText->setText(QString::fromStdString(value));
}

} // namespace ulvo
