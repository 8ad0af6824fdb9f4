#pragma once

class QWidget;

namespace ulvo {

// The fixed dialogs have no minimise button, but a window manager may still offer to minimise
// them (its own buttons, keys or menu). A minimised modal dialog would leave the table blocked and
// nothing to answer, so such a dialog is shown again at once.
void KeepFromMinimising(QWidget &dialog);

} // namespace ulvo
