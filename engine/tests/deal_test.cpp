#include "EngineFixture.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/UniformRandom.h"

#include <array>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace ulvo;
namespace ts = ulvo::testing;

// Each seat's cards in the order its hand files them: colour collection by collection.
std::array<std::vector<int32_t>, 4> HandsInFilingOrder()
{
    std::array<std::vector<int32_t>, 4> hands;
    for (int seat = 0; seat < 4; ++seat) {
        for (const auto &colour : Global().PlayersCards(seat).myCards) {
            for (const auto &card : colour->myColorCards) {
                hands[seat].push_back(card->myIs);
            }
        }
    }
    return hands;
}

class Deal : public EngineTest
{
protected:
    void SetUp() override { ts::EnsureSeatPlayers(); }
};

TEST_F(Deal, EveryCardOnceThirteenEach)
{
    for (double time : {0.0, 1234.0, 86399.0}) {
        host.timeOfDay = time;
        engine->GarbelCards();
        std::array<int, 53> seen{};
        for (int seat = 0; seat < 4; ++seat) {
            const PlayerCards &hand = Global().PlayersCards(seat);
            EXPECT_EQ(hand.AllCount, 13);
            int held = 0;
            for (const auto &colour : hand.myCards) {
                held += colour->myColorCards.Count();
                for (const auto &card : colour->myColorCards) {
                    EXPECT_EQ(card->myColor, GetColorOf(card->myIs));
                    EXPECT_EQ(card->myPlayed, 0);
                    ++seen[card->myIs];
                }
            }
            EXPECT_EQ(held, 13);
        }
        for (int card = 1; card <= 52; ++card) {
            EXPECT_EQ(seen[card], 1) << card;
        }
    }
    EXPECT_EQ(host.CountCalls("HumanCards"), 3);
}

// The cards go out one at a time in seat order from seat 0; a hand files its colours in the order
// they first reached it and each colour's cards in the order dealt.
TEST_F(Deal, DealsInSeatOrderFromTheSeededGenerator)
{
    host.timeOfDay = 5000.2;
    engine->GarbelCards();
    EXPECT_EQ(engine->GameTimer, 5000);

    UniformRandom random;
    random.Seed(5000, 0);
    std::array<bool, 53> taken{};
    std::array<std::vector<int32_t>, 4> dealt;
    for (int i = 0; i < 52; ++i) {
        int32_t card = 0;
        do {
            card = static_cast<int32_t>(std::floor(static_cast<double>(random.Next()) * 52)) + 1;
        } while (taken[card]);
        taken[card] = true;
        dealt[i % 4].push_back(card);
    }
    for (auto &hand : dealt) {
        std::vector<int32_t> colourOrder;
        for (int32_t card : hand) {
            if (std::find(colourOrder.begin(), colourOrder.end(), GetColorOf(card)) == colourOrder.end()) {
                colourOrder.push_back(GetColorOf(card));
            }
        }
        std::stable_sort(hand.begin(), hand.end(), [&](int32_t a, int32_t b) {
            auto rank = [&](int32_t c) {
                return std::find(colourOrder.begin(), colourOrder.end(), GetColorOf(c));
            };
            return rank(a) < rank(b);
        });
    }
    EXPECT_EQ(HandsInFilingOrder(), dealt);
}

TEST_F(Deal, ReproducibleFromTheSeedAndNeverRepeatedInTheSameSecond)
{
    host.timeOfDay = 777.5; // a half goes to the even second
    engine->GarbelCards();
    EXPECT_EQ(engine->GameTimer, 778);
    EXPECT_EQ(engine->GameTimerRepeat, 0);
    const auto first = HandsInFilingOrder();

    host.timeOfDay = 778.4; // a redeal in the same second
    engine->GarbelCards();
    EXPECT_EQ(engine->GameTimer, 778);
    EXPECT_EQ(engine->GameTimerRepeat, 1);
    const auto second = HandsInFilingOrder();
    EXPECT_NE(second, first);

    engine->GarbelCards();
    EXPECT_EQ(engine->GameTimerRepeat, 2);
    EXPECT_NE(HandsInFilingOrder(), second);

    host.timeOfDay = 779;
    engine->GarbelCards();
    EXPECT_EQ(engine->GameTimerRepeat, 0);

    // What the engine recorded reproduces each deal.
    engine->DealFromSeed(778, 0);
    EXPECT_EQ(HandsInFilingOrder(), first);
    engine->DealFromSeed(778, 1);
    EXPECT_EQ(HandsInFilingOrder(), second);

    // A fresh program dealing in that second deals the first hands again.
    ResetProgramGlobal();
    ts::EnsureSeatPlayers();
    ts::RecordingHost otherHost;
    MatchEngine other(otherHost);
    otherHost.timeOfDay = 777.6;
    other.GarbelCards();
    EXPECT_EQ(HandsInFilingOrder(), first);
}

// The seeding is the standard seed sequence's, whatever the seed and the repeat count.
TEST_F(Deal, GeneratorSeedsAsTheStandardSeedSequence)
{
    const std::pair<int32_t, int32_t> seeds[] = {{0, 0},     {1, 0},   {5000, 0},
                                                 {86399, 3}, {-1, -1}, {123456789, 2}};
    for (const auto &[seed, repeat] : seeds) {
        UniformRandom random;
        random.Seed(seed, repeat);
        std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(repeat)};
        std::mt19937 standard(sequence);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(random.Next(), static_cast<float>(standard() >> 8) / 16777216.0f)
                << seed << " " << repeat;
        }
    }
}

TEST_F(Deal, GeneratorStaysInsideTheUnitInterval)
{
    UniformRandom random;
    random.Seed(1, 0);
    float low = 1;
    float high = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = random.Next();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LT(high, 1.0f);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST_F(Deal, OldHartExcuse)
{
    const struct
    {
        std::vector<int32_t> hearts;
        int16_t excuse;
    } cases[] = {
        {{14, 20}, -1}, {{14, 20, 21}, 0}, {{14, 26, 20}, -1}, {{14, 26, 20, 21}, 0}, {{14}, -1},
        {{20, 21}, 0},  {{}, 0},
    };
    for (const auto &c : cases) {
        ts::Hands fixed{c.hearts, {}, {}, {}};
        for (int32_t heart = 14; heart <= 26; ++heart) {
            if (std::find(c.hearts.begin(), c.hearts.end(), heart) == c.hearts.end()) {
                fixed[1].push_back(heart); // every other heart elsewhere
            }
        }
        ts::GiveHands(ts::CompleteHands(fixed));
        EXPECT_EQ(CheckOldCards(0), c.excuse) << c.hearts.size();
    }
}

TEST_F(Deal, LayoutGameExcuse)
{
    const struct
    {
        std::vector<int32_t> low;
        int16_t excuse;
    } cases[] = {
        {{12, 25, 38, 51}, -1}, // four Twos
        {{12, 25, 38, 50}, -1}, // three Twos and the Three of the fourth colour
        {{12, 25, 38}, 0},      // three Twos, nothing low in the fourth
        {{12, 25, 37, 50}, 0},  // two Twos and two Threes
        {{12, 11, 25, 38}, 0},  // a Three beside its own Two does not count
    };
    for (const auto &c : cases) {
        ts::Hands fixed{c.low, {}, {}, {}};
        for (int32_t card : {11, 12, 24, 25, 37, 38, 50, 51}) {
            if (std::find(c.low.begin(), c.low.end(), card) == c.low.end()) {
                fixed[1].push_back(card);
            }
        }
        ts::GiveHands(ts::CompleteHands(fixed));
        EXPECT_EQ(CheckRensCards(0), c.excuse) << c.low.size();
    }
}

TEST_F(Deal, PromptRegarbel)
{
    engine->PromptRegarbel();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "MsgBox New cards distribution!|0|Ulvo 2000");
}

} // namespace
