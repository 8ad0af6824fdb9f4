// Screenshots of the two developer windows on the X display it runs on (Xvfb). The program offers
// no way to open them, so this tool does what a developer's code would: it lets a scripted person
// play four passes of a game, opens the game watcher on seat 2 with two passes stepped through
// and the mark test run, then the layout tuner after one step. Pauses are zero.
// Usage: ulvo_devtools_screenshots <folder>
#include "devtools/DeveloperWindows.h"
#include "devtools/Form2.h"
#include "devtools/Form3.h"
#include "engine/ProgramGlobal.h"
#include "table/Form1.h"
#include "table/ProgramWindows.h"
#include "testsupport/ProgramStart.h"
#include "testsupport/ScriptedPerson.h"
#include "testsupport/TableProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

using namespace ulvo;

// Lets the windows paint, then saves the whole screen and the window alone.
bool Take(const QDir &folder, const QString &name, QWidget &window)
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(40);
    }
    const QString screen = folder.filePath(name + QStringLiteral("-screen.png"));
    const QString alone = folder.filePath(name + QStringLiteral(".png"));
    const bool saved =
        QGuiApplication::primaryScreen()->grabWindow(0).save(screen) && window.grab().save(alone);
    std::printf("%s %s and %s\n", saved ? "saved" : "could not save", qPrintable(alone), qPrintable(screen));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString error = scripted::PrepareTableProgramFolder();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());

    DeveloperWindows developer;
    Form1 *table = nullptr;
    auto startUp = CreateProgramWindows([&](Form1 &t) {
        table = &t;
        t.SetPauseFunction([](int) {});
        developer.Install(t);
    });
    ulvo::scripted::ShowStartUpAndLaunchTable(*startUp);
    if (!table)
        return 1;
    const ProgramGlobal &g = Global();
    if (!scripted::PlayMatchUntil(
            *table, [&g] { return g.GameRunning && g.PassIndex >= 4; }, 60'000))
        return 1;

    bool saved = false;
    QTimer::singleShot(0, [&] {
        auto *watcher = qobject_cast<Form2 *>(QApplication::activeModalWidget());
        if (!watcher)
            return;
        watcher->ComboPlayer->setCurrentIndex(2);
        emit watcher->ComboPlayer->activated(2);
        watcher->CommandA->click();
        watcher->CommandA->click();
        watcher->CommandTest->click();
        saved = Take(folder, QStringLiteral("game-watcher"), *watcher);
        watcher->accept();
    });
    table->ShowGameWatcher();

    table->ShowLayoutTuner();
    Form3 *tuner = developer.LayoutTuner();
    tuner->move(table->width() - tuner->frameGeometry().width() - 20, 40);
    tuner->ComboVariable->setEditText(QStringLiteral("ZeroCardsOdd"));
    tuner->TextAdded->setText(QStringLiteral("0.01"));
    tuner->CommandPlus->click();
    saved = Take(folder, QStringLiteral("layout-tuner"), *tuner) && saved;
    return saved ? 0 : 1;
}
