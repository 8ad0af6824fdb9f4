#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace ulvo {

// The start-up window: shows the start-up picture, launches the table window on its second tick,
// and afterwards, hidden, either ends the program once the table window has closed or shows the
// table window again after a remote match (the relaunch).
class FormMain : public QWidget
{
    Q_OBJECT

public:
    // Loads a new table window (not shown yet); the start-up window owns it.
    using TableLoader = std::function<std::unique_ptr<QWidget>(FormMain &)>;
    // The table window's ReplayRemoteMatch, run on a relaunch with ReloadCause.
    using TableReplay = std::function<void(QWidget &, const QString &)>;

    FormMain(TableLoader loader, TableReplay replay);
    ~FormMain() override;

    // Written together, just before the table window is closed, when it is to be shown again.
    bool ReloadMe = false;
    QString ReloadCause;
    // The start-up picture has been shown; cleared when the table window is launched.
    bool FinishPlaying = false;

    QLabel *Image1 = nullptr;
    QTimer *Timer1 = nullptr;

    void Timer1_Timer();
    void Form_Activate();

    double TickCount() const { return tickCount_; }
    bool GameWindowLaunched() const { return gameWindowLaunched_; }
    bool IsLoaded() const { return loaded_; }
    QWidget *TableWindow() const { return table_.get(); }

signals:
    // Both windows are unloaded: the program ends.
    void ProgramEnded();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Form_Load();
    void Unload();
    void ShowTableWindow();
    void Launch();
    void Relaunch();
    void EndProgram();

    TableLoader loader_;
    TableReplay replay_;
    std::unique_ptr<QWidget> table_;
    bool loaded_ = false;
    bool wasActivated_ = false;
    bool gameWindowLaunched_ = false;
    double tickCount_ = 0;
};

} // namespace ulvo
