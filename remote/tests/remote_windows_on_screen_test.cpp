// The remote options window and its waiting window lie wholly on the screen with their buttons:
// on the screen of this process, and on the smallest, a 4:3 and a large screen.
#include "RemoteTestSupport.h"

#include "remote/FrmWaittingRemote.h"
#include "testsupport/ScreenSizes.h"

#include <QApplication>

namespace {

using namespace ulvo;
using scripted::PartsOffScreen;

TEST(RemoteWindowsOnScreen, BothWindowsOnThisScreen)
{
    remotetest::PrepareProgramFolder();
    ResetProgramGlobal();
    remotetest::FakePeer peer;
    QWidget table;
    table.setGeometry(QApplication::primaryScreen()->geometry());
    table.show();
    FormRemotePlay options(&table, peer.Link(), NegotiationClock{1'000'000, [] { return 30; }});
    options.show();
    QCoreApplication::processEvents();
    QStringList off = PartsOffScreen(options);
    FrmWaittingRemote waiting(&options);
    waiting.show();
    QCoreApplication::processEvents();
    off << PartsOffScreen(waiting);
    EXPECT_TRUE(off.isEmpty()) << off.join(QLatin1Char('\n')).toStdString();
    ResetProgramGlobal();
}

TEST(RemoteWindowsOnScreenSizes, BothWindowsOnEveryScreen)
{
    for (const QSize screen : scripted::kCheckedScreens) {
        const QString failure = scripted::RunTestOnScreen(
            QStringLiteral("RemoteWindowsOnScreen.BothWindowsOnThisScreen"), screen);
        EXPECT_TRUE(failure.isEmpty()) << screen.width() << "x" << screen.height() << ":\n"
                                       << failure.toStdString();
    }
}

} // namespace
