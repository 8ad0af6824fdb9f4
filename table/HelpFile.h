#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace ulvo {

// The game's help, an HTML file in the program folder.
inline constexpr char kHelpFileName[] = "ULVO2000.html";

// Opens a URL with the desktop's opener; false when no program could take it.
using UrlOpener = std::function<bool(const QUrl &)>;
bool OpenWithDesktop(const QUrl &url);

// Shows the help file with `opener`. Returns an empty text, or what went wrong in words for the
// person: the file is missing, or no program to show it was found.
QString OpenHelpFile(const QString &path, const UrlOpener &opener = OpenWithDesktop);

} // namespace ulvo
