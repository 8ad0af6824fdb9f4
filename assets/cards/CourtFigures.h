#pragma once

// The king, queen and jack: a double-ended figure of our own in a framed panel.

#include <QPainter>
#include <QRectF>

namespace cardart {

// position 1 king, 2 queen, 3 jack.
void DrawCourt(QPainter &painter, const QRectF &panel, int suit, int position);

} // namespace cardart
