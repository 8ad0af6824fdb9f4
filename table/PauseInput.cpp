/*
 * Drains the pending event queue once with a filter installed on the application that swallows
 * user input, then removes the filter, so only non-input events are delivered.
 */
#include "table/PauseInput.h"

#include <QCoreApplication>
#include <QEvent>

namespace ulvo {

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

class InputDropper : public QObject
{
protected:
    // Because the filter sits on the application, returning true consumes the input event for
    // every receiver; all other event types pass on unchanged.
    bool eventFilter(QObject *, QEvent *e) override { return IsUserInput(e->type()); }
};

// The longest the drain may take; what arrives later is ordinary input again.
constexpr int kDrainMs = 50;

} // namespace

void DropInputQueuedDuringHold()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    // The dropper lives on the stack, so it must be uninstalled before the function returns;
    // removing it right after the drain lets later input through normally.
    InputDropper dropper;
    app->installEventFilter(&dropper);
    // With a time limit, processEvents handles pending events until none remain or kDrainMs
    // milliseconds have passed, so a flooded queue cannot hold the engine for long.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers,
                                    kDrainMs);
    app->removeEventFilter(&dropper);
}

} // namespace ulvo
