#include "engine/CardCodes.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/GameSetup.h"
#include "testsupport/RecordingHost.h"

#include <gtest/gtest.h>

// Computer seats taking their layout-game turns through the engine.
namespace ulvo::testing {
namespace {

TEST(LayoutTurnTest, AComputerSeatWithNothingToLayRecordsNoCardAndTheOthersLayLegalCards)
{
    ResetProgramGlobal();
    RecordingHost host;
    MatchEngine engine(host);
    Global().PartnersMode = 1;
    Global().PlayersLevels = {0, 3, 3, 3};
    // Seat 1, the owner, holds every heart but the jack, and the two of Dinar: no jack, so nothing
    // it may lay on an empty table.
    std::vector<int32_t> noJack;
    for (int32_t card = 14; card <= 26; ++card) {
        if (card != 16) {
            noJack.push_back(card);
        }
    }
    noJack.push_back(12);
    GiveHands(CompleteHands({{{}, noJack, {3, 16}, {29, 42}}}));
    BeginGame(GameRens, 1);
    Global().PlayersMinds(0).IamHuman = kTrue;

    engine.NextPass();

    const Pass &pass = *CurrentPass();
    EXPECT_EQ(pass.p2, mycnstWhite);
    EXPECT_EQ(Global().PlayersCards(1).PlayedCount, 0);
    for (int32_t card : {pass.p3, pass.p4}) {
        EXPECT_TRUE(IsBoy(card)) << card; // on an empty table only a jack may be laid
    }
    EXPECT_EQ(Global().CurrentPlayer, 0); // the person's turn stops the computer seats
    EXPECT_EQ(host.CountCalls("SystemMsgBox"), 0);
    ResetProgramGlobal();
}

} // namespace
} // namespace ulvo::testing
