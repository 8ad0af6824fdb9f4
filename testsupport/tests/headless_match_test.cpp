/*
 * Checks PlayHeadlessMatch from the outside. The outcome is tested over all 24 option
 * combinations, the transcript must be identical for the same seed, and it must hold one JSON
 * event per line with counts that agree with the outcome. Each deal line's two timer values must
 * deal the same hands again through a fresh MatchEngine. The helpers Lines and EventOf split a
 * transcript and name each line's event.
 */
#include "testsupport/HeadlessMatch.h"

#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "testsupport/GameSetup.h"
#include "testsupport/RecordingHost.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace ulvo::testing {
namespace {

// Joins the faults one per line so that a failing expectation prints all of them.
std::string Faults(const MatchOutcome &outcome)
{
    std::string text;
    for (const std::string &fault : outcome.faults) {
        text += fault + "\n";
    }
    return text;
}

// partners or not, normal or Crazy, one level for seats 1..3, redeal excuses on or off.
using Combination = std::tuple<int32_t, int16_t, int32_t, int16_t>;

class WholeMatchTest : public ::testing::TestWithParam<Combination>
{
};

TEST_P(WholeMatchTest, EndsWithFourSetsOfEveryContractAndNoBrokenInvariant)
{
    const auto [partners, crazy, level, noExcuse] = GetParam();
    // Three seeds each; the twos shown in the first and the third.
    for (uint32_t seed : {11u, 30010u, 61001u}) {
        MatchOptions options;
        // Adding the level makes each level play different deals from the same three base seeds.
        options.seed = seed + static_cast<uint32_t>(level);
        options.PartnersMode = partners;
        options.CrazyMode = crazy;
        options.NoExcuseGarbel = noExcuse;
        // Seeds 11 and 61001 are odd and so show the twos; 30010 is even and does not.
        options.ShowTwos = static_cast<int16_t>(seed % 2);
        SCOPED_TRACE("seed " + std::to_string(options.seed) + ", twos shown " +
                     std::to_string(options.ShowTwos));
        options.PlayersLevels = {level, level, level};
        const MatchOutcome outcome = PlayHeadlessMatch(options);
        EXPECT_TRUE(outcome.finished);
        EXPECT_TRUE(outcome.faults.empty()) << Faults(outcome);
        EXPECT_EQ(outcome.games, crazy ? 8 : 20);
        EXPECT_GE(outcome.deals, outcome.games);
        // Team 0 is seats 0 and 2.
        EXPECT_EQ(outcome.TeamScores[0], outcome.PlayersScores[0] + outcome.PlayersScores[2]);
    }
}

// This makes 2 × 2 × 3 × 2 = 24 instances, and each plays three matches.
INSTANTIATE_TEST_SUITE_P(Options, WholeMatchTest,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Values<int16_t>(0, 1),
                                            ::testing::Values(1, 2, 3), ::testing::Values<int16_t>(0, 1)));

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Returns the text between the prefix and the next quote, so {"ev":"deal",...} gives "deal". A
// line that does not start with the prefix or end with a brace is counted under its own label
// instead.
std::string EventOf(const std::string &line)
{
    const std::string prefix = "{\"ev\":\"";
    if (line.rfind(prefix, 0) != 0 || line.back() != '}') {
        return "(not an event object)";
    }
    return line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
}

TEST(MatchTranscriptTest, ASeedReplaysTheSameMatchLineForLine)
{
    MatchOptions options;
    options.seed = 4242;
    options.ShowTwos = 1;
    options.PlayersLevels = {1, 2, 3};
    std::ostringstream first;
    std::ostringstream second;
    // The same seed must give byte-identical transcripts, and the next seed must give a different
    // one.
    PlayHeadlessMatch(options, &first);
    PlayHeadlessMatch(options, &second);
    EXPECT_EQ(first.str(), second.str());
    options.seed = 4243;
    std::ostringstream other;
    PlayHeadlessMatch(options, &other);
    EXPECT_NE(first.str(), other.str());
}

TEST(MatchTranscriptTest, EveryEventOfTheMatchIsOneLine)
{
    MatchOptions options;
    options.seed = 777;
    options.PartnersMode = 2;
    std::ostringstream text;
    const MatchOutcome outcome = PlayHeadlessMatch(options, &text);
    const std::vector<std::string> lines = Lines(text.str());
    ASSERT_FALSE(lines.empty());
    std::map<std::string, int> counts;
    for (const std::string &line : lines) {
        ++counts[EventOf(line)];
    }
    // Options that are left unset appear here as their defaults: levels 3 for every computer seat
    // and every switch 0.
    EXPECT_EQ(lines.front(),
              "{\"ev\":\"match\",\"seed\":777,\"CrazyMode\":0,\"PartnersMode\":2,\"ShowTwos\":0,"
              "\"NoExcuseGarbel\":0,\"PlayersLevels\":[3,3,3]}");
    EXPECT_EQ(EventOf(lines.back()), "match_end");
    EXPECT_EQ(counts["(not an event object)"], 0);
    EXPECT_EQ(counts["match"], 1);
    EXPECT_EQ(counts["deal"], outcome.deals);
    EXPECT_EQ(counts["game_end"], 20);
    EXPECT_EQ(counts["card"], outcome.cards);
    EXPECT_GE(counts["contract"], 20);
    EXPECT_GE(counts["pass"], 20 * 4); // no game ends before its fourth pass
    // Each pass line must be matched by at least four card lines.
    EXPECT_LE(counts["pass"] * 4, counts["card"]);
    // The first contract line holds the marks of all five contracts.
    for (const std::string &line : lines) {
        if (EventOf(line) == "contract") {
            for (const char *key : {"\"1\":", "\"2\":", "\"3\":", "\"4\":", "\"5\":"}) {
                EXPECT_NE(line.find(key), std::string::npos) << line;
            }
            break;
        }
    }
}

// The seed of every deal, as the transcript gives it, deals the same hands again.
TEST(MatchTranscriptTest, EveryDealIsReproducedFromItsLineAlone)
{
    MatchOptions options;
    options.seed = 5150;
    std::ostringstream text;
    PlayHeadlessMatch(options, &text);

    // The headless match leaves the shared global state behind, so it is cleared before the deals
    // are replayed, and again at the end so that later tests start fresh.
    ResetProgramGlobal();
    RecordingHost host;
    MatchEngine engine(host);
    EnsureSeatPlayers();
    // GameTimer may be negative and GameTimerRepeat may not. The third group takes the rest of the
    // line up to the closing brace, which is the hands array.
    const std::regex deal(R"(\{"ev":"deal","GameTimer":(-?\d+),"GameTimerRepeat":(\d+),"hands":(.*)\})");
    int deals = 0;
    for (const std::string &line : Lines(text.str())) {
        if (EventOf(line) != "deal") {
            continue;
        }
        std::smatch fields;
        ASSERT_TRUE(std::regex_match(line, fields, deal)) << line;
        // The two numbers from the line are all the engine is given. DealtHand for each seat is
        // then rebuilt into the transcript's own form, [[...],[...],[...],[...]].
        engine.DealFromSeed(std::stoi(fields[1]), std::stoi(fields[2]));
        std::string hands = "[";
        for (int16_t seat = 0; seat < 4; ++seat) {
            hands += seat ? "," : "";
            hands += "[";
            for (int32_t card : engine.DealtHand(seat)) {
                // A comma goes before every card except the first one after an opening bracket, so
                // a seat holding 1 and 5 gives "[1,5]".
                hands += (hands.back() == '[' ? "" : ",") + std::to_string(card);
            }
            hands += "]";
        }
        EXPECT_EQ(fields[3].str(), hands + "]") << "deal " << deals;
        ++deals;
    }
    EXPECT_GE(deals, 20);
    ResetProgramGlobal();
}

} // namespace
} // namespace ulvo::testing
