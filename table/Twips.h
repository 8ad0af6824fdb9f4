#pragma once

#include <QRect>
#include <QWidget>

// The windows are designed in twips; Qt places widgets in pixels.
namespace ulvo {

// The screen's horizontal twips per pixel (15 at 96 dpi); used for heights as well.
double TwipsPerPixel();

// A length in twips as whole pixels, halves to even.
int TwipsToPixels(double twips);

// A design place and size in twips as a pixel rectangle.
QRect TwipsToRect(double left, double top, double width, double height);

// Moves and sizes a widget to a design place and size in twips.
inline void PlaceInTwips(QWidget &widget, double left, double top, double width, double height)
{
    widget.setGeometry(TwipsToRect(left, top, width, height));
}

} // namespace ulvo
