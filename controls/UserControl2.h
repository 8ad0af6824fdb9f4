#pragma once

// UserControl2: a face-down hand of up to 13 cards drawn as one prepared picture. The host
// gives one dimension (the width of a vertical stack, the height of a horizontal one); the
// control computes the other from the count and resizes itself.

#include "controls/PictureArea.h"
#include "controls/include/Project1.h"

#include <QWidget>

#include <cstdint>

namespace pavlune {

class UserControl2 final : public QWidget, public Project1::_UserControl2
{
public:
    explicit UserControl2(QWidget *parent = nullptr);
    ~UserControl2() override;

    QWidget *Widget() override { return this; }
    Project1::HRESULT put_GroupNumber(std::int16_t *InGroup) override;
    Project1::HRESULT put_CardsNumber(std::int16_t *myCardsNumberIn) override;
    Project1::HRESULT get_CardsNumber(std::int16_t *CardsNumber) override;
    Project1::HRESULT put_OrientationType(Project1::mycnstOrientationType *myOrientationTypeIn) override;
    Project1::HRESULT get_OrientationType(Project1::mycnstOrientationType *OrientationType) override;
    Project1::HRESULT Refresh() override;

    PictureArea *Image2() const { return image2_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool SizeToCards(int count);
    void LoadPicture(int count);
    void FollowSize();
    void PutStoredCount();

    PictureArea *image2_;
    std::int16_t cardsNumber_ = 13;
    std::int32_t orientationType_ = 0;
    std::int16_t groupNumber_ = 1;
    // Card shape: height to width (one for each orientation), and the steps between cards.
    double verCardLToW_;
    double horCardLToW_;
    double horStep_;
    double verStep_;
    QSize followedSize_;
    bool sizing_ = false; // the control is resizing itself: its resize must not put the count again
};

} // namespace pavlune
