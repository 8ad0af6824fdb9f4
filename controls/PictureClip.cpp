/*
 * Cuts a sheet image into a grid of equal cells. Load keeps the decoded image only when its size
 * is exactly the cell size times the grid, and otherwise passes a null image, so IsValid is false.
 * The constructor derives the cell size from the sheet, and GraphicCell copies out one cell as a
 * pixmap.
 */
#include "controls/PictureClip.h"

#include <QImageReader>

#include <utility>

namespace pavlune {

PictureClip::PictureClip(QImage sheet, int rows, int cols)
    : sheet_(std::move(sheet)), rows_(rows), cols_(cols),
      cell_(rows > 0 && cols > 0 ? QSize(sheet_.width() / cols, sheet_.height() / rows) : QSize())
{
}

PictureClip PictureClip::Load(const QString &path, int rows, int cols, QSize cell)
{
    QImageReader reader(path);
    QImage sheet = reader.read();
    if (sheet.size() != QSize(cell.width() * cols, cell.height() * rows)) {
        sheet = QImage();
    }
    return PictureClip(sheet, rows, cols);
}

QPixmap PictureClip::GraphicCell(int k) const
{
    if (!IsValid() || k < 0 || k >= CellCount()) {
        return QPixmap();
    }
    // Row-major order: with 13 columns, k = 14 is row 1, column 1.
    const int row = k / cols_;
    const int col = k % cols_;
    return QPixmap::fromImage(
        sheet_.copy(col * cell_.width(), row * cell_.height(), cell_.width(), cell_.height()));
}

} // namespace pavlune
