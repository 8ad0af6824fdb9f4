#include "table/Form1.h"

#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "table/ArabicMsgBox.h"
#include "table/ResultSheet.h"
#include "table/SelectGameForm.h"

#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>

// The modal dialogs the engine asks for through the table window.
namespace ulvo {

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
    const auto forget = qScopeGuard([this] { openResultSheet_ = nullptr; });
    sheet.exec();
    ProgramGlobal &g = Global();
    if (g.RemotePlay && g.Link) {
        g.Link->AgreeSheetsClosed();
        LabelStatus->clear();
    }
}

} // namespace ulvo
