// The calling command's test of the number typed, and "Exit" during remote play in the real table
// window.
#include "LinkFakes.h"
#include "RemoteTestSupport.h"

#include "remote/RemoteMatch.h"
#include "table/Form1.h"
#include "table/FormMain.h"

#include <QAction>
#include <QTimer>

namespace {

using namespace ulvo;

TEST(RemoteMatch, IsNumericTakesSignedDecimalsWithBlanksAndNothingElse)
{
    for (const char *numeric : {"12", " 47520 ", "+5", "-3", "1.5", ".5", "7.", "1e3"})
        EXPECT_TRUE(IsNumeric(numeric)) << numeric;
    for (const char *other : {"", " ", "12a", "1 2", "--1", "e3", ".", "0x10", "12-34"})
        EXPECT_FALSE(IsNumeric(other)) << other;
}

// "Exit" sends LinkQuit when the send token comes within the leave's wait, and otherwise leaves
// without it; either way remote play ends. A second "Exit" while the first waits adds nothing: it
// returns at once, with nothing sent and remote play still on. The token then comes or not; the
// token that comes after 10 s only ends a wait that would otherwise never end.
TEST(RemoteMatch, ExitLeavesWithinItsWaitWhateverTheOtherSideDoesAndARepeatedExitAddsNothing)
{
    remotetest::PrepareProgramFolder();
    for (const bool tokenComes : {false, true}) {
        SCOPED_TRACE(tokenComes ? "the token comes after the second Exit" : "the token does not come");
        ResetProgramGlobal();
        FormMain startUp([](FormMain &) { return std::unique_ptr<QWidget>(); },
                         [](QWidget &, const QString &) {});
        startUp.Timer1->stop();
        Form1 table(&startUp);
        table.Timer1->stop(); // no pump: the token comes only when the test says
        InstallRemoteMatch(table);
        int sends = 0;
        ulvo::testing::InstallFakeLine()->sends = &sends;
        ProgramGlobal &g = Global();
        g.RemotePlay = g.RemoteReady = kTrue;
        g.CanSend = kFalse;
        table.show();
        QCoreApplication::processEvents();
        int sendsAfterSecondExit = -1;
        bool remoteAfterSecondExit = false;
        QTimer::singleShot(0, &table, [&] {
            table.mitemExit->trigger();
            sendsAfterSecondExit = sends;
            remoteAfterSecondExit = g.RemotePlay != 0;
            if (tokenComes)
                g.CanSend = kTrue;
        });
        bool waitedForTheLateToken = false;
        QTimer::singleShot(10'000, &table, [&g, &waitedForTheLateToken] {
            g.CanSend = kTrue;
            waitedForTheLateToken = true;
        });
        table.mitemExit->trigger();
        EXPECT_FALSE(waitedForTheLateToken) << "Exit came back within its wait";
        EXPECT_EQ(sendsAfterSecondExit, 0) << "the second Exit returned at once";
        EXPECT_TRUE(remoteAfterSecondExit) << "the second Exit returned at once";
        EXPECT_EQ(sends, tokenComes ? 1 : 0) << "LinkQuit only with the token";
        EXPECT_FALSE(g.RemotePlay);
        EXPECT_EQ(g.CommObject, nullptr) << "the line is released";
    }
    ResetProgramGlobal();
}

} // namespace
