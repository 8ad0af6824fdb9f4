#include "table/TablePlacement.h"

#include "engine/Rounding.h"

#include <algorithm>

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

// The tops of the horizontal rows that share the table's height with the layout columns.
struct RowTops
{
    std::int32_t HandRow = 0;
    std::int32_t HumanTwos = 0;
    std::int32_t FrontHand = 0;
    std::int32_t FrontTwos = 0;
    std::int32_t LayoutTop = 0;    // top of the highest layout place
    std::int32_t LayoutBottom = 0; // bottom of the lowest layout place
};

std::int32_t LayoutPlaceTop(const PlacementQuantities &q, const LayoutCoefficients &c, int place)
{
    const double split = c.RensCardSplit;
    return R(q.CY + (12 * split + 1) * q.CH / 2 - q.CH - place * split * q.CH);
}

RowTops ComputeRowTops(const PlacementQuantities &q, const LayoutCoefficients &c)
{
    RowTops rows;
    rows.HandRow = R(q.CY + q.UH / 2.0 * c.ZeroCardsOdd + q.SF);
    rows.HumanTwos = R(q.CY + q.UH / 2.0 * c.ZeroTwosOdd + q.SF);
    rows.FrontHand = R(q.CY - q.UH / 2.0 * c.VerHandCardsOdd - q.SF - q.FH);
    rows.FrontTwos = R(q.CY - q.UW * c.VerOthersTwosCardsOdd / 2 - q.SH - q.SF);
    rows.LayoutTop = LayoutPlaceTop(q, c, 12);
    rows.LayoutBottom = LayoutPlaceTop(q, c, 0) + q.CH;
    return rows;
}

bool IsWiderThanFourToThree(const PlacementInput &in)
{
    return in.ScreenWidth * 3 > in.ScreenHeight * 4;
}

// The coefficient sets were made for screens of 4:3 or narrower. On a wider screen the front
// seat's card size and its twos' offset, both fractions of the width, outgrow the height, and the
// human's twos meet the hand row. Only those rows move, and only as far as it takes:
// - the front hand keeps its lower edge but is no taller than the room above it (smaller cards);
// - the front twos go between the front hand and the highest layout place;
// - the human's twos go between the lowest layout place and the hand row, and the hand row
//   (with its marker and crown) moves down when the twos do not fit above it.
void FitWideScreen(PlacementQuantities &q, RowTops &rows, const LayoutCoefficients &c)
{
    const std::int32_t frontBottom = std::max(0, std::min(rows.FrontHand + q.FH, rows.LayoutTop - q.SH));
    if (frontBottom < q.FH) {
        q.FW = static_cast<std::int32_t>(frontBottom / c.VerOtherCardLToW);
        while (R(q.FW * c.VerOtherCardLToW) > frontBottom) {
            --q.FW;
        }
        q.FH = R(q.FW * c.VerOtherCardLToW);
        q.FrontFan = (12 * c.VerOtherCardSplit + 1) * q.FW;
    }
    rows.FrontHand = frontBottom - q.FH;
    rows.FrontTwos = std::max(frontBottom, std::min(rows.FrontTwos, rows.LayoutTop - q.SH));

    rows.HandRow = std::max(rows.HandRow, rows.LayoutBottom + q.SH);
    rows.HumanTwos = std::max(rows.LayoutBottom, std::min(rows.HumanTwos, rows.HandRow - q.SH));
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
        for (int k = 0; k < kHandPlaces; ++k) {
            Add("UserControl11", k, R(q_.CX + q_.HandSpan / 2 - q_.CW - k * q_.CW * c_.CardSplit), top, q_.CW,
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
            Add("UserControl11", 13 + j, R(q_.CX - (4 + 3 * gap) * q_.SW / 2 + j * (1 + gap) * q_.SW), top,
                q_.SW, q_.SH);
        }
    }

    void TrickPlaces()
    {
        const double g = q_.UH / 2.0 * c_.GroundCardOdd;
        const double sf = q_.SF;
        const std::int32_t lefts[4] = {R(q_.CX - q_.CW / 2.0), R(q_.CX + g + sf), R(q_.CX - q_.CW / 2.0),
                                       R(q_.CX - g - sf - q_.CW)};
        const std::int32_t tops[4] = {R(q_.CY + g + sf), R(q_.CY - q_.CH / 2.0), R(q_.CY - g - sf - q_.CH),
                                      R(q_.CY - q_.CH / 2.0)};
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

        PlacementEntry &front = Add("UserControl21", 1, R(q_.CX - q_.FrontFan / 2), rows_.FrontHand,
                                    R(HorizontalHandLength(q_.FH, kHandPlaces)), q_.FH);
        front.KeepWidth = true;
        const double frontIconTop = front.Top + q_.FH / 2.0 - q_.MH / 2;
        AddIcon("PointIcon", 2, q_.CX + q_.FrontFan / 2 + c_.IconWOdd * q_.MW, frontIconTop);
        AddIcon("ImageKing", 2, q_.CX - q_.FrontFan / 2 - (1 + c_.IconWOdd) * q_.MW, frontIconTop);

        SideHand(2, q_.CX - q_.UW / 2.0 * c_.HandCardsOdd - sf - q_.OW);
        const double leftIcon = out_.back().Left + q_.OW / 2.0 - q_.MW / 2;
        AddIcon("PointIcon", 3, leftIcon, above);
        AddIcon("ImageKing", 3, leftIcon, below);
    }

    void OthersTwos()
    {
        const double sf = q_.SF;
        const double gapH = c_.BetweenOtherTwosHOdd;
        const double gapW = c_.BetweenOtherTwosWOdd;
        const std::int32_t rightLeft = R(q_.CX + q_.UW * c_.OthersTwosCardsOdd / 2 + sf);
        const std::int32_t leftLeft = R(q_.CX - q_.UW * c_.OthersTwosCardsOdd / 2 - sf - q_.SW);
        const std::int32_t frontTop = rows_.FrontTwos;
        for (int k = 0; k < 12; ++k) {
            const int seat = k / 4 + 1;
            const int r = k % 4;
            const std::int32_t columnTop = R(q_.CY - (4 + 3 * gapH) * q_.SH / 2 + r * (1 + gapH) * q_.SH);
            if (seat == 2) {
                Add("TwosControl", k, R(q_.CX + (4 + 3 * gapW) * q_.SW / 2 - q_.SW - r * (1 + gapW) * q_.SW),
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
                LayoutPlaceTop(q_, c_, m), q_.CW, q_.CH);
        }
    }

    void BottomRow()
    {
        static constexpr std::string_view kValueFields[6] = {
            "TeamOneText", "TeamZeroText", "GameNumberText", "GameTypeText", "SetNumberText", "SetOwnerText"};
        static constexpr double kShares[6] = {0.15, 0.1, 0.1, 0.25, 0.1, 0.3};
        q_.LH = R(1.2 * in_.TextHeight("Your Score", kBottomRowFontSize));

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
        q_.LH2 = static_cast<std::int16_t>(R(in_.TextHeight("Last Pass", kStatusFontSize) * 1.2));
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
        FitWideScreen(result.Q, rows, coefficients);
    }
    result.Entries.reserve(kTableEntriesRoom);
    PlacementBuilder(input, coefficients, result.Q, rows, result.Entries).Build();
    return result;
}

} // namespace ulvo
