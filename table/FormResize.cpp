#include "table/Form1.h"

#include "engine/ProgramGlobal.h"
#include "engine/Rounding.h"
#include "table/ArabicFont.h"
#include "table/TablePlacement.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace ulvo {

namespace {

double TwipsPerPixel(const QWidget &widget)
{
    return 1440.0 / widget.logicalDpiX();
}

int ToPixels(double twips, double twipsPerPixel)
{
    return ToInteger(twips / twipsPerPixel);
}

QRect ToPixels(double left, double top, double width, double height, double p)
{
    return {ToPixels(left, p), ToPixels(top, p), ToPixels(width, p), ToPixels(height, p)};
}

} // namespace

void Form1::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// A window manager that moves the table is overruled: the table keeps the top of the screen. A
// system that refuses the place is asked a few times only, so the two cannot loop for ever.
void Form1::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    constexpr int kMostRequests = 3;
    if (windowTarget_.isNull() || pos() == windowTarget_.topLeft() || isMinimized()) {
        placeRequests_ = 0;
        return;
    }
    if (placeRequests_ >= kMostRequests)
        return;
    ++placeRequests_;
    QTimer::singleShot(0, this, [this] {
        if (pos() != windowTarget_.topLeft() && !isMinimized())
            move(windowTarget_.topLeft());
    });
}

void Form1::Form_Resize()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const double p = TwipsPerPixel(*this);
    PlacementInput input;
    input.ScreenWidth = screen->geometry().width() * p;
    input.ScreenHeight = screen->geometry().height() * p;
    input.TwipsPerPixel = p;
    input.WindowWidth = width() * p;
    input.WindowHeight = height() * p;
    input.InteriorWidth = centralWidget()->width() * p;
    input.InteriorHeight = centralWidget()->height() * p;
    input.RemotePlay = Global().RemotePlay != 0;
    input.MarkerWidth = PointIcon[0]->width() * p;
    input.MarkerHeight = PointIcon[0]->height() * p;
    for (int i = 0; i < 4; ++i)
        input.FrameBorder[i] = static_cast<int16_t>(ShapeCardFrame[i]->BorderWidth());
    for (size_t i = 0; i < BottomRowCaptionLabels.size(); ++i)
        input.Captions[i] =
            static_cast<QLabel *>(ControlByName(BottomRowCaptionLabels[i], 0))->text().toStdString();
    // Measured in the window's own face, not bold, as the layout asks.
    input.TextWidth = [p](std::string_view text, int pointSize) {
        return QFontMetricsF(ArabicFont(pointSize, false))
                   .horizontalAdvance(QString::fromUtf8(text.data(), text.size())) *
               p;
    };
    input.TextHeight = [p](std::string_view, int pointSize) {
        return QFontMetricsF(ArabicFont(pointSize, false)).height() * p;
    };
    const TablePlacement placement = ComputeTablePlacement(input, Coefficients);
    if (!placement.Ran)
        return;
    ApplyPlacement(placement);
}

// Geometry is set only where it differs from what the widget has, and the window's own size is
// asked for only when the target changes: a window manager that gives the window another size
// then cannot start a loop of resize notifications.
void Form1::ApplyPlacement(const TablePlacement &placement)
{
    const double p = placement.Q.P;
    const QRect window =
        ToPixels(placement.WindowLeft, placement.WindowTop, placement.WindowWidth, placement.WindowHeight, p);
    if (window != windowTarget_) {
        windowTarget_ = window;
        // A fixed size: a window manager can neither resize nor maximise the table away from it.
        setFixedSize(window.size());
        setGeometry(window);
    }

    // Nothing is drawn while the controls move; visibility is left as it was.
    centralWidget()->setUpdatesEnabled(false);
    for (const PlacementEntry &entry : placement.Entries) {
        QWidget *control = ControlByName(entry.ControlName, entry.IsArray ? entry.Index : 0);
        if (!control)
            continue;
        const int w = entry.KeepWidth ? control->width() : ToPixels(entry.Width, p);
        const int h = entry.KeepHeight ? control->height() : ToPixels(entry.Height, p);
        if (entry.SetFont && control->font().pointSizeF() != entry.FontSize) {
            QFont font = control->font();
            font.setPointSizeF(entry.FontSize);
            control->setFont(font);
        }
        const QRect target(ToPixels(entry.Left, p), ToPixels(entry.Top, p), w, h);
        if (control->geometry() != target)
            control->setGeometry(target);
    }
    centralWidget()->setUpdatesEnabled(true);
    centralWidget()->update();
}

} // namespace ulvo
