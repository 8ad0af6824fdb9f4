// The table window itself: the layout applied to its controls, its close, its clock, and the
// result sheet's agreement in remote play.
#include "TableTestSupport.h"

#include "engine/RemoteLink.h"
#include "table/ResultSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

using namespace ulvo;

// Counts the moves and resizes a widget receives.
struct GeometryCounter : QObject
{
    int changes = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
            ++changes;
        return false;
    }
};

struct TableWindow : tabletest::TableFixture
{
    void ShowTable()
    {
        form->show();
        QCoreApplication::processEvents();
    }
    QRect Interior() const { return form->centralWidget()->rect(); }
};

TEST_F(TableWindow, TheLayoutSpansTheScreenAndKeepsEveryControlInside)
{
    ShowTable();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(form->width(), screen.width());
    EXPECT_EQ(form->height(), screen.height()) << "FormHOdd is 1 outside remote play";
    EXPECT_EQ(form->Image1->geometry(), Interior());
    for (const char *name : {"UserControl11", "UserControl12", "TwosControl", "RensControlSbat", "PointIcon",
                             "ImageKing", "ShapeCardFrame"}) {
        for (int i = 0; QWidget *control = form->ControlByName(name, i); ++i)
            EXPECT_TRUE(Interior().contains(control->geometry())) << name << " " << i;
    }
    // The hand reads from place 0 on the right to place 12 on the left, on one row.
    EXPECT_GT(form->UserControl11[0].Widget()->x(), form->UserControl11[12].Widget()->x());
    EXPECT_EQ(form->UserControl11[0].Widget()->y(), form->UserControl11[12].Widget()->y());
    // The bottom row fills the window's width from the right edge.
    EXPECT_EQ(form->TeamOneText->geometry().right(), Interior().right());
    EXPECT_EQ(form->LabelSetOwner->x(), 0);
    EXPECT_EQ(form->TeamOneText->font().pointSize(), 9);
}

TEST_F(TableWindow, ALayoutRunKeepsVisibilityAndMovesNothingThatIsInPlace)
{
    ShowTable();
    form->UserControl12[1].SetVisible(false);
    form->UserControl12[2].SetVisible(true);
    GeometryCounter hand, caption;
    for (auto &place : form->UserControl11)
        place.Widget()->installEventFilter(&hand);
    form->LabelTeamZero->installEventFilter(&caption);
    form->Form_Resize();
    EXPECT_EQ(hand.changes + caption.changes, 0);
    EXPECT_TRUE(form->UserControl12[1].Widget()->isHidden());
    EXPECT_FALSE(form->UserControl12[2].Widget()->isHidden());

    // A longer caption widens its label; the hand stays where it is.
    const int width = form->LabelTeamZero->width();
    form->LabelTeamZero->setText(QStringLiteral("Your Team Score"));
    form->Form_Resize();
    EXPECT_GT(form->LabelTeamZero->width(), width);
    EXPECT_GT(caption.changes, 0);
    EXPECT_EQ(hand.changes, 0);
}

TEST_F(TableWindow, AWindowSizeTheSystemRefusesIsNotAskedForAgain)
{
    ShowTable();
    const QSize full = form->size();
    // As a window manager would: the window gets another size; its resize runs the layout.
    form->resize(full.width() - 100, full.height() - 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(full.width() - 100, full.height() - 100));
    EXPECT_EQ(form->Image1->geometry(), Interior()) << "laid out for the size it has";
}

TEST_F(TableWindow, AMissingPictureShowsNothing)
{
    ShowTable();
    EXPECT_FALSE(form->Image1->LoadPicture(QStringLiteral("Graphics/table9.jpg")));
    EXPECT_TRUE(form->Image1->Picture().isNull());
    // A contract without an icon file keeps what the icon showed; drawing goes on.
    Global().CurrentGameType = 7;
    form->UpdateArt(ArtGameStart, 0, 0);
    form->repaint();
    EXPECT_FALSE(form->ImageGameType->isHidden());
}

TEST_F(TableWindow, TheClockShowsTheTimeAndTheMatchEndEmptiesIt)
{
    QElapsedTimer waited;
    waited.start();
    while (form->TeamOneText->text().isEmpty() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_FALSE(form->TeamOneText->text().isEmpty()) << "Timer1 writes the time of day every second";
    form->UpdateArt(ArtMatchEnd, 0, 0);
    EXPECT_TRUE(form->TeamOneText->text().isEmpty());
}

TEST_F(TableWindow, ExitHidesTheWindowButACloseDuringAnEngineEventWaitsForItsEnd)
{
    ShowTable();
    form->mitemExit->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(form.get(), nullptr) << "hidden, not destroyed: the start-up window unloads it";

    // The table click that ends a game shows the result sheet inside the engine's event: a close
    // asked for meanwhile is carried out once that event has returned.
    ShowTable();
    ProgramGlobal &g = Global();
    form->Engine().NewPlayers();
    g.CurrentMatch().Sets.Add(std::make_shared<mySet>());
    g.SetOwner = 1;
    g.CurrentGameType = 1;
    g.MatchRunning = -1;
    g.WaitingForClick = -1;
    bool visibleDuringEvent = false;
    std::function<void()> answer = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, qApp, answer);
            return;
        }
        form->close();
        visibleDuringEvent = form->isVisible();
        modal->close();
    };
    QTimer::singleShot(0, qApp, answer);
    form->Engine().TableClick();
    EXPECT_TRUE(visibleDuringEvent);
    QElapsedTimer waited;
    waited.start();
    while (form->isVisible() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(form->isVisible());
}

// A link that waits for nothing and writes down the sheet agreements asked of it; it can also
// end remote play in the middle of one.
struct RecordingLink : RemoteLink
{
    int agreements = 0;
    bool endRemotePlay = false;
    void WaitUntil(const std::function<bool()> &) override {}
    int32_t CommStatus() override { return 0; }
    void FormGetCards() override {}
    void FormSendCards() override {}
    bool GSendMssg(int32_t) override { return true; }
    void SendContract(int16_t, int32_t) override {}
    int32_t ReceiveContract(int16_t) override { return 0; }
    void SendRedealAnswer(int16_t) override {}
    int16_t ReceiveRedealAnswer() override { return 0; }
    void SendCard(int32_t) override {}
    int32_t ReceiveCard(int16_t) override { return 0; }
    void AgreeSheetsClosed() override
    {
        ++agreements;
        if (endRemotePlay)
            throw RemotePlayEnded{};
    }
    void LeaveRemoteMatch(const std::string &) override {}
    void MatchFinishAbort() override {}
    void ReplayRemoteMatch(const std::string &) override {}
};

// In remote play the closed sheet is agreed with the other side; the sheet is forgotten also when
// remote play ends during that agreement, so nothing later reaches the destroyed sheet.
TEST_F(TableWindow, InRemotePlayTheClosedSheetIsAgreedWithTheOtherSide)
{
    RecordingLink link;
    ProgramGlobal &g = Global();
    g.Link = &link;
    g.RemotePlay = -1;
    const auto closeSheet = [this] {
        QTimer::singleShot(0, qApp, [this] {
            ASSERT_NE(form->OpenResultSheet(), nullptr);
            form->OpenResultSheet()->close();
        });
    };

    form->LabelStatus->setText(QStringLiteral("waiting"));
    closeSheet();
    form->UpdateArt(ArtGameEnd, 0, 0);
    EXPECT_EQ(link.agreements, 1);
    EXPECT_TRUE(form->LabelStatus->text().isEmpty());
    EXPECT_EQ(form->OpenResultSheet(), nullptr);

    link.endRemotePlay = true;
    closeSheet();
    EXPECT_THROW(form->UpdateArt(ArtGameEnd, 0, 0), RemotePlayEnded);
    EXPECT_EQ(link.agreements, 2);
    EXPECT_EQ(form->OpenResultSheet(), nullptr);
    g.Link = nullptr;
    g.RemotePlay = 0;
}

} // namespace
