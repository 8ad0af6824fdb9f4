// The game watcher: the watched hand, the passes of the current game step by step, the seed, and
// the contract-mark test, which must leave the running game as it found it.
#include "DevToolsTestSupport.h"

#include "engine/CardCodes.h"
#include "engine/Records.h"
#include "engine/Rounding.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "table/ArabicMsgBox.h"
#include "testsupport/GameSetup.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace ulvo;

// The card code a place shows when it has nothing to reveal, for example all 13 places before any
// match.
constexpr int kBack = 55;
// The code a place takes once the watched seat's card there has been laid in a finished pass.
constexpr int kEmpty = 53;

// Strength 1 (two) to 13 (ace): a colour runs king, queen, jack, ten ... two, ace by code.
int Strength(int card)
{
    // Gives the position 1 to 13 within the colour. For example, code 14 is at position 1 and gets
    // strength 12, code 13 is at position 13 and gets strength 13, and code 12 is at position 12
    // and gets strength 1.
    const int position = (card - 1) % 13 + 1;
    return position == 13 ? 13 : 13 - position;
}

// A hand as the watcher shows it: Dinar, Hart, Sbat, Baston, each from the weakest card up.
std::vector<int> WatcherOrder(std::vector<int> hand)
{
    std::sort(hand.begin(), hand.end(), [](int a, int b) {
        const int colourA = (a - 1) / 13, colourB = (b - 1) / 13;
        // The colour is (code - 1) / 13. For {14,13,4,25,12}: colour 0 holds 13, 4 and 12 with
        // strengths 13, 9 and 1, and colour 1 holds 14 and 25 with strengths 12 and 1. That gives
        // the order 12, 4, 13, 25, 14.
        return colourA != colourB ? colourA < colourB : Strength(a) < Strength(b);
    });
    return hand;
}

std::vector<int> HandOf(int seat)
{
    std::vector<int> hand;
    // Collects the code of every card in the seat's colour lists, whether or not it has been laid.
    for (const auto &colour : Global().PlayersCards(seat).myCards)
        for (const auto &card : colour->myColorCards)
            hand.push_back(card->myIs);
    return hand;
}

template <size_t N> std::vector<int> CardsShown(const std::array<CardControl, N> &places)
{
    // One code per place, in the order of the places.
    std::vector<int> cards;
    for (const CardControl &place : places)
        cards.push_back(place.Card());
    return cards;
}

struct GameWatcher : devtest::DevToolsFixture
{
    std::int16_t passCounter = 0;
    int beeps = 0;
    std::unique_ptr<Form2> watcher;

    void Open()
    {
        // The counter belongs to the fixture, so a later Open starts from the pass the previous
        // watcher reached.
        watcher = std::make_unique<Form2>(*form, passCounter);
        ASSERT_TRUE(watcher->LoadError().isEmpty()) << watcher->LoadError().toStdString();
        // Beeps are counted instead of sounded, so tests can check when the watcher refuses a
        // step.
        watcher->SetBeep([this] { ++beeps; });
        watcher->show();
    }
    // The user picks a seat in the combo.
    void Choose(int seat)
    {
        watcher->ComboPlayer->setCurrentIndex(seat);
        // setCurrentIndex alone does not emit activated, and the watcher reacts to activated, so
        // both are done to stand for a user's pick.
        emit watcher->ComboPlayer->activated(seat);
    }
    void After() { watcher->CommandA->click(); }
};

TEST_F(GameWatcher, ControlsStandAtTheirDesignPlaces)
{
    Open();
    EXPECT_EQ(watcher->windowTitle(), QStringLiteral("Game Watcher And Analyser"));
    EXPECT_EQ(watcher->size(), devtest::Twips(0, 0, 11265, 7455).size());
    EXPECT_EQ(watcher->Label1->text(), QStringLiteral("Player To See"));
    EXPECT_EQ(watcher->CommandA->text(), QStringLiteral("After"));
    EXPECT_EQ(watcher->CommandTest->text(), QStringLiteral("Test Selections Mark"));
    EXPECT_EQ(watcher->LabelGameTimer->font().pointSize(), 12);
    const std::vector<std::pair<QWidget *, QRect>> places = {
        {watcher->Label1, devtest::Twips(7200, 240, 1212, 252)},
        {watcher->ComboPlayer, devtest::Twips(8520, 240, 1932, 288)},
        {watcher->LabelGameTimer, devtest::Twips(480, 2160, 1812, 492)},
        {watcher->CommandA, devtest::Twips(600, 2880, 612, 732)},
        {watcher->CommandTest, devtest::Twips(7440, 2400, 2892, 372)},
        {watcher->TextTestSel, devtest::Twips(7440, 3480, 3132, 3732)},
        {watcher->UserControl11[0].Widget(), devtest::Twips(9360, 960, 732, 972)},
        {watcher->UserControl11[1].Widget(), devtest::Twips(10200, 960, 732, 972)},
        {watcher->UserControl11[2].Widget(), devtest::Twips(8520, 960, 732, 972)},
        {watcher->UserControl11[12].Widget(), devtest::Twips(120, 960, 732, 972)},
        {watcher->UserControl12[0].Widget(), devtest::Twips(3600, 5520, 852, 1092)},
        {watcher->UserControl12[1].Widget(), devtest::Twips(4680, 4440, 852, 1092)},
        {watcher->UserControl12[2].Widget(), devtest::Twips(3600, 3360, 852, 1092)},
        {watcher->UserControl12[3].Widget(), devtest::Twips(2520, 4440, 852, 1092)},
    };
    for (const auto &[control, rect] : places)
        EXPECT_EQ(control->geometry(), rect) << control->metaObject()->className();
    // Places 2 to 12 run leftwards, 840 twips apart.
    for (int i = 3; i < 13; ++i)
        EXPECT_EQ(watcher->UserControl11[i].Widget()->x(), devtest::Twips(9360 - 840 * (i - 1), 0, 0, 0).x())
            << i;
}

TEST_F(GameWatcher, TheTableShowsItModallyAndUnloadsItWhenClosed)
{
    QPointer<Form2> shown;
    bool modal = false;
    // Runs while the modal watcher is up. Closing it lets ShowGameWatcher return.
    WhenShown<Form2>([&](Form2 &window) {
        shown = &window;
        modal = window.isModal();
        window.close();
    });
    form->ShowGameWatcher();
    EXPECT_TRUE(modal) << "the real watcher, shown modally";
    // A null QPointer means the window was deleted, not just hidden.
    EXPECT_TRUE(shown.isNull()) << "unloaded once closed";
}

TEST_F(GameWatcher, BeforeAnyMatchAfterOnlyBeepsAndASeatShowsNothing)
{
    Open();
    ASSERT_EQ(watcher->ComboPlayer->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(watcher->ComboPlayer->itemText(i), QStringLiteral("Player%1").arg(i));
    EXPECT_EQ(watcher->ComboPlayer->currentIndex(), -1) << "no seat chosen at load";
    EXPECT_EQ(watcher->LabelGameTimer->text(), QStringLiteral("0"));
    Choose(2);
    // With no game dealt, the chosen seat shows backs in all 13 places.
    EXPECT_EQ(CardsShown(watcher->UserControl11), std::vector<int>(13, kBack));
    After();
    After();
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(CardsShown(watcher->UserControl12), std::vector<int>(4, kBack));
}

// Each case gives seat 2 a hand; the places it leaves over keep what a full hand of seat 1 put there.
TEST_F(GameWatcher, AHandIsShownBySuitAndStrengthAndShorterHandsLeaveThePlacesBehind)
{
    struct Case
    {
        const char *what;
        std::vector<int32_t> seat2; // in the order dealt
        std::vector<int> shown;     // places 0, 1, ...
    };
    const std::vector<Case> cases = {
        {"the Dinar two, ten and ace in that order, before any Hart",
         {14, 13, 4, 25, 12},
         {12, 4, 13, 25, 14}},
        {"Baston last, Sbat before it, the jack below the queen", {41, 28, 42, 27, 29}, {29, 28, 27, 42, 41}},
    };
    for (const Case &c : cases) {
        // Seat 1 gets a full hand of 13 cards and seat 2 gets the case's cards.
        const ulvo::testing::Hands fixed = {{{}, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 26, 39, 52}, c.seat2, {}}};
        ulvo::testing::GiveHands(fixed);
        Open();
        Choose(1);
        const std::vector<int> seat1 = WatcherOrder(HandOf(1));
        ASSERT_EQ(CardsShown(watcher->UserControl11), seat1) << c.what;
        Choose(2);
        std::vector<int> expected = c.shown;
        // Places beyond seat 2's cards keep seat 1's. With 5 shown, places 5 to 12 still hold
        // seat1[5] to seat1[12].
        expected.insert(expected.end(), seat1.begin() + static_cast<long>(c.shown.size()), seat1.end());
        EXPECT_EQ(CardsShown(watcher->UserControl11), expected) << c.what;
    }
}

TEST_F(GameWatcher, AfterStepsThroughTheFinishedPassesAndBlanksTheSeatsCards)
{
    PlayUntilFinishedPasses(3);
    const ProgramGlobal &g = Global();
    const int finished = g.PassIndex;
    // Item is counted from 1 here, so the 0-based set and game indexes get 1 added. passes.Item(1)
    // is likewise the first pass.
    const auto game = Global().CurrentMatch().Sets.Item(g.SetIndex + 1)->games.Item(g.GameIndex + 1);
    Open();
    EXPECT_EQ(watcher->LabelGameTimer->text(), QString::number(form->Engine().GameTimer));

    const int seat = 2;
    // The whole hand as dealt, including cards already laid, which is what the watcher shows
    // before any After.
    const std::vector<int> dealt = form->Engine().DealtHand(seat);
    ASSERT_EQ(dealt.size(), 13u);
    std::vector<int> expectedRow = WatcherOrder(dealt);
    Choose(seat);
    ASSERT_EQ(CardsShown(watcher->UserControl11), expectedRow) << "the whole dealt hand, laid cards included";

    for (int number = 1; number <= finished; ++number) {
        After();
        const Pass &pass = *game->passes.Item(number);
        // p1 to p4 are expected in UserControl12 places 0 to 3, in that order.
        const std::vector<int> laid = {pass.p1, pass.p2, pass.p3, pass.p4};
        EXPECT_EQ(CardsShown(watcher->UserControl12), laid) << "pass " << number;
        // The seat's card in this pass becomes kEmpty in the expected row, as the watcher blanks
        // it.
        auto at = std::find(expectedRow.begin(), expectedRow.end(), CardOfSeat(pass, seat));
        if (at != expectedRow.end())
            *at = kEmpty;
        EXPECT_EQ(CardsShown(watcher->UserControl11), expectedRow) << "pass " << number;
        EXPECT_EQ(beeps, 0);
    }
    // Two more presses past the last finished pass each beep, and the row stays as it was.
    After();
    After();
    EXPECT_EQ(beeps, 2) << "past the last finished pass";
    EXPECT_EQ(CardsShown(watcher->UserControl11), expectedRow);

    Choose(seat);
    // Choosing the seat again brings back the full hand, and the next After shows pass 1 again. A
    // new choice therefore starts the passes over.
    EXPECT_EQ(CardsShown(watcher->UserControl11), WatcherOrder(dealt));
    After();
    const Pass &first = *game->passes.Item(1);
    const std::vector<int> firstPass = {first.p1, first.p2, first.p3, first.p4};
    EXPECT_EQ(CardsShown(watcher->UserControl12), firstPass);
    EXPECT_EQ(beeps, 2);

    // A new opening keeps the counter; with no seat chosen nothing is blanked.
    watcher.reset();
    Open();
    After();
    const Pass &second = *game->passes.Item(2);
    const std::vector<int> secondPass = {second.p1, second.p2, second.p3, second.p4};
    // The counter was left at 1, so the first After of the new opening shows pass 2.
    EXPECT_EQ(CardsShown(watcher->UserControl12), secondPass);
    // No seat has been chosen in this opening, so the row shows only backs.
    EXPECT_EQ(CardsShown(watcher->UserControl11), std::vector<int>(13, kBack));
}

// What the mark test must leave as it was: the hands (the same objects, the same laid cards), the
// seed, the dealing order, the generator and every pixel of the table.
struct GameSnapshot
{
    // Compared as pointers, so a test that swaps in new hand objects shows up even when the cards
    // are the same.
    std::array<std::shared_ptr<PlayerCards>, 4> handObjects;
    std::array<std::vector<std::pair<int, int>>, 4> hands; // card, laid
    int32_t gameTimer, gameTimerRepeat;
    std::array<int32_t, 52> dealtCards;
    std::vector<float> nextRandom;
    QImage table;

    static GameSnapshot Take(Form1 &form)
    {
        GameSnapshot s;
        ProgramGlobal &g = Global();
        for (int seat = 0; seat < 4; ++seat) {
            s.handObjects[seat] = g.PlayersCardsSlot[seat];
            for (const auto &colour : g.PlayersCards(seat).myCards)
                for (const auto &card : colour->myColorCards)
                    s.hands[seat].emplace_back(card->myIs, card->myPlayed);
        }
        s.gameTimer = form.Engine().GameTimer;
        s.gameTimerRepeat = form.Engine().GameTimerRepeat;
        s.dealtCards = form.Engine().DealtCards;
        // The generator is copied, so drawing eight values here does not advance the game's own.
        // Any draw the mark test leaves behind would change these eight values.
        UniformRandom random = g.Random;
        for (int i = 0; i < 8; ++i)
            s.nextRandom.push_back(random.Next());
        // The table's picture, compared pixel for pixel later.
        s.table = form.grab().toImage();
        return s;
    }
    // The names of what differs from another snapshot, for the failure message; empty when equal.
    std::string Differences(const GameSnapshot &other) const
    {
        std::string names;
        auto check = [&names](bool same, const char *name) {
            if (!same)
                names += std::string(names.empty() ? "" : ", ") + name;
        };
        check(handObjects == other.handObjects, "hand objects");
        check(hands == other.hands, "hands");
        check(gameTimer == other.gameTimer && gameTimerRepeat == other.gameTimerRepeat, "seed");
        check(dealtCards == other.dealtCards, "dealing order");
        check(nextRandom == other.nextRandom, "generator");
        check(table == other.table, "table picture");
        return names;
    }
};

struct MarkTest : GameWatcher
{
    // Every deal of the test: the four hands, and the marks of seat 1 by contract.
    std::vector<std::array<std::vector<int>, 4>> deals;
    // operator[] starts each entry at 0.0, 0.0, so the kept maximum is never below 0 and the
    // minimum never above 0. For example, marks from 0.2 to 0.7 keep 0.7 and 0.
    std::map<int32_t, std::pair<double, double>> range; // contract -> max, min as the test keeps them

    void Observe()
    {
        // Called after each of the test's deals, before the watcher takes its marks.
        watcher->SetTestDealObserver([this] {
            std::array<std::vector<int>, 4> hands;
            for (int seat = 0; seat < 4; ++seat) {
                hands[seat] = HandOf(seat);
                std::sort(hands[seat].begin(), hands[seat].end());
                std::vector<int> dealt = form->Engine().DealtHand(static_cast<int16_t>(seat));
                std::sort(dealt.begin(), dealt.end());
                // Compared sorted, so only the set of cards matters, not the order they were dealt
                // in.
                EXPECT_EQ(hands[seat], dealt) << "dealt by the game's deal";
            }
            // The table's hand row follows each deal.
            std::vector<int> row;
            for (int i = 0; i < 13; ++i)
                row.push_back(form->UserControl11[i].Card());
            std::sort(row.begin(), row.end());
            // The table's own hand row shows seat 0's new hand after every deal.
            EXPECT_EQ(row, hands[0]);
            deals.push_back(hands);
            for (int32_t contract = 1; contract <= 5; ++contract) {
                // Contracts 1 to 5 as rated by seat 1's player mind for the hand just dealt.
                const double mark = Global().PlayersMinds(1).ThGetGameSelMark(contract);
                auto &[maximum, minimum] = range[contract];
                maximum = std::max(maximum, mark);
                minimum = std::min(minimum, mark);
            }
        });
    }
};

TEST_F(MarkTest, DealsFiveHundredDifferentHandsAndLeavesTheRunningGameAsItWas)
{
    PlayUntilFinishedPasses(3);
    form->Timer1->stop(); // the clock would change the table's picture
    form->Timer2->stop();
    ProgramGlobal &g = Global();
    // Laid cards are needed here so the snapshot can show that their laid flags come back
    // unchanged.
    ASSERT_GT(g.PlayersCards(0).PlayedCount, 0) << "the person has laid cards";
    const GameSnapshot before = GameSnapshot::Take(*form);
    Open();
    Observe();
    watcher->CommandTest->click();

    ASSERT_EQ(deals.size(), 500u);
    const std::set<std::array<std::vector<int>, 4>> different(deals.begin(), deals.end());
    // Duplicate deals collapse in the set, so a count of 500 means every deal was different.
    EXPECT_EQ(different.size(), 500u) << "every deal differs from the others";
    for (const auto &deal : deals) {
        std::set<int> cards;
        for (const auto &hand : deal) {
            ASSERT_EQ(hand.size(), 13u);
            cards.insert(hand.begin(), hand.end());
        }
        // Thirteen cards in each of four hands, making 52 different codes: each deal splits the
        // whole deck.
        ASSERT_EQ(cards.size(), 52u);
    }
    // An empty string means nothing in the snapshot changed.
    EXPECT_EQ(GameSnapshot::Take(*form).Differences(before), "");
    EXPECT_EQ(watcher->LabelGameTimer->text(), QString::number(before.gameTimer));

    // Five lines in the order Dinar, Latch, Rens, Girls, Old, each with its maximum and minimum.
    const QString text = watcher->TextTestSel->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral(" MaxDinar = "))) << text.toStdString();
    // MultilineOption lets ^ and $ match at each line of the box.
    const QRegularExpression line(QStringLiteral("^ Max(\\w+) = (\\S+) Min(\\w+) = (\\S+)$"),
                                  QRegularExpression::MultilineOption);
    const std::vector<std::pair<QString, int32_t>> order = {{"Dinar", GameDinar},
                                                            {"Latch", GameLatch},
                                                            {"Rens", GameRens},
                                                            {"Girls", GameGirls},
                                                            {"Old", GameOld}};
    auto match = line.globalMatch(text);
    for (const auto &[name, contract] : order) {
        ASSERT_TRUE(match.hasNext()) << name.toStdString();
        const auto m = match.next();
        EXPECT_EQ(m.captured(1), name);
        EXPECT_EQ(m.captured(3), name);
        // Written with 15 significant digits.
        EXPECT_NEAR(QLocale().toDouble(m.captured(2)), range[contract].first, 1e-14) << name.toStdString();
        EXPECT_NEAR(QLocale().toDouble(m.captured(4)), range[contract].second, 1e-14) << name.toStdString();
    }
    // Exactly five lines, with nothing after Old.
    EXPECT_FALSE(match.hasNext());
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 0) << "the box shows line breaks, not their characters";
}

// A remote match that ended with a broken link leaves its players until the next match; the test
// deals outside any match and is not stopped by that dead match.
TEST_F(MarkTest, DealsAfterARemoteMatchHasEnded)
{
    PlayUntilFinishedPasses(1);
    form->Timer1->stop();
    form->Timer2->stop();
    // Stands for a player left marked remote by an earlier remote match.
    Global().PlayersMinds(2).IamRemote = kTrue;
    Open();
    Observe();
    watcher->CommandTest->click();
    EXPECT_EQ(deals.size(), 500u);
    EXPECT_FALSE(watcher->TextTestSel->toPlainText().isEmpty());
}

TEST_F(MarkTest, RefusesDuringRemotePlayWithAMessageAndDealsNothing)
{
    PlayUntilFinishedPasses(1);
    form->Timer1->stop();
    form->Timer2->stop();
    const GameSnapshot before = GameSnapshot::Take(*form);
    Global().RemotePlay = kTrue;
    Open();
    Observe();
    QString shown;
    // Closes the refusal box as soon as it shows, so the click returns.
    WhenShown<ArabicMsgBoxD>([&](ArabicMsgBoxD &box) {
        shown = box.Label1->text();
        box.close();
    });
    watcher->CommandTest->click();
    // Turns remote play back off before the checks and the fixture's teardown.
    Global().RemotePlay = kFalse;
    EXPECT_TRUE(shown.contains(QStringLiteral("remote play"))) << shown.toStdString();
    EXPECT_TRUE(deals.empty());
    EXPECT_TRUE(watcher->TextTestSel->toPlainText().isEmpty());
    // The refusal changed nothing in the game or on the table.
    EXPECT_EQ(GameSnapshot::Take(*form).Differences(before), "");
}

} // namespace
