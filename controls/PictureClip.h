#pragma once

// A picture sheet cut into equal cells, numbered from 0 row by row, left to right.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace pavlune {

class PictureClip
{
public:
    PictureClip(QImage sheet, int rows, int cols);

    // Loads a sheet from a file or resource; the result is !IsValid() when the picture is
    // missing or does not divide into the cells.
    static PictureClip Load(const QString &path, int rows, int cols, QSize cell);

    bool IsValid() const { return !sheet_.isNull() && cell_.isValid(); }
    int CellCount() const { return rows_ * cols_; }
    QSize CellSize() const { return cell_; }
    const QImage &Sheet() const { return sheet_; }

    // Cell k, or a null picture when k is outside the sheet.
    QPixmap GraphicCell(int k) const;

private:
    QImage sheet_; // an image, not a pixmap: it may outlive the application
    int rows_;
    int cols_;
    QSize cell_;
};

} // namespace pavlune
