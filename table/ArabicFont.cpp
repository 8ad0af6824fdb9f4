/*
 * Picks the face for Arabic text and builds fonts in it. It uses the design face when the font
 * database lists it, otherwise DejaVu Sans when it is among the Arabic-capable families or none
 * are reported, otherwise the first family reported for Arabic. The lists are queried anew on each
 * call.
 */
#include "table/ArabicFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace ulvo {

QString ArabicFontFamily()
{
    static const QString designed = QStringLiteral("Arabic Transparent");
    static const QString fallback = QStringLiteral("DejaVu Sans");
    const QStringList families = QFontDatabase::families();
    if (families.contains(designed)) {
        return designed;
    }
    const QStringList arabic = QFontDatabase::families(QFontDatabase::Arabic);
    if (arabic.contains(fallback) || arabic.isEmpty()) {
        return fallback;
    }
    return arabic.first();
}

QFont ArabicFont(double pointSize, bool bold)
{
    QFont font(ArabicFontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace ulvo
