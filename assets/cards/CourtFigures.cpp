/*
 * Paints the double-ended court figures. DrawCourt frames the panel, clips inside the frame and
 * calls DrawHalf for the upper half; it then turns the painter 180 degrees about the panel's
 * centre and calls DrawHalf again with the same Half, so the lower figure is the upper one
 * rotated. DrawHalf layers robe, head, headwear, emblem and a small suit mark in that order, each
 * part covering those before it. Half turns fractions into pixels, so the figure follows whatever
 * panel size the faces pass in.
 */
#include "CourtFigures.h"

#include "SuitSymbols.h"

#include <QPainterPath>

namespace cardart {

namespace {

const QColor Gold(222, 170, 40);
const QColor Skin(246, 206, 166);
const QColor Ink(30, 24, 20);

// The upper half of the panel, in fractions: u across, v down from the top edge to the middle.
struct Half
{
    // v runs from 0 at the panel top to 1 at its middle; values above 1 reach just past the middle
    // line.
    QRectF r;
    QPointF At(double u, double v) const { return {r.left() + u * r.width(), r.top() + v * r.height()}; }
    double W(double u) const { return u * r.width(); }
    double H(double v) const { return v * r.height(); }
};

QColor RobeColour(int suit, int position)
{
    // Red suits dress in red and blue, black suits in blue and green; the jack differs from both.
    static const QColor robes[2][3] = {{{176, 28, 40}, {38, 72, 168}, {30, 118, 74}},
                                       {{38, 72, 168}, {150, 30, 70}, {196, 120, 20}}};
    // Row by the colour of the suit, column by position, so position must be 1, 2 or 3.
    return robes[IsRed(suit) ? 0 : 1][position - 1];
}

void DrawRobe(QPainter &p, const Half &h, const QColor &robe)
{
    QPainterPath body;
    // The robe's bottom at v 1.02 overlaps the middle line slightly, so the upper robe and the
    // rotated lower one meet without a gap.
    body.moveTo(h.At(0.06, 1.02));
    body.lineTo(h.At(0.10, 0.70));
    body.quadTo(h.At(0.14, 0.58), h.At(0.38, 0.54));
    body.lineTo(h.At(0.62, 0.54));
    body.quadTo(h.At(0.86, 0.58), h.At(0.90, 0.70));
    body.lineTo(h.At(0.94, 1.02));
    body.closeSubpath();
    p.setPen(QPen(Ink, 0.6));
    p.setBrush(robe);
    p.drawPath(body);
    // Gold collar and front band.
    QPainterPath trim;
    trim.moveTo(h.At(0.34, 0.56));
    trim.lineTo(h.At(0.5, 0.74));
    trim.lineTo(h.At(0.66, 0.56));
    // A new subpath: the front band is stroked separately from the V of the collar, both with a
    // pen 7 percent of the half's width.
    trim.moveTo(h.At(0.5, 0.74));
    trim.lineTo(h.At(0.5, 1.02));
    p.setPen(QPen(Gold, h.W(0.07)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trim);
}

void DrawHead(QPainter &p, const Half &h, int position)
{
    // Drawn before the face, so the face covers all but the hair's edges.
    if (position == 2) { // the queen's long hair behind the face
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 90, 30));
        p.drawEllipse(h.At(0.5, 0.43), h.W(0.22), h.H(0.18));
    }
    p.setPen(QPen(Ink, 0.5));
    p.setBrush(Skin);
    p.drawEllipse(h.At(0.5, 0.40), h.W(0.15), h.H(0.13));
    // Drawn after the face, so the beard covers its chin.
    if (position == 1) { // the king's beard
        QPainterPath beard;
        beard.moveTo(h.At(0.36, 0.42));
        beard.quadTo(h.At(0.5, 0.64), h.At(0.64, 0.42));
        beard.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 110, 100));
        p.drawPath(beard);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // Both radii use W, so the eyes stay round whatever the half's proportions.
    p.drawEllipse(h.At(0.44, 0.38), h.W(0.025), h.W(0.025));
    p.drawEllipse(h.At(0.56, 0.38), h.W(0.025), h.W(0.025));
}

void DrawHeadwear(QPainter &p, const Half &h, int position, const QColor &robe)
{
    p.setPen(QPen(Ink, 0.5));
    if (position == 1) { // a pointed crown
        QPainterPath crown;
        crown.moveTo(h.At(0.34, 0.29));
        crown.lineTo(h.At(0.32, 0.10));
        crown.lineTo(h.At(0.42, 0.20));
        crown.lineTo(h.At(0.5, 0.06));
        crown.lineTo(h.At(0.58, 0.20));
        crown.lineTo(h.At(0.68, 0.10));
        crown.lineTo(h.At(0.66, 0.29));
        crown.closeSubpath();
        p.setBrush(Gold);
        p.drawPath(crown);
    } else if (position == 2) { // a band with three pearls
        p.setBrush(Gold);
        p.drawRect(QRectF(h.At(0.36, 0.21), h.At(0.64, 0.29)));
        for (double u : {0.39, 0.5, 0.61}) {
            p.drawEllipse(h.At(u, 0.18), h.W(0.045), h.W(0.045));
        }
    } else { // a cap with a feather
        p.setBrush(robe);
        p.drawEllipse(h.At(0.5, 0.27), h.W(0.21), h.H(0.07));
        // Switching to a round-capped gold pen with no brush strokes the feather as a line instead
        // of filling the curve.
        p.setPen(QPen(Gold, h.W(0.05), Qt::SolidLine, Qt::RoundCap));
        QPainterPath feather;
        feather.moveTo(h.At(0.62, 0.25));
        feather.quadTo(h.At(0.80, 0.18), h.At(0.84, 0.06));
        p.setBrush(Qt::NoBrush);
        p.drawPath(feather);
    }
}

void DrawEmblem(QPainter &p, const Half &h, int position)
{
    // Emblems stand near the right edge, u 0.77 to 0.91, clear of the suit mark at the top left.
    if (position == 1) { // a sword
        p.setPen(QPen(QColor(120, 125, 135), h.W(0.06)));
        p.drawLine(h.At(0.84, 0.30), h.At(0.84, 0.92));
        p.setPen(QPen(Gold, h.W(0.06)));
        // The gold crossguard at v 0.80 is drawn over the grey blade.
        p.drawLine(h.At(0.77, 0.80), h.At(0.91, 0.80));
    } else if (position == 2) { // a flower
        p.setPen(QPen(QColor(40, 120, 50), h.W(0.04)));
        p.drawLine(h.At(0.83, 0.95), h.At(0.83, 0.70));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 40, 60));
        p.drawEllipse(h.At(0.83, 0.68), h.W(0.07), h.W(0.07));
    } else { // a staff
        p.setPen(QPen(QColor(110, 70, 30), h.W(0.05)));
        p.drawLine(h.At(0.84, 0.22), h.At(0.84, 0.98));
        p.setPen(Qt::NoPen);
        p.setBrush(Gold);
        p.drawEllipse(h.At(0.84, 0.22), h.W(0.06), h.W(0.06));
    }
}

void DrawHalf(QPainter &p, const Half &h, int suit, int position)
{
    const QColor robe = RobeColour(suit, position);
    DrawRobe(p, h, robe);
    DrawHead(p, h, position);
    DrawHeadwear(p, h, position, robe);
    DrawEmblem(p, h, position);
    // Small suit mark at the top left, 24 percent of the half's width.
    DrawSuit(p, suit, h.At(0.17, 0.13), h.W(0.24));
}

} // namespace

void DrawCourt(QPainter &painter, const QRectF &panel, int suit, int position)
{
    // save/restore keeps the clip, rotation and pens from reaching the index that DrawFace draws
    // afterwards.
    painter.save();
    painter.setPen(QPen(SuitColor(suit), 1.0));
    painter.setBrush(QColor(250, 240, 214));
    painter.drawRect(panel);
    // Half a pixel inside the 1 px frame, so the figures never paint over it.
    painter.setClipRect(panel.adjusted(0.5, 0.5, -0.5, -0.5));
    const Half top{QRectF(panel.left(), panel.top(), panel.width(), panel.height() / 2)};
    DrawHalf(painter, top, suit, position);
    // The lower half is the upper one turned round the panel's centre.
    painter.translate(panel.center());
    painter.rotate(180);
    painter.translate(-panel.center());
    DrawHalf(painter, top, suit, position);
    painter.setPen(QPen(SuitColor(suit), 0.6));
    // Drawn after both halves so it lies over the robes' overlap; a line through the centre is
    // unchanged by the rotation still in force.
    painter.drawLine(QPointF(panel.left(), panel.center().y()), QPointF(panel.right(), panel.center().y()));
    painter.restore();
}

} // namespace cardart
