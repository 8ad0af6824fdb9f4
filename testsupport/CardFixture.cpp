/*
 * Turns card texts written for people, such as "KH" or "10S", into the engine's card codes.
 * RankPosition reads the rank, ColourOfLetter reads the colour letter, and CardCode combines them
 * into a code that counts up inside each colour's block. CardCodes splits a list on blanks and
 * converts each piece in order.
 */
#include "testsupport/CardFixture.h"

#include "engine/CardCodes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ulvo::testing {

namespace {

// The position of a rank in its colour: 1 king, 2 queen, 3 jack, 4 ten .. 12 two, 13 ace.
int32_t RankPosition(std::string_view rank)
{
    // "10" is the only two-character rank, so it is checked before the single-character rule.
    if (rank == "10") {
        return 4;
    }
    if (rank.size() != 1) {
        return 0;
    }
    switch (rank[0]) {
    case 'K':
        return 1;
    case 'Q':
        return 2;
    case 'J':
        return 3;
    case 'T':
        return 4;
    case 'A':
        return 13;
    default:
        // Digits count down from the ten: '9' gives 14-9=5 and '2' gives 12. Any other character
        // gives 0, which CardCode rejects.
        return rank[0] >= '2' && rank[0] <= '9' ? 14 - (rank[0] - '0') : 0;
    }
}

int32_t ColourOfLetter(char letter)
{
    switch (letter) {
    case 'D':
        return ColorDinar;
    case 'H':
        return ColorHart;
    case 'S':
        return ColorSbat;
    case 'B':
        return ColorBaston;
    default:
        return 0;
    }
}

} // namespace

int32_t CardCode(std::string_view text)
{
    // The rank is everything but the last character, so "10H" reads rank "10". Text shorter than
    // two characters has no rank and gives 0.
    const int32_t position = text.size() >= 2 ? RankPosition(text.substr(0, text.size() - 1)) : 0;
    const int32_t colour = text.empty() ? 0 : ColourOfLetter(text.back());
    if (position == 0 || colour == 0) {
        throw std::invalid_argument("not a card: \"" + std::string(text) + "\"");
    }
    return (colour - 1) * CardsPerColor + position;
}

std::vector<int32_t> CardCodes(std::string_view text)
{
    std::vector<int32_t> codes;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            codes.push_back(CardCode(text.substr(start, end - start)));
        }
        start = end + 1;
    }
    return codes;
}

} // namespace ulvo::testing
