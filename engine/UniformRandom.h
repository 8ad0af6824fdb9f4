#pragma once

#include <cstdint>
#include <random>

namespace ulvo {

// The game's uniform generator in [0, 1), single precision. The deal seeds it and the computer
// player's level noise draws from it, so a game is reproducible from the deal's seed.
//
// Built on std::mt19937 seeded as through std::seed_seq{seed, repeat}: both algorithms are fixed
// by the C++ standard, so a seed gives the same sequence with every compiler and library. A draw keeps the
// top 24 bits, which a float holds exactly, so every value is below 1.
class UniformRandom
{
public:
    // Sets the state from the seed and the number of earlier deals that had the same seed; the
    // state depends on these two numbers alone.
    void Seed(int32_t seed, int32_t repeat);

    // The next number in [0, 1).
    float Next();

private:
    std::mt19937 engine_;
};

} // namespace ulvo
