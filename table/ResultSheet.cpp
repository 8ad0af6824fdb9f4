#include "table/ResultSheet.h"

#include "engine/CardCodes.h"
#include "engine/Contracts.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "engine/Rounding.h"
#include "engine/Rules.h"
#include "table/FixedDialog.h"
#include "table/ProgramFolder.h"
#include "table/TablePictures.h"
#include "table/Twips.h"
#include "table/WindowOnScreen.h"

#include <QFontMetrics>
#include <QPixmap>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace ulvo {

namespace {

constexpr double kListLeft = 120, kListTop = 120, kListWidth = 5772, kListHeight = 4812;
constexpr double kSheetHeight = 5040;
constexpr double kNoPartnersWidening = 1.4;
constexpr int kPartnersMode = 1;

// The sub-contracts of a Crazy game, in the order of their rows.
constexpr int32_t kCrazyRows[] = {GameDinar, GameGirls, GameLatch, GameOld};

// Points per penalty unit: diamonds, queens, the king of hearts, tricks.
int16_t PenaltyUnit(int32_t contract)
{
    const ContractRow *row = ContractOf(contract);
    return row != nullptr ? row->penaltyUnit : 0;
}

QString SeatName(int seat)
{
    return QString::fromStdString(GetPlayerName(static_cast<int16_t>(seat)));
}

} // namespace

ResultSheet::ResultSheet()
    : QDialog(nullptr,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
{
    KeepFromMinimising(*this);
    KeepOnScreen(*this);
    setWindowTitle(QStringLiteral("Result Sheet"));
    ListViewResult = new QTreeWidget(this);
    ListViewResult->setGeometry(TwipsToRect(kListLeft, kListTop, kListWidth, kListHeight));
    ListViewResult->setRootIsDecorated(false);
    ListViewResult->setSortingEnabled(false);
    ListViewResult->setUniformRowHeights(true);
    LoadIcons();
    Form_Load();
}

void ResultSheet::LoadIcons()
{
    static const char *const keys[] = {"Dinar", "Girls", "Latch", "Old", "Rens"};
    for (int i = 1; i <= 5; ++i) {
        const QPixmap picture(ProgramFile(pictures::ResultSheetIcon(QString::fromLatin1(keys[i - 1]))));
        ImageList1[i] = picture.isNull() ? QIcon() : QIcon(picture);
    }
}

void ResultSheet::Form_Load()
{
    ProgramGlobal &g = Global();
    ItemsCounter = 0;
    totals_ = {};
    partners_ = g.PartnersMode == kPartnersMode;
    CreateColumns();

    int setNumber = 0;
    for (const auto &set : g.CurrentMatch().Sets) {
        ++setNumber;
        const std::array<int16_t, 4> places = {set->ZeroIs, set->OneIs, set->TwoIs, set->ThreeIs};
        int gameNumber = 0;
        for (const auto &played : set->games) {
            AddGameRows(*played, set->PlayerNbr, places, setNumber, ++gameNumber);
        }
        myAddItemResultScore(set->PlayerNbr, QStringLiteral("Result"), totals_[0], totals_[1], totals_[2],
                             totals_[3], true);
    }
    WidenColumnsToTheirTexts();
    ListViewResult->viewport()->update();
}

namespace {

struct ColumnPlan
{
    QStringList headers;
    std::vector<double> shares;
    double widening; // the list's width over its design width
};

ColumnPlan PlanColumns(bool partners)
{
    ColumnPlan plan{{QStringLiteral("Set Owner"), QStringLiteral("Game")}, {}, 1.0};
    if (partners) {
        plan.headers << SeatName(2) + QStringLiteral(" And ") + SeatName(0)
                     << SeatName(3) + QStringLiteral(" And ") + SeatName(1);
        plan.shares = {0.25, 0.25, 0.2, 0.2};
    } else {
        for (int seat = 0; seat < 4; ++seat) {
            plan.headers << SeatName(seat);
        }
        plan.shares = {0.2, 0.2, 0.13, 0.13, 0.13, 0.13};
        plan.widening = kNoPartnersWidening;
    }
    return plan;
}

} // namespace

// The design width suits a narrow face. Where the list's own face needs more room for the longest
// text a column can hold, in either partnership mode, the design width grows, so the columns keep
// their shares and the no-partners list stays 1.4 times as wide as the partners list (as far as
// the screen allows).
double ResultSheet::DesignListWidth() const
{
    const QFontMetrics metrics(ListViewResult->font());
    const int padding = 4 * metrics.averageCharWidth();
    const int iconRoom = ListViewResult->iconSize().isValid() ? ListViewResult->iconSize().width() : 16;
    int ownerWidth = 0;
    for (int seat = 0; seat < 4; ++seat) {
        ownerWidth = std::max(ownerWidth, metrics.horizontalAdvance(SeatName(seat)));
    }
    int gameWidth = 0;
    for (int32_t contract = GameDinar; contract <= GameCrasy; ++contract) {
        gameWidth =
            std::max(gameWidth, metrics.horizontalAdvance(QString::fromStdString(GameFullName(contract))));
    }
    gameWidth += iconRoom;

    double width = TwipsToPixels(kListWidth);
    for (const bool partners : {true, false}) {
        const ColumnPlan plan = PlanColumns(partners);
        for (int column = 0; column < static_cast<int>(plan.headers.size()); ++column) {
            int text = metrics.horizontalAdvance(plan.headers[column]);
            text = std::max(text, column == 0 ? ownerWidth : column == 1 ? gameWidth : 0);
            width = std::max(width, (text + padding) / (plan.shares[column] * plan.widening));
        }
    }
    return width;
}

void ResultSheet::CreateColumns()
{
    const ColumnPlan plan = PlanColumns(partners_);
    double listWidth = std::floor(DesignListWidth()) * plan.widening;
    // Never wider than the screen, whatever the names.
    if (const QScreen *screen = ListViewResult->screen()) {
        listWidth = std::min(listWidth, std::floor(screen->availableGeometry().width() * 0.95));
    }
    ListViewResult->resize(static_cast<int>(listWidth), ListViewResult->height());
    ListViewResult->setColumnCount(static_cast<int>(plan.headers.size()));
    ListViewResult->setHeaderLabels(plan.headers);
    for (int column = 0; column < ListViewResult->columnCount(); ++column) {
        ListViewResult->setColumnWidth(column, static_cast<int>(listWidth * plan.shares[column]));
        ListViewResult->headerItem()->setTextAlignment(column, column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                           : Qt::AlignCenter);
    }
    // The window's width follows the list's; the person can change only its height.
    setFixedWidth(ToInteger(ListViewResult->width() * 1.001));
    resize(width(), TwipsToPixels(kSheetHeight));
}

// The shares cannot hold long names where the screen keeps the list narrow: such a column grows
// to show its header and cells whole, and the list scrolls sideways instead.
void ResultSheet::WidenColumnsToTheirTexts()
{
    for (int column = 0; column < ListViewResult->columnCount(); ++column) {
        const int share = ListViewResult->columnWidth(column);
        ListViewResult->resizeColumnToContents(column);
        if (ListViewResult->columnWidth(column) < share)
            ListViewResult->setColumnWidth(column, share);
    }
}

void ResultSheet::AddGameRows(const game &played, int16_t owner, const std::array<int16_t, 4> &places,
                              int setNumber, int gameNumber)
{
    if (played.gameType == GameRens) {
        for (int seat = 0; seat < 4; ++seat) {
            totals_[seat] += PlaceToScore(places[seat]);
        }
        myAddItemCountForRens(owner, places);
        return;
    }
    if (played.gameType == GameCrasy) {
        for (const int32_t contract : kCrazyRows) {
            const auto counts = CountPasses(played, contract, setNumber, gameNumber);
            myAddItemCount(owner, contract, counts[0], counts[1], counts[2], counts[3]);
        }
        return;
    }
    const auto counts = CountPasses(played, played.gameType, setNumber, gameNumber);
    myAddItemCount(owner, played.gameType, counts[0], counts[1], counts[2], counts[3]);
}

// Penalty units each seat took in the game under a contract, charged to the running totals.
// The pass being played while the game runs, and anything after it, is not counted.
std::array<int16_t, 4> ResultSheet::CountPasses(const game &played, int32_t contract, int setNumber,
                                                int gameNumber)
{
    const ProgramGlobal &g = Global();
    const bool current = g.GameRunning && setNumber == g.SetIndex + 1 && gameNumber == g.GameIndex + 1;
    const int16_t unit = PenaltyUnit(contract);
    std::array<int16_t, 4> counts{};
    int passNumber = 0;
    for (const auto &pass : played.passes) {
        ++passNumber;
        if (current && passNumber == g.PassIndex + 1) {
            break;
        }
        const int16_t eater = GetPassEater(*pass, contract);
        if (unit == 0 || eater < 0 || eater > 3) {
            continue;
        }
        const int16_t penalty = GetPassScore(contract, *pass);
        counts[eater] += penalty / unit;
        totals_[eater] -= penalty;
    }
    return counts;
}

// The seat that took a pass, always by the trick rule of the contract being counted. The contract
// is an argument rather than a short change of the shared current contract, so that counting
// while the layout game is the current game leaves the shared state as it was.
int16_t ResultSheet::GetPassEater(const Pass &pass, int32_t contract)
{
    return GetPassWinner(pass, contract);
}

int ResultSheet::GameNameToIcon(const QString &name)
{
    static const int32_t withIcons[] = {GameDinar, GameGirls, GameLatch, GameOld, GameRens};
    for (int icon = 1; icon <= 5; ++icon) {
        if (name == QString::fromStdString(GameFullName(withIcons[icon - 1]))) {
            return icon;
        }
    }
    return 0;
}

void ResultSheet::AddRow(int16_t owner, const QString &gameText, int icon, const QStringList &cells)
{
    ++ItemsCounter;
    auto *row = new QTreeWidgetItem(QStringList{SeatName(owner), gameText} + cells);
    if (icon > 0) {
        row->setIcon(1, ImageList1[icon]);
    }
    for (int column = 1; column < row->columnCount(); ++column) {
        row->setTextAlignment(column, Qt::AlignCenter);
    }
    ListViewResult->insertTopLevelItem(ItemsCounter - 1, row);
}

QStringList ResultSheet::CountCells(const std::array<int16_t, 4> &values) const
{
    if (partners_) {
        return {QString::number(values[2] + values[0]), QString::number(values[3] + values[1])};
    }
    return {QString::number(values[0]), QString::number(values[1]), QString::number(values[2]),
            QString::number(values[3])};
}

QStringList ResultSheet::PlaceCells(const std::array<int16_t, 4> &places) const
{
    if (partners_) {
        return {NumberToPlace(places[2]) + "+" + NumberToPlace(places[0]),
                NumberToPlace(places[3]) + "+" + NumberToPlace(places[1])};
    }
    return {NumberToPlace(places[0]), NumberToPlace(places[1]), NumberToPlace(places[2]),
            NumberToPlace(places[3])};
}

void ResultSheet::myAddItemCount(int16_t SetOwnerNumber, int32_t SearchType, int16_t ZeroCount,
                                 int16_t OneCount, int16_t TwoCount, int16_t ThreeCount)
{
    const QString name = QString::fromStdString(GameFullName(SearchType));
    AddRow(SetOwnerNumber, name, GameNameToIcon(name),
           CountCells({ZeroCount, OneCount, TwoCount, ThreeCount}));
}

void ResultSheet::myAddItemResultScore(int16_t SetOwnerNumber, const QString &LineCaption, int16_t ZeroCount,
                                       int16_t OneCount, int16_t TwoCount, int16_t ThreeCount, bool IsLast)
{
    AddRow(SetOwnerNumber, LineCaption, 0, CountCells({ZeroCount, OneCount, TwoCount, ThreeCount}));
    if (IsLast) {
        ListViewResult->scrollToItem(ListViewResult->topLevelItem(ItemsCounter - 1));
    }
}

void ResultSheet::myAddItemCountForRens(int16_t SetOwnerNumber, const std::array<int16_t, 4> &RensResultArray)
{
    AddRow(SetOwnerNumber, QString::fromStdString(GameFullName(GameRens)), 5, PlaceCells(RensResultArray));
}

QString ResultSheet::NumberToPlace(int16_t PlayerNumber)
{
    static const char *const places[] = {"First", "Second", "Third", "Forth"};
    return PlayerNumber >= 0 && PlayerNumber <= 3 ? QString::fromLatin1(places[PlayerNumber]) : QString();
}

int16_t ResultSheet::PlaceToScore(int16_t Place)
{
    static const int16_t scores[] = {200, 150, 100, 50};
    return Place >= 0 && Place <= 3 ? scores[Place] : 0;
}

// The list keeps its width and fills the height; the window stays a hair wider than the list.
void ResultSheet::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int listWidth = ListViewResult->width();
    ListViewResult->setGeometry((width() - listWidth) / 2, ToInteger(height() * 0.001 / 2), listWidth,
                                ToInteger(height() * 0.999));
}

} // namespace ulvo
