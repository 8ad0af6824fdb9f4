/*
 * Tests the card-text reader. CardCode turns one spelling such as "KD" or "10D" into a code from 1
 * to 52, and CardCodes reads a space-separated list in order. Both throw std::invalid_argument on
 * anything that is not a card. The cases show codes grouped by colour D, H, S, B in blocks of 13,
 * with ranks running from K to A.
 */
#include "engine/CardCodes.h"
#include "testsupport/CardFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ulvo::testing {
namespace {

TEST(CardFixture, ReadsEveryRankAndColour)
{
    const struct
    {
        const char *text;
        int32_t code;
    } cases[] = {{"KD", 1},  {"QD", 2},  {"JD", 3},  {"TD", 4},  {"10D", 4},
                 {"9D", 5},  {"2D", 12}, {"AD", 13}, {"KH", 14}, {"7H", 20},
                 {"AH", 26}, {"JS", 29}, {"AS", 39}, {"2B", 51}, {"AB", 52}};
    for (const auto &c : cases) {
        EXPECT_EQ(CardCode(c.text), c.code) << c.text;
        // Every code read here also has a non-empty constant name.
        EXPECT_EQ(CardConstName(CardCode(c.text)).empty(), false);
    }
    // Every code comes back from its own spelling.
    const char ranks[] = {'K', 'Q', 'J', 'T', '9', '8', '7', '6', '5', '4', '3', '2', 'A'};
    const char colours[] = {'D', 'H', 'S', 'B'};
    for (int32_t code = 1; code <= 52; ++code) {
        // For example, code 29 gives rank index 28 % 13 = 2 ('J') and colour index 28 / 13 = 2
        // ('S'), so "JS", which agrees with the table above.
        const std::string text{ranks[(code - 1) % 13], colours[(code - 1) / 13]};
        EXPECT_EQ(CardCode(text), code) << text;
    }
}

TEST(CardFixture, ReadsAListInOrder)
{
    EXPECT_EQ(CardCodes("AS 2D KH"), (std::vector<int32_t>{39, 12, 14}));
    // Spaces before, between and after cards are skipped, and "10" reads the same as "T".
    EXPECT_EQ(CardCodes("  JB  10H "), (std::vector<int32_t>{42, 17}));
    EXPECT_TRUE(CardCodes("").empty());
}

TEST(CardFixture, RefusesWhatIsNoCard)
{
    // Refused are an empty text, a lone rank, ranks 1, 11 and 0, an unknown colour, lower case and
    // a trailing extra letter.
    for (const char *text : {"", "A", "1S", "11S", "AX", "as", "KHH", "0D"}) {
        EXPECT_THROW(CardCode(text), std::invalid_argument) << text;
    }
    EXPECT_THROW(CardCodes("AS ZZ"), std::invalid_argument);
}

} // namespace
} // namespace ulvo::testing
