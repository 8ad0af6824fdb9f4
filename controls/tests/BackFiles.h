#pragma once

// A library folder of our own for the controls' back pictures: each file a plain colour, so
// a test can tell which one a control shows.

#include "controls/ControlModule.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

class BackFiles
{
public:
    BackFiles() { pavlune::Module().LibraryFolder = dir_.path(); }
    ~BackFiles() { pavlune::Module().LibraryFolder.clear(); }

    // Writes Graphics/Group<group>/<name> in one colour.
    void Write(int group, const QString &name, QColor colour, QSize size = QSize(70, 96)) const
    {
        const QString folder = QString("%1/Graphics/Group%2").arg(dir_.path()).arg(group);
        QDir().mkpath(folder);
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        image.save(folder + "/" + name, "JPG", 100);
    }

private:
    QTemporaryDir dir_;
};

// JPEG keeps a plain colour within a step or two.
inline bool SameColour(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

// The colour the widget shows at a point, as painted.
inline QColor ShownAt(QWidget &widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

inline bool AllBlack(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::black)) {
                return false;
            }
        }
    }
    return !image.isNull();
}
