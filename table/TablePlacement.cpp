#include "table/TablePlacement.h"

#include "engine/Rounding.h"

#include <algorithm>
#include <cmath>

namespace ulvo {

namespace {

constexpr double kMinimumWindowSide = 1000;
constexpr int kTableEntriesRoom = 131;
constexpr int kHandPlaces = 13;
constexpr int kBottomRowFontSize = 9;
constexpr int kStatusFontSize = 8;
constexpr double kCaptionPadding = 170;

std::int32_t R(double value)
{
    return ulvo::ToInteger(value);
}

// Hidden-hand card shape as the hidden-hand control sizes itself.
constexpr double kHandCardHeightToWidth = 96.0 / 70.0;
constexpr double kHorizontalHandStep = 16.0 / 70.0;
constexpr double kVerticalHandStep = 14.0 / 96.0;

PlacementQuantities ComputeQuantities(const PlacementInput &in, const LayoutCoefficients &c)
{
    PlacementQuantities q;
    q.P = in.TwipsPerPixel;
    q.W = R(in.InteriorWidth);
    q.H = R(in.InteriorHeight);
    q.RM = R(q.W * c.RightMargOdd);
    q.LM = R(q.W * c.LeftMargOdd);
    q.TM = R(q.H * c.TopMargOdd);
    q.BM = R(q.H * c.BotMargOdd);
    q.UW = q.W - q.RM - q.LM;
    q.UH = q.H - q.TM - q.BM;
    q.CX = R(q.UW / 2.0 + q.RM);
    q.CY = R(q.UH / 2.0 + q.TM);
    q.CW = R(70 * q.P);
    q.CH = R(90 * q.P);
    q.SW = R(55 * q.P);
    q.SH = R(75 * q.P);
    q.OW = R(q.UW * c.OtherBigCardWOdd);
    q.OH = R(q.OW * c.OtherCardLToW);
    q.FW = R(q.UW * c.VerOtherBigCardWOdd);
    q.FH = R(q.FW * c.VerOtherCardLToW);
    q.MW = in.MarkerWidth;
    q.MH = in.MarkerHeight;
    q.SF = c.StreatchFactor;
    q.SideFan = (12 * c.OtherCardSplit + 1) * q.OH;
    q.FrontFan = (12 * c.VerOtherCardSplit + 1) * q.FW;
    q.HandSpan = (12 * c.CardSplit + 1) * q.CW;
    return q;
}

std::int32_t BottomRowHeight(const PlacementInput &in)
{
    return R(1.2 * in.TextHeight("Your Score", kBottomRowFontSize));
}

std::int16_t StatusLineHeight(const PlacementInput &in)
{
    return static_cast<std::int16_t>(R(in.TextHeight("Last Pass", kStatusFontSize) * 1.2));
}

// The tops of the horizontal rows that share the table's height with the layout columns.
struct RowTops
{
    std::int32_t HandRow = 0;
    std::int32_t HumanTwos = 0;
    std::int32_t FrontHand = 0;
    std::int32_t FrontTwos = 0;
    std::int32_t LayoutTop = 0;    // top of the highest layout place
    std::int32_t LayoutBottom = 0; // bottom of the lowest layout place
    // The layout columns: their middle and the step between places, in card heights.
    double LayoutMiddle = 0;
    double LayoutSplit = 0;
    // The trick places: the middle of the cross and the distance of each place from it.
    double TrickMiddle = 0;
    double TrickDistance = 0;
    // The human's hand: its middle and the step between its cards, in card widths; the middle of
    // the human's twos row.
    double HandMiddle = 0;
    double HandSplit = 0;
    double HumanTwosMiddle = 0;
    // The middle of the side seats' twos columns; the middle of the front hand across the table.
    double SideTwosMiddle = 0;
    double SideTwosGap = 0;
    double FrontMiddle = 0;
    // The front seat's twos: the middle of their row, and whether it stands beside the hand.
    double FrontTwosMiddle = 0;
    bool FrontTwosBeside = false;
};

double LayoutColumnHeight(const PlacementQuantities &q, double split)
{
    return (12 * split + 1) * q.CH;
}

std::int32_t LayoutPlaceTop(const PlacementQuantities &q, const RowTops &rows, int place)
{
    const double split = rows.LayoutSplit;
    return R(rows.LayoutMiddle + LayoutColumnHeight(q, split) / 2 - q.CH - place * split * q.CH);
}

RowTops ComputeRowTops(const PlacementQuantities &q, const LayoutCoefficients &c)
{
    RowTops rows;
    rows.HandRow = R(q.CY + q.UH / 2.0 * c.ZeroCardsOdd + q.SF);
    rows.HumanTwos = R(q.CY + q.UH / 2.0 * c.ZeroTwosOdd + q.SF);
    rows.FrontHand = R(q.CY - q.UH / 2.0 * c.VerHandCardsOdd - q.SF - q.FH);
    rows.FrontTwos = R(q.CY - q.UW * c.VerOthersTwosCardsOdd / 2 - q.SH - q.SF);
    rows.LayoutMiddle = q.CY;
    rows.LayoutSplit = c.RensCardSplit;
    rows.LayoutTop = LayoutPlaceTop(q, rows, 12);
    rows.LayoutBottom = LayoutPlaceTop(q, rows, 0) + q.CH;
    rows.TrickMiddle = q.CY;
    rows.TrickDistance = q.UH / 2.0 * c.GroundCardOdd;
    rows.HandMiddle = q.CX;
    rows.HandSplit = c.CardSplit;
    rows.HumanTwosMiddle = q.CX;
    rows.SideTwosMiddle = q.CY;
    rows.SideTwosGap = c.BetweenOtherTwosHOdd;
    rows.FrontMiddle = q.CX;
    rows.FrontTwosMiddle = q.CX;
    return rows;
}

bool IsWiderThanFourToThree(const PlacementInput &in)
{
    return in.ScreenWidth * 3 > in.ScreenHeight * 4;
}

// The coefficient sets were made for screens of 4:3 or narrower. On a wider screen the rows that
// share the table's height no longer fit where the formulas put them: the front seat's cards, a
// fraction of the width, outgrow the height, and on short screens the hand row runs into the
// status line. The fit keeps the card faces at their size and works from both ends:
// - the hand row (with its marker) stands clear of the status line, the human's twos above it;
// - the front hand, no taller than the room above the other rows, keeps its marker and crown
//   inside the window, its twos below it;
// - the layout columns, the side hands and the trick places share what lies between: each keeps
//   its place where that fits, moves only as far as it must, and shrinks (a smaller step between
//   the layout places, smaller side-hand cards, trick places closer together) before any row
//   leaves the window.
struct WideScreenRoom
{
    std::int32_t StatusTop = 0; // top of the status line
    double MarkerBelowRow = 0;  // how far the human's marker reaches below the hand row's top
};

// The step between layout places shrinks to 0.15 of a card (each covered card's corner index still
// shows whole) and, on the very shortest screens only, to 0.1 (the top of the index).
constexpr double kSmallLayoutSplit = 0.15;
constexpr double kSmallestLayoutSplit = 0.1;
// No card on the table is less than 24 pixels high: below that a hand no longer reads as cards.
constexpr double kSmallestCardPixels = 24;
// The front hand shrinks to fit above the rows below it, but to no less than half its size; below
// that its twos stand beside it and it takes the room they leave.
constexpr double kFrontHandLeastShare = 0.5;

// The narrowest card whose height, its width times the given ratio, is still the smallest allowed.
std::int32_t NarrowestCard(const PlacementQuantities &q, double heightToWidth)
{
    const double smallest = kSmallestCardPixels * q.P;
    auto width = static_cast<std::int32_t>(std::ceil(smallest / heightToWidth));
    while (width * heightToWidth < smallest)
        ++width;
    return width;
}

// The widest card, no narrower than the narrowest, whose rounded height fits the given room.
std::int32_t WidestCardWithin(double room, double heightToWidth, std::int32_t narrowest)
{
    auto width = static_cast<std::int32_t>(std::max(0.0, room) / heightToWidth);
    while (width > narrowest && R(width * heightToWidth) > room)
        --width;
    return std::max(width, narrowest);
}

// The lowest point of the front hand and of the marker and crown centred on it.
std::int32_t FrontBlockBottom(const PlacementQuantities &q, const RowTops &rows)
{
    return std::max(rows.FrontHand + q.FH, R(rows.FrontHand + q.FH / 2.0 + q.MH / 2));
}

// Narrows the front hand's cards to the given width (never widens them) and stands the hand on
// the given bottom, low enough that it and the marker and crown centred on it stay inside the
// window.
void SetFrontHand(PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c, std::int32_t widest,
                  std::int32_t bottom)
{
    if (widest < q.FW) {
        q.FW = widest;
        q.FH = R(q.FW * c.VerOtherCardLToW);
        q.FrontFan = (12 * c.VerOtherCardSplit + 1) * q.FW;
    }
    rows.FrontHand = std::max({bottom, q.FH, R(q.FH / 2.0 + q.MH / 2)}) - q.FH;
}

// The front seat's twos beside its hand: one row of crown, hand, marker and twos, centred on the
// table and standing between the side seats' twos columns; the hand's cards narrow to fit it.
void StandFrontTwosBesideTheFrontHand(PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c)
{
    const double twos = (4 + 3 * c.BetweenOtherTwosWOdd) * q.SW;
    const double gap = q.SW / 4.0;
    const double icon = (1 + c.IconWOdd) * q.MW;
    const double between = q.UW * c.OthersTwosCardsOdd + 2 * q.SF; // inside the twos columns
    const double fanRoom = between - 2 * gap - 2 * icon - gap - twos;
    const auto widest = static_cast<std::int32_t>(fanRoom / (12 * c.VerOtherCardSplit + 1));
    SetFrontHand(q, rows, c, std::max(widest, NarrowestCard(q, c.VerOtherCardLToW)), rows.FrontHand + q.FH);
    const double left = q.CX - (2 * icon + q.FrontFan + gap + twos) / 2;
    rows.FrontMiddle = left + icon + q.FrontFan / 2;
    rows.FrontTwosMiddle = left + 2 * icon + q.FrontFan + gap + twos / 2;
    rows.FrontTwos = std::max(0, std::min(rows.FrontHand, R(rows.FrontHand + q.FH / 2.0 - q.MH / 2)));
    rows.FrontTwosBeside = true;
}

// The front hand keeps its lower edge above the layout columns' top, its twos row below it, and
// shrinks to the room above; where it would shrink below half its size, its twos stand beside it
// instead and it takes the room they leave. No card shrinks below the smallest card.
void FitFrontRows(PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c, std::int32_t layoutTop)
{
    const auto bottomAbove = [&](std::int32_t lowest) {
        return std::max(0, std::min(rows.FrontHand + q.FH, lowest));
    };
    const auto widestWithin = [&](std::int32_t bottom) {
        return WidestCardWithin(bottom, c.VerOtherCardLToW, NarrowestCard(q, c.VerOtherCardLToW));
    };
    const std::int32_t twosBelow = bottomAbove(layoutTop - q.SH);
    if (twosBelow >= q.FH * kFrontHandLeastShare) {
        SetFrontHand(q, rows, c, widestWithin(twosBelow), twosBelow);
        rows.FrontTwos = std::max(FrontBlockBottom(q, rows), rows.FrontTwos);
        return;
    }
    const std::int32_t twosBeside = bottomAbove(layoutTop);
    SetFrontHand(q, rows, c, widestWithin(twosBeside), twosBeside);
    StandFrontTwosBesideTheFrontHand(q, rows, c);
}

// A band of the given height placed between top and bottom, as near to where it would stand as
// the room allows.
double PlaceBand(double wanted, double height, double top, double bottom)
{
    return std::max(top, std::min(wanted, bottom - height));
}

void FitLayoutColumns(const PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c, double top,
                      double bottom, double smallestSplit = kSmallLayoutSplit)
{
    double split = c.RensCardSplit;
    if (LayoutColumnHeight(q, split) > bottom - top)
        split = std::max(smallestSplit, ((bottom - top) / q.CH - 1) / 12);
    rows.LayoutSplit = split;
    const double height = LayoutColumnHeight(q, split);
    rows.LayoutMiddle = PlaceBand(rows.LayoutMiddle - height / 2, height, top, bottom) + height / 2;
    rows.LayoutTop = LayoutPlaceTop(q, rows, 12);
    rows.LayoutBottom = LayoutPlaceTop(q, rows, 0) + q.CH;
}

// The trick cross between top and bottom: closer together when it is too tall, never so close
// that its places or the contract's icon meet.
void FitTrickCross(const PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c, double top,
                   double bottom, std::int32_t frameBorder)
{
    const double reach = q.SF + q.CH + frameBorder; // beyond the distance, on each side
    const double closest = std::max({q.CW / 2.0, q.CH / 2.0, q.UW * c.CurrentGameIconWOdd / 2}) + frameBorder;
    double distance = rows.TrickDistance;
    if (2 * (distance + reach) > bottom - top)
        distance = std::max(closest, (bottom - top) / 2 - reach);
    rows.TrickDistance = distance;
    rows.TrickMiddle = PlaceBand(rows.TrickMiddle - distance - reach, 2 * (distance + reach), top, bottom) +
                       distance + reach;
}

// The side hands, centred on the table's middle with a marker or crown above and below, get
// smaller cards when a full hand would not fit between the window's top and the hand row.
void FitSideHands(PlacementQuantities &q, const LayoutCoefficients &c, double bottom)
{
    const double icons = 2 * (1 + c.IconHOdd) * q.MH;
    const double room = 2 * std::min(static_cast<double>(q.CY), bottom - q.CY) - icons;
    if (q.SideFan <= room)
        return;
    const double fan = 12 * c.OtherCardSplit + 1;
    // The control draws a side hand's cards upright: their height is the width times its own ratio.
    q.OW = WidestCardWithin(room / fan, c.OtherCardLToW, NarrowestCard(q, kHandCardHeightToWidth));
    q.OH = R(q.OW * c.OtherCardLToW);
    q.SideFan = fan * q.OH;
}

// Where the human's twos find no room above the hand row, they stand in it, at its right end, and
// the hand closes up (a smaller step between its cards) to leave them that room.
bool FitHumanTwosBesideTheHand(const PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c)
{
    const double twos = (4 + 3 * c.ZeroBetweenTwosWOdd) * q.SW;
    const double gap = q.SW / 4.0;
    const double markerRoom = (1 + c.IconWOdd) * q.MW;
    const double crownRoom = (1 + c.IconWOdd) * q.MW;
    const double twosLeft = q.W - gap - twos;
    const double handRoom = twosLeft - gap - crownRoom - markerRoom;
    const double split = std::min(c.CardSplit, (handRoom / q.CW - 1) / 12);
    if (split <= 0)
        return false;
    rows.HandSplit = split;
    rows.HandMiddle = markerRoom + handRoom / 2;
    rows.HumanTwosMiddle = twosLeft + twos / 2;
    rows.HumanTwos = rows.HandRow;
    return true;
}

void FitWideScreen(PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c,
                   const WideScreenRoom &room, std::int32_t frameBorder)
{
    rows.HandRow = std::min(rows.HandRow, R(room.StatusTop - room.MarkerBelowRow));
    rows.HumanTwos = std::min(rows.HumanTwos, rows.HandRow - q.SH);
    FitFrontRows(q, rows, c, rows.LayoutTop);
    const double top = std::max(rows.FrontTwos + q.SH, FrontBlockBottom(q, rows));
    FitLayoutColumns(q, rows, c, top, rows.HumanTwos);
    if (rows.LayoutBottom > rows.HumanTwos && FitHumanTwosBesideTheHand(q, rows, c))
        FitLayoutColumns(q, rows, c, top, rows.HandRow);
    if (rows.LayoutBottom > std::min(rows.HumanTwos, rows.HandRow)) {
        StandFrontTwosBesideTheFrontHand(q, rows, c);
        const double bandBottom = std::max(rows.FrontTwos + q.SH, FrontBlockBottom(q, rows));
        FitLayoutColumns(q, rows, c, bandBottom, std::min(rows.HumanTwos, rows.HandRow),
                         kSmallestLayoutSplit);
    }
    if (!rows.FrontTwosBeside)
        rows.FrontTwos = std::max(FrontBlockBottom(q, rows), std::min(rows.FrontTwos, rows.LayoutTop - q.SH));
    // The side seats' twos columns end above the hand row; on the shortest screens their cards
    // close up to fit above it.
    rows.SideTwosGap = std::clamp((rows.HandRow / static_cast<double>(q.SH) - 4) / 3, 0.0, rows.SideTwosGap);
    const double sideTwos = (4 + 3 * rows.SideTwosGap) * q.SH;
    rows.SideTwosMiddle = std::max(sideTwos / 2, std::min(rows.SideTwosMiddle, rows.HandRow - sideTwos / 2));
    if (rows.HumanTwos != rows.HandRow)
        rows.HumanTwos = std::max(rows.LayoutBottom, std::min(rows.HumanTwos, rows.HandRow - q.SH));
    FitTrickCross(q, rows, c, FrontBlockBottom(q, rows), rows.HandRow, frameBorder);
    FitSideHands(q, c, rows.HandRow);
}

// Builds the placement table group by group, in the order the window applies it.
class PlacementBuilder
{
public:
    PlacementBuilder(const PlacementInput &in, const LayoutCoefficients &c, PlacementQuantities &q,
                     const RowTops &rows, std::vector<PlacementEntry> &out)
        : in_(in), c_(c), q_(q), rows_(rows), out_(out)
    {
    }

    void Build()
    {
        HumanHand();
        HumanMarkerAndCrown();
        HumanTwos();
        TrickPlaces();
        HiddenHands();
        OthersTwos();
        LayoutPlaces();
        out_.push_back({"Image1", false, 0, 0, 0, q_.W, q_.H});
        BottomRow();
        StatusLine();
        CentreImage("ImageDeadGame", c_.DeadEndWOdd);
        CentreImage("ImageGameType", c_.CurrentGameIconWOdd);
    }

private:
    PlacementEntry &Add(std::string_view name, int index, std::int32_t left, std::int32_t top,
                        std::int32_t width, std::int32_t height)
    {
        out_.push_back({name, true, static_cast<std::int16_t>(index), left, top, width, height});
        return out_.back();
    }

    // Markers and crowns are never resized; their entries carry the marker's size for reference.
    void AddIcon(std::string_view name, int index, double left, double top)
    {
        PlacementEntry &e = Add(name, index, R(left), R(top), R(q_.MW), R(q_.MH));
        e.KeepWidth = true;
        e.KeepHeight = true;
    }

    void HumanHand()
    {
        const std::int32_t top = rows_.HandRow;
        const double split = rows_.HandSplit;
        const double span = (12 * split + 1) * q_.CW;
        for (int k = 0; k < kHandPlaces; ++k) {
            Add("UserControl11", k, R(rows_.HandMiddle + span / 2 - q_.CW - k * q_.CW * split), top, q_.CW,
                q_.CH);
        }
    }

    void HumanMarkerAndCrown()
    {
        const PlacementEntry first = out_[0];
        const PlacementEntry last = out_[kHandPlaces - 1];
        AddIcon("PointIcon", 0, last.Left - (1 + c_.IconWOdd) * q_.MW, last.Top + q_.CH / 2.0 + q_.MH / 2);
        AddIcon("ImageKing", 0, first.Left + q_.CW + c_.IconWOdd * q_.MW,
                first.Top + q_.CH / 2.0 - q_.MH / 2);
    }

    void HumanTwos()
    {
        const double gap = c_.ZeroBetweenTwosWOdd;
        const std::int32_t top = rows_.HumanTwos;
        for (int j = 0; j < 4; ++j) {
            Add("UserControl11", 13 + j,
                R(rows_.HumanTwosMiddle - (4 + 3 * gap) * q_.SW / 2 + j * (1 + gap) * q_.SW), top, q_.SW,
                q_.SH);
        }
    }

    void TrickPlaces()
    {
        const double g = rows_.TrickDistance;
        const double sf = q_.SF;
        const double cy = rows_.TrickMiddle;
        const std::int32_t lefts[4] = {R(q_.CX - q_.CW / 2.0), R(q_.CX + g + sf), R(q_.CX - q_.CW / 2.0),
                                       R(q_.CX - g - sf - q_.CW)};
        const std::int32_t tops[4] = {R(cy + g + sf), R(cy - q_.CH / 2.0), R(cy - g - sf - q_.CH),
                                      R(cy - q_.CH / 2.0)};
        for (int seat = 0; seat < 4; ++seat) {
            Add("UserControl12", seat, lefts[seat], tops[seat], q_.CW, q_.CH);
            const std::int32_t b = in_.FrameBorder[seat];
            Add("ShapeCardFrame", seat, lefts[seat] - b, tops[seat] - b, q_.CW + 2 * b, q_.CH + 2 * b);
        }
    }

    void SideHand(int control, double left)
    {
        PlacementEntry &hand = Add("UserControl21", control, R(left), R(q_.CY - q_.SideFan / 2), q_.OW,
                                   R(VerticalHandLength(q_.OW, kHandPlaces)));
        hand.KeepHeight = true;
    }

    void HiddenHands()
    {
        const double sf = q_.SF;
        const double below = q_.CY + q_.SideFan / 2 + c_.IconHOdd * q_.MH;
        const double above = q_.CY - q_.SideFan / 2 - (1 + c_.IconHOdd) * q_.MH;

        SideHand(0, q_.CX + q_.UW / 2.0 * c_.HandCardsOdd + sf);
        const double rightIcon = out_.back().Left + q_.OW / 2.0 - q_.MW / 2;
        AddIcon("PointIcon", 1, rightIcon, below);
        AddIcon("ImageKing", 1, rightIcon, above);

        const double fx = rows_.FrontMiddle;
        PlacementEntry &front = Add("UserControl21", 1, R(fx - q_.FrontFan / 2), rows_.FrontHand,
                                    R(HorizontalHandLength(q_.FH, kHandPlaces)), q_.FH);
        front.KeepWidth = true;
        const double frontIconTop = front.Top + q_.FH / 2.0 - q_.MH / 2;
        AddIcon("PointIcon", 2, fx + q_.FrontFan / 2 + c_.IconWOdd * q_.MW, frontIconTop);
        AddIcon("ImageKing", 2, fx - q_.FrontFan / 2 - (1 + c_.IconWOdd) * q_.MW, frontIconTop);

        SideHand(2, q_.CX - q_.UW / 2.0 * c_.HandCardsOdd - sf - q_.OW);
        const double leftIcon = out_.back().Left + q_.OW / 2.0 - q_.MW / 2;
        AddIcon("PointIcon", 3, leftIcon, above);
        AddIcon("ImageKing", 3, leftIcon, below);
    }

    void OthersTwos()
    {
        const double sf = q_.SF;
        const double gapH = rows_.SideTwosGap;
        const double gapW = c_.BetweenOtherTwosWOdd;
        const std::int32_t rightLeft = R(q_.CX + q_.UW * c_.OthersTwosCardsOdd / 2 + sf);
        const std::int32_t leftLeft = R(q_.CX - q_.UW * c_.OthersTwosCardsOdd / 2 - sf - q_.SW);
        const std::int32_t frontTop = rows_.FrontTwos;
        for (int k = 0; k < 12; ++k) {
            const int seat = k / 4 + 1;
            const int r = k % 4;
            const std::int32_t columnTop =
                R(rows_.SideTwosMiddle - (4 + 3 * gapH) * q_.SH / 2 + r * (1 + gapH) * q_.SH);
            if (seat == 2) {
                Add("TwosControl", k,
                    R(rows_.FrontTwosMiddle + (4 + 3 * gapW) * q_.SW / 2 - q_.SW - r * (1 + gapW) * q_.SW),
                    frontTop, q_.SW, q_.SH);
            } else {
                Add("TwosControl", k, seat == 1 ? rightLeft : leftLeft, columnTop, q_.SW, q_.SH);
            }
        }
    }

    void LayoutPlaces()
    {
        const double d = q_.UW / 2.0 * c_.RensCardsOdd;
        for (int k = 0; k < 52; ++k) {
            const int s = k / 13;
            const int m = k % 13;
            // The two middle columns stand D + 2 x SF apart, the outer pairs D.
            const double sf = s < 2 ? q_.SF : -q_.SF;
            Add("RensControlSbat", k, R(q_.CX + sf + 1.5 * d + q_.CW - s * (d + q_.CW)),
                LayoutPlaceTop(q_, rows_, m), q_.CW, q_.CH);
        }
    }

    void BottomRow()
    {
        static constexpr std::string_view kValueFields[6] = {
            "TeamOneText", "TeamZeroText", "GameNumberText", "GameTypeText", "SetNumberText", "SetOwnerText"};
        static constexpr double kShares[6] = {0.15, 0.1, 0.1, 0.25, 0.1, 0.3};
        q_.LH = BottomRowHeight(in_);

        std::int32_t captionWidths[6];
        float captionSum = 0; // single precision, as the row's running sum has always been kept
        for (int i = 0; i < 6; ++i) {
            captionWidths[i] = R(in_.TextWidth(in_.Captions[i], kBottomRowFontSize) + kCaptionPadding);
            captionSum += captionWidths[i];
        }
        std::int32_t left = q_.W;
        for (int i = 0; i < 6; ++i) {
            const std::int32_t valueWidth = R((q_.W - static_cast<double>(captionSum)) * kShares[i]);
            left -= valueWidth;
            BottomRowEntry(kValueFields[i], left, valueWidth);
            left -= captionWidths[i];
            BottomRowEntry(BottomRowCaptionLabels[i], left, captionWidths[i]);
        }
    }

    void BottomRowEntry(std::string_view name, std::int32_t left, std::int32_t width)
    {
        out_.push_back(
            {name, false, 0, left, q_.H - q_.LH, width, q_.LH, false, false, true, kBottomRowFontSize});
    }

    void StatusLine()
    {
        q_.LH2 = StatusLineHeight(in_);
        const std::int32_t top = q_.H - q_.LH2 - q_.LH;
        const std::int32_t buttonWidth = R(q_.W / 5.0);
        out_.push_back(
            {"LabelLastPass", false, 0, 0, top, buttonWidth, q_.LH, false, false, true, kStatusFontSize});
        out_.push_back({"LabelStatus", false, 0, buttonWidth, top, q_.W - buttonWidth, q_.LH, false, false,
                        true, kStatusFontSize});
    }

    void CentreImage(std::string_view name, double share)
    {
        const std::int32_t side = R(q_.UW * share);
        out_.push_back({name, false, 0, R(q_.CX - side / 2.0), R(q_.CY - side / 2.0), side, side});
    }

    const PlacementInput &in_;
    const LayoutCoefficients &c_;
    PlacementQuantities &q_;
    const RowTops &rows_;
    std::vector<PlacementEntry> &out_;
};

} // namespace

const PlacementEntry *TablePlacement::Find(std::string_view name, int index) const
{
    for (const PlacementEntry &e : Entries) {
        if (e.ControlName == name && (!e.IsArray || e.Index == index)) {
            return &e;
        }
    }
    return nullptr;
}

double VerticalHandLength(double width, int cards)
{
    return ((cards - 1) * kVerticalHandStep + 1) * (width * kHandCardHeightToWidth);
}

double HorizontalHandLength(double height, int cards)
{
    return ((cards - 1) * kHorizontalHandStep + 1) * (height / kHandCardHeightToWidth);
}

TablePlacement ComputeTablePlacement(const PlacementInput &input, LayoutCoefficients &coefficients)
{
    TablePlacement result;
    if (input.WindowHeight < kMinimumWindowSide || input.WindowWidth < kMinimumWindowSide) {
        return result;
    }
    result.Ran = true;
    result.CoefficientSet =
        LoadFittingCoefficientSet(coefficients, input.ScreenWidth, input.TwipsPerPixel, input.RemotePlay);
    result.WindowWidth = input.ScreenWidth;
    result.WindowHeight = input.ScreenHeight * coefficients.FormHOdd;
    result.Q = ComputeQuantities(input, coefficients);
    RowTops rows = ComputeRowTops(result.Q, coefficients);
    result.WideScreenFitted = IsWiderThanFourToThree(input);
    if (result.WideScreenFitted) {
        const PlacementQuantities &q = result.Q;
        WideScreenRoom room;
        room.StatusTop = q.H - StatusLineHeight(input) - BottomRowHeight(input);
        room.MarkerBelowRow = std::max<double>(q.CH, q.CH / 2.0 + 1.5 * q.MH);
        FitWideScreen(result.Q, rows, coefficients, room,
                      *std::max_element(input.FrameBorder.begin(), input.FrameBorder.end()));
    }
    result.Entries.reserve(kTableEntriesRoom);
    PlacementBuilder(input, coefficients, result.Q, rows, result.Entries).Build();
    return result;
}

} // namespace ulvo
