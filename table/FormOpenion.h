#pragma once

#include "table/CardControls.h"

#include <QDialog>

namespace ulvo {

// "Suggestion": one card on black, the card the computer would play for the person. It stays
// open beside the table until closed; a later suggestion reuses it.
class FormOpenion : public QDialog
{
    Q_OBJECT
public:
    FormOpenion();

    CardControl UserControl11;
    // Why the card control could not be created; empty when it was.
    const QString &LoadError() const { return loadError_; }

private:
    QString loadError_;
};

} // namespace ulvo
