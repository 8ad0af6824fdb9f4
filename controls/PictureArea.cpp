#include "controls/PictureArea.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace pavlune {

PictureArea::PictureArea(QWidget *parent) : QWidget(parent)
{
    // Moves are reported without a button held, as the host's mouse-move event expects.
    setMouseTracking(true);
}

void PictureArea::SetStretch(bool stretch)
{
    stretch_ = stretch;
    if (!stretch_) {
        FitToPicture();
    }
    update();
}

void PictureArea::SetPicture(const QPixmap &picture)
{
    picture_ = picture;
    if (!stretch_) {
        FitToPicture();
    }
    update();
}

void PictureArea::SetBorder(bool border)
{
    border_ = border;
    update();
}

void PictureArea::FitToPicture()
{
    if (!picture_.isNull()) {
        resize(picture_.size());
    }
}

void PictureArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (stretch_) {
        // The backs are drawn at twice their shown size; scale them down smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    } else {
        painter.drawPixmap(0, 0, picture_);
    }
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureArea::Raise(Project1::DISPID event)
{
    if (OnMouse) {
        OnMouse(event);
    }
}

void PictureArea::mousePressEvent(QMouseEvent *)
{
    Raise(Project1::DispId1::MouseDown);
}

void PictureArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (std::exchange(releaseEndsDoubleClick_, false)) {
        return;
    }
    if (rect().contains(event->position().toPoint())) {
        Raise(Project1::DispId1::click);
    }
}

// The second press of a double-click is reported as the double-click alone.
void PictureArea::mouseDoubleClickEvent(QMouseEvent *)
{
    releaseEndsDoubleClick_ = true;
    Raise(Project1::DispId1::Dblclick);
}

void PictureArea::mouseMoveEvent(QMouseEvent *)
{
    Raise(Project1::DispId1::MouseMove);
}

} // namespace pavlune
