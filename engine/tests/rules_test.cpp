/*
 * Tests the card and game rules. These cover names and codes, the neighbour a card needs in the
 * layout game, which cards may be laid, trick ranking, the trick winner and trick penalties. They
 * also cover the check for a partnership holding all four twos and whether a seat has anything to
 * play. Each test deals with GiveHands, starts a contract with BeginGame, then sets CurrentPlayer
 * and CardsInPass by hand to stage one moment of a trick.
 */
#include "EngineFixture.h"

#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "player/PlayerMind.h"
#include "testsupport/CardFixture.h"
#include "testsupport/GameSetup.h"
#include "testsupport/ScriptedMind.h"

#include <gtest/gtest.h>

namespace {

using namespace ulvo;
namespace ts = ulvo::testing;

using Rules = FreshStateTest;

// Codes 1 to 52 form four colours of thirteen consecutive codes, with 13 giving colour 1 and 14
// giving colour 2. Codes 53 to 55 are the white, pass and back cards, which have colour 0. Any
// code outside 1 to 55, and any game outside the table, gets an empty name.
TEST_F(Rules, NamesAndCodes)
{
    EXPECT_EQ(CardConstName(1), "mycnstOldDinar");
    EXPECT_EQ(CardConstName(20), "mycnstSevenHart");
    EXPECT_EQ(CardConstName(29), "mycnstBoySbat");
    EXPECT_EQ(CardConstName(44), "mycnstNineBaston");
    EXPECT_EQ(CardConstName(6), "mycnstEigthDinar");
    EXPECT_EQ(CardConstName(52), "mycnstAceBaston");
    EXPECT_EQ(CardConstName(53), "mycnstWhite");
    EXPECT_EQ(CardConstName(54), "mycnstPass");
    EXPECT_EQ(CardConstName(55), "mycnstBack");
    EXPECT_EQ(CardConstName(0), "");
    EXPECT_EQ(CardConstName(56), "");
    EXPECT_EQ(ColorName(4), "Baston");
    EXPECT_EQ(ColorName(5), "");
    EXPECT_EQ(GetCardColor(13), 1);
    EXPECT_EQ(GetCardColor(14), 2);
    EXPECT_EQ(GetCardColor(40), 4);
    EXPECT_EQ(GetCardColor(53), 0);
    EXPECT_EQ(ToStringGame(3), "Old");
    EXPECT_EQ(ToStringGame(6), "Crasy");
    EXPECT_EQ(ToStringGame(7), "");
    EXPECT_EQ(GameFullName(5), "Boys(Jacks)");
    EXPECT_EQ(GameFullName(3), "Old Hart(King of Hearts)");
    EXPECT_EQ(GameFullName(7), "");
    // Names are looked up by seat, and seat 4 is past the end, so it gives an empty name.
    Global().PlayersNames = {"You", "Right", "Front", "Left"};
    EXPECT_EQ(GetPlayerName(2), "Front");
    EXPECT_EQ(GetPlayerName(4), "");
}

// By the names above, offsets 1 to 13 within a colour run king, queen, jack, ten, nine and so on
// down to two, then ace. A jack needs nothing (0). The ten down to the two each need the card at
// the next lower offset. The queen, king and ace each need the card one step up, so 1 needs 2, 13
// needs 1 and 26 needs 14.
TEST_F(Rules, RensNeighbourGrowsFromTheJack)
{
    const struct
    {
        int32_t card;
        int32_t neighbour;
    } cases[] = {{3, 0}, {16, 0}, {4, 3},   {5, 4},   {12, 11}, {2, 3},
                 {1, 2}, {13, 1}, {26, 14}, {39, 27}, {52, 40}, {41, 42}};
    for (const auto &c : cases) {
        EXPECT_EQ(GetRensNeighbour(c.card), c.neighbour) << c.card;
    }
}

// Seat 0 holds both Dinar and Hart cards, seat 1 only hearts and spades.
const ts::Hands kHands = ts::CompleteHands({{
    {1, 2, 3, 4, 12, 14, 15, 16, 17, 26, 27, 28, 29},
    {18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34},
    {},
    {},
}});

TEST_F(Rules, LegalityInTheTrickContracts)
{
    ts::GiveHands(kHands);
    ts::BeginGame(GameDinar, 3);
    ProgramGlobal &g = Global();

    // Leading: any colour, the king of hearts included.
    g.CurrentPlayer = 3;
    // With no card yet in the trick, the player to lead may choose any card.
    EXPECT_TRUE(CheckCardAllowed(3, 40));
    ts::Lay(3, 40); // Baston led
    // The test sets the count itself so that the rules see one card already in the trick.
    g.CardsInPass = 1;
    g.CurrentPlayer = 0;
    EXPECT_TRUE(CheckCardAllowed(0, 14)); // seat 0 holds no Baston: it may discard
    g.CurrentPlayer = 1;
    EXPECT_TRUE(CheckCardAllowed(1, 18));

    // Seat 0 leads Dinar: seat 1 (no Dinar) discards; seat 0's own Dinar must follow.
    ts::BeginGame(GameGirls, 0);
    // Seat 0 leads 4, its ten of Dinar, and still holds the Dinar cards 1, 2, 3 and 12.
    ts::Lay(0, 4);
    g.CardsInPass = 1;
    g.CurrentPlayer = 1;
    EXPECT_TRUE(CheckCardAllowed(1, 30));
    g.CurrentPlayer = 0;
    // 1 is a Dinar card, so it follows the colour led, while the Hart card 14 is refused because
    // seat 0 still holds Dinar.
    EXPECT_TRUE(CheckCardAllowed(0, 1));
    EXPECT_FALSE(CheckCardAllowed(0, 14));
    EXPECT_FALSE(CheckCardAllowed(0, 4)); // already laid: refused first
    // The seat argument is not consulted: the rules judge for CurrentPlayer.
    EXPECT_FALSE(CheckCardAllowed(1, 14));

    // Cards of the led colour that are all marked played do not oblige.
    for (int32_t card : {1, 2, 3, 12}) {
        // These are all the Dinar cards seat 0 has left after laying 4.
        ts::MarkPlayed(0, card);
    }
    EXPECT_TRUE(CheckCardAllowed(0, 14));
}

TEST_F(Rules, LegalityInTheLayoutGame)
{
    ts::GiveHands(kHands);
    ts::BeginGame(GameRens, 0);
    ProgramGlobal &g = Global();
    // Turns a two-letter rank-and-colour text such as "JH" into a card code.
    const auto card = [](const char *text) { return ts::CardCode(text); };
    ts::Lay(0, card("JH"));
    g.CardsInPass = 1;
    g.CurrentPlayer = 1;
    EXPECT_TRUE(CheckCardAllowed(1, card("JS"))); // any jack, whatever was led
    EXPECT_TRUE(CheckCardAllowed(1, card("TH"))); // its jack lies
    EXPECT_TRUE(CheckCardAllowed(1, card("QH")));
    EXPECT_FALSE(CheckCardAllowed(1, card("9H"))); // needs the ten
    EXPECT_FALSE(CheckCardAllowed(1, card("KH"))); // needs the queen
    EXPECT_FALSE(CheckCardAllowed(1, card("AH"))); // needs the king
    EXPECT_FALSE(CheckCardAllowed(1, card("TS"))); // needs its jack
    // After the queen and the king of hearts are laid, the ace has its neighbour, while the jack
    // of hearts is refused because it already lies.
    ts::Lay(1, card("QH"));
    ts::Lay(2, card("KH"));
    EXPECT_TRUE(CheckCardAllowed(1, card("AH")));
    EXPECT_FALSE(CheckCardAllowed(1, card("JH"))); // laid
}

TEST_F(Rules, TrickOrderWinnerAndPassScores)
{
    ts::BeginGame(GameDinar, 0);
    // The ace (13) ranks above the king (1), the queen (2) above the jack (3) and the three (11)
    // above the two (12), and equal cards count as bigger-or-equal.
    EXPECT_TRUE(IsBiggerOrEqual(13, 1));
    EXPECT_FALSE(IsBiggerOrEqual(1, 13));
    EXPECT_TRUE(IsBiggerOrEqual(2, 3));
    EXPECT_FALSE(IsBiggerOrEqual(12, 11));
    EXPECT_TRUE(IsBiggerOrEqual(7, 7));

    Pass pass{5, 1, 9, 40, 2}; // seat 2 led Dinar (9); seat 1's king is the highest
    // Returns the seat that laid the highest card of the given colour, or -1 when no card of that
    // colour is in the trick.
    EXPECT_EQ(GetBiggestOfColor(pass, ColorDinar), 1);
    EXPECT_EQ(GetBiggestOfColor(pass, ColorHart), -1);
    EXPECT_EQ(GetBiggestOfColor(Pass{5, 13, 1, 2, 0}, ColorDinar), 1); // the ace
    EXPECT_EQ(GetPassWinner(pass), 1);
    EXPECT_EQ(GetPassWinner(Pass{27, 1, 2, 3, 0}), 0); // off-colour cards never take it
    // In the layout game the trick goes to SetOwner, whatever cards it holds.
    Global().CurrentGameType = GameRens;
    Global().SetOwner = 3;
    EXPECT_EQ(GetPassWinner(pass), 3);

    const struct
    {
        int32_t contract;
        Pass pass;
        int16_t score;
    } scores[] = {
        {GameDinar, {1, 5, 13, 14}, 30},   {GameDinar, {27, 40, 14, 20}, 0},
        {GameGirls, {2, 15, 28, 41}, 100}, {GameGirls, {1, 3, 14, 16}, 0},
        {GameOld, {14, 1, 2, 3}, 75},      {GameOld, {26, 15, 2, 3}, 0},
        {GameLatch, {27, 40, 30, 31}, 15}, {GameRens, {2, 15, 14, 1}, 0},
        {GameCrasy, {2, 15, 14, 1}, 0},
    };
    // Each Dinar card counts 10 (three of them make 30), each queen 25 (four make 100) and the
    // king of hearts 75, and the Latch trick shown counts 15. The layout game and Crasy score 0
    // through this call.
    for (const auto &c : scores) {
        EXPECT_EQ(GetPassScore(c.contract, c.pass), c.score) << c.contract;
    }
}

// 12, 25, 38 and 51 are the four twos. When they are all held by seats 0 and 2, the result is 0
// and twosWith is set to 0. When they are all held by seats 1 and 3, twosWith is set to 1. When
// split otherwise, the result is -1 and twosWith keeps the 9 it held before the call.
TEST_F(Rules, NotBetweenReportsThePartnershipWithAllTwos)
{
    const struct
    {
        ts::Hands fixed;
        int16_t result;
        int16_t twosWith;
    } cases[] = {
        {{{{12, 25}, {}, {38, 51}, {}}}, 0, 0},
        {{{{}, {12, 25}, {}, {38, 51}}}, 0, 1},
        {{{{12, 25, 38}, {51}, {}, {}}}, -1, 9},
    };
    for (const auto &c : cases) {
        ts::GiveHands(ts::CompleteHands(c.fixed));
        int16_t twosWith = 9;
        EXPECT_EQ(NotBetween(twosWith), c.result);
        EXPECT_EQ(twosWith, c.twosWith);
    }
}

TEST_F(Rules, CheckGotAnyToPlay)
{
    ts::GiveHands(kHands);
    ts::BeginGame(GameRens, 1);
    ProgramGlobal &g = Global();
    // Nothing is laid yet and seat 1 holds no jack, so it has no card it may lay.
    g.CurrentPlayer = 1; // seat 1 holds no jack
    EXPECT_FALSE(CheckGotAnyToPlay(0));
    ts::Lay(0, 16);
    EXPECT_FALSE(CheckGotAnyToPlay(0)); // its nine of hearts needs the ten
    ts::Lay(0, 17);
    // Once seat 0 has laid the ten of hearts (17), seat 1's nine of hearts (18) becomes playable.
    EXPECT_TRUE(CheckGotAnyToPlay(0));

    // In a trick contract any card held may be played, unless the seat is marked out of the game.
    g.CurrentGameType = GameDinar;
    EXPECT_TRUE(CheckGotAnyToPlay(1));
    g.PlayersMinds(1).IamOutFromGame = -1;
    EXPECT_FALSE(CheckGotAnyToPlay(1));
    g.PlayersMinds(1).IamOutFromGame = 0;
    // After all 13 cards have been played there is nothing left, in either kind of game.
    g.PlayersCards(1).PlayedCount = 13;
    for (int32_t contract : {GameDinar, GameRens}) {
        g.CurrentGameType = contract;
        EXPECT_FALSE(CheckGotAnyToPlay(1));
    }
}

} // namespace
