#pragma once

#include "engine/Records.h"

#include <cstdint>
#include <memory>

// The rules of play. They read the position in the match, the match record and the hands from
// ProgramGlobal and change nothing (an empty object slot they read is filled by the access rule).
namespace ulvo {

// The position in the match: the current set is item SetIndex + 1 of CurrentMatch.Sets, the
// current game item GameIndex + 1 of that set's games (by position), the current pass item
// PassIndex + 1 of that game's passes. Null when the record does not hold it (yet).
std::shared_ptr<mySet> CurrentSet();
std::shared_ptr<game> CurrentGame();
std::shared_ptr<Pass> CurrentPass();

// The card stands as p1..p4 in some pass of the current game.
int16_t CheckCardPlayedInGame(int32_t card);

// The codes 0..55 that stand as p1..p4 in the passes of the current game, read in one walk, so
// that several cards can be tested against the record as it is now without walking it again.
class CardsInGame
{
public:
    CardsInGame();
    bool Holds(int32_t card) const { return card >= 0 && card < 64 && (bits_ >> card & 1) != 0; }

private:
    uint64_t bits_ = 0;
};

// The card that must lie before this one in the layout game; 0 for a jack.
int32_t GetRensNeighbour(int32_t card);

// Layout-game rule alone: a jack, or its neighbour is laid in this game.
int16_t CheckRensCardAllowed(int32_t card);

// The card the pass leader PassStartedAt laid in the current pass (0 if none).
int32_t GetPassStarterCard();
// The led colour (0 while the leader has not laid).
int32_t GetPassColor();

// May the player to move (CurrentPlayer; the seat argument is not consulted) lay the card now.
int16_t CheckCardAllowed(int16_t seat, int32_t card);
// The same, with the cards of the current game read before.
int16_t CheckCardAllowed(int16_t seat, int32_t card, const CardsInGame &laid);

// Card a ranks at least as high as card b of the same colour: ace highest, then the lower code.
int16_t IsBiggerOrEqual(int32_t a, int32_t b);

// Seat 0..3 that laid the highest card of the colour in the pass, -1 if the colour is absent.
int16_t GetBiggestOfColor(const Pass &pass, int32_t colour);

// Seat that takes the pass: the set owner in the layout game, else the highest card of the led
// colour.
int16_t GetPassWinner(const Pass &pass);
// The same under a given contract, whatever the current game is.
int16_t GetPassWinner(const Pass &pass, int32_t contract);

// Penalty points of the pass for a contract 1..4; 0 for any other contract.
int16_t GetPassScore(int32_t contract, const Pass &pass);

// True when both partnerships hold Twos; otherwise false, and TwosWith names the partnership
// that holds them all (0 for seats 0 and 2, 1 for seats 1 and 3).
int16_t NotBetween(int16_t &TwosWith);

// The player to move (PlayerNbr is not consulted) still has a card it may lay.
int16_t CheckGotAnyToPlay(int16_t PlayerNbr);

} // namespace ulvo
