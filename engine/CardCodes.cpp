/*
 * Turns the shared integer codes into names: a card code 1..52 is split into position and colour
 * to build "mycnst" plus rank word plus colour word, the three special cards get fixed names,
 * contracts are looked up through ContractOf, and seats read the players' names from the program's
 * globals. Each function checks its range first and returns an empty string outside it.
 */
#include "engine/CardCodes.h"

#include "engine/Contracts.h"
#include "engine/ProgramGlobal.h"

#include <array>

namespace ulvo {

namespace {

// Indexed by position minus one, so the order follows the header's positions 1 Old .. 13 Ace.
constexpr std::array<const char *, 13> RankWords = {"Old", "Girl", "Boy",  "Ten",   "Nine", "Eigth", "Seven",
                                                    "Six", "Five", "Four", "Three", "Two",  "Ace"};
constexpr std::array<const char *, 4> ColorWords = {"Dinar", "Hart", "Sbat", "Baston"};

} // namespace

std::string CardConstName(int32_t card)
{
    if (card >= 1 && card <= CardsInDeck) {
        // Example: card 14 gives (13 % 13) = 0 "Old" and 13 / 13 = 1 "Hart", so "mycnstOldHart",
        // the header's mycnstOldHart.
        return std::string("mycnst") + RankWords[(card - 1) % CardsPerColor] +
               ColorWords[(card - 1) / CardsPerColor];
    }
    switch (card) {
    case mycnstWhite:
        return "mycnstWhite";
    case mycnstPass:
        return "mycnstPass";
    case mycnstBack:
        return "mycnstBack";
    default:
        return {};
    }
}

std::string ColorName(int32_t colour)
{
    if (colour < 1 || colour > 4) {
        return {};
    }
    return ColorWords[colour - 1];
}

std::string ToStringGame(int32_t Gamee)
{
    // The range check comes before ContractOf, so 7 (GameNewCards) and any other code give an
    // empty name.
    if (Gamee < GameDinar || Gamee > GameCrasy) {
        return {};
    }
    return ContractOf(Gamee)->key;
}

std::string GameFullName(int32_t contract)
{
    if (contract < GameDinar || contract > GameCrasy) {
        return {};
    }
    return ContractOf(contract)->name;
}

std::string GetPlayerName(int16_t seat)
{
    if (seat < 0 || seat >= SeatCount) {
        return {};
    }
    return Global().PlayersNames[seat];
}

} // namespace ulvo
