/*
 * Builds and searches the four seats' hands in ProgramGlobal, where each hand keeps its cards in
 * colour collections keyed by ColorName and each card is keyed by CardConstName. The deal files
 * cards one at a time. CheckGotACard walks every colour of a hand without looking at myPlayed, and
 * both redeal excuses rely on it.
 */
#include "engine/Hands.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

namespace ulvo {

void AddACardToPlayerCards(int32_t CardToAdd, int16_t PlayerToAddTo, int32_t ColorToAddTo)
{
    ProgramGlobal &g = Global();
    auto card = std::make_shared<OneCard>();
    card->myColor = ColorToAddTo;
    card->myIs = CardToAdd;
    card->myPlayed = kFalse;

    // A colour collection is made only when the seat's player reports holding none of that colour;
    // otherwise the card joins the existing collection.
    const int16_t held = g.PlayersMinds(PlayerToAddTo).GotAColor(ColorToAddTo);
    PlayerCards &hand = g.PlayersCards(PlayerToAddTo);
    hand.AllCount += 1;
    if (held <= 0) {
        auto colour = std::make_shared<ColorCollection>();
        colour->myColor = ColorToAddTo;
        colour->mycount = 1;
        hand.myCards.Add(colour, ColorName(ColorToAddTo));
    }
    // Add refuses a key already held, so a card filed twice appears once.
    if (auto colour = hand.myCards.Item(ColorName(ColorToAddTo))) {
        colour->myColorCards.Add(card, CardConstName(CardToAdd));
    }
}

int16_t CheckGotACard(int16_t PlayerNbr, int32_t TheCard)
{
    for (const auto &colour : Global().PlayersCards(PlayerNbr).myCards) {
        for (const auto &card : colour->myColorCards) {
            if (card->myIs == TheCard) {
                return kTrue;
            }
        }
    }
    return kFalse;
}

void DeleteStartCards()
{
    ProgramGlobal &g = Global();
    for (int seat = 0; seat < SeatCount; ++seat) {
        g.PlayersCards(seat).Clear();
        g.PlayersCardsSlot[seat] = std::make_shared<PlayerCards>();
    }
}

void ClearAllMemory()
{
    ProgramGlobal &g = Global();
    g.CurrentMatch().Clear();
    for (int seat = 0; seat < SeatCount; ++seat) {
        // Empty slots are skipped. Filled ones are emptied, then released, and stay null until
        // DeleteStartCards or NewPlayers fills them.
        if (g.PlayersCardsSlot[seat]) {
            g.PlayersCardsSlot[seat]->Clear();
            g.PlayersCardsSlot[seat].reset();
        }
        if (g.PlayersMindsSlot[seat]) {
            g.PlayersMindsSlot[seat]->Clear();
            g.PlayersMindsSlot[seat].reset();
        }
    }
}

namespace {

int HeartsHeld(int seat)
{
    auto hearts = Global().PlayersCards(seat).myCards.Item(ColorName(ColorHart));
    return hearts ? hearts->myColorCards.Count() : 0;
}

} // namespace

int16_t CheckOldCards(int16_t HowCan)
{
    if (!CheckGotACard(HowCan, mycnstOldHart)) {
        return kFalse;
    }
    // Example: king, ace and one more heart makes 3 ≤ 3, an excuse; king and two other hearts
    // without the ace makes 3 > 2, none.
    const int limit = CheckGotACard(HowCan, mycnstAceHart) ? 3 : 2;
    return Truth(HeartsHeld(HowCan) <= limit);
}

int16_t CheckRensCards(int16_t HowCan)
{
    int twos = 0;
    int threes = 0;
    for (int32_t colour = ColorDinar; colour <= ColorBaston; ++colour) {
        // Entry 12 of each colour counts as its Two and entry 11 as its Three; a Three counts only
        // where the Two is absent.
        const int32_t two = (colour - 1) * CardsPerColor + 12;
        if (CheckGotACard(HowCan, two)) {
            ++twos;
        } else if (CheckGotACard(HowCan, two - 1)) {
            ++threes;
        }
    }
    return Truth(twos == 4 || (twos == 3 && threes == 1));
}

} // namespace ulvo
