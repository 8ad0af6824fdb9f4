#include "table/ArabicInputBox.h"

#include "engine/Truth.h"
#include "table/EnterKey.h"
#include "table/ProgramFolder.h"
#include "table/TablePictures.h"
#include "table/Twips.h"
#include "table/WindowOnScreen.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ulvo {

FormInput::FormInput() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    KeepOnScreen(*this);
    setWindowIcon(QIcon(ProgramFile(pictures::ProgramIcon)));
    resize(TwipsToPixels(3105), TwipsToPixels(1935));
    LabelInput = new QLabel(this);
    LabelInput->setGeometry(TwipsToRect(360, 240, 1812, 252));
    LabelInput->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextInput = new QLineEdit(this);
    TextInput->setGeometry(TwipsToRect(360, 600, 2412, 372));
    CommandCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CommandCancel->setGeometry(TwipsToRect(240, 1080, 1212, 492));
    CommandOk = new QPushButton(QStringLiteral("Ok"), this);
    CommandOk->setGeometry(TwipsToRect(1680, 1080, 1212, 492));
    // Neither button is the default one: Enter in the text does not close the box.
    PressFocusedButtonOnEnter(*this);
    connect(CommandOk, &QPushButton::clicked, this, &FormInput::CommandOk_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FormInput::CommandCancel_Click);
}

void FormInput::CommandOk_Click()
{
    InputOk = kTrue;
    InputText = TextInput->text().toStdString();
    hide();
}

void FormInput::CommandCancel_Click()
{
    InputOk = kFalse;
    hide();
}

// Left alone, the close box would keep the previous use's "Ok" and hand its text back as a new
// answer; it is a refusal, so it counts as "Cancel".
void FormInput::reject()
{
    CommandCancel_Click();
    QDialog::reject();
}

int ArabicInputBox(const QString &prompt, QString &answer, const QString &title)
{
    FormInput box;
    box.setWindowTitle(title);
    box.LabelInput->setText(prompt);
    box.exec();
    answer = QString::fromStdString(FormInput::InputText);
    return FormInput::InputOk ? 1 : 2;
}

} // namespace ulvo
