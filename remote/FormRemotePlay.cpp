#include "remote/FormRemotePlay.h"

#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "remote/FrmWaittingRemote.h"
#include "remote/RemotePictures.h"
#include "table/ArabicMsgBox.h"
#include "table/EnterKey.h"
#include "table/ProgramFolder.h"
#include "table/WindowOnScreen.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace ulvo {

namespace {

// Negotiation kinds of the link (the one table of kinds belongs to the link layer; these are the
// codes this window sends and reads).
enum : int32_t {
    KindIdle = 50,
    KindQuit = 51,
    KindOptionsDone = 54,
    KindOptionsAgreed = 60,
    KindOptionsRefused = 61,
    KindPartners = 62,
    KindNoPartners = 63,
    KindNoExcuseOn = 64,
    KindNoExcuseOff = 65,
    KindShowTwosOn = 66,
    KindShowTwosOff = 67,
    KindNormal = 68,
    KindCrazy = 69,
    KindSeat = 70, // 70..73
    KindSmart = 74,
    KindMedium = 75,
    KindWeak = 76,
};

const QString Title = QStringLiteral("Ulvo 2000");

// The line is watched more often than the turns go (every 3000 ms), so that a dead line ends the
// negotiation within a second, whatever it still holds.
constexpr int LineWatchMs = 500;

// The screen's mouse pointer: one value for the whole program, as the hourglass is.
void SetHourglass(bool on)
{
    if (on && !QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    while (!on && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Serves pending events once, without spinning the processor.
void ServeEventsOnce()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
}

} // namespace

SeatPicture::SeatPicture(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void SeatPicture::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}

FormRemotePlay::FormRemotePlay(QWidget *owner, NegotiationLink link, NegotiationClock clock)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      link_(std::move(link)), clock_(std::move(clock))
{
    KeepOnScreen(*this);
    if (!clock_.SecondsOfMinute)
        clock_.SecondsOfMinute = [] { return QTime::currentTime().second(); };
    setWindowTitle(QStringLiteral("Remote Play Options Selection"));
    ImageList1 = {QPixmap(ProgramFile(pictures::RemoteComputer)), QPixmap(ProgramFile(pictures::RemoteLocal)),
                  QPixmap(ProgramFile(pictures::RemoteRemote))};
    CreateControls();
    ConnectChoices();
    Timer1 = new QTimer(this);
    Timer1->setInterval(clock_.IntervalMs);
    connect(Timer1, &QTimer::timeout, this, &FormRemotePlay::Timer1_Timer);
    LineWatch = new QTimer(this);
    LineWatch->setInterval(LineWatchMs);
    connect(LineWatch, &QTimer::timeout, this, &FormRemotePlay::LineWatch_Timer);
    Form_Load();
    Timer1->start();
    LineWatch->start();
}

FormRemotePlay::~FormRemotePlay()
{
    SetHourglass(false);
}

QRadioButton *FormRemotePlay::AddOption(QGroupBox *frame, const char *caption, int top)
{
    auto *option = new QRadioButton(QString::fromLatin1(caption), frame);
    option->setGeometry(12, top, frame->width() - 20, 24);
    return option;
}

void FormRemotePlay::CreateControls()
{
    setFixedSize(622, 330);
    FrameSeats = new QGroupBox(QStringLiteral("Click where you wont to sit on table"), this);
    FrameSeats->setGeometry(10, 8, 260, 262);
    const QPoint seatPlaces[4] = {{98, 182}, {178, 104}, {98, 26}, {18, 104}};
    SeatPicture **seats[4] = {&PicturePlayerZero, &PicturePlayerOne, &PicturePlayerTwo, &PicturePlayerThree};
    for (int k = 0; k < 4; ++k) {
        *seats[k] = new SeatPicture(FrameSeats);
        (*seats[k])->setGeometry(QRect(seatPlaces[k], QSize(64, 64)));
        connect(*seats[k], &SeatPicture::clicked, this, [this, k] { SeatClick(k); });
    }

    FrameParJui = new QGroupBox(QStringLiteral("Partnership Type"), this);
    FrameParJui->setGeometry(282, 8, 140, 82);
    OptionPartners = AddOption(FrameParJui, "Partners", 24);
    OptionJuish = AddOption(FrameParJui, "No Partners", 50);
    FrameNorCra = new QGroupBox(QStringLiteral("Game Type"), this);
    FrameNorCra->setGeometry(430, 8, 182, 82);
    OptionNormal = AddOption(FrameNorCra, "Normal", 24);
    OptionCray = AddOption(FrameNorCra, "Crazy", 50);
    FrameLevels = new QGroupBox(QStringLiteral("Computer Levels"), this);
    FrameLevels->setGeometry(282, 96, 140, 106);
    OptionSmart = AddOption(FrameLevels, "Smart", 24);
    OptionMedium = AddOption(FrameLevels, "Medium", 50);
    OptionWeak = AddOption(FrameLevels, "Weak", 76);
    FrameSpec = new QGroupBox(QStringLiteral("Other Spec."), this);
    FrameSpec->setGeometry(430, 96, 182, 106);
    CheckGarbelPlay = new QCheckBox(QStringLiteral("No Excuse to New Cards"), this);
    CheckGarbelPlay->setGeometry(438, 124, 172, 28);
    CheckShowTwos = new QCheckBox(QStringLiteral("Show Twos"), this);
    CheckShowTwos->setGeometry(438, 160, 172, 28);

    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(282, 208, 330, 62);
    PictureRemote = new QLabel(this);
    PictureRemote->setScaledContents(true);
    PictureRemote->setGeometry(290, 214, 50, 50);
    Label1 = new QLabel(QStringLiteral("Remote Symbol"), this);
    Label1->setGeometry(344, 214, 100, 50);
    PictureLocal = new QLabel(this);
    PictureLocal->setScaledContents(true);
    PictureLocal->setGeometry(450, 214, 50, 50);
    Label2 = new QLabel(QStringLiteral("Your Symbol"), this);
    Label2->setGeometry(504, 214, 104, 50);

    CommandOk = new QPushButton(QStringLiteral("Ok"), this);
    CommandOk->setGeometry(402, 284, 100, 32);
    CommandOk->setLayoutDirection(Qt::RightToLeft);
    CommandCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CommandCancel->setGeometry(512, 284, 100, 32);
    CommandCancel->setLayoutDirection(Qt::RightToLeft);
    // No default button: Enter on an option or a check box sends nothing.
    PressFocusedButtonOnEnter(*this);
    connect(CommandOk, &QPushButton::clicked, this, &FormRemotePlay::CommandOk_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FormRemotePlay::CommandCancel_Click);
}

// Selecting a choice from code raises its handler as a click would: the handlers listen to every
// change of the controls and make runs raised by code do nothing through their guards.
void FormRemotePlay::ConnectChoices()
{
    const struct
    {
        QRadioButton *option;
        Agreed flag;
        int32_t code;
    } options[] = {
        {OptionNormal, Normal, KindNormal},       {OptionCray, Crazy, KindCrazy},
        {OptionPartners, Partners, KindPartners}, {OptionSmart, Smart, KindSmart},
        {OptionMedium, Medium, KindMedium},       {OptionWeak, Weak, KindWeak},
    };
    for (const auto &choice : options) {
        connect(choice.option, &QRadioButton::toggled, this, [this, choice](bool selected) {
            if (selected)
                OptionChosen(choice.option, choice.flag, choice.code);
        });
    }
    connect(OptionJuish, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            OptionJuish_Chosen();
    });
    connect(CheckGarbelPlay, &QCheckBox::toggled, this, &FormRemotePlay::CheckGarbelPlay_Click);
    connect(CheckShowTwos, &QCheckBox::toggled, this, &FormRemotePlay::CheckShowTwos_Click);
}

void FormRemotePlay::Form_Load()
{
    LocalSeatFlag = {};
    RemoteSeatFlag = {};
    AgreedFlags = {};
    TimerArmed = PassingTurn = FinishLoading = false;
    OptionNormal->setChecked(true);
    AgreedFlags[Normal] = true;
    CheckShowTwos->setChecked(true);
    AgreedFlags[ShowTwos] = true;
    CheckGarbelPlay->setChecked(true);
    AgreedFlags[NoExcuse] = true;
    OptionPartners->setChecked(true);
    AgreedFlags[Partners] = true;
    OptionMedium->setChecked(true);
    AgreedFlags[Medium] = true;
    PictureRemote->setPixmap(ImageList1[static_cast<int>(Picture::Remote)]);
    PictureLocal->setPixmap(ImageList1[static_cast<int>(Picture::Local)]);

    const bool caller = Global().IamCaller != 0;
    for (int k = 0; k < 4; ++k)
        ShowSeat(k, Picture::Computer);
    const int local = caller ? 0 : 2;
    const int remote = caller ? 2 : 0;
    LocalSeatFlag[local] = true;
    ShowSeat(local, Picture::Local);
    RemoteSeatFlag[remote] = true;
    ShowSeat(remote, Picture::Remote);
    if (!Global().CanSend)
        LockForm();
    TimerArmed = FinishLoading = true;
}

SeatPicture *FormRemotePlay::Seat(int k) const
{
    SeatPicture *const seats[4] = {PicturePlayerZero, PicturePlayerOne, PicturePlayerTwo, PicturePlayerThree};
    return seats[k];
}

void FormRemotePlay::ShowSeat(int k, Picture picture)
{
    seatShows_.at(k) = picture;
    Seat(k)->setPixmap(ImageList1[static_cast<int>(picture)]);
}

// ---- Lock and unlock ----

void FormRemotePlay::SetChoicesEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             CheckGarbelPlay, CheckShowTwos, OptionPartners, OptionJuish, OptionNormal, OptionCray,
             OptionSmart, OptionMedium, OptionWeak, PicturePlayerZero, PicturePlayerOne, PicturePlayerTwo,
             PicturePlayerThree, CommandOk})
        control->setEnabled(enabled);
}

void FormRemotePlay::LockForm()
{
    SetHourglass(true);
    SetChoicesEnabled(false);
    ShowAgreedState();
}

void FormRemotePlay::ShowAgreedState()
{
    const std::pair<Agreed, QRadioButton *> options[] = {
        {Smart, OptionSmart}, {Medium, OptionMedium},     {Weak, OptionWeak},        {Normal, OptionNormal},
        {Crazy, OptionCray},  {Partners, OptionPartners}, {NoPartners, OptionJuish},
    };
    for (const auto &[flag, option] : options) {
        if (AgreedFlags[flag])
            option->setChecked(true);
    }
    CheckGarbelPlay->setChecked(AgreedFlags[NoExcuse]);
    CheckShowTwos->setChecked(AgreedFlags[ShowTwos]);
}

void FormRemotePlay::UnlockForm()
{
    SetChoicesEnabled(true);
    SetHourglass(false);
}

// ---- The person's changes ----

bool FormRemotePlay::ChoiceMayAct() const
{
    return FinishLoading && Global().CanSend && !PassingTurn;
}

// One record to the other side. One that cannot be sent ends the negotiation as a lost line does.
bool FormRemotePlay::Send(int32_t code)
{
    LastMssg = code;
    if (link_.SendMssg(code))
        return true;
    EndOnLostLine();
    return false;
}

void FormRemotePlay::EndOnLostLine()
{
    Global().MatchRunning = kFalse;
    Unload();
}

// The window's questions. The line watch waits while one is open: the window stays under it, and
// the send of the answer finds a line that went meanwhile.
int FormRemotePlay::Ask(const QString &prompt, int style)
{
    asking_ = true;
    const auto asked = qScopeGuard([this] { asking_ = false; });
    return ArabicMsgBox(prompt, style, Title);
}

// One change: send it, which passes the turn, then lock. Locking shows the agreed state again, and
// the handlers that raises find the token gone and send nothing more.
void FormRemotePlay::SendChange(int32_t code)
{
    if (Send(code))
        LockForm();
}

void FormRemotePlay::OptionChosen(QRadioButton *, Agreed flag, int32_t code)
{
    if (!ChoiceMayAct() || AgreedFlags[flag])
        return;
    TimerArmed = false;
    const Agreed group[3][3] = {
        {Normal, Crazy, Crazy}, {Partners, NoPartners, NoPartners}, {Smart, Medium, Weak}};
    for (const auto &members : group) {
        if (std::find(std::begin(members), std::end(members), flag) != std::end(members)) {
            for (Agreed member : members)
                AgreedFlags[member] = false;
        }
    }
    AgreedFlags[flag] = true;
    if (flag == Smart)
        repaint();
    SendChange(code);
    TimerArmed = true;
}

// "No Partners" also clears "Show Twos"; the lock clears the box once the token is gone, so the
// clearing sends nothing.
void FormRemotePlay::OptionJuish_Chosen()
{
    if (!ChoiceMayAct() || AgreedFlags[NoPartners])
        return;
    TimerArmed = false;
    AgreedFlags[NoPartners] = true;
    AgreedFlags[Partners] = AgreedFlags[ShowTwos] = false;
    SendChange(KindNoPartners);
    TimerArmed = true;
}

void FormRemotePlay::CheckGarbelPlay_Click()
{
    if (!ChoiceMayAct())
        return;
    TimerArmed = false;
    AgreedFlags[NoExcuse] = CheckGarbelPlay->isChecked();
    SendChange(AgreedFlags[NoExcuse] ? KindNoExcuseOn : KindNoExcuseOff);
    TimerArmed = true;
}

// "Show Twos" needs partners: ticking it selects "Partners" first, which is a change of its own
// when partners were not agreed; the tick itself then needs another turn.
void FormRemotePlay::CheckShowTwos_Click()
{
    if (!ChoiceMayAct())
        return;
    if (!CheckShowTwos->isChecked()) {
        TimerArmed = false;
        AgreedFlags[ShowTwos] = false;
        SendChange(KindShowTwosOff);
        TimerArmed = true;
        return;
    }
    OptionPartners->setChecked(true);
    if (!ChoiceMayAct())
        return;
    TimerArmed = false;
    AgreedFlags[Partners] = true;
    AgreedFlags[NoPartners] = false;
    AgreedFlags[ShowTwos] = true;
    SendChange(KindShowTwosOn);
    TimerArmed = true;
}

// Seats 2 and 3 do not test the local flag: clicking one's own seat there takes it again and
// passes the turn.
void FormRemotePlay::SeatClick(int k)
{
    if (!Global().CanSend || PassingTurn || RemoteSeatFlag.at(k) || (k < 2 && LocalSeatFlag[k]))
        return;
    LockForm();
    FreeLocalPlace();
    ShowSeat(k, Picture::Local);
    LocalSeatFlag[k] = true;
    TimerArmed = false;
    Send(KindSeat + k);
    TimerArmed = true;
}

void FormRemotePlay::FreeLocalPlace()
{
    for (int k = 0; k < 4; ++k) {
        if (LocalSeatFlag[k]) {
            ShowSeat(k, Picture::Computer);
            LocalSeatFlag[k] = false;
            return;
        }
    }
}

void FormRemotePlay::FreeRemotePlace()
{
    for (int k = 0; k < 4; ++k) {
        if (RemoteSeatFlag[k]) {
            ShowSeat(k, Picture::Computer);
            RemoteSeatFlag[k] = false;
            return;
        }
    }
}

void FormRemotePlay::CommandOk_Click()
{
    ProgramGlobal &g = Global();
    if (!g.CanSend || !FinishLoading || PassingTurn)
        return;
    LockForm();
    waiting_ = std::make_unique<FrmWaittingRemote>(this);
    g.CommBusy = kTrue;
    const bool offered = Send(KindOptionsDone);
    g.CommBusy = kFalse;
    if (offered)
        waiting_->exec();
    waiting_.reset();
    if (!g.MatchRunning)
        Unload();
}

void FormRemotePlay::CommandCancel_Click()
{
    ProgramGlobal &g = Global();
    if (Ask(QStringLiteral("Do you realy wont to cut the connection?"), MsgBoxYesNo) != MsgBoxResultYes)
        return;
    // CommBusy stays set until the end of remote play that follows clears it.
    g.CommBusy = kTrue;
    TimerArmed = false;
    LastMssg = KindQuit;
    link_.SendMssg(KindQuit);
    TimerArmed = true;
    Unload();
    g.MatchRunning = kFalse;
}

// A person who presses Escape or the close box wants out of the negotiation, as with "Cancel":
// the same question, and on Yes the other side is told. Closing without a word would leave
// MatchRunning set, as if the options were agreed.
void FormRemotePlay::reject()
{
    if (!unloaded_)
        CommandCancel_Click();
}

// ---- The turn ----

// A tick does nothing while another tick of this window runs: the agreement question is asked
// from inside a tick, and a second tick would then start an exchange of its own.
void FormRemotePlay::Timer1_Timer()
{
    ProgramGlobal &g = Global();
    if (inTick_ || unloaded_ || !isVisible() || !TimerArmed || !FinishLoading || g.CommBusy)
        return;
    inTick_ = true;
    const auto done = qScopeGuard([this] { inTick_ = false; });
    if (link_.Status() != 0) {
        EndOnLostLine();
        return;
    }
    if (g.CanSend) {
        PassingTurn = true;
        LockForm();
        PassingTurn = false;
        g.CommBusy = kTrue;
        Send(KindIdle);
        g.CommBusy = kFalse;
        return;
    }
    if (!g.MatchRunning) {
        Unload();
        return;
    }
    g.CommBusy = kTrue;
    if (!WaitForRecord()) {
        return;
    }
    const int32_t kind = link_.GetMssg();
    LastMssg = kind;
    g.CommBusy = kFalse;
    Dispatch(kind);
}

// A line that is lost ends the negotiation at once, whatever it still holds: between the turns'
// ticks too, and while the window waits for an answer to its "Ok".
void FormRemotePlay::LineWatch_Timer()
{
    if (unloaded_ || asking_ || link_.Status() == 0)
        return;
    EndOnLostLine();
}

// Waits, serving events, until the other side's record has come; false when the window was
// unloaded meanwhile ("Cancel" sends without the token, so the wait ends there).
bool FormRemotePlay::WaitForRecord()
{
    if (!link_.RecordWaiting)
        return true;
    while (!link_.RecordWaiting() && link_.Status() == 0) {
        if (unloaded_)
            return false;
        ServeEventsOnce();
    }
    return !unloaded_;
}

void FormRemotePlay::Dispatch(int32_t kind)
{
    switch (kind) {
    case KindIdle:
        if (isVisible())
            UnlockForm();
        break;
    case KindQuit:
        Unload();
        Global().MatchRunning = kFalse;
        break;
    case KindOptionsDone:
        AgreementQuestion();
        break;
    case KindOptionsAgreed:
        if (waiting_)
            waiting_->Unload();
        TakeOptionFinal();
        Unload();
        break;
    case KindOptionsRefused:
        Refused();
        break;
    default: {
        FinishLoading = false;
        int32_t code = kind;
        myControlsControl(code);
        UnlockForm();
        FinishLoading = true;
        break;
    }
    }
}

void FormRemotePlay::Refused()
{
    if (waiting_) {
        waiting_->Label1->setText(QStringLiteral("The Other side did not agrey to your selections."));
        waiting_->Label1->repaint();
        waiting_->Command1->setEnabled(false);
    }
    WaitSomeSecond(1);
    if (waiting_)
        waiting_->Unload();
    UnlockForm();
}

// The answers go out at once, without the token: the other side is waiting for them.
bool FormRemotePlay::SendAnswer(int32_t code)
{
    ProgramGlobal &g = Global();
    g.CommBusy = kTrue;
    const bool sent = Send(code);
    g.CommBusy = kFalse;
    return sent;
}

void FormRemotePlay::AgreementQuestion()
{
    LockForm();
    for (;;) {
        LockForm();
        const int answer =
            Ask(QStringLiteral(
                    "The other side has finish choosing his options do you agrey to the current seletions"
                    "\r\nIn Case you dont agrey you will have a chance to change the options"),
                MsgBoxYesNoCancel);
        // An agreement that does not reach the other side is none.
        if (answer == MsgBoxResultYes) {
            if (SendAnswer(KindOptionsAgreed)) {
                TakeOptionFinal();
                Unload();
            }
            return;
        }
        if (answer == MsgBoxResultNo) {
            SendAnswer(KindOptionsRefused);
            return;
        }
        if (Ask(QStringLiteral("do you realy wont to cut the connection?"), MsgBoxYesNo) == MsgBoxResultYes) {
            SendAnswer(KindQuit);
            Global().MatchRunning = kFalse;
            if (waiting_)
                waiting_->Unload();
            Unload();
            return;
        }
    }
}

// ---- The other side's change ----

// A seat code for the seat this side's person holds is ignored: a sound peer never sends it, and
// taking it would leave this side without a seat.
void FormRemotePlay::myControlsControl(int32_t &code)
{
    switch (code) {
    case KindPartners:
        OptionPartners->setChecked(true);
        AgreedFlags[Partners] = true;
        AgreedFlags[NoPartners] = false;
        break;
    case KindNoPartners:
        OptionJuish->setChecked(true);
        CheckShowTwos->setChecked(false);
        AgreedFlags[NoPartners] = true;
        AgreedFlags[Partners] = AgreedFlags[ShowTwos] = false;
        break;
    case KindNoExcuseOn:
    case KindNoExcuseOff:
        AgreedFlags[NoExcuse] = code == KindNoExcuseOn;
        CheckGarbelPlay->setChecked(AgreedFlags[NoExcuse]);
        break;
    case KindShowTwosOn:
        CheckShowTwos->setChecked(true);
        OptionPartners->setChecked(true);
        AgreedFlags[ShowTwos] = AgreedFlags[Partners] = true;
        AgreedFlags[NoPartners] = false;
        break;
    case KindShowTwosOff:
        CheckShowTwos->setChecked(false);
        AgreedFlags[ShowTwos] = false;
        break;
    case KindNormal:
    case KindCrazy:
        (code == KindNormal ? OptionNormal : OptionCray)->setChecked(true);
        AgreedFlags[Normal] = code == KindNormal;
        AgreedFlags[Crazy] = code == KindCrazy;
        break;
    case KindSmart:
    case KindMedium:
    case KindWeak: {
        QRadioButton *const levels[3] = {OptionSmart, OptionMedium, OptionWeak};
        const int level = code - KindSmart;
        levels[level]->setChecked(true);
        for (int i = 0; i < 3; ++i)
            AgreedFlags[Smart + i] = i == level;
        break;
    }
    default:
        if (code >= KindSeat && code < KindSeat + 4 && !LocalSeatFlag[code - KindSeat]) {
            FreeRemotePlace();
            ShowSeat(code - KindSeat, Picture::Remote);
            RemoteSeatFlag[code - KindSeat] = true;
        }
        break;
    }
}

// ---- Agreement ----

void FormRemotePlay::TakeOptionFinal()
{
    ProgramGlobal &g = Global();
    g.CrazyMode = Truth(OptionCray->isChecked());
    g.NoExcuseGarbel = Truth(CheckGarbelPlay->isChecked());
    g.PartnersMode = OptionJuish->isChecked() ? 2 : 1;
    g.ShowTwos = Truth(CheckShowTwos->isChecked());
    g.PlayersMinds(0).IamHuman = kTrue;
    g.PlayersMinds(0).IamRemote = kFalse;
    const auto seatOf = [](const std::array<bool, 4> &flags) {
        return static_cast<int>(std::find(flags.begin(), flags.end(), true) - flags.begin());
    };
    // The remote person's seat counted from this side's person; the sum keeps it never negative.
    const int remoteSeat = (seatOf(RemoteSeatFlag) - seatOf(LocalSeatFlag) + 4) % 4;
    for (int seat = 1; seat < 4; ++seat) {
        PlayerMind &player = g.PlayersMinds(seat);
        player.IamRemote = Truth(seat == remoteSeat);
        if (seat != remoteSeat)
            player.IamHuman = kFalse;
    }
    g.RemoteLevel = OptionMedium->isChecked() ? 2 : OptionWeak->isChecked() ? 1 : 3;
}

// Serves events until the seconds field of the clock has counted up to WaitVolume from 1, or until
// the window is unloaded (the line went meanwhile).
void FormRemotePlay::WaitSomeSecond(int16_t WaitVolume)
{
    int16_t counter = 0;
    while (counter != WaitVolume && !unloaded_) {
        ServeEventsOnce();
        if (clock_.SecondsOfMinute() == counter + 1)
            ++counter;
    }
}

// The waiting window goes with this one: once the negotiation has ended ("Cancel" or LinkQuit
// from the other side, a lost line) there is no answer left to wait for.
void FormRemotePlay::Unload()
{
    unloaded_ = true;
    Timer1->stop();
    LineWatch->stop();
    if (waiting_)
        waiting_->Unload();
    SetHourglass(false);
    done(QDialog::Rejected);
}

} // namespace ulvo
