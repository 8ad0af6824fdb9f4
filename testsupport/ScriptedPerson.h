#pragma once

// A scripted person at the real table window: from the top of the event loop it double-clicks a
// legal card of its hand when it is to play, clicks the table when a click is awaited, picks the
// first contract offered in the contract list and closes every other modal window (the result
// sheet, message boxes: their preset answer stands). It never acts while the engine is inside
// one of its events, as a person's clicks would then be ignored.
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "table/Form1.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace ulvo::scripted {

// Posted, not sent: the engine then runs from the event loop as it does for a person, and the
// person's own timer is free to answer the modal windows the click opens.
inline void SendMouse(QWidget *target, QEvent::Type type, const QPoint &at)
{
    QCoreApplication::postEvent(
        target,
        new QMouseEvent(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier));
}

// A click in the middle of a widget, delivered to whatever child lies there.
inline void ClickWidget(QWidget *widget, bool twice)
{
    const QPoint centre = widget->rect().center();
    QWidget *target = widget->childAt(centre);
    if (!target)
        target = widget;
    const QPoint at = target->mapFrom(widget, centre);
    SendMouse(target, QEvent::MouseButtonPress, at);
    SendMouse(target, QEvent::MouseButtonRelease, at);
    if (twice) {
        SendMouse(target, QEvent::MouseButtonDblClick, at);
        SendMouse(target, QEvent::MouseButtonRelease, at);
    }
}

class ScriptedPerson : public QObject
{
public:
    explicit ScriptedPerson(std::function<Form1 *()> table) : table_(std::move(table))
    {
        connect(&timer_, &QTimer::timeout, this, &ScriptedPerson::Act);
    }

    void Start() { timer_.start(0); }
    void Stop() { timer_.stop(); }

    // Called before each move at the table and before each modal window is answered; returning
    // false skips that turn (a screenshot tool looks first).
    std::function<bool()> BeforeMove;
    std::function<bool(QWidget *modal)> BeforeAnswer;

    int CardsPlayed = 0;
    int TableClicks = 0;
    int ContractsPicked = 0;
    int WindowsClosed = 0;

private:
    void Act()
    {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (!BeforeAnswer || BeforeAnswer(modal))
                Answer(modal);
            return;
        }
        Form1 *table = table_();
        if (!table || !table->isVisible() || table->Engine().IsBusy())
            return;
        if (BeforeMove && !BeforeMove())
            return;
        const ProgramGlobal &g = Global();
        if (g.WaitingForClick) {
            ClickWidget(table->Image1, false);
            ++TableClicks;
            return;
        }
        if (!g.GameRunning || g.CurrentPlayer != 0 || g.HumanClickBusy)
            return;
        for (auto &place : table->UserControl11) {
            const int card = place.Card();
            if (place.IsVisible() && card >= 1 && card <= 52 && CheckCardAllowed(0, card)) {
                ClickWidget(place.Widget(), true);
                ++CardsPlayed;
                return;
            }
        }
    }

    void Answer(QWidget *modal)
    {
        auto *list = modal->findChild<QListWidget *>();
        if (!list ||
            QString::fromLatin1(modal->metaObject()->className()) != QLatin1String("ulvo::SelectGameForm")) {
            modal->close();
            ++WindowsClosed;
            return;
        }
        list->setCurrentRow(0);
        for (auto *button : modal->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Ok")) {
                ++ContractsPicked;
                button->click();
                return;
            }
        }
    }

    std::function<Form1 *()> table_;
    QTimer timer_;
};

// Starts a match and lets a scripted person play until farEnough holds and the engine rests; the
// person then makes no further move. False when that did not happen within the time-out.
inline bool PlayMatchUntil(Form1 &table, const std::function<bool()> &farEnough, int timeoutMs)
{
    ScriptedPerson person([&table] { return &table; });
    person.BeforeMove = [&farEnough] { return !farEnough(); };
    person.Start();
    table.mitemNewMatch->trigger();
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() &&
           !(farEnough() && !table.Engine().IsBusy() && !QApplication::activeModalWidget()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The last move's events are delivered while the person still answers what they open.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    person.Stop();
    return farEnough();
}

} // namespace ulvo::scripted
