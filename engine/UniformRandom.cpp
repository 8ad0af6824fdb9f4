#include "engine/UniformRandom.h"

#include <array>

namespace ulvo {

namespace {

// The standard seed sequence's generate() for exactly two seed words, written out for the one
// length the engine asks for, so that a deal's seeding allocates nothing and takes no remainders.
// It fills the same words as std::seed_seq{seed, repeat}.
class SeedPair
{
public:
    using result_type = uint32_t;

    SeedPair(uint32_t first, uint32_t second) : words_{first, second} {}

    template <class It> void generate(It begin, It end) const
    {
        const size_t n = static_cast<size_t>(end - begin);
        if (n < 7) {
            std::seed_seq fallback{words_[0], words_[1]};
            fallback.generate(begin, end);
            return;
        }
        for (It it = begin; it != end; ++it) {
            *it = 0x8b8b8b8bu;
        }
        const size_t t = n >= 623 ? 11 : n >= 68 ? 7 : n >= 39 ? 5 : 3;
        const size_t p = (n - t) / 2;
        const size_t q = p + t;
        const size_t m = n; // max(seeds + 1, n) with two seeds and n >= 7
        // i = k mod n, ip = (k + p) mod n, iq = (k + q) mod n, im = (k - 1) mod n, advanced together.
        size_t i = 0, ip = p, iq = q, im = n - 1;
        auto advance = [&] {
            i = i + 1 == n ? 0 : i + 1;
            ip = ip + 1 == n ? 0 : ip + 1;
            iq = iq + 1 == n ? 0 : iq + 1;
            im = im + 1 == n ? 0 : im + 1;
        };
        auto tempered = [](uint32_t x) { return x ^ (x >> 27); };
        for (size_t k = 0; k < m; ++k) {
            const uint32_t r1 = 1664525u * tempered(begin[i] ^ begin[ip] ^ begin[im]);
            uint32_t r2 = r1 + static_cast<uint32_t>(i);
            if (k == 0) {
                r2 = r1 + 2u;
            } else if (k <= 2) {
                r2 += words_[k - 1];
            }
            begin[ip] += r1;
            begin[iq] += r2;
            begin[i] = r2;
            advance();
        }
        for (size_t k = m; k < m + n; ++k) {
            const uint32_t r3 = 1566083941u * tempered(begin[i] + begin[ip] + begin[im]);
            const uint32_t r4 = r3 - static_cast<uint32_t>(i);
            begin[ip] ^= r3;
            begin[iq] ^= r4;
            begin[i] = r4;
            advance();
        }
    }

private:
    std::array<uint32_t, 2> words_;
};

} // namespace

void UniformRandom::Seed(int32_t seed, int32_t repeat)
{
    const SeedPair sequence(static_cast<uint32_t>(seed), static_cast<uint32_t>(repeat));
    engine_.seed(sequence);
}

float UniformRandom::Next()
{
    constexpr float scale = 1.0f / 16777216.0f; // 2^-24
    return static_cast<float>(engine_() >> 8) * scale;
}

} // namespace ulvo
