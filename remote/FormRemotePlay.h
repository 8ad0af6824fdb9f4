#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ulvo {

class FrmWaittingRemote;

// The link as the options window uses it. SendMssg is false when the record could not be sent.
// RecordWaiting, when given, says whether a whole record has come; the window then keeps serving
// its events until one is there instead of blocking in GetMssg.
struct NegotiationLink
{
    std::function<bool(int32_t)> SendMssg;
    std::function<int32_t()> GetMssg;
    std::function<int16_t()> Status;
    std::function<bool()> RecordWaiting;
};

// The clock the window runs on: the turn interval, and the seconds field of the time of day that
// WaitSomeSecond counts. Tests shorten the one and drive the other.
struct NegotiationClock
{
    int IntervalMs = 3000;
    std::function<int()> SecondsOfMinute;
};

// A seat picture that reports clicks.
class SeatPicture : public QLabel
{
    Q_OBJECT
public:
    explicit SeatPicture(QWidget *parent);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// "Remote Play Options Selection": the two persons take turns at seats and options; the side that
// holds the send token may make one change, which goes to the other side and passes the turn.
// When one side presses "Ok" and the other agrees, both take the options and close with
// MatchRunning true; every other end closes with MatchRunning false.
class FormRemotePlay : public QDialog
{
    Q_OBJECT

public:
    FormRemotePlay(QWidget *owner, NegotiationLink link, NegotiationClock clock = {});
    ~FormRemotePlay() override;

    // ---- Controls ----
    QGroupBox *FrameSeats = nullptr;
    SeatPicture *PicturePlayerZero = nullptr, *PicturePlayerOne = nullptr, *PicturePlayerTwo = nullptr,
                *PicturePlayerThree = nullptr;
    QGroupBox *FrameParJui = nullptr;
    QRadioButton *OptionPartners = nullptr, *OptionJuish = nullptr;
    QGroupBox *FrameNorCra = nullptr;
    QRadioButton *OptionNormal = nullptr, *OptionCray = nullptr;
    QGroupBox *FrameLevels = nullptr;
    QRadioButton *OptionSmart = nullptr, *OptionMedium = nullptr, *OptionWeak = nullptr;
    QGroupBox *FrameSpec = nullptr;
    QCheckBox *CheckGarbelPlay = nullptr, *CheckShowTwos = nullptr;
    QFrame *Shape1 = nullptr;
    QLabel *PictureRemote = nullptr, *PictureLocal = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *CommandOk = nullptr, *CommandCancel = nullptr;
    QTimer *Timer1 = nullptr;
    // Watches the line between the turns' ticks.
    QTimer *LineWatch = nullptr;

    // The image list ImageList1.
    enum class Picture { Computer, Local, Remote };
    // Which picture seat k (common numbering) shows.
    Picture SeatShows(int k) const { return seatShows_.at(k); }

    // ---- Window state ----
    bool FinishLoading = false;
    std::array<bool, 4> LocalSeatFlag{};
    std::array<bool, 4> RemoteSeatFlag{};
    enum Agreed { Smart, Medium, Weak, Normal, Crazy, Partners, NoPartners, NoExcuse, ShowTwos };
    std::array<bool, 9> AgreedFlags{};
    bool TimerArmed = false;
    bool PassingTurn = false;
    int32_t LastMssg = 0;
    // The waiting window while this side's "Ok" waits for the answer.
    FrmWaittingRemote *Waiting() const { return waiting_.get(); }

    // ---- Operations ----
    void LockForm();
    void UnlockForm();
    void FreeLocalPlace();
    void FreeRemotePlace();
    void myControlsControl(int32_t &code);
    void TakeOptionFinal();
    void WaitSomeSecond(int16_t WaitVolume);

    // ---- Handlers ----
    void CommandOk_Click();
    void CommandCancel_Click();
    void SeatClick(int k);
    void Timer1_Timer();
    void LineWatch_Timer();

protected:
    // Escape and the close box are the person's "Cancel".
    void reject() override;

private:
    void CreateControls();
    QRadioButton *AddOption(QGroupBox *frame, const char *caption, int top);
    void Form_Load();
    void ShowSeat(int k, Picture picture);
    SeatPicture *Seat(int k) const;
    void ConnectChoices();
    void OptionChosen(QRadioButton *option, Agreed flag, int32_t code);
    void CheckGarbelPlay_Click();
    void CheckShowTwos_Click();
    void OptionJuish_Chosen();
    bool ChoiceMayAct() const;
    bool Send(int32_t code);
    void EndOnLostLine();
    int Ask(const QString &prompt, int style);
    void SendChange(int32_t code);
    bool SendAnswer(int32_t code);
    bool WaitForRecord();
    void Dispatch(int32_t kind);
    void AgreementQuestion();
    void Refused();
    void Unload();
    void ShowAgreedState();
    void SetChoicesEnabled(bool enabled);

    NegotiationLink link_;
    NegotiationClock clock_;
    std::array<QPixmap, 3> ImageList1;
    std::array<Picture, 4> seatShows_{};
    std::unique_ptr<FrmWaittingRemote> waiting_;
    bool inTick_ = false;
    bool asking_ = false;
    bool unloaded_ = false;
};

} // namespace ulvo
