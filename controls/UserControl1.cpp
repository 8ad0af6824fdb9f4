#include "controls/UserControl1.h"

#include "controls/ControlModule.h"
#include "controls/Twips.h"

#include <QImageReader>
#include <QPainter>

namespace pavlune {

namespace {

// Design sizes in twips: the control, and the picture area and frame inside it.
constexpr double DesignWidth = 1215;
constexpr double DesignHeight = 1590;
constexpr double FrameWidth = 1212;
constexpr double FrameHeight = 1572;
constexpr int LastCell = 65;

} // namespace

// A table builds dozens of controls showing the same few backs: each file is decoded once for the
// library's life. A file that cannot be read is tried again at its next use.
QPixmap ReadBackPicture(const QString &name, int group)
{
    const QString path = QString("%1/Graphics/Group%2/%3").arg(LibraryFolder()).arg(group).arg(name);
    std::map<QString, QImage> &decoded = Module().BackPictures;
    auto found = decoded.find(path);
    if (found == decoded.end()) {
        QImageReader reader(path);
        QImage picture = reader.read();
        if (picture.isNull()) {
            return QPixmap();
        }
        found = decoded.emplace(path, std::move(picture)).first;
    }
    return QPixmap::fromImage(found->second);
}

UserControl1::UserControl1(QWidget *parent) : QWidget(parent), image1_(new PictureArea(this))
{
    Main();
    setObjectName("UserControl1");
    image1_->setObjectName("Image1");
    resize(TwipsToPixels(DesignWidth, *this), TwipsToPixels(DesignHeight, *this));
    image1_->setGeometry(0, 0, TwipsToPixels(FrameWidth, *this), TwipsToPixels(FrameHeight, *this));
    followedSize_ = size();
    image1_->OnMouse = [this](Project1::DISPID event) { RaiseEvent(event); };

    std::int16_t group = 1;
    put_GroupNumber(&group);
    Project1::mycnstCard back = Project1::mycnstBack;
    put_Card(&back);
    CardCreated();
}

UserControl1::~UserControl1()
{
    CardDestroyed();
}

Project1::HRESULT UserControl1::put_GroupNumber(std::int16_t *GroupIn)
{
    if (!GroupIn) {
        return Project1::E_POINTER;
    }
    groupNumber_ = *GroupIn;
    if (card_ == Project1::mycnstBack) {
        Project1::mycnstCard back = Project1::mycnstBack;
        put_Card(&back);
    }
    return Project1::S_OK;
}

// A failing put leaves quietly and leaves the control as it was: the picture is found first, and
// only then is the scaling mode switched and the picture set.
Project1::HRESULT UserControl1::put_Card(Project1::mycnstCard *mycnstSomeCard)
{
    if (!mycnstSomeCard) {
        return Project1::E_POINTER;
    }
    FollowSize();
    const int c = *mycnstSomeCard;
    const bool back = c == Project1::mycnstBack;
    const QPixmap picture = back ? BackPicture() : FacePicture(c);
    if (picture.isNull()) {
        return Project1::S_OK;
    }
    image1_->SetStretch(back);
    image1_->SetPicture(picture);
    card_ = c;
    return Project1::S_OK;
}

QPixmap UserControl1::BackPicture() const
{
    return ReadBackPicture(QString("HorBack1g%1.jpg").arg(groupNumber_), groupNumber_);
}

// The face from the large sheet on a control wider than 60 pixels, else from the small one.
QPixmap UserControl1::FacePicture(int card) const
{
    const ControlModule &m = Module();
    const float threshold = static_cast<float>(60 * TwipsPerPixelX(*this));
    const auto &sheet = PixelsToTwips(width(), *this) > threshold ? m.ClipBig : m.ClipSmall;
    if (!sheet || card < 1 || card > LastCell) {
        return {};
    }
    return sheet->GraphicCell(card - 1);
}

Project1::HRESULT UserControl1::get_Card(Project1::mycnstCard *Card)
{
    if (!Card) {
        return Project1::E_POINTER;
    }
    *Card = static_cast<Project1::mycnstCard>(card_);
    return Project1::S_OK;
}

Project1::HRESULT UserControl1::RaiseStyle()
{
    image1_->SetBorder(true);
    return Project1::S_OK;
}

Project1::HRESULT UserControl1::NormalStyle()
{
    image1_->SetBorder(false);
    return Project1::S_OK;
}

Project1::HRESULT UserControl1::Refresh()
{
    image1_->repaint();
    repaint();
    return Project1::S_OK;
}

Project1::HRESULT UserControl1::Advise(Project1::__UserControl1 *sink)
{
    sink_ = sink;
    return Project1::S_OK;
}

void UserControl1::RaiseEvent(Project1::DISPID event)
{
    if (!sink_) {
        return;
    }
    switch (event) {
    case Project1::DispId1::click:
        sink_->click();
        break;
    case Project1::DispId1::Dblclick:
        sink_->Dblclick();
        break;
    case Project1::DispId1::MouseDown:
        sink_->MouseDown();
        break;
    case Project1::DispId1::MouseMove:
        sink_->MouseMove();
        break;
    default:
        break;
    }
}

void UserControl1::resizeEvent(QResizeEvent *)
{
    FollowSize();
}

// The picture area follows the control (less 2 twips); nothing is reloaded. Qt delays the
// resize event of a hidden widget until it is shown, so a put catches up first: the host's
// resize must come before the face it sets next, as it does for a visible control.
void UserControl1::FollowSize()
{
    if (size() == followedSize_) {
        return;
    }
    followedSize_ = size();
    const double tpp = TwipsPerPixelX(*this);
    image1_->setGeometry(0, 0, TwipsToPixels(width() * tpp - 2, *this),
                         TwipsToPixels(height() * tpp - 2, *this));
}

// Shape1: the fixed frame behind the picture, seen only where the picture does not cover it.
void UserControl1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(40, 40, 40));
    painter.drawRect(0, 0, TwipsToPixels(FrameWidth, *this) - 1, TwipsToPixels(FrameHeight, *this) - 1);
}

} // namespace pavlune
