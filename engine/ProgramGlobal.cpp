#include "engine/ProgramGlobal.h"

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

PlayerCards &ProgramGlobal::PlayedPile()
{
    return CreateOnAccess(PlayedPileSlot);
}

void ResetProgramGlobal()
{
    Global() = ProgramGlobal{};
}

} // namespace ulvo
