/*
 * Keeps a window's frame inside its screen's available area. An event filter owned by the window
 * places the frame on each show, and again when the frame size changes while the window is
 * visible. Each axis is clamped on its own, and the window is moved only when the clamped top left
 * differs from the current one.
 */
#include "table/WindowOnScreen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ulvo {

namespace {

int StartOnScreen(int start, int length, int roomStart, int roomLength)
{
    // The start is first held to no later than the room's end minus the length, then to no earlier
    // than the room's start. An oversized frame therefore pins to roomStart. Example: start 900,
    // length 300, room 0 and 1024 gives min(900, 724) = 724.
    return std::max(roomStart, std::min(start, roomStart + roomLength - length));
}

class ScreenKeeper : public QObject
{
public:
    explicit ScreenKeeper(QWidget &window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        const bool frameChanged = (e->type() == QEvent::Move || e->type() == QEvent::Resize) &&
                                  window_.isVisible() && window_.frameGeometry().size() != placedFrame_;
        if (e->type() == QEvent::Show || frameChanged)
            Place();
        return false;
    }

private:
    void Place()
    {
        const QRect frame = window_.frameGeometry();
        // The size is recorded before any move, so the Move event that the move causes sees the
        // same size and does not place the frame again.
        placedFrame_ = frame.size();
        const QScreen *screen = window_.screen();
        if (!screen)
            return;
        const QPoint to = FrameTopLeftOnScreen(frame, screen->availableGeometry());
        if (to != frame.topLeft())
            window_.move(to);
    }

    QWidget &window_;
    QSize placedFrame_;
};

} // namespace

QPoint FrameTopLeftOnScreen(const QRect &frame, const QRect &room)
{
    return {StartOnScreen(frame.left(), frame.width(), room.left(), room.width()),
            StartOnScreen(frame.top(), frame.height(), room.top(), room.height())};
}

void KeepOnScreen(QWidget &window)
{
    window.installEventFilter(new ScreenKeeper(window));
}

} // namespace ulvo
