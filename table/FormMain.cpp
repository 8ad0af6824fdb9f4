#include "table/FormMain.h"

#include "table/ProgramFolder.h"
#include "table/TablePictures.h"
#include "table/TableWidgets.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace ulvo {

FormMain::FormMain(TableLoader loader, TableReplay replay)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      loader_(std::move(loader)), replay_(std::move(replay))
{
    setWindowTitle(QStringLiteral("Ulvo 2000"));
    Image1 = new QLabel(this);
    Image1->setScaledContents(true);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FormMain::Timer1_Timer);
    Form_Load();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

FormMain::~FormMain() = default;

// The picture keeps its own width and fills the window's interior; the title bar lies outside
// the interior here, so no room is added for it. Without its picture the window keeps the
// picture's design size, so that it still shows and its clock still launches the table.
void FormMain::Form_Load()
{
    const QPixmap picture = ReadPicture(ProgramFile(pictures::StartupPicture));
    const QSize size = picture.isNull() ? pictures::StartupPictureSize : picture.size();
    Image1->setPixmap(picture);
    Image1->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
    Image1->setGeometry(0, 0, width(), height());
    loaded_ = true;
    Timer1->start();
}

bool FormMain::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}

// Asked for, so that the window is activated also where no window manager activates new windows.
void FormMain::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    activateWindow();
}

void FormMain::Form_Activate()
{
    if (gameWindowLaunched_)
        return;
    repaint();
    if (!wasActivated_) {
        wasActivated_ = true;
        FinishPlaying = true;
    }
}

// Every close of the table window runs the clock again; an unloaded start-up window is loaded
// again for it, hidden.
bool FormMain::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == table_.get() && e->type() == QEvent::Close) {
        if (!loaded_)
            Form_Load();
        Timer1->start();
    }
    return QWidget::eventFilter(watched, e);
}

void FormMain::Timer1_Timer()
{
    tickCount_ += 1;
    // A window system that never activates the start-up window must not keep the table from
    // showing: by the tick that unloads the window, its picture has been up long enough.
    if (tickCount_ >= 4 && !wasActivated_)
        Form_Activate();
    if (tickCount_ >= 4)
        Unload();
    if (tickCount_ >= 2 && FinishPlaying) {
        Launch();
        return;
    }
    if (gameWindowLaunched_ && !(table_ && table_->isVisible())) {
        if (ReloadMe)
            Relaunch();
        else
            EndProgram();
    }
}

// Kept hidden rather than destroyed: the fields live on, and only the clock stops.
void FormMain::Unload()
{
    hide();
    Timer1->stop();
    loaded_ = false;
}

void FormMain::ShowTableWindow()
{
    table_.reset();
    table_ = loader_(*this);
    table_->installEventFilter(this);
    table_->show();
}

void FormMain::Launch()
{
    hide();
    ShowTableWindow();
    FinishPlaying = false;
    gameWindowLaunched_ = true;
    Timer1->stop();
}

void FormMain::Relaunch()
{
    ReloadMe = false;
    ShowTableWindow();
    if (replay_)
        replay_(*table_, ReloadCause);
}

void FormMain::EndProgram()
{
    table_.reset();
    Unload();
    emit ProgramEnded();
}

} // namespace ulvo
