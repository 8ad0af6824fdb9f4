#include "devtools/Form2.h"

#include "devtools/GeneralNumber.h"
#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "player/HandStatistics.h"
#include "player/PlayerMind.h"
#include "table/EnterKey.h"
#include "table/Form1.h"
#include "table/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

namespace ulvo {

namespace {

constexpr int kHandPlaces = 13;
// Left edges of the hand places by index: place 1 is the rightmost, place 0 stands left of it,
// and places 2 to 12 run on leftwards.
constexpr std::array<int, kHandPlaces> kHandPlaceLeft = {9360, 10200, 8520, 7680, 6840, 6000, 5160,
                                                         4320, 3480,  2640, 1800, 960,  120};
constexpr int kHandPlaceTop = 960;
// The pass places of seats 0 to 3, arranged like the table's seats.
constexpr std::array<std::array<int, 2>, 4> kPassPlace = {
    {{3600, 5520}, {4680, 4440}, {3600, 3360}, {2520, 4440}}};

constexpr int kTestDeals = 500;
// The marks are asked in this order, and the test's lines list them in the other.
constexpr std::array<int32_t, 5> kMarkAskOrder = {GameDinar, GameRens, GameGirls, GameOld, GameLatch};
struct MarkLine
{
    int32_t Contract;
    const char *Name;
};
constexpr std::array<MarkLine, 5> kMarkLines = {
    {{GameDinar, "Dinar"}, {GameLatch, "Latch"}, {GameRens, "Rens"}, {GameGirls, "Girls"}, {GameOld, "Old"}}};
constexpr int kMarkSeat = 1;

const char *const kRemotePlayRefusal =
    "The mark test deals new cards, which cannot be done during remote play.";

// What a deal overwrites in the running game: the hands, the players the deal creates on
// access, the seed, the dealing order, the generator's state and the person's hand row. The
// mark test deals over all of it and puts it back when it ends.
class RunningGameKeeper
{
public:
    explicit RunningGameKeeper(Form1 &table)
        : table_(table), hands_(Global().PlayersCardsSlot), minds_(Global().PlayersMindsSlot),
          gameTimer_(table.Engine().GameTimer), gameTimerRepeat_(table.Engine().GameTimerRepeat),
          dealtCards_(table.Engine().DealtCards), random_(Global().Random)
    {
        for (int i = 0; i < kHandPlaces; ++i) {
            handRow_[i] = {table.UserControl11[i].Card(), table.UserControl11[i].IsVisible()};
        }
        // A deal empties the hands it replaces: it must find none of the game's own.
        Global().PlayersCardsSlot = {};
    }
    RunningGameKeeper(const RunningGameKeeper &) = delete;
    RunningGameKeeper &operator=(const RunningGameKeeper &) = delete;

    ~RunningGameKeeper()
    {
        ProgramGlobal &g = Global();
        g.PlayersCardsSlot = hands_;
        g.PlayersMindsSlot = minds_;
        g.Random = random_;
        MatchEngine &engine = table_.Engine();
        engine.GameTimer = gameTimer_;
        engine.GameTimerRepeat = gameTimerRepeat_;
        engine.DealtCards = dealtCards_;
        for (int i = 0; i < kHandPlaces; ++i) {
            CardControl &place = table_.UserControl11[i];
            place.SetCard(handRow_[i].Card);
            place.SetVisible(handRow_[i].Visible);
            place.Refresh();
        }
    }

private:
    struct Place
    {
        int Card = 0;
        bool Visible = false;
    };

    Form1 &table_;
    std::array<std::shared_ptr<PlayerCards>, 4> hands_;
    std::array<std::shared_ptr<PlayerMind>, 4> minds_;
    int32_t gameTimer_;
    int32_t gameTimerRepeat_;
    std::array<int32_t, 52> dealtCards_;
    UniformRandom random_;
    std::array<Place, kHandPlaces> handRow_{};
};

// A suit's cards from the weakest to the strongest: every place is compared with each place
// after it and the two swap when the later card is weaker.
void SortByStrength(std::vector<int32_t> &row)
{
    for (size_t b = 0; b + 1 < row.size(); ++b) {
        for (size_t j = b; j < row.size(); ++j) {
            if (CardStrength(row[j]) < CardStrength(row[b]))
                std::swap(row[j], row[b]);
        }
    }
}

} // namespace

Form2::Form2(Form1 &table, std::int16_t &passCounter)
    : QDialog(nullptr), table_(table), passCounter_(passCounter), beep_([] { QApplication::beep(); })
{
    setWindowTitle(QStringLiteral("Game Watcher And Analyser"));
    resize(TwipsToRect(0, 0, 11265, 7455).size());
    CreateControls();
    Form_Load();
}

void Form2::CreateControls()
{
    Label1 = new QLabel(QStringLiteral("Player To See"), this);
    PlaceInTwips(*Label1, 7200, 240, 1212, 252);
    ComboPlayer = new QComboBox(this);
    PlaceInTwips(*ComboPlayer, 8520, 240, 1932, 288);
    for (int i = 0; i < kHandPlaces; ++i) {
        UserControl11[i] = CardControl::Create(this, &loadError_);
        if (QWidget *place = UserControl11[i].Widget())
            PlaceInTwips(*place, kHandPlaceLeft[i], kHandPlaceTop, 732, 972);
    }
    for (int seat = 0; seat < 4; ++seat) {
        UserControl12[seat] = CardControl::Create(this, &loadError_);
        if (QWidget *place = UserControl12[seat].Widget())
            PlaceInTwips(*place, kPassPlace[seat][0], kPassPlace[seat][1], 852, 1092);
    }
    LabelGameTimer = new QLabel(this);
    LabelGameTimer->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    PlaceInTwips(*LabelGameTimer, 480, 2160, 1812, 492);
    CommandA = new QPushButton(QStringLiteral("After"), this);
    PlaceInTwips(*CommandA, 600, 2880, 612, 732);
    CommandTest = new QPushButton(QStringLiteral("Test Selections Mark"), this);
    PlaceInTwips(*CommandTest, 7440, 2400, 2892, 372);
    TextTestSel = new QPlainTextEdit(this);
    PlaceInTwips(*TextTestSel, 7440, 3480, 3132, 3732);

    connect(ComboPlayer, &QComboBox::activated, this, &Form2::ComboPlayer_Click);
    connect(CommandA, &QPushButton::clicked, this, &Form2::CommandA_Click);
    connect(CommandTest, &QPushButton::clicked, this, &Form2::CommandTest_Click);
    // No default button: Enter in the seat box steps nothing.
    PressFocusedButtonOnEnter(*this);
}

void Form2::Form_Load()
{
    for (int seat = 0; seat < 4; ++seat)
        ComboPlayer->addItem(QStringLiteral("Player%1").arg(seat));
    ComboPlayer->setCurrentIndex(-1);
    LabelGameTimer->setText(QString::number(table_.Engine().GameTimer));
}

void Form2::ComboPlayer_Click()
{
    ShowPlayerCards(static_cast<std::int16_t>(ComboPlayer->currentIndex()));
    passCounter_ = 0;
}

// The seat's whole dealt hand, played cards included: Dinar, Hart, Sbat, Baston, each from the
// weakest card up, in places 0, 1, 2 ... Places behind the last card keep what they showed.
void Form2::ShowPlayerCards(std::int16_t seat)
{
    std::array<std::vector<int32_t>, 5> rows; // by suit 1..4
    for (const auto &colour : Global().PlayersCards(seat).myCards) {
        if (colour->myColor < ColorDinar || colour->myColor > ColorBaston)
            continue;
        for (const auto &card : colour->myColorCards)
            rows[colour->myColor].push_back(card->myIs);
    }
    int place = 0;
    for (int suit = ColorDinar; suit <= ColorBaston; ++suit) {
        SortByStrength(rows[suit]);
        for (const int32_t card : rows[suit]) {
            if (place < kHandPlaces)
                UserControl11[place++].SetCard(card);
        }
    }
}

// The passes that can be shown are the current game's finished ones, 1 to PassIndex.
void Form2::CommandA_Click()
{
    ProgramGlobal &g = Global();
    ++passCounter_;
    std::shared_ptr<Pass> pass;
    if (passCounter_ <= g.PassIndex) {
        const auto set = g.CurrentMatch().Sets.Item(g.SetIndex + 1);
        const auto game = set ? set->games.Item(g.GameIndex + 1) : nullptr;
        pass = game ? game->passes.Item(passCounter_) : nullptr;
    }
    if (!pass) {
        beep_();
        return;
    }
    for (int seat = 0; seat < 4; ++seat)
        UserControl12[seat].SetCard(CardOfSeat(*pass, seat));
    if (ComboPlayer->currentIndex() >= 0)
        RemovePlayedCard(CardOfSeat(*pass, ComboPlayer->currentIndex()));
}

void Form2::RemovePlayedCard(std::int32_t card)
{
    for (CardControl &place : UserControl11) {
        if (place.Card() == card) {
            place.SetCard(mycnstWhite);
            return;
        }
    }
}

// The test deals through the game's own deal, so it refuses where a deal would reach the other
// side of a remote match.
void Form2::CommandTest_Click()
{
    if (Global().RemotePlay) {
        table_.ArabicMsgBox(kRemotePlayRefusal, MsgBoxOkOnly, "Ulvo 2000");
        return;
    }
    TextTestSel->setPlainText(RunMarkTest());
}

// The range of seat 1's contract marks over 500 new deals. Each deal goes through the game's own
// deal procedure, which never repeats a deal within a second; the running game is left as it was.
QString Form2::RunMarkTest()
{
    std::array<double, GameRens + 1> maximum{};
    std::array<double, GameRens + 1> minimum{};
    {
        RunningGameKeeper keeper(table_);
        for (int deal = 0; deal < kTestDeals; ++deal) {
            table_.Engine().GarbelCards();
            if (testDealObserver_)
                testDealObserver_();
            for (const int32_t contract : kMarkAskOrder) {
                const double mark = Global().PlayersMinds(kMarkSeat).ThGetGameSelMark(contract);
                if (mark > maximum[contract])
                    maximum[contract] = mark;
                else if (mark < minimum[contract])
                    minimum[contract] = mark;
            }
        }
    }
    QString text;
    for (const MarkLine &line : kMarkLines) {
        const QString name = QString::fromLatin1(line.Name);
        text += QStringLiteral(" Max") + name + QStringLiteral(" = ") +
                GeneralNumberText(maximum[line.Contract]) + QStringLiteral(" Min") + name +
                QStringLiteral(" = ") + GeneralNumberText(minimum[line.Contract]) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace ulvo
