/*
 * Drives the engine's scoring through staged game states. UpdateScore charges the penalty of a
 * completed trick to its taker and adds it to EatenPoints, or in the layout game gives a place to
 * each seat that has laid all its cards. CheckEatAbilityFinish then says whether the game is over.
 * The fixture's helpers reset scores, write a whole trick or mark a seat finished before each
 * call. The later tests cover remote seat numbering, the place-to-points table, the dead-game
 * check and the losing display.
 */
#include "EngineFixture.h"

#include "engine/CardCodes.h"
#include "engine/Rules.h"
#include "engine/Truth.h"

namespace {

using namespace ulvo;
namespace ts = ulvo::testing;

// The helpers write the globals that UpdateScore reads, such as the current pass, its leader, the
// count of cards in the pass and the cards each seat has played. The tests then call the engine
// directly.
class Scoring : public EngineTest
{
protected:
    // Scores are zeroed so that each case starts from nothing. Mode 1 shows team scores and allows
    // the partnership ending, while mode 2 shows each seat's own score.
    void Begin(int32_t contract, int16_t owner = 0, int32_t partnersMode = 1)
    {
        Global().PartnersMode = partnersMode;
        Global().PlayersScores = {};
        Global().TeamScores = {};
        ts::GiveHands(ts::CompleteHands({}));
        ts::BeginGame(contract, owner);
    }
    // Scores the fourth card of the current pass laid as given (seat order), led by `leader`.
    void ScoreTrick(Pass cards, int16_t leader)
    {
        // The leader is written into the pass as well as into PassStartedAt, so both agree.
        cards.StartedAt = leader;
        *CurrentPass() = cards;
        Global().PassStartedAt = leader;
        // A count of 3 means the card being scored is the fourth one, and with a count of 2
        // UpdateScore does nothing.
        Global().CardsInPass = 3;
        engine->UpdateScore();
    }
    // Seat `seat` lays its last card in the layout game.
    void FinishSeat(int seat)
    {
        ProgramGlobal &g = Global();
        g.CurrentPlayer = static_cast<int16_t>(seat);
        // Thirteen played cards tell UpdateScore that the current player has laid its last card.
        g.PlayersCards(seat).PlayedCount = 13;
        engine->UpdateScore();
        // The seat is marked out only after UpdateScore has given it its place.
        g.PlayersMinds(seat).IamOutFromGame = kTrue;
    }
    void ExpectTeamsAreSums()
    {
        const ProgramGlobal &g = Global();
        // Seats 0 and 2 make team 0 and seats 1 and 3 make team 1.
        EXPECT_EQ(g.TeamScores[0], g.PlayersScores[0] + g.PlayersScores[2]);
        EXPECT_EQ(g.TeamScores[1], g.PlayersScores[1] + g.PlayersScores[3]);
    }
};

TEST_F(Scoring, TrickPenaltiesGoToTheTaker)
{
    const struct
    {
        int32_t contract;
        Pass cards;
        int16_t leader;
        int taker;
        int16_t penalty;
    } cases[] = {
        {GameDinar, {5, 1, 14, 27}, 0, 1, 20},
        {GameDinar, {27, 28, 29, 30}, 3, 0, 0}, // no penalty card: no score, no sound
        {GameGirls, {2, 15, 3, 41}, 0, 0, 75},
        {GameOld, {26, 14, 15, 40}, 0, 0, 75},
        {GameLatch, {40, 41, 42, 43}, 2, 0, 15},
        {GameCrasy, {1, 5, 9, 15}, 0, 0, 70}, // three Dinar cards, the queen of hearts, the trick
    };
    // Example, the first case: seat 0 leads 5, the nine of Dinar, and seat 1's king (1) takes it.
    // The trick holds two Dinar cards, 5 and 1, at 10 each, which charges seat 1 with -20. In the
    // Latch case seat 2 leads 42 and seat 0's king 40 wins.
    for (const auto &c : cases) {
        Begin(c.contract);
        host.calls.clear();
        ScoreTrick(c.cards, c.leader);
        const ProgramGlobal &g = Global();
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(g.PlayersScores[seat], seat == c.taker ? -c.penalty : 0)
                << c.contract << " seat " << seat;
        }
        EXPECT_EQ(g.EatenPoints, c.penalty);
        ExpectTeamsAreSums();
        // Sound 3 plays once for a trick that carries a penalty and not at all for a trick that
        // carries none.
        EXPECT_EQ(host.CountCalls("Sound 3"), c.penalty != 0 ? 1 : 0);
        // Each scored trick ends by showing team 0's total.
        EXPECT_EQ(host.calls.back(), "Score Your Team Score|" + std::to_string(g.TeamScores[0]));
    }
}

TEST_F(Scoring, OnlyTheFourthCardOfATrickIsScored)
{
    Begin(GameLatch);
    // Only two cards are in the trick, so nothing is scored and the host receives no call.
    Global().CardsInPass = 2;
    host.calls.clear();
    engine->UpdateScore();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Global().EatenPoints, 0);
}

TEST_F(Scoring, TrickContractsEndWhenAllTheirPenaltiesAreTaken)
{
    const struct
    {
        int32_t contract;
        int16_t total;
    } cases[] = {{GameDinar, 130}, {GameGirls, 100}, {GameOld, 75}, {GameLatch, 195}};
    for (const auto &c : cases) {
        Begin(c.contract);
        Global().EatenPoints = static_cast<int16_t>(c.total - 1);
        EXPECT_FALSE(engine->CheckEatAbilityFinish()) << c.contract;
        Global().EatenPoints = c.total;
        EXPECT_TRUE(engine->CheckEatAbilityFinish()) << c.contract;
    }
    // Crasy is not ended by this check, even at 500.
    Begin(GameCrasy);
    Global().EatenPoints = 500;
    EXPECT_FALSE(engine->CheckEatAbilityFinish());
}

TEST_F(Scoring, LayoutPlacesInFinishingOrder)
{
    for (int32_t mode : {1, 2}) {
        Begin(GameRens, 0, mode);
        ProgramGlobal &g = Global();
        host.calls.clear();
        host.sounds.clear();
        // Seat 2 finishes first, seat 1 second and seat 0 third, for 200, 150 and 100 points. The
        // fourth place, worth 50, goes to seat 3 only when CheckEatAbilityFinish finds three seats
        // finished.
        FinishSeat(2);
        FinishSeat(1);
        EXPECT_FALSE(engine->CheckEatAbilityFinish());
        FinishSeat(0);
        // One sound plays for each place given, and RensRotator counts the places given by
        // finishing.
        EXPECT_EQ(host.sounds, (std::vector<int32_t>{4, 5, 6}));
        EXPECT_EQ(g.RensRotator, 3);
        EXPECT_TRUE(engine->CheckEatAbilityFinish()); // three have finished: seat 3 is fourth
        EXPECT_EQ(g.PlayersScores, (std::array<int16_t, 4>{100, 150, 200, 50}));
        ExpectTeamsAreSums();
        auto set = CurrentSet();
        // ZeroIs is the place of seat 0, so seat 0 finishing third shows as 2.
        EXPECT_EQ(set->ZeroIs, 2);
        EXPECT_EQ(set->OneIs, 1);
        EXPECT_EQ(set->TwoIs, 0);
        EXPECT_EQ(set->ThreeIs, 3);
        EXPECT_EQ(g.RensRotator, 3); // a place given without laying all cards moves nothing
        EXPECT_EQ(host.sounds.size(), 3u);
        // Mode 1 shows team 0's score, 100 for seat 0 plus 200 for seat 2, which makes 300. Mode 2
        // shows seat 0's own 100.
        EXPECT_EQ(host.calls.back(), mode == 1 ? "Score Your Team Score|300" : "Score Your Score|100");
    }
}

TEST_F(Scoring, APartnershipTakingFirstAndSecondEndsTheLayoutGame)
{
    for (int winners : {0, 1}) {
        Begin(GameRens, 0, 1);
        ProgramGlobal &g = Global();
        // With winners 0, seat 2 finishes first and seat 0 second, so partnership 0 has taken both
        // top places.
        FinishSeat(winners + 2);
        EXPECT_FALSE(engine->CheckEatAbilityFinish());
        FinishSeat(winners);
        // The gain recorded for the winning partnership is the negative of 200 + 150.
        EXPECT_EQ(g.RensTeamGain[winners], -350);
        EXPECT_TRUE(engine->CheckEatAbilityFinish());
        const int losers = 1 - winners;
        // The losing seat with the lower number gets third place (100) and its partner gets fourth
        // place (50).
        EXPECT_EQ(g.PlayersScores[losers], 100);
        EXPECT_EQ(g.PlayersScores[losers + 2], 50);
        EXPECT_EQ(g.TeamScores[losers], 150);
        ExpectTeamsAreSums();
        EXPECT_EQ(PlaceOfSeat(*CurrentSet(), losers), 2);
        EXPECT_EQ(PlaceOfSeat(*CurrentSet(), losers + 2), 3);
    }
    // Without partners the same finish is no ending.
    Begin(GameRens, 0, 2);
    FinishSeat(1);
    FinishSeat(3);
    EXPECT_FALSE(engine->CheckEatAbilityFinish());
}

// Each machine numbers the seats from its own person; the answering machine's seat r holds the
// caller's seat 0. Both must give third place to the same person: the one the caller numbers lower.
TEST_F(Scoring, InRemotePlayTheLastPlacesOfThePartnershipEndingFollowTheCallersNumbering)
{
    for (int r : {0, 1, 2, 3}) {
        for (int winners : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "remote seat " << r << ", caller's winners " << winners);
            Begin(GameRens, 0, 1);
            ProgramGlobal &g = Global();
            g.RemotePlay = kTrue;
            // Only the machine with r = 0 is the caller. On the others, seat r is the remote
            // caller's seat.
            g.IamCaller = Truth(r == 0);
            for (int seat = 0; seat < 4; ++seat) {
                g.PlayersMinds(seat).IamRemote = Truth(r != 0 && seat == r);
            }
            // Maps the caller's seat to this machine's seat. With r = 1 and winners 0, the
            // caller's seats 0 and 2 are seats 1 and 3 here. The caller's seat 1 (here 2) must
            // then be third and the caller's seat 3 (here 0) fourth, even though it is seat 0
            // here.
            const auto here = [r](int callerSeat) { return (callerSeat + r) % 4; };
            FinishSeat(here(winners));
            FinishSeat(here(winners + 2));
            EXPECT_TRUE(engine->CheckEatAbilityFinish());
            EXPECT_EQ(PlaceOfSeat(*CurrentSet(), here(1 - winners)), 2);
            EXPECT_EQ(PlaceOfSeat(*CurrentSet(), here(3 - winners)), 3);
            EXPECT_EQ(g.PlayersScores[here(1 - winners)], 100);
            EXPECT_EQ(g.PlayersScores[here(3 - winners)], 50);
            ExpectTeamsAreSums();
            // Begin does not reset RemotePlay, so each case turns it off itself.
            g.RemotePlay = kFalse;
        }
    }
}

TEST_F(Scoring, GetAddByRotator)
{
    const int16_t expected[] = {0, 200, 150, 100, 50, 0};
    for (int16_t place = -1; place <= 4; ++place) {
        // Places 0 to 3 give 200, 150, 100 and 50, and places -1 and 4, outside that range, give
        // 0.
        EXPECT_EQ(engine->GetAddByRotator(place), expected[place + 1]);
    }
}

TEST_F(Scoring, DeadGameOncePerMatch)
{
    const struct
    {
        int32_t mode;
        int16_t setIndex;
        int32_t contract;
        bool layoutPlayed;
        int16_t team1;
        int16_t dead;
    } cases[] = {
        {1, 3, GameDinar, false, -351, -1}, {1, 3, GameDinar, false, -350, 0},
        {1, 3, GameDinar, true, -1, -1},    {1, 3, GameRens, true, -350, 0},
        {1, 2, GameDinar, true, -351, -1},  {1, 2, GameDinar, false, -700, 0},
        {2, 3, GameDinar, true, -2000, 0},
    };
    for (const auto &c : cases) {
        Begin(c.contract, 0, c.mode);
        ProgramGlobal &g = Global();
        if (c.layoutPlayed && c.contract != GameRens) {
            auto played = std::make_shared<game>();
            played->gameType = GameRens;
            CurrentSet()->games.Add(played, "Rens");
        }
        g.SetIndex = c.setIndex;
        if (c.setIndex > 0) { // the current set is item SetIndex + 1
            for (int i = 0; i < c.setIndex; ++i) {
                g.CurrentMatch().Sets.Add(std::make_shared<mySet>());
            }
            // Sets holds the fixture's own set at item 1, followed by SetIndex new ones. Moving it
            // to the end makes it item SetIndex + 1, where the current set is looked up.
            auto current = g.CurrentMatch().Sets.Item(1);
            g.CurrentMatch().Sets.Remove(1);
            g.CurrentMatch().Sets.Add(current);
        }
        g.TeamScores = {0, c.team1};
        EXPECT_EQ(engine->CheckDeadGame(), c.dead) << c.setIndex << " " << c.team1;
        // Once no game is running, the check reports false whatever the scores.
        g.GameRunning = kFalse;
        EXPECT_FALSE(engine->CheckDeadGame());
    }

    Begin(GameDinar, 0, 1);
    Global().SetIndex = 0;
    Global().TeamScores = {-1500, 0};
    Global().LosingShown = kFalse;
    host.calls.clear();
    // The second tick adds no call, because LosingShown is set by the first, so the losing display
    // is shown once.
    engine->Timer2_Timer();
    engine->Timer2_Timer();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Art 13 0 0"}));
    EXPECT_TRUE(Global().LosingShown);
}

} // namespace
