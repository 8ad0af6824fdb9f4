#include "player/KnowledgeEstimators.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/HandStatistics.h"
#include "player/PlayerKnowledge.h"

namespace ulvo {

namespace {

// Unplayed cards of the colour in the other seats' hands whose strength passes the test.
template <class Test> int16_t CountOthersUnplayed(int16_t seat, int32_t colour, Test test)
{
    int16_t count = 0;
    for (int16_t other = 0; other < 4; ++other) {
        if (other == seat) {
            continue;
        }
        if (const ColorCollection *cards = SeatColorCards(other, colour)) {
            for (const auto &card : cards->myColorCards) {
                if (!card->myPlayed && test(CardStrength(card->myIs))) {
                    ++count;
                }
            }
        }
    }
    return count;
}

int UnplayedCount(const ColorCollection &cards)
{
    int count = 0;
    for (const auto &card : cards.myColorCards) {
        if (!card->myPlayed) {
            ++count;
        }
    }
    return count;
}

const ColorTrace &Trace(int16_t observer, int16_t seat, int32_t colour)
{
    return Knowledge().ColorTraces[observer][seat][colour];
}

} // namespace

int16_t OthersColorCount(int16_t seat, int32_t colour)
{
    return CountOthersUnplayed(seat, colour, [](int16_t) { return true; });
}

int16_t OthersLowerCount(int16_t seat, int16_t strength, int32_t colour)
{
    return CountOthersUnplayed(seat, colour, [strength](int16_t other) { return other < strength; });
}

int16_t HoldsUnplayedStrength(int16_t seat, int16_t strength, int32_t colour)
{
    if (const ColorCollection *cards = SeatColorCards(seat, colour)) {
        for (const auto &card : cards->myColorCards) {
            if (CardStrength(card->myIs) == strength && !card->myPlayed) {
                return kTrue;
            }
        }
    }
    return kFalse;
}

double OwnColorShare(int16_t seat, int32_t colour)
{
    const ColorCollection *cards = SeatColorCards(seat, colour);
    if (!cards) {
        return 0;
    }
    const int own = UnplayedCount(*cards);
    const int others = OthersColorCount(seat, colour);
    if (own == 0 && others == 0) {
        return 0;
    }
    return static_cast<double>(own) / (own + others);
}

double OwnCardsBeatShare(int16_t seat, int32_t colour)
{
    const ColorCollection *cards = SeatColorCards(seat, colour);
    if (!cards) {
        return 0;
    }
    double sum = 0;
    int count = 0;
    for (const auto &card : cards->myColorCards) {
        if (card->myPlayed) {
            continue;
        }
        const int16_t others = OthersColorCount(seat, colour);
        if (others != 0) {
            sum += static_cast<double>(OthersLowerCount(seat, CardStrength(card->myIs), colour)) / others;
        }
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}

double CardBeatenShare(int16_t seat, int32_t card)
{
    const int32_t colour = GetColorOf(card);
    const int16_t others = OthersColorCount(seat, colour);
    if (others == 0) {
        return 0;
    }
    return 1 - static_cast<double>(OthersLowerCount(seat, CardStrength(card), colour)) / others;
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
    const ProgramGlobal &g = Global();
    const ColorTrace &record = Trace(observer, seat, colour);
    const TracedCards &pile = Knowledge().PlayedPile[colour];
    const double a = MeanStrengthShare(record.DiscardCards);
    const double b = MeanStrengthShare(record.PlayedCards);
    const double pileShare = MeanStrengthShare(pile);
    const double pileCount = pile.Count();
    const double h = OwnColorShare(observer, colour);
    const double l = OwnCardsBeatShare(observer, colour);
    double e = ((l + h) / 2 + (record.DiscardNbr / 13.0 + (1 - a)) / 2 +
                ((1 - pileCount / 13 + pileShare) / 2 + b) / 2) /
               3;
    if (record.LedNbr != 0) {
        e = e + ((1 - g.PassIndex / 13.0) + static_cast<double>(record.OtherLedNbr) / record.LedNbr) / 2;
    }
    return e;
}

double PlayerColorWeakness(int16_t observer, int16_t seat, int32_t colour)
{
    return 1 - PlayerColorStrength(observer, seat, colour);
}

double PlayerColorMark(int16_t observer, int16_t seat, int32_t colour)
{
    if (seat == observer) {
        return OwnCardsBeatShare(observer, colour);
    }
    return PlayerColorWeakness(observer, seat, colour);
}

double ColorOutlook(int16_t observer, int16_t seat, int32_t colour)
{
    const ProgramGlobal &g = Global();
    double r = 1 - OwnColorShare(observer, colour);
    double d = 1;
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
    return r / d;
}

} // namespace ulvo
