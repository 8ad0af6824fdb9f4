#pragma once

#include "table/LayoutCoefficients.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo {

// The geometry of every control of the table window, computed from the screen, the window's
// interior and the layout coefficients. Pure arithmetic in twips: the window applies the result
// to its real controls (hide the visible ones, set Height, Width, font size, Top, Left, show again).

// The caption labels of the bottom row whose current captions the layout measures, in this order.
inline constexpr std::array<std::string_view, 6> BottomRowCaptionLabels = {
    "LabelTeamOne", "LabelTeamZero", "LabelGameNumber", "LabelGameType", "LabelSetNumber", "LabelSetOwner"};

struct PlacementInput
{
    // The screen in twips and its horizontal twips per pixel (used for vertical sizes too).
    double ScreenWidth = 0;
    double ScreenHeight = 0;
    double TwipsPerPixel = 15;
    // The window's own outer size (the size guard) and its interior (client) size, in twips.
    double WindowWidth = 0;
    double WindowHeight = 0;
    double InteriorWidth = 0;
    double InteriorHeight = 0;
    bool RemotePlay = false;
    // Current size of the human's turn marker PointIcon(0), in twips, unrounded.
    double MarkerWidth = 0;
    double MarkerHeight = 0;
    // Border width of ShapeCardFrame(0..3), added as that many twips.
    std::array<std::int16_t, 4> FrameBorder = {2, 2, 2, 2};
    // Current captions of BottomRowCaptionLabels, in that order.
    std::array<std::string, 6> Captions;
    // Text extent in the window's own face at the given point size, not bold, in twips.
    std::function<double(std::string_view text, int pointSize)> TextWidth;
    std::function<double(std::string_view text, int pointSize)> TextHeight;
};

// One control to place. Name and Index address it as the window's controls are addressed.
struct PlacementEntry
{
    std::string_view ControlName;
    bool IsArray = true;
    std::int16_t Index = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool KeepWidth = false;
    bool KeepHeight = false;
    bool SetFont = false;
    std::int16_t FontSize = 0;
};

// The quantities every formula starts from (all twips).
struct PlacementQuantities
{
    double P = 0;
    std::int32_t W = 0, H = 0;
    std::int32_t RM = 0, LM = 0, TM = 0, BM = 0;
    std::int32_t UW = 0, UH = 0;
    std::int32_t CX = 0, CY = 0;
    std::int32_t CW = 0, CH = 0;
    std::int32_t SW = 0, SH = 0;
    std::int32_t OW = 0, OH = 0;
    std::int32_t FW = 0, FH = 0;
    double MW = 0, MH = 0;
    double SF = 0;
    double SideFan = 0, FrontFan = 0, HandSpan = 0;
    std::int32_t LH = 0;
    std::int16_t LH2 = 0;
};

struct TablePlacement
{
    // False when the size guard stopped the run: nothing is to change, not even the coefficients.
    bool Ran = false;
    // The set loaded (1 to 5), or 0 when the layout tuner kept the current values.
    int CoefficientSet = 0;
    // The window: at 0,0, the screen's width, the screen's height times FormHOdd (twips).
    double WindowLeft = 0, WindowTop = 0, WindowWidth = 0, WindowHeight = 0;
    // The window's own font after the run.
    int WindowFontSize = 8;
    bool WindowFontBold = false;
    // True when the screen is wider than the layout was made for and some places were moved to
    // keep every control inside the window and clear of the others.
    bool WideScreenFitted = false;
    PlacementQuantities Q;
    // In the order the window applies them (117 entries).
    std::vector<PlacementEntry> Entries;

    // The entry of a control (Index ignored for a single control), or nullptr.
    const PlacementEntry *Find(std::string_view name, int index = 0) const;
};

// One run of the table layout. Loads the fitting coefficient set first unless the tuner is open.
TablePlacement ComputeTablePlacement(const PlacementInput &input, LayoutCoefficients &coefficients);

// Length in twips of a face-down hand of n cards once its control has sized itself: the height
// of a vertical hand of the given width, the width of a horizontal hand of the given height.
double VerticalHandLength(double width, int cards);
double HorizontalHandLength(double height, int cards);

} // namespace ulvo
