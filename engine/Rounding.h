#pragma once

// The forms run time rounds halves to the even neighbour; the game's numbers depend on it.
namespace ulvo {

// Nearest integer, halves to even (the default rounding mode of the FPU).
double RoundHalfEven(double value);

// Rounds to a number of decimals, halves to even: scale, round, scale back.
double RoundToDecimals(double value, int decimals);

// A double turned into a 32-bit integer, as the run time's conversion does it.
int ToInteger(double value);

} // namespace ulvo
