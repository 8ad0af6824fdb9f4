/*
 * std::nearbyint rounds in the current floating-point mode, so halves go to even while that mode
 * stays round-to-nearest.
 */
#include "engine/Rounding.h"

#include <cmath>

namespace ulvo {

double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

double RoundToDecimals(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

int ToInteger(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace ulvo
