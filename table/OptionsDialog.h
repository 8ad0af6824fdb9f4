#pragma once

#include "table/OptionsFile.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ulvo {

// "Game Options": shows the option variables; "Ok" applies the controls to them, "Save For Next
// Times" writes the controls to the options file and stays open, "Cancel" applies nothing. While
// a match runs only the sound options can be changed.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    OptionsDialog(QWidget *owner, QString optionsFilePath);

    QRadioButton *OptionCrazy = nullptr, *OptionNormal = nullptr;
    QCheckBox *CheckShowTows = nullptr, *CheckGarbelPlay = nullptr;
    QRadioButton *OptionJuish = nullptr, *OptionPartners = nullptr;
    QRadioButton *OptionYesSound = nullptr, *OptionNoSound = nullptr;
    QCheckBox *CheckMusic = nullptr;
    std::array<QLineEdit *, 4> TextName{};    // seats 0 (you), 1 (right), 2 (front), 3 (left)
    std::array<QComboBox *, 3> ImageCombo1{}; // levels of seats 1, 2, 3
    QPushButton *SaveChangesButton = nullptr, *OKButton = nullptr, *CancelButton = nullptr;

    // The options as the controls show them, in the form "Ok" stores them.
    GameOptions ControlsOptions() const;

private:
    void CreateControls();
    QGroupBox *Frame(const char *caption, int left, int top, int width, int height);
    void AddPlayerFrame(const char *caption, const char *nameCaption, int left, int top, int width,
                        int height, int seat);
    void ConnectInterlocks();
    void Form_Load();
    void OKButton_Click();
    void SaveChangesButton_Click();
    void TellNamesTheFileCannotHold();

    QString optionsFilePath_;
};

} // namespace ulvo
