#pragma once

#include <cstdint>

// Who takes the trick on the table, and where the queens and the king of hearts are, as seen by
// one observer whose game knowledge was rebuilt for the current decision. In the two trick
// questions 1 means that a seat which is not the observer's friend takes the trick.
namespace ulvo {

// Judged before the observer lays.
double CurrentTrickRisk(int16_t observer);
// If the observer lays the card.
double OpponentTakesTrick(int16_t observer, int32_t card);
// The Girls contract: 0 or 1.
double QueenTrickRisk(int16_t observer, int32_t card);
// Estimate that the seat holds the queen of the colour.
double QueenHolderChance(int16_t observer, int16_t seat, int32_t colour);
// Positive when the seat likely holds the king of hearts, negative when it likely does not.
double OldHartMark(int16_t observer, int16_t seat);

} // namespace ulvo
