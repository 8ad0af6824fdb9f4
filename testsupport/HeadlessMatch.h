#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Whole matches with no person, for tests, soaks, benchmarks and analysis; not a feature of the
// game. All four seats are computed: seats 1..3 are computer seats at the given levels; seat 0
// keeps its person's seat and is played from the top level as the window would be, laying the
// card "Suggest Card" computes through the card double-click, clicking the table when a stop
// waits, choosing its contract as the computer would for it, and answering redeal questions
// yes. After every card the match's invariants are checked.
namespace ulvo::testing {

struct MatchOptions
{
    uint32_t seed = 1; // the time of day every deal of the match is seeded from
    int16_t CrazyMode = 0;
    int32_t PartnersMode = 1;
    int16_t ShowTwos = 0;
    int16_t NoExcuseGarbel = 0;
    std::array<int32_t, 3> PlayersLevels{3, 3, 3}; // seats 1..3
};

struct MatchOutcome
{
    bool finished = false;           // MatchFinish was reached
    std::vector<std::string> faults; // broken invariants, the first ones only
    int deals = 0;
    int games = 0;
    int cards = 0; // registered turns, turns without a card included
    std::array<int16_t, 4> PlayersScores{};
    std::array<int16_t, 2> TeamScores{};
};

// Plays one match from "New match" to its end; writes its JSON Lines transcript when given one.
MatchOutcome PlayHeadlessMatch(const MatchOptions &options, std::ostream *transcript = nullptr);

} // namespace ulvo::testing
