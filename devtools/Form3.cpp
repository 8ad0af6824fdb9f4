/*
 * Builds the layout tuner's window and carries out its presses. The constructor places the
 * controls in twips, then Form_Load marks the shared coefficients as being tuned and fills the
 * name box. Each "+" or "-" press goes through Step: it reads the typed name and step, moves the
 * matching coefficient in the shared LayoutCoefficients, runs the table's layout callback, and
 * rewrites the listing from kListing. The listing and the table both read the same coefficients
 * object the constructor was given, so an edit shows up in both.
 */
#include "devtools/Form3.h"

#include "devtools/GeneralNumber.h"
#include "engine/Truth.h"
#include "table/EnterKey.h"
#include "table/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <string_view>

namespace ulvo {

namespace {

// One listing row. Name is the key given to FindLayoutCoefficient, and Label is the exact text
// written before the value.
struct ListingLine
{
    std::string_view Name;
    const char *Label;
};

// The listing's own order (CardSplit, OtherBigCardWOdd and OtherCardSplit come before the three
// ...LToW names here) and its labels exactly, blanks included.
constexpr std::array<ListingLine, LayoutCoefficientCount> kListing = {{
    {"ZeroCardsOdd", "ZeroCardsOdd="},
    {"ZeroTwosOdd", "ZeroTwosOdd= "},
    {"GroundCardOdd", "GroundCardOdd= "},
    {"RensCardsOdd", "RensCardsOdd= "},
    {"RensCardWOdd", "RensCardWOdd= "},
    {"HandCardsOdd", "HandCardsOdd= "},
    {"VerHandCardsOdd", "VerHandCardsOdd= "},
    {"OthersTwosCardsOdd", "OthersTwosCardsOdd= "},
    {"StreatchFactor", "StreatchFactor="},
    {"IconHOdd", "IconHOdd= "},
    {"IconWOdd", "IconWOdd= "},
    {"IconLToW", "IconLToW= "},
    {"IconSizeWOdd", "IconSizeWOdd="},
    {"RightMargOdd", "RightMargOdd= "},
    {"LeftMargOdd", "LeftMargOdd="},
    {"TopMargOdd", "TopMargOdd= "},
    {"BotMargOdd", "BotMargOdd= "},
    {"ZeroBetweenTwosWOdd", "ZeroBetweenTwosWOdd="},
    {"BetweenOtherTwosHOdd", "BetweenOtherTwosHOdd="},
    {"BetweenOtherTwosWOdd", "BetweenOtherTwosWOdd="},
    {"SamllCardWOdd", "SamllCardWOdd= "},
    {"BigCardWOdd", "BigCardWOdd= "},
    {"CardLToW", "CardLToW="},
    {"CardSplit", "CardSplit="},
    {"OtherBigCardWOdd", "OtherBigCardWOdd="},
    {"OtherCardSplit", "OtherCardSplit="},
    {"SmallCardLToW", "SmallCardLToW="},
    {"RensCardLToW", "RensCardLToW="},
    {"OtherCardLToW", "OtherCardLToW="},
    {"VerOtherCardSplit", "VerOtherCardSplit="},
    {"VerOtherCardLToW", " VerOtherCardLToW="},
    {"VerOtherBigCardWOdd", "VerOtherBigCardWOdd="},
    {"RensCardSplit", "RensCardSplit="},
    {"VerOthersTwosCardsOdd", "VerOthersTwosCardsOdd="},
    {"CurrentGameIconWOdd", "CurrentGameIconWOdd="},
    {"DeadEndWOdd", "DeadEndWOdd="},
    {"FormHOdd", "FormHOdd="},
}};

// Each listed coefficient ends its line with CR LF.
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

Form3::Form3(LayoutCoefficients &coefficients, std::function<void()> layOutTable)
    : QWidget(nullptr, Qt::Window), coefficients_(coefficients), layOutTable_(std::move(layOutTable))
{
    setWindowTitle(QStringLiteral("Form3"));
    // The window's design size is 5325 by 3540 twips, turned into pixels by TwipsToRect.
    resize(TwipsToRect(0, 0, 5325, 3540).size());
    CreateControls();
    // This must come after CreateControls, because Form_Load fills ComboVariable.
    Form_Load();
}

void Form3::CreateControls()
{
    TextNVal = new QLineEdit(this);
    PlaceInTwips(*TextNVal, 240, 120, 3732, 288);
    TextAdded = new QLineEdit(this);
    PlaceInTwips(*TextAdded, 240, 480, 3732, 372);
    CommandPlus = new QPushButton(QStringLiteral("+"), this);
    PlaceInTwips(*CommandPlus, 4320, 240, 612, 372);
    CommandMinus = new QPushButton(QStringLiteral("-"), this);
    PlaceInTwips(*CommandMinus, 4320, 840, 612, 372);
    ComboVariable = new QComboBox(this);
    // The box is editable so a name can be typed. NoInsert keeps Enter from adding the typed text
    // to the list as a new item.
    ComboVariable->setEditable(true);
    ComboVariable->setInsertPolicy(QComboBox::NoInsert);
    // The name must be typed exactly: the editable box's completion would turn "zero" into
    // "ZeroCardsOdd" (it ignores case), so the step would change a coefficient nobody named.
    ComboVariable->setCompleter(nullptr);
    PlaceInTwips(*ComboVariable, 240, 960, 3732, 288);
    TextOdds = new QPlainTextEdit(this);
    TextOdds->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceInTwips(*TextOdds, 120, 1440, 4812, 1932);

    connect(CommandPlus, &QPushButton::clicked, this, &Form3::CommandPlus_Click);
    connect(CommandMinus, &QPushButton::clicked, this, &Form3::CommandMinus_Click);
    // Enter presses whichever button has the keyboard; neither button is a default button.
    PressFocusedButtonOnEnter(*this);
}

void Form3::Form_Load()
{
    // Sets the tuner flag in the shared coefficients themselves, not in a copy, so everything that
    // reads them sees the tuner as open.
    coefficients_.LayoutTunerOpen = kTrue;
    for (const auto &entry : LayoutCoefficientNames())
        ComboVariable->addItem(QString::fromLatin1(entry.Name.data(), static_cast<int>(entry.Name.size())));
    // Index -1 leaves the box blank, so no coefficient is named until one is picked or typed.
    ComboVariable->setCurrentIndex(-1);
}

void Form3::CommandPlus_Click()
{
    Step(true);
}

void Form3::CommandMinus_Click()
{
    Step(false);
}

void Form3::Step(bool up)
{
    // The editable box's current text is used, so a typed name counts only if it matches a
    // coefficient name exactly.
    const std::string name = ComboVariable->currentText().toStdString();
    // Null when the text names no coefficient. The step is then skipped, but the layout and the
    // listing below still run.
    if (double *coefficient = FindLayoutCoefficient(coefficients_, name)) {
        const std::optional<double> step = ReadUserNumber(TextAdded->text());
        // An unreadable or non-finite step returns before the layout and the listing, so the press
        // leaves everything as it was.
        if (!step)
            return;
        *coefficient = up ? *step + *coefficient : *coefficient - *step;
        TextNVal->setText(GeneralNumberText(*coefficient));
    }
    if (layOutTable_)
        layOutTable_();
    // The table repaints before the values are listed; a further press may run in between.
    QCoreApplication::processEvents();
    ListCoefficients();
}

void Form3::ListCoefficients()
{
    QString text;
    for (const ListingLine &line : kListing) {
        // Dereferences without a check, so every name in kListing must be one that
        // FindLayoutCoefficient knows.
        text += QString::fromLatin1(line.Label) +
                GeneralNumberText(*FindLayoutCoefficient(coefficients_, line.Name)) + kLineEnd;
    }
    // Replaces the whole listing on each press.
    TextOdds->setPlainText(text);
}

// Only the user's own close (the close box, the window menu) is refused; the program may close it.
void Form3::closeEvent(QCloseEvent *e)
{
    // Spontaneous closes come from the window system and are ignored. A close() called from code
    // is accepted.
    if (e->spontaneous())
        e->ignore();
    else
        e->accept();
}

} // namespace ulvo
