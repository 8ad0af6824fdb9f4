#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

// The plain pictures and shapes of the table window.
namespace ulvo {

// A picture control: either stretched over its own size or taking the picture's size, with an
// optional single-line border. A picture that cannot be read shows nothing.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    enum class Fit { Stretch, Natural };

    PictureBox(Fit fit, bool border, QWidget *parent);

    // Loads a picture file; returns false (and shows nothing) when it cannot be read.
    bool LoadPicture(const QString &path);
    const QPixmap &Picture() const { return picture_; }
    // Repaints at once, as the forms run time's Refresh does.
    void Refresh() { repaint(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    Fit fit_;
    bool border_;
    QPixmap picture_;
    QPixmap scaled_; // the stretched picture at the current size
};

// The outline frame around a trick place: a rectangle drawn inside the control, BorderWidth
// pixels wide; it lets clicks through to the table below.
class CardFrame : public QWidget
{
public:
    explicit CardFrame(QWidget *parent);
    int BorderWidth() const { return 2; }
    void Refresh() { repaint(); }

protected:
    void paintEvent(QPaintEvent *) override;
};

// A label of the bottom row: its place and size come from the layout; a text longer than the
// label is drawn in a smaller face so that it shows whole.
class ValueLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // The face the text is drawn in: the label's own, or a smaller one where that does not fit.
    QFont ShownFont() const;

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace ulvo
