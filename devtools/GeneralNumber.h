#pragma once

#include <QString>

#include <optional>

namespace ulvo {

// A double in the system's ordinary text form, as the developer windows show values: as many
// significant digits as needed up to 15, the user's decimal separator, no digit grouping.
QString GeneralNumberText(double value);

// A finite number typed by the user, read with the user's decimal separator; nothing when the
// text is not a number (an empty text included) or names no finite one ("nan", "inf", 1e999).
std::optional<double> ReadUserNumber(const QString &text);

} // namespace ulvo
