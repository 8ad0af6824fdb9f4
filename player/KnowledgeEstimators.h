#pragma once

#include "player/KnowledgeRecords.h"

#include <cstdint>

// Numbers the card rating weighs, drawn from the hands (the computer player sees the other
// seats' unplayed cards by colour and strength) and from the game knowledge of the observer,
// which ResetKnowledge and RebuildFromHistory have built for the current decision.
namespace ulvo {

// Unplayed cards of the colour in the three other seats' hands (below the strength).
int16_t OthersColorCount(int16_t seat, int32_t colour);
int16_t OthersLowerCount(int16_t seat, int16_t strength, int32_t colour);

// The seat's own hand holds an unplayed card of the colour with that strength.
int16_t HoldsUnplayedStrength(int16_t seat, int16_t strength, int32_t colour);

// The seat's share of the colour's unplayed cards.
double OwnColorShare(int16_t seat, int32_t colour);
// Mean share of the others' unplayed cards of the colour below each of the seat's own.
double OwnCardsBeatShare(int16_t seat, int32_t colour);
// Share of the others' unplayed cards of the card's colour above the card.
double CardBeatenShare(int16_t seat, int32_t card);

// Mean of strength / 13 over the cards; 0 for none.
double MeanStrengthShare(const TracedCards &cards);

// Estimate that the seat is strong in the colour, from what it has shown and what is out.
double PlayerColorStrength(int16_t observer, int16_t seat, int32_t colour);
double PlayerColorWeakness(int16_t observer, int16_t seat, int32_t colour);
// The observer's own beat share, or another seat's weakness.
double PlayerColorMark(int16_t observer, int16_t seat, int32_t colour);

// Mean of: the share of the colour's unplayed cards outside the observer's hand; the leads of
// the colour by the seats other than these two per finished trick; the share of the seat's
// discards that were of the colour.
double ColorOutlook(int16_t observer, int16_t seat, int32_t colour);

} // namespace ulvo
