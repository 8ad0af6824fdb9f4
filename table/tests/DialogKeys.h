#pragma once

// The person's keyboard on the program's windows, for the tables of key cases: the window gets the
// keyboard as when the person sees it, Tab moves it to a control, and a key goes to whatever has the
// keyboard, so Qt's own focus and default-button rules decide what the key does.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace dialogkeys {

// A control as the person sees it: a button, option or check box by its caption, or "list",
// "text box" and "combo box" for the window's first control of that kind.
inline QWidget *Control(QWidget &window, const QString &name)
{
    if (name == QLatin1String("list"))
        return window.findChild<QListWidget *>();
    if (name == QLatin1String("combo box"))
        return window.findChild<QComboBox *>();
    if (name == QLatin1String("text box"))
        return window.findChild<QLineEdit *>();
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->text() == name)
            return button;
    }
    return nullptr;
}

inline void Activate(QWidget &window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << window.windowTitle().toStdString();
}

// The key on whatever has the keyboard in the window.
inline void Press(QWidget &window, Qt::Key key)
{
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
}

// Tab until the control named has the keyboard ("" leaves it where it is), then the key.
inline void TabToAndPress(QWidget &window, const char *focus, Qt::Key key)
{
    Activate(window);
    if (*focus) {
        QWidget *target = Control(window, QString::fromUtf8(focus));
        ASSERT_NE(target, nullptr) << "no control " << focus;
        constexpr int kMostTabs = 40;
        for (int tabs = 0; window.focusWidget() != target && tabs < kMostTabs; ++tabs)
            Press(window, Qt::Key_Tab);
        ASSERT_EQ(window.focusWidget(), target) << "Tab does not reach " << focus;
    }
    Press(window, key);
}

// While it lives, each window of the kind that becomes the active modal window is counted and
// handed to answer, which must close it; a window that answer opens in turn is left to others.
template <class Window> class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(Window &)> answer) : answer_(std::move(answer))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!window || answering_)
                return;
            answering_ = true;
            ++count_;
            answer_(*window);
            answering_ = false;
        });
        timer_.start(0);
    }
    int Count() const { return count_; }

private:
    std::function<void(Window &)> answer_;
    QTimer timer_;
    bool answering_ = false;
    int count_ = 0;
};

} // namespace dialogkeys
