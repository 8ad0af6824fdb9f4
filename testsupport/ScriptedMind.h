#pragma once

#include "player/PlayerMind.h"

#include <functional>
#include <random>
#include <vector>

// Test doubles for the seats: a player whose decisions a test scripts, and the queries a
// script needs.
namespace ulvo::testing {

// The unplayed cards of a seat's hand that the rules allow now (the rules judge for the player
// to move), in hand order.
std::vector<int32_t> LegalCards(int seat);
// The contracts the current set has not filed yet: 1..5, or 5 and 6 in the Crazy type.
std::vector<int32_t> UnplayedContracts();
// Sets myPlayed of a card in a seat's hand; false when the hand does not hold it.
bool MarkPlayed(int seat, int32_t card);

// A computer-like seat whose answers come from scripts. Without a script it picks an unplayed
// contract and a legal card at random from its own generator (seeded, so runs repeat), and
// declines every redeal. It marks its card played, whatever its seat.
class ScriptedMind : public PlayerMind
{
public:
    explicit ScriptedMind(int seat, uint32_t seed = 1);

    std::function<int32_t()> chooseContract;
    std::function<int32_t()> chooseCard;
    std::function<int16_t()> answerRedeal;

    int contractQuestions = 0;
    int cardQuestions = 0;
    int redealQuestions = 0;

    int32_t WhatsYourGame() override;
    int32_t YourTurn() override;
    int16_t QueryRegarbel() override;

    // One of the values, chosen by the seat's generator.
    int32_t Pick(const std::vector<int32_t> &values);

private:
    std::mt19937 random_;
};

// Puts scripted players in all four slots (seat i seeded with seed + i) and returns them.
std::vector<std::shared_ptr<ScriptedMind>> InstallScriptedSeats(uint32_t seed = 1);

} // namespace ulvo::testing
