#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Cards written for people in test fixtures: a rank A K Q J T 9 .. 2 (or 10) followed by a colour
// letter D Dinar, H Hart, S Sbat, B Baston; "AS" is the ace of Sbat (39), "2D" the two of Dinar
// (12). A list separates its cards by blanks: "AS 2D KH".
namespace ulvo::testing {

// The code 1..52 of one card; throws std::invalid_argument for anything else.
int32_t CardCode(std::string_view text);

// The codes of the cards of a list, in order.
std::vector<int32_t> CardCodes(std::string_view text);

} // namespace ulvo::testing
