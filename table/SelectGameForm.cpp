#include "table/SelectGameForm.h"

#include "engine/CardCodes.h"
#include "engine/Contracts.h"
#include "table/ArabicMsgBox.h"
#include "table/EnterKey.h"
#include "table/FixedDialog.h"
#include "table/ResultSheet.h"
#include "table/Twips.h"
#include "table/WindowOnScreen.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace ulvo {

namespace {

const QString kNewCards = QStringLiteral("New Cards");
constexpr size_t kCrazyOptions = 3;
// Room the window manager's title bar takes beside the caption (icon and buttons).
constexpr int kCaptionButtonsRoom = 150;

// The entries by element, for each match type.
constexpr auto kNormalEntries = ContractListOrder<false>();
constexpr auto kCrazyEntries = ContractListOrder<true>();

QString EntryText(int32_t answer)
{
    return answer == GameNewCards ? kNewCards : QString::fromStdString(GameFullName(answer));
}

// The answer of an entry's text, by exact comparison in this order; 0 for no entry.
int32_t AnswerOf(const QString &text)
{
    for (const int32_t answer :
         {GameOld, GameGirls, GameLatch, GameRens, GameDinar, GameCrasy, GameNewCards}) {
        if (text == EntryText(answer)) {
            return answer;
        }
    }
    return 0;
}

// A list whose marked row is always the chosen one: on getting the keyboard with nothing chosen
// it marks no row (the item view would mark the first without choosing it), a choice taken
// back unmarks its row too, and so an arrow key from no row chooses the first, even the only one.
class ChoiceList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QListWidget::focusInEvent(e);
        UnmarkWhenNothingChosen();
    }
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        QListWidget::selectionChanged(selected, deselected);
        UnmarkWhenNothingChosen();
    }

private:
    void UnmarkWhenNothingChosen()
    {
        if (selectionModel()->selectedIndexes().isEmpty() && currentIndex().isValid()) {
            selectionModel()->clearCurrentIndex();
        }
    }
};

} // namespace

SelectGameForm::SelectGameForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
{
    KeepFromMinimising(*this);
    KeepOnScreen(*this);
    setWindowTitle(QStringLiteral("Game Selection"));
    setFixedSize(TwipsToPixels(2445), TwipsToPixels(2295));
    List1 = new ChoiceList(this);
    List1->setGeometry(TwipsToRect(120, 120, 2172, 1230));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setGeometry(TwipsToRect(120, 1800, 972, 372));
    CommandResults = new QPushButton(QStringLiteral("Results"), this);
    CommandResults->setGeometry(TwipsToRect(1320, 1800, 972, 372));
    CommandResults->setLayoutDirection(Qt::RightToLeft);
    // Enter in the list is "Ok".
    PressFocusedButtonOnEnter(*this, Command1);
    connect(Command1, &QPushButton::clicked, this, &SelectGameForm::Command1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &SelectGameForm::Command1_Click);
    connect(CommandResults, &QPushButton::clicked, this, &SelectGameForm::CommandResults_Click);
}

void SelectGameForm::TakeOptions(const std::vector<int16_t> &ReservedA)
{
    const bool crazy = ReservedA.size() == kCrazyOptions;
    const int32_t *entries = crazy ? kCrazyEntries.data() : kNormalEntries.data();
    const size_t count =
        std::min(ReservedA.size(), crazy ? std::size(kCrazyEntries) : std::size(kNormalEntries));
    for (size_t i = 0; i < count; ++i) {
        if (!ReservedA[i]) {
            List1->addItem(EntryText(entries[i]));
        }
    }
    FitToEntries();
}

// The design size suits a narrow face; in this face the list grows until every entry shows whole
// without scrolling, the caption has room, and the window and the buttons move along.
void SelectGameForm::FitToEntries()
{
    if (List1->count() == 0) {
        return;
    }
    const int frame = 2 * List1->frameWidth();
    const int entriesWidth = List1->sizeHintForColumn(0) + frame + 2 * List1->spacing() + 4;
    const int entriesHeight = List1->count() * List1->sizeHintForRow(0) + frame + 4;
    const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) + kCaptionButtonsRoom;
    const int extraWidth = std::max({0, entriesWidth - List1->width(), captionWidth - width()});
    const int extraHeight = std::max(0, entriesHeight - List1->height());
    if (extraWidth == 0 && extraHeight == 0) {
        return;
    }
    List1->resize(List1->width() + extraWidth, List1->height() + extraHeight);
    Command1->move(Command1->x(), Command1->y() + extraHeight);
    CommandResults->move(CommandResults->x() + extraWidth, CommandResults->y() + extraHeight);
    setFixedSize(width() + extraWidth, height() + extraHeight);
}

void SelectGameForm::Command1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty()) {
        ArabicMsgBox(QStringLiteral("You must choose a game first!"), MsgBoxOkOnly, windowTitle());
        return;
    }
    if (const int32_t answer = AnswerOf(selected.front()->text())) {
        SelectedGame = answer;
    }
    hide();
}

void SelectGameForm::CommandResults_Click()
{
    ResultSheet sheet;
    sheet.exec();
    // The list is back in front, with the keyboard.
    List1->setFocus();
}

void SelectGameForm::closeEvent(QCloseEvent *e)
{
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    done(QDialog::Rejected);
    e->accept();
}

int32_t SelectGameForm::Ask(QWidget *owner, const std::vector<int16_t> &ReservedA)
{
    SelectGameForm form(owner);
    form.TakeOptions(ReservedA);
    form.exec();
    return form.SelectedGame;
}

} // namespace ulvo
