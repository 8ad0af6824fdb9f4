#pragma once

#include "engine/GameHost.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The program's own message box: the game's questions and notices in an Arabic-capable face.
namespace ulvo {

// The button styles beside MsgBoxOkOnly and MsgBoxYesNo (engine/GameHost.h).
constexpr int MsgBoxOkCancel = 1;
constexpr int MsgBoxYesNoCancel = 3;

class ArabicMsgBoxD : public QDialog
{
    Q_OBJECT

public:
    ArabicMsgBoxD();

    QLabel *Label1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    // Which button closed the box: "First", "Second" or "Third". Preset to the default answer;
    // the close box leaves it as it is.
    QString Result;

    // Grows the prompt label, the window and the buttons' row when the prompt needs more lines.
    void FitPromptHeight();
    // The button of the answer Result holds (none before a style is set up).
    QPushButton *PresetButton() const;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Resize();
    void Choose(const QString &which);
};

// Shows the box modally, without an owner, and returns 1 OK, 2 Cancel, 6 Yes or 7 No; a style
// other than 0, 1, 3 and 4 shows nothing and returns 0.
int ArabicMsgBox(const QString &prompt, int style, const QString &title);

// The answer that Result gives in a style (0 for every combination that has none).
int MsgBoxAnswer(const QString &result, int style);

} // namespace ulvo
