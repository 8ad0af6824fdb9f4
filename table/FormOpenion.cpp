#include "table/FormOpenion.h"

#include "table/Twips.h"

namespace ulvo {

FormOpenion::FormOpenion()
    : QDialog(nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Suggestion"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // The size of a card control as designed, which shows the larger card faces.
    setFixedSize(TwipsToRect(0, 0, 1215, 1590).size());
    UserControl11 = CardControl::Create(this, &loadError_);
    if (QWidget *card = UserControl11.Widget())
        card->setGeometry(rect());
}

} // namespace ulvo
