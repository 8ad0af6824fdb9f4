/*
 * Installs a filter, owned by the dialog, that restores the dialog whenever a window state change
 * leaves it minimised.
 */
#include "table/FixedDialog.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ulvo {

namespace {

class MinimiseUndoer : public QObject
{
public:
    explicit MinimiseUndoer(QWidget &dialog) : QObject(&dialog), dialog_(dialog) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WindowStateChange && dialog_.isMinimized()) {
            // Deferred until this event has been handled; the check is repeated, so a dialog
            // restored meanwhile is left alone.
            QTimer::singleShot(0, &dialog_, [dialog = &dialog_] {
                if (dialog->isMinimized())
                    dialog->showNormal();
            });
        }
        // Never consumes the event, so the dialog still handles it.
        return false;
    }

private:
    QWidget &dialog_;
};

} // namespace

void KeepFromMinimising(QWidget &dialog)
{
    dialog.installEventFilter(new MinimiseUndoer(dialog));
}

} // namespace ulvo
