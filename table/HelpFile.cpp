#include "table/HelpFile.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace ulvo {

bool OpenWithDesktop(const QUrl &url)
{
    // The desktop's opener is started with an argument list, never through a shell.
    return QDesktopServices::openUrl(url);
}

QString OpenHelpFile(const QString &path, const UrlOpener &opener)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("The help file %1 is missing.").arg(path);
    if (!opener(QUrl::fromLocalFile(path)))
        return QStringLiteral("The help could not be shown: no program to show web pages was found. "
                              "Open the file %1 in a web browser.")
            .arg(path);
    return {};
}

} // namespace ulvo
