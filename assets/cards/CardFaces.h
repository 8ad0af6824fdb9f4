#pragma once

// The card faces and the two face sheets: 5 rows of 13 cells, rows Dinar, Hart, Sbat, Baston
// and a black fifth row; columns king, queen, jack, ten down to two, ace.

#include <QImage>
#include <QSize>

namespace cardart {

// position 1..13 in card-code order: king, queen, jack, ten ... two, ace.
QImage DrawFace(QSize size, int suit, int position);

// The whole sheet for a cell size (70 x 90 or 55 x 75), 24-bit colour.
QImage DrawFaceSheet(QSize cell);

} // namespace cardart
