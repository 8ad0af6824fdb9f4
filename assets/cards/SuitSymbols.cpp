/*
 * Builds the four suit outlines inside the unit square and draws them. SuitPath chooses the
 * outline by suit number, with 4 and any other value giving the spade; SuitColor picks red for
 * suits 1 and 2 and near-black otherwise; DrawSuit maps the unit outline onto a centre and size.
 */
#include "SuitSymbols.h"

#include <QTransform>

namespace cardart {

namespace {

QPainterPath Diamond()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.64, 0.30, 0.90, 0.5);
    p.quadTo(0.64, 0.70, 0.5, 1.0);
    p.quadTo(0.36, 0.70, 0.10, 0.5);
    p.quadTo(0.36, 0.30, 0.5, 0.0);
    return p;
}

QPainterPath Heart()
{
    QPainterPath p;
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.36, 0.80, 0.0, 0.62, 0.0, 0.32);
    p.cubicTo(0.0, 0.06, 0.32, -0.04, 0.5, 0.22);
    p.cubicTo(0.68, -0.04, 1.0, 0.06, 1.0, 0.32);
    p.cubicTo(1.0, 0.62, 0.64, 0.80, 0.5, 1.0);
    return p;
}

// A flared stem under a club or spade.
QPainterPath Stem()
{
    QPainterPath p;
    p.moveTo(0.46, 0.55);
    p.quadTo(0.46, 0.88, 0.28, 1.0);
    p.lineTo(0.72, 1.0);
    p.quadTo(0.54, 0.88, 0.54, 0.55);
    p.closeSubpath();
    return p;
}

QPainterPath Club()
{
    QPainterPath p;
    p.addEllipse(QPointF(0.5, 0.24), 0.23, 0.23);
    p.addEllipse(QPointF(0.25, 0.58), 0.23, 0.23);
    p.addEllipse(QPointF(0.75, 0.58), 0.23, 0.23);
    p.addEllipse(QPointF(0.5, 0.5), 0.12, 0.12);
    // Winding fill lets simplified() merge the overlapping circles into one outline before the
    // stem is added.
    p.setFillRule(Qt::WindingFill);
    return p.simplified().united(Stem());
}

QPainterPath Spade()
{
    // An upside-down heart, a little shorter, over the stem.
    QTransform flip;
    // y becomes 0.80 - 0.80 y: the heart's point at y 1 goes to the top at 0 and its lobes to the
    // bottom near 0.8, over the stem.
    flip.translate(0.0, 0.80);
    flip.scale(1.0, -0.80);
    return flip.map(Heart()).united(Stem());
}

} // namespace

QPainterPath SuitPath(int suit)
{
    switch (suit) {
    case 1:
        return Diamond();
    case 2:
        return Heart();
    case 3:
        return Club();
    default:
        return Spade();
    }
}

bool IsRed(int suit)
{
    return suit == 1 || suit == 2;
}

QColor SuitColor(int suit)
{
    return IsRed(suit) ? QColor(204, 20, 36) : QColor(20, 20, 24);
}

void DrawSuit(QPainter &painter, int suit, QPointF center, double size, bool upsideDown)
{
    QTransform t;
    t.translate(center.x(), center.y());
    if (upsideDown) {
        t.rotate(180);
    }
    t.scale(size, size);
    // Read from the last step: the square's centre moves to the origin, is scaled to size, turned
    // if asked, then moved to center.
    t.translate(-0.5, -0.5);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(SuitColor(suit));
    painter.drawPath(t.map(SuitPath(suit)));
    painter.restore();
}

} // namespace cardart
