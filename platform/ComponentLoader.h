#pragma once

// Creates the controls of a registered control library by programmatic identifier.
//
//   #include "platform/ComponentLoader.h"
//
//   QString error;
//   ulvo::ControlHandle card = ulvo::CreateControl("Project1.UserControl1", parentWidget, &error);
//   if (!card) { show error; }                    // never throws, never crashes
//   card.Widget()->setGeometry(x, y, 70, 90);     // place, show and hide it as any widget
//   card.Card()->SetCard(Project1::mycnstAceHart); // the _UserControl1 interface
//   card.Connect(Project1::DispId1::Dblclick, [this] { OnCardDblclick(3); });
//
//   ulvo::ControlHandle hand = ulvo::CreateControl("Project1.UserControl2", parentWidget, &error);
//   hand.Stack()->SetOrientationType(Project1::mycnstver);  // the _UserControl2 interface
//
// The handle owns the control: destroying the handle destroys the widget (if its parent has
// not already done so). A handle is moved, never copied. Connect installs one handler per
// event (click, Dblclick, MouseDown, MouseMove; UserControl1 only); handlers run on the UI
// thread with no arguments. The handler receives no pointer to the control: capture what the
// host needs to know (its index in a control array, say).
//
// What it does: looks up the identifier in the component registry (ComponentRegistry), opens
// the registered library with dlopen, asks its DllGetClassObject for the class factory and
// creates the control with the parent widget. Opened libraries stay loaded for the life of the
// process: widget classes cannot be unloaded safely while Qt runs.
//
// On failure the handle is empty and *error names what is missing and how to register, e.g.
//   "Cannot create the control "Project1.UserControl1": "Project1.UserControl1" is not
//    registered in /home/u/.config/Ulvo2000/components.ini. Register the control library with:
//    pavlune-register /path/to/libPavlune.so"

#include "controls/include/Project1.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace ulvo {

class ControlHandle
{
public:
    ControlHandle();
    ControlHandle(ControlHandle &&) noexcept;
    ControlHandle &operator=(ControlHandle &&) noexcept;
    ControlHandle(const ControlHandle &) = delete;
    ControlHandle &operator=(const ControlHandle &) = delete;
    ~ControlHandle();

    explicit operator bool() const { return !widget_.isNull(); }
    QWidget *Widget() const { return widget_.data(); }
    // The interfaces; null when the handle holds the other class (or nothing).
    Project1::_UserControl1 *Card() const { return widget_ ? card_ : nullptr; }
    Project1::_UserControl2 *Stack() const { return widget_ ? stack_ : nullptr; }

    // Handles an event of a UserControl1 (dispatch identifiers of Project1::DispId1); false when
    // the control raises no such event. An empty handler removes it.
    bool Connect(Project1::DISPID event, std::function<void()> handler);

private:
    friend ControlHandle CreateControl(const QString &, QWidget *, QString *, const QString &);
    class EventRelay;

    void Reset();

    QPointer<QWidget> widget_;
    Project1::_UserControl1 *card_ = nullptr;
    Project1::_UserControl2 *stack_ = nullptr;
    std::unique_ptr<EventRelay> relay_;
};

// registryFile: the component registry to read; empty means ComponentRegistry::DefaultFilePath().
ControlHandle CreateControl(const QString &progId, QWidget *parent, QString *error,
                            const QString &registryFile = QString());

// Creates an object that is not a widget (the modem link) by its class identifier: the registry
// names the library, whose class factory makes the object (CreateInstance with no parent) and
// returns the interface iid names. Null on failure, with *error naming what is missing and
// ending with hint (how to register the library). The caller owns the object.
void *CreateComponentObject(const Project1::GUID &clsid, const Project1::GUID &iid, const char *hint,
                            QString *error, const QString &registryFile = QString());

} // namespace ulvo
