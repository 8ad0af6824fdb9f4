// The hidden-hand control: its size from the count in both orientations, the prepared
// picture for count, orientation and design, and what it keeps.

#include "BackFiles.h"

#include "controls/UserControl2.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using pavlune::UserControl2;

// Drives the hidden-hand control through orientation, card count and design, then checks its size,
// the colour at the centre of what it shows, and what it keeps when a change cannot be drawn. The
// fixture writes solid-coloured back files through BackFiles: design 1 for one, five and thirteen
// cards in both orientations, and design 2 only for a vertical thirteen-card hand. Every other
// count or design therefore has no picture file. HandColour gives each file its own colour, so the
// centre pixel tells which file the control drew.
QColor HandColour(bool vertical, int count)
{
    // Vertical is blue-led and horizontal red-led, and green rises with the count: vertical with
    // five cards gives (40, 50, 200), horizontal with thirteen gives (200, 130, 40).
    return QColor(vertical ? 40 : 200, 10 * count, vertical ? 200 : 40);
}

class HiddenHand : public ::testing::Test
{
protected:
    HiddenHand()
    {
        for (int count : {1, 5, 13}) {
            backs.Write(1, QString("VerBack%1g1.jpg").arg(count), HandColour(true, count));
            backs.Write(1, QString("HorBack%1g1.jpg").arg(count), HandColour(false, count));
        }
        backs.Write(2, "VerBack13g2.jpg", Qt::yellow);
    }

    // The centre lies on the picture whatever size the count gives the control.
    static QColor Shown(UserControl2 &control)
    {
        return ShownAt(control, QPoint(control.width() / 2, control.height() / 2));
    }

    BackFiles backs;
};

TEST_F(HiddenHand, SizeFollowsTheCountFromTheGivenDimension)
{
    // The host gives the width of a vertical stack and the height of a horizontal one.
    struct Case
    {
        int orientation;
        QSize given;
        int count;
        QSize expected;
    };
    // Each further card adds 14 pixels down or 16 across: vertical 96 + 12 × 14 = 264, horizontal
    // 70 + 12 × 16 = 262. A given width of 35 halves 264 to 132, and a height of 48 halves 262 to
    // 131.
    const Case cases[] = {
        {Project1::mycnstver, {70, 50}, 1, {70, 96}},    {Project1::mycnstver, {70, 50}, 13, {70, 264}},
        {Project1::mycnstHor, {50, 96}, 1, {70, 96}},    {Project1::mycnstHor, {50, 96}, 13, {262, 96}},
        {Project1::mycnstver, {35, 500}, 13, {35, 132}}, {Project1::mycnstHor, {400, 48}, 13, {131, 48}},
    };
    for (const Case &c : cases) {
        UserControl2 control;
        control.resize(c.given);
        control.SetOrientationType(c.orientation);
        control.SetCardsNumber(c.count);
        EXPECT_EQ(control.size(), c.expected) << c.orientation << " " << c.count;
        EXPECT_EQ(control.Image2()->size(), c.expected);
        // Colour is checked only for cases given width 70 or height 96.
        if (c.given.width() == 70 || c.given.height() == 96) {
            EXPECT_TRUE(
                SameColour(Shown(control), HandColour(c.orientation == Project1::mycnstver, c.count)));
        }
    }
}

TEST_F(HiddenHand, HostResizeOfAShownControlSettles)
{
    QWidget table;
    table.resize(400, 400);
    UserControl2 control(&table);
    control.SetOrientationType(Project1::mycnstver);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // Widths whose card heights fall between two pixels.
    for (int width : {70, 41, 43, 57, 71}) {
        control.resize(width, 10);
        const QSize settled = control.size();
        EXPECT_EQ(settled.width(), width);
        control.SetCardsNumber(13);
        EXPECT_EQ(control.size(), settled) << width;
    }
    // The last width, 71, gives 264 × 71 / 70 ≈ 267.8, which settles at 268.
    EXPECT_EQ(control.size(), QSize(71, 268));
}

TEST_F(HiddenHand, ZeroCardsKeepsSizeAndPicture)
{
    UserControl2 control;
    control.resize(70, 10);
    control.SetOrientationType(Project1::mycnstver);
    control.SetCardsNumber(5);
    const QSize size = control.size();
    const qint64 picture = control.Image2()->Picture().cacheKey();
    control.SetCardsNumber(0);
    EXPECT_EQ(control.GetCardsNumber(), 0);
    EXPECT_EQ(control.size(), size);
    EXPECT_EQ(control.Image2()->Picture().cacheKey(), picture);
}

TEST_F(HiddenHand, WithoutOrientationItIsBlack)
{
    UserControl2 control;
    // A new control holds thirteen cards and orientation 0.
    EXPECT_EQ(control.GetCardsNumber(), 13);
    EXPECT_EQ(control.GetOrientationType(), 0);
    const QSize size = control.size();
    control.SetCardsNumber(5);
    EXPECT_EQ(control.size(), size);
    EXPECT_TRUE(AllBlack(control.grab().toImage()));
}

TEST_F(HiddenHand, DesignReloadsAtOnceAndAMissingPictureKeepsTheNewSize)
{
    UserControl2 control;
    control.resize(70, 10);
    control.SetOrientationType(Project1::mycnstver);
    control.SetGroupNumber(2);
    EXPECT_TRUE(SameColour(Shown(control), Qt::yellow));
    // The size still follows the new count even though design 2 has no picture for it.
    control.SetCardsNumber(1); // design 2 has no one-card picture
    EXPECT_EQ(control.size(), QSize(70, 96));
    EXPECT_TRUE(SameColour(Shown(control), Qt::yellow));
}

} // namespace
