// The contract a computer set owner plays next: the remaining contract with the best hand mark.
#include "player/PlayerMind.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "player/HandStatistics.h"

namespace ulvo {

namespace {

// Per-contract scaling constants; a mark is multiplied by their reciprocals.
constexpr double DinarScale = 0.537393856143856;
// Each mark is divided by its contract's constant (that is, multiplied by its reciprocal), which
// puts marks for different contracts on one scale before they are compared.
constexpr double GirlsScale = 0.639194139194139;
constexpr double OldHartScale = 0.586147186147186;
constexpr double LatchScale = 0.60515873015873;
constexpr double RensScale = 0.771164021164021;

// Cover and rank shares span strengths 1 through 13.
constexpr int16_t Lowest = 1;
constexpr int16_t Highest = 13;

// The seat's cover share of a colour over all strengths.
double Cover(int16_t seat, int32_t colour)
{
    return OwnCardsCoverShare(seat, colour, Lowest, Highest);
}

double Rank(int16_t seat, int32_t colour)
{
    return OwnCardsRankShare(seat, colour, Lowest, Highest);
}

double MeanCover(int16_t seat)
{
    return (Cover(seat, ColorBaston) + Cover(seat, ColorDinar) + Cover(seat, ColorHart) +
            Cover(seat, ColorSbat)) /
           4;
}

bool PlayedInSet(int32_t contract)
{
    // A non-positive game index means nothing counts as played, so every contract stays a
    // candidate.
    if (Global().GameIndex <= 0) {
        return false;
    }
    auto set = CurrentSet();
    if (!set) {
        return false;
    }
    // A contract counts as played when any game in the current set has its type.
    for (const auto &played : set->games) {
        if (played->gameType == contract) {
            return true;
        }
    }
    return false;
}

} // namespace

// Only the first n values are compared, and never more than 4. Because best starts at 0, negative
// values are floored: MaxMark(2, −0.3, −0.1, …) is 0. Ties go to the later value.
double PlayerMind::MaxMark(int16_t n, double a, double b, double c, double d) const
{
    const double values[] = {a, b, c, d};
    double best = 0.0;
    for (int i = 0; i < n && i < 4; ++i) {
        if (values[i] >= best) {
            best = values[i];
        }
    }
    return best;
}

int32_t PlayerMind::PickBestContract(const std::vector<int32_t> &candidates, const std::vector<double> &marks)
{
    double best = 0.0;
    int32_t choice = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Because of <=, a later candidate with an equal mark replaces an earlier one, and a mark
        // of exactly 0 is still taken.
        if (best <= marks[i]) {
            best = marks[i];
            choice = candidates[i];
        }
    }
    // An empty candidate list returns 0.
    if (choice != 0 || candidates.empty()) {
        return choice;
    }
    // Every remaining mark is below 0 (a hand of top cards): the match still needs a contract,
    // so take the least negative one, ties again to the later candidate.
    size_t least = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
        if (marks[least] <= marks[i]) {
            least = i;
        }
    }
    return candidates[least];
}

int32_t PlayerMind::ChooseContract()
{
    // Crazy mode offers only the layout game and Crazy; otherwise the layout game comes first
    // among the five contracts, which matters because ties go to the later candidate.
    const bool crazy = Global().CrazyMode != 0;
    const std::vector<int32_t> order =
        crazy ? std::vector<int32_t>{GameRens, GameCrasy}
              : std::vector<int32_t>{GameRens, GameGirls, GameOld, GameLatch, GameDinar};
    std::vector<int32_t> candidates;
    std::vector<double> marks;
    for (int32_t contract : order) {
        // Contracts already played in this set are left out, so candidates and marks stay the same
        // length and stay aligned.
        if (PlayedInSet(contract)) {
            continue;
        }
        candidates.push_back(contract);
        if (contract == GameCrasy) {
            const double girls = ThGetGameSelMark(GameGirls);
            const double latch = ThGetGameSelMark(GameLatch);
            const double oldHart = ThGetGameSelMark(GameOld);
            const double dinar = ThGetGameSelMark(GameDinar);
            // Crazy's mark is the plain mean of the four trick-contract marks, each already scaled
            // by its own constant.
            marks.push_back((girls + dinar + latch + oldHart) / 4);
        } else {
            marks.push_back(ThGetGameSelMark(contract));
        }
    }
    return PickBestContract(candidates, marks);
}

double PlayerMind::ThGetGameSelMark(int32_t TheGame)
{
    switch (TheGame) {
    case GameDinar:
        return DinarSelMark();
    case GameGirls:
        return GirlsSelMark();
    case GameOld:
        return OldHartSelMark();
    case GameLatch:
        // Latch uses the mean cover share of the four colours, scaled.
        return MeanCover(MyNbr) * (1 / LatchScale);
    case GameRens:
        return RensSelMark();
    default:
        return 0;
    }
}

double PlayerMind::DinarSelMark() const
{
    const int16_t seat = MyNbr;
    const double m = MeanCover(seat);
    const double t = MaxMark(3, ColorShapeMark(seat, ColorBaston), ColorShapeMark(seat, ColorHart),
                             ColorShapeMark(seat, ColorSbat), 0);
    const double length = ColorLength(seat, ColorDinar);
    // Diamond length blends the mean cover with the best shape mark among the other colours. For
    // example, length 4, m 0.6 and t 0.9 give (9/13 × 0.6 + 4/13 × 0.9) / 2 ≈ 0.346.
    const double u = ((1 - length / 13) * m + length * t / 13) / 2;
    return ((Cover(seat, ColorDinar) + u) / 2) * (1 / DinarScale);
}

double PlayerMind::GirlsSelMark() const
{
    const int16_t seat = MyNbr;
    const double t = MaxMark(4, ColorShapeMark(seat, ColorBaston), ColorShapeMark(seat, ColorSbat),
                             ColorShapeMark(seat, ColorDinar), ColorShapeMark(seat, ColorHart));
    // If the given card is held, the colour counts by shape and length; if not, it counts by
    // cover.
    auto term = [&](int32_t colour, int32_t queen) {
        const double holds = HoldsCard(seat, queen);
        return holds * t * ColorLength(seat, colour) / 13 + (1 - holds) * Cover(seat, colour);
    };
    const double dinar = term(ColorDinar, 2);
    const double hart = term(ColorHart, 15);
    const double sbat = term(ColorSbat, 28);
    const double baston = term(ColorBaston, 41);
    return ((dinar + sbat + hart + baston) / 4) * (1 / GirlsScale);
}

double PlayerMind::OldHartSelMark() const
{
    const int16_t seat = MyNbr;
    // The held-king branch returns its product without the OldHartScale division.
    if (HoldsCard(seat, mycnstOldHart) == 1) {
        const double r = (Rank(seat, ColorBaston) + Rank(seat, ColorDinar) + Rank(seat, ColorHart) +
                          Rank(seat, ColorSbat)) /
                         4;
        const double m = MeanCover(seat);
        const double a = MaxMark(2, r, m, 0, 0);
        const double b = MaxMark(4, ColorShapeMark(seat, ColorBaston), ColorShapeMark(seat, ColorSbat),
                                 ColorShapeMark(seat, ColorDinar), ColorShapeMark(seat, ColorHart));
        // A held king of hearts is weighed unscaled.
        return a * b * ColorLength(seat, ColorHart) / 13;
    }
    const double m = (Cover(seat, ColorBaston) + Cover(seat, ColorDinar) + Cover(seat, ColorSbat)) / 3;
    // f falls as the seat holds more cards above the given card relative to cards below it.
    const double f = 1 - OwnHigherCount(seat, mycnstOldHart) / (OwnLowerCount(seat, mycnstOldHart) + 1);
    return (f * m) * (1 / OldHartScale);
}

double PlayerMind::RensSelMark() const
{
    const int16_t seat = MyNbr;
    auto colourValue = [&](int32_t colour, int32_t jack) {
        const double length = ColorLength(seat, colour);
        const double holdsJack = HoldsCard(seat, jack);
        const double m1 = LowestStrengthShare(seat, colour);
        const double m2 = (1 - ColorGapCount(seat, colour) / 6) * length / 13;
        const double m3 = holdsJack * length / 13 + (1 - length / 13) * (1 - holdsJack) * m1;
        const double m4 = (m1 + m2) / 2;
        // Each colour takes the best of m1, m3 and m4, floored at 0 by MaxMark.
        return MaxMark(3, m1, m3, m4, 0);
    };
    const double sbat = colourValue(ColorSbat, 29);
    const double baston = colourValue(ColorBaston, 42);
    const double dinar = colourValue(ColorDinar, 3);
    const double hart = colourValue(ColorHart, 16);
    return ((baston + sbat + dinar + hart) / 4) * (1 / RensScale);
}

} // namespace ulvo
