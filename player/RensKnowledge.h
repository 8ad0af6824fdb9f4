#pragma once

#include <cstdint>

// The computer player's view of the layout game ("Boys(Jacks)"): which cards are laid, which a
// seat could lay without waiting for anybody, who is believed to hold a colour's two, and how
// often each seat held back a card it could already have laid.
//
// Cards are named by (strength, colour): strength 1 (two) .. 9 (ten), 10 jack, 11 queen,
// 12 king, 13 ace. Each colour grows from its jack down to the two (side 1) and up to the ace
// (side 2); the two and the ace are its end cards.
namespace ulvo {

constexpr int32_t RensTwo = 1;
constexpr int32_t RensThree = 2;
constexpr int32_t RensJack = 10;
constexpr int32_t RensAce = 13;
constexpr int RensLowerSide = 1;
constexpr int RensUpperSide = 2;

// The cards laid in the current game, read from the record once for one question, so that the
// many look-ups of one decision do not walk the record again and again.
class RensLaidCards
{
public:
    RensLaidCards();
    bool Holds(int32_t strength, int32_t colour) const;
    uint64_t Bits() const { return bits_; }

private:
    uint64_t bits_ = 0;
};

// The card is laid in the current game.
int16_t RensIsLaid(int32_t strength, int32_t colour);

// The seat could lay the card without waiting for another seat: it is laid, a jack, or every card
// between it and the jack (the jack included) is laid or in the seat's unplayed hand.
int16_t RensSelfPlayable(int16_t seat, int32_t strength, int32_t colour);
int16_t RensSelfPlayable(const RensLaidCards &laid, int16_t seat, int32_t strength, int32_t colour);

// The seat's unplayed cards of the colour (0 when it holds none).
int16_t RensCountUnplayed(int16_t seat, int32_t colour);

// As far as the seat can tell, the other seat still holds the colour's two. Another seat's two
// is known only with partners, the twos shown, and after the first pass.
int16_t RensHoldsTwo(int16_t seat, int32_t colour, int16_t other);
int16_t RensHoldsTwo(const RensLaidCards &laid, int16_t seat, int32_t colour, int16_t other);

// Every card of the seat's hand, laid or not, is self-playable.
int16_t RensAllSelfPlayable(int16_t seat);
int16_t RensAllSelfPlayable(const RensLaidCards &laid, int16_t seat);

// The twos of other seats can be told: partners, the twos shown, the first pass closed.
bool RensTwosKnown();

// Rebuilds RensPlayersCards and RensSkips of the player's module state from the current game's
// passes.
void RensRebuildKnowledge();

// What the last rebuild found for a seat, side 1..2 and colour 1..4.
int16_t RensSkips(int16_t seat, int side, int32_t colour);

} // namespace ulvo
