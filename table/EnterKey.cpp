#include "table/EnterKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace ulvo {

namespace {

// Clicks the button it watches when Enter reaches it.
class EnterClicks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        static_cast<QPushButton *>(watched)->click();
        return true;
    }
};

} // namespace

void PressFocusedButtonOnEnter(QWidget &window, QPushButton *defaultButton)
{
    const QList<QPushButton *> buttons = window.findChildren<QPushButton *>();
    if (defaultButton) {
        // Qt's own rule: an auto-default button that has the keyboard takes Enter and shows as the
        // default meanwhile; from any other control Enter goes to the default button.
        for (QPushButton *button : buttons)
            button->setAutoDefault(true);
        defaultButton->setDefault(true);
        return;
    }
    // Without a default button Qt would make one of its own from the first auto-default button
    // when the window is shown, and Enter in a text box would press it; the buttons take Enter
    // themselves instead.
    auto *filter = new EnterClicks(&window);
    for (QPushButton *button : buttons) {
        button->setAutoDefault(false);
        button->installEventFilter(filter);
    }
}

} // namespace ulvo
