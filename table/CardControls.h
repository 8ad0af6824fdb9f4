#pragma once

#include "platform/ComponentLoader.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The control library's two controls as the table window holds them: created by their registered
// names, reached only through their interfaces. A control that could not be created is an empty
// place: every call on it does nothing and reads 0, so a missing library shows no cards instead
// of crashing the table.
namespace ulvo {

class HostedControl
{
public:
    QWidget *Widget() const { return handle_ ? handle_->Widget() : nullptr; }
    // The control's own visibility flag, whether or not its window is shown.
    bool IsVisible() const;
    void SetVisible(bool visible);

protected:
    HostedControl() = default;
    explicit HostedControl(ControlHandle handle) : handle_(std::make_unique<ControlHandle>(std::move(handle)))
    {
    }
    Project1::_UserControl1 *CardInterface() const { return handle_ ? handle_->Card() : nullptr; }
    Project1::_UserControl2 *StackInterface() const { return handle_ ? handle_->Stack() : nullptr; }
    // Held by pointer: an empty handle is never built here.
    std::unique_ptr<ControlHandle> handle_;
};

// "Project1.UserControl1": one card face, the back (55) or a black place.
class CardControl : public HostedControl
{
public:
    CardControl() = default;
    // Creates the control on parent; on failure the control is empty and *error says why.
    static CardControl Create(QWidget *parent, QString *error);

    int Card() const;
    void SetCard(int card);
    void SetGroupNumber(int group);
    void Refresh();
    void OnDblclick(std::function<void()> handler);
    void OnClick(std::function<void()> handler);

private:
    using HostedControl::HostedControl;
};

// "Project1.UserControl2": a face-down hand that sizes itself from its card count.
class HandControl : public HostedControl
{
public:
    HandControl() = default;
    static HandControl Create(QWidget *parent, QString *error);

    int CardsNumber() const;
    void SetCardsNumber(int count);
    int OrientationType() const;
    void SetOrientationType(int orientation);
    void SetGroupNumber(int group);
    void Refresh();

private:
    using HostedControl::HostedControl;
};

} // namespace ulvo
