#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Answers a modal dialog from a test: act runs on the dialog of that kind as soon as it is the
// active modal window (the code under test is then blocked inside its exec()).
template <class Dialog> void WhenShown(std::function<void(Dialog &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenShown<Dialog>(act);
            return;
        }
        act(*dialog);
    });
}
