// Draws the table window's own pictures: the eight table covers, the contract icons, the start-up
// picture, crown, turn marker, dead-game picture, program icon and the result sheet's icons.
// Usage: ulvo_table_pictures <program folder>
#include "SuitSymbols.h"
#include "table/TablePictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdint>
#include <cstdio>

namespace {

using namespace ulvo;

// Colours shared by the suit drawings, the crown and the startup title.
const QColor Red(200, 24, 32);
const QColor Black(20, 20, 20);
const QColor Gold(232, 186, 48);

// Suit shapes in a unit square, in card-code order, as the card faces draw them.
QPainterPath DiamondPath()
{
    return cardart::SuitPath(1);
}
QPainterPath HeartPath()
{
    return cardart::SuitPath(2);
}
QPainterPath ClubPath()
{
    return cardart::SuitPath(3);
}
QPainterPath SpadePath()
{
    return cardart::SuitPath(4);
}

// Suit and crown paths live in a unit square; scaling by the box's size stretches them to fill it.
// Save and restore keep this transform, the pen and the brush from leaking into later drawing.
void DrawShape(QPainter &painter, const QPainterPath &shape, const QRectF &box, const QColor &fill)
{
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width(), box.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);
    painter.restore();
}

// Three-peaked outline in unit coordinates, with the middle peak highest at y 0.12 and the flat
// base at y 0.85.
QPainterPath CrownPath()
{
    QPainterPath p;
    p.moveTo(0.08, 0.85);
    p.lineTo(0.02, 0.25);
    p.lineTo(0.3, 0.55);
    p.lineTo(0.5, 0.12);
    p.lineTo(0.7, 0.55);
    p.lineTo(0.98, 0.25);
    p.lineTo(0.92, 0.85);
    p.closeSubpath();
    return p;
}

// Images start transparent unless given a fill. The premultiplied 32-bit format is what
// TableCover's direct pixel access expects.
QImage NewImage(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A small deterministic generator for the felt grain, so every build makes the same pictures.
struct Grain
{
    std::uint32_t state;
    // Steps a linear congruential state and returns a value in -spread..spread, taken from the
    // upper bits, which vary more. For example spread 6 takes the value modulo 13, giving -6..6.
    int Next(int spread)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
    }
};

struct CoverLook
{
    QColor centre;
    QColor edge;
    QColor trim;
};

QImage TableCover(const CoverLook &look, int number)
{
    const int w = 1024, h = 768;
    QImage image = NewImage(w, h, look.edge);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(w / 2.0, h / 2.0), w * 0.65);
    glow.setColorAt(0.0, look.centre);
    glow.setColorAt(1.0, look.edge);
    painter.fillRect(image.rect(), glow);
    // The painter must be finished before the pixels are changed directly, and is begun again
    // afterwards for the trim.
    painter.end();

    // The seed comes from the cover number, so each cover gets its own grain pattern and the same
    // one on every run.
    Grain grain{static_cast<std::uint32_t>(number) * 7919u};
    for (int y = 0; y < h; ++y) {
        // Treating the scan line as QRgb relies on the image being 32 bits per pixel. The gradient
        // fill is opaque, so premultiplied and plain values are the same here.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = grain.Next(6);
            // The same offset on all three channels shifts brightness without changing hue. qBound
            // stops a channel from wrapping past 0 or 255.
            line[x] = qRgb(qBound(0, qRed(line[x]) + d, 255), qBound(0, qGreen(line[x]) + d, 255),
                           qBound(0, qBlue(line[x]) + d, 255));
        }
    }

    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look.trim, 6));
    painter.setBrush(Qt::NoBrush);
    // Two frames: a thick one inset 18 px and a thin one inset 30 px, with slightly smaller
    // corners so the two stay parallel.
    painter.drawRoundedRect(QRectF(18, 18, w - 36, h - 36), 40, 40);
    painter.setPen(QPen(look.trim, 2));
    painter.drawRoundedRect(QRectF(30, 30, w - 60, h - 60), 32, 32);
    return image;
}

QImage ContractIcon(int contract)
{
    const int s = 32;
    QImage image = NewImage(s, s, QColor(250, 246, 232));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 70, 30), 1));
    // The half-pixel offset puts a 1 px pen on pixel centres, so the border is sharp.
    painter.drawRect(QRectF(0.5, 0.5, s - 1, s - 1));
    // Letters go in the top-left 15 px box, so the suit for the Girls and Boys icons is placed
    // lower right and shows beside the letter.
    auto letter = [&](const QString &text, const QColor &color) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(1, 1, 15, 15), Qt::AlignCenter, text);
    };
    // Contracts 1 to 5 have their own drawing; any other number, including the 6 that main passes,
    // draws Crazy.
    switch (contract) {
    case 1: // Dinar: the diamond
        DrawShape(painter, DiamondPath(), QRectF(4, 3, 24, 26), Red);
        break;
    case 2: // Girls: a queen's letter over a heart
        DrawShape(painter, HeartPath(), QRectF(11, 11, 18, 18), Red);
        letter(QStringLiteral("Q"), Black);
        break;
    case 3: // Old Hart: the crowned heart
        DrawShape(painter, HeartPath(), QRectF(5, 11, 22, 19), Red);
        DrawShape(painter, CrownPath(), QRectF(8, 1, 16, 11), Gold.darker(115));
        break;
    case 4: // Latch: a stack of tricks
        for (int i = 0; i < 3; ++i) {
            painter.setPen(QPen(Black, 1));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(5 + i * 4, 4 + i * 4, 14, 18), 2, 2);
        }
        DrawShape(painter, SpadePath(), QRectF(16, 15, 9, 10), Black);
        break;
    case 5: // Boys: the jack's letter over a club
        DrawShape(painter, ClubPath(), QRectF(12, 11, 17, 18), Black);
        letter(QStringLiteral("J"), Red);
        break;
    default: // Crazy: all four suits
        DrawShape(painter, DiamondPath(), QRectF(2, 2, 13, 13), Red);
        DrawShape(painter, HeartPath(), QRectF(17, 2, 13, 13), Red);
        DrawShape(painter, ClubPath(), QRectF(2, 17, 13, 13), Black);
        DrawShape(painter, SpadePath(), QRectF(17, 17, 13, 13), Black);
        break;
    }
    return image;
}

// Scaled down from the 32 px icon instead of being redrawn, so the result sheet matches the
// contract icons.
QImage SheetIcon(int contract)
{
    return ContractIcon(contract).scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage StartupPicture()
{
    const int w = pictures::StartupPictureSize.width(), h = pictures::StartupPictureSize.height();
    // Uses cover number 0, a look and grain seed not among the eight covers, stretched to the
    // startup size. The cards and text below use fixed pixel positions.
    QImage image = TableCover({QColor(28, 110, 56), QColor(8, 48, 24), Gold}, 0).scaled(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath suits[] = {DiamondPath(), HeartPath(), ClubPath(), SpadePath()};
    const QColor colors[] = {Red, Red, Black, Black};
    for (int i = 0; i < 4; ++i) {
        const QRectF card(70 + i * 90, 120, 70, 90);
        painter.setPen(QPen(Black, 1.5));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(card, 6, 6);
        // Insets the suit 14 px at the sides and 20 px at top and bottom, so each 70 by 90 card
        // gets a 42 by 50 symbol.
        DrawShape(painter, suits[i], card.adjusted(14, 20, -14, -20), colors[i]);
    }
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setBold(true);
    title.setPixelSize(48);
    painter.setFont(title);
    painter.setPen(Gold);
    painter.drawText(QRectF(0, 30, w, 70), Qt::AlignCenter, QStringLiteral("Ulvo 2000"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(16);
    painter.setFont(small);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 235, w, 40), Qt::AlignCenter, QStringLiteral("The kingdom card game"));
    return image;
}

QImage Crown()
{
    QImage image = NewImage(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 80, 0), 1.5));
    painter.setBrush(Gold);
    // Maps the unit crown to 28 by 24 px and shifts it by (2, 4). The top peak lands at (16, 6.88)
    // and the base at y 24.4, just below the jewel at (16, 21).
    painter.drawPath(QTransform::fromScale(28, 24).map(CrownPath()).translated(2, 4));
    painter.setBrush(Red);
    painter.drawEllipse(QPointF(16, 21), 2.5, 2.5);
    return image;
}

QImage TurnMarker()
{
    QImage image = NewImage(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient centre sits up and left of the ball's centre at (16, 16), which gives a lit
    // highlight.
    QRadialGradient ball(QPointF(12, 12), 16);
    ball.setColorAt(0, QColor(255, 255, 160));
    ball.setColorAt(1, QColor(230, 150, 0));
    painter.setPen(QPen(QColor(90, 50, 0), 1.5));
    painter.setBrush(ball);
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    painter.setBrush(QColor(90, 50, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(12, 12, 8, 8));
    return image;
}

QImage DeadGame()
{
    const int s = 64;
    QImage image = NewImage(s, s, QColor(40, 0, 0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawShape(painter, HeartPath(), QRectF(8, 10, 48, 44), QColor(120, 110, 110));
    painter.setPen(QPen(QColor(40, 0, 0), 4));
    // The crack is drawn in the background colour, so the grey heart looks split, and the red
    // cross then runs corner to corner over it.
    painter.drawPolyline(QPolygonF({QPointF(32, 14), QPointF(26, 28), QPointF(36, 36), QPointF(30, 52)}));
    painter.setPen(QPen(Red, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(54, 54));
    painter.drawLine(QPointF(54, 10), QPointF(10, 54));
    return image;
}

QImage ProgramIcon()
{
    QImage image = NewImage(64, 64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Black, 2));
    painter.setBrush(QColor(20, 100, 50));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    painter.setBrush(Qt::white);
    // The two white cards overlap; the heart goes on the front one, which is drawn last.
    painter.drawRoundedRect(QRectF(10, 8, 30, 40), 4, 4);
    painter.drawRoundedRect(QRectF(24, 16, 30, 40), 4, 4);
    DrawShape(painter, HeartPath(), QRectF(30, 26, 18, 18), Red);
    return image;
}

bool Save(const QImage &image, const QString &path)
{
    // Creates the parent folder first, so files can go into subfolders that do not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter writer(path);
    if (path.endsWith(QLatin1String(".jpg")))
        writer.setQuality(90);
    // JPEG has no alpha, so JPEG output and images already in RGB32 are written opaque. Other
    // images are written as they are and keep their transparency.
    if (writer.write(image.format() == QImage::Format_RGB32 || path.endsWith(QLatin1String(".jpg"))
                         ? image.convertToFormat(QImage::Format_RGB32)
                         : image))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any QFont or text drawing, and is created before the argument check.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Cover n is drawn from entry n - 1. The array size comes from TableCoverCount, so a different
    // count needs a matching list of looks.
    const CoverLook covers[pictures::TableCoverCount] = {
        {QColor(40, 120, 70), QColor(12, 56, 30), QColor(210, 180, 90)},   // green felt
        {QColor(30, 128, 60), QColor(6, 60, 26), Gold},                    // the first cover shown
        {QColor(40, 80, 150), QColor(10, 30, 80), QColor(200, 200, 220)},  // blue
        {QColor(140, 36, 44), QColor(60, 10, 16), Gold},                   // burgundy
        {QColor(24, 110, 110), QColor(6, 50, 54), QColor(220, 220, 200)},  // teal
        {QColor(130, 90, 50), QColor(60, 36, 16), QColor(240, 210, 150)},  // wood
        {QColor(90, 50, 130), QColor(36, 16, 60), Gold},                   // purple
        {QColor(100, 110, 40), QColor(44, 50, 12), QColor(230, 220, 160)}, // olive
    };
    // Accumulated with `&=`, so every picture is attempted and each failure is reported by Save.
    bool ok = true;
    for (int n = 1; n <= pictures::TableCoverCount; ++n)
        ok &= Save(TableCover(covers[n - 1], n), folder.filePath(pictures::TableCover(n)));
    for (int contract = 1; contract <= 6; ++contract)
        ok &= Save(ContractIcon(contract), folder.filePath(pictures::ContractIcon(contract)));
    const struct
    {
        const char *key;
        int contract;
    } sheetIcons[] = {{"Dinar", 1}, {"Girls", 2}, {"Latch", 4}, {"Old", 3}, {"Rens", 5}};
    for (const auto &icon : sheetIcons)
        ok &= Save(SheetIcon(icon.contract),
                   folder.filePath(pictures::ResultSheetIcon(QString::fromLatin1(icon.key))));
    ok &= Save(StartupPicture(), folder.filePath(pictures::StartupPicture));
    ok &= Save(Crown(), folder.filePath(pictures::Crown));
    ok &= Save(TurnMarker(), folder.filePath(pictures::TurnMarker));
    ok &= Save(DeadGame(), folder.filePath(pictures::DeadGame));
    ok &= Save(ProgramIcon(), folder.filePath(pictures::ProgramIcon));
    // Exits 0 only if every picture was written.
    return ok ? 0 : 1;
}
