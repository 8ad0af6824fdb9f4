#pragma once

// The four suit symbols as vector paths, and their colours.

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace cardart {

// Suits in card-code order: 1 Dinar (diamonds), 2 Hart (hearts), 3 Sbat (clubs), 4 Baston (spades).
QPainterPath SuitPath(int suit); // in the unit square
QColor SuitColor(int suit);
bool IsRed(int suit);

// Draws the suit centred on center, size pixels high; upside down for the lower half of a card.
void DrawSuit(QPainter &painter, int suit, QPointF center, double size, bool upsideDown = false);

} // namespace cardart
