/*
 * Plays a match headless one top-level event at a time. Step reads the global state and either
 * clicks the table or double-clicks seat 0's card, and RunToEnd repeats Step up to an event cap.
 * When humanCard is unset, the default card is chosen from the legal list by the seeded generator.
 */
#include "testsupport/MatchDriver.h"

#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "player/PlayerMind.h"
#include "testsupport/ScriptedMind.h"

namespace ulvo::testing {

MatchDriver::MatchDriver(MatchEngine &engine, uint32_t seed) : engine_(engine), random_(seed)
{
}

// The index counts across colour groups in the order the hand stores them. It is -1 when seat 0
// does not hold the card.
int MatchDriver::HandIndexOf(int32_t card)
{
    int index = 0;
    for (const auto &colour : Global().PlayersCards(0).myCards) {
        for (const auto &held : colour->myColorCards) {
            if (held->myIs == card) {
                return index;
            }
            ++index;
        }
    }
    return -1;
}

bool MatchDriver::Step()
{
    ProgramGlobal &g = Global();
    if (!g.MatchRunning) {
        return false;
    }
    // An awaited click takes precedence over a card.
    if (g.WaitingForClick) {
        engine_.TableClick();
    } else if (g.GameRunning && g.CurrentPlayer == 0 && g.PlayersMinds(0).IamHuman) {
        int32_t card = 0;
        if (humanCard) {
            card = humanCard();
        } else {
            const auto legal = LegalCards(0);
            if (legal.empty()) {
                // With no legal card, the driver stops rather than sending an invalid
                // double-click.
                return false;
            }
            card = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(random_)];
        }
        engine_.UserControl11_Dblclick(HandIndexOf(card), card);
    } else {
        // When it is another seat's turn, or no game is running, nothing at the top level can move
        // the match on.
        return false;
    }
    if (afterEvent) {
        afterEvent();
    }
    return true;
}

int MatchDriver::RunToEnd(int maxEvents)
{
    int events = 0;
    // The caller can compare the result with maxEvents to tell a cap-out from a finished match.
    while (events < maxEvents && Step()) {
        ++events;
    }
    return events;
}

} // namespace ulvo::testing
