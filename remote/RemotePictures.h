#pragma once

#include <QString>

// The pictures of the remote options window's image list, relative to the program folder. The
// generator under assets/remote writes exactly these files.
namespace ulvo::pictures {

inline const QString RemoteLocal = QStringLiteral("Graphics/Remote/Local.png");
inline const QString RemoteRemote = QStringLiteral("Graphics/Remote/Remote.png");
inline const QString RemoteComputer = QStringLiteral("Graphics/Remote/Computer.png");

} // namespace ulvo::pictures
