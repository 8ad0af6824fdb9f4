// ulvoEnglish: showing the start-up window is the whole of start-up; no command line is read.
#include "table/ProgramWindows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The table window's close does not end the program: the start-up window's clock does.
    QApplication::setQuitOnLastWindowClosed(false);
    auto startUp = ulvo::CreateProgramWindows();
    QObject::connect(startUp.get(), &ulvo::FormMain::ProgramEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    startUp->show();
    return app.exec();
}
