// Draws the card artwork at build time:
//   card-art sheets DIR   the two face sheets and the two toolbox pictures (embedded in the library)
//   card-art backs DIR    DIR/Group<g>/HorBack<n>g<g>.jpg and VerBack<n>g<g>.jpg, g 1..4, n 1..13
//   card-art preview PNG  both sheets and the four designs on one picture, to look at

#include "CardBacks.h"
#include "CardFaces.h"
#include "SuitSymbols.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

using namespace cardart;

constexpr int BackScale = 2; // the hands are drawn at twice their unit size and stretched down

bool Save(const QImage &image, const QString &path, const char *format = nullptr, int quality = -1)
{
    if (image.save(path, format, quality)) {
        return true;
    }
    std::fprintf(stderr, "card-art: cannot write %s\n", qPrintable(path));
    return false;
}

// The 16 x 15 toolbox pictures of the two controls, in 16 colours.
QImage ToolboxPicture(bool hand)
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::black);
    if (hand) {
        for (int k = 0; k < 3; ++k) {
            p.setBrush(QColor(128, 0, 0));
            p.drawRect(1 + 4 * k, 1, 7, 12);
        }
    } else {
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 9, 12);
        p.end();
        QPainter q(&image);
        DrawSuit(q, 2, QPointF(8, 7.5), 6);
    }
    p.end();
    QList<QRgb> vga;
    for (int i = 0; i < 16; ++i) {
        const int level = i & 8 ? 255 : 128;
        vga.append(qRgb(i & 4 ? level : 0, i & 2 ? level : 0, i & 1 ? level : 0));
    }
    vga[7] = qRgb(192, 192, 192);
    vga[8] = qRgb(128, 128, 128);
    return image.convertToFormat(QImage::Format_Indexed8, vga, Qt::ThresholdDither);
}

bool WriteSheets(const QString &dir)
{
    QDir().mkpath(dir);
    return Save(DrawFaceSheet(QSize(70, 90)), dir + "/BigFaces.png") &&
           Save(DrawFaceSheet(QSize(55, 75)), dir + "/SmallFaces.png") &&
           Save(ToolboxPicture(false), dir + "/30000.bmp") && Save(ToolboxPicture(true), dir + "/30001.bmp");
}

bool WriteBacks(const QString &dir)
{
    for (int g = 1; g <= Designs; ++g) {
        const QString group = QString("%1/Group%2").arg(dir).arg(g);
        QDir().mkpath(group);
        for (int n = 1; n <= 13; ++n) {
            for (bool vertical : {false, true}) {
                const QString name =
                    QString("%1/%2Back%3g%4.jpg").arg(group, vertical ? "Ver" : "Hor").arg(n).arg(g);
                if (!Save(DrawHand(g, n, vertical, BackScale), name, "JPG", 92)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Both sheets at their size, then the small sheet doubled pixel for pixel, then for each design
// a single back at the size of a large face, a horizontal hand of 13 and a vertical hand of 7.
bool WritePreview(const QString &file)
{
    const QImage big = DrawFaceSheet(QSize(70, 90));
    const QImage small = DrawFaceSheet(QSize(55, 75));
    const QImage zoom = small.copy(0, 0, 55 * 7, 75 * 4).scaled(55 * 7 * 2, 75 * 4 * 2);
    const int backsTop = big.height() + small.height() + zoom.height() + 40;
    QImage preview(big.width() + 20, backsTop + 4 * 120 + 10, QImage::Format_RGB888);
    preview.fill(QColor(20, 90, 50));
    QPainter p(&preview);
    p.drawImage(10, 10, big);
    p.drawImage(10, big.height() + 20, small);
    p.drawImage(10, big.height() + small.height() + 30, zoom);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int g = 1; g <= Designs; ++g) {
        const int top = backsTop + (g - 1) * 120;
        p.drawImage(QRect(10, top, 70, 90), DrawHand(g, 1, false, BackScale));
        p.drawImage(QRect(100, top, 262, 96), DrawHand(g, 13, false, BackScale));
        p.drawImage(QRect(380 + (g - 1) * 90, backsTop, 70, 180), DrawHand(g, 7, true, BackScale));
    }
    return Save(preview, file);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: card-art sheets|backs|preview PATH\n");
        return 2;
    }
    const QString &mode = args[1];
    const bool ok = mode == "sheets"    ? WriteSheets(args[2])
                    : mode == "backs"   ? WriteBacks(args[2])
                    : mode == "preview" ? WritePreview(args[2])
                                        : false;
    return ok ? 0 : 1;
}
