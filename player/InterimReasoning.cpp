// Interim computer reasoning so that the core links and plays: the first contract the set has
// not played, and the first card the rules allow. Replaced by the computer player.
#include "player/PlayerMind.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"

namespace ulvo {

int32_t PlayerMind::ChooseContract()
{
    const ProgramGlobal &g = Global();
    auto set = CurrentSet();
    const std::vector<int32_t> offered =
        g.CrazyMode ? std::vector<int32_t>{GameRens, GameCrasy}
                    : std::vector<int32_t>{GameDinar, GameGirls, GameOld, GameLatch, GameRens};
    for (int32_t contract : offered) {
        if (!set || !set->games.Exists(ToStringGame(contract))) {
            return contract;
        }
    }
    return offered.back();
}

int32_t PlayerMind::ChooseCard()
{
    for (const auto &colour : Global().PlayersCards(MyNbr).myCards) {
        for (const auto &card : colour->myColorCards) {
            if (!card->myPlayed && CheckCardAllowed(MyNbr, card->myIs)) {
                if (MyNbr != 0 && !ReceivesOverLink()) {
                    card->myPlayed = kTrue;
                }
                return card->myIs;
            }
        }
    }
    return 0;
}

} // namespace ulvo
