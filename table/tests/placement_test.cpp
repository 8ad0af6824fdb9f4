#include "table/TablePlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ulvo;

constexpr double kTwipsPerPixel = 15;
constexpr int kMenuPixels = 21;

// A screen of the given pixels at 15 twips per pixel, the window across it below a menu bar.
// Text is measured as 100 twips per character at any size, 225 twips high at size 9 and 195 at 8.
PlacementInput Screen(int widthPx, int heightPx, int menuPx = kMenuPixels, double markerPx = 32)
{
    PlacementInput in;
    in.TwipsPerPixel = kTwipsPerPixel;
    in.ScreenWidth = widthPx * kTwipsPerPixel;
    in.ScreenHeight = heightPx * kTwipsPerPixel;
    in.WindowWidth = in.ScreenWidth;
    in.WindowHeight = in.ScreenHeight;
    in.InteriorWidth = in.ScreenWidth;
    in.InteriorHeight = (heightPx - menuPx) * kTwipsPerPixel;
    in.MarkerWidth = markerPx * kTwipsPerPixel;
    in.MarkerHeight = markerPx * kTwipsPerPixel;
    in.Captions = {"Time", "Your Score", "Game Nbr.", "Game", "Set Nbr.", "Set Owner"};
    in.TextWidth = [](std::string_view text, int) { return 100.0 * text.size(); };
    in.TextHeight = [](std::string_view, int pointSize) { return pointSize == 9 ? 225.0 : 195.0; };
    return in;
}

struct Box
{
    int Left, Top, Width, Height;
};

Box At(const TablePlacement &p, std::string_view name, int index = 0)
{
    const PlacementEntry *e = p.Find(name, index);
    EXPECT_NE(e, nullptr) << name << "(" << index << ")";
    return e ? Box{e->Left, e->Top, e->Width, e->Height} : Box{};
}

void ExpectPlace(const TablePlacement &p, std::string_view name, int index, int left, int top)
{
    const Box b = At(p, name, index);
    EXPECT_EQ(b.Left, left) << name << "(" << index << ") Left";
    EXPECT_EQ(b.Top, top) << name << "(" << index << ") Top";
}

TablePlacement Place(const PlacementInput &in)
{
    LayoutCoefficients c;
    return ComputeTablePlacement(in, c);
}

// The offscreen screen, 800 x 800 pixels: set 2. Interior 12000 x 11685 twips.
//   RM = R(12000 x 0.00699999999999992) = 84, LM = R(11.99...) = 12, TM = 0, BM = R(11685 x 0.095) = 1110
//   UW = 11904, UH = 10575, CX = R(5952 + 84) = 6036, CY = R(5287.5) = 5288 (half to the even 5288)
//   CW = 1050, CH = 1350, SW = 825, SH = 1125
TEST(TablePlacement, Offscreen800x800ByHand)
{
    const TablePlacement p = Place(Screen(800, 800));
    ASSERT_TRUE(p.Ran);
    EXPECT_EQ(p.CoefficientSet, 2);
    EXPECT_FALSE(p.WideScreenFitted);
    EXPECT_EQ(p.Entries.size(), 117u);
    EXPECT_EQ(p.Q.CX, 6036);
    EXPECT_EQ(p.Q.CY, 5288);

    // Hand: HandSpan = (12 x 0.741 + 1) x 1050 = 10386.6; Top = R(5288 + 5287.5 x 0.6565) = R(8759.24)
    ExpectPlace(p, "UserControl11", 0, 10179, 8759); // R(6036 + 5193.3 - 1050)
    ExpectPlace(p, "UserControl11", 12, 843, 8759);  // R(10179.3 - 12 x 1050 x 0.741)
    ExpectPlace(p, "UserControl11", 13, 4138, 8112); // R(6036 - 4.6 x 825 / 2), R(5288 + 5287.5 x 0.534)
    EXPECT_EQ(At(p, "UserControl11", 0).Width, 1050);
    EXPECT_EQ(At(p, "UserControl11", 16).Width, 825);

    // Trick places, G = 5287.5 x 0.184 = 972.9
    ExpectPlace(p, "UserControl12", 0, 5511, 6261); // R(6036 - 525), R(5288 + 972.9)
    ExpectPlace(p, "UserControl12", 1, 7009, 4613); // R(6036 + 972.9), R(5288 - 675)
    ExpectPlace(p, "UserControl12", 2, 5511, 2965); // R(5288 - 972.9 - 1350)
    ExpectPlace(p, "UserControl12", 3, 4013, 4613); // R(6036 - 972.9 - 1050)
    const Box frame = At(p, "ShapeCardFrame", 2);
    EXPECT_EQ(frame.Left, 5509);
    EXPECT_EQ(frame.Top, 2963);
    EXPECT_EQ(frame.Width, 1054);

    // Hidden hands: OW = R(11904 x 0.068) = 809, OH = R(809 x 1.372) = 1110, SideFan = 2.74996 x 1110;
    // FW = R(749.952) = 750, FH = R(1035.0075) = 1035, FrontFan = 4.17484 x 750 = 3131.13
    ExpectPlace(p, "UserControl21", 0, 10512, 3762); // R(6036 + 5952 x 0.752), R(5288 - 1526.23)
    ExpectPlace(p, "UserControl21", 1, 4470, 467);   // R(6036 - 1565.565), R(5288 - 3785.85 - 1035)
    ExpectPlace(p, "UserControl21", 2, 751, 3762);   // R(6036 - 4475.904 - 809)
    EXPECT_EQ(At(p, "UserControl21", 0).Width, 809);
    EXPECT_EQ(At(p, "UserControl21", 1).Height, 1035);

    // Layout places: D = 5952 x 0.131 = 779.712; column of 13 centred on CY, steps of 0.2 x 1350
    ExpectPlace(p, "RensControlSbat", 0, 8256, 6233);  // R(6036 + 1169.568 + 1050), R(5288 + 2295 - 1350)
    ExpectPlace(p, "RensControlSbat", 51, 2766, 2993); // R(8255.568 - 3 x 1829.712), R(6233 - 3240)
    ExpectPlace(p, "TwosControl", 4, 7108, 1937); // R(6036 + 4.6 x 412.5 - 825), R(5288 - 2226.048 - 1125)

    // Marker 480 x 480 twips: R(843 - 1.179 x 480), R(8759 + 675 + 240)
    ExpectPlace(p, "PointIcon", 0, 277, 9674);
    // Centre images: R(11904 x 0.061) = 726 and R(11904 x 0.045) = 536
    EXPECT_EQ(At(p, "ImageDeadGame").Width, 726);
    EXPECT_EQ(At(p, "ImageGameType").Height, 536);
    ExpectPlace(p, "ImageGameType", 0, 5768, 5020); // R(6036 - 268), R(5288 - 268)

    // Bottom row: LH = R(1.2 x 225) = 270; captions R(100 x chars + 170): 570, 1170, 1070, 570, 970, 1070,
    // S = 5420, so the value fields share 6580: 987, 658, 658, 1645, 658, 1974.
    EXPECT_EQ(At(p, "TeamOneText").Left, 11013);
    EXPECT_EQ(At(p, "TeamOneText").Width, 987);
    EXPECT_EQ(At(p, "LabelTeamZero").Left, 8615);
    EXPECT_EQ(At(p, "GameTypeText").Width, 1645);
    ExpectPlace(p, "LabelSetOwner", 0, 0, 11415);
    EXPECT_EQ(At(p, "LabelSetOwner").Height, 270);
    // Status line: LH2 = R(195 x 1.2) = 234, Top = 11685 - 234 - 270
    ExpectPlace(p, "LabelStatus", 0, 2400, 11181);
    EXPECT_EQ(At(p, "LabelLastPass").Width, 2400);

    EXPECT_EQ(p.WindowWidth, 12000);
    EXPECT_EQ(p.WindowHeight, 12000);
    EXPECT_EQ(p.WindowFontSize, 8);
}

// 1024 x 768: set 4. Interior 15360 x 11205 twips.
//   RM = R(107.52) = 108, LM = R(92.16) = 92, BM = R(1120.5) = 1120 (half to the even 1120)
//   UW = 15160, UH = 10085, CX = R(7580 + 108) = 7688, CY = R(5042.5) = 5042 (half to the even 5042)
TEST(TablePlacement, Screen1024x768ByHand)
{
    const TablePlacement p = Place(Screen(1024, 768));
    ASSERT_TRUE(p.Ran);
    EXPECT_EQ(p.CoefficientSet, 4);
    EXPECT_EQ(p.Q.BM, 1120);
    EXPECT_EQ(p.Q.CX, 7688);
    EXPECT_EQ(p.Q.CY, 5042);

    // HandSpan = (12 x 1.021 + 1) x 1050 = 13914.6; Top = R(5042 + 5042.5 x 0.7095) = R(8619.65)
    ExpectPlace(p, "UserControl11", 0, 13595, 8620); // R(7688 + 6957.3 - 1050)
    ExpectPlace(p, "UserControl11", 12, 731, 8620);  // R(13595.3 - 12 x 1050 x 1.021)
    ExpectPlace(p, "UserControl11", 13, 5790, 7407); // R(7688 - 1897.5), R(5042 + 5042.5 x 0.469)

    // G = 5042.5 x 0.159 = 801.7575
    ExpectPlace(p, "UserControl12", 0, 7163, 5844);
    ExpectPlace(p, "UserControl12", 1, 8490, 4367);
    ExpectPlace(p, "UserControl12", 2, 7163, 2890);
    ExpectPlace(p, "UserControl12", 3, 5836, 4367);

    // OW = R(1030.88) = 1031, OH = R(1414.53) = 1415; FW = R(955.08) = 955, FH = R(1317.91) = 1318
    ExpectPlace(p, "UserControl21", 0, 13199, 3096); // R(7688 + 7580 x 0.727), R(5042 - 1945.6)
    ExpectPlace(p, "UserControl21", 1, 5901, 114);   // R(7688 - 1787.2), R(5042 - 3610.43 - 1318)
    ExpectPlace(p, "UserControl21", 2, 1146, 3096);

    // D = 7580 x 0.12 = 909.6
    ExpectPlace(p, "RensControlSbat", 0, 10102, 5987); // R(7688 + 1364.4 + 1050), R(5042 + 2295 - 1350)
    ExpectPlace(p, "RensControlSbat", 13, 8143, 5987); // R(10102.4 - 1959.6)
    ExpectPlace(p, "TwosControl", 4, 8760, 1620); // R(7688 + 2.2 x 825 - 825 + ...), R(5042 - 2296.74 - 1125)

    ExpectPlace(p, "PointIcon", 0, 155, 9535); // R(731 - 1.2 x 480), R(8620 + 675 + 240)
}

// The 1024 test comes first; "800" and "1024" mean exactly that many pixels at the screen's own
// twips per pixel.
TEST(TablePlacement, CoefficientSetByWidthAndRemotePlay)
{
    struct Case
    {
        int widthPx;
        double tpp;
        bool remote;
        int set;
    };
    const Case cases[] = {
        {799, 15, false, 1},  {800, 15, false, 2},  {801, 15, false, 1},  {1023, 15, false, 1},
        {1024, 15, false, 4}, {1025, 15, false, 1}, {1280, 15, false, 1}, {1024, 12, false, 4},
        {800, 12, false, 2},  {800, 15, true, 3},   {799, 15, true, 3},   {1280, 15, true, 3},
        {1024, 15, true, 5},  {1024, 12, true, 5},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChooseCoefficientSet(c.widthPx * c.tpp, c.tpp, c.remote), c.set)
            << c.widthPx << " px at " << c.tpp << " remote " << c.remote;
    }

    PlacementInput in = Screen(800, 600);
    in.RemotePlay = true;
    const TablePlacement remote = Place(in);
    EXPECT_EQ(remote.CoefficientSet, 3);
    EXPECT_EQ(remote.WindowHeight, 600 * 15 * 0.954);

    in = Screen(1024, 768);
    in.RemotePlay = true;
    LayoutCoefficients c;
    EXPECT_EQ(ComputeTablePlacement(in, c).CoefficientSet, 5);
    EXPECT_EQ(c.FormHOdd, 0.952);
    EXPECT_EQ(c.IconWOdd, 0.178200000000001);
}

TEST(LayoutCoefficients, SetsHoldTheirExactDecimals)
{
    LayoutCoefficients c;
    LoadCoefficientSet(c, 1);
    EXPECT_EQ(c.RightMargOdd, 0.00699999999999992);
    EXPECT_NE(c.RightMargOdd, 0.007);
    EXPECT_EQ(c.OtherCardLToW, 1.37199999999998);
    EXPECT_EQ(c.CurrentGameIconWOdd, 0.03);
    // Every value of an earlier set is overwritten.
    LoadCoefficientSet(c, 5);
    EXPECT_EQ(c.CurrentGameIconWOdd, 0.0353000000000001);
    EXPECT_EQ(c.LeftMargOdd, 0.00599999999999992);
    EXPECT_EQ(c.CardSplit, 1.021);
    LoadCoefficientSet(c, 3);
    EXPECT_EQ(c.ZeroCardsOdd, 0.6755);
    EXPECT_EQ(c.FormHOdd, 0.954);

    // Names reach the members in canonical order; lookups are exact.
    const auto &names = LayoutCoefficientNames();
    EXPECT_EQ(names.front().Name, "ZeroCardsOdd");
    EXPECT_EQ(names[20].Name, "SamllCardWOdd");
    EXPECT_EQ(names.back().Name, "FormHOdd");
    EXPECT_EQ(FindLayoutCoefficient(c, "VerOtherCardLToW"), &c.VerOtherCardLToW);
    EXPECT_EQ(FindLayoutCoefficient(c, "zerocardsodd"), nullptr);
}

TEST(TablePlacement, TunerKeepsItsValuesAndSmallWindowsChangeNothing)
{
    LayoutCoefficients c;
    PlacementInput in = Screen(800, 800);
    in.WindowHeight = 999;
    const TablePlacement guarded = ComputeTablePlacement(in, c);
    EXPECT_FALSE(guarded.Ran);
    EXPECT_TRUE(guarded.Entries.empty());
    EXPECT_EQ(c.FormHOdd, 0); // no set loaded

    in = Screen(800, 800);
    in.WindowWidth = 999;
    EXPECT_FALSE(ComputeTablePlacement(in, c).Ran);
    in.WindowWidth = 1000;
    EXPECT_TRUE(ComputeTablePlacement(in, c).Ran);

    c.LayoutTunerOpen = -1;
    c.ZeroCardsOdd = 0.6575;
    in.RemotePlay = true;
    const TablePlacement tuned = ComputeTablePlacement(in, c);
    EXPECT_EQ(tuned.CoefficientSet, 0);
    EXPECT_EQ(c.ZeroCardsOdd, 0.6575);
    EXPECT_EQ(c.FormHOdd, 1); // set 2 stays, remote play notwithstanding
    // The hand row follows the edited value: R(5288 + 5287.5 x 0.6575) = R(8764.53)
    EXPECT_EQ(At(tuned, "UserControl11", 5).Top, 8765);
}

// Halves go to the even neighbour wherever R applies: a caption 2.5 twips wide gives
// R(172.5) = 172, a text 212.5 twips high gives LH = R(255) and LH2 = R(187.5 x 1.2) = R(225).
TEST(TablePlacement, HalvesGoToEven)
{
    PlacementInput in = Screen(800, 800);
    in.TextWidth = [](std::string_view, int) { return 2.5; };
    in.TextHeight = [](std::string_view, int pointSize) { return pointSize == 9 ? 212.5 : 187.5; };
    // An interior 10003 twips high: BM = R(950.285) = 950, UH = 9053, CY = R(4526.5) = 4526.
    in.InteriorHeight = 10003;
    const TablePlacement p = Place(in);
    EXPECT_EQ(At(p, "LabelTeamOne").Width, 172);
    EXPECT_EQ(At(p, "LabelSetOwner").Width, 172);
    EXPECT_EQ(p.Q.LH, 255);
    EXPECT_EQ(p.Q.LH2, 225);
    EXPECT_EQ(p.Q.CY, 4526);
    // R(4526 - 675) exact; R(4526 + 4526.5 x 0.184) = R(5358.876)
    EXPECT_EQ(At(p, "UserControl12", 1).Top, 3851);
    EXPECT_EQ(At(p, "UserControl12", 0).Top, 5359);
    // W - S = 12000 - 6 x 172 = 10968; 10968 x 0.15 = 1645.2, 10968 x 0.25 = 2742
    EXPECT_EQ(At(p, "TeamOneText").Width, 1645);
    EXPECT_EQ(At(p, "GameTypeText").Width, 2742);
}

// Everything the layout places for one kind of game, as rectangles that must stay apart.
struct Rect
{
    std::string Name;
    int Left, Top, Right, Bottom;
};

Rect RectOf(const PlacementEntry &e, int width, int height)
{
    return {std::string(e.ControlName) + "(" + std::to_string(e.Index) + ")", e.Left, e.Top, e.Left + width,
            e.Top + height};
}

// The groups shown together in a trick game or in the layout game. The hand row counts as one
// rectangle (its cards overlap each other by design), so does each layout column; a hidden hand
// counts with all 13 cards; the frames stand for their trick places.
std::vector<Rect> Scene(const TablePlacement &p, bool layoutGame)
{
    std::vector<Rect> rects;
    const PlacementEntry *right = p.Find("UserControl11", 0);
    const PlacementEntry *left = p.Find("UserControl11", 12);
    rects.push_back(
        {"hand row", left->Left, left->Top, right->Left + right->Width, right->Top + right->Height});
    for (int seat = 0; seat < 4; ++seat) {
        for (std::string_view icon : {"PointIcon", "ImageKing"}) {
            const PlacementEntry *e = p.Find(icon, seat);
            rects.push_back(RectOf(*e, e->Width, e->Height));
        }
    }
    for (int i = 0; i < 3; ++i) {
        const PlacementEntry *e = p.Find("UserControl21", i);
        const bool vertical = i != 1;
        const int length = static_cast<int>(vertical ? VerticalHandLength(e->Width, 13)
                                                     : HorizontalHandLength(e->Height, 13));
        rects.push_back(RectOf(*e, vertical ? e->Width : length, vertical ? length : e->Height));
    }
    const PlacementEntry *icon = p.Find("ImageGameType");
    rects.push_back(RectOf(*icon, icon->Width, icon->Height));
    for (std::string_view label : {"LabelSetOwner", "LabelLastPass"}) {
        // The bottom row and the status line each span the window's width.
        const PlacementEntry *e = p.Find(label);
        rects.push_back({std::string(label), 0, e->Top, p.Q.W, e->Top + e->Height});
    }
    if (!layoutGame) {
        for (int seat = 0; seat < 4; ++seat) {
            const PlacementEntry *e = p.Find("ShapeCardFrame", seat);
            rects.push_back(RectOf(*e, e->Width, e->Height));
        }
        return rects;
    }
    for (int k = 13; k <= 16; ++k) {
        rects.push_back(RectOf(*p.Find("UserControl11", k), p.Q.SW, p.Q.SH));
    }
    for (int k = 0; k < 12; ++k) {
        rects.push_back(RectOf(*p.Find("TwosControl", k), p.Q.SW, p.Q.SH));
    }
    for (int column = 0; column < 4; ++column) {
        const PlacementEntry *low = p.Find("RensControlSbat", column * 13);
        const PlacementEntry *high = p.Find("RensControlSbat", column * 13 + 12);
        rects.push_back({"layout column " + std::to_string(column), low->Left, high->Top,
                         low->Left + low->Width, low->Top + low->Height});
    }
    return rects;
}

bool Overlap(const Rect &a, const Rect &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The status line stands LH2 above the bottom row but is LH high, on every screen alike.
bool StatusLineOverBottomRow(const Rect &a, const Rect &b)
{
    return (a.Name == "LabelLastPass" && b.Name == "LabelSetOwner") ||
           (a.Name == "LabelSetOwner" && b.Name == "LabelLastPass");
}

// The height of one card as a control shows it: a single card and the front seat's face-down
// hand are one card high; the side seats' hands stand their cards upright, one below the other.
int CardHeight(const PlacementEntry &e)
{
    const bool sideHand = e.ControlName == "UserControl21" && e.Index != 1;
    return sideHand ? static_cast<int>(VerticalHandLength(e.Width, 1)) : e.Height;
}

bool ShowsCards(const PlacementEntry &e)
{
    for (std::string_view name :
         {"UserControl11", "UserControl12", "UserControl21", "TwosControl", "RensControlSbat"})
        if (e.ControlName == name)
            return true;
    return false;
}

// Every card on the table is at least 24 pixels high, so that a hand still reads as cards.
constexpr int kSmallestCardPixels = 24;

std::vector<std::string> Clashes(const TablePlacement &p, bool layoutGame)
{
    std::vector<std::string> clashes;
    for (const PlacementEntry &e : p.Entries) {
        if (ShowsCards(e) && CardHeight(e) < kSmallestCardPixels * p.Q.P)
            clashes.push_back(RectOf(e, e.Width, e.Height).Name + " below " +
                              std::to_string(kSmallestCardPixels) + " px: " + std::to_string(CardHeight(e)) +
                              " twips");
    }
    const std::vector<Rect> rects = Scene(p, layoutGame);
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect &a = rects[i];
        if (a.Left < 0 || a.Top < 0 || a.Right > p.Q.W || a.Bottom > p.Q.H) {
            clashes.push_back(a.Name + " outside");
        }
        for (size_t j = i + 1; j < rects.size(); ++j) {
            if (Overlap(a, rects[j]) && !StatusLineOverBottomRow(a, rects[j])) {
                clashes.push_back(a.Name + " over " + rects[j].Name);
            }
        }
    }
    return clashes;
}

TEST(TablePlacement, WideScreensKeepEveryControlInsideAndApart)
{
    struct Case
    {
        int widthPx, heightPx;
    };
    for (const Case s : {Case{1280, 800}, Case{1366, 768}, Case{1920, 1080}}) {
        for (const bool remote : {false, true}) {
            for (const int menuPx : {0, 21, 30}) {
                for (const double markerPx : {24.0, 32.0}) {
                    PlacementInput in = Screen(s.widthPx, s.heightPx, menuPx, markerPx);
                    // In remote play the window is 0.954 of the screen's height.
                    in.RemotePlay = remote;
                    in.InteriorHeight = (s.heightPx * (remote ? 0.954 : 1) - menuPx) * kTwipsPerPixel;
                    const TablePlacement p = Place(in);
                    EXPECT_TRUE(p.WideScreenFitted);
                    for (const bool layoutGame : {false, true}) {
                        const std::vector<std::string> clashes = Clashes(p, layoutGame);
                        EXPECT_TRUE(clashes.empty())
                            << s.widthPx << "x" << s.heightPx << (remote ? " remote" : "") << " menu "
                            << menuPx << " marker " << markerPx
                            << (layoutGame ? " layout game: " : " trick game: ") << clashes.front();
                    }
                }
            }
        }
    }
}

// Every screen wider than 4:3, from 800 x 480 to 3840 x 2160 and up to 21:9, local and remote, in
// both kinds of game: every control inside the window and clear of the others.
TEST(TablePlacement, EveryWideScreenKeepsEveryControlInsideAndApart)
{
    const double ratios[] = {1.4, 1.5, 1.6, 5.0 / 3, 16.0 / 9, 1.85, 2.0, 21.0 / 9};
    std::vector<std::pair<int, int>> screens = {{800, 480}, {1024, 600}, {1152, 648}, {1280, 720}};
    for (int widthPx = 800; widthPx <= 3840; widthPx += 64) {
        for (const double ratio : ratios) {
            const int heightPx = static_cast<int>(widthPx / ratio);
            if (heightPx >= 480 && heightPx <= 2160)
                screens.emplace_back(widthPx, heightPx);
        }
    }
    int failures = 0;
    for (const auto &[widthPx, heightPx] : screens) {
        for (const bool remote : {false, true}) {
            PlacementInput in = Screen(widthPx, heightPx);
            in.RemotePlay = remote;
            in.InteriorHeight = (heightPx * (remote ? 0.954 : 1) - kMenuPixels) * kTwipsPerPixel;
            const TablePlacement p = Place(in);
            ASSERT_TRUE(p.WideScreenFitted) << widthPx << "x" << heightPx;
            for (const bool layoutGame : {false, true}) {
                const std::vector<std::string> clashes = Clashes(p, layoutGame);
                if (!clashes.empty() && ++failures <= 20) {
                    ADD_FAILURE() << widthPx << "x" << heightPx << (remote ? " remote" : "")
                                  << (layoutGame ? " layout game: " : " trick game: ") << clashes.front()
                                  << " (" << clashes.size() << " clashes)";
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "screens with clashes, of " << screens.size() * 4;
}

// The screens the sets were made for keep the formulas' numbers, clashes included: at 800 x 600
// the front seat's twos lie over its hand and the human's twos over the hand row.
TEST(TablePlacement, FourToThreeScreensKeepTheirClashes)
{
    const TablePlacement p = Place(Screen(800, 600));
    EXPECT_FALSE(p.WideScreenFitted);
    const std::vector<std::string> clashes = Clashes(p, true);
    EXPECT_NE(std::find(clashes.begin(), clashes.end(), "hand row over UserControl11(13)"), clashes.end());
    EXPECT_NE(std::find(clashes.begin(), clashes.end(), "UserControl21(1) over TwosControl(4)"),
              clashes.end());
}

// 1280 x 800, set 1, interior 19200 x 11685: UW = 19047, UH = 10575, CX = 9658, CY = 5288.
// The formulas put the front hand at R(5288 - 3785.85 - 1656) = -154 (FW = R(1199.961) = 1200,
// FH = R(1656.012) = 1656), its twos at R(5288 - 3561.789 - 1125) = 601, over the hand, and the
// human's twos at R(5288 + 2823.525) = 8112, over the hand row at 8759.
TEST(TablePlacement, WideScreenMovesOnlyTheRowsThatClash)
{
    const TablePlacement p = Place(Screen(1280, 800));
    ASSERT_TRUE(p.WideScreenFitted);
    EXPECT_EQ(p.CoefficientSet, 1);
    // The front hand keeps its lower edge R(5288 - 3785.85) = 1502 and shrinks to the room above:
    // FW = 1088 (R(1088 x 1.38001) = 1501.45 -> 1501 fits, 1089 would give 1503).
    const Box front = At(p, "UserControl21", 1);
    EXPECT_EQ(front.Top + front.Height, 1502);
    EXPECT_GE(front.Top, 0);
    EXPECT_EQ(p.Q.FW, 1088);
    EXPECT_EQ(front.Height, 1501);
    // Its twos row starts at the hand's lower edge.
    EXPECT_EQ(At(p, "TwosControl", 4).Top, 1502);
    // The human's twos end where the unchanged hand row begins: 8759 - 1125.
    EXPECT_EQ(At(p, "UserControl11", 0).Top, 8759);
    EXPECT_EQ(At(p, "UserControl11", 13).Top, 7634);
    // Untouched: the trick places, the side hands, the layout columns, the bottom row.
    EXPECT_EQ(At(p, "UserControl12", 2).Top, 2965);
    EXPECT_EQ(At(p, "UserControl21", 0).Left, 16820); // R(9658 + 9523.5 x 0.752)
    EXPECT_EQ(At(p, "RensControlSbat", 0).Top, 6233);
    EXPECT_EQ(At(p, "LabelStatus").Top, 11181);
}

} // namespace
