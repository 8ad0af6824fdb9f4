#pragma once

// For programs that run the table window from the build tree (tests, benchmarks, the screenshot
// tool): a program folder of their own whose pictures and sounds are the built ones, holding
// silent default options, and the built control library registered in a registry file of their
// own. Once per process; returns what went wrong, or an empty text.
#include "controls/include/Project1.h"
#include "table/OptionsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace ulvo::scripted {

inline QString BuiltProgramFolder()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath();
}

inline QString PrepareTableProgramFolder()
{
    static QTemporaryDir folder;
    static QString outcome = [] {
        const QString built = BuiltProgramFolder();
        for (const char *sub : {"Graphics", "Sounds"})
            QFile::link(built + QLatin1Char('/') + QLatin1String(sub), folder.filePath(QLatin1String(sub)));
        qputenv("ULVO_PROGRAM_FOLDER", folder.path().toUtf8());
        qputenv("ULVO_COMPONENT_REGISTRY", folder.filePath(QStringLiteral("components.ini")).toUtf8());
        // The saved options: the defaults, silent, so that nothing waits for an effect to end.
        GameOptions options;
        options.SoundOn = 0;
        options.MusicOn = 0;
        WriteOptionsFileBytes(folder.filePath(QString::fromLatin1(kOptionsFileName)).toStdString(),
                              EncodeOptions(options));
        void *library = dlopen((built + QStringLiteral("/libPavlune.so")).toUtf8().constData(), RTLD_NOW);
        if (!library)
            return QString::fromLocal8Bit(dlerror());
        auto registerServer =
            reinterpret_cast<Project1::DllRegisterServerFn>(dlsym(library, "DllRegisterServer"));
        if (!registerServer || registerServer() != Project1::S_OK)
            return QStringLiteral("the control library did not register itself");
        return QString();
    }();
    return outcome;
}

} // namespace ulvo::scripted
