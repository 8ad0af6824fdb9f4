#pragma once

#include <QRect>

// The windows are designed in twips; Qt places widgets in pixels.
namespace ulvo {

// The screen's horizontal twips per pixel (15 at 96 dpi); used for heights as well.
double TwipsPerPixel();

// A length in twips as whole pixels, halves to even.
int TwipsToPixels(double twips);

// A design place and size in twips as a pixel rectangle.
QRect TwipsToRect(double left, double top, double width, double height);

} // namespace ulvo
