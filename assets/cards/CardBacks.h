#pragma once

// The four card-back designs and the face-down hands drawn with them.

#include <QImage>

namespace cardart {

constexpr int Designs = 4;
// A card of the hands is 70 x 96 units; each further card shows 16 units (side by side) or
// 14 units (one under the other) of the one below it.
constexpr int CardWidth = 70;
constexpr int CardHeight = 96;
constexpr int HorizontalStep = 16;
constexpr int VerticalStep = 14;

// A hand of count cards of a design, scale pixels per unit.
QImage DrawHand(int design, int count, bool vertical, int scale);

} // namespace cardart
