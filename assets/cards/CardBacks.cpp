/*
 * Paints face-down hands of card backs. DrawHand sizes an image from the unit constants in
 * CardBacks.h and the scale, then calls DrawBack once per card, each shifted one step so that
 * every later card is painted over the one before it. DrawBack lays a white margin, clips to an
 * inner field, fills it with a radial glow of the design's ground colour and passes the field to
 * one of four pattern painters chosen by design number, all reading the same Palette row. The
 * design number is 1-based and indexes Palettes directly, so it must lie in 1..Designs.
 */
#include "CardBacks.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace cardart {

namespace {

// Colours of one design: ground fills the field and the holes cut into medallions and stars,
// pattern draws the repeating motif, accent the medallions, stars and the outer frame.
struct Palette
{
    QColor ground;
    QColor pattern;
    QColor accent;
};

// Indexed by design - 1; a new design needs a row here as well as a case in DrawBack, or it is
// drawn with DrawRings.
const Palette Palettes[Designs] = {
    {{150, 20, 32}, {212, 72, 80}, {246, 222, 170}}, // 1 crimson lattice
    {{18, 40, 104}, {64, 108, 196}, {232, 190, 80}}, // 2 navy rosette
    {{14, 86, 58}, {46, 140, 96}, {236, 210, 120}},  // 3 green tiles
    {{70, 22, 92}, {128, 70, 156}, {240, 200, 90}},  // 4 violet rings
};

// A rhombus around a centre, halfWidth and halfHeight from it to its corners.
QPainterPath Lozenge(QPointF centre, double halfWidth, double halfHeight)
{
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -halfHeight));
    path.lineTo(centre + QPointF(halfWidth, 0));
    path.lineTo(centre + QPointF(0, halfHeight));
    path.lineTo(centre + QPointF(-halfWidth, 0));
    path.closeSubpath();
    return path;
}

// Fine diagonal lattice.
void DrawLattice(QPainter &p, const QRectF &r, const Palette &c)
{
    p.setPen(QPen(c.pattern, r.width() / 70.0));
    // Nine lines per field width; on the 120 px field of a scale-2 hand that is one line every
    // 13.3 px, with a 1.7 px pen.
    const double step = r.width() / 9.0;
    // d starts a full field height before the left edge and ends one after the right, so both
    // families of 45-degree lines also reach the corners; the clip set in DrawBack trims what
    // falls outside.
    for (double d = -r.height(); d < r.width() + r.height(); d += step) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d - r.height(), r.top()), QPointF(r.left() + d, r.bottom()));
    }
    // A medallion in the middle.
    const QPointF centre = r.center();
    p.setPen(QPen(c.accent, r.width() / 45.0));
    // The ground-coloured fill hides the lattice inside the ellipse, which is why the medallion
    // comes after the lines and the lozenge after the medallion.
    p.setBrush(c.ground);
    p.drawEllipse(centre, r.width() * 0.24, r.height() * 0.17);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawPath(Lozenge(centre, r.width() * 0.12, r.height() * 0.11));
}

// A star of the given number of rays around the centre, with a hole of the ground colour.
void DrawStar(QPainter &p, QPointF centre, double outer, int rays, double inner, const Palette &c)
{
    QPainterPath star;
    // 2 * rays vertices, alternately at outer and outer * inner radius and pi / rays apart; angle
    // 0 points straight up because y grows downwards. With 16 rays that is 32 vertices 11.25
    // degrees apart.
    for (int k = 0; k < 2 * rays; ++k) {
        const double a = k * std::numbers::pi / rays;
        const double radius = k % 2 == 0 ? outer : outer * inner;
        const QPointF point = centre + QPointF(std::sin(a) * radius, -std::cos(a) * radius);
        k == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawPath(star);
    // A ground disc of 0.3 * outer punches the hole in the middle of the star.
    p.setBrush(c.ground);
    p.drawEllipse(centre, outer * 0.3, outer * 0.3);
}

// Concentric frames around a sixteen-ray rosette.
void DrawRosette(QPainter &p, const QRectF &r, const Palette &c)
{
    p.setBrush(Qt::NoBrush);
    // Three rounded frames inset 7, 14 and 21 percent of the width (8.4, 16.8 and 25.2 px on a 120
    // px field), the middle one in the accent colour; each corner radius is half its inset.
    for (int i = 1; i <= 3; ++i) {
        p.setPen(QPen(i == 2 ? c.accent : c.pattern, r.width() / 60.0));
        const double inset = r.width() * 0.07 * i;
        p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), inset * 0.5, inset * 0.5);
    }
    DrawStar(p, r.center(), r.width() * 0.26, 16, 0.45, c);
}

// A chequer of small squares turned on their corners, with a thin gold grid.
void DrawTiles(QPainter &p, const QRectF &r, const Palette &c)
{
    const double step = r.width() / 6.0;
    p.setPen(Qt::NoPen);
    // Rows are half a step apart and every odd row is shifted half a step, so the turned squares
    // of neighbouring rows interlock; both loops start one step before the edge and run one step
    // past it so no edge is left bare. Row -1 gives row % 2 == -1, which also counts as shifted.
    for (int row = -1; row * step * 0.5 < r.height() + step; ++row) {
        for (int col = -1; col * step < r.width() + step; ++col) {
            const QPointF m(r.left() + (col + (row % 2 ? 0.5 : 0.0)) * step, r.top() + row * step * 0.5);
            // A half-diagonal of 0.42 step leaves a 0.16-step gap between tiles of one row, where
            // the ground shows through.
            const QPainterPath tile = Lozenge(m, step * 0.42, step * 0.42);
            p.setBrush(c.pattern);
            p.drawPath(tile);
            p.setBrush(c.accent);
            p.drawEllipse(m, step * 0.07, step * 0.07);
        }
    }
    // A gold lozenge frame in the middle.
    const QPointF centre = r.center();
    const QPainterPath lozenge = Lozenge(centre, r.width() * 0.2, r.height() * 0.16);
    p.setPen(QPen(c.accent, r.width() / 30.0));
    p.setBrush(c.ground);
    p.drawPath(lozenge);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(centre, r.width() * 0.05, r.width() * 0.05);
}

// Interlaced rings.
void DrawRings(QPainter &p, const QRectF &r, const Palette &c)
{
    const double radius = r.width() / 6.0;
    p.setBrush(Qt::NoBrush);
    // The same grid of circles is stroked twice, first with a thick pattern pen and then with a
    // thin accent pen, leaving a gold line along the middle of each ring.
    for (int pass = 0; pass < 2; ++pass) {
        p.setPen(QPen(pass == 0 ? c.pattern : c.accent, r.width() / (pass == 0 ? 28.0 : 90.0)));
        // Centres are one radius apart, so each circle passes through its neighbours' centres and
        // the rings interlace; the loops run one radius past the bottom and right to fill the
        // edges.
        for (double y = r.top(); y < r.bottom() + radius; y += radius) {
            for (double x = r.left(); x < r.right() + radius; x += radius) {
                p.drawEllipse(QPointF(x, y), radius, radius);
            }
        }
    }
    // An eight-pointed star on a ring in the middle.
    p.setPen(QPen(c.accent, r.width() / 40.0));
    // The ground-filled disc covers the rings behind the central star.
    p.setBrush(c.ground);
    p.drawEllipse(r.center(), r.width() * 0.22, r.width() * 0.22);
    DrawStar(p, r.center(), r.width() * 0.18, 8, 0.5, c);
}

void DrawBack(QPainter &p, const QRectF &card, int design)
{
    const Palette &c = Palettes[design - 1];
    // Pixels per unit of CardBacks.h: 2 for a scale-2 hand (140 px / 70). Margin pen, corner
    // radius and field inset are all multiples of it.
    const double unit = card.width() / CardWidth;
    const double radius = 4 * unit;
    // White margin with a grey edge, so that overlapping cards stay apart.
    p.setPen(QPen(QColor(110, 110, 110), unit));
    p.setBrush(QColor(252, 252, 248));
    // Inset by half the pen width so the whole grey edge stays inside the card.
    p.drawRoundedRect(card.adjusted(unit / 2, unit / 2, -unit / 2, -unit / 2), radius, radius);
    // Five units in from each side: on a 140 x 192 px card the field is 120 x 172 px.
    const QRectF field = card.adjusted(5 * unit, 5 * unit, -5 * unit, -5 * unit);
    // save/restore brackets the clip, so the patterns, which all overrun the field, are cut to its
    // rounded shape, while the accent frame drawn after restore is not.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(field, radius / 2, radius / 2);
    p.setClipPath(clip);
    QRadialGradient glow(field.center(), field.height() * 0.7);
    // The centre is 25 percent lighter than the ground and fades to it at 0.7 of the field height.
    glow.setColorAt(0, c.ground.lighter(125));
    glow.setColorAt(1, c.ground);
    p.fillRect(field, glow);
    switch (design) {
    case 1:
        DrawLattice(p, field, c);
        break;
    case 2:
        DrawRosette(p, field, c);
        break;
    case 3:
        DrawTiles(p, field, c);
        break;
    default:
        DrawRings(p, field, c);
        break;
    }
    p.restore();
    p.setPen(QPen(c.accent, unit));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field, radius / 2, radius / 2);
}

} // namespace

QImage DrawHand(int design, int count, bool vertical, int scale)
{
    // Each extra card adds one step along the hand: 13 side by side at scale 2 give (70 + 12 * 16)
    // * 2 = 524 x 192 px; 7 one under the other give 140 x (96 + 6 * 14) * 2 = 140 x 360 px.
    const int width = (vertical ? CardWidth : CardWidth + (count - 1) * HorizontalStep) * scale;
    const int height = (vertical ? CardHeight + (count - 1) * VerticalStep : CardHeight) * scale;
    QImage image(width, height, QImage::Format_RGB888);
    // Black shows only at the rounded corners of the cards.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Later cards cover earlier ones, so only the last card is seen whole and each earlier one
    // shows a strip one step wide.
    for (int k = 0; k < count; ++k) {
        const QPointF corner =
            vertical ? QPointF(0, k * VerticalStep * scale) : QPointF(k * HorizontalStep * scale, 0);
        DrawBack(painter, QRectF(corner, QSizeF(CardWidth * scale, CardHeight * scale)), design);
    }
    return image;
}

} // namespace cardart
