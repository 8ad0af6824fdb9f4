/*
 * Resolves program files against a single folder: the environment variable's value when it is
 * non-empty, otherwise the executable's directory.
 */
#include "table/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace ulvo {

QString ProgramFolder()
{
    const QString chosen = qEnvironmentVariable("ULVO_PROGRAM_FOLDER");
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen;
}

QString ProgramFile(const QString &relative)
{
    return QDir(ProgramFolder()).filePath(relative);
}

} // namespace ulvo
