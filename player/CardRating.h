#pragma once

#include <cstdint>

// The trick-contract formulas of a card rating. Each reads the seat's estimators afresh for the
// card; the level noise is added by the caller.
namespace ulvo {

struct OneCard;
class PlayerMind;

// What one rating call knows about the card and the trick on the table.
struct CardRatingFacts
{
    const PlayerMind &mind; // the rating seat (MyNbr) and its partner test
    const OneCard &card;
    int16_t CannotFollow;
    int16_t TrickCount; // cards already laid in the current trick; 0 when the seat leads
    int16_t KingOfHeartsShed;
};

// The term all four trick contracts share.
double TrickBaseTerm(const CardRatingFacts &facts);

// X = -2.0 in the trick contracts: a lead into a colour the others have run out of, or one
// that surely loses the trick with a single card left outside; a follow that surely loses the
// trick when nobody else holds the colour.
bool HopelessPlay(const CardRatingFacts &facts, double opponentTakes, int16_t othersInColour);

double LatchCardRating(const CardRatingFacts &facts);
double GirlsCardRating(const CardRatingFacts &facts);
double DinarCardRating(const CardRatingFacts &facts);
double OldHartCardRating(const CardRatingFacts &facts);

// The layout game: the strategy's colour and run first, then its pick, else the card's value.
double LayoutCardRating(int16_t seat, const OneCard &card, int16_t RensByValue, int32_t RensPick,
                        int32_t RensColor, double RensDirection);

} // namespace ulvo
