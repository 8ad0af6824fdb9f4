/*
 * Paints every card face and tiles them into a sheet. DrawFaceSheet calls DrawFace for each suit
 * and position and places the result at column position - 1, row suit - 1, leaving the fifth row
 * black. DrawFace sizes everything through FaceLayout, whose fields are fractions of the cell, so
 * the 70 x 90 and 55 x 75 sheets share one design; it paints the base, then a court panel, the
 * large ace or the pips, and the corner index last, once as is and once turned half round the
 * card.
 */
#include "CardFaces.h"

#include "CourtFigures.h"
#include "SuitSymbols.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <vector>

namespace cardart {

namespace {

constexpr int Rows = 5;
constexpr int Cols = 13;
// Indexed by position - 1, in the same king-to-ace order as the sheet's columns.
const std::array<const char *, 13> RankText = {"K", "Q", "J", "10", "9", "8", "7",
                                               "6", "5", "4", "3",  "2", "A"};

// Where things go on a card of a given size.
struct FaceLayout
{
    // On a 70 x 90 cell: margin 3.65, indexWidth 13.3, rankHeight 14.85, indexSuit 10.35 and pip
    // 13.95 px.
    explicit FaceLayout(QSize s)
        : w(s.width()), h(s.height()), margin(0.045 * w + 0.5), indexWidth(0.19 * w), rankHeight(0.165 * h),
          indexSuit(0.115 * h), pip(0.155 * h)
    {
    }
    // Declaration order matters: margin and the rest are initialised from w and h, so w and h must
    // stay declared first.
    double w, h, margin, indexWidth, rankHeight, indexSuit, pip;

    // The pip field between the two index columns.
    QRectF PipField() const
    {
        // The field starts half a pixel beyond the index column; on 70 x 90 it is 35.1 x 79.9 px
        // at (17.45, 5.05).
        const double side = margin + indexWidth + 0.5;
        return QRectF(side, margin + pip * 0.1, w - 2 * side, h - 2 * (margin + pip * 0.1));
    }
};

// Text as a filled outline scaled into a box: exact size whatever the font's metrics, and
// narrowed when it would be too wide (the "10").
void DrawFitted(QPainter &painter, const QString &text, const QRectF &box, const QColor &colour)
{
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // The height always fills the box; the width factor is the smaller of that and what fits the
    // box width, so only text that is too wide gets narrowed.
    const double sy = box.height() / bounds.height();
    const double sx = std::min(sy, box.width() / bounds.width());
    // Read from the last step: the top-centre of the outline moves to the origin, is scaled, then
    // lands on the top-centre of the box.
    QTransform t;
    t.translate(box.center().x(), box.top());
    t.scale(sx, sy);
    t.translate(-bounds.center().x(), -bounds.top());
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(t.map(path));
    painter.restore();
}

void DrawIndex(QPainter &painter, const FaceLayout &l, int suit, int position)
{
    const QRectF rank(l.margin, l.margin, l.indexWidth, l.rankHeight);
    DrawFitted(painter, RankText[position - 1], rank, SuitColor(suit));
    // The suit symbol is centred under the rank, 1.5 px below it.
    DrawSuit(painter, suit, QPointF(rank.center().x(), rank.bottom() + 1.5 + l.indexSuit / 2), l.indexSuit);
}

// Pip centres as fractions of the pip field: x 0 left, 0.5 centre, 1 right; y 0 top, 1 bottom.
std::vector<QPointF> PipLayout(int count)
{
    // Rows 0 and 1 become the top and bottom pip centres in DrawPips; a pip below the middle (y >
    // 0.5) is drawn upside down there, so the centre row stays upright.
    const double L = 0, C = 0.5, R = 1;
    switch (count) {
    case 2:
        return {{C, 0}, {C, 1}};
    case 3:
        return {{C, 0}, {C, 0.5}, {C, 1}};
    case 4:
        return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
    case 5:
        return {{L, 0}, {R, 0}, {C, 0.5}, {L, 1}, {R, 1}};
    case 6:
        return {{L, 0}, {R, 0}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
    case 7:
        return {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
    case 8:
        return {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {C, 0.75}, {L, 1}, {R, 1}};
    case 9:
        return {{L, 0},       {R, 0},       {L, 1.0 / 3}, {R, 1.0 / 3}, {C, 0.5},
                {L, 2.0 / 3}, {R, 2.0 / 3}, {L, 1},       {R, 1}};
    // DrawFace passes 14 - position, so positions 4..12 give counts 10 down to 2 and only position
    // 4 reaches this branch.
    default: // 10
        return {{L, 0},       {R, 0},       {C, 1.0 / 6}, {L, 1.0 / 3}, {R, 1.0 / 3},
                {L, 2.0 / 3}, {R, 2.0 / 3}, {C, 5.0 / 6}, {L, 1},       {R, 1}};
    }
}

void DrawPips(QPainter &painter, const FaceLayout &l, int suit, int count)
{
    const QRectF field = l.PipField();
    // Centres are inset by half a pip so pips at fractions 0 and 1 stay inside the field: on 70 x
    // 90 the centres span 21.15 x 66.0 px.
    const double inset = l.pip / 2;
    const QRectF centres = field.adjusted(inset, inset, -inset, -inset);
    for (const QPointF &f : PipLayout(count)) {
        const QPointF c(centres.left() + f.x() * centres.width(), centres.top() + f.y() * centres.height());
        DrawSuit(painter, suit, c, l.pip, f.y() > 0.5);
    }
}

void DrawAce(QPainter &painter, const FaceLayout &l, int suit)
{
    const QPointF centre(l.w / 2, l.h / 2);
    // 0.42 of the width: 29.4 px on a 70 px card.
    const double size = 0.42 * l.w;
    if (suit == 4) {
        // The ace of spades carries a ring around its pip, as a deck's signature card.
        painter.save();
        painter.setPen(QPen(QColor(20, 20, 24), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, size * 0.72, size * 0.72);
        painter.restore();
    }
    DrawSuit(painter, suit, centre, suit == 4 ? size * 0.95 : size);
}

void DrawCardBase(QPainter &painter, const FaceLayout &l)
{
    // Black fills the whole cell before the rounded card goes on, so black stays at the corners;
    // the outline is offset half a pixel so the 1 px grey pen falls on whole pixels.
    painter.fillRect(QRectF(0, 0, l.w, l.h), Qt::black);
    painter.setPen(QPen(QColor(150, 150, 150), 1.0));
    painter.setBrush(QColor(253, 253, 250));
    painter.drawRoundedRect(QRectF(0.5, 0.5, l.w - 1, l.h - 1), 3.5, 3.5);
}

} // namespace

QImage DrawFace(QSize size, int suit, int position)
{
    QImage image(size, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const FaceLayout l(size);
    // Must come first: a newly built QImage holds no defined pixels until DrawCardBase fills it.
    DrawCardBase(painter, l);
    // Positions 1 to 3 are king, queen and jack and get a court panel inside the pip field; 13 is
    // the ace.
    if (position <= 3) {
        DrawCourt(painter, l.PipField(), suit, position);
    } else if (position == 13) {
        DrawAce(painter, l, suit);
    } else {
        DrawPips(painter, l, suit, 14 - position);
    }
    // The index in the top-left corner and, turned round, in the bottom-right one.
    DrawIndex(painter, l, suit, position);
    // Maps each point (x, y) to (w - x, h - y), so the same DrawIndex call lands upside down in
    // the bottom-right corner.
    painter.translate(l.w, l.h);
    painter.rotate(180);
    DrawIndex(painter, l, suit, position);
    return image;
}

QImage DrawFaceSheet(QSize cell)
{
    QImage sheet(cell.width() * Cols, cell.height() * Rows, QImage::Format_RGB888);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (int suit = 1; suit <= 4; ++suit) {
        for (int position = 1; position <= 13; ++position) {
            painter.drawImage((position - 1) * cell.width(), (suit - 1) * cell.height(),
                              DrawFace(cell, suit, position));
        }
    }
    return sheet;
}

} // namespace cardart
