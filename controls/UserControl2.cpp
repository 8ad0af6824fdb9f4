#include "controls/UserControl2.h"

#include "controls/ControlModule.h"
#include "controls/Twips.h"
#include "controls/UserControl1.h"

#include <QPainter>

#include <utility>

namespace pavlune {

namespace {

constexpr double DesignWidth = 4575;
constexpr double DesignHeight = 1230;
constexpr double PictureWidth = 4572;
constexpr double PictureHeight = 1212;

} // namespace

UserControl2::UserControl2(QWidget *parent) : QWidget(parent), image2_(new PictureArea(this))
{
    Main();
    setObjectName("UserControl2");
    image2_->setObjectName("Image2");
    image2_->SetStretch(true);
    resize(TwipsToPixels(DesignWidth, *this), TwipsToPixels(DesignHeight, *this));
    image2_->setGeometry(0, 0, TwipsToPixels(PictureWidth, *this), TwipsToPixels(PictureHeight, *this));
    followedSize_ = size();

    StackCreated();
    cardsNumber_ = 13;
    groupNumber_ = 1;
    verCardLToW_ = 96.0 / 70;
    horCardLToW_ = 96.0 / 70;
    horStep_ = 16.0 / 70;
    verStep_ = 14.0 / 96;
}

UserControl2::~UserControl2()
{
    StackDestroyed();
}

Project1::HRESULT UserControl2::put_GroupNumber(std::int16_t *InGroup)
{
    if (!InGroup) {
        return Project1::E_POINTER;
    }
    groupNumber_ = *InGroup;
    PutStoredCount();
    return Project1::S_OK;
}

// A missing picture leaves the new size with the previous picture stretched over it.
Project1::HRESULT UserControl2::put_CardsNumber(std::int16_t *myCardsNumberIn)
{
    if (!myCardsNumberIn) {
        return Project1::E_POINTER;
    }
    cardsNumber_ = *myCardsNumberIn;
    if (cardsNumber_ == 0) {
        return Project1::S_OK;
    }
    FollowSize();
    if (SizeToCards(cardsNumber_)) {
        LoadPicture(cardsNumber_);
    }
    return Project1::S_OK;
}

// Computes the dimension the host did not give; false when it comes out negative.
bool UserControl2::SizeToCards(int count)
{
    const double tpp = TwipsPerPixelX(*this);
    float length = 0;
    if (orientationType_ == Project1::mycnstver) {
        const double cardHeight = width() * tpp * verCardLToW_;
        length = static_cast<float>(((count - 1) * verStep_ + 1) * cardHeight);
    } else if (orientationType_ == Project1::mycnstHor) {
        const double cardWidth = height() * tpp / horCardLToW_;
        length = static_cast<float>(((count - 1) * horStep_ + 1) * cardWidth);
    } else {
        return true;
    }
    if (length < 0) {
        return false;
    }
    const int pixels = TwipsToPixels(length, *this);
    const bool vertical = orientationType_ == Project1::mycnstver;
    sizing_ = true;
    if (vertical) {
        image2_->resize(image2_->width(), pixels);
        resize(width(), pixels);
    } else {
        image2_->resize(pixels, image2_->height());
        resize(pixels, height());
    }
    FollowSize();
    sizing_ = false;
    return true;
}

void UserControl2::LoadPicture(int count)
{
    Project1::mycnstOrientationType orientation{};
    get_OrientationType(&orientation);
    const char *stack = orientation == Project1::mycnstver   ? "VerBack"
                        : orientation == Project1::mycnstHor ? "HorBack"
                                                             : nullptr;
    if (!stack) {
        return;
    }
    QPixmap picture =
        ReadBackPicture(QString("%1%2g%3.jpg").arg(stack).arg(count).arg(groupNumber_), groupNumber_);
    if (!picture.isNull()) {
        image2_->SetPicture(picture);
    }
}

Project1::HRESULT UserControl2::get_CardsNumber(std::int16_t *CardsNumber)
{
    if (!CardsNumber) {
        return Project1::E_POINTER;
    }
    *CardsNumber = cardsNumber_;
    return Project1::S_OK;
}

Project1::HRESULT UserControl2::put_OrientationType(Project1::mycnstOrientationType *myOrientationTypeIn)
{
    if (!myOrientationTypeIn) {
        return Project1::E_POINTER;
    }
    orientationType_ = *myOrientationTypeIn;
    PutStoredCount();
    return Project1::S_OK;
}

Project1::HRESULT UserControl2::get_OrientationType(Project1::mycnstOrientationType *OrientationType)
{
    if (!OrientationType) {
        return Project1::E_POINTER;
    }
    *OrientationType = static_cast<Project1::mycnstOrientationType>(orientationType_);
    return Project1::S_OK;
}

Project1::HRESULT UserControl2::Refresh()
{
    image2_->repaint();
    repaint();
    return Project1::S_OK;
}

void UserControl2::PutStoredCount()
{
    std::int16_t count = cardsNumber_;
    put_CardsNumber(&count);
}

// The host changed the size: the picture takes the given dimension and the count computes
// the other. The control's own resize inside that put only moves the picture area along;
// putting the count again from there could make pixel rounding bounce between two sizes.
void UserControl2::resizeEvent(QResizeEvent *)
{
    if (size() == followedSize_) {
        return;
    }
    FollowSize();
    if (!sizing_) {
        PutStoredCount();
    }
}

// The picture area takes the dimension the host gives. Qt delays the resize event of a hidden
// widget until it is shown, so a put catches up first.
void UserControl2::FollowSize()
{
    followedSize_ = size();
    if (orientationType_ == Project1::mycnstHor) {
        image2_->resize(image2_->width(), height());
    } else if (orientationType_ == Project1::mycnstver) {
        image2_->resize(width(), image2_->height());
    }
}

void UserControl2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace pavlune
