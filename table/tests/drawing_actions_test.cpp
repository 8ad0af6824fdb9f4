/*
 * Tests how the table form draws each game action, checking widget visibility, card codes in the
 * places, and the sounds and pauses that actions record in the fixture's `sounds` and `pauses`
 * lists. The fixture deals cards straight into the players' hands, sets a contract and sends a
 * game-start action through `UpdateArt`. Most tests then send single actions (card played, clear
 * trick, show twos, set and match markers) as `UpdateArt(action, card, seat)` and read the
 * resulting card places. Seat 0 is the human, whose cards sit in `UserControl11`; seats 1 to 3
 * each have a hidden hand in `UserControl21[seat - 1]`. The last test instead drives a whole new
 * match through the menu and answers its dialogs as they are shown.
 */
#include "TableTestSupport.h"
#include "WhenShown.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "table/ArabicMsgBox.h"
#include "table/SelectGameForm.h"
#include "testsupport/GameSetup.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace ulvo;
using tabletest::Art;

struct Drawing : tabletest::TableFixture
{
    void SetUp() override
    {
        TableFixture::SetUp();
        form->Engine().NewPlayers(); // a hand files a colour by asking its own seat's player
    }
    // Each card is filed under the colour `GetColorOf` reports for it, so a hand can hold any mix
    // of codes in any order.
    void Deal(int seat, std::initializer_list<int> cards)
    {
        for (int card : cards)
            AddACardToPlayerCards(card, static_cast<int16_t>(seat), GetColorOf(card));
    }
    // Clearing both lists after the game start means each test's expectations count only the
    // sounds and pauses of the actions sent afterwards.
    void StartGame(int contract)
    {
        Global().CurrentGameType = contract;
        form->UpdateArt(ArtGameStart, 0, 0);
        sounds.clear();
        pauses.clear();
    }
    // Both ends are inclusive, so `HandPlaces(0, 12)` returns thirteen codes.
    std::vector<int> HandPlaces(int from, int to)
    {
        std::vector<int> cards;
        for (int i = from; i <= to; ++i)
            cards.push_back(form->UserControl11[i].Card());
        return cards;
    }
};

TEST_F(Drawing, LoadHidesTheTableFurnitureAndShowsBacks)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(form->ImageKing[i]->isHidden());
        EXPECT_TRUE(form->PointIcon[i]->isHidden());
        EXPECT_TRUE(form->ShapeCardFrame[i]->isHidden());
        EXPECT_EQ(form->UserControl12[i].Card(), 55);
    }
    EXPECT_TRUE(form->ImageGameType->isHidden());
    EXPECT_TRUE(form->ImageDeadGame->isHidden());
    for (auto &hand : form->UserControl21)
        EXPECT_TRUE(hand.Widget()->isHidden());
    for (auto &two : form->TwosControl)
        EXPECT_TRUE(two.Widget()->isHidden());
    for (auto &place : form->RensControlSbat)
        EXPECT_TRUE(place.Widget()->isHidden());
    // The human's row has 17 places: after loading, places 0 to 12 are shown and 13 to 16 hidden,
    // all holding 55.
    for (int i = 0; i <= 16; ++i) {
        EXPECT_EQ(form->UserControl11[i].Card(), 55);
        EXPECT_EQ(form->UserControl11[i].Widget()->isHidden(), i >= 13) << i;
    }
    EXPECT_FALSE(form->Image1->Picture().isNull()) << "table2.jpg is the first cover";
}

TEST_F(Drawing, EveryControlIsReachedByNameAndIndex)
{
    const struct
    {
        const char *name;
        int count;
    } arrays[] = {{"UserControl11", 17},   {"UserControl12", 4},  {"UserControl21", 3}, {"TwosControl", 12},
                  {"RensControlSbat", 52}, {"ShapeCardFrame", 4}, {"PointIcon", 4},     {"ImageKing", 4}};
    for (const auto &a : arrays) {
        // The last valid index must resolve and the index equal to the count must not, which
        // checks each array's exact length by name.
        EXPECT_NE(form->ControlByName(a.name, a.count - 1), nullptr) << a.name;
        EXPECT_EQ(form->ControlByName(a.name, a.count), nullptr) << a.name;
    }
    EXPECT_EQ(form->ControlByName("RensControlSbat", 48), form->RensControlSbat[48].Widget());
    for (const char *single : {"Image1", "ImageGameType", "ImageDeadGame", "LabelStatus", "LabelLastPass",
                               "TeamOneText", "LabelSetOwner", "SetOwnerText"})
        EXPECT_NE(form->ControlByName(single, 0), nullptr) << single;
    EXPECT_EQ(form->ControlByName("NoSuchControl", 0), nullptr);
}

// Overlapping cards must leave the upright corner index (top left) of each covered card in sight:
// in the hand each card lies under its right-hand neighbour, in a layout column each card under
// the one below it.
TEST_F(Drawing, OverlappingCardsShowTheirUprightCorners)
{
    const auto above = [](QWidget *a, QWidget *b) {
        // A parent draws its children in list order, so a larger index is drawn on top.
        const QObjectList &order = a->parentWidget()->children(); // back to front
        return order.indexOf(a) > order.indexOf(b);
    };
    // k runs to 11 because it is compared with k + 1, which covers all 13 shown hand places.
    for (int k = 0; k < 12; ++k) // place 0 is the rightmost
        EXPECT_TRUE(above(form->UserControl11[k].Widget(), form->UserControl11[k + 1].Widget())) << k;
    for (int column = 0; column < 4; ++column) {
        for (int m = 0; m < 12; ++m) { // place 0 is the lowest
            // Each column holds 13 places, so column 2 spans places 26 to 38.
            const int k = column * 13 + m;
            EXPECT_TRUE(above(form->RensControlSbat[k].Widget(), form->RensControlSbat[k + 1].Widget())) << k;
        }
    }
}

TEST_F(Drawing, HumanHandIsGroupedBastonDinarSbatHartEachFromTheAceDown)
{
    // Dealt out of order; codes: Dinar 1..13, Hart 14..26, Sbat 27..39, Baston 40..52 (K Q J 10..2 A).
    Deal(0, {20, 12, 45, 1, 39, 13, 26, 40, 52, 30, 5, 25, 51});
    form->UpdateHumanCardsDisplay();
    // Each colour runs Ace first, then King down to 2: Baston gives 52 (A), 40 (K), 45 (8), 51
    // (2); Dinar 13 (A), 1 (K), 5 (9), 12 (2); Sbat 39 (A), 30 (10); Hart 26 (A), 20 (7), 25 (2).
    EXPECT_EQ(HandPlaces(0, 12), (std::vector<int>{52, 40, 45, 51, 13, 1, 5, 12, 39, 30, 26, 20, 25}));
    for (int i = 0; i <= 12; ++i)
        EXPECT_FALSE(form->UserControl11[i].Widget()->isHidden()) << i;
}

TEST_F(Drawing, LayoutPlacesOfCards)
{
    const struct
    {
        int card, place;
    } cases[] = {{1, 11}, {12, 0}, {13, 12}, {42, 48}, {3, 9}, {52, 51}, {40, 50}, {51, 39}};
    // Within a column the 2 takes offset 0, the King 11 and the Ace 12. Dinar uses column 0, so 3
    // (J) goes to 9. Baston starts at 39, so 42 (J) goes to 39 + 9 = 48.
    for (const auto &c : cases)
        EXPECT_EQ(RensPlaceOf(c.card), c.place) << c.card;

    StartGame(5);
    // In the layout game (contract 5) a played card goes to its column place. Seat 1's hidden
    // hand, `UserControl21[0]`, loses one back.
    form->UpdateArt(ArtCardPlayed, 42, 1);
    EXPECT_EQ(form->RensControlSbat[48].Card(), 42);
    EXPECT_FALSE(form->RensControlSbat[48].Widget()->isHidden());
    EXPECT_EQ(form->UserControl21[0].CardsNumber(), 12);
    EXPECT_EQ(sounds, std::vector<int32_t>{0});
    EXPECT_EQ(pauses, std::vector<int>{1000});
}

TEST_F(Drawing, ACardPlayedInATrickShrinksTheHiddenHandAndTheLastCardHidesIt)
{
    StartGame(1);
    // In a trick contract the card goes to the seat's own trick place, and seat 2's hidden hand is
    // `UserControl21[1]`.
    form->UpdateArt(ArtCardPlayed, 7, 2);
    EXPECT_EQ(form->UserControl12[2].Card(), 7);
    EXPECT_FALSE(form->UserControl12[2].Widget()->isHidden());
    EXPECT_EQ(form->UserControl21[1].CardsNumber(), 12);

    // With one back left, the next card from seat 3 hides that hand instead of leaving it drawn
    // with zero cards.
    form->UserControl21[2].SetCardsNumber(1);
    form->UpdateArt(ArtCardPlayed, 8, 3);
    EXPECT_TRUE(form->UserControl21[2].Widget()->isHidden());
    EXPECT_EQ(form->UserControl21[2].CardsNumber(), 1) << "hidden, not set to 0";

    // A FastPlay of -1 shortens the pause after a card from 1000 to 200, as the third entry shows.
    Global().FastPlay = -1;
    form->UpdateArt(ArtCardPlayed, 9, 0);
    EXPECT_EQ(form->UserControl21[0].CardsNumber(), 13) << "the human's card leaves no hidden hand";
    EXPECT_EQ(pauses, (std::vector<int>{1000, 1000, 200}));
    EXPECT_EQ(sounds, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(Drawing, APassInTheLayoutGamePausesAndSoundsButDrawsNothing)
{
    StartGame(5);
    // The test name treats code 54 as a pass: no layout place is filled and no hand shrinks, but
    // it gives sound 8 instead of the card sound 0.
    form->UpdateArt(ArtCardPlayed, 54, 3);
    EXPECT_EQ(form->UserControl21[2].CardsNumber(), 13);
    for (auto &place : form->RensControlSbat)
        EXPECT_TRUE(place.Widget()->isHidden());
    EXPECT_EQ(sounds, std::vector<int32_t>{8});
    EXPECT_EQ(pauses, std::vector<int>{1000});
}

TEST_F(Drawing, ShowTwosExposesEverySeatsTwosAndAPlayedTwoLeavesOnlyItsCopy)
{
    Global().ShowTwos = -1;
    Deal(0, {12, 1, 25, 40});
    Deal(1, {14, 38, 27});
    Deal(2, {2, 3});
    Deal(3, {51, 41});
    form->UpdateHumanCardsDisplay();
    StartGame(5);
    // Seat 1 holds the Sbat 2 (38), seat 2 has no Two and seat 3 holds the Baston 2 (51). The
    // checks below fit four places per seat: seat 1 from 0, seat 2 from 4 and seat 3 from 8.
    form->UpdateArt(ArtShowTwos, 0, 0);

    EXPECT_EQ(form->TwosControl[0].Card(), 38);
    EXPECT_FALSE(form->TwosControl[0].Widget()->isHidden());
    EXPECT_TRUE(form->TwosControl[4].Widget()->isHidden());
    EXPECT_EQ(form->TwosControl[8].Card(), 51);
    EXPECT_EQ(form->UserControl21[0].CardsNumber(), 12);
    EXPECT_EQ(form->UserControl21[1].CardsNumber(), 13);
    EXPECT_EQ(form->UserControl21[2].CardsNumber(), 12);
    // The human's Twos, in hand order (Dinar before Hart), moved to places 13 and 14.
    EXPECT_EQ(form->UserControl11[13].Card(), 12);
    EXPECT_EQ(form->UserControl11[14].Card(), 25);
    EXPECT_FALSE(form->UserControl11[14].Widget()->isHidden());
    EXPECT_TRUE(form->UserControl11[15].Widget()->isHidden());
    // The four zero sounds come from the four Twos exposed (38, 12, 25, 51), but pauses come only
    // from the human's two.
    EXPECT_EQ(pauses, (std::vector<int>{1000, 1000})) << "one pause per human Two only";
    EXPECT_EQ(sounds, (std::vector<int32_t>{0, 0, 0, 0}));

    // Exposing again finds no human Two: the moved ones are no longer shown hand places.
    form->UpdateArt(ArtShowTwos, 0, 0);
    // Place 15 stays hidden because places 13 and 14 are not read again as hand cards on the
    // second exposure.
    EXPECT_TRUE(form->UserControl11[15].Widget()->isHidden());

    // Seat 3 lays its exposed Two: the hand does not shrink again, the copy goes.
    form->UpdateArt(ArtCardPlayed, 51, 3);
    EXPECT_TRUE(form->TwosControl[8].Widget()->isHidden());
    // Seat 3's hand fell from 13 to 12 at the first exposure and to 11 at the second. Playing the
    // exposed 51 only removes its copy at place 8.
    EXPECT_EQ(form->UserControl21[2].CardsNumber(), 11) << "each exposure shrank it, the played Two did not";
    EXPECT_EQ(form->RensControlSbat[RensPlaceOf(51)].Card(), 51);
}

// With all four Twos in one partnership they are never laid open: a Two then leaves the hidden
// hand like any card, down to hiding it when it was the last one.
TEST_F(Drawing, ATwoThatWasNotLaidOpenShrinksTheHiddenHand)
{
    Global().ShowTwos = -1;
    StartGame(5);
    // With no exposure sent, the Sbat 2 from seat 1 shrinks its hidden hand from 13 to 12 like any
    // other card.
    form->UpdateArt(ArtCardPlayed, 38, 1);
    EXPECT_EQ(form->UserControl21[0].CardsNumber(), 12);
    form->UserControl21[2].SetCardsNumber(1);
    form->UpdateArt(ArtCardPlayed, 51, 3);
    EXPECT_TRUE(form->UserControl21[2].Widget()->isHidden()) << "no back left for a seat that is out";
    EXPECT_EQ(form->RensControlSbat[RensPlaceOf(51)].Card(), 51);
}

TEST_F(Drawing, ClearTrickEmptiesTheTrickPlacesExceptInTheLayoutGame)
{
    StartGame(5);
    // In the layout game, clearing the trick gives no sound and leaves this trick place shown.
    form->UserControl12[1].SetVisible(true);
    form->UpdateArt(ArtClearTrick, 0, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(form->UserControl12[1].Widget()->isHidden());

    Global().CurrentGameType = 2;
    form->UpdateArt(ArtClearTrick, 0, 0);
    EXPECT_TRUE(form->UserControl12[1].Widget()->isHidden());
    EXPECT_EQ(sounds, std::vector<int32_t>{2});
}

TEST_F(Drawing, GameStartWritesTheLabelsSetsTheHandsAndSoundsTheContract)
{
    ProgramGlobal &g = Global();
    g.PlayersNames = {"You", "Right", "Front", "Left"};
    g.PartnersMode = 1;
    g.SetOwner = 2;
    g.SetIndex = 1;
    g.GameIndex = 3;
    // Each pair is {contract, sound}. Every game start also records one pause of 2000.
    const int contractSounds[][2] = {{1, 11}, {2, 9}, {3, 10}, {4, 12}, {5, 13}, {6, 14}};
    for (const auto &[contract, sound] : contractSounds) {
        sounds.clear();
        pauses.clear();
        g.CurrentGameType = contract;
        form->UpdateArt(ArtGameStart, 0, 0);
        EXPECT_EQ(sounds, std::vector<int32_t>{sound}) << contract;
        EXPECT_EQ(pauses, std::vector<int>{2000});
        // Card frame 0 is hidden only in the layout game (contract 5).
        EXPECT_EQ(form->ShapeCardFrame[0]->isHidden(), contract == 5) << contract;
        EXPECT_FALSE(form->ImageGameType->isHidden());
        EXPECT_FALSE(form->ImageGameType->Picture().isNull()) << contract;
    }
    // These are read after the loop's last start, contract 6. The number labels are one-based:
    // GameIndex 3 shows "4" and SetIndex 1 shows "2". The owner label shows
    // `PlayersNames[SetOwner]`.
    EXPECT_EQ(form->GameTypeText->text(), QStringLiteral("Crazy"));
    EXPECT_EQ(form->GameNumberText->text(), QStringLiteral("4"));
    EXPECT_EQ(form->SetNumberText->text(), QStringLiteral("2"));
    EXPECT_EQ(form->SetOwnerText->text(), QStringLiteral("Front"));
    EXPECT_EQ(form->LabelTeamZero->text(), QStringLiteral("Your Team Score"));
    for (auto &hand : form->UserControl21) {
        EXPECT_EQ(hand.CardsNumber(), 13);
        EXPECT_FALSE(hand.Widget()->isHidden());
    }
    // The first hidden hand is vertical and the second horizontal after the first game start of
    // this load.
    EXPECT_EQ(form->UserControl21[0].OrientationType(), Project1::mycnstver);
    EXPECT_EQ(form->UserControl21[1].OrientationType(), Project1::mycnstHor);

    // The orientations are set once per load: a later game start keeps what it finds.
    form->UserControl21[0].SetOrientationType(Project1::mycnstHor);
    g.PartnersMode = 2;
    form->UpdateArt(ArtGameStart, 0, 0);
    EXPECT_EQ(form->UserControl21[0].OrientationType(), Project1::mycnstHor);
    // PartnersMode 1 gives the team label and PartnersMode 2 the single-player one. Unlike the
    // orientation, it is rewritten at every start.
    EXPECT_EQ(form->LabelTeamZero->text(), QStringLiteral("Your Score"));
}

TEST_F(Drawing, SetMatchAndMarkerActions)
{
    ProgramGlobal &g = Global();
    for (int set = 0; set < 4; ++set) {
        g.SetIndex = static_cast<int16_t>(set);
        g.SetOwner = static_cast<int16_t>(3 - set);
        // A set start shows the king image of the seat in SetOwner and the set end hides it again.
        // The loop walks owners 3, 2, 1, 0.
        form->UpdateArt(ArtSetStart, 0, 0);
        EXPECT_FALSE(form->ImageKing[3 - set]->isHidden());
        form->UpdateArt(ArtSetEnd, 0, 0);
        EXPECT_TRUE(form->ImageKing[3 - set]->isHidden());
    }
    form->UpdateArt(ArtNewMatch, 0, 0);
    form->UpdateArt(ArtRefuseCard, 5, 0);
    // Six sounds come from the four set starts and ends, the new match and the refused card, in
    // this order.
    EXPECT_EQ(sounds, (std::vector<int32_t>{15, 16, 17, 18, 19, 1}));

    // Each turn marker hides the previous one, so only seat 3's stays shown.
    form->UpdateArt(ArtTurnMarker, 0, 1);
    form->UpdateArt(ArtTurnMarker, 0, 3);
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(form->PointIcon[m]->isHidden(), m != 3) << m;

    StartGame(2);
    form->UpdateArt(ArtDeadGame, 0, 0);
    EXPECT_FALSE(form->ImageDeadGame->isHidden());
    EXPECT_TRUE(form->ImageGameType->isHidden());

    form->UpdateArt(ArtCardPlayed, 20, 1);
    // A reset clears the labels and puts 55 back in the hand and trick places. Trick places stay
    // shown while the hidden hands are hidden.
    form->UpdateArt(ArtResetTable, 0, 0);
    EXPECT_TRUE(form->ImageDeadGame->isHidden());
    EXPECT_TRUE(form->GameTypeText->text().isEmpty());
    EXPECT_TRUE(form->SetOwnerText->text().isEmpty());
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(form->UserControl11[i].Card(), 55);
    for (auto &place : form->UserControl12) {
        EXPECT_EQ(place.Card(), 55);
        EXPECT_FALSE(place.Widget()->isHidden());
    }
    for (auto &hand : form->UserControl21)
        EXPECT_TRUE(hand.Widget()->isHidden());

    sounds.clear();
    form->UpdateArt(ArtMatchEnd, 0, 0);
    EXPECT_EQ(sounds, std::vector<int32_t>{21});
    // Action 99 matches no case, so the sound list keeps only the match-end sound.
    form->UpdateArt(99, 1, 1);
    EXPECT_EQ(sounds.size(), 1u) << "an unknown action does nothing";
}

// A game that opens with the person's lead (the set owner's first card) shows the marker at the
// person's seat in the real window, in a trick contract and in the layout game, and leaves the
// status line empty.
TEST_F(Drawing, TheMarkerShowsAtThePersonsSeatWhenThePersonLeadsTheFirstCard)
{
    ProgramGlobal &g = Global();
    g.NoExcuseGarbel = 1; // no redeal: the person is asked once
    // The counter is kept across both entries, so the second search resumes after the seed the
    // first one settled on.
    int32_t second = 1000;
    for (const char *entry : {"Latch(Hands)", "Boys(Jacks)"}) {
        do {
            ++second;
            // Seeds are dealt one after another until the helper reports that the human leads the
            // first game.
            form->Engine().DealFromSeed(second, 0);
        } while (!ulvo::testing::ThePersonLeadsTheFirstGame());
        // The form's clock then reports the found seed, so the match started from the menu sees
        // the same number the search dealt with.
        form->SetTimeOfDayFunction([second] { return static_cast<double>(second); });
        // After the first entry a match is running, so starting a new one first shows the yes/no
        // box, which must be answered for the list to appear.
        if (g.MatchRunning) {
            WhenShown<ArabicMsgBoxD>([](ArabicMsgBoxD &box) { box.Command1->click(); }); // Yes
        }
        WhenShown<SelectGameForm>([entry](SelectGameForm &list) {
            list.List1->setCurrentItem(list.List1->findItems(entry, Qt::MatchExactly).front());
            list.Command1->click();
        });
        form->mitemNewMatch->trigger();
        // ASSERT stops this entry early if the person is not the set owner, since the marker and
        // status checks would then be meaningless.
        ASSERT_EQ(g.SetOwner, 0) << entry;
        EXPECT_EQ(QString::fromStdString(GameFullName(g.CurrentGameType)), entry);
        EXPECT_EQ(g.CurrentPlayer, 0);
        EXPECT_EQ(g.CardsLeft, 52) << "no card laid yet";
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(form->PointIcon[m]->isHidden(), m != 0) << entry << ", marker " << m;
        EXPECT_TRUE(form->LabelStatus->text().isEmpty()) << form->LabelStatus->text().toStdString();
    }
}

} // namespace
