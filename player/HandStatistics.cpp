/*
 * Reads one seat's dealt hand colour by colour from the global player cards and turns it into
 * counts and shares for the estimators. Each statistic first finds the seat's collection through
 * SeatColorCards, so a colour outside 1..4 or never dealt gives 0, or 1 for the cover share.
 * Strengths are compared through CardStrength, and the 13 in OutsideColorCount takes a colour to
 * have thirteen cards.
 */
#include "player/HandStatistics.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"

#include <algorithm>
#include <array>

namespace ulvo {

namespace {

// Counts the seat's other cards of the card's colour whose strength passes the test.
template <class Test> double CountOwnOthers(int16_t seat, int32_t card, Test test)
{
    const ColorCollection *cards = SeatColorCards(seat, GetColorOf(card));
    if (!cards) {
        return 0;
    }
    const int16_t strength = CardStrength(card);
    int count = 0;
    for (const auto &own : cards->myColorCards) {
        // The card itself is left out by its code, so it need not be in the hand: a card the seat
        // lacks is compared with all of the seat's cards of its colour.
        if (own->myIs != card && test(CardStrength(own->myIs), strength)) {
            ++count;
        }
    }
    return count;
}

} // namespace

const ColorCollection *SeatColorCards(int16_t seat, int32_t colour)
{
    if (colour < 1 || colour > 4) {
        return nullptr;
    }
    // The collection filed under the colour's name is the one dealt with that colour; matching
    // the number spares the name look-up that the estimators would repeat thousands of times.
    for (const auto &cards : Global().PlayersCards(seat).myCards) {
        if (cards->myColor == colour) {
            return cards.get();
        }
    }
    return nullptr;
}

double ColorLength(int16_t seat, int32_t colour)
{
    const ColorCollection *cards = SeatColorCards(seat, colour);
    return cards ? cards->myColorCards.Count() : 0;
}

double OutsideColorCount(int16_t seat, int32_t colour)
{
    return 13 - ColorLength(seat, colour);
}

double HoldsCard(int16_t seat, int32_t card)
{
    for (const auto &colour : Global().PlayersCards(seat).myCards) {
        for (const auto &own : colour->myColorCards) {
            if (own->myIs == card) {
                return 1;
            }
        }
    }
    return 0;
}

double OwnLowerCount(int16_t seat, int32_t card)
{
    return CountOwnOthers(seat, card, [](int16_t own, int16_t strength) { return own < strength; });
}

double OwnHigherCount(int16_t seat, int32_t card)
{
    return CountOwnOthers(seat, card, [](int16_t own, int16_t strength) { return own > strength; });
}

double OutsideLowerCount(int16_t seat, int32_t card)
{
    if (!SeatColorCards(seat, GetColorOf(card))) {
        return 0;
    }
    // Strength s has s − 1 strengths below it, and taking away the k held ones leaves s − 1 − k
    // outside, so the result is one more. Example: strength 10 with 3 own lower cards gives 7.
    return CardStrength(card) - OwnLowerCount(seat, card);
}

double OwnCardsRankShare(int16_t seat, int32_t colour, int16_t low, int16_t high)
{
    const ColorCollection *cards = SeatColorCards(seat, colour);
    const auto outside = static_cast<int16_t>(OutsideColorCount(seat, colour));
    // A seat holding the whole colour has no outside cards, so it returns 0 instead of dividing by
    // zero.
    if (!cards || outside == 0) {
        return 0;
    }
    double sum = 0;
    int count = 0;
    for (const auto &own : cards->myColorCards) {
        const int16_t strength = CardStrength(own->myIs);
        if (strength >= low && strength <= high) {
            // Example: a seat holding strengths 5 and 12 has 11 cards outside; for the 12 the
            // outside lower count is 11, giving 1.0, the share of a card above every outside card.
            sum += OutsideLowerCount(seat, own->myIs) / outside;
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

double OwnCardsCoverShare(int16_t seat, int32_t colour, int16_t low, int16_t high)
{
    // With no held card in low..high the rank share is 0, so this gives 1.
    return 1 - OwnCardsRankShare(seat, colour, low, high);
}

double ColorShapeMark(int16_t seat, int32_t colour)
{
    return (OwnCardsRankShare(seat, colour, 8, 13) + OwnCardsCoverShare(seat, colour, 1, 7)) / 2;
}

double ColorGapCount(int16_t seat, int32_t colour)
{
    const ColorCollection *cards = SeatColorCards(seat, colour);
    if (!cards) {
        return 0;
    }
    std::array<int16_t, 13> strengths{};
    int count = 0;
    for (const auto &own : cards->myColorCards) {
        if (count < 13) {
            strengths[count++] = CardStrength(own->myIs);
        }
    }
    // Sorting means only neighbours need comparing. Example: 3, 4, 7, 9 has two gaps, 4 to 7 and 7
    // to 9.
    std::sort(strengths.begin(), strengths.begin() + count);
    int gaps = 0;
    for (int i = 1; i < count; ++i) {
        if (strengths[i] - strengths[i - 1] >= 2) {
            ++gaps;
        }
    }
    return gaps;
}

double LowestStrengthShare(int16_t seat, int32_t colour)
{
    const ColorCollection *cards = SeatColorCards(seat, colour);
    if (!cards) {
        return 0;
    }
    // Starting at 13 makes a collection with no cards give 1. Example: a lowest strength of 4
    // gives about 0.31.
    int16_t lowest = 13;
    for (const auto &own : cards->myColorCards) {
        lowest = std::min(lowest, CardStrength(own->myIs));
    }
    return lowest / 13.0;
}

} // namespace ulvo
