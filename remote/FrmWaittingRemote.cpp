/*
 * Shows a fixed-size standby window with one button while this side waits on the other. Its close
 * box and Escape are refused, so its modal run ends only through Unload, which rejects the dialog.
 */
#include "remote/FrmWaittingRemote.h"

#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "table/ArabicMsgBox.h"
#include "table/EnterKey.h"
#include "table/WindowOnScreen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace ulvo {

FrmWaittingRemote::FrmWaittingRemote(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    KeepOnScreen(*this);
    setWindowTitle(QStringLiteral("Ulvo 2000"));
    setFixedSize(360, 130);
    Label1 = new QLabel(
        QStringLiteral("Please Standby while taking the other side OK for the current selections"), this);
    Label1->setGeometry(16, 12, 328, 60);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("Cut Connection"), this);
    Command1->setGeometry(120, 84, 120, 30);
    PressFocusedButtonOnEnter(*this);
    connect(Command1, &QPushButton::clicked, this, &FrmWaittingRemote::Command1_Click);
}

void FrmWaittingRemote::Command1_Click()
{
    if (ArabicMsgBox(QStringLiteral("Do you realy wont to cut the connection?"), MsgBoxOkCancel,
                     QStringLiteral("Ulvo 2000")) == MsgBoxResultOk) {
        // Cleared before Unload, so the code that resumes after the modal run already finds the
        // match stopped. A Cancel answer leaves both the flag and the window as they are.
        Global().MatchRunning = kFalse;
        Unload();
    }
}

void FrmWaittingRemote::Unload()
{
    done(QDialog::Rejected);
}

// A close that the person asks for is refused; the program's own unload goes through done().
void FrmWaittingRemote::closeEvent(QCloseEvent *e)
{
    e->ignore();
}

} // namespace ulvo
