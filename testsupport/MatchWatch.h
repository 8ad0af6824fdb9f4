#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ulvo {
class MatchEngine;
struct game;
struct Pass;
struct TrickCard;
} // namespace ulvo

// Follows a running match through the record and the calls out of the core: writes every event
// to the transcript and checks the invariants as it goes. Observe() catches up with the cards
// registered since the last call; the host and the seats call it at every call out of the core,
// so no card goes by unseen.
namespace ulvo::testing {

struct MatchOutcome;
class MatchTranscript;

class MatchWatch
{
public:
    MatchWatch(MatchEngine &engine, MatchTranscript &transcript, MatchOutcome &outcome);

    void Observe();
    // A deal may have happened: reports it once per new set of hands.
    void HandsShown();
    void ContractAnswered(int16_t owner, int32_t choice, const std::map<int32_t, double> &marks);
    void RedealAnswered(int16_t seat, bool answer);
    void GameEnded();
    void MatchEnded();
    // After the last event: the match must have ended with four sets, each contract once.
    void Finish();
    void Fault(const std::string &what);

private:
    void StartGame(const std::shared_ptr<game> &current);
    void CardRegistered(const std::vector<TrickCard> &trick, int position);
    void CheckCard(int16_t seat, int32_t card, const std::vector<TrickCard> &trick, int position);
    bool CanLayInLayout(int16_t seat) const;
    void PassClosed(const Pass &pass);
    std::array<int, 4> ExpectedGameGains(const game &finished);

    MatchEngine &engine_;
    MatchTranscript &transcript_;
    MatchOutcome &outcome_;
    std::shared_ptr<game> game_;
    int passesDone_ = 0;
    int entriesSeen_ = 0;
    std::array<bool, 53> laid_{};
    std::array<int16_t, 4> scoresAtGameStart_{};
    const void *lastHands_ = nullptr;
};

} // namespace ulvo::testing
