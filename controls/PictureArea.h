#pragma once

// The picture area of a control (Image1, Image2). Unscaled it takes the size of its picture,
// anchored at the top-left corner; scaled it stretches the picture over its own size.
// Mouse input on it is relayed as the control's events.

#include "controls/include/Project1.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace pavlune {

class PictureArea : public QWidget
{
public:
    explicit PictureArea(QWidget *parent);

    // Switching to unscaled resizes the area to the picture it holds.
    void SetStretch(bool stretch);
    bool Stretch() const { return stretch_; }
    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return picture_; }
    void SetBorder(bool border);
    bool Border() const { return border_; }

    // Receives click, Dblclick, MouseDown and MouseMove (dispatch identifiers of Project1::DispId1).
    std::function<void(Project1::DISPID)> OnMouse;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Raise(Project1::DISPID event);
    void FitToPicture();

    QPixmap picture_;
    bool stretch_ = false;
    bool border_ = false;
    bool releaseEndsDoubleClick_ = false;
};

} // namespace pavlune
