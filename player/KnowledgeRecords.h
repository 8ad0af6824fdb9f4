#pragma once

#include "engine/CardCodes.h"

#include <array>
#include <cstdint>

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

// Up to 13 cards of one colour in the order they were filed: a plain value, rebuilt at every
// decision, so the knowledge costs no allocation.
class TracedCards
{
public:
    int Count() const { return count_; }
    const int32_t *begin() const { return cards_.data(); }
    const int32_t *end() const { return cards_.data() + count_; }

    // Files a card; a full list keeps its cards.
    void Add(int32_t card)
    {
        if (count_ < CardsPerColor) {
            cards_[count_++] = card;
        }
    }
    // Files a card under its strength: a strength the list already holds is refused.
    void AddByStrength(int32_t card)
    {
        if (!HoldsStrength(CardStrength(card))) {
            Add(card);
        }
    }
    bool HoldsStrength(int16_t strength) const
    {
        for (int32_t card : *this) {
            if (CardStrength(card) == strength) {
                return true;
            }
        }
        return false;
    }
    bool Holds(int32_t wanted) const
    {
        for (int32_t card : *this) {
            if (card == wanted) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<int32_t, CardsPerColor> cards_{};
    int16_t count_ = 0;
};

// What one seat has shown in one colour, as one observer saw it; each card list holds a card's
// strength at most once.
struct ColorTrace
{
    int16_t LedNbr = 0;
    int16_t DiscardNbr = 0;
    TracedCards DiscardCards;
    TracedCards PlayedCards;
    TracedCards LedCards;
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
