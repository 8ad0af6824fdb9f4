#pragma once

// UserControl1: one card. A face cut from the library's sheets (shown unscaled), the back of
// the current design read from a JPEG beside the library (stretched), or a black place.

#include "controls/PictureArea.h"
#include "controls/include/Project1.h"

#include <QWidget>

#include <cstdint>

namespace pavlune {

class UserControl1 final : public QWidget, public Project1::_UserControl1
{
public:
    explicit UserControl1(QWidget *parent = nullptr);
    ~UserControl1() override;

    QWidget *Widget() override { return this; }
    Project1::HRESULT put_GroupNumber(std::int16_t *GroupIn) override;
    Project1::HRESULT put_Card(Project1::mycnstCard *mycnstSomeCard) override;
    Project1::HRESULT get_Card(Project1::mycnstCard *Card) override;
    Project1::HRESULT RaiseStyle() override;
    Project1::HRESULT NormalStyle() override;
    Project1::HRESULT Refresh() override;
    Project1::HRESULT Advise(Project1::__UserControl1 *sink) override;

    PictureArea *Image1() const { return image1_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap BackPicture() const;
    QPixmap FacePicture(int card) const;
    void RaiseEvent(Project1::DISPID event);
    void FollowSize();

    PictureArea *image1_;
    QSize followedSize_;
    std::int32_t card_ = 0;
    std::int16_t groupNumber_ = 0;
    Project1::__UserControl1 *sink_ = nullptr;
};

// The picture of a design's back or hidden hand, decoded from its file at its first use; null
// when the file is missing or unreadable.
QPixmap ReadBackPicture(const QString &name, int group);

} // namespace pavlune
