// The remote options window against a fake other side: the turn, each choice, the seats, the
// agreement question, the refusal notice, "Cancel", "Cut Connection" and the options taken.
#include "RemoteTestSupport.h"

#include "player/PlayerMind.h"
#include "remote/FrmWaittingRemote.h"
#include "table/tests/DialogKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ulvo;
using dialogkeys::ModalAnswerer;
using dialogkeys::TabToAndPress;
using remotetest::AnswerNextBox;
using Picture = FormRemotePlay::Picture;

struct NegotiationTest : ::testing::Test
{
    remotetest::FakePeer peer;
    int seconds = 30;
    std::unique_ptr<FormRemotePlay> form;

    void SetUp() override
    {
        remotetest::PrepareProgramFolder();
        ResetProgramGlobal();
        Global().MatchRunning = kTrue;
    }
    void TearDown() override
    {
        form.reset();
        ResetProgramGlobal();
    }

    // The window of the caller (holding the token) or the answerer; its timer only ticks when
    // the test calls it, unless the turn's interval is given.
    void Open(bool caller, int intervalMs = 1'000'000)
    {
        Global().IamCaller = Truth(caller);
        Global().CanSend = Truth(caller);
        form = std::make_unique<FormRemotePlay>(nullptr, peer.Link(),
                                                NegotiationClock{intervalMs, [this] { return seconds; }});
        form->show();
    }
    bool Locked() const { return !form->CommandOk->isEnabled(); }
    // The other side's next record arrives and this side's tick reads it; holding the token,
    // this side first passes it with a tick of its own.
    void Receive(int32_t kind)
    {
        if (Global().CanSend)
            form->Timer1_Timer();
        peer.Incoming.push_back(kind);
        form->Timer1_Timer();
    }
};

TEST_F(NegotiationTest, TheCallerOpensUnlockedTheAnswererLockedWithTheHourglassAndMirroredSeats)
{
    for (bool caller : {true, false}) {
        SCOPED_TRACE(caller ? "caller" : "answerer");
        Open(caller);
        EXPECT_EQ(Locked(), !caller);
        EXPECT_EQ(QApplication::overrideCursor() != nullptr, !caller);
        EXPECT_TRUE(form->CommandCancel->isEnabled());
        EXPECT_EQ(form->SeatShows(0), caller ? Picture::Local : Picture::Remote);
        EXPECT_EQ(form->SeatShows(2), caller ? Picture::Remote : Picture::Local);
        EXPECT_EQ(form->SeatShows(1), Picture::Computer);
        EXPECT_EQ(form->SeatShows(3), Picture::Computer);
        EXPECT_TRUE(form->OptionNormal->isChecked() && form->OptionPartners->isChecked() &&
                    form->OptionMedium->isChecked() && form->CheckShowTwos->isChecked() &&
                    form->CheckGarbelPlay->isChecked());
        EXPECT_TRUE(peer.Sent.empty());
        form.reset();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "closing restores the pointer";
    }
}

// One change per turn: each sends its code, locks the window and passes the token; a choice that
// is already agreed sends nothing and keeps the turn.
TEST_F(NegotiationTest, EachChoiceSendsItsCodeOnce)
{
    struct Case
    {
        const char *name;
        std::function<void(FormRemotePlay &)> act;
        std::vector<int32_t> sent;
    };
    const std::vector<Case> cases = {
        {"Crazy", [](FormRemotePlay &f) { f.OptionCray->click(); }, {69}},
        {"Normal again", [](FormRemotePlay &f) { f.OptionNormal->click(); }, {}},
        {"No Partners", [](FormRemotePlay &f) { f.OptionJuish->click(); }, {63}},
        {"Smart", [](FormRemotePlay &f) { f.OptionSmart->click(); }, {74}},
        {"Weak", [](FormRemotePlay &f) { f.OptionWeak->click(); }, {76}},
        {"Medium again", [](FormRemotePlay &f) { f.OptionMedium->click(); }, {}},
        {"No Excuse cleared", [](FormRemotePlay &f) { f.CheckGarbelPlay->click(); }, {65}},
        {"Show Twos cleared", [](FormRemotePlay &f) { f.CheckShowTwos->click(); }, {67}},
        {"seat 1", [](FormRemotePlay &f) { f.SeatClick(1); }, {71}},
        {"seat 2 of the other person", [](FormRemotePlay &f) { f.SeatClick(2); }, {}},
        {"own seat 0", [](FormRemotePlay &f) { f.SeatClick(0); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peer.Sent.clear();
        Open(true);
        c.act(*form);
        EXPECT_EQ(peer.Sent, c.sent);
        EXPECT_EQ(Locked(), !c.sent.empty());
        EXPECT_EQ(Global().CanSend != 0, c.sent.empty());
        form.reset();
    }
}

TEST_F(NegotiationTest, NoPartnersClearsShowTwosWithoutSendingItAndTickingShowTwosThenTakesTwoTurns)
{
    Open(true);
    form->OptionJuish->click();
    EXPECT_EQ(peer.Sent, (std::vector<int32_t>{63}));
    EXPECT_FALSE(form->CheckShowTwos->isChecked());

    Receive(50);
    ASSERT_FALSE(Locked());
    form->CheckShowTwos->click();
    EXPECT_EQ(peer.Sent, (std::vector<int32_t>{63, 62})) << "only Partners goes out";
    EXPECT_TRUE(form->OptionPartners->isChecked());
    EXPECT_FALSE(form->CheckShowTwos->isChecked());

    Receive(50);
    form->CheckShowTwos->click();
    EXPECT_EQ(peer.Sent, (std::vector<int32_t>{63, 62, 66}));
    EXPECT_TRUE(form->CheckShowTwos->isChecked());
}

TEST_F(NegotiationTest, TheOtherSidesChangesShowWithoutBeingSentBack)
{
    Open(false);
    for (int32_t kind : {69, 63, 74, 65, 71})
        Receive(kind);
    EXPECT_EQ(peer.Sent, std::vector<int32_t>(4, 50)) << "only the turn goes back";
    EXPECT_TRUE(form->OptionCray->isChecked());
    EXPECT_TRUE(form->OptionJuish->isChecked());
    EXPECT_FALSE(form->CheckShowTwos->isChecked()) << "No Partners clears Show Twos";
    EXPECT_TRUE(form->OptionSmart->isChecked());
    EXPECT_FALSE(form->CheckGarbelPlay->isChecked());
    EXPECT_EQ(form->SeatShows(1), Picture::Remote);
    EXPECT_EQ(form->SeatShows(0), Picture::Computer) << "the remote person's old seat is freed";
    EXPECT_FALSE(Locked()) << "each received change hands the turn over";

    Receive(66);
    EXPECT_TRUE(form->CheckShowTwos->isChecked());
    EXPECT_TRUE(form->OptionPartners->isChecked());
    Receive(72); // the seat this side's person holds
    EXPECT_EQ(form->SeatShows(2), Picture::Local);
    EXPECT_EQ(form->SeatShows(1), Picture::Remote);
}

TEST_F(NegotiationTest, ATickPassesTheTurnOrReceivesAndEndsOnQuitOrABrokenLine)
{
    Open(true);
    form->Timer1_Timer();
    EXPECT_EQ(peer.Sent, (std::vector<int32_t>{50}));
    EXPECT_TRUE(Locked());
    Receive(50);
    EXPECT_FALSE(Locked());
    form->Timer1_Timer();
    Receive(51);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(Global().MatchRunning);

    Global().MatchRunning = kTrue;
    Open(false);
    peer.LineStatus = 1;
    form->Timer1_Timer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(Global().MatchRunning);
    EXPECT_TRUE(peer.Sent.size() == 2) << "nothing is sent on a broken line";
}

TEST_F(NegotiationTest, TheAgreementQuestion)
{
    struct Case
    {
        std::vector<int> buttons; // the question, then the cut-connection question
        std::vector<int32_t> sent;
        bool open;
        bool agreed;
    };
    const Case cases[] = {
        {{1}, {60}, false, true},
        {{2}, {61}, true, true},
        {{3, 1}, {51}, false, false},
        {{3, 2, 1}, {60}, false, true},
    };
    for (const Case &c : cases) {
        peer.Sent.clear();
        Global().MatchRunning = kTrue;
        Open(false);
        std::string prompt;
        remotetest::AnswerBoxes(c.buttons, &prompt);
        Receive(54);
        EXPECT_EQ(peer.Sent, c.sent);
        EXPECT_EQ(form->isVisible(), c.open);
        EXPECT_EQ(Global().MatchRunning != 0, c.agreed);
        EXPECT_EQ(prompt,
                  "The other side has finish choosing his options do you agrey to the current seletions\r\n"
                  "In Case you dont agrey you will have a chance to change the options");
        if (c.open) {
            EXPECT_TRUE(Locked()) << "a refusal keeps the window locked until the next message";
        }
        form.reset();
    }
}

TEST_F(NegotiationTest, OkWaitsForTheAnswerARefusalShowsUntilTheSecondsReadOneThenAgreementTakesTheOptions)
{
    Open(true);
    form->OptionCray->click();
    Receive(50);
    std::vector<std::string> notices;
    bool cutDisabled = false;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(form->Waiting(), nullptr);
        EXPECT_TRUE(form->Waiting()->isVisible());
        peer.Incoming.push_back(61);
        // The notice stays while the clock's seconds read 30 and goes at 1.
        QTimer::singleShot(50, [&] {
            notices.push_back(form->Waiting()->Label1->text().toStdString());
            cutDisabled = !form->Waiting()->Command1->isEnabled();
            seconds = 1;
        });
        form->Timer1_Timer();
    });
    form->CommandOk->click();
    EXPECT_EQ(peer.Sent, (std::vector<int32_t>{69, 54}));
    EXPECT_EQ(notices, (std::vector<std::string>{"The Other side did not agrey to your selections."}));
    EXPECT_TRUE(cutDisabled);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(Locked()) << "the refused side gets the turn back";

    Global().NoExcuseGarbel = 0;
    QTimer::singleShot(0, [&] {
        peer.Incoming.push_back(60);
        form->Timer1_Timer();
    });
    form->CommandOk->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(Global().MatchRunning);
    EXPECT_EQ(Global().CrazyMode, kTrue);
    EXPECT_EQ(Global().NoExcuseGarbel, kTrue);
    EXPECT_EQ(Global().PartnersMode, 1);
    EXPECT_EQ(Global().ShowTwos, kTrue);
    EXPECT_EQ(Global().RemoteLevel, 2);
}

TEST_F(NegotiationTest, CutConnectionAndCancelEndWithoutAgreement)
{
    Open(true);
    QTimer::singleShot(0, [&] {
        AnswerNextBox(1);
        form->Waiting()->Command1->click();
    });
    form->CommandOk->click();
    EXPECT_EQ(peer.Sent, (std::vector<int32_t>{54})) << "cutting sends nothing";
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(Global().MatchRunning);

    for (int answer : {2, 1}) {
        peer.Sent.clear();
        Global().MatchRunning = kTrue;
        Global().CommBusy = kFalse;
        Open(false);
        AnswerNextBox(answer);
        form->CommandCancel->click();
        EXPECT_EQ(peer.Sent, answer == 1 ? std::vector<int32_t>{51} : std::vector<int32_t>{})
            << "Cancel sends without the token";
        EXPECT_EQ(form->isVisible(), answer != 1);
        EXPECT_EQ(Global().MatchRunning != 0, answer != 1);
    }
}

// Escape and the close box are the person's "Cancel": the same question, LinkQuit on Yes, and on
// No the negotiation goes on.
TEST_F(NegotiationTest, EscapeAndTheCloseBoxAskAsCancelDoes)
{
    const std::pair<const char *, std::function<void(QWidget &)>> gestures[] = {
        {"Escape",
         [](QWidget &window) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&window, &press);
         }},
        {"close box", [](QWidget &window) { window.close(); }},
    };
    for (const auto &[name, gesture] : gestures) {
        for (int answer : {2, 1}) {
            SCOPED_TRACE(testing::Message() << name << ", answer " << answer);
            peer.Sent.clear();
            Global().MatchRunning = kTrue;
            Global().CommBusy = kFalse;
            Open(false);
            std::string prompt;
            AnswerNextBox(answer, &prompt);
            gesture(*form);
            EXPECT_EQ(prompt, "Do you realy wont to cut the connection?");
            EXPECT_EQ(peer.Sent, answer == 1 ? std::vector<int32_t>{51} : std::vector<int32_t>{});
            EXPECT_EQ(form->isVisible(), answer != 1);
            EXPECT_EQ(Global().MatchRunning != 0, answer != 1)
                << "only an agreement leaves the match running";
        }
    }
}

// Enter presses the button that has the keyboard, as Space does; from an option or a check box it
// presses none, for neither window has a default button. Escape is "Cancel" in the options window
// and does nothing in the waiting window. Each question is answered so that the windows stay.
TEST_F(NegotiationTest, EnterPressesTheFocusedButton)
{
    struct Case
    {
        bool waiting; // the keys go to the waiting window after "Ok"
        const char *focus;
        Qt::Key key;
        const char *outcome;
    };
    const Case cases[] = {
        {false, "Normal", Qt::Key_Return, "none"},
        {false, "Show Twos", Qt::Key_Return, "none"},
        {false, "Ok", Qt::Key_Return, "Ok"},
        {false, "Cancel", Qt::Key_Return, "Cancel"},
        {false, "Cancel", Qt::Key_Space, "Cancel"},
        {false, "Ok", Qt::Key_Escape, "Cancel"},
        {true, "Cut Connection", Qt::Key_Return, "Cut Connection"},
        {true, "Cut Connection", Qt::Key_Space, "Cut Connection"},
        {true, "Cut Connection", Qt::Key_Escape, "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.waiting ? "waiting window, " : "options window, ") << c.focus
                                        << ", " << QKeySequence(c.key).toString().toStdString());
        peer.Sent.clear();
        Global().CommBusy = kFalse;
        Open(true);
        std::string asked;
        ModalAnswerer<ArabicMsgBoxD> question([&asked](ArabicMsgBoxD &box) {
            asked = box.Label1->text().toStdString();
            box.Command2->click(); // No, or Cancel: the negotiation goes on
        });
        ModalAnswerer<FrmWaittingRemote> waiting([&c](FrmWaittingRemote &window) {
            if (c.waiting)
                TabToAndPress(window, c.focus, c.key);
            window.Unload();
        });
        if (c.waiting) {
            form->CommandOk->click();
            EXPECT_EQ(asked.empty() ? "none" : "Cut Connection", std::string(c.outcome));
        } else {
            TabToAndPress(*form, c.focus, c.key);
            const char *outcome = !asked.empty() ? "Cancel" : waiting.Count() > 0 ? "Ok" : "none";
            EXPECT_EQ(outcome, std::string(c.outcome));
            EXPECT_EQ(peer.Sent, waiting.Count() > 0 ? std::vector<int32_t>{54} : std::vector<int32_t>{});
        }
        if (!asked.empty()) {
            EXPECT_EQ(asked, "Do you realy wont to cut the connection?");
        }
        EXPECT_TRUE(Global().MatchRunning);
    }
}

// After "Ok" the negotiation can end without an answer: the other side leaves (its "Cancel" to the
// offer sends LinkQuit) or the line goes. The waiting window then closes with the options window.
TEST_F(NegotiationTest, TheWaitingWindowClosesWhenTheOtherSideLeavesOrTheLineGoes)
{
    for (const bool lineLost : {false, true}) {
        SCOPED_TRACE(lineLost ? "line lost" : "LinkQuit");
        peer.Sent.clear();
        peer.LineStatus = 0;
        Global().MatchRunning = kTrue;
        Open(true);
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            if (lineLost)
                peer.LineStatus = 1;
            else
                peer.Incoming.push_back(51);
            form->Timer1_Timer();
            // A waiting window that stays is closed here, so that the test ends.
            QTimer::singleShot(500, form->Waiting(), [&] {
                stayed = true;
                form->Waiting()->Unload();
            });
        });
        form->CommandOk->click();
        EXPECT_FALSE(stayed) << "the waiting window outlived the negotiation";
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(Global().MatchRunning);
        EXPECT_EQ(peer.Sent, (std::vector<int32_t>{54}));
    }
}

// The other side sends a burst of records and closes the line: the window closes within 2 s, long
// before the turn's next tick, whatever the line still holds. The other side's LinkQuit among them
// closes it as its cancel does: the same way.
TEST_F(NegotiationTest, ALineClosedAfterABurstEndsTheNegotiationWithinTwoSeconds)
{
    const std::deque<int32_t> idles(1000, 50);
    std::deque<int32_t> quitAmong = idles;
    quitAmong.insert(quitAmong.begin() + 500, 51);
    const std::pair<const char *, const std::deque<int32_t> &> bursts[] = {
        {"idles", idles}, {"a LinkQuit among them", quitAmong}};
    for (const auto &[what, burst] : bursts) {
        for (const bool caller : {true, false}) {
            SCOPED_TRACE(testing::Message() << what << (caller ? ", caller" : ", answerer"));
            peer.Sent.clear();
            peer.LineStatus = 0;
            Global().MatchRunning = kTrue;
            Open(caller, NegotiationClock{}.IntervalMs);
            peer.Incoming = burst;
            peer.LineStatus = 1;
            QElapsedTimer waited;
            waited.start();
            while (form->isVisible() && waited.elapsed() < 4000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_FALSE(form->isVisible());
            EXPECT_LT(waited.elapsed(), 2000);
            EXPECT_FALSE(Global().MatchRunning);
            EXPECT_TRUE(peer.Sent.empty());
        }
    }
}

// A record that cannot be sent ends the negotiation as a lost line does, whichever record it is:
// an agreement that did not go out is none, and "Ok" does not wait for an answer that cannot come.
TEST_F(NegotiationTest, ARecordThatCannotBeSentEndsTheNegotiation)
{
    const struct
    {
        const char *what;
        bool caller;
        std::function<void(NegotiationTest &)> act;
    } cases[] = {
        {"the turn's idle", true, [](NegotiationTest &t) { t.form->Timer1_Timer(); }},
        {"a choice", true, [](NegotiationTest &t) { t.form->OptionCray->click(); }},
        {"a seat", true, [](NegotiationTest &t) { t.form->SeatClick(1); }},
        {"Ok", true, [](NegotiationTest &t) { t.form->CommandOk->click(); }},
        {"agreeing", false,
         [](NegotiationTest &t) {
             AnswerNextBox(1);
             t.Receive(54);
         }},
        {"refusing", false,
         [](NegotiationTest &t) {
             AnswerNextBox(2);
             t.Receive(54);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        peer.Sent.clear();
        peer.LineStatus = 0;
        Global().MatchRunning = kTrue;
        Global().CommBusy = kFalse;
        Open(c.caller);
        peer.SendFails = true;
        // A waiting window that opens all the same is closed here, so that the test ends.
        bool waitedForAnswer = false;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [this, &waitedForAnswer] {
            waitedForAnswer = true;
            if (form->Waiting())
                form->Waiting()->Unload();
        });
        giveUp.start(1000);
        c.act(*this);
        EXPECT_FALSE(waitedForAnswer);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(Global().MatchRunning) << "no match over a line that took nothing";
        EXPECT_TRUE(peer.Sent.empty());
        peer.SendFails = false;
    }
}

// The remote person's seat on this machine is (R - L) mod 4 of the common numbering.
TEST_F(NegotiationTest, TakeOptionFinalSeatsTheRemotePersonCountedFromTheLocalOne)
{
    const struct
    {
        int local, remote, seat;
    } cases[] = {{0, 2, 2}, {2, 0, 2}, {3, 0, 1}, {0, 3, 3}, {1, 0, 3}, {2, 1, 3}, {1, 2, 1}, {3, 2, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << "," << c.remote);
        Open(true);
        for (int seat = 0; seat < 4; ++seat)
            Global().PlayersMinds(seat).IamRemote = Truth(seat == 1);
        form->LocalSeatFlag = {};
        form->RemoteSeatFlag = {};
        form->LocalSeatFlag[c.local] = true;
        form->RemoteSeatFlag[c.remote] = true;
        form->TakeOptionFinal();
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(Global().PlayersMinds(seat).IamRemote != 0, seat == c.seat) << seat;
            EXPECT_EQ(Global().PlayersMinds(seat).IamHuman != 0, seat == 0) << seat;
        }
    }
}

} // namespace
