/*
 * Builds game positions directly in the global program state for tests. CompleteHands tops hands
 * up to 13 cards. GiveHands files them into each seat's hand, BeginGame builds a match record
 * holding one set, one game and one pass and resets the turn counters, and Lay writes a card into
 * the current pass. Both GiveHands and BeginGame first call EnsureSeatPlayers, so neither depends
 * on the other having run. Lay needs a current pass, such as the one BeginGame creates.
 */
#include "testsupport/GameSetup.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/ScriptedMind.h"

#include <algorithm>
#include <stdexcept>

namespace ulvo::testing {

Hands CompleteHands(const Hands &fixed)
{
    Hands hands = fixed;
    // Indexed by card code 1..CardsInDeck; slot 0 is unused.
    std::array<bool, CardsInDeck + 1> given{};
    for (const auto &hand : fixed) {
        for (int32_t card : hand) {
            given[card] = true;
        }
    }
    int seat = 0;
    for (int32_t card = 1; card <= CardsInDeck; ++card) {
        if (given[card]) {
            continue;
        }
        // Seats already holding 13 are skipped. If every seat is full while a card is still
        // ungiven, some card was listed twice. Example: seat 0 lists 13 cards and the others none;
        // seat 0 is skipped each time, so the other 39 cards go to seats 1, 2, 3, 1, 2, 3 and so
        // on.
        for (int tried = 0; hands[seat].size() >= 13; ++tried) {
            if (tried == SeatCount) {
                throw std::invalid_argument("CompleteHands: a card is listed twice");
            }
            seat = (seat + 1) % SeatCount;
        }
        hands[seat].push_back(card);
        // The hand-out continues from the next seat, so the ungiven cards go round the seats in
        // turn.
        seat = (seat + 1) % SeatCount;
    }
    return hands;
}

// A player answers about the hand of its own MyNbr, so every empty player slot gets a player
// for its seat (the access rule alone would make a seat-0 player).
void EnsureSeatPlayers()
{
    ProgramGlobal &g = Global();
    for (int seat = 0; seat < SeatCount; ++seat) {
        // Only empty slots are filled, so a player a test has installed stays in place.
        if (!g.PlayersMindsSlot[seat]) {
            g.PlayersMindsSlot[seat] = std::make_shared<PlayerMind>();
            g.PlayersMindsSlot[seat]->MyNbr = static_cast<int16_t>(seat);
        }
    }
}

void GiveHands(const Hands &hands)
{
    EnsureSeatPlayers();
    DeleteStartCards();
    for (int seat = 0; seat < SeatCount; ++seat) {
        for (int32_t card : hands[seat]) {
            // Cards are added in list order, so a hand is filed as the test wrote it.
            AddACardToPlayerCards(card, static_cast<int16_t>(seat), GetColorOf(card));
        }
    }
}

void BeginGame(int32_t contract, int16_t owner)
{
    ProgramGlobal &g = Global();
    EnsureSeatPlayers();
    g.CurrentMatchSlot = std::make_shared<Match>();
    auto set = std::make_shared<mySet>();
    for (int seat = 0; seat < SeatCount; ++seat) {
        SetPlaceOfSeat(*set, seat, -1);
    }
    set->PlayerNbr = owner;
    auto current = std::make_shared<game>();
    current->gameType = contract;
    auto pass = std::make_shared<Pass>();
    pass->StartedAt = owner;
    current->passes.Add(pass);
    set->games.Add(current, ToStringGame(contract));
    g.CurrentMatch().Sets.Add(set);

    // Index 0 points at the only set, game and pass just added.
    g.SetIndex = g.GameIndex = g.PassIndex = 0;
    g.CurrentGameType = contract;
    g.SetOwner = g.CurrentPlayer = g.PassStartedAt = owner;
    g.CardsInPass = 0;
    g.CardsLeft = CardsInDeck;
    g.EatenPoints = 0;
    g.RensTeamGain = {};
    g.RensRotator = 0;
    g.GameRunning = g.MatchRunning = kTrue;
    g.WaitingForClick = kFalse;
    for (int seat = 0; seat < SeatCount; ++seat) {
        // Per-seat played counts and the out-of-game flags are reset so that nothing carries over
        // from an earlier position.
        g.PlayersCards(seat).PlayedCount = 0;
        g.PlayersMinds(seat).IamOutFromGame = kFalse;
    }
}

void Lay(int seat, int32_t card)
{
    SetCardOfSeat(*CurrentPass(), seat, card);
    MarkPlayed(seat, card);
}

bool ThePersonLeadsTheFirstGame()
{
    constexpr int32_t kBoy = 3; // the jack's place in its colour's block
    bool holdsAJack = false;
    for (int32_t colour = 0; colour < 4; ++colour) {
        // colour * CardsPerColor + 3 is the jack of each colour block, the same place RankPosition
        // gives 'J'.
        holdsAJack = holdsAJack || CheckGotACard(0, colour * CardsPerColor + kBoy);
    }
    return CheckGotACard(0, mycnstSevenHart) && holdsAJack;
}

} // namespace ulvo::testing
