#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "engine/Truth.h"
#include "table/ResultSheet.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using namespace ulvo;

using Cards = std::array<int32_t, 4>; // laid by seats 0..3

// Cards by colour block: Dinar 1..13, Hart 14..26, Sbat 27..39, Baston 40..52; within a block
// king, queen, jack, ten down to two, ace.
constexpr int32_t AceDinar = 13, TenDinar = 4, TwoDinar = 12, KingDinar = 1, QueenDinar = 2;
constexpr int32_t KingHart = 14, QueenHart = 15, AceHart = 26;
constexpr int32_t QueenSbat = 28, FiveSbat = 35, FourSbat = 36;
constexpr int32_t FiveBaston = 48, FourBaston = 49, ThreeBaston = 50;

class ResultSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramGlobal();
        Global().PlayersNames = {"You", "Right", "Front", "Left"};
        Global().PartnersMode = 2;
        qputenv("ULVO_PROGRAM_FOLDER", (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    }
    void TearDown() override { ResetProgramGlobal(); }

    static mySet &AddSet(int16_t owner, std::array<int16_t, 4> places = {-1, -1, -1, -1})
    {
        auto set = std::make_shared<mySet>();
        set->PlayerNbr = owner;
        for (int seat = 0; seat < 4; ++seat) {
            SetPlaceOfSeat(*set, seat, places[seat]);
        }
        Global().CurrentMatch().Sets.Add(set);
        return *set;
    }

    static game &AddGame(mySet &set, int32_t type)
    {
        auto played = std::make_shared<game>();
        played->gameType = type;
        set.games.Add(played, ToStringGame(type));
        return *played;
    }

    static void AddPass(game &played, int16_t leader, Cards cards)
    {
        auto pass = std::make_shared<Pass>();
        pass->StartedAt = leader;
        for (int seat = 0; seat < 4; ++seat) {
            SetCardOfSeat(*pass, seat, cards[seat]);
        }
        played.passes.Add(pass);
    }

    // A pass in which the leader's diamond is the only card of the led colour.
    static void LoneDiamond(game &played, int16_t leader)
    {
        Cards cards = {FiveSbat, FourBaston, FourSbat, ThreeBaston};
        cards[leader] = TwoDinar;
        AddPass(played, leader, cards);
    }

    // Seats 0..3 take 3, 4, 2 and 4 diamonds; one trick is won by the ace over the leader's ten.
    static void DinarGame(mySet &set)
    {
        game &dinar = AddGame(set, GameDinar);
        AddPass(dinar, 0, {TenDinar, FiveSbat, AceDinar, FourBaston}); // seat 2 takes 2
        for (const int16_t leader : {0, 0, 0, 1, 1, 1, 1, 3, 3, 3, 3}) {
            LoneDiamond(dinar, leader);
        }
    }

    static std::vector<QStringList> Rows(const ResultSheet &sheet)
    {
        std::vector<QStringList> rows;
        for (int i = 0; i < sheet.ListViewResult->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = sheet.ListViewResult->topLevelItem(i);
            QStringList cells;
            for (int column = 0; column < item->columnCount(); ++column) {
                cells << item->text(column);
            }
            rows.push_back(cells);
        }
        return rows;
    }

    static QStringList Headers(const ResultSheet &sheet)
    {
        QStringList headers;
        for (int column = 0; column < sheet.ListViewResult->columnCount(); ++column) {
            headers << sheet.ListViewResult->headerItem()->text(column);
        }
        return headers;
    }
};

using Table = std::vector<QStringList>;

TEST_F(ResultSheetTest, EmptyMatchShowsOnlyTheHeaders)
{
    ResultSheet sheet;
    EXPECT_EQ(Headers(sheet), QStringList({"Set Owner", "Game", "You", "Right", "Front", "Left"}));
    EXPECT_EQ(sheet.ListViewResult->topLevelItemCount(), 0);
    EXPECT_EQ(sheet.ItemsCounter, 0);

    Global().PartnersMode = 1;
    ResultSheet partners;
    EXPECT_EQ(Headers(partners), QStringList({"Set Owner", "Game", "Front And You", "Left And Right"}));
    // Without partners the list is 1.4 times as wide (as far as the screen allows), and the window
    // follows the list.
    const double screenRoom = std::floor(sheet.screen()->availableGeometry().width() * 0.95);
    EXPECT_NEAR(sheet.ListViewResult->width(), std::min(1.4 * partners.ListViewResult->width(), screenRoom),
                1);
    EXPECT_NEAR(sheet.width(), 1.001 * sheet.ListViewResult->width(), 1);
    EXPECT_EQ(sheet.ListViewResult->columnWidth(2), static_cast<int>(sheet.ListViewResult->width() * 0.13));

    // Only the height follows the person; the list fills it.
    const int width = sheet.width();
    sheet.show();
    sheet.resize(width + 200, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.width(), width);
    EXPECT_EQ(sheet.ListViewResult->height(), 599);
    EXPECT_EQ(sheet.ListViewResult->y(), 0);
    EXPECT_NEAR(sheet.ListViewResult->x() * 2 + sheet.ListViewResult->width(), width, 1);
}

TEST_F(ResultSheetTest, LongestContractNameAndHeadersFitTheirColumns)
{
    for (const int mode : {1, 2}) {
        Global().PartnersMode = mode;
        ResultSheet sheet;
        const QTreeWidget &list = *sheet.ListViewResult;
        const QFontMetrics metrics(list.font());
        if (list.width() >= std::floor(sheet.screen()->availableGeometry().width() * 0.95)) {
            continue; // held to the screen's width; the 800-pixel test screen does that without partners
        }
        EXPECT_GT(list.columnWidth(1), metrics.horizontalAdvance("Old Hart(King of Hearts)") + 16) << mode;
        for (int column = 0; column < list.columnCount(); ++column) {
            EXPECT_GT(list.columnWidth(column), metrics.horizontalAdvance(list.headerItem()->text(column)))
                << mode << " column " << column;
        }
    }
}

TEST_F(ResultSheetTest, TrickGameThenLayoutGameInBothModes)
{
    mySet &set = AddSet(0, {1, 0, 3, 2}); // second, first, fourth, third
    DinarGame(set);
    AddGame(set, GameRens);

    ResultSheet sheet;
    EXPECT_EQ(Rows(sheet), Table({{"You", "Dinar(Diamonds)", "3", "4", "2", "4"},
                                  {"You", "Boys(Jacks)", "Second", "First", "Forth", "Third"},
                                  {"You", "Result", "120", "160", "30", "60"}}));
    EXPECT_EQ(sheet.ItemsCounter, 3);

    Global().PartnersMode = 1;
    ResultSheet partners;
    EXPECT_EQ(Rows(partners), Table({{"You", "Dinar(Diamonds)", "5", "8"},
                                     {"You", "Boys(Jacks)", "Forth+Second", "Third+First"},
                                     {"You", "Result", "150", "220"}}));
}

// Old Hart charges 75 to the seat that took the king, and totals run on across the sets.
TEST_F(ResultSheetTest, ResultRowsCarryTheTotalsOfTheWholeMatch)
{
    DinarGame(AddSet(0));
    mySet &second = AddSet(3);
    game &old = AddGame(second, GameOld);
    AddPass(old, 3, {FiveBaston, FourBaston, AceHart, KingHart}); // seat 2 takes the king
    AddPass(old, 2, {FourSbat, ThreeBaston, QueenSbat, FiveSbat});

    ResultSheet sheet;
    EXPECT_EQ(Rows(sheet), Table({{"You", "Dinar(Diamonds)", "3", "4", "2", "4"},
                                  {"You", "Result", "-30", "-40", "-20", "-40"},
                                  {"Left", "Old Hart(King of Hearts)", "0", "0", "1", "0"},
                                  {"Left", "Result", "-30", "-40", "-95", "-40"}}));
}

TEST_F(ResultSheetTest, CrazyGameCountsFourContractsFromTheSamePasses)
{
    mySet &set = AddSet(1);
    AddGame(set, GameRens);
    game &crazy = AddGame(set, GameCrasy);
    // Sbat led: seat 3's queen takes a diamond and the queen. Hart led by seat 2: seat 0's ace takes
    // the king, a queen and a diamond. Dinar led by seat 1: its queen takes two diamonds and itself.
    AddPass(crazy, 0, {FourSbat, KingDinar, FiveSbat, QueenSbat});
    AddPass(crazy, 2, {AceHart, QueenHart, KingHart, TwoDinar});
    AddPass(crazy, 1, {ThreeBaston, QueenDinar, FourBaston, TwoDinar});

    ResultSheet sheet;
    // Rows: Dinar, Girls, Latch, Old Hart. Penalties: seat 0 10 + 25 + 15 + 75, seat 1 20 + 25 + 15,
    // seat 3 10 + 25 + 15.
    EXPECT_EQ(Rows(sheet), Table({{"Right", "Boys(Jacks)", "", "", "", ""},
                                  {"Right", "Dinar(Diamonds)", "1", "2", "0", "1"},
                                  {"Right", "Girls(Queens)", "1", "1", "0", "1"},
                                  {"Right", "Latch(Hands)", "1", "1", "0", "1"},
                                  {"Right", "Old Hart(King of Hearts)", "1", "0", "0", "0"},
                                  {"Right", "Result", "-125", "-60", "0", "-50"}}));

    Global().PartnersMode = 1;
    ResultSheet partners;
    EXPECT_EQ(Rows(partners), Table({{"Right", "Boys(Jacks)", "+", "+"},
                                     {"Right", "Dinar(Diamonds)", "1", "3"},
                                     {"Right", "Girls(Queens)", "1", "2"},
                                     {"Right", "Latch(Hands)", "1", "2"},
                                     {"Right", "Old Hart(King of Hearts)", "1", "0"},
                                     {"Right", "Result", "-125", "-110"}}));
}

TEST_F(ResultSheetTest, LayoutGameInProgressShowsOnlyTheFinishedSeats)
{
    AddGame(AddSet(2, {-1, 0, -1, -1}), GameRens);
    ResultSheet sheet;
    EXPECT_EQ(Rows(sheet), Table({{"Front", "Boys(Jacks)", "", "First", "", ""},
                                  {"Front", "Result", "0", "200", "0", "0"}}));

    ResetProgramGlobal();
    Global().PlayersNames = {"You", "Right", "Front", "Left"};
    Global().PartnersMode = 1;
    AddGame(AddSet(2, {0, -1, -1, -1}), GameRens);
    ResultSheet partners;
    EXPECT_EQ(Rows(partners)[0], QStringList({"Front", "Boys(Jacks)", "+First", "+"}));
}

// While a game runs, the pass being played and anything after it is not counted; the layout
// game as the current game does not turn the other games' tricks over to the set owner.
TEST_F(ResultSheetTest, RunningGameCountsOnlyFinishedPassesByTheTrickRule)
{
    mySet &set = AddSet(3);
    DinarGame(set);
    game &latch = AddGame(set, GameLatch);
    AddPass(latch, 0, {AceDinar, TwoDinar, FourSbat, FiveBaston});  // seat 0
    AddPass(latch, 0, {FourSbat, QueenSbat, FiveSbat, FiveBaston}); // seat 1, the pass being played

    ProgramGlobal &g = Global();
    g.GameRunning = kTrue;
    g.SetIndex = 0;
    g.GameIndex = 1;
    g.PassIndex = 1;
    g.CurrentGameType = GameRens; // would hand every trick to the set owner
    g.SetOwner = 3;
    ResultSheet sheet;
    EXPECT_EQ(Rows(sheet), Table({{"Left", "Dinar(Diamonds)", "3", "4", "2", "4"},
                                  {"Left", "Latch(Hands)", "1", "0", "0", "0"},
                                  {"Left", "Result", "-45", "-40", "-20", "-40"}}));
    EXPECT_EQ(g.CurrentGameType, GameRens);

    // At the game's end every pass counts.
    g.GameRunning = kFalse;
    ResultSheet finished;
    EXPECT_EQ(Rows(finished)[1], QStringList({"Left", "Latch(Hands)", "1", "1", "0", "0"}));
}

TEST_F(ResultSheetTest, ContractRowsCarryTheirIcons)
{
    mySet &set = AddSet(0);
    DinarGame(set);
    AddGame(set, GameRens);
    ResultSheet sheet;
    EXPECT_FALSE(sheet.ListViewResult->topLevelItem(0)->icon(1).isNull());
    EXPECT_FALSE(sheet.ListViewResult->topLevelItem(1)->icon(1).isNull());
    EXPECT_TRUE(sheet.ListViewResult->topLevelItem(2)->icon(1).isNull()); // "Result"

    // Without the pictures the rows stand as before, with no icon.
    qputenv("ULVO_PROGRAM_FOLDER", "/nonexistent");
    ResultSheet bare;
    EXPECT_EQ(bare.ListViewResult->topLevelItemCount(), 3);
    EXPECT_TRUE(bare.ListViewResult->topLevelItem(0)->icon(1).isNull());
}

TEST(ResultSheetPlaces, PlacesAndTheirPoints)
{
    const QString names[] = {"First", "Second", "Third", "Forth"};
    const int16_t points[] = {200, 150, 100, 50};
    for (int16_t place = 0; place < 4; ++place) {
        EXPECT_EQ(ResultSheet::NumberToPlace(place), names[place]);
        EXPECT_EQ(ResultSheet::PlaceToScore(place), points[place]);
    }
    EXPECT_EQ(ResultSheet::NumberToPlace(-1), "");
    EXPECT_EQ(ResultSheet::PlaceToScore(-1), 0);
    EXPECT_EQ(ResultSheet::PlaceToScore(4), 0);
}

} // namespace

// Long names show whole in their columns; where the columns then need more room than the screen
// gives the list, its scroll bar shows whole at the bottom of the window.
TEST_F(ResultSheetTest, LongNamesShowWholeWithAWholeScrollBar)
{
    Global().PlayersNames = {"Abdulrahman Al-Khwarizmi", "Bartholomew Montgomery", "Christopher Wellington",
                             "Maximilian Featherstone"};
    for (const int mode : {1, 2}) {
        Global().PartnersMode = mode;
        ResultSheet sheet;
        sheet.show();
        QCoreApplication::processEvents();
        const QTreeWidget &list = *sheet.ListViewResult;
        const QFontMetrics metrics(list.header()->font());
        for (int column = 0; column < list.columnCount(); ++column) {
            const QString header = list.headerItem()->text(column);
            EXPECT_GT(list.columnWidth(column), metrics.horizontalAdvance(header))
                << mode << " " << header.toStdString();
        }
        const QScrollBar *bar = list.horizontalScrollBar();
        if (bar->isVisible()) {
            EXPECT_GE(bar->height(), bar->sizeHint().height()) << mode;
            const QRect inSheet(bar->mapTo(&sheet, QPoint(0, 0)), bar->size());
            EXPECT_TRUE(sheet.rect().contains(inSheet)) << mode;
        }
    }
}
