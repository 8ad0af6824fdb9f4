#pragma once

#include "engine/Truth.h"

#include <cstdint>
#include <string>

// The encoding every part of the game shares: cards, colours, contracts, seats, and their names.
namespace ulvo {

// Card codes: 1..52 real cards, (colour - 1) * 13 + position; positions 1 Old (king), 2 Girl,
// 3 Boy, 4 Ten down to 12 Two, 13 Ace. In a pass record 0 means "not laid yet".
constexpr int32_t CardsPerColor = 13;
constexpr int32_t CardsInDeck = 52;
constexpr int32_t mycnstOldHart = 14;
constexpr int32_t mycnstAceHart = 26;
constexpr int32_t mycnstSevenHart = 20;
constexpr int32_t mycnstWhite = 53; // no card / empty place; a layout-game turn without a card
constexpr int32_t mycnstPass = 54;  // the picture of a passed layout-game turn
constexpr int32_t mycnstBack = 55;  // the card back

// Colour codes.
constexpr int32_t ColorDinar = 1;
constexpr int32_t ColorHart = 2;
constexpr int32_t ColorSbat = 3;
constexpr int32_t ColorBaston = 4;

// Contract codes; 7 is the set owner's request for a new deal, not a contract.
constexpr int32_t GameDinar = 1;
constexpr int32_t GameGirls = 2;
constexpr int32_t GameOld = 3;
constexpr int32_t GameLatch = 4;
constexpr int32_t GameRens = 5;
constexpr int32_t GameCrasy = 6;
constexpr int32_t GameNewCards = 7;

constexpr int SeatCount = 4;

// "mycnstOldDinar" ... "mycnstAceBaston", "mycnstWhite", "mycnstPass", "mycnstBack" for 1..55;
// empty for any other value.
std::string CardConstName(int32_t card);

// "Dinar", "Hart", "Sbat", "Baston" for 1..4; empty otherwise.
std::string ColorName(int32_t colour);

// Colour 1..4 of a card 1..52, 0 otherwise.
constexpr int32_t GetColorOf(int32_t card)
{
    return card < 1 || card > CardsInDeck ? 0 : (card - 1) / CardsPerColor + 1;
}
constexpr int32_t GetCardColor(int16_t hit)
{
    return GetColorOf(hit);
}

// Position 1..13 of a card 1..52 within its colour: 1 Old (king), 2 Girl, 3 Boy .. 12 Two, 13 Ace.
constexpr int32_t CardPosition(int32_t card)
{
    return (card - 1) % CardsPerColor + 1;
}

// 1 (two) .. 9 (ten), 10 jack, 11 queen, 12 king, 13 ace; 0 for every code outside 1..52.
constexpr int16_t CardStrength(int32_t card)
{
    if (card < 1 || card > CardsInDeck) {
        return 0;
    }
    const int32_t position = CardPosition(card);
    return static_cast<int16_t>(position == 13 ? 13 : 13 - position);
}

// The cards with a role in the rules, by position in their colour.
constexpr bool IsCardOfPosition(int32_t card, int32_t position)
{
    return card >= 1 && card <= CardsInDeck && CardPosition(card) == position;
}
constexpr bool IsAce(int32_t card)
{
    return IsCardOfPosition(card, 13);
}
constexpr bool IsQueen(int32_t card)
{
    return IsCardOfPosition(card, 2);
}
constexpr bool IsTwo(int32_t card)
{
    return IsCardOfPosition(card, 12);
}
// One of the jacks 3, 16, 29, 42, as a truth value.
constexpr int16_t IsBoy(int32_t card)
{
    return Truth(IsCardOfPosition(card, 3));
}

// "Dinar", "Girls", "Old", "Latch", "Rens", "Crasy" for 1..6; empty otherwise.
std::string ToStringGame(int32_t Gamee);

// The shown names of contracts 1..6; empty otherwise.
std::string GameFullName(int32_t contract);

// The seat's name from the options for seats 0..3; empty otherwise.
std::string GetPlayerName(int16_t seat);

} // namespace ulvo
