/*
 * Tests the rounding helpers: halves go to the even neighbour, both as a double and as an integer,
 * and rounding to a chosen number of decimals.
 */
#include "engine/Rounding.h"

#include <gtest/gtest.h>

namespace {

struct HalfCase
{
    double in;
    double out;
};

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // Values just off a half, 2.4999 and 2.5001, round to the nearer integer as usual, and -0.5
    // gives a negative zero that compares equal to 0.
    const HalfCase cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {-0.5, -0},
                              {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto &c : cases) {
        EXPECT_EQ(ulvo::RoundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(ulvo::ToInteger(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(Rounding, ToDecimals)
{
    EXPECT_DOUBLE_EQ(ulvo::RoundToDecimals(0.0125, 3), 0.012);
    EXPECT_DOUBLE_EQ(ulvo::RoundToDecimals(0.0135, 3), 0.014);
    EXPECT_DOUBLE_EQ(ulvo::RoundToDecimals(1.23456789012, 9), 1.23456789);
    EXPECT_DOUBLE_EQ(ulvo::RoundToDecimals(-3.5, 0), -4);
}

} // namespace
