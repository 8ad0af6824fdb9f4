// One decision of the computer player: a card in the middle of a Dinar and of a Crazy game, and
// the contract choice of a set owner.
#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/MatchDriver.h"
#include "testsupport/RecordingHost.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace ulvo {

struct PlayerMindTestAccess
{
    static int32_t ChooseContract(PlayerMind &mind) { return mind.ChooseContract(); }
};

namespace {

// Every owner plays the same contract, so the position is the one wanted.
class FixedContractMind : public PlayerMind
{
public:
    FixedContractMind(int16_t seat, int32_t contract) : contract_(contract) { MyNbr = seat; }
    int32_t WhatsYourGame() override { return contract_; }

private:
    int32_t contract_;
};

// Plays the first game of a match until seat 0 is to lay a card of the seventh trick; seats 1
// to 3 compute their cards at level 3. False when the game ended before.
bool ReachMiddleOfGame(testing::RecordingHost &host, MatchEngine &engine, int32_t contract)
{
    ProgramGlobal &g = Global();
    g.PartnersMode = 1;
    g.CrazyMode = Truth(contract == GameCrasy);
    g.PlayersLevels = {3, 3, 3, 3};
    engine.NewPlayers();
    for (int16_t seat = 0; seat < 4; ++seat) {
        auto mind = std::make_shared<FixedContractMind>(seat, contract);
        mind->IamHuman = Truth(seat == 0);
        g.PlayersMindsSlot[seat] = mind;
    }
    host.timeOfDay = 40000;
    engine.StartMatch();
    testing::MatchDriver driver(engine);
    driver.humanCard = [] { return Global().PlayersMinds(0).YourTurn(); };
    auto reached = [&g] {
        return g.GameRunning && g.PassIndex >= 6 && g.CurrentPlayer == 0 && !g.WaitingForClick;
    };
    while (!reached() && g.GameIndex == 0 && driver.Step()) {
    }
    return reached() && g.GameIndex == 0;
}

void TrickDecision(benchmark::State &state, int32_t contract)
{
    ResetProgramGlobal();
    testing::RecordingHost host;
    MatchEngine engine(host);
    if (!ReachMiddleOfGame(host, engine, contract)) {
        state.SkipWithError("the game ended before its middle");
        return;
    }
    PlayerMind &seat = Global().PlayersMinds(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(seat.YourTurn());
    }
    ResetProgramGlobal();
}

void BM_YourTurnMiddleOfDinar(benchmark::State &state)
{
    TrickDecision(state, GameDinar);
}
BENCHMARK(BM_YourTurnMiddleOfDinar);

void BM_YourTurnMiddleOfCrazy(benchmark::State &state)
{
    TrickDecision(state, GameCrasy);
}
BENCHMARK(BM_YourTurnMiddleOfCrazy);

void BM_ChooseContract(benchmark::State &state)
{
    ResetProgramGlobal();
    testing::RecordingHost host;
    MatchEngine engine(host);
    engine.NewPlayers();
    engine.DealFromSeed(40000, 0);
    PlayerMind &owner = Global().PlayersMinds(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerMindTestAccess::ChooseContract(owner));
    }
    ResetProgramGlobal();
}
BENCHMARK(BM_ChooseContract);

} // namespace
} // namespace ulvo
