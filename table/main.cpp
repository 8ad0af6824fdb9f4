// ulvoEnglish: showing the start-up window is the whole of start-up; no command line is read.
#include "remote/RemoteMatch.h"
#include "table/Form1.h"
#include "table/ProgramWindows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The table window's close does not end the program: the start-up window's clock does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every table window gets remote play: the link pump on its clock and the modem commands.
    auto startUp = ulvo::CreateProgramWindows([](ulvo::Form1 &table) { ulvo::InstallRemoteMatch(table); });
    QObject::connect(startUp.get(), &ulvo::FormMain::ProgramEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    startUp->show();
    return app.exec();
}
