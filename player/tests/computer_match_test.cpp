// Whole matches played headless by the computer player: seats 1 to 3 compute their contracts and
// cards, seat 0 plays the card its own suggestion names.
#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/MatchDriver.h"
#include "testsupport/RecordingHost.h"
#include "testsupport/ScriptedMind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ulvo {
namespace {

// A computer seat whose every card is checked against the cards the rules allowed it.
class WatchedMind : public PlayerMind
{
public:
    explicit WatchedMind(int16_t seat) { MyNbr = seat; }

    std::vector<std::string> *faults = nullptr;

    int32_t YourTurn() override
    {
        const std::vector<int32_t> legal = testing::LegalCards(MyNbr);
        const int32_t card = PlayerMind::YourTurn();
        if (std::find(legal.begin(), legal.end(), card) == legal.end()) {
            faults->push_back("seat " + std::to_string(MyNbr) + " laid " + std::to_string(card));
        }
        return card;
    }
};

struct MatchSetting
{
    int32_t partnersMode;
    int16_t crazy;
    std::array<int32_t, 3> levels; // seats 1, 2, 3
    double timeOfDay;              // seeds the deals; each setting plays matches from a few
};

constexpr int MatchesPerSetting = 4;

class ComputerMatchTest : public ::testing::TestWithParam<MatchSetting>
{
protected:
    void SetUp() override { ResetProgramGlobal(); }
    void TearDown() override { ResetProgramGlobal(); }
};

// One match; returns the host's record of it.
void PlayMatch(const MatchSetting &setting, double timeOfDay, testing::RecordingHost &host,
               std::vector<std::string> &faults)
{
    ResetProgramGlobal();
    host.timeOfDay = timeOfDay;
    host.defaultAnswer = MsgBoxResultNo; // seat 0 keeps its cards when it could ask for new ones
    ProgramGlobal &g = Global();
    g.PartnersMode = setting.partnersMode;
    g.CrazyMode = setting.crazy;
    for (int seat = 1; seat <= 3; ++seat) {
        g.PlayersLevels[seat] = setting.levels[seat - 1];
    }
    MatchEngine engine(host);
    engine.NewPlayers();
    for (int16_t seat = 1; seat <= 3; ++seat) {
        auto mind = std::make_shared<WatchedMind>(seat);
        mind->faults = &faults;
        g.PlayersMindsSlot[seat] = mind;
    }
    testing::MatchDriver driver(engine);
    driver.humanCard = [] { return Global().PlayersMinds(0).YourTurn(); };
    engine.StartMatch();
    driver.RunToEnd(20000);
}

TEST_P(ComputerMatchTest, EveryGameEndsWithLegalCardsOnly)
{
    const MatchSetting setting = GetParam();
    for (int match = 0; match < MatchesPerSetting; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        testing::RecordingHost host;
        std::vector<std::string> faults;
        PlayMatch(setting, setting.timeOfDay + 1000 * match, host, faults);
        ProgramGlobal &g = Global();
        EXPECT_FALSE(g.MatchRunning);
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_EQ(host.CountCalls("SystemMsgBox"), 0) << "\"equal zero\" was shown";
        EXPECT_TRUE(host.ArtsOf(ArtRefuseCard).empty()) << "seat 0's suggestion was refused";
        EXPECT_EQ(host.ArtsOf(ArtGameEnd).size(), setting.crazy ? 8u : 20u);
        EXPECT_EQ(host.ArtsOf(ArtMatchEnd).size(), 1u);
        // Every set filed each contract of the match type once.
        ASSERT_EQ(g.CurrentMatch().Sets.Count(), 4);
        for (const auto &set : g.CurrentMatch().Sets) {
            std::vector<int32_t> types;
            for (const auto &played : set->games) {
                types.push_back(played->gameType);
            }
            std::sort(types.begin(), types.end());
            EXPECT_EQ(types,
                      setting.crazy ? std::vector<int32_t>({5, 6}) : std::vector<int32_t>({1, 2, 3, 4, 5}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    PartnersAndLevels, ComputerMatchTest,
    ::testing::Values(MatchSetting{1, kFalse, {1, 2, 3}, 30001}, MatchSetting{2, kFalse, {1, 2, 3}, 30002},
                      MatchSetting{1, kFalse, {3, 3, 3}, 45123}, MatchSetting{2, kFalse, {1, 1, 1}, 45124},
                      MatchSetting{1, kTrue, {2, 3, 1}, 51000}, MatchSetting{2, kTrue, {3, 1, 2}, 51001},
                      MatchSetting{1, kTrue, {2, 2, 2}, 600}, MatchSetting{2, kFalse, {2, 2, 2}, 601}));

} // namespace
} // namespace ulvo
