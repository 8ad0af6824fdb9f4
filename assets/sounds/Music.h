#pragma once

#include "assets/sounds/MidiFile.h"

#include <vector>

namespace ulvo::sounds {

inline constexpr int kTicksPerQuarter = 480;

// The table's background tune: a flute melody in a Hijaz-coloured mode over strings, bass and a
// hand-drum pattern, about 80 seconds long.
std::vector<MidiTrack> MakeMusic();

} // namespace ulvo::sounds
