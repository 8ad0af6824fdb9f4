#include "engine/ProgramGlobal.h"

#include "player/PlayerKnowledge.h"
#include "player/PlayerMind.h"

namespace ulvo {

namespace {

template <class T> T &CreateOnAccess(std::shared_ptr<T> &slot)
{
    if (!slot) {
        slot = std::make_shared<T>();
    }
    return *slot;
}

} // namespace

PlayerCards &ProgramGlobal::PlayersCards(int seat)
{
    return CreateOnAccess(PlayersCardsSlot.at(seat));
}

PlayerMind &ProgramGlobal::PlayersMinds(int seat)
{
    return CreateOnAccess(PlayersMindsSlot.at(seat));
}

Match &ProgramGlobal::CurrentMatch()
{
    return CreateOnAccess(CurrentMatchSlot);
}

void ResetProgramGlobal()
{
    Global() = ProgramGlobal{};
    // The computer player's knowledge belongs to the program's start-up state as well.
    ResetPlayerKnowledge();
}

} // namespace ulvo
