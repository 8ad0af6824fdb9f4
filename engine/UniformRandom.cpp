#include "engine/UniformRandom.h"

namespace ulvo {

void UniformRandom::Seed(int32_t seed, int32_t repeat)
{
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(repeat)};
    engine_.seed(sequence);
}

float UniformRandom::Next()
{
    constexpr float scale = 1.0f / 16777216.0f; // 2^-24
    return static_cast<float>(engine_() >> 8) * scale;
}

} // namespace ulvo
