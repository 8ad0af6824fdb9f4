#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

// A whole match written as JSON Lines, one event object a line, for analysis and for comparing
// runs: the options, every deal, contract answer, redeal answer, card, closed pass, game end
// and the match end.
namespace ulvo::testing {

struct MatchOptions;

class MatchTranscript
{
public:
    // Writes nothing when out is null.
    explicit MatchTranscript(std::ostream *out) : out_(out) {}

    void Match(const MatchOptions &options);
    // GameTimer and GameTimerRepeat seed the deal (MatchEngine::DealFromSeed deals it again);
    // hands: per seat its 13 cards in the order they were dealt.
    void Deal(int32_t GameTimer, int32_t GameTimerRepeat, const std::array<std::vector<int32_t>, 4> &hands);
    // marks: the owner's mark of every candidate contract (empty when none is logged).
    void Contract(int set, int game, int owner, int32_t choice, const std::map<int32_t, double> &marks);
    void Redeal(int seat, bool answer);
    void Card(int seat, int32_t card);
    void Pass(const std::array<int32_t, 4> &cards, int winner);
    void GameEnd(int32_t type, const std::array<int16_t, 4> &PlayersScores,
                 const std::array<int16_t, 2> &TeamScores, const std::array<int16_t, 4> &places);
    void MatchEnd(const std::array<int16_t, 4> &PlayersScores, const std::array<int16_t, 2> &TeamScores);

private:
    std::ostream *out_;
};

} // namespace ulvo::testing
