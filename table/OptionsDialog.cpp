/*
 * Builds the modal game-options dialog from controls placed in twips, fills them from the
 * program's global settings, and turns them back into a GameOptions value. The constructor creates
 * the controls, then connects the interlocks, and only then loads the values, so the loaded ticks
 * pass through the interlock handlers. Ok puts the options in force and closes the dialog. The
 * save button encodes the same options and writes them to the options file without applying them,
 * and Cancel rejects.
 */
#include "table/OptionsDialog.h"

#include "engine/ProgramGlobal.h"
#include "table/AnsiCodePage.h"
#include "table/ArabicMsgBox.h"
#include "table/EnterKey.h"
#include "table/FixedDialog.h"
#include "table/OptionsInForce.h"
#include "table/Twips.h"
#include "table/WindowOnScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ulvo {
namespace {

// Indexed by level minus one, so level 1 is Weak. These three are the only items each level box
// holds.
constexpr const char *kLevelNames[] = {"Weak", "Medium", "Smart"};

// The level pictures of the image list: one, two or three rising bars.
QIcon LevelPicture(int level)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor colours[] = {QColor(60, 160, 60), QColor(220, 170, 30), QColor(200, 50, 40)};
    for (int bar = 0; bar < 3; ++bar) {
        // The bars are 5, 9 and 13 pixels high and 4 wide, at x 1, 6 and 11, standing on row 15.
        // Bars below the level take that level's colour and the rest are grey, so level 2 shows
        // two coloured bars and one grey.
        const int height = 5 + bar * 4;
        const QRect rect(1 + bar * 5, 15 - height, 4, height);
        painter.fillRect(rect, bar < level ? colours[level - 1] : QColor(200, 200, 200));
        painter.setPen(QColor(90, 90, 90));
        // Shrunk by one pixel so that the outline stays over the 4-pixel fill.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    return QIcon(picture);
}

// A check box whose caption wraps onto a second line when its frame is too narrow for one.
class WrappingCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // Lets the style draw the box with an empty caption, then draws the caption itself,
    // word-wrapped in the contents rectangle, in the window-text colour of the enabled or disabled
    // palette.
    void paintEvent(QPaintEvent *) override
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_CheckBox, option);
        const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    }
    // Any point inside the widget toggles it, so a click on the wrapped second line counts too.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// Gives whenTicked, -1 by default, for a checked button and 0 otherwise.
int16_t Ticked(const QAbstractButton *button, int16_t whenTicked = -1)
{
    return button->isChecked() ? whenTicked : 0;
}

} // namespace

OptionsDialog::OptionsDialog(QWidget *owner, QString optionsFilePath)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      optionsFilePath_(std::move(optionsFilePath))
{
    KeepFromMinimising(*this);
    KeepOnScreen(*this);
    setWindowTitle(QStringLiteral("Game Options"));
    // The frames were laid out for a small dialog font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setModal(true);
    CreateControls();
    ConnectInterlocks();
    Form_Load();
}

QGroupBox *OptionsDialog::Frame(const char *caption, int left, int top, int width, int height)
{
    auto *frame = new QGroupBox(QString::fromLatin1(caption), this);
    PlaceInTwips(*frame, left, top, width, height);
    return frame;
}

template <class Control>
Control *PlacedIn(QWidget *frame, const char *caption, int left, int top, int width, int height)
{
    auto *control = new Control(QString::fromLatin1(caption), frame);
    PlaceInTwips(*control, left, top, width, height);
    return control;
}

void OptionsDialog::AddPlayerFrame(const char *caption, const char *nameCaption, int left, int top, int width,
                                   int height, int seat)
{
    QGroupBox *frame = Frame(caption, left, top, width, height);
    // The boxes start at 1080 twips and end 120 twips short of the frame's right edge.
    const int boxWidth = width - 1200;
    // Tall frames space their rows wider. The left and right frames, 1572 high, put the level row
    // at 360 and the name row at 900. The front frame, 1212 high, uses 280 and 720.
    const int levelTop = height > 1300 ? 360 : 280;
    const int nameTop = levelTop + (height > 1300 ? 540 : 440);
    PlacedIn<QLabel>(frame, "Play Level:", 120, levelTop + 40, 960, 300);
    PlacedIn<QLabel>(frame, nameCaption, 120, nameTop + 40, 960, 300);
    auto *level = new QComboBox(frame);
    PlaceInTwips(*level, 1080, levelTop, boxWidth, 330);
    level->setEditable(false);
    for (int k = 1; k <= 3; ++k)
        level->addItem(LevelPicture(k), QString::fromLatin1(kLevelNames[k - 1]));
    // Level boxes are indexed by seat minus one for seats 1 to 3. Name boxes are indexed by seat,
    // and seat 0 is the person's own box, made in CreateControls.
    ImageCombo1[seat - 1] = level;
    auto *name = new QLineEdit(frame);
    PlaceInTwips(*name, 1080, nameTop, boxWidth, 330);
    TextName[seat] = name;
}

void OptionsDialog::CreateControls()
{
    setFixedSize(TwipsToRect(0, 0, 9300, 4665).size());
    move(TwipsToPixels(2760), TwipsToPixels(3750));

    AddPlayerFrame("Player In Front Of You", "The Name:", 960, 120, 3372, 1212, 2);

    QGroupBox *other = Frame("Other Options", 4560, 240, 2412, 1092);
    CheckGarbelPlay = PlacedIn<QCheckBox>(other, "No Excuse To New Cards", 60, 250, 2320, 300);
    // Given 480 twips of height, room for its caption on two lines.
    CheckShowTows = PlacedIn<WrappingCheckBox>(other, "Unhide Two Cards At Boys(Jacks)", 60, 560, 2300, 480);

    QGroupBox *partnership = Frame("Partnership Type", 7080, 240, 1812, 1092);
    partnership->setToolTip(QStringLiteral(
        "Select to team up or not with the player in front you against the other two players"));
    OptionJuish = PlacedIn<QRadioButton>(partnership, "No Partners", 120, 300, 1620, 300);
    OptionPartners = PlacedIn<QRadioButton>(partnership, "Partners", 120, 660, 1620, 300);

    AddPlayerFrame("Player On Left", "The Name:", 120, 1440, 3132, 1572, 3);
    AddPlayerFrame("Player On Right", "The Name", 3720, 1440, 3252, 1572, 1);

    QGroupBox *gameType = Frame("Game Type", 7080, 1560, 1812, 1452);
    OptionCrazy = PlacedIn<QRadioButton>(gameType, "Crazy", 120, 380, 1620, 300);
    OptionNormal = PlacedIn<QRadioButton>(gameType, "Normal", 120, 840, 1620, 300);

    QGroupBox *yours = Frame("Your's Info", 960, 3120, 3372, 852);
    PlacedIn<QLabel>(yours, "Your Name", 120, 380, 960, 300);
    TextName[0] = new QLineEdit(yours);
    PlaceInTwips(*TextName[0], 1080, 340, 2172, 330);

    QGroupBox *sounds = Frame("Sounds Effects", 5640, 3120, 3255, 1332);
    OptionYesSound = PlacedIn<QRadioButton>(sounds, "Using Sound Effects", 120, 280, 3000, 300);
    OptionNoSound = PlacedIn<QRadioButton>(sounds, "No Sounds Effects", 120, 620, 3000, 300);
    CheckMusic = PlacedIn<QCheckBox>(sounds, "Acompanying Music", 120, 960, 3000, 300);

    SaveChangesButton = PlacedIn<QPushButton>(this, "Save For Next Times", 240, 4080, 2532, 372);
    OKButton = PlacedIn<QPushButton>(this, "Ok", 3000, 4080, 1215, 372);
    CancelButton = PlacedIn<QPushButton>(this, "Cancel", 4320, 4080, 1215, 372);
    // Enter from the boxes is "Ok".
    PressFocusedButtonOnEnter(*this, OKButton);
    connect(OKButton, &QPushButton::clicked, this, &OptionsDialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(SaveChangesButton, &QPushButton::clicked, this, &OptionsDialog::SaveChangesButton_Click);
}

// Showing the twos needs partners.
void OptionsDialog::ConnectInterlocks()
{
    // Ticking show-twos selects Partners, and selecting No Partners clears show-twos. Each handler
    // acts only on the turning-on edge, so the two cannot ping-pong.
    connect(CheckShowTows, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            OptionPartners->setChecked(true);
    });
    connect(OptionJuish, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            CheckShowTows->setChecked(false);
    });
}

void OptionsDialog::Form_Load()
{
    const ProgramGlobal &g = Global();
    (g.CrazyMode ? OptionCrazy : OptionNormal)->setChecked(true);
    // This runs through the interlocks. A tick here selects Partners, and when PartnersMode is
    // anything but 1 the next line selects No Partners, which clears this tick again. For example,
    // ShowTwos -1 with PartnersMode 2 loads as unticked.
    CheckShowTows->setChecked(g.ShowTwos != 0);
    CheckGarbelPlay->setChecked(g.NoExcuseGarbel != 0);
    (g.PartnersMode != 1 ? OptionJuish : OptionPartners)->setChecked(true);
    (g.SoundOn ? OptionYesSound : OptionNoSound)->setChecked(true);
    CheckMusic->setChecked(g.MusicOn != 0);
    // Names for seats 0 to 3, the person's own first.
    for (int seat = 0; seat < 4; ++seat)
        TextName[seat]->setText(QString::fromStdString(g.PlayersNames[seat]));
    // A level outside 1..3 still selects an item: the box always holds one of its three.
    for (int seat = 1; seat <= 3; ++seat)
        ImageCombo1[seat - 1]->setCurrentIndex(std::clamp(g.PlayersLevels[seat], 1, 3) - 1);
    // During a match only the sound and music controls and the buttons stay usable. Names, levels,
    // game type, twos, garbel and partnership are greyed.
    if (g.MatchRunning) {
        QWidget *fixed[] = {TextName[0],     TextName[1],    TextName[2],   TextName[3],  ImageCombo1[0],
                            ImageCombo1[1],  ImageCombo1[2], OptionCrazy,   OptionNormal, CheckShowTows,
                            CheckGarbelPlay, OptionJuish,    OptionPartners};
        for (QWidget *control : fixed)
            control->setEnabled(false);
    }
}

// The reverse of Form_Load. Ticks become -1 or 0, PartnersMode is 2 for No Partners and 1
// otherwise, and level items 0 to 2 become levels 1 to 3. A loaded PartnersMode of 0 or 3
// therefore comes back as 2.
GameOptions OptionsDialog::ControlsOptions() const
{
    GameOptions options;
    options.CrazyMode = Ticked(OptionCrazy);
    options.ShowTwos = Ticked(CheckShowTows);
    options.NoExcuseGarbel = Ticked(CheckGarbelPlay);
    options.PartnersMode = OptionJuish->isChecked() ? 2 : 1;
    options.SoundOn = Ticked(OptionYesSound);
    options.MusicOn = Ticked(CheckMusic);
    for (int seat = 0; seat < 4; ++seat)
        options.PlayersNames[seat] = TextName[seat]->text().toStdString();
    for (int seat = 1; seat <= 3; ++seat)
        options.PlayersLevels[seat] = ImageCombo1[seat - 1]->currentIndex() + 1;
    return options;
}

void OptionsDialog::OKButton_Click()
{
    // The options are in force before the dialog is accepted.
    PutOptionsInForce(ControlsOptions());
    accept();
}

// The file keeps one byte per letter of a Western code page; a name with other letters comes back
// with '?' in their place at the next start, so the person hears of it when the save happens.
void OptionsDialog::TellNamesTheFileCannotHold()
{
    for (const QLineEdit *box : TextName) {
        const std::string name = box->text().toStdString();
        // A name whose letters all survive the trip through the code page comes back equal and is
        // skipped. Otherwise one message per such name shows the stored form.
        const std::string kept = Utf8FromAnsi(AnsiFromUtf8(name));
        if (kept == name)
            continue;
        ArabicMsgBox(QStringLiteral("The options file can not keep every letter of the name \"%1\", it is "
                                    "saved as \"%2\".")
                         .arg(box->text(), QString::fromStdString(kept)),
                     MsgBoxOkOnly, QString::fromLatin1(kProgramTitle));
    }
}

// Writes the controls as they stand; applies nothing and leaves the dialog open.
void OptionsDialog::SaveChangesButton_Click()
{
    const auto bytes = EncodeOptions(ControlsOptions());
    // The path is turned into the file system's byte form for the writer. An empty text means the
    // write succeeded, and any other text is its reason, read in the local 8-bit encoding for the
    // warning.
    const std::string failure =
        WriteOptionsFileBytes(QFile::encodeName(optionsFilePath_).toStdString(), bytes);
    // The names are checked only after a successful write, so a failed save shows just the
    // warning.
    if (failure.empty()) {
        TellNamesTheFileCannotHold();
        return;
    }
    QMessageBox::warning(this, QString::fromLatin1(kProgramTitle),
                         QStringLiteral("The options could not be saved in %1: %2.")
                             .arg(optionsFilePath_, QString::fromLocal8Bit(failure.c_str())));
}

} // namespace ulvo
