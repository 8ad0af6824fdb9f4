// The single-card control: backs, faces from the two sheets, black places, silent failures
// and the double-click from the picture only.

#include "BackFiles.h"

#include "controls/ControlModule.h"
#include "controls/UserControl1.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using pavlune::UserControl1;

const QColor Design1(200, 30, 30);
const QColor Design3(30, 60, 200);

class SingleCard : public ::testing::Test
{
protected:
    SingleCard()
    {
        backs.Write(1, "HorBack1g1.jpg", Design1);
        backs.Write(3, "HorBack1g3.jpg", Design3);
    }

    static QImage Cell(const std::shared_ptr<const pavlune::PictureClip> &sheet, int card)
    {
        return sheet->GraphicCell(card - 1).toImage();
    }

    static qint64 PictureKey(UserControl1 &control) { return control.Image1()->Picture().cacheKey(); }

    BackFiles backs;
};

TEST_F(SingleCard, NewControlShowsTheBackOfDesignOne)
{
    UserControl1 control;
    EXPECT_EQ(control.GetCard(), 55);
    EXPECT_TRUE(control.Image1()->Stretch());
    EXPECT_TRUE(SameColour(ShownAt(control, QPoint(40, 50)), Design1))
        << ShownAt(control, QPoint(40, 50)).name().toStdString();
}

// A table shows the same back on dozens of controls: the file is decoded once, so a later control
// shows what the first one read even when the file has changed since.
TEST_F(SingleCard, EachBackFileIsDecodedOnce)
{
    UserControl1 first;
    backs.Write(1, "HorBack1g1.jpg", Design3);
    UserControl1 second;
    EXPECT_TRUE(SameColour(ShownAt(second, QPoint(40, 50)), Design1))
        << ShownAt(second, QPoint(40, 50)).name().toStdString();
    // A file that was missing is read once it is there.
    UserControl1 other;
    std::int16_t group = 2;
    other.put_GroupNumber(&group);
    EXPECT_EQ(other.GetCard(), 55);
    backs.Write(2, "HorBack1g2.jpg", Design3);
    other.put_GroupNumber(&group);
    EXPECT_TRUE(SameColour(ShownAt(other, QPoint(40, 50)), Design3))
        << ShownAt(other, QPoint(40, 50)).name().toStdString();
}

TEST_F(SingleCard, WidthChoosesTheSheet)
{
    struct Case
    {
        int width;
        QSize cell;
        bool big;
    };
    for (const Case c : {Case{61, QSize(70, 90), true}, Case{60, QSize(55, 75), false}}) {
        UserControl1 control;
        control.resize(c.width, 100);
        for (int card : {1, 26, 40, 52}) {
            control.SetCard(card);
            EXPECT_EQ(control.GetCard(), card);
            EXPECT_FALSE(control.Image1()->Stretch());
            EXPECT_EQ(control.Image1()->size(), c.cell) << c.width;
            const auto &sheet = c.big ? pavlune::Module().ClipBig : pavlune::Module().ClipSmall;
            EXPECT_EQ(control.Image1()->Picture().toImage(), Cell(sheet, card))
                << c.width << " card " << card;
        }
    }
}

TEST_F(SingleCard, EmptyPlaceAndPassAreBlack)
{
    UserControl1 control;
    control.resize(70, 90);
    for (int card : {53, 54}) {
        control.SetCard(card);
        EXPECT_EQ(control.GetCard(), card);
        EXPECT_TRUE(AllBlack(control.Image1()->Picture().toImage())) << card;
        EXPECT_EQ(control.Image1()->size(), QSize(70, 90));
    }
}

// A failing put leaves the control exactly as it was: code, picture, scaling mode and the picture
// area's size (a back must not turn into an unscaled picture in a larger area).
TEST_F(SingleCard, CodesWithoutACellChangeNothing)
{
    UserControl1 control;
    control.resize(70, 90);
    for (int shown : {55, 14}) {
        control.SetCard(shown);
        const qint64 picture = PictureKey(control);
        const bool stretch = control.Image1()->Stretch();
        const QSize area = control.Image1()->size();
        const QImage look = control.grab().toImage();
        for (int card : {0, 66}) {
            control.SetCard(card);
            EXPECT_EQ(control.GetCard(), shown) << card;
            EXPECT_EQ(PictureKey(control), picture) << card;
            EXPECT_EQ(control.Image1()->Stretch(), stretch) << shown << " then " << card;
            EXPECT_EQ(control.Image1()->size(), area) << shown << " then " << card;
            EXPECT_EQ(control.grab().toImage(), look) << shown << " then " << card;
        }
    }
}

TEST_F(SingleCard, DesignChangesTheBackAtOnceAndNotAFace)
{
    UserControl1 back;
    back.SetGroupNumber(3);
    EXPECT_TRUE(SameColour(ShownAt(back, QPoint(40, 50)), Design3));
    EXPECT_EQ(back.GetCard(), 55);

    UserControl1 face;
    face.resize(70, 90);
    face.SetCard(7);
    const qint64 picture = PictureKey(face);
    face.SetGroupNumber(3);
    EXPECT_EQ(PictureKey(face), picture);
    EXPECT_EQ(face.GetCard(), 7);
    face.SetCard(55);
    EXPECT_TRUE(SameColour(ShownAt(face, QPoint(35, 45)), Design3));
}

TEST_F(SingleCard, MissingBackKeepsTheFace)
{
    UserControl1 control;
    control.resize(70, 90);
    control.SetGroupNumber(2); // no files for design 2
    control.SetCard(30);
    const qint64 picture = PictureKey(control);
    control.SetCard(55);
    EXPECT_EQ(control.GetCard(), 30);
    EXPECT_EQ(PictureKey(control), picture);
    EXPECT_EQ(ShownAt(control, QPoint(10, 10)), Cell(pavlune::Module().ClipBig, 30).pixelColor(10, 10));
}

class EventCounter : public Project1::__UserControl1
{
public:
    int clicks = 0, dblclicks = 0, downs = 0;
    void click() override { ++clicks; }
    void Dblclick() override { ++dblclicks; }
    void MouseDown() override { ++downs; }
};

// A double-click at a point of the control, delivered to the widget under it as the window
// system does: press, release, double-click, release.
void DoubleClickAt(QWidget &control, QPoint point)
{
    QWidget *target = control.childAt(point) ? control.childAt(point) : &control;
    const QPoint local = target->mapFrom(&control, point);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
}

TEST_F(SingleCard, DoubleClickComesFromThePictureOnly)
{
    UserControl1 control;
    EventCounter events;
    control.Advise(&events);
    control.resize(100, 120);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    control.SetCard(1); // a 70 x 90 face leaves a margin right and below

    DoubleClickAt(control, QPoint(90, 110));
    EXPECT_EQ(events.dblclicks, 0);
    EXPECT_EQ(events.downs, 0);

    DoubleClickAt(control, QPoint(30, 40));
    EXPECT_EQ(events.dblclicks, 1);
    EXPECT_EQ(events.downs, 1);
    EXPECT_EQ(events.clicks, 1);
}

} // namespace
