#pragma once

#include "assets/sounds/Synth.h"

#include <string>
#include <vector>

namespace ulvo::sounds {

struct Effect
{
    std::string file; // the exact name the table window plays it by
    Sound sound;
};

// Every effect and the applause, each short enough to hold the table only briefly.
std::vector<Effect> MakeEffects();

} // namespace ulvo::sounds
