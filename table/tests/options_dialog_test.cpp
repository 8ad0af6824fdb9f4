/*
 * Tests the options dialog against the program globals and the options file. The dialog fills its
 * controls from `Global()` when built. OK writes the controls back into the globals and writes no
 * file. Save writes the controls to the file at the given path and changes no global. Cancel
 * changes nothing. Ticked boxes are -1 in the globals but 1 in the file. While a match runs, only
 * the sound controls and the buttons stay enabled. Each test starts from reset globals with the
 * default options in force.
 */
#include "table/OptionsDialog.h"

#include "engine/ProgramGlobal.h"
#include "table/ArabicMsgBox.h"
#include "table/OptionsInForce.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using ulvo::Global;
using ulvo::OptionsDialog;

namespace {

class OptionsDialogTest : public ::testing::Test
{
protected:
    // Resetting both the globals and the options in force keeps values written by one test out of
    // the next.
    void SetUp() override
    {
        ulvo::ResetProgramGlobal();
        ulvo::PutOptionsInForce(ulvo::GameOptions{});
    }
    QString FilePath() const { return dir.filePath("Options.drx"); }
    ulvo::GameOptions SavedOptions() const
    {
        int messages = 0;
        // The callback counts messages raised while reading, and a clean read must raise none.
        auto read = ulvo::ReadOptionsFile(FilePath().toStdString(), {}, [&] { ++messages; });
        EXPECT_EQ(messages, 0);
        return read;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(OptionsDialogTest, OpensWithTheVariablesAndTwosNeedPartners)
{
    Global().CrazyMode = -1;
    Global().SoundOn = 0;
    Global().MusicOn = 1;
    // PartnersMode 2 means no partners, which the dialog ticks as OptionJuish.
    Global().PartnersMode = 2; // no partners together with show twos on
    Global().PlayersNames = {"Me", "R", "F", "L"};
    Global().PlayersLevels = {0, 3, 1, 2};
    OptionsDialog dialog(nullptr, FilePath());
    EXPECT_EQ(dialog.windowTitle(), "Game Options");
    EXPECT_TRUE(dialog.OptionCrazy->isChecked());
    EXPECT_TRUE(dialog.OptionNoSound->isChecked());
    EXPECT_TRUE(dialog.CheckMusic->isChecked());
    EXPECT_TRUE(dialog.OptionJuish->isChecked());
    EXPECT_FALSE(dialog.CheckShowTows->isChecked()) << "No Partners, set after the twos, unticks them";
    EXPECT_TRUE(dialog.CheckGarbelPlay->isChecked());
    EXPECT_EQ(dialog.TextName[2]->text(), "F");
    // Combo k shows the level of seat k + 1. Levels 1, 2 and 3 show as Weak, Medium and Smart, so
    // seat 1's level 3 reads "Smart".
    EXPECT_EQ(dialog.ImageCombo1[0]->currentText(), "Smart");
    EXPECT_EQ(dialog.ImageCombo1[1]->currentText(), "Weak");
    EXPECT_EQ(dialog.ImageCombo1[2]->currentText(), "Medium");
    EXPECT_TRUE(dialog.ImageCombo1[0]->isEnabled());

    // Ticking the twos forces Partners, and choosing No Partners unticks them again. Unticking the
    // twos leaves the partner choice as it was.
    dialog.CheckShowTows->click();
    EXPECT_TRUE(dialog.OptionPartners->isChecked()) << "ticking the twos selects Partners";
    dialog.OptionJuish->click();
    EXPECT_FALSE(dialog.CheckShowTows->isChecked()) << "No Partners unticks the twos";
    dialog.CheckShowTows->click();
    dialog.CheckShowTows->click();
    EXPECT_TRUE(dialog.OptionPartners->isChecked()) << "unticking changes nothing else";
}

TEST_F(OptionsDialogTest, OkStoresTheControlsAndCancelNothing)
{
    {
        // This dialog is destroyed at the end of the block, so the second dialog below starts
        // again from the unchanged globals.
        OptionsDialog dialog(nullptr, FilePath());
        dialog.OptionCrazy->click();
        dialog.TextName[1]->clear();
        dialog.ImageCombo1[1]->setCurrentIndex(0);
        dialog.CancelButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Global().CrazyMode, 0);
    }
    // ShowTwos is 1 here, the file's form of a ticked box. The dialog shows it ticked, and OK
    // writes it back as -1.
    Global().ShowTwos = 1; // as read from the file
    OptionsDialog dialog(nullptr, FilePath());
    dialog.OptionCrazy->click();
    dialog.CheckMusic->click();
    dialog.TextName[1]->clear();
    dialog.ImageCombo1[1]->setCurrentIndex(0);
    dialog.OKButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Global().CrazyMode, -1);
    EXPECT_EQ(Global().ShowTwos, -1) << "Ok stores a ticked box as -1";
    EXPECT_EQ(Global().MusicOn, -1);
    EXPECT_EQ(Global().PlayersNames[1], "");
    // Combo index 0 is stored as level 1, so setting seat 2's combo to 0 gives {0, 1, 1, 2}.
    EXPECT_EQ(Global().PlayersLevels, (std::array<int32_t, 4>{0, 1, 1, 2}));
    EXPECT_FALSE(QFile::exists(FilePath())) << "Ok writes no file";
}

TEST_F(OptionsDialogTest, DuringAMatchOnlyTheSoundsCanChange)
{
    Global().MatchRunning = -1;
    OptionsDialog dialog(nullptr, FilePath());
    QWidget *fixed[] = {dialog.TextName[0],    dialog.TextName[3],     dialog.ImageCombo1[0],
                        dialog.ImageCombo1[2], dialog.OptionCrazy,     dialog.OptionNormal,
                        dialog.CheckShowTows,  dialog.CheckGarbelPlay, dialog.OptionJuish,
                        dialog.OptionPartners};
    for (QWidget *control : fixed)
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    QWidget *free[] = {dialog.OptionYesSound, dialog.OptionNoSound, dialog.CheckMusic,
                       dialog.OKButton,       dialog.CancelButton,  dialog.SaveChangesButton};
    for (QWidget *control : free)
        EXPECT_TRUE(control->isEnabled());

    // The options in force are snapshotted before the sound change, so the check below can require
    // that nothing else moved.
    const ulvo::GameOptions before = ulvo::OptionsInForce();
    dialog.OptionNoSound->click();
    dialog.SaveChangesButton->click();
    dialog.OKButton->click();
    ulvo::GameOptions expected = before;
    expected.SoundOn = 0;
    EXPECT_EQ(ulvo::EncodeOptions(ulvo::OptionsInForce()), ulvo::EncodeOptions(expected));
    EXPECT_EQ(Global().SoundOn, 0);
    // The greyed name boxes still go to the file with the values they show.
    EXPECT_EQ(SavedOptions().PlayersNames, before.PlayersNames) << "the greyed values are saved as shown";
}

TEST_F(OptionsDialogTest, SaveWritesTheControlsAndAppliesNothing)
{
    OptionsDialog dialog(nullptr, FilePath());
    dialog.show();
    dialog.OptionJuish->click();
    dialog.TextName[0]->setText("Ann");
    dialog.TextName[3]->clear();
    dialog.ImageCombo1[2]->setCurrentIndex(2);
    dialog.SaveChangesButton->click();
    // Save leaves the dialog open. The Cancel that follows must not undo the file already written.
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    dialog.CancelButton->click();

    EXPECT_EQ(Global().PartnersMode, 1);
    EXPECT_EQ(Global().PlayersNames[0], "You");
    const ulvo::GameOptions saved = SavedOptions();
    EXPECT_EQ(saved.PartnersMode, 2);
    // Choosing No Partners unticked the twos, so the file holds 0 for them. The cleared name is
    // saved as an empty string.
    EXPECT_EQ(saved.ShowTwos, 0);
    EXPECT_EQ(saved.NoExcuseGarbel, 1) << "the file gives 1 for a ticked box";
    EXPECT_EQ(saved.PlayersNames, (std::array<std::string, 4>{"Ann", "Right", "Front", ""}));
    EXPECT_EQ(saved.PlayersLevels[3], 3);
}

TEST_F(OptionsDialogTest, AFailedSaveIsReported)
{
    // The dialog is given a directory as its file path, so the save cannot open the file and a
    // message box reports it.
    OptionsDialog dialog(nullptr, dir.path()); // a folder where the file should be
    QString shown;
    // A zero-delay single shot runs once the message box's modal loop processes events. It records
    // the text and accepts the box, so the click returns.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    dialog.SaveChangesButton->click();
    EXPECT_TRUE(shown.startsWith("The options could not be saved in " + dir.path())) << shown.toStdString();
}

// Enter presses "Ok" wherever the focus stands among the dialog's boxes: the options are applied,
// the dialog closes and no file is written.
TEST_F(OptionsDialogTest, EnterPressesOk)
{
    for (const int field : {0, 1}) {
        OptionsDialog dialog(nullptr, FilePath());
        dialog.show();
        // One run leaves the focus in a name box and the other on a check box, so the Return key
        // is shown to reach OK from either kind of control.
        QWidget *focus = field == 0 ? static_cast<QWidget *>(dialog.TextName[0]) : dialog.CheckMusic;
        dialog.TextName[0]->setText(field == 0 ? "Enter" : "Music");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << field;
        EXPECT_FALSE(dialog.isVisible()) << field;
        EXPECT_EQ(Global().PlayersNames[0], field == 0 ? "Enter" : "Music");
        EXPECT_FALSE(QFile::exists(FilePath())) << "Enter must not save";
    }
}

// A name the options file cannot hold is saved with '?' for what it cannot keep; the person is told
// so at the save, naming the seat's name as it will come back. A name it can hold says nothing.
TEST_F(OptionsDialogTest, ASaveTellsWhichNamesTheFileCannotHold)
{
    struct Case
    {
        QString name;
        bool told;
    };
    // The first two names hold characters the file cannot store, so a notice is expected. The
    // third can be stored, so none is expected.
    for (const Case &c : {Case{QString::fromUtf8("\xd8\xb3\xd8\xa7\xd9\x85\xd9\x8a"), true},
                          Case{QString::fromUtf8("\xd0\x98\xd0\xb2\xd0\xb0"), true},
                          Case{QString::fromUtf8("Jos\xc3\xa9"), false}}) {
        OptionsDialog dialog(nullptr, FilePath());
        dialog.TextName[2]->setText(c.name);
        QString shown;
        // The shot is queued before the click so it is pending when the notice's modal loop
        // starts.
        QTimer::singleShot(0, [&] { // runs inside the notice's modal loop, or at the next processing
            if (auto *box = qobject_cast<ulvo::ArabicMsgBoxD *>(QApplication::activeModalWidget())) {
                shown = box->Label1->text();
                box->Command1->click();
            }
        });
        dialog.SaveChangesButton->click();
        // With no notice shown, this call runs the pending shot, which finds no modal box, so
        // `shown` stays empty.
        QApplication::processEvents(); // no notice: the answer above runs here and finds none
        EXPECT_EQ(!shown.isEmpty(), c.told) << c.name.toStdString() << ": " << shown.toStdString();
        if (c.told) {
            EXPECT_TRUE(shown.contains(c.name)) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QString(c.name.size(), '?'))) << shown.toStdString();
        }
        EXPECT_EQ(QString::fromStdString(SavedOptions().PlayersNames[2]),
                  c.told ? QString(c.name.size(), '?') : c.name);
    }
}
