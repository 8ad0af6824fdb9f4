// Every window of the table, opened as the program opens it, lies wholly on the screen with its
// buttons: on the screen of this process, and on the smallest, a 4:3 and a large screen.
#include "TableTestSupport.h"
#include "WhenShown.h"

#include "table/AboutBox.h"
#include "table/ArabicInputBox.h"
#include "table/ArabicMsgBox.h"
#include "table/FormOpenion.h"
#include "table/SelectGameForm.h"
#include "table/WindowOnScreen.h"
#include "testsupport/ScreenSizes.h"

#include <QDialog>

namespace {

using namespace ulvo;
using scripted::PartsOffScreen;

struct DialogsOnScreen : tabletest::TableFixture
{
    QStringList off;

    // Opens a modal window, notes what of it lies off the screen and hides it, which ends its exec().
    void CheckModal(const std::function<void()> &open)
    {
        WhenShown<QDialog>([this](QDialog &dialog) {
            QCoreApplication::processEvents();
            off << PartsOffScreen(dialog);
            dialog.hide();
        });
        open();
    }
    void CheckShown(QWidget &window)
    {
        QCoreApplication::processEvents();
        off << PartsOffScreen(window);
        window.close();
    }
};

TEST_F(DialogsOnScreen, EveryWindowOnThisScreen)
{
    form->show();
    QCoreApplication::processEvents();
    CheckModal([this] { form->mitemOptions->trigger(); });
    CheckModal([this] { SelectGameForm::Ask(form.get(), std::vector<int16_t>(6, 0)); });
    CheckModal([this] { form->mitemResult->trigger(); });
    CheckModal([] {
        ArabicMsgBox(QStringLiteral("Do you want to end the current match and lose its scores? The match "
                                    "cannot be taken up again once it has ended."),
                     MsgBoxYesNoCancel, QStringLiteral("Ulvo 2000"));
    });
    CheckModal([] {
        QString answer;
        ArabicInputBox(QStringLiteral("Enter the number to call"), answer, QStringLiteral("Ulvo 2000"));
    });
    form->mitemAbout->trigger();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<frmAbout *>(window); about && about->isVisible())
            CheckShown(*about);
    }
    FormOpenion suggestion(form.get());
    suggestion.PlaceBeside(QRect(form->mapToGlobal(form->rect().center()), QSize(70, 90)));
    suggestion.show();
    CheckShown(suggestion);
    EXPECT_TRUE(off.isEmpty()) << off.join(QLatin1Char('\n')).toStdString();
}

TEST(DialogsOnScreenSizes, EveryWindowOnEveryScreen)
{
    for (const QSize screen : scripted::kCheckedScreens) {
        const QString failure =
            scripted::RunTestOnScreen(QStringLiteral("DialogsOnScreen.EveryWindowOnThisScreen"), screen);
        EXPECT_TRUE(failure.isEmpty()) << screen.width() << "x" << screen.height() << ":\n"
                                       << failure.toStdString();
    }
}

// A window manager adds its frame only after the first show: the frame then moves as little as it
// must, and one larger than the screen keeps its title bar in view.
TEST(WindowOnScreen, FrameMovesOnlyAsFarAsItMust)
{
    const QRect screen(0, 0, 800, 600);
    struct Case
    {
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {{184, 250, 600, 350}, {184, 250}}, // fits exactly: the designed place stays
        {{184, 250, 600, 351}, {184, 249}}, // one pixel past the bottom
        {{700, -20, 200, 100}, {600, 0}},   // past the right edge and the top
        {{-30, 100, 200, 100}, {0, 100}},   // past the left edge
        {{50, 50, 900, 700}, {0, 0}},       // larger than the screen
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FrameTopLeftOnScreen(c.frame, screen), c.expected)
            << c.frame.x() << "," << c.frame.y() << " " << c.frame.width() << "x" << c.frame.height();
    }
    EXPECT_EQ(FrameTopLeftOnScreen({100, 500, 300, 200}, {0, 30, 800, 450}), QPoint(100, 280));
}

} // namespace
