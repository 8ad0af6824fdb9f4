#pragma once

#include "engine/Records.h"
#include "player/KnowledgeRecords.h"

#include <cstdint>
#include <vector>

// The computer player's knowledge of the current trick game, rebuilt from the match record
// before every decision (ResetKnowledge, then RebuildFromHistory): ColorTraces, PlayerTraces and
// PlayedPile of the player's module state (PlayerKnowledge.h). Also the small trick helpers the
// other reasoning shares.
namespace ulvo {

// Clears the observer's layer of ColorTraces, all PlayerTraces and the PlayedPile.
void ResetKnowledge(int16_t observer);

// Replays the current game into the knowledge; returns the number of cards of the last trick
// when it is unfinished (1..3), else 0. Nothing is recorded in the layout game.
int16_t RebuildFromHistory(int16_t observer);

// The pass's laid cards in play order from its leader: list[0] is entry 1. Returns their count.
int16_t PassToPlayOrder(const Pass &pass, std::vector<TrickCard> &list);

// The seat that plays after the given one (0 after 3).
int16_t NextPlayer(int16_t seat);

// A card of the colour and strength was laid in a finished trick of the current game.
int16_t PlayedInEarlierTrick(int16_t strength, int32_t colour);

// PlayedPile holds a card of the colour and strength (the unfinished trick included).
int16_t IsStrengthPlayed(int16_t strength, int32_t colour);

// The cards of the current trick (item PassIndex + 1 of the current game) in play order.
int16_t CurrentTrickInPlayOrder(std::vector<TrickCard> &list);

} // namespace ulvo
