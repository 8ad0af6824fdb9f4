#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ulvo {

// The named numbers the table layout is built from: how far each group of controls lies from the
// table centre and how large the computer seats' hands and the centre images are. Five built-in
// sets exist, picked by the screen width and by remote play; the layout tuner may freeze them.
struct LayoutCoefficients
{
    double ZeroCardsOdd = 0;
    double ZeroTwosOdd = 0;
    double GroundCardOdd = 0;
    double RensCardsOdd = 0;
    double RensCardWOdd = 0;
    double HandCardsOdd = 0;
    double VerHandCardsOdd = 0;
    double OthersTwosCardsOdd = 0;
    double StreatchFactor = 0;
    double IconHOdd = 0;
    double IconWOdd = 0;
    double IconLToW = 0;
    double IconSizeWOdd = 0;
    double RightMargOdd = 0;
    double LeftMargOdd = 0;
    double TopMargOdd = 0;
    double BotMargOdd = 0;
    double ZeroBetweenTwosWOdd = 0;
    double BetweenOtherTwosHOdd = 0;
    double BetweenOtherTwosWOdd = 0;
    double SamllCardWOdd = 0;
    double BigCardWOdd = 0;
    double CardLToW = 0;
    double SmallCardLToW = 0;
    double RensCardLToW = 0;
    double OtherCardLToW = 0;
    double CardSplit = 0;
    double OtherBigCardWOdd = 0;
    double OtherCardSplit = 0;
    double VerOtherCardSplit = 0;
    double VerOtherCardLToW = 0;
    double VerOtherBigCardWOdd = 0;
    double RensCardSplit = 0;
    double VerOthersTwosCardsOdd = 0;
    double CurrentGameIconWOdd = 0;
    double DeadEndWOdd = 0;
    double FormHOdd = 0;

    // Set once the layout tuner has opened: from then on no built-in set is loaded again, so the
    // tuner's edits stay in force (-1 true, 0 false).
    std::int16_t LayoutTunerOpen = 0;
};

constexpr int LayoutCoefficientCount = 37;

// A coefficient reached by its name, as the tuner does it.
struct LayoutCoefficientName
{
    std::string_view Name;
    double LayoutCoefficients::*Member;
};

// The program's one set of coefficients with its LayoutTunerOpen, for the whole run: every table
// window lays itself out from it, so a relaunched table keeps what the tuner has edited.
LayoutCoefficients &ProgramLayoutCoefficients();

// The 37 names in their canonical order.
const std::array<LayoutCoefficientName, LayoutCoefficientCount> &LayoutCoefficientNames();

// The coefficient with this exact name (case and blanks count), or nullptr.
double *FindLayoutCoefficient(LayoutCoefficients &coefficients, std::string_view name);

// The set (1 to 5) that fits a screen of this width in twips, at this many twips per pixel.
int ChooseCoefficientSet(double screenWidthTwips, double twipsPerPixel, bool remotePlay);

// Writes all 37 values of set 1 to 5.
void LoadCoefficientSet(LayoutCoefficients &coefficients, int set);

// The first step of every layout run: loads the fitting set unless the tuner is open.
// Returns the set loaded, or 0 when the tuner kept the current values.
int LoadFittingCoefficientSet(LayoutCoefficients &coefficients, double screenWidthTwips, double twipsPerPixel,
                              bool remotePlay);

} // namespace ulvo
