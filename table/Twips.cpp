/*
 * Converts lengths in twips to whole pixels using the primary screen's horizontal logical dpi, and
 * uses 15 twips per pixel when there is no screen or the dpi is not positive.
 */
#include "table/Twips.h"

#include "engine/Rounding.h"

#include <QGuiApplication>
#include <QScreen>

namespace ulvo {

namespace {
constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPixelAt96Dpi = 15;
} // namespace

double TwipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() <= 0) {
        return kTwipsPerPixelAt96Dpi;
    }
    // At 120 dpi this gives 1440 / 120 = 12 twips per pixel.
    return kTwipsPerInch / screen->logicalDotsPerInchX();
}

int TwipsToPixels(double twips)
{
    return ToInteger(twips / TwipsPerPixel());
}

QRect TwipsToRect(double left, double top, double width, double height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace ulvo
