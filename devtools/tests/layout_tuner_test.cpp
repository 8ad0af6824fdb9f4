// The layout tuner: a named coefficient moved by a step, the table laid out again, every value
// listed; its load freezes the coefficient sets for the run, and the user cannot close it.
#include "DevToolsTestSupport.h"

#include "engine/Rounding.h"
#include "engine/Truth.h"
#include "table/ProgramWindows.h"
#include "testsupport/ProgramStart.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>

namespace {

using namespace ulvo;

// The canonical order of the names.
const QStringList kNames = {"ZeroCardsOdd",
                            "ZeroTwosOdd",
                            "GroundCardOdd",
                            "RensCardsOdd",
                            "RensCardWOdd",
                            "HandCardsOdd",
                            "VerHandCardsOdd",
                            "OthersTwosCardsOdd",
                            "StreatchFactor",
                            "IconHOdd",
                            "IconWOdd",
                            "IconLToW",
                            "IconSizeWOdd",
                            "RightMargOdd",
                            "LeftMargOdd",
                            "TopMargOdd",
                            "BotMargOdd",
                            "ZeroBetweenTwosWOdd",
                            "BetweenOtherTwosHOdd",
                            "BetweenOtherTwosWOdd",
                            "SamllCardWOdd",
                            "BigCardWOdd",
                            "CardLToW",
                            "SmallCardLToW",
                            "RensCardLToW",
                            "OtherCardLToW",
                            "CardSplit",
                            "OtherBigCardWOdd",
                            "OtherCardSplit",
                            "VerOtherCardSplit",
                            "VerOtherCardLToW",
                            "VerOtherBigCardWOdd",
                            "RensCardSplit",
                            "VerOthersTwosCardsOdd",
                            "CurrentGameIconWOdd",
                            "DeadEndWOdd",
                            "FormHOdd"};

// The whole listing with set 2 loaded: its own order, its labels and the values' text form.
const QString kSet2Listing = QStringLiteral("ZeroCardsOdd=0.6565\r\n"
                                            "ZeroTwosOdd= 0.534\r\n"
                                            "GroundCardOdd= 0.184\r\n"
                                            "RensCardsOdd= 0.131\r\n"
                                            "RensCardWOdd= 0.089\r\n"
                                            "HandCardsOdd= 0.752\r\n"
                                            "VerHandCardsOdd= 0.716\r\n"
                                            "OthersTwosCardsOdd= 0.613\r\n"
                                            "StreatchFactor=0\r\n"
                                            "IconHOdd= 0.169\r\n"
                                            "IconWOdd= 0.179\r\n"
                                            "IconLToW= 1\r\n"
                                            "IconSizeWOdd=0\r\n"
                                            "RightMargOdd= 0.00699999999999992\r\n"
                                            "LeftMargOdd=0.00099999999999992\r\n"
                                            "TopMargOdd= 0\r\n"
                                            "BotMargOdd= 0.095\r\n"
                                            "ZeroBetweenTwosWOdd=0.2\r\n"
                                            "BetweenOtherTwosHOdd=0.1\r\n"
                                            "BetweenOtherTwosWOdd=0.2\r\n"
                                            "SamllCardWOdd= 0.063\r\n"
                                            "BigCardWOdd= 0.0900000000000002\r\n"
                                            "CardLToW=1.316\r\n"
                                            "CardSplit=0.741\r\n"
                                            "OtherBigCardWOdd=0.068\r\n"
                                            "OtherCardSplit=0.14583\r\n"
                                            "SmallCardLToW=1.316\r\n"
                                            "RensCardLToW=1.223\r\n"
                                            "OtherCardLToW=1.37199999999998\r\n"
                                            "VerOtherCardSplit=0.26457\r\n"
                                            " VerOtherCardLToW=1.38001\r\n"
                                            "VerOtherBigCardWOdd=0.063\r\n"
                                            "RensCardSplit=0.2\r\n"
                                            "VerOthersTwosCardsOdd=0.374\r\n"
                                            "CurrentGameIconWOdd=0.045\r\n"
                                            "DeadEndWOdd=0.061\r\n"
                                            "FormHOdd=1\r\n");

// Fixture shared by the tuner tests: it keeps the tuner window once Open has run and a live
// reference to the program's coefficients, and its geometry helpers recompute the hand row's top
// in twips, so a test can predict where a layout run puts the hand's first card.
struct LayoutTuner : devtest::DevToolsFixture
{
    // Null until Open; Press and every read of a tuner control need Open first.
    Form3 *tuner = nullptr;
    // A reference, not a copy, so "coefficients = before" in a test writes the values the table's
    // layout reads.
    LayoutCoefficients &coefficients = ProgramLayoutCoefficients();

    void SetUp() override
    {
        devtest::DevToolsFixture::SetUp();
        // ASSERT stops the test here, since every expected number below (base 0.6565, 0.6575 after
        // one step, the whole listing) holds only for this set.
        ASSERT_EQ(coefficients.CurrentGameIconWOdd, 0.045)
            << "the offscreen screen is 800 pixels wide: set 2";
    }
    void TearDown() override
    {
        // The default locale is process-wide and one test sets German; without this reset, later
        // tests would parse "0.001" with a comma separator.
        QLocale::setDefault(QLocale::c());
        devtest::DevToolsFixture::TearDown();
    }
    void Open()
    {
        form->ShowLayoutTuner();
        tuner = developer->LayoutTuner();
        ASSERT_NE(tuner, nullptr);
    }
    // The name goes in through the edit text rather than the item list, so the tuner reads exactly
    // what is given; any char other than '+' presses minus.
    void Press(const QString &name, const QString &step, char button)
    {
        tuner->ComboVariable->setEditText(name);
        tuner->TextAdded->setText(step);
        (button == '+' ? tuner->CommandPlus : tuner->CommandMinus)->click();
    }
    QWidget *HandCard() const { return form->UserControl11[0].Widget(); }
    // Moves the hand's first card away, so that a layout run shows by putting it back.
    QRect MoveHandCardAway()
    {
        // The old geometry is returned so a caller can compare it after a layout run or put the
        // card back.
        const QRect place = HandCard()->geometry();
        HandCard()->move(0, 0);
        return place;
    }
    // At 96 dpi this is 1440 / 96 = 15 twips per pixel.
    double TwipsPerPixel() const { return 1440.0 / form->logicalDpiX(); }
    // Example at 15 twips per pixel: 4500 twips give 300 pixels, rounded by ToInteger.
    int PixelsOf(int twips) const { return ToInteger(twips / TwipsPerPixel()); }
    // The window's interior height in twips, and the usable height UH inside the margins.
    int InteriorHeight() const { return ToInteger(form->centralWidget()->height() * TwipsPerPixel()); }
    int TopMargin() const { return ToInteger(InteriorHeight() * coefficients.TopMargOdd); }
    int UsableHeight() const
    {
        // Each margin is rounded on its own before subtracting; with an interior of 6000 twips,
        // TopMargOdd 0 and BotMargOdd 0.095 this gives 6000 - 0 - 570 = 5430.
        return InteriorHeight() - TopMargin() - ToInteger(InteriorHeight() * coefficients.BotMargOdd);
    }
    // The hand row's top in twips for a ZeroCardsOdd: UH / 2 times it below the table centre.
    int HandRowTop(double zeroCardsOdd) const
    {
        const int centre = ToInteger(UsableHeight() / 2.0 + TopMargin());
        // Rounded twice, first the centre and then the top. With UH 5430 and no top margin: centre
        // 2715, then 2715 + 2715 * 0.6565 + 0, about 4497.
        return ToInteger(centre + UsableHeight() / 2.0 * zeroCardsOdd + coefficients.StreatchFactor);
    }
};

TEST_F(LayoutTuner, LoadListsTheNamesAndFreezesTheSetsForTheRun)
{
    // The flag is a truth value, so after loading it is compared with kTrue rather than only
    // tested for non-zero.
    EXPECT_FALSE(coefficients.LayoutTunerOpen);
    Open();
    EXPECT_EQ(coefficients.LayoutTunerOpen, kTrue);
    EXPECT_TRUE(tuner->isVisible());
    // No parent and not modal, so the tuner is a window of its own and the table stays usable
    // beside it.
    EXPECT_EQ(tuner->parentWidget(), nullptr);
    EXPECT_FALSE(tuner->isModal());
    EXPECT_EQ(tuner->windowTitle(), QStringLiteral("Form3"));
    EXPECT_EQ(tuner->size(), devtest::Twips(0, 0, 5325, 3540).size());
    QStringList names;
    for (int i = 0; i < tuner->ComboVariable->count(); ++i)
        names << tuner->ComboVariable->itemText(i);
    EXPECT_EQ(names, kNames);
    EXPECT_TRUE(tuner->ComboVariable->isEditable());
    // Nothing is selected at load, so a press before a name is typed matches no coefficient.
    EXPECT_EQ(tuner->ComboVariable->currentIndex(), -1);
    for (QLineEdit *box : {tuner->TextNVal, tuner->TextAdded})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(tuner->TextOdds->toPlainText().isEmpty());
    EXPECT_EQ(tuner->CommandPlus->text(), QStringLiteral("+"));
    EXPECT_EQ(tuner->CommandMinus->text(), QStringLiteral("-"));
    const std::vector<std::pair<QWidget *, QRect>> places = {
        {tuner->TextNVal, devtest::Twips(240, 120, 3732, 288)},
        {tuner->TextAdded, devtest::Twips(240, 480, 3732, 372)},
        {tuner->CommandPlus, devtest::Twips(4320, 240, 612, 372)},
        {tuner->CommandMinus, devtest::Twips(4320, 840, 612, 372)},
        {tuner->ComboVariable, devtest::Twips(240, 960, 3732, 288)},
        {tuner->TextOdds, devtest::Twips(120, 1440, 4812, 1932)},
    };
    // The class name in the message tells which control is out of place.
    for (const auto &[control, rect] : places)
        EXPECT_EQ(control->geometry(), rect) << control->metaObject()->className();

    // Shown again, it is the same window as it was.
    Press(QStringLiteral("ZeroCardsOdd"), QStringLiteral("0.001"), '+');
    // Showing it again returns the same object, and TextNVal still holds 0.6565 + 0.001 from the
    // press before, so the window was not rebuilt.
    form->ShowLayoutTuner();
    EXPECT_EQ(developer->LayoutTuner(), tuner);
    EXPECT_EQ(tuner->TextNVal->text(), QStringLiteral("0.6575"));
}

TEST_F(LayoutTuner, StepsMoveTheCoefficientAndTheHandRow)
{
    struct Case
    {
        const char *buttons;
        double value;
        const char *shown;
    };
    // Each expected value is written in the tuner's own order of operations (plus computes step +
    // value, minus value - step), because EXPECT_EQ compares doubles exactly and another order
    // could differ in the last bit.
    const std::vector<Case> cases = {
        {"+", 0.001 + 0.6565, "0.6575"},
        {"--", (0.6565 - 0.001) - 0.001, "0.6545"},
        {"+-", (0.001 + 0.6565) - 0.001, "0.6565"},
    };
    Open();
    for (const Case &c : cases) {
        // The coefficients are shared across cases, so each case starts again from set 2's value.
        coefficients.ZeroCardsOdd = 0.6565;
        const int before = HandRowTop(0.6565);
        // If the card is back in its place afterwards, the presses ran a layout.
        MoveHandCardAway();
        for (const char *b = c.buttons; *b; ++b)
            Press(QStringLiteral("ZeroCardsOdd"), QStringLiteral("0.001"), *b);
        EXPECT_EQ(coefficients.ZeroCardsOdd, c.value) << c.buttons;
        EXPECT_EQ(tuner->TextNVal->text(), QLatin1String(c.shown)) << c.buttons;
        // Only the first listing line is checked, the ZeroCardsOdd entry; trimmed drops any
        // whitespace around it.
        EXPECT_EQ(tuner->TextOdds->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed(),
                  QStringLiteral("ZeroCardsOdd=") + QLatin1String(c.shown))
            << c.buttons;
        // The row's top moves by UH / 2 times the change, and the window shows it there.
        const int after = HandRowTop(c.value);
        // A tolerance of one twip covers before and after being rounded separately; one +0.001
        // step with UH 5430 moves the row by about 2.7 twips.
        EXPECT_NEAR(after - before, UsableHeight() / 2.0 * (c.value - 0.6565), 1.0) << c.buttons;
        // The card's pixel y has to equal the predicted top converted from twips.
        EXPECT_EQ(HandCard()->y(), PixelsOf(after)) << c.buttons;
    }
}

TEST_F(LayoutTuner, APressLaysOutTheTableAndListsEveryValueEvenWhenNoNameMatches)
{
    Open();
    const LayoutCoefficients before = coefficients;
    const QRect place = MoveHandCardAway();
    // The name differs only in case, and the test expects nothing to match, yet the layout still
    // runs and the whole listing is written.
    Press(QStringLiteral("zerocardsodd"), QStringLiteral("0.001"), '+');
    EXPECT_EQ(HandCard()->geometry(), place) << "the table was laid out again";
    // memcmp compares every byte, so even a last-bit change in any coefficient fails.
    EXPECT_EQ(std::memcmp(&before, &coefficients, sizeof before), 0) << "no coefficient changed";
    EXPECT_TRUE(tuner->TextNVal->text().isEmpty());
    QString listing = tuner->TextOdds->toPlainText();
    // The text box gives "\n" line ends; turning them into "\r\n" lets the listing be compared
    // with kSet2Listing as written.
    listing.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(listing, kSet2Listing);
}

TEST_F(LayoutTuner, AStepThatIsNotANumberIgnoresThePress)
{
    Open();
    // Only a finite number is a step: a NaN or an infinite step would lay the table out of sight
    // for the rest of the run.
    for (const char *step :
         {"", "abc", "0.001x", " ", "nan", "NaN", "inf", "-inf", "infinity", "1e999", "-1e999"}) {
        // Each step is tried with both buttons; "1e999" lies beyond the range of a double and is
        // grouped with the infinities.
        const LayoutCoefficients before = coefficients;
        const QRect place = MoveHandCardAway();
        for (char button : {'+', '-'})
            Press(QStringLiteral("ZeroCardsOdd"), QLatin1String(step), button);
        EXPECT_EQ(std::memcmp(&before, &coefficients, sizeof before), 0) << '"' << step << '"';
        EXPECT_TRUE(tuner->TextNVal->text().isEmpty()) << step;
        EXPECT_TRUE(tuner->TextOdds->toPlainText().isEmpty()) << step;
        // The card stays where MoveHandCardAway put it, which shows no layout ran.
        EXPECT_EQ(HandCard()->pos(), QPoint(0, 0)) << "no layout run for \"" << step << '"';
        HandCard()->setGeometry(place);
        // Each case on its own, whatever the one before did.
        coefficients = before;
        tuner->TextNVal->clear();
        tuner->TextOdds->clear();
    }
    // After all the rejected steps, a valid one still changes the value.
    Press(QStringLiteral("ZeroCardsOdd"), QStringLiteral("0.001"), '+');
    EXPECT_EQ(tuner->TextNVal->text(), QStringLiteral("0.6575")) << "the tuner goes on";
}

TEST_F(LayoutTuner, WhatIsTypedAsTheNameStaysAsTyped)
{
    struct Case
    {
        const char *typed;
        bool enter; // Enter pressed in the name box before "+"
        bool names; // the exact name of a coefficient
    };
    const Case cases[] = {
        {"zero", false, false}, {"zero", true, false},         {"zerocardsodd", true, false},
        {"Zero", false, false}, {"ZeroCardsOdd", false, true}, {"ZeroCardsOdd", true, true},
    };
    Open();
    tuner->activateWindow();
    // The window has to be active so that the key clicks and Enter reach the name box's line edit.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tuner));
    QLineEdit &edit = *tuner->ComboVariable->lineEdit();
    tuner->TextAdded->setText(QStringLiteral("0.001"));
    for (const Case &c : cases) {
        const std::string name = std::string(c.typed) + (c.enter ? " and Enter" : "");
        coefficients.ZeroCardsOdd = 0.6565;
        tuner->TextNVal->clear();
        const LayoutCoefficients before = coefficients;
        edit.clear();
        edit.setFocus();
        // Typing with real key events, unlike Press, goes through the combo box's own editing,
        // completion and Enter handling.
        QTest::keyClicks(&edit, QLatin1String(c.typed));
        if (c.enter)
            QTest::keyClick(&edit, Qt::Key_Return);
        QTest::mouseClick(tuner->CommandPlus, Qt::LeftButton);
        // Even with Enter, and even for "zerocardsodd", the text has to stay exactly as typed and
        // not be replaced by a listed name.
        EXPECT_EQ(tuner->ComboVariable->currentText().toStdString(), c.typed) << name;
        // Only the exact name moves the value; every other case leaves all coefficients and the
        // value box untouched.
        if (c.names) {
            EXPECT_EQ(tuner->TextNVal->text(), QStringLiteral("0.6575")) << name;
        } else {
            EXPECT_EQ(std::memcmp(&before, &coefficients, sizeof before), 0) << name;
            EXPECT_TRUE(tuner->TextNVal->text().isEmpty()) << name;
        }
    }
}

TEST_F(LayoutTuner, TheStepIsReadAndTheValuesWrittenWithTheUsersDecimalSeparator)
{
    // German uses a comma as decimal separator, and the tuner both reads the step and writes the
    // values with it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Open();
    Press(QStringLiteral("ZeroCardsOdd"), QStringLiteral("0,001"), '+');
    // "0,001" gives the same double that "0.001" gives in the C locale.
    EXPECT_EQ(coefficients.ZeroCardsOdd, 0.001 + 0.6565);
    EXPECT_EQ(tuner->TextNVal->text(), QStringLiteral("0,6575"));
    EXPECT_TRUE(tuner->TextOdds->toPlainText().startsWith(QStringLiteral("ZeroCardsOdd=0,6575\n")));
}

TEST_F(LayoutTuner, AfterItsLoadRemotePlayNoLongerChangesTheCoefficients)
{
    // Without the tuner, remote play takes set 3 at the next layout run.
    Global().RemotePlay = kTrue;
    // Form_Resize runs a layout, which picks the set: 0.6755 with remote play, back to 0.6565
    // without.
    form->Form_Resize();
    EXPECT_EQ(coefficients.ZeroCardsOdd, 0.6755);
    Global().RemotePlay = kFalse;
    form->Form_Resize();
    EXPECT_EQ(coefficients.ZeroCardsOdd, 0.6565);

    Open();
    Press(QStringLiteral("ZeroCardsOdd"), QStringLiteral("0.001"), '+');
    const LayoutCoefficients edited = coefficients;
    // Both truth values are tried; after the tuner's load neither one swaps in another set.
    for (int16_t remote : {kTrue, kFalse}) {
        Global().RemotePlay = remote;
        form->Form_Resize();
        EXPECT_EQ(std::memcmp(&edited, &coefficients, sizeof edited), 0) << "remote play " << remote;
    }
}

TEST_F(LayoutTuner, TheUsersCloseIsRefusedAndTheProgramsGoesAhead)
{
    Open();
    QCloseEvent byUser;
    // Marked spontaneous like a close coming from the window system; calling event() directly lets
    // the accepted flag be read right after.
    QSpontaneKeyEvent::setSpontaneous(&byUser);
    static_cast<QObject *>(tuner)->event(&byUser);
    EXPECT_FALSE(byUser.isAccepted());
    EXPECT_TRUE(tuner->isVisible());

    // A close from code is not spontaneous, so it is accepted and the window hides.
    EXPECT_TRUE(tuner->close()) << "a close by the program";
    EXPECT_FALSE(tuner->isVisible());
    form->ShowLayoutTuner();
    EXPECT_TRUE(tuner->isVisible());
    // The flag stays set after the close and the second show, so the sets stay frozen.
    EXPECT_EQ(coefficients.LayoutTunerOpen, kTrue) << "whatever happens to the window";
}

// The program's own windows: the start-up window relaunches the table window (as after a remote
// match); the new window keeps the tuner's values, and the same tuner lays it out.
TEST(LayoutTunerInTheProgram, ARelaunchedTableKeepsTheEditedValuesAndTheTuner)
{
    tabletest::PrepareProgramFolder();
    ResetProgramGlobal();
    LayoutCoefficients &coefficients = ProgramLayoutCoefficients();
    // Zeroed so that the program itself picks the set while the table loads.
    coefficients = {};
    DeveloperWindows developer;
    Form1 *table = nullptr;
    int loads = 0;
    // Runs on every load of a table window: it records the newest window, counts the loads, swaps
    // the pause for a no-op so the test never waits, and installs the developer tools on the new
    // window.
    auto startUp = CreateProgramWindows([&](Form1 &t) {
        table = &t;
        ++loads;
        t.SetPauseFunction([](int) {});
        developer.Install(t);
    });
    ulvo::scripted::ShowStartUpAndLaunchTable(*startUp);
    ASSERT_TRUE(table && table->isVisible());

    table->ShowLayoutTuner();
    Form3 *tuner = developer.LayoutTuner();
    ASSERT_NE(tuner, nullptr);
    tuner->ComboVariable->setEditText(QStringLiteral("ZeroCardsOdd"));
    // A large step moves the hand row clearly: 0.6565 + 0.25.
    tuner->TextAdded->setText(QStringLiteral("0.25"));
    tuner->CommandPlus->click();
    const LayoutCoefficients edited = coefficients;
    const int editedRow = table->UserControl11[0].Widget()->y();

    // With ReloadMe set, the exit followed by the start-up window's timer tick loads a new table
    // window.
    startUp->ReloadMe = true;
    table->mitemExit->trigger();
    startUp->Timer1_Timer();
    ASSERT_EQ(loads, 2) << "a new table window was loaded";
    ASSERT_TRUE(table->isVisible());
    // Pending events are handled before the new window's geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(std::memcmp(&edited, &coefficients, sizeof edited), 0);
    EXPECT_EQ(table->UserControl11[0].Widget()->y(), editedRow) << "laid out with the edited values";
    EXPECT_TRUE(tuner->isVisible()) << "the tuner outlives the table window";

    table->UserControl11[0].Widget()->move(0, 0);
    // The step box still holds 0.25, so minus brings the value back to 0.6565.
    tuner->CommandMinus->click();
    EXPECT_EQ(tuner->TextNVal->text(), QStringLiteral("0.6565"));
    EXPECT_NE(table->UserControl11[0].Widget()->pos(), QPoint(0, 0)) << "the tuner lays out the new window";
    // A smaller ZeroCardsOdd puts the row higher, so its y drops below the edited one.
    EXPECT_LT(table->UserControl11[0].Widget()->y(), editedRow);

    table->mitemExit->trigger();
    startUp->Timer1_Timer();
    // The coefficients and globals are reset so later tests in the process start from scratch.
    coefficients = {};
    ResetProgramGlobal();
}

} // namespace
