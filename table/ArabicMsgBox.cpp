#include "table/ArabicMsgBox.h"

#include "engine/Rounding.h"
#include "table/ArabicFont.h"
#include "table/EnterKey.h"
#include "table/FixedDialog.h"
#include "table/Twips.h"
#include "table/WindowOnScreen.h"

#include <QLabel>
#include <QPushButton>

#include <vector>

namespace ulvo {

namespace {

const QString kFirst = QStringLiteral("First");
const QString kSecond = QStringLiteral("Second");
const QString kThird = QStringLiteral("Third");

// Neighbouring buttons stand 0.2 button widths apart, so each step is 1.2 widths.
constexpr double kButtonGap = 0.2;
constexpr double kButtonStep = 1.2;

// Captions, hidden buttons and the preset answer of a style; false for a style that has none.
bool SetUpStyle(ArabicMsgBoxD &box, int style)
{
    switch (style) {
    case MsgBoxOkOnly:
        box.Command3->hide();
        box.Command2->hide();
        box.Command1->setText(QStringLiteral("Ok"));
        box.Result = kFirst;
        return true;
    case MsgBoxOkCancel:
        box.Command3->hide();
        box.Command2->setText(QStringLiteral("Cancel"));
        box.Command1->setText(QStringLiteral("Ok"));
        box.Result = kSecond;
        return true;
    case MsgBoxYesNoCancel:
        box.Command3->setText(QStringLiteral("Cancel"));
        box.Command2->setText(QStringLiteral("No"));
        box.Command1->setText(QStringLiteral("Yes"));
        box.Result = kThird;
        return true;
    case MsgBoxYesNo:
        box.Command3->hide();
        box.Command2->setText(QStringLiteral("No"));
        box.Command1->setText(QStringLiteral("Yes"));
        box.Result = kSecond;
        return true;
    default:
        return false;
    }
}

} // namespace

ArabicMsgBoxD::ArabicMsgBoxD()
    : QDialog(nullptr,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    KeepFromMinimising(*this);
    KeepOnScreen(*this);
    setFixedSize(TwipsToPixels(4770), TwipsToPixels(1785));
    Label1 = new QLabel(this);
    Label1->setGeometry(TwipsToRect(600, 120, 3732, 852));
    Label1->setFont(ArabicFont(12, false));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QString names[3] = {kFirst, kSecond, kThird};
    QPushButton **buttons[3] = {&Command1, &Command2, &Command3};
    for (int i = 0; i < 3; ++i) {
        QPushButton *button = new QPushButton(this);
        button->setGeometry(TwipsToRect(0, 1080, 972, 492));
        button->setFont(ArabicFont(10.5, true));
        connect(button, &QPushButton::clicked, this, [this, name = names[i]] { Choose(name); });
        *buttons[i] = button;
    }
}

// The label's design height holds three lines of the design face; a longer prompt in this face
// grows the label, and the window and the buttons move down with it, so no line is cut off.
void ArabicMsgBoxD::FitPromptHeight()
{
    const int needed = Label1->heightForWidth(Label1->width());
    const int extra = needed - Label1->height();
    if (extra <= 0) {
        return;
    }
    Label1->resize(Label1->width(), needed);
    for (QPushButton *button : {Command1, Command2, Command3}) {
        button->move(button->x(), button->y() + extra);
    }
    setFixedSize(width(), height() + extra);
}

void ArabicMsgBoxD::Choose(const QString &which)
{
    Result = which;
    hide();
}

void ArabicMsgBoxD::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Form_Resize();
}

void ArabicMsgBoxD::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

QPushButton *ArabicMsgBoxD::PresetButton() const
{
    if (Result == kFirst) {
        return Command1;
    }
    if (Result == kSecond) {
        return Command2;
    }
    return Result == kThird ? Command3 : nullptr;
}

// The preset answer's button takes the focus, so Enter chooses it; the visible buttons stand in
// one row centred in the window, 0.2 button widths apart, Command1 leftmost.
void ArabicMsgBoxD::Form_Resize()
{
    if (QPushButton *preset = PresetButton()) {
        preset->setFocus();
    }
    std::vector<QPushButton *> shown;
    for (QPushButton *button : {Command1, Command2, Command3}) {
        if (!button->isHidden()) {
            shown.push_back(button);
        }
    }
    const double n = static_cast<double>(shown.size());
    const double f = width();
    for (size_t k = 0; k < shown.size(); ++k) {
        const double w = shown[k]->width();
        const double left = f / 2 - ((n - 1) * kButtonGap + n) * w / 2 + kButtonStep * w * k;
        shown[k]->move(ToInteger(left), shown[k]->y());
    }
}

int MsgBoxAnswer(const QString &result, int style)
{
    const bool yesNo = style == MsgBoxYesNoCancel || style == MsgBoxYesNo;
    if (result == kFirst) {
        if (yesNo) {
            return MsgBoxResultYes;
        }
        return style == MsgBoxOkOnly || style == MsgBoxOkCancel ? MsgBoxResultOk : 0;
    }
    if (result == kSecond) {
        if (yesNo) {
            return MsgBoxResultNo;
        }
        return style == MsgBoxOkCancel ? MsgBoxResultCancel : 0;
    }
    if (result == kThird && style == MsgBoxYesNoCancel) {
        return MsgBoxResultCancel;
    }
    return 0;
}

int ArabicMsgBox(const QString &prompt, int style, const QString &title)
{
    ArabicMsgBoxD box;
    box.Label1->setText(prompt);
    box.FitPromptHeight();
    box.setWindowTitle(title);
    if (!SetUpStyle(box, style)) {
        return 0;
    }
    // The preset answer is the default button too.
    PressFocusedButtonOnEnter(box, box.PresetButton());
    box.exec();
    return MsgBoxAnswer(box.Result, style);
}

} // namespace ulvo
