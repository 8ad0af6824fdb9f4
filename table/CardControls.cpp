/*
 * Wraps the two hosted card controls so that each call reaches the control's interface only when a
 * handle and interface exist, and otherwise does nothing or returns 0. The Create functions build
 * a control by its registered name through CreateControl and report the failure reason through the
 * caller's error string.
 */
#include "table/CardControls.h"

#include <QWidget>

namespace ulvo {

bool HostedControl::IsVisible() const
{
    // Uses isHidden rather than isVisible, so a control whose parent window is not shown yet still
    // reads as visible when its own flag is set.
    return Widget() && !Widget()->isHidden();
}

void HostedControl::SetVisible(bool visible)
{
    if (Widget())
        Widget()->setVisible(visible);
}

namespace {

ControlHandle CreateNamed(const char *progId, QWidget *parent, QString *error)
{
    QString reason;
    ControlHandle handle = CreateControl(QString::fromLatin1(progId), parent, &reason);
    // A non-empty *error is left as it is, so when several controls fail into the same string the
    // first reason is kept; a null error is allowed.
    if (!handle && error && error->isEmpty())
        *error = reason;
    return handle;
}

} // namespace

CardControl CardControl::Create(QWidget *parent, QString *error)
{
    return CardControl(CreateNamed(Project1::ProgID_UserControl1, parent, error));
}

int CardControl::Card() const
{
    return CardInterface() ? CardInterface()->GetCard() : 0;
}

void CardControl::SetCard(int card)
{
    if (CardInterface())
        CardInterface()->SetCard(card);
}

void CardControl::SetGroupNumber(int group)
{
    if (CardInterface())
        CardInterface()->SetGroupNumber(group);
}

void CardControl::Refresh()
{
    if (CardInterface())
        CardInterface()->Refresh();
}

void CardControl::OnDblclick(std::function<void()> handler)
{
    // Without a handle the handler is discarded, not kept for later.
    if (handle_)
        handle_->Connect(Project1::DispId1::Dblclick, std::move(handler));
}

void CardControl::OnClick(std::function<void()> handler)
{
    if (handle_)
        handle_->Connect(Project1::DispId1::click, std::move(handler));
}

HandControl HandControl::Create(QWidget *parent, QString *error)
{
    return HandControl(CreateNamed(Project1::ProgID_UserControl2, parent, error));
}

int HandControl::CardsNumber() const
{
    return StackInterface() ? StackInterface()->GetCardsNumber() : 0;
}

void HandControl::SetCardsNumber(int count)
{
    if (StackInterface())
        StackInterface()->SetCardsNumber(count);
}

int HandControl::OrientationType() const
{
    return StackInterface() ? StackInterface()->GetOrientationType() : 0;
}

void HandControl::SetOrientationType(int orientation)
{
    if (StackInterface())
        StackInterface()->SetOrientationType(orientation);
}

void HandControl::SetGroupNumber(int group)
{
    if (StackInterface())
        StackInterface()->SetGroupNumber(group);
}

void HandControl::Refresh()
{
    if (StackInterface())
        StackInterface()->Refresh();
}

} // namespace ulvo
