#pragma once

#include <cstdint>

// The layout game's two decisions before a computer seat lays a card: a colour and run whose
// cards go first (or none: rate every card by its value), and the legal card whose own cards
// further out in its run weigh most. Scores are powers of ten and sums of them.
namespace ulvo {

class RensLaidCards;

// No card scores (RensBestCard), or a turn without a card.
constexpr int32_t RensNoPick = 53;

// 10 to a whole power 0..22, exactly.
double RensPowerOfTen(int exponent);

// Sum of 10^|10 - s| over the seat's unplayed cards of the colour that it cannot lay by itself.
double RensBlockedWeight(int16_t seat, int32_t colour);

// An end card (two or ace) the seat should keep back for now.
int16_t RensEndCardHold(int16_t seat, int32_t strength, int32_t colour);
int16_t RensEndCardHold(const RensLaidCards &laid, int16_t seat, int32_t strength, int32_t colour);

// RensColor: the colour to play first. RensDirection becomes +1 for its lower run (the jack
// included) or -1 for its upper run; RensByValue (passed in false) becomes true when there is no
// colour wish, and then RensDirection is left as it was.
int32_t RensChooseColor(int16_t seat, double &RensDirection, int16_t &RensByValue);

// RensPick: the seat's legal card with the highest score, or RensNoPick when none scores.
int32_t RensBestCard(int16_t seat);

} // namespace ulvo
