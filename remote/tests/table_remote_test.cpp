// Remote play in the real table window: the link installed for the window's life, the pump on the
// window's clock, the reload after the other side ended the match, and a close that waits for the
// link's wait to end.

#include "LinkFakes.h"

#include "engine/Truth.h"
#include "remote/TableRemote.h"
#include "table/FormMain.h"
#include "table/tests/TableTestSupport.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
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

} // namespace
} // namespace ulvo::testing
