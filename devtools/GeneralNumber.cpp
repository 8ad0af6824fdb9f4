/*
 * Converts between doubles and the user's locale text. Output uses the 'g' form with up to 15
 * significant digits and no grouping; input rejects text that does not parse or that gives a
 * non-finite value.
 */
#include "devtools/GeneralNumber.h"

#include <QLocale>

#include <cmath>

namespace ulvo {

namespace {

constexpr int kSignificantDigits = 15;

QLocale UserLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString GeneralNumberText(double value)
{
    return UserLocale().toString(value, 'g', kSignificantDigits);
}

std::optional<double> ReadUserNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace ulvo
