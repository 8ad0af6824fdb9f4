#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace ulvo {

// "About Ulvo 2000": the title and version, and a button that starts the system-information
// program found through the registry.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // Starts a program by its path, with no arguments; false when it could not be started.
    using ProgramStarter = std::function<bool(const QString &path)>;

    // table: the window it belongs to and stays above (none in its own tests).
    explicit frmAbout(ProgramStarter starter = StartProgram, QWidget *table = nullptr);

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    void StartSysInfo();

    static bool StartProgram(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void CreateControls();
    void Form_Load();

    ProgramStarter starter_;
};

} // namespace ulvo
