// Enter and the other keys on the buttons of the program's dialogs, as the person presses them.
#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "table/ArabicInputBox.h"
#include "table/ArabicMsgBox.h"
#include "table/OptionsDialog.h"
#include "table/ResultSheet.h"
#include "table/SelectGameForm.h"

#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DialogKeys.h"

#include <functional>
#include <string>

namespace {

using namespace ulvo;
using dialogkeys::Activate;
using dialogkeys::ModalAnswerer;
using dialogkeys::TabToAndPress;

// The person has chosen "No Sounds Effects" with the mouse. "Ok" applies it and closes, "Cancel"
// closes without it, "Save" writes the file and leaves the dialog open, "none" does nothing.
std::string InGameOptions(const char *focus, Qt::Key key)
{
    Global().SoundOn = kTrue;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Options.drx"));
    bool open = false;
    ModalAnswerer<OptionsDialog> person([&](OptionsDialog &dialog) {
        Activate(dialog);
        QTest::mouseClick(dialog.OptionNoSound, Qt::LeftButton);
        TabToAndPress(dialog, focus, key);
        open = dialog.isVisible();
        if (open)
            dialog.close();
    });
    OptionsDialog(nullptr, file).exec();
    if (open)
        return QFile::exists(file) ? "Save" : "none";
    return Global().SoundOn ? "Cancel" : "Ok";
}

// The first entry is chosen. "Ok" answers it, "Results" shows the result sheet over the list,
// "notice" asks for a choice, "none" leaves the list open.
std::string InContractList(const char *focus, Qt::Key key)
{
    ModalAnswerer<ResultSheet> sheets([](ResultSheet &sheet) { sheet.close(); });
    ModalAnswerer<ArabicMsgBoxD> notices([](ArabicMsgBoxD &box) { box.close(); });
    ModalAnswerer<SelectGameForm> person([&](SelectGameForm &form) {
        Activate(form);
        form.List1->setCurrentRow(0);
        TabToAndPress(form, focus, key);
        if (form.isVisible())
            form.close();
    });
    const int32_t answer = SelectGameForm::Ask(nullptr, std::vector<int16_t>(6, 0));
    if (sheets.Count() > 0)
        return "Results";
    if (notices.Count() > 0)
        return "notice";
    return answer == GameRens ? "Ok" : "none";
}

// The answer by its button's caption, "none" when the box stays open.
std::string InMessageBox(int style, const char *focus, Qt::Key key)
{
    bool open = false;
    ModalAnswerer<ArabicMsgBoxD> person([&](ArabicMsgBoxD &box) {
        TabToAndPress(box, focus, key);
        open = box.isVisible();
        if (open)
            box.close();
    });
    const int answer = ArabicMsgBox(QStringLiteral("Sure?"), style, QStringLiteral("Ulvo 2000"));
    if (open)
        return "none";
    switch (answer) {
    case MsgBoxResultOk:
        return "Ok";
    case MsgBoxResultCancel:
        return "Cancel";
    case MsgBoxResultYes:
        return "Yes";
    case MsgBoxResultNo:
        return "No";
    default:
        return std::to_string(answer);
    }
}

// "123" is typed. "Ok 123" is the answer of "Ok", "Cancel" that of "Cancel", "none" leaves it open.
std::string InInputBox(const char *focus, Qt::Key key)
{
    FormInput::InputOk = kFalse;
    FormInput::InputText.clear();
    bool open = false;
    ModalAnswerer<FormInput> person([&](FormInput &box) {
        Activate(box);
        QTest::keyClicks(box.TextInput, QStringLiteral("123"));
        TabToAndPress(box, focus, key);
        open = box.isVisible();
        if (open)
            box.close();
    });
    QString answer;
    const int result = ArabicInputBox(QStringLiteral("Number:"), answer, QStringLiteral("Ulvo 2000"));
    if (open)
        return "none";
    return result == 1 ? "Ok " + answer.toStdString() : "Cancel";
}

// A dialog as the table names it, and what a key does in it.
struct KeyedDialog
{
    const char *name;
    std::function<std::string(const char *focus, Qt::Key key)> outcome;
};

std::function<std::string(const char *, Qt::Key)> MessageBoxOfStyle(int style)
{
    return [style](const char *focus, Qt::Key key) { return InMessageBox(style, focus, key); };
}

// Enter presses the button that has the keyboard, as Space does; from any other control it presses
// the dialog's default button, where the dialog has one. Escape does what the close box does.
TEST(DialogKeys, EnterPressesTheFocusedButtonAndEscapeIsTheCloseBox)
{
    const KeyedDialog options{"Game Options", InGameOptions};
    const KeyedDialog contracts{"contract list", InContractList};
    const KeyedDialog ok{"message box Ok", MessageBoxOfStyle(MsgBoxOkOnly)};
    const KeyedDialog okCancel{"message box Ok/Cancel", MessageBoxOfStyle(MsgBoxOkCancel)};
    const KeyedDialog yesNoCancel{"message box Yes/No/Cancel", MessageBoxOfStyle(MsgBoxYesNoCancel)};
    const KeyedDialog yesNo{"message box Yes/No", MessageBoxOfStyle(MsgBoxYesNo)};
    const KeyedDialog input{"input box", InInputBox};
    struct Case
    {
        const KeyedDialog &dialog;
        const char *focus; // the control Tab moves the keyboard to; "" as the dialog opens
        Qt::Key key;
        const char *outcome;
    };
    const Case cases[] = {
        {options, "No Sounds Effects", Qt::Key_Return, "Ok"},
        {options, "Ok", Qt::Key_Return, "Ok"},
        {options, "Cancel", Qt::Key_Return, "Cancel"},
        {options, "Cancel", Qt::Key_Enter, "Cancel"},
        {options, "Save For Next Times", Qt::Key_Return, "Save"},
        {options, "Cancel", Qt::Key_Space, "Cancel"},
        {options, "No Sounds Effects", Qt::Key_Escape, "Cancel"},
        {options, "Ok", Qt::Key_Escape, "Cancel"},

        {contracts, "list", Qt::Key_Return, "Ok"},
        {contracts, "Ok", Qt::Key_Return, "Ok"},
        {contracts, "Results", Qt::Key_Return, "Results"},
        {contracts, "Results", Qt::Key_Space, "Results"},
        {contracts, "list", Qt::Key_Escape, "none"},
        {contracts, "Results", Qt::Key_Escape, "none"},

        {ok, "", Qt::Key_Return, "Ok"},
        {ok, "", Qt::Key_Escape, "Ok"},
        {okCancel, "", Qt::Key_Return, "Cancel"},
        {okCancel, "Ok", Qt::Key_Return, "Ok"},
        {okCancel, "Ok", Qt::Key_Escape, "Cancel"},
        {yesNoCancel, "", Qt::Key_Return, "Cancel"},
        {yesNoCancel, "Yes", Qt::Key_Return, "Yes"},
        {yesNoCancel, "No", Qt::Key_Return, "No"},
        {yesNoCancel, "No", Qt::Key_Space, "No"},
        {yesNoCancel, "Yes", Qt::Key_Escape, "Cancel"},
        {yesNo, "", Qt::Key_Return, "No"},
        {yesNo, "Yes", Qt::Key_Return, "Yes"},
        {yesNo, "Yes", Qt::Key_Escape, "No"},

        {input, "text box", Qt::Key_Return, "none"},
        {input, "Ok", Qt::Key_Return, "Ok 123"},
        {input, "Cancel", Qt::Key_Return, "Cancel"},
        {input, "Cancel", Qt::Key_Enter, "Cancel"},
        {input, "Ok", Qt::Key_Space, "Ok 123"},
        {input, "text box", Qt::Key_Escape, "Cancel"},
        {input, "Ok", Qt::Key_Escape, "Cancel"},
    };
    ResetProgramGlobal();
    for (const Case &c : cases) {
        EXPECT_EQ(c.dialog.outcome(c.focus, c.key), c.outcome)
            << c.dialog.name << ", " << c.focus << ", " << QKeySequence(c.key).toString().toStdString();
    }
    ResetProgramGlobal();
}

} // namespace
