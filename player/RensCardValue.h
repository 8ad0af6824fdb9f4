#pragma once

#include <cstdint>

// The value of a playable layout-game card when the strategy gives no colour wish or no pick: a
// seat that can lay its whole hand alone values the cards that keep its runs going; otherwise
// the value weighs how often each seat has held back cards, side by side and colour by colour.
namespace ulvo {

struct OneCard;

// The card's value for the seat; the card is one of the seat's hand.
double RensCardValue(int16_t seat, const OneCard &card);

// How far the seat's own unbroken run reaches beyond the card: 0.01 (to the end) up to 1.0.
double RensRunFactor(int16_t seat, const OneCard &card);

// 0, 1 or 2: how much the other seat's two of colour k keeps play waiting.
double RensTwoThreat(int16_t seat, int16_t other, int32_t colour);

// 1 when the other seat's two threatens in any colour but the given one, else 0.
double RensAnyTwoThreat(int16_t seat, int16_t other, int32_t colour);

// The partner has laid its hand, or will once its twos whose threes are laid follow.
int16_t RensPartnerNearlyOut(int16_t seat);

} // namespace ulvo
