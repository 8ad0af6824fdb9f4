#pragma once

#include <cstdint>

// Filling, searching and emptying the hands and the match record in ProgramGlobal, and the two
// redeal excuses, which look at a hand as dealt.
namespace ulvo {

// Files one dealt card into a seat's hand under its colour (given by the caller, not
// recomputed), creating the colour's collection when the seat does not hold the colour yet.
void AddACardToPlayerCards(int32_t CardToAdd, int16_t PlayerToAddTo, int32_t ColorToAddTo);

// The seat's hand holds the card, laid or not.
int16_t CheckGotACard(int16_t PlayerNbr, int32_t TheCard);

// Gives every seat a new empty hand.
void DeleteStartCards();

// Empties the match record (the Match object stays) and discards all hands and players.
void ClearAllMemory();

// Old Hart excuse: the king of hearts with at most 2 hearts, or 3 when the ace is among them.
int16_t CheckOldCards(int16_t HowCan);

// Layout-game excuse: all four Twos, or three Twos and the Three of the fourth colour.
int16_t CheckRensCards(int16_t HowCan);

} // namespace ulvo
