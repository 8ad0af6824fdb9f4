/*
 * Gives a table window its remote link. A QObject child of the window builds the link pump through
 * the given factory, makes it Global().Link, runs its Tick on each Timer1 step, and holds off the
 * window's close while the pump waits. The RemoteTable calls the pump makes are passed on to the
 * window.
 */
#include "remote/TableRemote.h"

#include "engine/ProgramGlobal.h"
#include "table/Form1.h"
#include "table/FormMain.h"
#include "table/ResultSheet.h"

#include <QAction>
#include <QCoreApplication>
#include <QObject>

namespace ulvo {

namespace {

// Lives as a child of the table window, so the link goes with the window.
class TableRemote final : public QObject, public RemoteTable
{
public:
    TableRemote(Form1 &table, const LinkPumpFactory &makePump) : QObject(&table), table_(table)
    {
        // The factory gets this object as its RemoteTable, so the pump can call back into the
        // window through it.
        pump_ = makePump(*this);
        Global().Link = pump_.get();
        table.SetTimer1Step([this] { pump_->Tick(); });
        table.SetCloseHold([this] { return pump_->Waiting(); });
    }

    ~TableRemote() override
    {
        // Link is cleared only while it still points at this pump, so a link set since then stays
        // in place.
        if (Global().Link == pump_.get()) {
            Global().Link = nullptr;
        }
    }

    // WaitForMoreEvents blocks until an event arrives, so a pump waiting in a loop does not spin
    // the processor.
    void ProcessEvents() override { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }
    bool Unloading() const override { return table_.CloseRequested(); }
    void EnableModemItems() override
    {
        table_.mitemNewMatchByModemSnd->setEnabled(true);
        table_.mitemNewMatchByModemRsv->setEnabled(true);
    }
    void LayOut() override { table_.Form_Resize(); }
    void CloseResultSheet() override
    {
        if (ResultSheet *sheet = table_.OpenResultSheet()) {
            sheet->reject();
        }
    }
    void UnloadForReload(const std::string &ReloadCause) override
    {
        // The reload flag and cause go to the start-up window before the close is requested.
        if (FormMain *startUp = table_.StartUpWindow()) {
            startUp->ReloadMe = true;
            startUp->ReloadCause = QString::fromStdString(ReloadCause);
        }
        table_.RequestClose();
    }
    void SetStatusText(const std::string &text) override { table_.SetStatusText(text); }
    GameHost &Host() override { return table_; }

private:
    Form1 &table_;
    std::unique_ptr<LinkPump> pump_;
};

} // namespace

void InstallRemotePlay(Form1 &table, const LinkPumpFactory &makePump)
{
    // The window is the parent, so it deletes this object and its pump along with itself.
    new TableRemote(table, makePump);
}

} // namespace ulvo
