#pragma once

#include <QFont>
#include <QString>

namespace ulvo {

// The face of the table window and of the program's own message box: "Arabic Transparent" when it
// is installed, otherwise a face that has Arabic glyphs (DejaVu Sans first), so that the Arabic
// question of the game is readable.
QString ArabicFontFamily();

QFont ArabicFont(double pointSize, bool bold);

} // namespace ulvo
