#pragma once

#include "player/KnowledgeRecords.h"

#include <array>
#include <cstdint>

// The computer player's module-level state, alive for the program's lifetime: what it reads from
// the record of a trick game and of a layout game, rebuilt before its decisions, and the figures
// of the card decision under way. Nothing outside the player reads it.
namespace ulvo {

struct DecisionFigures;

struct PlayerKnowledge
{
    // The trick-game knowledge. ColorTraces[observer][seat][colour 1..4] (colour index 0 unused);
    // PlayedPile[colour 1..4] holds the cards laid so far in the order laid. A layout-game
    // decision keeps what the last trick-game decision left here.
    std::array<std::array<std::array<ColorTrace, 5>, 4>, 4> ColorTraces{};
    std::array<PlayerTrace, 4> PlayerTraces{};
    std::array<TracedCards, 5> PlayedPile{};

    // The layout-game knowledge, rebuilt from the record before each layout-game decision: per
    // seat and colour 1..4 the cards the seat has laid in the current game, and per seat, side
    // (0 below the jack, 1 above) and colour (0..3 for 1..4) how many cards it held back that it
    // could already have laid.
    std::array<std::array<TracedCards, 5>, 4> RensPlayersCards{};
    std::array<std::array<std::array<int16_t, 4>, 2>, 4> RensSkips{};

    // The figures of the card decision under way; null between decisions.
    DecisionFigures *Decision = nullptr;
};

// The one instance.
inline PlayerKnowledge &Knowledge()
{
    static PlayerKnowledge instance;
    return instance;
}

// Back to the program's start: everything empty and zero.
void ResetPlayerKnowledge();

} // namespace ulvo
