#pragma once

// For widget tests that must hold on screens of several sizes: one screen per process on the
// offscreen platform, so a test runs a named test of its own program again on each size. And the
// check that a window is whole on its screen, buttons included.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

namespace ulvo::scripted {

// The smallest screen the program is made for, the smallest 4:3 one and a large wide one.
inline const QList<QSize> kCheckedScreens = {{800, 480}, {800, 600}, {1920, 1080}};

// Runs the given test of this program on an offscreen screen of the given size; returns its
// output when it fails (or does not run), an empty text when it passes.
inline QString RunTestOnScreen(const QString &test, QSize screen)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + config;
    file.write(QStringLiteral(R"({"screens": [{"name": "checked", "x": 0, "y": 0, "width": %1, "height": %2,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    const bool ended = run.waitForFinished(60'000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    const bool passed = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
                        output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    return passed ? QString() : output + (ended ? QString() : QStringLiteral("\n(did not end)"));
}

// What of a shown window lies outside its screen's room: its frame, and each button it shows.
inline QStringList PartsOffScreen(const QWidget &window)
{
    QStringList off;
    const QRect room = window.screen()->availableGeometry();
    const QString name = window.windowTitle() + QLatin1Char(' ');
    if (!room.contains(window.frameGeometry()))
        off << name + QStringLiteral("frame");
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button->isVisible() && !room.contains(place))
            off << name + QStringLiteral("button \"") + button->text() + QLatin1Char('"');
    }
    return off;
}

} // namespace ulvo::scripted
