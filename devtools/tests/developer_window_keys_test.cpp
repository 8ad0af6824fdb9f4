// Enter and Space on the buttons of the developer windows, as the person presses them.
#include "DevToolsTestSupport.h"

#include "table/tests/DialogKeys.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

using namespace ulvo;
using dialogkeys::TabToAndPress;

struct DeveloperWindowKeys : devtest::DevToolsFixture
{
    // "After" steps the watcher's pass counter; "none" leaves it.
    std::string InWatcher(const char *focus, Qt::Key key)
    {
        std::int16_t passCounter = 0;
        Form2 watcher(*form, passCounter);
        watcher.SetBeep([] {});
        watcher.show();
        TabToAndPress(watcher, focus, key);
        return passCounter > 0 ? "After" : "none";
    }
    // "+" or "-" moves the coefficient named in the tuner by its step; "none" leaves it.
    std::string InTuner(const char *focus, Qt::Key key)
    {
        form->ShowLayoutTuner();
        Form3 &tuner = *developer->LayoutTuner();
        tuner.ComboVariable->setEditText(QStringLiteral("ZeroCardsOdd"));
        tuner.TextAdded->setText(QStringLiteral("0.001"));
        const double before = ProgramLayoutCoefficients().ZeroCardsOdd;
        TabToAndPress(tuner, focus, key);
        const double after = ProgramLayoutCoefficients().ZeroCardsOdd;
        return after > before ? "+" : after < before ? "-" : "none";
    }
};

// Enter presses the button that has the keyboard, as Space does; neither window has a default
// button, so from any other control Enter presses none.
TEST_F(DeveloperWindowKeys, EnterPressesTheFocusedButton)
{
    struct Case
    {
        bool tuner; // the layout tuner, else the game watcher
        const char *focus;
        Qt::Key key;
        const char *outcome;
    };
    const Case cases[] = {
        {false, "combo box", Qt::Key_Return, "none"},
        {false, "After", Qt::Key_Return, "After"},
        {false, "After", Qt::Key_Space, "After"},
        {true, "+", Qt::Key_Return, "+"},
        {true, "-", Qt::Key_Return, "-"},
        {true, "-", Qt::Key_Space, "-"},
        {true, "combo box", Qt::Key_Return, "none"},
    };
    for (const Case &c : cases) {
        // The table takes the keyboard back from a window that has gone before the next one opens.
        QCoreApplication::processEvents();
        const std::string outcome = c.tuner ? InTuner(c.focus, c.key) : InWatcher(c.focus, c.key);
        EXPECT_EQ(outcome, c.outcome) << (c.tuner ? "layout tuner, " : "game watcher, ") << c.focus << ", "
                                      << QKeySequence(c.key).toString().toStdString();
    }
}

} // namespace
