/*
 * Tests MatchWatch against hand-built positions instead of whole matches. Each test starts from a
 * reset global state with an engine over a RecordingHost and a watch bound to that engine, the
 * transcript and outcome_. Cards are laid directly, then Observe or GameEnded is called, and the
 * expected fault text is searched for in outcome_.faults.
 */
#include "testsupport/MatchWatch.h"

#include "engine/CardCodes.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "testsupport/GameSetup.h"
#include "testsupport/HeadlessMatch.h"
#include "testsupport/MatchTranscript.h"
#include "testsupport/RecordingHost.h"

#include <gtest/gtest.h>

#include <memory>

// The watch must see the faults it is there for; whole matches only show that none occurs.
namespace ulvo::testing {
namespace {

// These values match the codes read by CardCode: JD 3, TD 4, 9D 5, 2D 12, KH 14, JH 16.
constexpr int32_t JackDinar = 3, TenDinar = 4, NineDinar = 5, TwoDinar = 12;
constexpr int32_t KingHart = 14, JackHart = 16;

class MatchWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramGlobal();
        engine_ = std::make_unique<MatchEngine>(host_);
        // The watch is built after the engine because it is given a reference to it, and likewise
        // to transcript_ and outcome_, which therefore must outlive it.
        watch_ = std::make_unique<MatchWatch>(*engine_, transcript_, outcome_);
    }
    // The engine state lives in the shared global, so it is cleared here as well, keeping one
    // test's position out of the next.
    void TearDown() override { ResetProgramGlobal(); }

    std::string Faults() const
    {
        std::string text;
        for (const std::string &fault : outcome_.faults) {
            text += fault + "\n";
        }
        return text;
    }

    RecordingHost host_;
    MatchOutcome outcome_;
    MatchTranscript transcript_{nullptr};
    std::unique_ptr<MatchEngine> engine_;
    std::unique_ptr<MatchWatch> watch_;
};

TEST_F(MatchWatchTest, ALayoutCardBeforeItsNeighbourIsCaught)
{
    GiveHands(CompleteHands({{{JackDinar}, {NineDinar}, {TenDinar}, {}}}));
    BeginGame(GameRens, 0);
    Lay(0, JackDinar);
    // In this layout game an opening jack is legal, so no fault may appear yet.
    watch_->Observe();
    EXPECT_EQ(Faults(), "");
    Lay(1, NineDinar);
    watch_->Observe();
    // The nine is laid while the ten that would border it is still in seat 2's hand.
    EXPECT_NE(Faults().find("seat 1 laid card 5 before its neighbour"), std::string::npos) << Faults();
}

TEST_F(MatchWatchTest, APassWithALayableCardIsCaught)
{
    GiveHands(CompleteHands({{{JackDinar}, {JackHart}, {}, {}}}));
    BeginGame(GameRens, 0);
    Lay(0, JackDinar);
    // Seat 1 plays mycnstWhite, which means passing, while it holds the jack of hearts that could
    // open a new row.
    Lay(1, mycnstWhite);
    watch_->Observe();
    EXPECT_NE(Faults().find("seat 1 passed with a card it could lay"), std::string::npos) << Faults();
}

TEST_F(MatchWatchTest, NotFollowingTheLedColourIsCaught)
{
    GiveHands(CompleteHands({{{TwoDinar}, {NineDinar, KingHart}, {}, {}}}));
    BeginGame(GameDinar, 0);
    Lay(0, TwoDinar);
    // Seat 1 holds the Dinar nine but answers the Dinar two with the king of hearts.
    Lay(1, KingHart);
    watch_->Observe();
    EXPECT_NE(Faults().find("seat 1 did not follow the led colour"), std::string::npos) << Faults();
}

TEST_F(MatchWatchTest, TeamScoresThatAreNotThePartnersSumsAreCaught)
{
    GiveHands(CompleteHands({}));
    BeginGame(GameLatch, 0);
    // Only seat 1's score changes, so the team totals no longer equal the partners' sums.
    Global().PlayersScores[1] = -15;
    watch_->Observe();
    EXPECT_NE(Faults().find("TeamScores"), std::string::npos) << Faults();
}

TEST_F(MatchWatchTest, AGameEndWithPenaltiesUnchargedIsCaught)
{
    GiveHands(CompleteHands({{{TwoDinar}, {NineDinar}, {TenDinar}, {JackDinar}}}));
    BeginGame(GameDinar, 0);
    for (int seat = 0; seat < 4; ++seat) {
        // Seat n lays the n-th card of the list, so seat 3's jack is the highest Dinar card laid
        // in the trick.
        Lay(seat, std::array<int32_t, 4>{TwoDinar, NineDinar, TenDinar, JackDinar}[seat]);
    }
    watch_->GameEnded();
    // The jack took 40 that nobody was charged, and 90 Dinar points were never taken.
    EXPECT_NE(Faults().find("seat 3 scored 0 instead of -40"), std::string::npos) << Faults();
    EXPECT_NE(Faults().find("40 of 130 penalty points"), std::string::npos) << Faults();
}

} // namespace
} // namespace ulvo::testing
