/*
 * Tests the start-up window's clock-driven life cycle and its handling of a missing or broken
 * picture. `FormMain` takes two callbacks: one builds the table window at each launch and one
 * receives the reload cause at each relaunch. The tests call `Timer1_Timer` by hand instead of
 * waiting for the timer. The clock acts only once `Form_Activate` has run or enough ticks have
 * passed. Closing the table restarts the clock, and the next tick either ends the program or
 * relaunches it, depending on `ReloadMe`. A scoped Qt message handler collects warnings, so tests
 * can check that a bad or absent picture path is named.
 */
#include "table/FormMain.h"
#include "table/TablePictures.h"
#include "table/TableWidgets.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ulvo::FormMain;

// A start-up window whose table windows are plain widgets, with every load and replay recorded.
struct StartUp : ::testing::Test
{
    int loads = 0;
    QStringList replays;
    // The loader counts launches and returns a plain widget as the table window. The replay
    // callback records each cause it is handed.
    FormMain form{[this](FormMain &) {
                      ++loads;
                      return std::make_unique<QWidget>();
                  },
                  [this](QWidget &, const QString &cause) { replays << cause; }};

    // Each call runs one tick directly, so a test controls the exact tick count.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form.Timer1_Timer();
    }
    bool TableShown() const { return form.TableWindow() && form.TableWindow()->isVisible(); }
    void CloseTable() { form.TableWindow()->close(); }
    void Launch()
    {
        form.show();
        form.Form_Activate();
        // Two ticks after activation are the fewest that launch the table.
        Ticks(2);
        ASSERT_TRUE(TableShown());
    }
};

TEST_F(StartUp, TheSecondTickLaunchesTheTableAndStopsTheClock)
{
    form.show();
    EXPECT_TRUE(form.Timer1->isActive());
    form.Form_Activate();
    EXPECT_TRUE(form.FinishPlaying);
    // The first tick after activation only keeps the start-up picture shown.
    Ticks(1);
    EXPECT_FALSE(TableShown()) << "the picture stays for a whole tick";
    EXPECT_TRUE(form.isVisible());
    Ticks(1);
    EXPECT_TRUE(TableShown());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.FinishPlaying);
    EXPECT_TRUE(form.GameWindowLaunched());
    EXPECT_EQ(loads, 1);
}

TEST_F(StartUp, ALateActivationLaunchesOnTheNextTick)
{
    form.show();
    Ticks(3);
    EXPECT_FALSE(TableShown());
    form.Form_Activate();
    Ticks(1);
    EXPECT_TRUE(TableShown());
    // All ticks are counted, including the three before activation: 3 + 1 = 4.
    EXPECT_EQ(form.TickCount(), 4);
}

TEST_F(StartUp, ClosingTheTableEndsTheProgramOnTheNextTick)
{
    Launch();
    QSignalSpy ended(&form, &FormMain::ProgramEnded);
    CloseTable();
    EXPECT_TRUE(form.Timer1->isActive()) << "every close runs the start-up clock again";
    EXPECT_EQ(ended.count(), 0);
    // The program-ended signal fires on the tick after the close, not at the close itself.
    Ticks(1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(form.TableWindow(), nullptr);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(replays.isEmpty());
}

TEST_F(StartUp, ARelaunchShowsANewTableAndHandsItTheCause)
{
    Launch();
    QSignalSpy ended(&form, &FormMain::ProgramEnded);
    form.ReloadMe = true;
    form.ReloadCause = QStringLiteral("You have choosed to play a new match,");
    CloseTable();
    // The relaunch reloads the table, hands the saved cause to the replay callback and clears
    // ReloadMe, so a later close ends the program unless ReloadMe is set again.
    Ticks(1); // the third tick: relaunch, the clock keeps running
    EXPECT_TRUE(TableShown());
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(replays, QStringList{form.ReloadCause});
    EXPECT_FALSE(form.ReloadMe);
    EXPECT_TRUE(form.Timer1->isActive());

    Ticks(1); // the fourth tick only unloads the hidden start-up window
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(TableShown());
    EXPECT_EQ(loads, 2);

    // A later close loads the start-up window again, hidden; its next tick unloads it and acts.
    CloseTable();
    // The close reloads the start-up window but keeps it hidden, and restarts its clock.
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Timer1->isActive());
    form.ReloadMe = true;
    Ticks(1);
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(replays.size(), 2);
    EXPECT_FALSE(form.IsLoaded());

    CloseTable();
    Ticks(1);
    EXPECT_EQ(ended.count(), 1);
    // The count adds up 2 for the launch plus one tick for each of the four closes and unloads: 2
    // + 1 + 1 + 1 + 1 = 6.
    EXPECT_EQ(form.TickCount(), 6) << "the tick count is never reset";
}

TEST_F(StartUp, TicksWhileTheTableIsShownChangeNothing)
{
    Launch();
    // Restarting the timer while the table is shown must not launch a second table.
    form.Timer1->start(); // as if a tick ran while a handler processed window messages
    Ticks(3);
    EXPECT_TRUE(TableShown());
    EXPECT_EQ(loads, 1);
}

// Collects the program's warnings, which go to standard error.
class Warnings
{
public:
    // The previous handler is kept so the destructor can put it back. One test's handler therefore
    // never outlives its fixture.
    Warnings() { previous_ = qInstallMessageHandler(&Warnings::Collect); }
    ~Warnings() { qInstallMessageHandler(previous_); }
    static inline QStringList collected;

private:
    static void Collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Only warnings are kept. The list is static, so each fixture must clear it before use.
        if (type == QtWarningMsg)
            collected << text;
    }
    QtMessageHandler previous_;
};

// A program folder without the start-up picture and with a table cover that is no picture.
struct ProgramWithoutPictures : ::testing::Test
{
    ProgramWithoutPictures()
    {
        // The variable points the program at the empty temporary folder, so no real pictures are
        // found. It is set in the constructor body, after the folder member already exists.
        qputenv("ULVO_PROGRAM_FOLDER", folder.path().toUtf8());
        Warnings::collected.clear();
    }
    ~ProgramWithoutPictures() override { qunsetenv("ULVO_PROGRAM_FOLDER"); }
    QTemporaryDir folder;
    Warnings warnings;
};

TEST_F(ProgramWithoutPictures, TheStartUpWindowKeepsItsSizeAndEndsAtTheTable)
{
    int loads = 0;
    FormMain form(
        [&](FormMain &) {
            ++loads;
            return std::make_unique<QWidget>();
        },
        {});
    EXPECT_EQ(form.size(), ulvo::pictures::StartupPictureSize);
    EXPECT_EQ(form.Image1->size(), ulvo::pictures::StartupPictureSize);
    EXPECT_TRUE(Warnings::collected.join('\n').contains(folder.filePath("Graphics/Startup.jpg")))
        << Warnings::collected.join('\n').toStdString();

    // Shown, but never activated by the window system.
    form.show();
    // Without activation the first three ticks do nothing. The fourth launches the table, unloads
    // this window and stops the clock.
    for (int tick = 1; tick <= 3; ++tick)
        form.Timer1_Timer();
    EXPECT_EQ(loads, 0);
    form.Timer1_Timer();
    ASSERT_EQ(loads, 1) << "the table is launched on the tick that unloads the start-up window";
    EXPECT_TRUE(form.TableWindow()->isVisible());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(ProgramWithoutPictures, AnUnreadableTablePictureShowsNothingAndIsNamed)
{
    QFile broken(folder.filePath("table2.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Both a file holding text that is no picture and a file that does not exist must fail the
    // load, leave the picture null and log a warning naming the path.
    for (const QString &path : {broken.fileName(), folder.filePath("table3.jpg")}) {
        ulvo::PictureBox box(ulvo::PictureBox::Fit::Stretch, false, nullptr);
        EXPECT_FALSE(box.LoadPicture(path));
        EXPECT_TRUE(box.Picture().isNull());
        EXPECT_TRUE(Warnings::collected.join('\n').contains(path)) << path.toStdString();
    }
}

} // namespace
