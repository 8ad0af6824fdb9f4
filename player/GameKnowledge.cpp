#include "player/GameKnowledge.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/HandStatistics.h"

#include <string>

namespace ulvo {

namespace {

std::shared_ptr<OneCard> NewKnownCard(int32_t card, int32_t colour)
{
    auto known = std::make_shared<OneCard>();
    known->myIs = card;
    known->myColor = colour;
    return known;
}

// Creates a trace collection on first use and marks it with the colour.
ColorCollection &TraceCollection(std::shared_ptr<ColorCollection> &slot, int32_t colour)
{
    if (!slot) {
        slot = std::make_shared<ColorCollection>();
    }
    slot->myColor = colour;
    return *slot;
}

std::string StrengthKey(int32_t card)
{
    return std::to_string(CardStrength(card));
}

// The Old Hart signs of one complete trick, read before its cards are recorded.
void ReadKingSigns(int16_t observer, const std::vector<TrickCard> &trick)
{
    ProgramGlobal &g = Global();
    if (trick[0].ColorCode == ColorHart) {
        int k = -1;
        for (int i = 0; i < 3 && k < 0; ++i) {
            if (trick[i].CardCode == mycnstAceHart && trick[i].Seat != observer) {
                k = i;
            }
        }
        if (k < 0) {
            return;
        }
        for (int j = k; j < 3; ++j) {
            const int16_t seat = trick[j].Seat;
            if (!g.ColorTraces[observer][seat][ColorHart].IsVoid && !g.PlayerTraces[seat].KingDumpPassed) {
                g.PlayerTraces[trick[k].Seat].KingLikely = kTrue;
                return;
            }
        }
        return;
    }
    if (g.PartnersMode == 2) {
        for (int i = 1; i < 4; ++i) {
            if (trick[i].OffColor) {
                g.PlayerTraces[trick[i].Seat].KingDumpPassed = kTrue;
            }
        }
    } else if (!trick[1].OffColor && trick[2].OffColor &&
               CardStrength(trick[1].CardCode) > CardStrength(trick[0].CardCode)) {
        g.PlayerTraces[trick[2].Seat].KingDumpPassed = kTrue;
    }
}

// Files one laid card of a trick into the observer's knowledge.
void RecordEntry(int16_t observer, const TrickCard &entry, int32_t ledColour, bool isLead)
{
    ProgramGlobal &g = Global();
    const int32_t card = entry.CardCode;
    const int32_t colour = entry.ColorCode;
    const int16_t seat = entry.Seat;
    if (auto pile = g.PlayedPile().myCards.Item(ColorName(colour))) {
        pile->myColorCards.Add(NewKnownCard(card, colour));
    }
    if (colour < 1 || colour > 4) {
        return;
    }
    ColorTrace record = g.ColorTraces[observer][seat][colour];
    const std::string key = StrengthKey(card);
    if (entry.OffColor) {
        ++record.DiscardNbr;
        TraceCollection(record.DiscardCards, colour).myColorCards.Add(NewKnownCard(card, colour), key);
        g.ColorTraces[observer][seat][ledColour].IsVoid = kTrue;
    }
    auto known = NewKnownCard(card, colour);
    TraceCollection(record.PlayedCards, colour).myColorCards.Add(known, key);
    if (isLead) {
        if (!record.LedCards) {
            record.LedCards = std::make_shared<ColorCollection>();
        }
        record.LedCards->myColorCards.Add(known, key);
        PlayerTrace &player = g.PlayerTraces[seat];
        ++player.LedNbr;
        if (!player.HasLed) {
            player.FirstLedColor = colour;
            player.HasLed = kTrue;
        }
        ++record.LedNbr;
        for (int other = 1; other <= 4; ++other) {
            if (other != colour) {
                ++g.ColorTraces[observer][seat][other].OtherLedNbr;
            }
        }
    }
    g.ColorTraces[observer][seat][colour] = record;
}

} // namespace

void ResetKnowledge(int16_t observer)
{
    ProgramGlobal &g = Global();
    for (auto &seat : g.ColorTraces[observer]) {
        for (ColorTrace &record : seat) {
            record = ColorTrace{};
        }
    }
    g.PlayedPileSlot = std::make_shared<PlayerCards>();
    for (int32_t colour : {ColorBaston, ColorDinar, ColorSbat, ColorHart}) {
        auto pile = std::make_shared<ColorCollection>();
        pile->myColor = colour;
        g.PlayedPileSlot->myCards.Add(pile, ColorName(colour));
    }
    g.PlayerTraces.fill(PlayerTrace{});
}

int16_t RebuildFromHistory(int16_t observer)
{
    ProgramGlobal &g = Global();
    auto current = CurrentGame();
    if (g.CurrentGameType == GameRens || !current) {
        return 0;
    }
    std::vector<TrickCard> trick;
    int16_t n = 0;
    for (const auto &pass : current->passes) {
        n = PassToPlayOrder(*pass, trick);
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
    return (n >= 1 && n <= 3) ? n : 0;
}

int16_t PassToPlayOrder(const Pass &pass, std::vector<TrickCard> &list)
{
    list.assign(4, TrickCard{});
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
        list[i].OffColor = Truth(list[i].ColorCode != list[0].ColorCode);
    }
    if (n > 0) {
        list.resize(n);
    }
    return n;
}

int16_t NextPlayer(int16_t seat)
{
    return seat >= 3 ? 0 : static_cast<int16_t>(seat + 1);
}

int16_t PlayedInEarlierTrick(int16_t strength, int32_t colour)
{
    const ProgramGlobal &g = Global();
    auto current = CurrentGame();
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
    auto pile = Global().PlayedPile().myCards.Item(ColorName(colour));
    if (!pile) {
        return kFalse;
    }
    for (const auto &card : pile->myColorCards) {
        if (CardStrength(card->myIs) == strength) {
            return kTrue;
        }
    }
    return kFalse;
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
