// Every card decision of real matches at level 3, per contract (median and 99th percentile, the
// first trick on its own), and whole matches against a floor of seats that lay their first
// legal card. Nothing is drawn or checked: the host answers and returns at once.
#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/MatchDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace ulvo {

namespace {

using Clock = std::chrono::steady_clock;

// The window's side: nothing shown, questions answered yes, the person's contract computed.
class SilentHost : public GameHost
{
public:
    explicit SilentHost(double seed) : seed_(seed) {}
    void UpdateArt(int32_t, int32_t, int16_t) override {}
    void UpdateSound(int32_t) override {}
    void UpdateHumanCardsDisplay() override {}
    void HideHandCard(int) override {}
    void SetStatusText(const std::string &) override {}
    void ShowScoreLabels(const std::string &, const std::string &) override {}
    int ArabicMsgBox(const std::string &, int style, const std::string &) override
    {
        return style == MsgBoxYesNo ? MsgBoxResultYes : MsgBoxResultOk;
    }
    void SystemMsgBox(const std::string &) override {}
    int32_t SelectGame(const std::vector<int16_t> &) override
    {
        PlayerMind computed;
        return computed.WhatsYourGame();
    }
    void Pause(int) override {}
    double TimeOfDay() override { return seed_; }

private:
    double seed_;
};

// Card decision times in nanoseconds, per contract 1..6, all and first trick only.
struct DecisionTimes
{
    std::array<std::vector<double>, 7> all;
    std::array<std::vector<double>, 7> firstTrick;
};

// A computed seat whose card decisions are timed.
class TimedMind : public PlayerMind
{
public:
    TimedMind(int16_t seat, DecisionTimes &times) : times_(times)
    {
        MyNbr = seat;
        IamHuman = Truth(seat == 0);
    }
    int32_t YourTurn() override
    {
        const ProgramGlobal &g = Global();
        const int32_t contract = g.CurrentGameType;
        const bool firstTrick = g.PassIndex == 0;
        const auto start = Clock::now();
        const int32_t card = PlayerMind::YourTurn();
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        times_.all[contract].push_back(ns);
        if (firstTrick) {
            times_.firstTrick[contract].push_back(ns);
        }
        return card;
    }

private:
    DecisionTimes &times_;
};

// A seat that lays the first legal card of its hand: the floor of a match's cost.
class FirstLegalMind : public PlayerMind
{
public:
    explicit FirstLegalMind(int16_t seat)
    {
        MyNbr = seat;
        IamHuman = Truth(seat == 0);
    }
    int32_t YourTurn() override
    {
        for (const auto &colour : Global().PlayersCards(MyNbr).myCards) {
            for (const auto &card : colour->myColorCards) {
                if (!card->myPlayed && CheckCardAllowed(MyNbr, card->myIs)) {
                    card->myPlayed = Truth(MyNbr != 0); // the person's card is marked by the engine
                    return card->myIs;
                }
            }
        }
        return 0;
    }
};

std::shared_ptr<PlayerMind> ComputedMind(int16_t seat)
{
    auto mind = std::make_shared<PlayerMind>();
    mind->MyNbr = seat;
    mind->IamHuman = Truth(seat == 0);
    return mind;
}

struct MatchSetup
{
    int16_t crazy = 0;
    int32_t partners = 1;
    uint32_t seed = 1;
};

// Plays one whole match; makeMind gives the player object of each seat.
template <class MakeMind> void PlayMatch(const MatchSetup &setup, MakeMind makeMind)
{
    ResetProgramGlobal();
    ProgramGlobal &g = Global();
    g.CrazyMode = setup.crazy;
    g.PartnersMode = setup.partners;
    g.PlayersNames = {"You", "Right", "Front", "Left"};
    g.PlayersLevels = {0, 3, 3, 3};
    SilentHost host(setup.seed);
    MatchEngine engine(host);
    engine.NewPlayers();
    for (int16_t seat = 0; seat < SeatCount; ++seat) {
        g.PlayersMindsSlot[seat] = makeMind(seat);
    }
    engine.StartMatch();
    testing::MatchDriver driver(engine);
    driver.humanCard = [] { return Global().PlayersMinds(0).YourTurn(); };
    driver.RunToEnd();
    ResetProgramGlobal();
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Each iteration plays one match (partners and no partners in turn) and times its decisions;
// the figures are those of the decisions of the one contract.
void BM_Decisions(benchmark::State &state)
{
    const auto contract = static_cast<int32_t>(state.range(0));
    MatchSetup setup;
    setup.crazy = Truth(contract == GameCrasy || state.range(1) != 0);
    setup.seed = 20000;
    DecisionTimes times;
    for (auto _ : state) {
        setup.partners = setup.seed % 2 == 0 ? 1 : 2;
        PlayMatch(setup, [&](int16_t seat) { return std::make_shared<TimedMind>(seat, times); });
        ++setup.seed;
    }
    const std::vector<double> &all = times.all[contract];
    state.counters["decisions"] = static_cast<double>(all.size());
    state.counters["median_us"] = Percentile(all, 0.5) / 1000;
    state.counters["p99_us"] = Percentile(all, 0.99) / 1000;
    state.counters["first_trick_median_us"] = Percentile(times.firstTrick[contract], 0.5) / 1000;
    state.counters["first_trick_p99_us"] = Percentile(times.firstTrick[contract], 0.99) / 1000;
    state.SetLabel(ToStringGame(contract) + (setup.crazy ? " (Crazy matches)" : ""));
}
BENCHMARK(BM_Decisions)
    ->ArgsProduct({{GameDinar, GameGirls, GameOld, GameLatch, GameRens}, {0}})
    ->Args({GameRens, 1})
    ->Args({GameCrasy, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Each iteration plays the same match twice, computed and with first-legal-card seats; the
// time is the computed match's, floor_ms the other's and ratio their quotient over the run.
void BM_MatchOverFloor(benchmark::State &state)
{
    MatchSetup setup;
    setup.crazy = static_cast<int16_t>(state.range(0));
    setup.seed = 30000;
    double computed = 0;
    double floor = 0;
    for (auto _ : state) {
        setup.partners = setup.seed % 2 == 0 ? 1 : 2;
        const auto start = Clock::now();
        PlayMatch(setup, ComputedMind);
        const auto middle = Clock::now();
        PlayMatch(setup, [](int16_t seat) { return std::make_shared<FirstLegalMind>(seat); });
        const auto end = Clock::now();
        const double one = std::chrono::duration<double>(middle - start).count();
        computed += one;
        floor += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(one);
        ++setup.seed;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? computed / floor : 0;
    state.SetLabel(setup.crazy ? "Crazy" : "normal");
}
BENCHMARK(BM_MatchOverFloor)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace ulvo
