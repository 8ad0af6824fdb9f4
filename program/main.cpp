// ulvoEnglish: showing the start-up window is the whole of start-up; no command line is read.
#include "devtools/DeveloperWindows.h"
#include "remote/RemoteMatch.h"
#include "table/Form1.h"
#include "table/ProgramWindows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The table window's close does not end the program: the start-up window's clock does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every table window the program loads offers the developer windows (no menu item leads to
    // them) and gets remote play: the link pump on its clock and the modem commands.
    ulvo::DeveloperWindows developerWindows;
    auto startUp = ulvo::CreateProgramWindows([&developerWindows](ulvo::Form1 &table) {
        developerWindows.Install(table);
        ulvo::InstallRemoteMatch(table);
    });
    QObject::connect(startUp.get(), &ulvo::FormMain::ProgramEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    startUp->show();
    return app.exec();
}
