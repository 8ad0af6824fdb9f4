#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace ulvo {

// Where a window's frame must stand to lie wholly inside the screen's room: where it already fits
// it stays; otherwise it moves just as far as it must, and a frame larger than the room keeps its
// top left corner (title bar and first controls) in view.
QPoint FrameTopLeftOnScreen(const QRect &frame, const QRect &room);

// Keeps the window's frame on its screen whenever it is shown, and again when its frame changes
// size while shown (the window manager adds its decoration only after the first show; a dialog
// may grow to fit its text).
void KeepOnScreen(QWidget &window);

} // namespace ulvo
