#pragma once

namespace ulvo {

// The program's version as the about box shows it.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 8;

} // namespace ulvo
