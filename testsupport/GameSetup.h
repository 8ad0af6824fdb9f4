#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Builds game positions directly in ProgramGlobal for tests of the rules, the turns and the
// scoring, without a deal or a match flow.
namespace ulvo::testing {

using Hands = std::array<std::vector<int32_t>, 4>;

// Four hands of 13: each seat gets its listed cards first, then the cards nobody was given are
// handed out in code order to the seats still short of 13.
Hands CompleteHands(const Hands &fixed);

// Fills every empty player slot with a computer player for its seat.
void EnsureSeatPlayers();

// Gives every seat a new hand holding exactly the listed cards, filed in the listed order.
void GiveHands(const Hands &hands);

// A new match record with one set owned by `owner` (places -1) holding one game of the contract
// with its first pass led by the owner; the position, counters and flags as at a game start.
void BeginGame(int32_t contract, int16_t owner);

// The dealt hands let the person lead a game's first card: seat 0 holds the seven of hearts (so
// it owns the first set) and a jack (so it can open the layout game too).
bool ThePersonLeadsTheFirstGame();

// Writes a card into the current pass for a seat and marks it played in that seat's hand.
void Lay(int seat, int32_t card);

} // namespace ulvo::testing
