// The table window itself: the layout applied to its controls, its close, its clock, and the
// result sheet's agreement in remote play.
#include "TableTestSupport.h"

#include "engine/CardCodes.h"
#include "engine/RemoteLink.h"
#include "table/ResultSheet.h"
#include "testsupport/GameSetup.h"
#include "testsupport/RecordingMediaBackend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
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

// Runs act on the next modal window as soon as it is open, then closes that window.
void CloseModalWhenShown(std::function<void()> act)
{
    QTimer::singleShot(10, qApp, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            CloseModalWhenShown(act);
            return;
        }
        act();
        modal->close();
    });
}

struct TableWindow : tabletest::TableFixture
{
    void ShowTable()
    {
        form->show();
        QCoreApplication::processEvents();
    }
    QRect Interior() const { return form->centralWidget()->rect(); }
    // A finished game waiting for the table click; the click then shows the result sheet.
    void WaitForTheTableClick()
    {
        ProgramGlobal &g = Global();
        form->Engine().NewPlayers();
        // The set's first game, played out: the next deal is filed as its second.
        ulvo::testing::BeginGame(GameDinar, 1);
        g.CardsLeft = 0;
        g.GameRunning = 0;
        g.WaitingForClick = -1;
        // No hand of the next deal may bring up the redeal question, which nobody here would answer.
        g.NoExcuseGarbel = -1;
    }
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

// A window manager that resizes, un-maximises or moves the table does not keep it there: the table
// takes the whole screen's width at the top again, laid out for that size.
TEST_F(TableWindow, TheTableKeepsTheWholeScreen)
{
    ShowTable();
    const QRect full = form->geometry();
    // As a window manager would: the window gets another size, or another place.
    form->resize(full.width() - 100, full.height() - 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->geometry(), full) << "resized";
    form->showNormal();
    form->move(40, 30);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->geometry(), full) << "moved";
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
    WaitForTheTableClick();
    bool visibleDuringEvent = false;
    CloseModalWhenShown([&] {
        form->close();
        visibleDuringEvent = form->isVisible();
    });
    form->Engine().TableClick();
    EXPECT_TRUE(visibleDuringEvent);
    QElapsedTimer waited;
    waited.start();
    while (form->isVisible() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(form->isVisible());
}

// A command queued before the close (a shortcut, a scripted person's menu command) reaches a
// closed window: it does nothing there, as the start-up window deletes that window at its next
// tick, which a match begun on it would not survive.
TEST_F(TableWindow, ACommandThatReachesTheClosedWindowDoesNothing)
{
    ShowTable();
    QTimer::singleShot(0, form->mitemNewMatch, [this] { form->mitemNewMatch->trigger(); });
    form->mitemExit->trigger();
    ASSERT_FALSE(form->isVisible());
    QTest::qWait(100);
    EXPECT_FALSE(Global().MatchRunning);
    EXPECT_FALSE(form->Engine().IsBusy());
}

// While the table waits for its click, a click on a card lying on the table (a trick place, a
// layout place) is a click on the table; a click on a hand card is not.
TEST_F(TableWindow, AClickOnACardLyingOnTheTableIsATableClick)
{
    ShowTable();
    struct Case
    {
        const char *what;
        CardControl *control;
        bool counts;
    };
    for (const Case &c : {Case{"trick place", &form->UserControl12[2], true},
                          Case{"layout place", &form->RensControlSbat[40], true},
                          Case{"hand card", &form->UserControl11[3], false}}) {
        WaitForTheTableClick();
        c.control->SetCard(7);
        c.control->SetVisible(true);
        arts.clear();
        if (c.counts)
            CloseModalWhenShown([] {});
        QWidget *picture = c.control->Widget()->childAt(5, 5);
        ASSERT_NE(picture, nullptr) << c.what;
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(Global().WaitingForClick == 0, c.counts) << c.what;
        EXPECT_EQ(!arts.empty() && arts.front().action == ArtClearTrick, c.counts) << c.what;
        Global().WaitingForClick = 0;
    }
}

// Clicks and keys that reach the program while the engine pauses (a pause, a sound that holds the
// window) are dropped, not carried out afterwards; input after the pause works as ever.
TEST_F(TableWindow, InputDuringAPauseIsDroppedNotReplayed)
{
    auto sound = std::make_shared<ulvo::testing::RecordingMediaBackend>();
    form = std::make_unique<Form1>(nullptr, sound);
    ShowTable();
    form->activateWindow();
    QPushButton *button = form->LabelLastPass;
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    const auto press = [button] { // queued, as the window system holds them while the thread sleeps
        const QPointF at = button->rect().center();
        const QPointF global = button->mapToGlobal(at);
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(button,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        QCoreApplication::postEvent(button,
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    };
    struct Case
    {
        const char *what;
        std::function<void()> hold;
    };
    Global().SoundOn = -1;
    for (const Case &c : {Case{"myDelay", [&] { form->myDelay(); }},
                          Case{"game start", [&] { form->UpdateArt(ArtGameStart, 0, 0); }},
                          Case{"sound", [&] { form->UpdateSound(2); }}}) {
        form->SetPauseFunction([&](int) { press(); });
        sound->whilePlaying = press;
        c.hold();
        form->SetPauseFunction([](int) {});
        sound->whilePlaying = nullptr;
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks.count(), 0) << c.what;
    }
    press();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 2) << "a click and a key outside a pause";
}

// The bottom row keeps its widths and places; a value too long for its field is drawn in a
// smaller face, whole, with some of the field's white on both sides.
TEST_F(TableWindow, BottomRowValuesShowWhole)
{
    ShowTable();
    const QRect before = form->GameTypeText->geometry();
    struct Case
    {
        QLabel *label;
        const char *text;
    };
    for (const Case &c :
         {Case{form->GameTypeText, "Old Hart(King of Hearts)"},
          Case{form->SetOwnerText, "Abdulrahman Al-Khwarizmi"}, Case{form->TeamZeroText, "-1234"}}) {
        c.label->setText(QString::fromLatin1(c.text));
        form->Form_Resize();
        const QImage shot = c.label->grab().toImage();
        const QRect inside = c.label->contentsRect();
        int firstInk = -1, lastInk = -1;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                if (qGray(shot.pixel(x, y)) < 128) {
                    lastInk = x;
                    if (firstInk < 0)
                        firstInk = x;
                    break;
                }
            }
        }
        EXPECT_GT(firstInk, inside.left()) << c.text << " is cut on the left";
        EXPECT_LT(lastInk, inside.right()) << c.text << " is cut on the right";
    }
    EXPECT_EQ(form->GameTypeText->geometry(), before);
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
    bool LeaveRemoteMatch(const std::string &) override { return true; }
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
