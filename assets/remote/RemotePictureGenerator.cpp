// Draws the three seat pictures of the remote options window: "Local" (a person in green),
// "Remote" (a person in blue with a signal beside the head) and "Computer" (a grey screen).
// Usage: ulvo_remote_pictures <program folder>
#include "remote/RemotePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Width and height of every picture in pixels; the drawing coordinates below assume 96.
constexpr int Size = 96;

QImage Canvas(const QColor &background)
{
    // Premultiplied ARGB with a transparent fill, so the area outside the rounded panel stays
    // see-through.
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border is a darker shade of the background, 3 px wide, with a 2 px gap to the image
    // edge.
    painter.setPen(QPen(background.darker(160), 3));
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(2, 2, Size - 4, Size - 4), 12, 12);
    return image;
}

// Head and shoulders, centred a little to the left when something stands beside it.
void DrawPerson(QPainter &painter, const QColor &colour, double shift)
{
    painter.setPen(QPen(colour.darker(180), 2));
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(48 + shift, 34), 15, 15);
    QPainterPath body;
    // The body is a closed cubic hump from (18, 86) to (78, 86), whose flat bottom is the closing
    // line.
    body.moveTo(18 + shift, 86);
    body.cubicTo(18 + shift, 58, 78 + shift, 58, 78 + shift, 86);
    body.closeSubpath();
    painter.drawPath(body);
}

QImage Local()
{
    QImage image = Canvas(QColor(228, 244, 226));
    QPainter painter(&image);
    // Canvas's painter has finished, so each picture opens its own and sets antialiasing again.
    painter.setRenderHint(QPainter::Antialiasing);
    DrawPerson(painter, QColor(40, 150, 60), 0);
    return image;
}

QImage Remote()
{
    QImage image = Canvas(QColor(224, 232, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifted 10 px left, putting the head at x 38 and leaving room for the signal arcs centred at
    // (62, 30).
    DrawPerson(painter, QColor(40, 80, 190), -10);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 60, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // Radii 10, 19 and 28; angles are in sixteenths of a degree, so each arc spans 90 degrees from
    // -45, opening to the right.
    for (int r = 10; r <= 28; r += 9)
        painter.drawArc(QRectF(62 - r, 30 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    return image;
}

QImage Computer()
{
    QImage image = Canvas(QColor(236, 236, 236));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 3));
    painter.setBrush(QColor(70, 90, 110));
    painter.drawRoundedRect(QRectF(14, 16, 68, 48), 5, 5);
    painter.setBrush(QColor(120, 200, 230));
    painter.drawRect(QRectF(21, 23, 54, 34));
    painter.setBrush(QColor(90, 90, 90));
    painter.drawRect(QRectF(42, 64, 12, 10));
    painter.drawRoundedRect(QRectF(26, 74, 44, 8), 3, 3);
    return image;
}

bool Save(const QImage &image, const QString &path)
{
    // Creates the parent folder first, so a picture can go into a subfolder of the program folder
    // that does not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // &= runs every Save even after one fails, so every picture that can be written is written and
    // the exit code still reports the failure.
    bool ok = Save(Local(), folder.filePath(ulvo::pictures::RemoteLocal));
    ok &= Save(Remote(), folder.filePath(ulvo::pictures::RemoteRemote));
    ok &= Save(Computer(), folder.filePath(ulvo::pictures::RemoteComputer));
    return ok ? 0 : 1;
}
