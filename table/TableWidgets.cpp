/*
 * Paints three plain controls of the table. PictureBox keeps the loaded picture and a stretched
 * copy that loading and resizing drop and painting rebuilds only when needed. CardFrame paints a
 * white border and passes clicks through. ValueLabel lowers its point size in half steps until the
 * text fits.
 */
#include "table/TableWidgets.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace ulvo {

PictureBox::PictureBox(Fit fit, bool border, QWidget *parent) : QWidget(parent), fit_(fit), border_(border)
{
}

bool PictureBox::LoadPicture(const QString &path)
{
    const bool loaded = picture_.load(path);
    if (!loaded)
        picture_ = QPixmap();
    scaled_ = QPixmap();
    // A natural-size box takes the picture's size; after a failed load this is 0 by 0.
    if (fit_ == Fit::Natural)
        resize(picture_.size());
    update();
    return loaded;
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    scaled_ = QPixmap();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        if (fit_ == Fit::Natural) {
            painter.drawPixmap(0, 0, picture_);
        } else {
            // The copy is rebuilt only when the size changed, so repeated paints reuse it.
            if (scaled_.size() != size())
                scaled_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawPixmap(0, 0, scaled_);
        }
    }
    if (border_) {
        painter.setPen(QPen(Qt::black, 1));
        // Shrunk by one pixel so the right and bottom edges of the 1-pixel pen stay inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    // A click needs the release inside the box, so pressing and dragging out does not click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

CardFrame::CardFrame(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CardFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int b = BorderWidth();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Drawn inside the control: four bars of the border width.
    painter.drawRect(0, 0, width(), b);
    painter.drawRect(0, height() - b, width(), b);
    painter.drawRect(0, 0, b, height());
    painter.drawRect(width() - b, 0, b, height());
}

namespace {

constexpr double kSmallestPointSize = 4;
constexpr double kPointStep = 0.5;

} // namespace

QFont ValueLabel::ShownFont() const
{
    QFont shown = font();
    // Room is the contents width less the margin and one pixel on each side.
    const int room = contentsRect().width() - 2 * (margin() + 1);
    // From 8 points it tries 7.5, 7 and so on, stopping at 4 even when the text is still too wide.
    while (shown.pointSizeF() - kPointStep >= kSmallestPointSize &&
           QFontMetricsF(shown).horizontalAdvance(text()) > room) {
        shown.setPointSizeF(shown.pointSizeF() - kPointStep);
    }
    return shown;
}

void ValueLabel::paintEvent(QPaintEvent *e)
{
    const QFont shown = ShownFont();
    if (shown == font()) {
        QLabel::paintEvent(e);
        return;
    }
    // With a smaller face, only the frame is drawn by the base class and the text is drawn here.
    QFrame::paintEvent(e);
    QPainter painter(this);
    painter.setFont(shown);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

} // namespace ulvo
