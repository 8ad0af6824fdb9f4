/*
 * Plays 2000 whole headless matches, split into eight parameterised shards of 250 so they can run
 * in parallel. Each match number decides its own options, and a shard stops at the first match
 * that did not finish or that reported a fault, naming that match number so it can be replayed
 * alone.
 */
#include "testsupport/HeadlessMatch.h"

#include <gtest/gtest.h>

#include <string>

namespace ulvo::testing {
namespace {

constexpr int kShards = 8;
constexpr int kMatchesPerShard = 250;

// Every combination of the options comes round every 48 matches; seeds never repeat.
MatchOptions VariedOptions(int match)
{
    MatchOptions options;
    options.seed = 100000u + 7919u * static_cast<uint32_t>(match);
    options.PartnersMode = match % 2 ? 2 : 1;
    options.CrazyMode = static_cast<int16_t>(match / 2 % 2);
    options.ShowTwos = static_cast<int16_t>(match / 4 % 2);
    options.NoExcuseGarbel = static_cast<int16_t>(match / 8 % 2);
    const int levels = match / 16 % 3;
    // The three levels 1..3 rotate among seats 1..3; for example, match 16 gives levels = 1 and so
    // {2, 3, 1}.
    options.PlayersLevels = {1 + levels, 1 + (levels + 1) % 3, 1 + (levels + 2) % 3};
    return options;
}

class MatchSoakTest : public ::testing::TestWithParam<int>
{
};

TEST_P(MatchSoakTest, ManyWholeMatchesBreakNoInvariant)
{
    for (int i = 0; i < kMatchesPerShard; ++i) {
        // Shards never overlap: shard 3 with i = 10 plays match 760.
        const int match = GetParam() * kMatchesPerShard + i;
        const MatchOutcome outcome = PlayHeadlessMatch(VariedOptions(match));
        ASSERT_TRUE(outcome.finished && outcome.faults.empty())
            << "match " << match << ": " << (outcome.faults.empty() ? "unfinished" : outcome.faults.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, MatchSoakTest, ::testing::Range(0, kShards));

} // namespace
} // namespace ulvo::testing
