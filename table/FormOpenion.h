#pragma once

#include "table/CardControls.h"

#include <QDialog>

namespace ulvo {

// "Suggestion": one card on black, the card the computer would play for the person. It belongs to
// the table window (it stays above it) and stays open beside the trick until closed; a later
// suggestion reuses it.
class FormOpenion : public QDialog
{
    Q_OBJECT
public:
    explicit FormOpenion(QWidget *table = nullptr);
    // Beside the trick, on the side of the table with more room, inside the screen.
    void PlaceBeside(const QRect &trick);

    CardControl UserControl11;
    // Why the card control could not be created; empty when it was.
    const QString &LoadError() const { return loadError_; }

private:
    QString loadError_;
};

} // namespace ulvo
