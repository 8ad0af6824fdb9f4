/*
 * Reads a seat's hand and the current set from the globals, and provides the scripted seat that
 * uses these helpers. Each question first increments its counter, then uses the test's function if
 * one is set. Otherwise it picks from the legal cards or the unplayed contracts with the seat's
 * own mt19937. InstallScriptedSeats places one seat in each global mind slot.
 */
#include "testsupport/ScriptedMind.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"

namespace ulvo::testing {

std::vector<int32_t> LegalCards(int seat)
{
    std::vector<int32_t> legal;
    for (const auto &colour : Global().PlayersCards(seat).myCards) {
        for (const auto &card : colour->myColorCards) {
            // CheckCardAllowed decides legality for the seat. Cards come out in the hand's colour
            // order, then card order.
            if (!card->myPlayed && CheckCardAllowed(static_cast<int16_t>(seat), card->myIs)) {
                legal.push_back(card->myIs);
            }
        }
    }
    return legal;
}

std::vector<int32_t> UnplayedContracts()
{
    const std::vector<int32_t> all =
        Global().CrazyMode ? std::vector<int32_t>{GameRens, GameCrasy}
                           : std::vector<int32_t>{GameDinar, GameGirls, GameOld, GameLatch, GameRens};
    auto set = CurrentSet();
    std::vector<int32_t> open;
    for (int32_t contract : all) {
        // With no current set, every contract counts as open. Filed games are looked up by the
        // name ToStringGame gives.
        if (!set || !set->games.Exists(ToStringGame(contract))) {
            open.push_back(contract);
        }
    }
    return open;
}

bool MarkPlayed(int seat, int32_t card)
{
    auto colour = Global().PlayersCards(seat).myCards.Item(ColorName(GetColorOf(card)));
    auto found = colour ? colour->myColorCards.Item(CardConstName(card)) : nullptr;
    if (found) {
        found->myPlayed = kTrue;
    }
    return found != nullptr;
}

ScriptedMind::ScriptedMind(int seat, uint32_t seed) : random_(seed)
{
    MyNbr = static_cast<int16_t>(seat);
}

int32_t ScriptedMind::Pick(const std::vector<int32_t> &values)
{
    // An empty list gives 0, so a seat with no legal card answers 0.
    if (values.empty()) {
        return 0;
    }
    // Uniform over indices 0..size-1. The same seed and the same lists give the same picks.
    std::uniform_int_distribution<size_t> index(0, values.size() - 1);
    return values[index(random_)];
}

int32_t ScriptedMind::WhatsYourGame()
{
    ++contractQuestions;
    return chooseContract ? chooseContract() : Pick(UnplayedContracts());
}

int32_t ScriptedMind::YourTurn()
{
    ++cardQuestions;
    const int32_t card = chooseCard ? chooseCard() : Pick(LegalCards(MyNbr));
    // The card is marked in the hand before it is returned. A scripted card the hand does not hold
    // leaves the hand unchanged, and the result of MarkPlayed is not checked.
    MarkPlayed(MyNbr, card);
    return card;
}

int16_t ScriptedMind::QueryRegarbel()
{
    ++redealQuestions;
    return answerRedeal ? answerRedeal() : kFalse;
}

std::vector<std::shared_ptr<ScriptedMind>> InstallScriptedSeats(uint32_t seed)
{
    std::vector<std::shared_ptr<ScriptedMind>> seats;
    for (int seat = 0; seat < SeatCount; ++seat) {
        // Each seat gets its own stream: with seed 1, seat 2 is seeded with 3.
        auto mind = std::make_shared<ScriptedMind>(seat, seed + seat);
        Global().PlayersMindsSlot[seat] = mind;
        seats.push_back(mind);
    }
    return seats;
}

} // namespace ulvo::testing
