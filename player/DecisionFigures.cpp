/*
 * Builds and publishes one card decision's cache. ReadHandMasks turns every seat's unplayed cards
 * into strength bitmasks by colour. DecisionScope installs its figures as Knowledge().Decision for
 * its lifetime and restores the previous pointer when it ends, so scopes can nest. Readers use
 * CurrentHandMasks and FiguresOf to reach the cached figures: the masks whenever a scope is open,
 * the figures only for the matching observer.
 */
#include "player/DecisionFigures.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "player/PlayerKnowledge.h"

namespace ulvo {

HandMasks ReadHandMasks()
{
    HandMasks masks;
    for (int seat = 0; seat < SeatCount; ++seat) {
        for (const auto &colour : Global().PlayersCards(seat).myCards) {
            const int32_t c = colour->myColor;
            // The first collection of a colour is the one every reader finds.
            if (c < 1 || c > 4 || masks.Dealt[seat][c]) {
                continue;
            }
            masks.Dealt[seat][c] = true;
            for (const auto &card : colour->myColorCards) {
                if (!card->myPlayed) {
                    // Strength s sets bit s; for example, strength 12 adds 0x1000.
                    masks.Unplayed[seat][c] |= static_cast<uint16_t>(1u << CardStrength(card->myIs));
                }
            }
        }
    }
    return masks;
}

// The outer pointer is saved before this scope replaces it, which lets the destructor put it back.
DecisionScope::DecisionScope(int16_t observer) : previous_(Knowledge().Decision)
{
    figures_.Observer = observer;
    figures_.Hands = ReadHandMasks();
    Knowledge().Decision = &figures_;
}

DecisionScope::~DecisionScope()
{
    Knowledge().Decision = previous_;
}

const HandMasks &CurrentHandMasks(HandMasks &scratch)
{
    if (const DecisionFigures *figures = Knowledge().Decision) {
        return figures->Hands;
    }
    scratch = ReadHandMasks();
    return scratch;
}

DecisionFigures *FiguresOf(int16_t observer)
{
    DecisionFigures *figures = Knowledge().Decision;
    // Another observer's figures are not returned, so estimators for that observer recompute
    // instead of reading the wrong cache.
    return figures != nullptr && figures->Observer == observer ? figures : nullptr;
}

} // namespace ulvo
