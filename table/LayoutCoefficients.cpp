/*
 * Keeps five built-in sets of the 37 layout coefficients as rows by set, and reaches each
 * coefficient through one table that pairs a name with a member pointer. Lookup by name and set
 * loading both use that table. ChooseCoefficientSet turns the screen width and remote play into a
 * set number, LoadCoefficientSet copies that column into a LayoutCoefficients, and
 * LoadFittingCoefficientSet does both unless the tuner flag is set. Loading pairs row i of kSets
 * with entry i of the names table, so the two must keep the same order.
 */
#include "table/LayoutCoefficients.h"

namespace ulvo {

namespace {

// One column per built-in set, the rows in the canonical order. The trailing digits of some values
// are part of the sets as they stand.
constexpr double kSets[LayoutCoefficientCount][5] = {
    {0.6565, 0.6565, 0.6755, 0.7095, 0.7095},      // ZeroCardsOdd
    {0.534, 0.534, 0.534, 0.469, 0.469},           // ZeroTwosOdd
    {0.184, 0.184, 0.184, 0.159, 0.159},           // GroundCardOdd
    {0.131, 0.131, 0.131, 0.12, 0.12},             // RensCardsOdd
    {0.089, 0.089, 0.089, 0.07, 0.07},             // RensCardWOdd
    {0.752, 0.752, 0.752, 0.727, 0.727},           // HandCardsOdd
    {0.716, 0.716, 0.716, 0.716, 0.716},           // VerHandCardsOdd
    {0.613, 0.613, 0.613, 0.547, 0.547},           // OthersTwosCardsOdd
    {0, 0, 0, 0, 0},                               // StreatchFactor
    {0.169, 0.169, 0.169, 0.2, 0.2},               // IconHOdd
    {0.179, 0.179, 0.179, 0.2, 0.178200000000001}, // IconWOdd
    {1, 1, 1, 1, 1},                               // IconLToW
    {0, 0, 0, 0.01, 0.0122},                       // IconSizeWOdd
    {0.00699999999999992, 0.00699999999999992, 0.00699999999999992, 0.00699999999999992,
     0.00699999999999992}, // RightMargOdd
    {0.00099999999999992, 0.00099999999999992, 0.00099999999999992, 0.00599999999999992,
     0.00599999999999992},               // LeftMargOdd
    {0, 0, 0, 0, 0},                     // TopMargOdd
    {0.095, 0.095, 0.095, 0.1, 0.1},     // BotMargOdd
    {0.2, 0.2, 0.2, 0.2, 0.2},           // ZeroBetweenTwosWOdd
    {0.1, 0.1, 0.1, 0.1, 0.1},           // BetweenOtherTwosHOdd
    {0.2, 0.2, 0.2, 0.2, 0.2},           // BetweenOtherTwosWOdd
    {0.063, 0.063, 0.063, 0.055, 0.055}, // SamllCardWOdd
    {0.0900000000000002, 0.0900000000000002, 0.0900000000000002, 0.0700000000000002,
     0.0700000000000002},                // BigCardWOdd
    {1.316, 1.316, 1.316, 1.316, 1.316}, // CardLToW
    {1.316, 1.316, 1.316, 1.316, 1.316}, // SmallCardLToW
    {1.223, 1.223, 1.223, 1.234, 1.234}, // RensCardLToW
    {1.37199999999998, 1.37199999999998, 1.37199999999998, 1.37199999999998,
     1.37199999999998},                             // OtherCardLToW
    {0.741, 0.741, 0.741, 1.021, 1.021},            // CardSplit
    {0.068, 0.068, 0.068, 0.068, 0.068},            // OtherBigCardWOdd
    {0.14583, 0.14583, 0.14583, 0.14583, 0.14583},  // OtherCardSplit
    {0.26457, 0.26457, 0.26457, 0.22857, 0.22857},  // VerOtherCardSplit
    {1.38001, 1.38001, 1.38001, 1.38001, 1.38001},  // VerOtherCardLToW
    {0.063, 0.063, 0.063, 0.063, 0.063},            // VerOtherBigCardWOdd
    {0.2, 0.2, 0.2, 0.2, 0.2},                      // RensCardSplit
    {0.374, 0.374, 0.374, 0.303, 0.303},            // VerOthersTwosCardsOdd
    {0.03, 0.045, 0.045, 0.03, 0.0353000000000001}, // CurrentGameIconWOdd
    {0.061, 0.061, 0.061, 0.059, 0.059},            // DeadEndWOdd
    {1, 1, 0.954, 1, 0.952},                        // FormHOdd
};
// Compared in pixels times twips per pixel, so the choice does not depend on the screen's DPI.
constexpr int kScreen1024Wide = 1024;
constexpr int kScreen800Wide = 800;

} // namespace

LayoutCoefficients &ProgramLayoutCoefficients()
{
    // A function-local static, built on the first call and shared by every caller for the rest of
    // the run. All its values are zero until a set is loaded.
    static LayoutCoefficients coefficients;
    return coefficients;
}

const std::array<LayoutCoefficientName, LayoutCoefficientCount> &LayoutCoefficientNames()
{
    using C = LayoutCoefficients;
    // Entry order must match the rows of kSets one for one, because LoadCoefficientSet pairs them
    // by index.
    static const std::array<LayoutCoefficientName, LayoutCoefficientCount> names = {{
        {"ZeroCardsOdd", &C::ZeroCardsOdd},
        {"ZeroTwosOdd", &C::ZeroTwosOdd},
        {"GroundCardOdd", &C::GroundCardOdd},
        {"RensCardsOdd", &C::RensCardsOdd},
        {"RensCardWOdd", &C::RensCardWOdd},
        {"HandCardsOdd", &C::HandCardsOdd},
        {"VerHandCardsOdd", &C::VerHandCardsOdd},
        {"OthersTwosCardsOdd", &C::OthersTwosCardsOdd},
        {"StreatchFactor", &C::StreatchFactor},
        {"IconHOdd", &C::IconHOdd},
        {"IconWOdd", &C::IconWOdd},
        {"IconLToW", &C::IconLToW},
        {"IconSizeWOdd", &C::IconSizeWOdd},
        {"RightMargOdd", &C::RightMargOdd},
        {"LeftMargOdd", &C::LeftMargOdd},
        {"TopMargOdd", &C::TopMargOdd},
        {"BotMargOdd", &C::BotMargOdd},
        {"ZeroBetweenTwosWOdd", &C::ZeroBetweenTwosWOdd},
        {"BetweenOtherTwosHOdd", &C::BetweenOtherTwosHOdd},
        {"BetweenOtherTwosWOdd", &C::BetweenOtherTwosWOdd},
        {"SamllCardWOdd", &C::SamllCardWOdd},
        {"BigCardWOdd", &C::BigCardWOdd},
        {"CardLToW", &C::CardLToW},
        {"SmallCardLToW", &C::SmallCardLToW},
        {"RensCardLToW", &C::RensCardLToW},
        {"OtherCardLToW", &C::OtherCardLToW},
        {"CardSplit", &C::CardSplit},
        {"OtherBigCardWOdd", &C::OtherBigCardWOdd},
        {"OtherCardSplit", &C::OtherCardSplit},
        {"VerOtherCardSplit", &C::VerOtherCardSplit},
        {"VerOtherCardLToW", &C::VerOtherCardLToW},
        {"VerOtherBigCardWOdd", &C::VerOtherBigCardWOdd},
        {"RensCardSplit", &C::RensCardSplit},
        {"VerOthersTwosCardsOdd", &C::VerOthersTwosCardsOdd},
        {"CurrentGameIconWOdd", &C::CurrentGameIconWOdd},
        {"DeadEndWOdd", &C::DeadEndWOdd},
        {"FormHOdd", &C::FormHOdd},
    }};
    return names;
}

double *FindLayoutCoefficient(LayoutCoefficients &coefficients, std::string_view name)
{
    for (const auto &entry : LayoutCoefficientNames()) {
        // Exact comparison over the names in order, with the first match winning. The returned
        // pointer addresses a field of the caller's object and lives as long as that object.
        if (entry.Name == name) {
            return &(coefficients.*entry.Member);
        }
    }
    // Any misspelt or differently cased name ends here.
    return nullptr;
}

// At 15 twips per pixel, a 1024-pixel screen is 15360 twips and gives set 4, or 5 with remote
// play. An 800-pixel screen, 12000 twips, gives set 2 without remote play. Any other width gives
// 1, or 3 with remote play, so remote play never picks set 2.
int ChooseCoefficientSet(double screenWidthTwips, double twipsPerPixel, bool remotePlay)
{
    // Exact comparison: the width in twips is a whole number of pixels times the twips per pixel.
    if (screenWidthTwips == kScreen1024Wide * twipsPerPixel) {
        return remotePlay ? 5 : 4;
    }
    if (remotePlay) {
        return 3;
    }
    return screenWidthTwips == kScreen800Wide * twipsPerPixel ? 2 : 1;
}

void LoadCoefficientSet(LayoutCoefficients &coefficients, int set)
{
    const auto &names = LayoutCoefficientNames();
    for (int row = 0; row < LayoutCoefficientCount; ++row) {
        // The set is 1-based and must be 1 to 5. Column set - 1 is read for every row, so all 37
        // fields are overwritten.
        coefficients.*names[row].Member = kSets[row][set - 1];
    }
}

int LoadFittingCoefficientSet(LayoutCoefficients &coefficients, double screenWidthTwips, double twipsPerPixel,
                              bool remotePlay)
{
    // Any nonzero value keeps the current values untouched and reports 0, including the -1 the
    // header calls true.
    if (coefficients.LayoutTunerOpen) {
        return 0;
    }
    const int set = ChooseCoefficientSet(screenWidthTwips, twipsPerPixel, remotePlay);
    LoadCoefficientSet(coefficients, set);
    return set;
}

} // namespace ulvo
