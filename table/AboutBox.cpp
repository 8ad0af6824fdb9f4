/*
 * An "About" dialog that shows the program's icon, title, version and start-up picture, with
 * buttons placed in twips on a fixed-size window. The constructor builds the controls and then
 * fills the version label, so the label must exist before it is written. "Ok" closes the dialog,
 * and because it deletes itself on close, nobody else should hold it afterwards. "System Info"
 * reads the system information program's location from the registry and hands the path to the
 * injected `starter_`; if that fails, a message is shown instead.
 */
#include "table/AboutBox.h"

#include "platform/RegistryValues.h"
#include "table/EnterKey.h"
#include "table/OptionsInForce.h"
#include "table/ProgramFolder.h"
#include "table/ProgramVersion.h"
#include "table/TablePictures.h"
#include "table/Twips.h"
#include "table/WindowOnScreen.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>

namespace ulvo {

frmAbout::frmAbout(ProgramStarter starter, QWidget *table)
    : QDialog(table, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      starter_(std::move(starter))
{
    KeepOnScreen(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Ulvo 2000"));
    CreateControls();
    // Must follow CreateControls, because Form_Load writes to lblVersion, which is only created
    // there.
    Form_Load();
}

void frmAbout::CreateControls()
{
    setFixedSize(TwipsToRect(0, 0, 5955, 4905).size());
    move(TwipsToPixels(2340), TwipsToPixels(1935));

    picIcon = new QLabel(this);
    picIcon->setPixmap(
        QPixmap(ProgramFile(pictures::ProgramIcon))
            .scaled(TwipsToRect(0, 0, 540, 540).size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    PlaceInTwips(*picIcon, 240, 240, 540, 540);

    lblTitle = new QLabel(QStringLiteral("Ulvo 2000, Ver 1.0"), this);
    QFont titleFont(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    lblTitle->setFont(titleFont);
    PlaceInTwips(*lblTitle, 1080, 240, 3888, 480);

    lblVersion = new QLabel(this);
    PlaceInTwips(*lblVersion, 1140, 780, 3795, 225);

    Image1 = new QLabel(this);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(ProgramFile(pictures::StartupPicture)));
    PlaceInTwips(*Image1, 1320, 1560, 3000, 2190);

    cmdOK = new QPushButton(QStringLiteral("Ok"), this);
    PlaceInTwips(*cmdOK, 4245, 3945, 1260, 345);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info"), this);
    PlaceInTwips(*cmdSysInfo, 4260, 4395, 1245, 345);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    PressFocusedButtonOnEnter(*this, cmdOK);
}

void frmAbout::Form_Load()
{
    lblVersion->setText(
        QStringLiteral("Version: %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
}

// The etched separator: a grey line with a white line under it.
void frmAbout::paintEvent(QPaintEvent *event)
{
    // The base dialog paints first, so the two lines are drawn over its background rather than
    // under it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawLine(TwipsToPixels(90), TwipsToPixels(3765), TwipsToPixels(5654), TwipsToPixels(3765));
    // The white line is two pixels wide and sits one pixel lower than the grey one, which gives
    // the etched look.
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(TwipsToPixels(105), TwipsToPixels(3780) + 1, TwipsToPixels(5654),
                     TwipsToPixels(3780) + 1);
}

void frmAbout::StartSysInfo()
{
    QString path;
    // The first key holds the program's full path. If it is found but the start fails, the second
    // key is never tried.
    if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path)) {
        if (starter_(path))
            return;
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), path)) {
        // The second key gives only a folder, so the file name is appended, and the start is tried
        // only if that file exists.
        const QString program = path + QStringLiteral("/MSINFO32.EXE");
        if (QFileInfo::exists(program) && starter_(program))
            return;
    }
    ProgramMessage(QStringLiteral("System Information Is Unavailable At This Time"));
}

bool frmAbout::StartProgram(const QString &path)
{
    return QProcess::startDetached(path, {});
}

} // namespace ulvo
