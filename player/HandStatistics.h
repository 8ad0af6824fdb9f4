#pragma once

#include "engine/CardCodes.h"
#include "engine/Records.h"

#include <cstdint>

// Statistics of one seat's hand, colour by colour, as dealt: played cards stay in a hand and are
// counted too. A colour the seat was dealt no card of gives each statistic its neutral value.
namespace ulvo {

// The seat's collection of the colour, or null when the seat was dealt none of it.
const ColorCollection *SeatColorCards(int16_t seat, int32_t colour);

double ColorLength(int16_t seat, int32_t colour);
double OutsideColorCount(int16_t seat, int32_t colour);
double HoldsCard(int16_t seat, int32_t card);

// The seat's other cards of the card's colour below / above the card's strength.
double OwnLowerCount(int16_t seat, int32_t card);
double OwnHigherCount(int16_t seat, int32_t card);
// Strength minus the seat's other lower cards: 1 + the outside cards below a card it holds.
double OutsideLowerCount(int16_t seat, int32_t card);

// Mean of (1 + outside cards below) / (all outside cards) over the seat's cards of the colour
// whose strength lies in low..high.
double OwnCardsRankShare(int16_t seat, int32_t colour, int16_t low, int16_t high);
double OwnCardsCoverShare(int16_t seat, int32_t colour, int16_t low, int16_t high);

// Rank share of nine to ace averaged with the cover share of two to eight.
double ColorShapeMark(int16_t seat, int32_t colour);
// Neighbouring held strengths two or more apart.
double ColorGapCount(int16_t seat, int32_t colour);
double LowestStrengthShare(int16_t seat, int32_t colour);

} // namespace ulvo
