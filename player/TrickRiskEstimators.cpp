/*
 * Answers trick and card-location questions for one observer, reading the trick on the table, the
 * observer's own cards and the per-seat colour traces. Each public function puts a memo in front
 * of a private Compute function, stored in the observer's DecisionFigures when it has one.
 * FindBest and NextStrengthOut are shared by the two trick estimates: the first finds the card now
 * winning, and the second checks whether any stronger card of that colour is still out.
 */
#include "player/TrickRiskEstimators.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "player/DecisionFigures.h"
#include "player/GameKnowledge.h"
#include "player/HandStatistics.h"
#include "player/KnowledgeEstimators.h"
#include "player/PlayerKnowledge.h"
#include "player/PlayerMind.h"

#include <vector>

namespace ulvo {

namespace {

// The winning card of a trick so far. When every entry is off-colour it keeps its zero defaults.
struct BestCard
{
    int16_t strength = 0;
    int16_t winner = 0;
    int32_t colour = 0;
};

// The strongest entry not marked off-colour; a later entry replaces it only when stronger.
BestCard FindBest(const std::vector<TrickCard> &entries, int count)
{
    BestCard best;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const TrickCard &entry = entries[i];
        const int16_t strength = CardStrength(entry.CardCode);
        // Strict comparison, so a tie keeps the earlier entry, the one laid first.
        if (!entry.OffColor && (!found || strength > best.strength)) {
            best = {strength, entry.Seat, entry.ColorCode};
            found = true;
        }
    }
    return best;
}

bool Friend(int16_t observer, int16_t seat)
{
    return Global().PlayersMinds(observer).IsFriend(seat) != 0;
}

bool Void(int16_t observer, int16_t seat, int32_t colour)
{
    return Knowledge().ColorTraces[observer][seat][colour].IsVoid != 0;
}

double Weak(int16_t observer, int16_t seat, int32_t colour)
{
    return PlayerColorWeakness(observer, seat, colour);
}

// 0 when the winner is a friend of the observer, 1 otherwise. It is used once no later card can
// change the winner.
double TakenBy(int16_t observer, int16_t winner)
{
    return Friend(observer, winner) ? 0 : 1;
}

// The lowest strength above b of the colour that passes no "out of play" test, 14 past the ace.
template <class OutOfPlay> int16_t NextStrengthOut(int16_t b, OutOfPlay outOfPlay)
{
    // Example: with b = 10 (jack), a played queen (11) and an unplayed king (12), it returns 12.
    // When 11, 12 and 13 are all out of play it returns 14.
    int16_t j = static_cast<int16_t>(b + 1);
    while (j <= 13 && outOfPlay(j)) {
        ++j;
    }
    return j;
}

// The observer's own hearts: 0 none, else whether it holds the king and the guarded ace.
double OwnOldHartMark(int16_t observer)
{
    const ColorCollection *hearts = SeatColorCards(observer, ColorHart);
    if (!hearts) {
        return 0;
    }
    bool aceUnplayed = false;
    for (const auto &card : hearts->myColorCards) {
        if (card->myIs == mycnstOldHart) {
            return 1.2;
        }
        aceUnplayed = aceUnplayed || (card->myIs == mycnstAceHart && !card->myPlayed);
    }
    // The guarded ace counts only when the observer holds it unplayed with at most three hearts in
    // all.
    if (aceUnplayed && hearts->myColorCards.Count() <= 3) {
        return 1.15;
    }
    return -1.0;
}

bool HoldsStrength(const ColorCollection *cards, int16_t strength)
{
    if (cards) {
        for (const auto &card : cards->myColorCards) {
            if (CardStrength(card->myIs) == strength) {
                return true;
            }
        }
    }
    return false;
}

double ComputeCurrentTrickRisk(int16_t observer)
{
    std::vector<TrickCard> entries;
    const int16_t n = CurrentTrickInPlayOrder(entries);
    // An empty table (0) or a full one (4) gives no risk before the observer lays.
    if (n < 1 || n > 3) {
        return 0;
    }
    const BestCard best = FindBest(entries, n);
    const int16_t next = NextPlayer(observer);
    const int16_t afterNext = NextPlayer(next);
    // Three cards down means the observer lays last, so the current winner stands.
    if (n == 3) {
        return TakenBy(observer, best.winner);
    }
    const int16_t j =
        NextStrengthOut(best.strength, [&](int16_t s) { return IsStrengthPlayed(s, best.colour); });
    if (n == 2) {
        // Nothing stronger is left, or the next seat cannot follow, so the current winner stands.
        if (j == 14 || Void(observer, next, best.colour)) {
            return TakenBy(observer, best.winner);
        }
        if (!Friend(observer, best.winner)) {
            return 1;
        }
        if (OthersLowerCount(observer, best.strength, best.colour) != 0) {
            return Weak(observer, next, best.colour);
        }
        return OthersColorCount(observer, best.colour) != 0 ? 1 : 0;
    }
    // n == 1: the observer lays second; the led card is the best.
    if (j == 14) {
        return 1;
    }
    if (Void(observer, next, best.colour) && Void(observer, afterNext, best.colour)) {
        return 1;
    }
    if (!Friend(observer, afterNext) || Void(observer, afterNext, best.colour)) {
        return 1;
    }
    return Weak(observer, next, best.colour);
}

double ComputeOpponentTakesTrick(int16_t observer, int32_t card)
{
    std::vector<TrickCard> entries;
    int16_t n = CurrentTrickInPlayOrder(entries);
    // A finished trick counts as empty, so the card is treated as a new lead.
    if (n == 4) {
        n = 0;
    }
    // Drops any extra entries so that the card under test is exactly entry m-1.
    entries.resize(n);
    TrickCard own;
    own.CardCode = card;
    own.Seat = observer;
    own.ColorCode = GetColorOf(card);
    entries.push_back(own);
    const int m = n + 1;
    const BestCard best = FindBest(entries, m);
    const int16_t next = NextPlayer(observer);
    const int16_t afterNext = NextPlayer(next);
    const int16_t j = NextStrengthOut(best.strength, [&](int16_t s) {
        // Strengths the observer holds itself also count as out, because the observer cannot lay
        // them against its own card.
        return HoldsUnplayedStrength(observer, s, best.colour) || IsStrengthPlayed(s, best.colour);
    });
    if (j == 14 || m == 4) {
        return TakenBy(observer, best.winner);
    }
    const bool winnerFriend = Friend(observer, best.winner);
    if (m == 3) {
        if (!winnerFriend) {
            return 1;
        }
        return Void(observer, next, best.colour) ? 0 : Weak(observer, next, best.colour);
    }
    if (m == 2) {
        if (winnerFriend) {
            return Void(observer, next, best.colour) ? 0 : Weak(observer, next, best.colour);
        }
        if (!Friend(observer, afterNext) || Void(observer, afterNext, best.colour)) {
            return 1;
        }
        // Both later seats may still overtake. The next seat's weakness is offset by the
        // partner's, so the result can fall outside 0..1.
        return Weak(observer, next, best.colour) + 0.5 - Weak(observer, afterNext, best.colour);
    }
    // m == 1: the observer leads the card.
    if (OthersLowerCount(observer, CardStrength(card), GetColorOf(card)) != 0) {
        return 0;
    }
    if (!Friend(observer, afterNext) || Void(observer, afterNext, best.colour)) {
        return 1;
    }
    return Weak(observer, afterNext, best.colour);
}

double ComputeQueenHolderChance(int16_t observer, int16_t seat, int32_t colour)
{
    // Strength 11 is the queen: once it is played, no seat holds it.
    if (IsStrengthPlayed(11, colour)) {
        return 0;
    }
    const ColorCollection *own = SeatColorCards(observer, colour);
    if (seat == observer) {
        return HoldsStrength(own, 11) ? 1 : 0;
    }
    // When the observer holds the queen, no other seat can.
    if (HoldsStrength(own, 11)) {
        return 0;
    }
    const PlayerKnowledge &k = Knowledge();
    const ColorTrace &record = k.ColorTraces[observer][seat][colour];
    const int16_t leads = k.PlayerTraces[seat].LedNbr;
    double x = 0;
    if (leads != 0) {
        // The difference is cast to int16_t before the division. Example: OtherLedNbr 3, LedNbr 1
        // and 4 leads give 0.5, and a led king or ace adds 0.5, giving 1.0.
        x = static_cast<double>(static_cast<int16_t>(record.OtherLedNbr - record.LedNbr)) / leads;
    }
    const bool highLead = record.LedCards.HoldsStrength(12) || record.LedCards.HoldsStrength(13);
    return x + (highLead ? 1 : 0) / 2.0;
}

double ComputeOldHartMark(int16_t observer, int16_t seat)
{
    if (seat == observer) {
        return OwnOldHartMark(observer);
    }
    const ProgramGlobal &g = Global();
    if (HoldsCard(observer, mycnstOldHart) != 0) {
        return -1.0;
    }
    const ColorTrace &record = Knowledge().ColorTraces[observer][seat][ColorHart];
    const PlayerTrace &player = Knowledge().PlayerTraces[seat];
    if (record.IsVoid || record.DiscardNbr != 0) {
        return -1.0;
    }
    const bool heartFirst = player.FirstLedColor == ColorHart;
    // The set owner is judged before the led-ace check, so it gets only -1.1 or 1.19.
    if (seat == g.SetOwner) {
        return heartFirst ? -1.1 : 1.19;
    }
    // base is used only when none of the ace, dump or likely-king tests applies.
    const double base = heartFirst ? -1.0 : 1.0;
    if (record.LedCards.Holds(mycnstAceHart)) {
        return 1.0;
    }
    if (player.KingDumpPassed) {
        return -1.0;
    }
    if (player.KingLikely) {
        return 1.19;
    }
    return base;
}

} // namespace

double CurrentTrickRisk(int16_t observer)
{
    DecisionFigures *figures = FiguresOf(observer);
    // Without figures nothing is stored, and the value is computed on every call.
    if (figures == nullptr) {
        return ComputeCurrentTrickRisk(observer);
    }
    if (!figures->CurrentTrickRisk) {
        figures->CurrentTrickRisk = ComputeCurrentTrickRisk(observer);
    }
    return *figures->CurrentTrickRisk;
}

double OpponentTakesTrick(int16_t observer, int32_t card)
{
    DecisionFigures *figures = FiguresOf(observer);
    return Remember(figures ? &figures->OpponentTakesTrick : nullptr, card,
                    [&] { return ComputeOpponentTakesTrick(observer, card); });
}

double QueenHolderChance(int16_t observer, int16_t seat, int32_t colour)
{
    DecisionFigures *figures = FiguresOf(observer);
    // Only seats 0..3 have a memo row.
    auto *row = figures != nullptr && seat >= 0 && seat < 4 ? &figures->QueenHolderChance[seat] : nullptr;
    return Remember(row, colour, [&] { return ComputeQueenHolderChance(observer, seat, colour); });
}

double OldHartMark(int16_t observer, int16_t seat)
{
    DecisionFigures *figures = FiguresOf(observer);
    return Remember(figures ? &figures->OldHartMark : nullptr, seat,
                    [&] { return ComputeOldHartMark(observer, seat); });
}

double QueenTrickRisk(int16_t observer, int32_t card)
{
    std::vector<TrickCard> entries;
    const int16_t n = CurrentTrickInPlayOrder(entries);
    bool queenFound = false;
    bool queenByFriend = false;
    // Only the first on-colour queen in the trick counts.
    for (int i = 0; i < n && !queenFound; ++i) {
        if (!entries[i].OffColor && IsQueen(entries[i].CardCode)) {
            queenFound = true;
            queenByFriend = Friend(observer, entries[i].Seat);
        }
    }
    if (OpponentTakesTrick(observer, card) == 1) {
        return 1;
    }
    // When no queen lies on the table, three cards down means the observer lays last into the
    // trick.
    if (queenFound ? queenByFriend : n == 3) {
        return 1;
    }
    const int32_t colour = GetColorOf(card);
    if (HoldsUnplayedStrength(observer, 11, colour) || PlayedInEarlierTrick(11, colour)) {
        return 1;
    }
    // entries[0] is the led card; with n 1 or 2 it exists, and a void next seat cannot follow the
    // lead.
    if ((n == 1 || n == 2) && Void(observer, NextPlayer(observer), entries[0].ColorCode)) {
        return 1;
    }
    return 0;
}

} // namespace ulvo
