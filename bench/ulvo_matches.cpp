// Plays whole matches with four computed seats and writes their transcripts as JSON Lines: a
// tool for tests and analysis, not part of the game.
#include "testsupport/HeadlessMatch.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Printed to standard error whenever Parse rejects the command line.
constexpr const char *kUsage =
    "usage: ulvo_matches [--matches N] [--seed S] [--crazy 0|1] [--partners 1|2] [--show-twos 0|1]\n"
    "                    [--no-excuse 0|1] [--levels L1,L2,L3] [--out FILE]\n"
    "Plays N matches (default 1) seeded S, S+1, ... (default 1) and writes their transcripts to FILE\n"
    "(default: standard output). Levels: 1 Weak, 2 Medium, 3 Smart for seats 1..3 (default 3,3,3).\n";

// An empty `out` means the transcripts go to standard output.
struct Arguments
{
    int matches = 1;
    ulvo::testing::MatchOptions options;
    std::string out;
};

// Accepts exactly three comma-separated levels, each from 1 to 3: "3,2,1" passes, "3,2" fails the
// stream, "3,2,1x" fails the peek and "4,3,3" fails the range. Values read before a failure stay
// in `levels`, but the whole command line is then rejected.
bool ParseLevels(const std::string &text, std::array<int32_t, 3> &levels)
{
    std::istringstream in(text);
    char comma1 = 0;
    char comma2 = 0;
    in >> levels[0] >> comma1 >> levels[1] >> comma2 >> levels[2];
    bool valid = in && comma1 == ',' && comma2 == ',' && in.peek() == EOF;
    for (int32_t level : levels) {
        valid = valid && level >= 1 && level <= 3;
    }
    return valid;
}

// The whole text must be one decimal number: "12x" fails on *end and "" fails on end == text.
// strtol clamps an overflow to LONG_MAX, which is above every `high` used here, so it is rejected
// too.
bool ParseNumber(const char *text, long low, long high, long &value)
{
    char *end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

// A numeric option: its name, its range, and where it goes.
struct NumberOption
{
    const char *name;
    long low;
    long high;
    // The setters capture Parse's `arguments` by reference, so they are only valid during Parse.
    std::function<void(long)> set;
};

bool Parse(int argc, char **argv, Arguments &arguments)
{
    auto &o = arguments.options;
    const NumberOption numbers[] = {
        {"--matches", 1, 10000000, [&](long v) { arguments.matches = static_cast<int>(v); }},
        {"--seed", 0, 2000000000, [&](long v) { o.seed = static_cast<uint32_t>(v); }},
        {"--crazy", 0, 1, [&](long v) { o.CrazyMode = static_cast<int16_t>(v); }},
        {"--partners", 1, 2, [&](long v) { o.PartnersMode = static_cast<int32_t>(v); }},
        {"--show-twos", 0, 1, [&](long v) { o.ShowTwos = static_cast<int16_t>(v); }},
        {"--no-excuse", 0, 1, [&](long v) { o.NoExcuseGarbel = static_cast<int16_t>(v); }},
    };
    // Names and values come in pairs, and a trailing name without a value is never read. With
    // "--seed 5 --out" (argc 4) only the first pair is handled, and the argc check below rejects
    // the call.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char *value = argv[i + 1];
        bool known = false;
        bool valid = true;
        if (name == "--out") {
            known = true;
            arguments.out = value;
        } else if (name == "--levels") {
            known = true;
            valid = ParseLevels(value, o.PlayersLevels);
        }
        // Also runs after --out or --levels; no numeric name matches those, so `known` and `valid`
        // are kept.
        for (const NumberOption &option : numbers) {
            long number = 0;
            if (name == option.name) {
                known = true;
                valid = ParseNumber(value, option.low, option.high, number);
                if (valid) {
                    option.set(number);
                }
            }
        }
        // One unknown name or bad value rejects the whole line. A repeated option simply
        // overwrites the earlier value.
        if (!known || !valid) {
            return false;
        }
    }
    return argc % 2 == 1;
}

// Says that `name` could not be written, with the reason in errno (cleared before each step that
// writes), and gives the exit status.
int CannotWrite(const std::string &name)
{
    // A stream can fail without setting errno; the cleared errno then selects the generic text.
    std::cerr << "ulvo_matches: cannot write " << name << ": "
              << (errno ? std::strerror(errno) : "write error") << "\n";
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::cerr << kUsage;
        return 2;
    }
    std::ofstream file;
    if (!arguments.out.empty()) {
        // Cleared so that a failed open reports its own cause, such as ENOENT for a missing
        // folder, not a stale one.
        errno = 0;
        file.open(arguments.out);
        if (!file) {
            return CannotWrite(arguments.out);
        }
    }
    // `file` is only opened for --out and lives until main returns, so the reference stays valid
    // for every match.
    std::ostream &out = arguments.out.empty() ? std::cout : file;
    const std::string outName = arguments.out.empty() ? "standard output" : arguments.out;
    int broken = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < arguments.matches; ++i) {
        // Cleared for each match, so a failed flush reports the error from this match.
        errno = 0;
        const auto outcome = ulvo::testing::PlayHeadlessMatch(arguments.options, &out);
        // Flushing after every match catches a failing device before the next match is played. The
        // program then stops at once with status 1 and prints no summary.
        if (!out.flush()) {
            return CannotWrite(outName);
        }
        // A match that did not finish or reported faults counts as broken; only its first fault is
        // printed.
        if (!outcome.finished || !outcome.faults.empty()) {
            ++broken;
            std::cerr << "seed " << arguments.options.seed << ": "
                      << (outcome.faults.empty() ? "the match did not end" : outcome.faults.front()) << "\n";
        }
        // Seeds are consecutive: --seed 5 --matches 3 plays 5, 6 and 7. The largest seed plus the
        // largest count still fits in uint32_t.
        ++arguments.options.seed;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The summary goes to standard error, so standard output holds only transcripts.
    std::cerr << arguments.matches << " matches, " << broken << " broken, " << elapsed.count() << " s\n";
    // 0 when every match was sound, 1 when any was broken or a write failed, 2 for bad arguments.
    return broken == 0 ? 0 : 1;
}
