// Remote play in the real table window: the link installed for the window's life, the pump on the
// window's clock, the reload after the other side ended the match, a close that waits for the
// link's wait and for an open dialog to end, the match commands while the engine waits on the
// link (also when the other side keeps the send token), and an abort while the result sheet is
// open.

#include "LinkFakes.h"

#include "engine/CardCodes.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "remote/TableRemote.h"
#include "table/ArabicMsgBox.h"
#include "table/FormMain.h"
#include "table/tests/TableTestSupport.h"
#include "testsupport/GameSetup.h"
#include "testsupport/ScriptedPerson.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ulvo::testing {
namespace {

class TableRemoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tabletest::PrepareProgramFolder();
        ResetProgramGlobal();
        startUp = std::make_unique<FormMain>([](FormMain &) { return std::unique_ptr<QWidget>(); },
                                             [](QWidget &, const QString &) {});
        startUp->Timer1->stop(); // the table is made here, not launched by the start-up window
        form = std::make_unique<Form1>(startUp.get());
        ASSERT_TRUE(form->LoadError().isEmpty()) << form->LoadError().toStdString();
        form->SetPauseFunction([](int) {});
        InstallRemotePlay(*form, [this](RemoteTable &table) {
            auto made = std::make_unique<TestPump>(table);
            pump = made.get();
            return made;
        });
        line = InstallFakeLine();
        ProgramGlobal &g = Global();
        g.RemotePlay = kTrue;
        g.RemoteReady = kTrue;
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        startUp.reset();
        ResetProgramGlobal();
    }

    template <class Done> bool ProcessUntil(Done done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    // A person who makes no move at the table and answers every message box, noting its text.
    static void AnswerBoxesOnly(scripted::ScriptedPerson &person, std::vector<std::string> &shown)
    {
        person.BeforeMove = [] { return false; };
        person.BeforeAnswer = [&shown](QWidget *modal) {
            if (auto *box = qobject_cast<ArabicMsgBoxD *>(modal))
                shown.push_back(box->Label1->text().toStdString());
            return true;
        };
        person.Start();
    }

    std::unique_ptr<FormMain> startUp;
    std::unique_ptr<Form1> form;
    TestPump *pump = nullptr;
    FakeLine *line = nullptr;
};

TEST_F(TableRemoteTest, TheWindowsLinkLivesAsLongAsTheWindow)
{
    EXPECT_EQ(Global().Link, pump);
    form.reset();
    EXPECT_EQ(Global().Link, nullptr);
}

TEST_F(TableRemoteTest, ThePumpRunsOnTheWindowsClock)
{
    Global().CanSend = kTrue;
    form->Timer1->setInterval(1);
    ASSERT_TRUE(ProcessUntil([this] { return !line->sent.empty(); }));
    EXPECT_EQ(line->sent[0], Record(LinkIdle));
    EXPECT_FALSE(form->TeamOneText->text().isEmpty()) << "the clock still runs first";
}

TEST_F(TableRemoteTest, TheOtherSideEndingTheMatchReloadsTheTable)
{
    line->incoming.push_back(Record(LinkMatchEnded));
    pump->Tick();
    EXPECT_TRUE(startUp->ReloadMe);
    EXPECT_EQ(startUp->ReloadCause, QStringLiteral("The Other Side Has ended the match, "));
    EXPECT_TRUE(ProcessUntil([this] { return !form->isVisible(); }));
}

TEST_F(TableRemoteTest, ACloseDuringAWaitEndsTheWaitFirst)
{
    bool visibleAfterWait = false;
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    EXPECT_THROW(pump->WaitUntil([] { return false; }), RemotePlayEnded);
    visibleAfterWait = form->isVisible();
    EXPECT_TRUE(visibleAfterWait) << "the window stayed while the wait ran";
    EXPECT_TRUE(ProcessUntil([this] { return !form->isVisible(); }));
}

TEST_F(TableRemoteTest, AnAbortGivesTheTableBackToLocalPlay)
{
    // Shown here only: a hidden action always reads as disabled.
    for (QAction *item : {form->mitemNewMatchByModemSnd, form->mitemNewMatchByModemRsv}) {
        item->setVisible(true);
        item->setEnabled(false);
    }
    pump->RemotePlayAbort(3, false, "");
    EXPECT_TRUE(form->mitemNewMatchByModemSnd->isEnabled());
    EXPECT_TRUE(form->mitemNewMatchByModemRsv->isEnabled());
    EXPECT_EQ(Global().CommObject, nullptr);
}

// An abort can come while a call of the engine waits in a modal window (the contract list, a
// question); when the window returns, the call files the game on and only unwinds at the next
// remote seat. Whatever it set running after the abort stops with it; a close or reload that
// unwinds a call while remote play goes on keeps the match for the relaunch.
TEST_F(TableRemoteTest, AMatchFiledOnAfterTheAbortStopsWhenItsCallUnwinds)
{
    for (const bool aborted : {true, false}) {
        SCOPED_TRACE(aborted ? "remote play ended" : "remote play goes on");
        ProgramGlobal &g = Global();
        g.RemotePlay = kTrue;
        form->Engine().RunAsEvent([this, aborted, &g] {
            if (aborted)
                pump->RemotePlayAbort(8, false, "");
            g.MatchRunning = kTrue;
            g.GameRunning = kTrue;
            g.WaitingForClick = kTrue;
            throw RemotePlayEnded{};
        });
        EXPECT_EQ(g.MatchRunning != 0, !aborted);
        EXPECT_EQ(g.GameRunning != 0, !aborted);
        EXPECT_EQ(g.WaitingForClick != 0, !aborted);
    }
}

// Calls act for each modal window that opens while it lives.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != seen_) {
                seen_ = modal;
                act_(modal);
            }
        });
        timer_.start(5);
    }

private:
    std::function<void(QWidget *)> act_;
    QTimer timer_;
    QPointer<QWidget> seen_;
};

// The other side ends the match while a dialog of the table is open here: the dialog closes first
// and the window only once the dialog has returned, so the relaunch never deletes the window under
// a running dialog.
TEST_F(TableRemoteTest, TheOtherSideEndingTheMatchClosesAnOpenDialogBeforeTheWindow)
{
    for (QAction *command : {form->mitemResult, form->mitemOptions}) {
        SCOPED_TRACE(command->text().toStdString());
        form->show();
        line->incoming.push_back(Record(LinkMatchEnded));
        bool visibleAfterTheRecord = false;
        const ModalWatch watch([this, &visibleAfterTheRecord](QWidget *) {
            pump->Tick();
            visibleAfterTheRecord = form->isVisible();
        });
        // A person would close the dialog at last; here that only keeps a failing test from hanging.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        bool closedByThePerson = false;
        QObject::connect(&giveUp, &QTimer::timeout, [&closedByThePerson] {
            closedByThePerson = true;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        giveUp.start(3000);
        command->trigger();
        const bool visibleWhenTheDialogReturned = form->isVisible();
        EXPECT_FALSE(closedByThePerson) << "the table closed its dialog";
        EXPECT_TRUE(visibleAfterTheRecord && visibleWhenTheDialogReturned)
            << "the window stays while its dialog runs";
        EXPECT_TRUE(ProcessUntil([this] { return !form->isVisible(); })) << "then it closes for the reload";
        EXPECT_TRUE(startUp->ReloadMe);
        EXPECT_TRUE(line->incoming.empty());
    }
}

// A window closed for the reload takes nothing more off the line: the other side's next record is
// left for the window the start-up window shows next.
TEST_F(TableRemoteTest, AClosedWindowTakesNothingMoreOffTheLine)
{
    form->Timer1->setInterval(1);
    line->incoming = {Record(LinkMatchEnded), Record(LinkContinue)};
    ASSERT_TRUE(ProcessUntil([this] { return !form->isVisible(); }));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(line->incoming.size(), 1u) << "LinkContinue still on the line";
    EXPECT_EQ(Global().MssgArrived, kFalse);
    EXPECT_TRUE(line->sent.empty());

    // Input queued before the close still reaches the closed window: a link wait that it starts
    // ends at once instead of running on until the start-up window deletes the window under it.
    QTimer lineGoes;
    lineGoes.setSingleShot(true);
    QObject::connect(&lineGoes, &QTimer::timeout, [] { Global().RemotePlay = kFalse; });
    lineGoes.start(2000);
    QElapsedTimer waiting;
    waiting.start();
    EXPECT_THROW(pump->WaitUntil([] { return false; }), RemotePlayEnded);
    EXPECT_LT(waiting.elapsed(), 1000);
    // Nor does a click queued for it start the engine there.
    ProgramGlobal &g = Global();
    g.RemotePlay = g.MatchRunning = g.WaitingForClick = kTrue;
    const ModalWatch closeEach([](QWidget *modal) { modal->close(); });
    emit form->Image1->clicked();
    EXPECT_EQ(g.WaitingForClick, kTrue) << "the click was not taken";
}

// "End match" and "New match" while the engine waits for the other person's card: the other side
// is told and the window closes at once, which ends the wait; they are not held until the card
// comes (which it never may, when the other person has left).
TEST_F(TableRemoteTest, TheMatchCommandsActAtOnceWhileTheEngineWaitsForTheOtherSide)
{
    const struct
    {
        QAction *command;
        const char *cause;
    } cases[] = {{form->mitemEndMatch, "You'v choosed to End the match, "},
                 {form->mitemNewMatch, "You have choosed to play a new match,"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cause);
        ProgramGlobal &g = Global();
        form->show();
        // The token stays here: no idle of the pump passes it on.
        form->Timer1->stop();
        line->sent.clear();
        g.CanSend = kTrue;
        g.MssgArrived = kFalse;
        startUp->ReloadMe = false;
        QTimer::singleShot(0, c.command, [command = c.command] { command->trigger(); });
        // The other person plays after all, much later: only then would a held command run.
        QTimer cardComes;
        cardComes.setSingleShot(true);
        bool cardCame = false;
        QObject::connect(&cardComes, &QTimer::timeout, [&g, &cardCame] {
            cardCame = true;
            g.MssgArrived = kTrue;
        });
        cardComes.start(3000);
        form->Engine().RunAsEvent([this, &g] { pump->WaitUntil([&g] { return g.MssgArrived != 0; }); });
        EXPECT_FALSE(cardCame) << "the command ended the wait";
        ASSERT_EQ(line->sent.size(), 1u);
        EXPECT_EQ(line->sent[0], Record(LinkMatchEnded));
        EXPECT_TRUE(startUp->ReloadMe);
        EXPECT_EQ(startUp->ReloadCause, QString::fromLatin1(c.cause));
        EXPECT_TRUE(ProcessUntil([this] { return !form->isVisible(); }));
    }
}

// "End match" and "New match" while the engine waits and the other side keeps the send token (it
// sits at a stop): within the leave's wait remote play ends here with its message, nothing is sent
// and the line is released, which the other side finds lost. The table stays, now in local play,
// where "New match" starts a match and "End match" finds none running.
TEST_F(TableRemoteTest, TheMatchCommandsGiveUpOnATokenThatDoesNotComeAndGoOnInLocalPlay)
{
    const struct
    {
        QAction *command;
        bool startsLocalMatch;
        bool pressedAgainWhileWaiting;
    } cases[] = {{form->mitemEndMatch, false, false},
                 {form->mitemNewMatch, true, false},
                 {form->mitemEndMatch, false, true},
                 {form->mitemNewMatch, true, true}};
    std::vector<int32_t> arts;
    form->SetArtRecorder([&arts](int32_t action, int32_t, int16_t) { arts.push_back(action); });
    std::vector<std::string> shown;
    scripted::ScriptedPerson person([this] { return form.get(); });
    AnswerBoxesOnly(person, shown);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command->text().toStdString() + (c.pressedAgainWhileWaiting ? ", twice" : ""));
        ProgramGlobal &g = Global();
        line = InstallFakeLine();
        int sends = 0;
        bool released = false;
        line->sends = &sends;
        line->released = &released;
        g.RemotePlay = g.RemoteReady = g.MatchRunning = g.GameRunning = kTrue;
        g.CanSend = g.MssgArrived = kFalse;
        form->Engine().NewPlayers();
        g.PlayersMinds(2).IamRemote = kTrue;
        arts.clear();
        shown.clear();
        // Only keeps a failing test from hanging: the token comes long after any wait should end.
        bool tokenCameLate = false;
        QTimer lateToken;
        lateToken.setSingleShot(true);
        QObject::connect(&lateToken, &QTimer::timeout, [&g, &tokenCameLate] {
            tokenCameLate = true;
            g.CanSend = kTrue;
        });
        lateToken.start(15'000);
        QElapsedTimer waited;
        QTimer::singleShot(0, c.command, [command = c.command, &waited] {
            waited.start();
            command->trigger();
        });
        if (c.pressedAgainWhileWaiting) {
            // Both sides at a stop, so the engine is idle: a second press while the first waits for
            // the token adds nothing, neither a message nor a match of its own.
            QTimer::singleShot(500, c.command, [command = c.command] { command->trigger(); });
            EXPECT_TRUE(QTest::qWaitFor([&g] { return !g.RemotePlay; }, 12'000));
        } else {
            form->Engine().RunAsEvent([this, &g] { pump->WaitUntil([&g] { return g.MssgArrived != 0; }); });
        }
        EXPECT_FALSE(tokenCameLate);
        EXPECT_LT(waited.elapsed(), LeaveWait.count() + 3000) << "within the leave's wait";
        // Whatever the presses still have to do is done by now.
        QTest::qWait(1500);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.empty() ? "" : shown[0],
                  "The Other Side did not answer, the connection has been ended!12");
        EXPECT_EQ(sends, 0) << "nothing sent without the token";
        EXPECT_TRUE(released);
        EXPECT_FALSE(g.RemotePlay);
        EXPECT_FALSE(startUp->ReloadMe) << "no relaunch: the table goes on in local play";
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(std::count(arts.begin(), arts.end(), ArtNewMatch), c.startsLocalMatch ? 1 : 0);
        EXPECT_EQ(g.MatchRunning != 0, c.startsLocalMatch);
        for (int16_t seat = 0; seat < 4 && c.startsLocalMatch; ++seat)
            EXPECT_FALSE(g.PlayersMinds(seat).IamRemote) << "a local match, seat " << seat;
    }
    person.Stop();
}

// The person plays a card while "End match" waits for the send token: the card is not played, so
// the leave still gives up within its wait. Were it played, its send would wait for the token on
// the stack above the leave, and hold the leave there past its limit.
TEST_F(TableRemoteTest, APersonsMoveWhileEndMatchWaitsForTheTokenIsNotMade)
{
    ProgramGlobal &g = Global();
    line = InstallFakeLine();
    int sends = 0;
    line->sends = &sends;
    form->Engine().NewPlayers();
    g.PlayersMinds(2).IamRemote = kTrue;
    const int32_t card = 13; // the ace of diamonds
    GiveHands(CompleteHands({{{card}, {}, {}, {}}}));
    BeginGame(GameDinar, 0);
    g.RemotePlay = g.RemoteReady = g.MatchRunning = kTrue;
    g.CanSend = g.MssgArrived = kFalse;
    ASSERT_TRUE(CheckCardAllowed(0, card));
    std::vector<std::string> shown;
    scripted::ScriptedPerson person([this] { return form.get(); });
    AnswerBoxesOnly(person, shown);
    // Only keeps a failing test from hanging: the token comes, and remote play ends, long after
    // the leave's wait should have ended.
    bool tokenCameLate = false;
    QTimer::singleShot(15'000, form.get(), [&g, &tokenCameLate] {
        tokenCameLate = true;
        g.CanSend = kTrue;
        g.RemotePlay = kFalse;
    });
    QTimer::singleShot(500, form.get(), [this, card] { form->Engine().UserControl11_Dblclick(0, card); });
    QElapsedTimer waited;
    waited.start();
    form->mitemEndMatch->trigger();
    EXPECT_LT(waited.elapsed(), LeaveWait.count() + 3000) << "within the leave's wait";
    EXPECT_FALSE(tokenCameLate);
    QTest::qWait(600);
    EXPECT_EQ(sends, 0) << "neither the card nor the leave went out without the token";
    EXPECT_EQ(shown,
              std::vector<std::string>{"The Other Side did not answer, the connection has been ended!12"});
    EXPECT_EQ(g.PlayersCards(0).PlayedCount, 0) << "the card stays in the hand";
    person.Stop();
}

// The line fails while the result sheet of a remote match is open: when the person closes the
// sheet, nothing more of that match is dealt, asked or played.
TEST_F(TableRemoteTest, AnAbortWhileTheResultSheetIsOpenEndsTheMatchThere)
{
    ProgramGlobal &g = Global();
    form->Engine().NewPlayers();
    g.PlayersMinds(2).IamRemote = kTrue;
    // The set's first game, played out and waiting for its click: the next deal would be the second.
    BeginGame(GameDinar, 1);
    g.CardsLeft = 0;
    g.GameRunning = kFalse;
    g.MatchRunning = kTrue;
    g.WaitingForClick = kTrue;
    g.NoExcuseGarbel = kTrue;
    int deals = 0;
    form->SetTimeOfDayFunction([&deals] {
        ++deals;
        return 0.0;
    });
    std::vector<std::string> shown;
    const ModalWatch watch([&](QWidget *modal) {
        shown.push_back(modal->metaObject()->className());
        if (shown.size() == 1)
            pump->RemotePlayAbort(8, false, "");
        modal->close();
    });
    form->Engine().TableClick();
    EXPECT_EQ(shown, std::vector<std::string>{"ulvo::ResultSheet"})
        << "no window of the dead match after the sheet";
    EXPECT_EQ(deals, 0) << "nothing dealt";
    EXPECT_EQ(g.CurrentMatch().Sets.Item(1)->games.Count(), 1) << "no game filed";
    EXPECT_EQ(g.GameRunning, kFalse);
    EXPECT_EQ(g.MatchRunning, kFalse);
}

} // namespace
} // namespace ulvo::testing
