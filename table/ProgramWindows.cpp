#include "table/ProgramWindows.h"

#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "table/Form1.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

namespace ulvo {

std::unique_ptr<FormMain> CreateProgramWindows(std::function<void(Form1 &)> configure)
{
    auto loader = [configure](FormMain &startUp) -> std::unique_ptr<QWidget> {
        auto table = std::make_unique<Form1>(&startUp);
        if (!table->LoadError().isEmpty()) {
            // Without the control library there is no card to show: say why and end.
            QMessageBox::critical(nullptr, QStringLiteral("Ulvo 2000"), table->LoadError());
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
        }
        if (configure)
            configure(*table);
        return table;
    };
    // The relaunch after a remote match hands the reason to remote play's replay offer.
    auto replay = [](QWidget &, const QString &cause) {
        if (RemoteLink *link = Global().Link)
            link->ReplayRemoteMatch(cause.toStdString());
    };
    return std::make_unique<FormMain>(loader, replay);
}

} // namespace ulvo
