#pragma once

class QPushButton;
class QWidget;

namespace ulvo {

// Enter presses the push button that has the keyboard, as Space does. From any other control it
// presses the dialog's default button, or nothing in a window that has none. Call it once, after
// the window's buttons are made.
void PressFocusedButtonOnEnter(QWidget &window, QPushButton *defaultButton = nullptr);

} // namespace ulvo
