/*
 * Writes match events as JSON Lines: one object per line, each tagged with an "ev" key, to the
 * stream given at construction. Every method checks for a null stream first and writes nothing in
 * that case. JsonArray formats lists of numbers and JsonDouble formats contract marks. The order
 * of the lines is the order in which the caller reports the events.
 */
#include "testsupport/MatchTranscript.h"

#include "testsupport/HeadlessMatch.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace ulvo::testing {

namespace {

// std::to_string formats each value, so ranges of integers print as plain numbers. A comma goes
// before every value after the first, so {3,3,3} gives "[3,3,3]" and an empty range gives "[]".
template <class Range> std::string JsonArray(const Range &values)
{
    std::string text = "[";
    for (const auto &value : values) {
        if (text.size() > 1) {
            text += ',';
        }
        text += std::to_string(value);
    }
    return text + "]";
}

// Shortest text that reads back as the same double.
std::string JsonDouble(double value)
{
    char text[32];
    // Seventeen significant digits are enough for any double to read back exactly; 0.1 prints as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

// The flag options are written as 0 or 1 whatever their stored value, so a CrazyMode of 2 appears
// as 1.
void MatchTranscript::Match(const MatchOptions &options)
{
    if (!out_) {
        return;
    }
    *out_ << "{\"ev\":\"match\",\"seed\":" << options.seed << ",\"CrazyMode\":" << (options.CrazyMode ? 1 : 0)
          << ",\"PartnersMode\":" << options.PartnersMode << ",\"ShowTwos\":" << (options.ShowTwos ? 1 : 0)
          << ",\"NoExcuseGarbel\":" << (options.NoExcuseGarbel ? 1 : 0)
          << ",\"PlayersLevels\":" << JsonArray(options.PlayersLevels) << "}\n";
}

void MatchTranscript::Deal(int32_t GameTimer, int32_t GameTimerRepeat,
                           const std::array<std::vector<int32_t>, 4> &hands)
{
    if (!out_) {
        return;
    }
    *out_ << "{\"ev\":\"deal\",\"GameTimer\":" << GameTimer << ",\"GameTimerRepeat\":" << GameTimerRepeat
          << ",\"hands\":[";
    // The hands are written as a nested array in seat order, with a comma before every hand but
    // the first.
    for (size_t seat = 0; seat < hands.size(); ++seat) {
        *out_ << (seat ? "," : "") << JsonArray(hands[seat]);
    }
    *out_ << "]}\n";
}

void MatchTranscript::Contract(int set, int game, int owner, int32_t choice,
                               const std::map<int32_t, double> &marks)
{
    if (!out_) {
        return;
    }
    *out_ << "{\"ev\":\"contract\",\"set\":" << set << ",\"game\":" << game << ",\"owner\":" << owner
          << ",\"choice\":" << choice << ",\"marks\":{";
    bool first = true;
    // JSON object keys must be strings, so each contract number is quoted. The map yields its keys
    // in ascending order, which keeps lines comparable between runs.
    for (const auto &[contract, mark] : marks) {
        *out_ << (first ? "" : ",") << '"' << contract << "\":" << JsonDouble(mark);
        first = false;
    }
    *out_ << "}}\n";
}

// The answer is written as a JSON boolean, not as 0 or 1.
void MatchTranscript::Redeal(int seat, bool answer)
{
    if (out_) {
        *out_ << "{\"ev\":\"redeal\",\"seat\":" << seat << ",\"answer\":" << (answer ? "true" : "false")
              << "}\n";
    }
}

void MatchTranscript::Card(int seat, int32_t card)
{
    if (out_) {
        *out_ << "{\"ev\":\"card\",\"seat\":" << seat << ",\"card\":" << card << "}\n";
    }
}

// The four cards are written in array order, followed by the winning seat.
void MatchTranscript::Pass(const std::array<int32_t, 4> &cards, int winner)
{
    if (out_) {
        *out_ << "{\"ev\":\"pass\",\"cards\":" << JsonArray(cards) << ",\"winner\":" << winner << "}\n";
    }
}

// The scores and places are written exactly as given, so a later line shows the running totals
// after that game.
void MatchTranscript::GameEnd(int32_t type, const std::array<int16_t, 4> &PlayersScores,
                              const std::array<int16_t, 2> &TeamScores, const std::array<int16_t, 4> &places)
{
    if (out_) {
        *out_ << "{\"ev\":\"game_end\",\"type\":" << type << ",\"PlayersScores\":" << JsonArray(PlayersScores)
              << ",\"TeamScores\":" << JsonArray(TeamScores) << ",\"places\":" << JsonArray(places) << "}\n";
    }
}

// Only the final scores are written; the match line at the top already holds the options.
void MatchTranscript::MatchEnd(const std::array<int16_t, 4> &PlayersScores,
                               const std::array<int16_t, 2> &TeamScores)
{
    if (out_) {
        *out_ << "{\"ev\":\"match_end\",\"PlayersScores\":" << JsonArray(PlayersScores)
              << ",\"TeamScores\":" << JsonArray(TeamScores) << "}\n";
    }
}

} // namespace ulvo::testing
