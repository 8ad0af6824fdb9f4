/*
 * Builds the suggestion dialog, a black window of fixed size that holds one card control, and
 * moves it beside a trick rectangle inside the screen's available area. The constructor fixes the
 * size before PlaceBeside reads it.
 */
#include "table/FormOpenion.h"

#include "table/FixedDialog.h"
#include "table/Twips.h"
#include "table/WindowOnScreen.h"

#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace ulvo {

FormOpenion::FormOpenion(QWidget *table)
    : QDialog(table,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    KeepFromMinimising(*this);
    KeepOnScreen(*this);
    setWindowTitle(QStringLiteral("Suggestion"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // The size of a card control as designed, which shows the larger card faces, widened so that
    // the title bar has room for the caption beside its buttons; the card stands in the middle.
    const QSize card = TwipsToRect(0, 0, 1215, 1590).size();
    const int titleButtons = 3 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The caption is counted twice, plus three title-bar heights for the buttons. The dialog takes
    // the larger of this and the card width, and the card is centred in any extra width.
    const int caption = fontMetrics().horizontalAdvance(windowTitle()) * 2 + titleButtons;
    setFixedSize(std::max(card.width(), caption), card.height());
    UserControl11 = CardControl::Create(this, &loadError_);
    if (QWidget *control = UserControl11.Widget())
        control->setGeometry(QRect(QPoint((width() - card.width()) / 2, 0), card));
}

void FormOpenion::PlaceBeside(const QRect &trick)
{
    const QRect screen = this->screen()->availableGeometry();
    const int gap = trick.width() / 4;
    const QSize frame = frameGeometry().size().expandedTo(size());
    // Ties go to the right. The left position is chosen so that the frame's right edge sits one
    // gap short of the trick.
    const bool rightHasRoom = screen.right() - trick.right() >= trick.left() - screen.left();
    const int left = rightHasRoom ? trick.right() + gap : trick.left() - gap - frame.width();
    // The upper bound is held at least at the screen's top, so a frame taller than the screen is
    // pinned to the top and clamp never gets inverted bounds.
    const int top = std::clamp(trick.center().y() - frame.height() / 2, screen.top(),
                               std::max(screen.top(), screen.bottom() - frame.height()));
    move(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - frame.width())), top);
}

} // namespace ulvo
