#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ulvo {

// "Please Standby": shown modally by the remote options window while the other side decides on
// the options just offered. Its close box is refused; "Cut Connection" gives up the wait.
class FrmWaittingRemote : public QDialog
{
    Q_OBJECT

public:
    explicit FrmWaittingRemote(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;

    void Command1_Click();
    // Hides the window and ends its modal display.
    void Unload();

protected:
    void closeEvent(QCloseEvent *e) override;
    // Escape would close it like the close box.
    void reject() override {}
};

} // namespace ulvo
