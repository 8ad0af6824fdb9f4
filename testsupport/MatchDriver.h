#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace ulvo {
class MatchEngine;
}

// Plays a match headless from the top level, as the window's events would: a table click when
// one is awaited, otherwise seat 0's card by a double-click on its hand control. Never acts
// from inside a callback.
namespace ulvo::testing {

class MatchDriver
{
public:
    explicit MatchDriver(MatchEngine &engine, uint32_t seed = 7);

    // Seat 0's card when it is to play; default: a legal card at random.
    std::function<int32_t()> humanCard;
    // Runs after every event.
    std::function<void()> afterEvent;

    // One event; false when the match is over or nothing can move it on.
    bool Step();
    // Steps until the match is over or maxEvents have run; returns the events run.
    int RunToEnd(int maxEvents = 20000);

    // The hand control index that shows a card of seat 0's hand (its place in the hand).
    static int HandIndexOf(int32_t card);

private:
    MatchEngine &engine_;
    std::mt19937 random_;
};

} // namespace ulvo::testing
