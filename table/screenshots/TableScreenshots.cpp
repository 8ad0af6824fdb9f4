// Screenshots of the real table window on the X display it runs on (Xvfb): with the options window
// open, at a game start, at the first card of a game the person leads (the marker at the person's
// seat), in the middle of a trick game (the hand overlapped), with the suggestion window over a
// trick, late in a layout game (the columns full) and with the result sheet open.
// A scripted person plays; pauses are zero. Usage: ulvo_table_screenshots <folder> <name prefix>
#include "engine/ProgramGlobal.h"
#include "table/Form1.h"
#include "table/FormOpenion.h"
#include "table/ProgramWindows.h"
#include "testsupport/ProgramStart.h"
#include "testsupport/ScriptedPerson.h"
#include "testsupport/TableProgramFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <set>

namespace {

using namespace ulvo;

class Photographer
{
public:
    Photographer(QString folder, QString prefix) : folder_(std::move(folder)), prefix_(std::move(prefix)) {}

    bool Has(const QString &name) const { return taken_.count(name) != 0; }
    std::size_t Count() const { return taken_.size(); }

    // Lets the windows paint, then saves the whole screen.
    void Take(const QString &name)
    {
        if (Has(name))
            return;
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(40);
        }
        const QString path =
            QDir(folder_).filePath(prefix_ + QLatin1Char('-') + name + QStringLiteral(".png"));
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
        std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
        taken_.insert(name);
    }

private:
    QString folder_;
    QString prefix_;
    std::set<QString> taken_;
};

constexpr std::size_t kShots = 7;

// "Suggest Card" as the person would give it, photographed, then the window closed again.
void ShowSuggestion(Form1 &table, Photographer &camera)
{
    table.mitemSugest->trigger();
    camera.Take(QStringLiteral("suggestion"));
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<FormOpenion *>(window))
            window->close();
    }
}

// "Game Options" as the person opens it before a match, photographed once the window manager has
// framed it, then closed again.
void ShowOptions(Form1 &table, Photographer &camera)
{
    QTimer::singleShot(500, [&camera] {
        if (QWidget *options = QApplication::activeModalWidget()) {
            camera.Take(QStringLiteral("options"));
            options->close();
        }
    });
    table.mitemOptions->trigger();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <name prefix>\n", argv[0]);
        return 2;
    }
    const QString error = scripted::PrepareTableProgramFolder();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    Photographer camera(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));

    Form1 *table = nullptr;
    auto startUp = CreateProgramWindows([&](Form1 &t) {
        table = &t;
        // The game start's own pause shows the dealt table.
        t.SetPauseFunction([&](int ms) {
            if (ms == 2000)
                camera.Take(QStringLiteral("game-start"));
        });
    });
    ulvo::scripted::ShowStartUpAndLaunchTable(*startUp);

    scripted::ScriptedPerson person([&] { return table; });
    person.BeforeMove = [&] {
        const ProgramGlobal &g = Global();
        if (g.GameRunning && !g.WaitingForClick && g.CurrentPlayer == 0 && g.CardsLeft == 52)
            camera.Take(QStringLiteral("person-leads"));
        if (g.CurrentGameType != 5 && g.WaitingForClick && g.PassIndex >= 4)
            camera.Take(QStringLiteral("trick-game"));
        if (g.CurrentGameType != 5 && !g.WaitingForClick && g.CurrentPlayer == 0 && g.PassIndex >= 2 &&
            g.CardsInPass >= 1 && !camera.Has(QStringLiteral("suggestion")))
            ShowSuggestion(*table, camera);
        if (g.CurrentGameType == 5 && g.CurrentPlayer == 0 && g.CardsLeft <= 16)
            camera.Take(QStringLiteral("layout-game"));
        return true;
    };
    QElapsedTimer sheetOpen;
    person.BeforeAnswer = [&](QWidget *modal) {
        if (QString::fromLatin1(modal->metaObject()->className()) != QLatin1String("ulvo::ResultSheet") ||
            Global().GameIndex < 1 || camera.Has(QStringLiteral("result-sheet")))
            return true;
        if (!sheetOpen.isValid())
            sheetOpen.start();
        if (sheetOpen.elapsed() < 300)
            return false;
        camera.Take(QStringLiteral("result-sheet"));
        return true;
    };
    ShowOptions(*table, camera);
    person.Start();
    table->mitemNewMatch->trigger();
    const QDeadlineTimer deadline(120'000);
    while (camera.Count() < kShots && !deadline.hasExpired() && Global().MatchRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    person.Stop();
    return camera.Count() == kShots ? 0 : 1;
}
