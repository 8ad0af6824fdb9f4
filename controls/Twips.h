#pragma once

// Geometry of the controls is specified in twips; Qt places widgets in pixels.

#include <QWidget>

#include <cmath>

namespace pavlune {

// The screen's horizontal twips per pixel (15 at 96 dpi); used for heights as well.
inline double TwipsPerPixelX(const QWidget &widget)
{
    return 1440.0 / widget.logicalDpiX();
}

// A length in twips as whole pixels, halves to even as the forms run time places controls.
inline int TwipsToPixels(double twips, const QWidget &widget)
{
    return static_cast<int>(std::nearbyint(twips / TwipsPerPixelX(widget)));
}

inline double PixelsToTwips(int pixels, const QWidget &widget)
{
    return pixels * TwipsPerPixelX(widget);
}

} // namespace pavlune
