#include "table/Form1.h"

#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "table/ArabicMsgBox.h"
#include "table/ResultSheet.h"
#include "table/SelectGameForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

// The modal dialogs the engine asks for through the table window.
namespace ulvo {

namespace {

// Both sides' result sheets are closed.
constexpr int32_t LinkSheetClosed = 87;

} // namespace

int Form1::ArabicMsgBox(const std::string &prompt, int style, const std::string &title)
{
    return ulvo::ArabicMsgBox(QString::fromStdString(prompt), style, QString::fromStdString(title));
}

void Form1::SystemMsgBox(const std::string &prompt)
{
    QMessageBox::information(nullptr, QString(), QString::fromStdString(prompt));
}

int32_t Form1::SelectGame(const std::vector<int16_t> &ReservedA)
{
    return SelectGameForm::Ask(this, ReservedA);
}

// The sheet is built afresh at every showing, shown without an owner and unloaded afterwards.
// In remote play the side whose sheet closes first tells the other side, whose link pump then
// closes that sheet.
void Form1::ShowResultSheet()
{
    ResultSheet sheet;
    openResultSheet_ = &sheet;
    sheet.exec();
    ProgramGlobal &g = Global();
    if (g.RemotePlay && g.Link) {
        for (;;) {
            if (g.MssgArrived) {
                g.MssgArrived = 0;
                break;
            }
            if (g.CanSend) {
                g.CommBusy = -1;
                g.Link->SendMssg(LinkSheetClosed);
                g.CommBusy = 0;
                break;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        LabelStatus->clear();
    }
    openResultSheet_ = nullptr;
}

} // namespace ulvo
