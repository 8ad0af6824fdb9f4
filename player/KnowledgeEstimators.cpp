/*
 * Estimates how one seat stands in a colour from two sources: bit masks of every seat's unplayed
 * cards from CurrentHandMasks, one bit per strength, and the observer's traces and played pile in
 * Knowledge(), which must already have been rebuilt for the decision. The counting helpers mask
 * and count those bits, and the Compute functions combine the counts and traces into shares. Each
 * public wrapper picks the matching row of a DecisionFigures table, through Knowledge().Decision
 * or FiguresOf, and hands it with a key and the computation to Remember, so repeated questions
 * within one decision can reuse a figure.
 */
#include "player/KnowledgeEstimators.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/DecisionFigures.h"
#include "player/HandStatistics.h"
#include "player/PlayerKnowledge.h"

#include <algorithm>

namespace ulvo {

namespace {

// Strength bits below a strength (bit s stands for strength s; strengths start at 1).
uint16_t BitsBelow(int16_t strength)
{
    // Example: strength 4 gives bits 1..3, binary 1110. Clearing bit 0 leaves no bit for a
    // strength 0, and strength 1 has nothing below it.
    if (strength <= 1) {
        return 0;
    }
    return static_cast<uint16_t>(((1u << std::min<int>(strength, 15)) - 1) & ~1u);
}

// Set bits of a strength mask (a plain sum: no library call on machines without the instruction).
int BitCount(uint16_t bits)
{
    // Adds the bits in pairs, then in groups of four, then in bytes; the last mask keeps 0..31,
    // which is enough for all 16 bits.
    bits = static_cast<uint16_t>(bits - ((bits >> 1) & 0x5555));
    bits = static_cast<uint16_t>((bits & 0x3333) + ((bits >> 2) & 0x3333));
    bits = static_cast<uint16_t>((bits + (bits >> 4)) & 0x0F0F);
    return (bits + (bits >> 8)) & 0x1F;
}

bool IsColour(int32_t colour)
{
    return colour >= 1 && colour <= 4;
}

// Unplayed cards of the colour in the other seats' hands among the strength bits.
int16_t CountOthersUnplayed(int16_t seat, int32_t colour, uint16_t bits)
{
    if (!IsColour(colour)) {
        return 0;
    }
    // The returned reference may point to scratch, so it is only used while scratch is in scope.
    HandMasks scratch;
    const HandMasks &hands = CurrentHandMasks(scratch);
    int16_t count = 0;
    // The asking seat's own mask is skipped; a seat outside 0..3 skips none of the four.
    for (int16_t other = 0; other < 4; ++other) {
        if (other != seat) {
            count = static_cast<int16_t>(
                count + BitCount(static_cast<uint16_t>(hands.Unplayed[other][colour] & bits)));
        }
    }
    return count;
}

// The row of a per-seat table of the decision under way (null without one, or for a seat that is
// not 0..3).
template <class Row> Row *RowOf(std::array<Row, 4> *table, int16_t seat)
{
    return table != nullptr && seat >= 0 && seat < 4 ? &(*table)[seat] : nullptr;
}

template <class Table> Table *TableOf(DecisionFigures *figures, Table DecisionFigures::*member)
{
    return figures != nullptr ? &(figures->*member) : nullptr;
}

const ColorTrace &Trace(int16_t observer, int16_t seat, int32_t colour)
{
    return Knowledge().ColorTraces[observer][seat][colour];
}

double ComputeOwnColorShare(int16_t seat, int32_t colour)
{
    // A colour the seat was dealt none of gives 0 even when others still hold it. Example: 3 own
    // unplayed cards and 6 elsewhere give 3/9.
    if (!SeatColorCards(seat, colour)) {
        return 0;
    }
    HandMasks scratch;
    const int own = BitCount(CurrentHandMasks(scratch).Unplayed.at(seat)[colour]);
    const int others = OthersColorCount(seat, colour);
    if (own == 0 && others == 0) {
        return 0;
    }
    return static_cast<double>(own) / (own + others);
}

double ComputeOwnCardsBeatShare(int16_t seat, int32_t colour)
{
    const ColorCollection *cards = SeatColorCards(seat, colour);
    if (!cards) {
        return 0;
    }
    const int16_t others = OthersColorCount(seat, colour);
    double sum = 0;
    int count = 0;
    for (const auto &card : cards->myColorCards) {
        // Played cards are skipped. When no outside card is unplayed, each own card adds 0 and the
        // mean is 0. Example: others hold 8, with 2 below one own card and 6 below another: (0.25
        // + 0.75) / 2 = 0.5.
        if (card->myPlayed) {
            continue;
        }
        if (others != 0) {
            sum += static_cast<double>(OthersLowerCount(seat, CardStrength(card->myIs), colour)) / others;
        }
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}

double ComputeCardBeatenShare(int16_t seat, int32_t card)
{
    const int32_t colour = GetColorOf(card);
    const int16_t others = OthersColorCount(seat, colour);
    if (others == 0) {
        return 0;
    }
    // Example: 8 outside unplayed cards, 6 of them lower, give 1 − 6/8 = 0.25.
    return 1 - static_cast<double>(OthersLowerCount(seat, CardStrength(card), colour)) / others;
}

double ComputePlayerColorStrength(int16_t observer, int16_t seat, int32_t colour)
{
    const ProgramGlobal &g = Global();
    const ColorTrace &record = Trace(observer, seat, colour);
    const TracedCards &pile = Knowledge().PlayedPile[colour];
    const double a = MeanStrengthShare(record.DiscardCards);
    const double b = MeanStrengthShare(record.PlayedCards);
    const double pileShare = MeanStrengthShare(pile);
    const double pileCount = pile.Count();
    // Here h and l describe the observer's hand, not the seat's, while a and b come from the
    // seat's trace.
    const double h = OwnColorShare(observer, colour);
    const double l = OwnCardsBeatShare(observer, colour);
    // Three halves are averaged: the observer's holding, the seat's discards (many discards and
    // low ones raise it), and the pile together with the seat's played cards.
    double e = ((l + h) / 2 + (record.DiscardNbr / 13.0 + (1 - a)) / 2 +
                ((1 - pileCount / 13 + pileShare) / 2 + b) / 2) /
               3;
    // A seat that led the colour gets a lead bonus on top, so the result can exceed 1 and
    // PlayerColorWeakness can go below 0.
    if (record.LedNbr != 0) {
        e = e + ((1 - g.PassIndex / 13.0) + static_cast<double>(record.OtherLedNbr) / record.LedNbr) / 2;
    }
    return e;
}

double ComputeColorOutlook(int16_t observer, int16_t seat, int32_t colour)
{
    const ProgramGlobal &g = Global();
    double r = 1 - OwnColorShare(observer, colour);
    double d = 1;
    // The lead rate is only added after a finished trick, which avoids dividing by zero; d counts
    // the terms summed in r.
    if (g.PassIndex != 0) {
        int leads = 0;
        for (int16_t other = 0; other < 4; ++other) {
            if (other != observer && other != seat) {
                leads += Trace(observer, other, colour).LedNbr;
            }
        }
        r = r + static_cast<double>(leads) / g.PassIndex;
        d = d + 1;
    }
    int discards = 0;
    for (int32_t c = 1; c <= 4; ++c) {
        discards += Trace(observer, seat, c).DiscardNbr;
    }
    if (discards != 0) {
        r = r + static_cast<double>(Trace(observer, seat, colour).DiscardNbr) / discards;
        d = d + 1;
    }
    // Example: an own share of 0.25 gives r 0.75; 2 leads in 4 tricks raise it to 1.25; 1 of 3
    // discards raises it to 1.58, and over d 3 that is about 0.53.
    return r / d;
}

} // namespace

int16_t OthersColorCount(int16_t seat, int32_t colour)
{
    // All sixteen bits select the other seats' unplayed cards of any strength.
    return CountOthersUnplayed(seat, colour, 0xFFFF);
}

int16_t OthersLowerCount(int16_t seat, int16_t strength, int32_t colour)
{
    return CountOthersUnplayed(seat, colour, BitsBelow(strength));
}

int16_t HoldsUnplayedStrength(int16_t seat, int16_t strength, int32_t colour)
{
    // A colour outside 1..4 or a strength outside 1..13 answers false without reading the masks.
    if (!IsColour(colour) || strength < 1 || strength > 13) {
        return kFalse;
    }
    HandMasks scratch;
    return Truth((CurrentHandMasks(scratch).Unplayed.at(seat)[colour] >> strength & 1) != 0);
}

double OwnColorShare(int16_t seat, int32_t colour)
{
    // Filed in the decision's table under the seat's row and the colour as key.
    auto *row = RowOf(TableOf(Knowledge().Decision, &DecisionFigures::OwnColorShare), seat);
    return Remember(row, colour, [&] { return ComputeOwnColorShare(seat, colour); });
}

double OwnCardsBeatShare(int16_t seat, int32_t colour)
{
    auto *row = RowOf(TableOf(Knowledge().Decision, &DecisionFigures::OwnCardsBeatShare), seat);
    return Remember(row, colour, [&] { return ComputeOwnCardsBeatShare(seat, colour); });
}

double CardBeatenShare(int16_t seat, int32_t card)
{
    // Filed by card in the seat's own figures, with no seat row.
    return Remember(TableOf(FiguresOf(seat), &DecisionFigures::CardBeatenShare), card,
                    [&] { return ComputeCardBeatenShare(seat, card); });
}

double MeanStrengthShare(const TracedCards &cards)
{
    if (cards.Count() == 0) {
        return 0;
    }
    double sum = 0;
    for (int32_t card : cards) {
        sum += CardStrength(card) / 13.0;
    }
    return sum / cards.Count();
}

double PlayerColorStrength(int16_t observer, int16_t seat, int32_t colour)
{
    auto *row = RowOf(TableOf(FiguresOf(observer), &DecisionFigures::PlayerColorStrength), seat);
    return Remember(row, colour, [&] { return ComputePlayerColorStrength(observer, seat, colour); });
}

double PlayerColorWeakness(int16_t observer, int16_t seat, int32_t colour)
{
    return 1 - PlayerColorStrength(observer, seat, colour);
}

double PlayerColorMark(int16_t observer, int16_t seat, int32_t colour)
{
    // For itself the observer uses what it knows of its own cards instead of an estimate.
    if (seat == observer) {
        return OwnCardsBeatShare(observer, colour);
    }
    return PlayerColorWeakness(observer, seat, colour);
}

double ColorOutlook(int16_t observer, int16_t seat, int32_t colour)
{
    auto *row = RowOf(TableOf(FiguresOf(observer), &DecisionFigures::ColorOutlook), seat);
    return Remember(row, colour, [&] { return ComputeColorOutlook(observer, seat, colour); });
}

} // namespace ulvo
