#pragma once

#include <cstdint>

namespace ulvo {

// Truth values are stored as 16-bit integers, true = -1 and false = 0; check-box options may
// hold 1, so every reader tests for nonzero.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

constexpr int16_t Truth(bool value)
{
    return value ? kTrue : kFalse;
}

} // namespace ulvo
