#pragma once

#include <cstdint>

// Every component library of ours (the card controls, the modem link) exports
//   extern "C" uint32_t UlvoComponentVersion(void);
// returning UlvoComponentAbiVersion, so that the loader can tell one of ours, built for this
// program, from any other library a registry entry may name before it calls into it.
namespace ulvo {

inline constexpr const char *UlvoComponentVersionSymbol = "UlvoComponentVersion";
inline constexpr uint32_t UlvoComponentAbiVersion = 1;
using UlvoComponentVersionFunction = uint32_t (*)();

} // namespace ulvo
