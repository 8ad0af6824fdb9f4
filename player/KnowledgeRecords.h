#pragma once

#include "engine/Records.h"

#include <cstdint>
#include <memory>

// What the computer player reads from the trick history: the records of the game knowledge,
// rebuilt before every decision in a trick contract.
namespace ulvo {

// One laid card of a trick.
struct TrickCard
{
    int32_t CardCode = 0;
    int16_t Seat = 0;
    int16_t OffColor = 0; // the card's colour differs from the colour of the trick's first card
    int32_t ColorCode = 0;
};

// What one seat has shown in one colour, as one observer saw it. The collections are keyed by
// the card's strength as text and exist only once a card was filed in them.
struct ColorTrace
{
    int16_t LedNbr = 0;
    int16_t DiscardNbr = 0;
    std::shared_ptr<ColorCollection> DiscardCards;
    std::shared_ptr<ColorCollection> PlayedCards;
    std::shared_ptr<ColorCollection> LedCards;
    int16_t OtherLedNbr = 0; // tricks the seat led with one of the three other colours
    int16_t IsVoid = 0;      // laid another colour when this one was led
};

// What one seat has shown in the whole game.
struct PlayerTrace
{
    int32_t FirstLedColor = 0;
    int16_t HasLed = 0;
    int16_t LedNbr = 0;
    int16_t KingDumpPassed = 0; // Old Hart: a discard that tells the seat lacks the king of hearts
    int16_t KingLikely = 0;     // Old Hart: an ace of hearts that tells the seat holds the king
};

} // namespace ulvo
