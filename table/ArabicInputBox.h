#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// The program's own input box: one line of text (the number to call for remote play).
namespace ulvo {

class FormInput : public QDialog
{
    Q_OBJECT

public:
    FormInput();

    QLabel *LabelInput;
    QLineEdit *TextInput;
    QPushButton *CommandCancel;
    QPushButton *CommandOk;

    // Whether the box was last closed with "Ok", and the text of the last "Ok": the box's own
    // state, kept from one use to the next for the program's lifetime.
    static inline int16_t InputOk = 0;
    static inline std::string InputText;

protected:
    // The close box (and Escape) end the box like "Cancel".
    void reject() override;

private:
    void CommandOk_Click();
    void CommandCancel_Click();
};

// Shows the box modally, without an owner. Returns 1 after "Ok", with the typed text in answer;
// 2 after "Cancel" or the close box, with answer holding the text of the last "Ok" of the run.
int ArabicInputBox(const QString &prompt, QString &answer, const QString &title);

} // namespace ulvo
