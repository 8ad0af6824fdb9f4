#pragma once

#include "table/LayoutCoefficients.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ulvo {

// The layout tuner: the developer names a layout coefficient, types a step and presses "+" or
// "-"; the coefficient moves by the step, the table is laid out again at once and every value
// is listed. From its load on no built-in coefficient set is loaded again, so the edits stay.
// The user cannot close it; it lives as long as the program.
class Form3 : public QWidget
{
    Q_OBJECT

public:
    // layOutTable runs the table window's layout (nothing when there is no table window).
    Form3(LayoutCoefficients &coefficients, std::function<void()> layOutTable);

    QLineEdit *TextNVal = nullptr;
    QLineEdit *TextAdded = nullptr;
    QPushButton *CommandPlus = nullptr;
    QPushButton *CommandMinus = nullptr;
    QComboBox *ComboVariable = nullptr;
    QPlainTextEdit *TextOdds = nullptr;

    void CommandPlus_Click();
    void CommandMinus_Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void CreateControls();
    void Form_Load();
    // One press: the step applied to the named coefficient (or to none), then the layout and
    // the listing. A step that is not a finite number ignores the press.
    void Step(bool up);
    void ListCoefficients();

    LayoutCoefficients &coefficients_;
    std::function<void()> layOutTable_;
};

} // namespace ulvo
