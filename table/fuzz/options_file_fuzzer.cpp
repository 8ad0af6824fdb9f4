// Feeds arbitrary bytes to the options reader. Besides the sanitizers it checks that a seat never
// ends with a level outside 1..3 and that whatever was read writes back to content that reads
// back to the same options.
#include "table/OptionsFile.h"

#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameOptions(const ulvo::GameOptions &a, const ulvo::GameOptions &b)
{
    return (a.CrazyMode != 0) == (b.CrazyMode != 0) && (a.ShowTwos != 0) == (b.ShowTwos != 0) &&
           (a.NoExcuseGarbel != 0) == (b.NoExcuseGarbel != 0) && a.PartnersMode == b.PartnersMode &&
           (a.SoundOn != 0) == (b.SoundOn != 0) && (a.MusicOn != 0) == (b.MusicOn != 0) &&
           a.PlayersNames == b.PlayersNames && a.PlayersLevels == b.PlayersLevels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte picks the levels in force before the read, including the unset level 0.
    const std::array<std::int32_t, 4> before{0, size ? data[0] % 4 : 0, size ? data[0] / 4 % 4 : 0,
                                             size ? data[0] / 16 % 4 : 0};
    const auto options = ulvo::ParseOptions({data, size}, before);
    if (!options)
        return 0;
    for (int seat = 1; seat <= 3; ++seat)
        Require(options->PlayersLevels[seat] >= 1 && options->PlayersLevels[seat] <= 3);
    const auto again = ulvo::ParseOptions(ulvo::EncodeOptions(*options), {});
    Require(again && SameOptions(*options, *again));
    return 0;
}
