/*
 * Rebuilds an observer's card knowledge from the current game's recorded passes. ResetKnowledge
 * must run first, because RebuildFromHistory only adds: for each pass it puts the cards in play
 * order, reads Old Hart signs from full tricks before recording, then files each card into the
 * played pile and the seat traces. The played pile and the player traces are shared by every
 * observer, so a reset for one observer also clears them for the rest. The remaining functions
 * answer queries from that knowledge or directly from the pass records.
 */
#include "player/GameKnowledge.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/HandStatistics.h"
#include "player/PlayerKnowledge.h"

namespace ulvo {

namespace {

// The Old Hart signs of one complete trick, read before its cards are recorded.
void ReadKingSigns(int16_t observer, const std::vector<TrickCard> &trick)
{
    PlayerKnowledge &k = Knowledge();
    // When hearts are led, the code looks among the first three cards for an ace of hearts laid by
    // a seat other than the observer.
    if (trick[0].ColorCode == ColorHart) {
        int ace = -1;
        for (int i = 0; i < 3 && ace < 0; ++i) {
            if (trick[i].CardCode == mycnstAceHart && trick[i].Seat != observer) {
                ace = i;
            }
        }
        if (ace < 0) {
            return;
        }
        // If any seat from the ace onward is not known void in hearts and has not passed a king
        // dump, the ace's seat is flagged KingLikely.
        for (int j = ace; j < 3; ++j) {
            const int16_t seat = trick[j].Seat;
            if (!k.ColorTraces[observer][seat][ColorHart].IsVoid && !k.PlayerTraces[seat].KingDumpPassed) {
                k.PlayerTraces[trick[ace].Seat].KingLikely = kTrue;
                return;
            }
        }
        return;
    }
    // In partners mode 2, every off-colour card after the lead marks its seat. Otherwise only the
    // third card is checked: it marks its seat when it is a discard and the second card followed
    // and outranked the lead.
    if (Global().PartnersMode == 2) {
        for (int i = 1; i < 4; ++i) {
            if (trick[i].OffColor) {
                k.PlayerTraces[trick[i].Seat].KingDumpPassed = kTrue;
            }
        }
    } else if (!trick[1].OffColor && trick[2].OffColor &&
               CardStrength(trick[1].CardCode) > CardStrength(trick[0].CardCode)) {
        k.PlayerTraces[trick[2].Seat].KingDumpPassed = kTrue;
    }
}

// Files one laid card of a trick into the observer's knowledge. The seat's record of the card's
// colour is changed in place: the other records touched here (the led colour's void, the other
// colours' leads) are never that record.
void RecordEntry(int16_t observer, const TrickCard &entry, int32_t ledColour, bool isLead)
{
    PlayerKnowledge &k = Knowledge();
    const int32_t card = entry.CardCode;
    const int32_t colour = entry.ColorCode;
    const int16_t seat = entry.Seat;
    // Codes outside 1..4 are neither piled nor traced.
    if (colour < 1 || colour > 4) {
        return;
    }
    k.PlayedPile[colour].Add(card);
    ColorTrace &record = k.ColorTraces[observer][seat][colour];
    if (entry.OffColor) {
        ++record.DiscardNbr;
        record.DiscardCards.AddByStrength(card);
        // A discard proves the seat is void in the led colour.
        k.ColorTraces[observer][seat][ledColour].IsVoid = kTrue;
    }
    record.PlayedCards.AddByStrength(card);
    if (isLead) {
        record.LedCards.AddByStrength(card);
        PlayerTrace &player = k.PlayerTraces[seat];
        ++player.LedNbr;
        if (!player.HasLed) {
            player.FirstLedColor = colour;
            player.HasLed = kTrue;
        }
        ++record.LedNbr;
        // A lead also raises OtherLedNbr in each of the seat's three other colours.
        for (int other = 1; other <= 4; ++other) {
            if (other != colour) {
                ++k.ColorTraces[observer][seat][other].OtherLedNbr;
            }
        }
    }
}

} // namespace

void ResetKnowledge(int16_t observer)
{
    PlayerKnowledge &k = Knowledge();
    for (auto &seat : k.ColorTraces[observer]) {
        seat.fill(ColorTrace{});
    }
    k.PlayedPile.fill(TracedCards{});
    k.PlayerTraces.fill(PlayerTrace{});
}

int16_t RebuildFromHistory(int16_t observer)
{
    ProgramGlobal &g = Global();
    auto current = CurrentGame();
    // The layout game and a missing game both rebuild nothing and report 0.
    if (g.CurrentGameType == GameRens || !current) {
        return 0;
    }
    std::vector<TrickCard> trick;
    int16_t n = 0;
    for (const auto &pass : current->passes) {
        n = PassToPlayOrder(*pass, trick);
        // An empty pass stops the rebuild, leaving the passes read so far recorded, and returns 0.
        if (n == 0) {
            return 0;
        }
        if (g.CurrentGameType == GameOld && n == 4) {
            ReadKingSigns(observer, trick);
        }
        for (int i = 0; i < n; ++i) {
            RecordEntry(observer, trick[i], trick[0].ColorCode, i == 0);
        }
    }
    // Only a partial last pass (1 to 3 cards, a trick under way) is reported; its cards are
    // recorded too.
    return (n >= 1 && n <= 3) ? n : 0;
}

int16_t PassToPlayOrder(const Pass &pass, std::vector<TrickCard> &list)
{
    list.assign(4, TrickCard{});
    // An invalid start seat leaves four blank entries and returns 0.
    if (pass.StartedAt < 0 || pass.StartedAt > 3) {
        return 0;
    }
    int16_t n = 0;
    for (int i = 0; i < 4; ++i) {
        const auto seat = static_cast<int16_t>((pass.StartedAt + i) % 4);
        list[i].CardCode = CardOfSeat(pass, seat);
        list[i].Seat = seat;
        if (list[i].CardCode != 0) {
            ++n;
        }
    }
    for (int i = 0; i < n; ++i) {
        list[i].ColorCode = GetColorOf(list[i].CardCode);
        // A card is off-colour when its colour differs from the first card's.
        list[i].OffColor = Truth(list[i].ColorCode != list[0].ColorCode);
    }
    // An empty pass keeps the four blank entries in the list.
    if (n > 0) {
        list.resize(n);
    }
    return n;
}

int16_t NextPlayer(int16_t seat)
{
    // Seats go around 0..3, with 3 wrapping back to 0.
    return seat >= 3 ? 0 : static_cast<int16_t>(seat + 1);
}

int16_t PlayedInEarlierTrick(int16_t strength, int32_t colour)
{
    const ProgramGlobal &g = Global();
    auto current = CurrentGame();
    // Reads passes 1 through PassIndex straight from the game record, independent of the rebuilt
    // played pile.
    for (int position = 1; current && position <= g.PassIndex; ++position) {
        auto pass = current->passes.Item(position);
        if (!pass) {
            break;
        }
        for (int seat = 0; seat < 4; ++seat) {
            const int32_t card = CardOfSeat(*pass, seat);
            if (GetColorOf(card) == colour && CardStrength(card) == strength) {
                return kTrue;
            }
        }
    }
    return kFalse;
}

int16_t IsStrengthPlayed(int16_t strength, int32_t colour)
{
    if (colour < 1 || colour > 4) {
        return kFalse;
    }
    // Reflects the played pile as last rebuilt, not the live pass records.
    return Truth(Knowledge().PlayedPile[colour].HoldsStrength(strength));
}

int16_t CurrentTrickInPlayOrder(std::vector<TrickCard> &list)
{
    auto pass = CurrentPass();
    if (!pass) {
        list.clear();
        return 0;
    }
    return PassToPlayOrder(*pass, list);
}

} // namespace ulvo
