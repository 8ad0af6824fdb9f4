#pragma once

#include "table/ContractLooks.h"

#include <QString>

// Where the table window and its dialogs find their pictures, relative to the program folder.
// The generator under assets/table writes exactly these files.
namespace ulvo::pictures {

inline constexpr int TableCoverCount = 8;
inline constexpr int InitialTableCover = 2;

// "Graphics/table<n>.jpg", n = 1..8.
inline QString TableCover(int number)
{
    return QStringLiteral("Graphics/table%1.jpg").arg(number);
}

// The contract icons by contract code 1..6; an empty name for any other code.
inline QString ContractIconFile(int contract)
{
    const ContractLook *look = ContractLookOf(contract);
    return look != nullptr ? QString::fromLatin1(look->icon) : QString();
}

inline QString ContractIcon(int contract)
{
    const QString file = ContractIconFile(contract);
    return file.isEmpty() ? QString() : QStringLiteral("Graphics/") + file;
}

// The fixed pictures of the start-up and table windows.
inline const QString StartupPicture = QStringLiteral("Graphics/Startup.jpg");
inline const QString Crown = QStringLiteral("Graphics/Crown.png");
inline const QString TurnMarker = QStringLiteral("Graphics/TurnMarker.png");
inline const QString DeadGame = QStringLiteral("Graphics/DeadGame.png");
inline const QString ProgramIcon = QStringLiteral("Graphics/Ulvo.png");

// The result sheet's icons, by the image list keys "Dinar", "Girls", "Latch", "Old", "Rens".
inline QString ResultSheetIcon(const QString &key)
{
    return QStringLiteral("Graphics/Sheet/%1.ico").arg(key);
}

} // namespace ulvo::pictures
