/*
 * Follows a running match by reading the engine's record and the calls out of the core. It writes
 * cards, closed passes, deals, contracts, redeals and game ends to the transcript, and checks each
 * step against the hands and the rules. Each Observe call rebuilds the current game's passes in
 * play order and registers only the entries it has not seen yet. Between calls it keeps the game
 * being followed, the number of closed passes, the entries seen in the open pass, and laid_, which
 * marks the card codes laid in this game. GameEnded calls Observe first, then compares each seat's
 * score change with the gains the record implies. Finish checks the whole match once the last
 * event has passed.
 */
#include "testsupport/MatchWatch.h"

#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "player/GameKnowledge.h"
#include "player/PlayerMind.h"
#include "testsupport/HeadlessMatch.h"
#include "testsupport/MatchTranscript.h"

#include <algorithm>
#include <set>

namespace ulvo::testing {

namespace {

// Fault stops storing once this many reports are kept, so a broken run keeps its first reports and
// the list stays bounded.
constexpr size_t kMaxFaults = 20;

std::string SeatText(int16_t seat)
{
    return "seat " + std::to_string(seat);
}

// Looks up the colour by its name in the seat's hand, then the card by its name within that
// colour. Returns null when either lookup finds nothing.
const OneCard *HandCard(int16_t seat, int32_t card)
{
    auto colour = Global().PlayersCards(seat).myCards.Item(ColorName(GetColorOf(card)));
    return colour ? colour->myColorCards.Item(CardConstName(card)).get() : nullptr;
}

bool HoldsUnplayedOf(int16_t seat, int32_t colour)
{
    return Global().PlayersMinds(seat).GotAColorNotPlayed(colour) > 0;
}

// The penalty a trick contract charges for one closed pass; Crazy charges all four.
int PassPenalty(int32_t contract, const Pass &pass)
{
    if (contract != GameCrasy) {
        return GetPassScore(contract, pass);
    }
    return GetPassScore(GameDinar, pass) + GetPassScore(GameGirls, pass) + GetPassScore(GameLatch, pass) +
           GetPassScore(GameOld, pass);
}

// All that a trick contract (1 to 4, 6 Crazy) charges in one game, its 13 tricks played out or
// its penalties all taken: the figures of the rules, kept apart from the engine's own.
constexpr std::array<int, 7> kContractTotal = {0, 130, 100, 75, 195, 0, 500};

// Codes outside 1..6 give 0. Slot 5 is also 0, so the check in ExpectedGameGains never uses it.
// Example: contract code 4 gives 195.
int ContractTotal(int32_t contract)
{
    return contract >= 1 && contract <= 6 ? kContractTotal[contract] : 0;
}

// ExpectedGameGains indexes the result by seat, so entry i is the place field of seat i.
std::array<int16_t, 4> SetPlaces(const mySet &set)
{
    return {set.ZeroIs, set.OneIs, set.TwoIs, set.ThreeIs};
}

} // namespace

MatchWatch::MatchWatch(MatchEngine &engine, MatchTranscript &transcript, MatchOutcome &outcome)
    : engine_(engine), transcript_(transcript), outcome_(outcome)
{
}

// Each report is prefixed with the current set and game indices, as in "set 2 game 3: seat 1 ...".
// Once kMaxFaults reports are stored, further ones are dropped silently.
void MatchWatch::Fault(const std::string &what)
{
    if (outcome_.faults.size() < kMaxFaults) {
        outcome_.faults.push_back("set " + std::to_string(Global().SetIndex) + " game " +
                                  std::to_string(Global().GameIndex) + ": " + what);
    }
}

void MatchWatch::Observe()
{
    const ProgramGlobal &g = Global();
    // Checked on every observation: team 0 is seats 0 and 2, team 1 is seats 1 and 3.
    if (g.TeamScores[0] != g.PlayersScores[0] + g.PlayersScores[2] ||
        g.TeamScores[1] != g.PlayersScores[1] + g.PlayersScores[3]) {
        Fault("TeamScores are not the partners' sums");
    }
    auto current = CurrentGame();
    if (!current) {
        return;
    }
    // Compares pointers. A new game object resets the counters and laid_, so its first pass is
    // read from its first entry.
    if (current != game_) {
        StartGame(current);
    }
    std::vector<TrickCard> trick;
    // Passes are fetched 1-based, hence passesDone_ + 1. Entries below entriesSeen_ were
    // registered by an earlier call. Example: the last call saw 2 entries and n is now 3, so only
    // position 2 is registered.
    while (passesDone_ < current->passes.Count()) {
        const Pass &pass = *current->passes.Item(passesDone_ + 1);
        const int n = PassToPlayOrder(pass, trick);
        for (; entriesSeen_ < n; ++entriesSeen_) {
            CardRegistered(trick, entriesSeen_);
        }
        // A pass with fewer than SeatCount entries is still open. The loop stops without closing
        // it, and the next call resumes the same pass from entriesSeen_.
        if (n < SeatCount) {
            break;
        }
        // Each pass is closed exactly once, because passesDone_ moves past it and the next pass
        // starts again at entry 0.
        PassClosed(pass);
        ++passesDone_;
        entriesSeen_ = 0;
    }
}

void MatchWatch::StartGame(const std::shared_ptr<game> &current)
{
    game_ = current;
    passesDone_ = 0;
    entriesSeen_ = 0;
    laid_ = {};
}

void MatchWatch::CardRegistered(const std::vector<TrickCard> &trick, int position)
{
    const int16_t seat = trick[position].Seat;
    const int32_t card = trick[position].CardCode;
    transcript_.Card(seat, card);
    ++outcome_.cards;
    CheckCard(seat, card, trick, position);
}

void MatchWatch::CheckCard(int16_t seat, int32_t card, const std::vector<TrickCard> &trick, int position)
{
    // GameRens is treated as the layout game, where a white entry can be a pass and cards need
    // their neighbours. Following the led colour is checked only in the other contracts.
    const bool layout = game_->gameType == GameRens;
    // A white entry is allowed only in the layout game, and only while CanLayInLayout finds no
    // layable card. The early return means a white entry never sets laid_.
    if (card == mycnstWhite) {
        if (!layout) {
            Fault(SeatText(seat) + " laid no card in a trick contract");
        } else if (CanLayInLayout(seat)) {
            Fault(SeatText(seat) + " passed with a card it could lay");
        }
        return;
    }
    // Out-of-range codes return here, before laid_ is indexed with them.
    if (card < 1 || card > CardsInDeck) {
        Fault(SeatText(seat) + " laid card code " + std::to_string(card));
        return;
    }
    if (laid_[card]) {
        Fault(SeatText(seat) + " laid card " + std::to_string(card) + " a second time");
    }
    const OneCard *held = HandCard(seat, card);
    // By the time the trick shows a card, it must be in the seat's hand and already marked played
    // there.
    if (!held || !held->myPlayed) {
        Fault(SeatText(seat) + " laid card " + std::to_string(card) + " it does not hold as played");
    }
    // A card for which IsBoy holds may always be laid. Any other card needs the card named by
    // GetRensNeighbour to have been laid earlier in this game.
    if (layout && !IsBoy(card) && !laid_[GetRensNeighbour(card)]) {
        Fault(SeatText(seat) + " laid card " + std::to_string(card) + " before its neighbour");
    }
    // Position 0 is the leader and may lay anything. A later card of another colour is a fault
    // only while the seat still holds an unplayed card of the led colour.
    const int32_t led = trick[0].ColorCode;
    if (!layout && position > 0 && GetColorOf(card) != led && HoldsUnplayedOf(seat, led)) {
        Fault(SeatText(seat) + " did not follow the led colour with card " + std::to_string(card));
    }
    // Set even after a fault, so a code that appears again is reported as laid a second time.
    laid_[card] = true;
}

// Applies CheckCard's layout rule to every unplayed card of the seat and returns true at the first
// one that is a boy or whose neighbour is laid.
bool MatchWatch::CanLayInLayout(int16_t seat) const
{
    for (const auto &colour : Global().PlayersCards(seat).myCards) {
        for (const auto &card : colour->myColorCards) {
            if (!card->myPlayed && (IsBoy(card->myIs) || laid_[GetRensNeighbour(card->myIs)])) {
                return true;
            }
        }
    }
    return false;
}

void MatchWatch::PassClosed(const Pass &pass)
{
    transcript_.Pass({pass.p1, pass.p2, pass.p3, pass.p4}, GetPassWinner(pass));
}

void MatchWatch::HandsShown()
{
    ProgramGlobal &g = Global();
    // The address of seat 0's hands slot identifies a deal. If it equals the last one seen, these
    // hands were already reported and nothing is written.
    const void *hands = g.PlayersCardsSlot[0].get();
    if (hands == lastHands_) {
        return;
    }
    lastHands_ = hands;
    std::array<std::vector<int32_t>, 4> dealt;
    for (int16_t seat = 0; seat < SeatCount; ++seat) {
        dealt[seat] = engine_.DealtHand(seat);
        // Every card the engine reports as dealt must be found by CheckGotACard, and the hand's
        // AllCount must equal CardsPerColor.
        const bool held = std::all_of(dealt[seat].begin(), dealt[seat].end(),
                                      [seat](int32_t card) { return CheckGotACard(seat, card); });
        if (g.PlayersCards(seat).AllCount != CardsPerColor || !held) {
            Fault(SeatText(seat) + "'s hand is not the 13 cards dealt to it");
        }
    }
    transcript_.Deal(engine_.GameTimer, engine_.GameTimerRepeat, dealt);
    ++outcome_.deals;
}

void MatchWatch::ContractAnswered(int16_t owner, int32_t choice, const std::map<int32_t, double> &marks)
{
    const ProgramGlobal &g = Global();
    // Only the set's owner may be asked. marks is keyed by the candidate contracts, so a choice
    // missing from it is a fault. The answer is still written to the transcript.
    if (owner != g.SetOwner) {
        Fault(SeatText(owner) + " was asked for the contract of seat " + std::to_string(g.SetOwner) +
              "'s set");
    }
    if (!marks.count(choice)) {
        Fault(SeatText(owner) + " chose contract " + std::to_string(choice) + ", not a candidate");
    }
    transcript_.Contract(g.SetIndex, g.GameIndex, owner, choice, marks);
}

void MatchWatch::RedealAnswered(int16_t seat, bool answer)
{
    transcript_.Redeal(seat, answer);
}

// For the layout game, gains come from GetAddByRotator on each seat's place, after checking the
// places are 0..3 in some order. For the other contracts, each complete pass charges its penalty
// to its winner as a negative gain, and the taken penalties must add up to ContractTotal. Example:
// for contract code 3, a game ending after 60 penalty points reports "60 of 75".
std::array<int, 4> MatchWatch::ExpectedGameGains(const game &finished)
{
    std::array<int, 4> gains{};
    if (finished.gameType == GameRens) {
        const std::array<int16_t, 4> places = SetPlaces(*CurrentSet());
        std::array<int16_t, 4> sorted = places;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != std::array<int16_t, 4>{0, 1, 2, 3}) {
            Fault("the layout game's places are not 0..3");
        }
        for (int16_t seat = 0; seat < SeatCount; ++seat) {
            gains[seat] = engine_.GetAddByRotator(places[seat]);
        }
        return gains;
    }
    int eaten = 0;
    for (const auto &pass : finished.passes) {
        // A zero field marks a missing entry, so only passes with all four entries charge a
        // penalty.
        if (pass->p1 && pass->p2 && pass->p3 && pass->p4) {
            const int penalty = PassPenalty(finished.gameType, *pass);
            gains[GetPassWinner(*pass)] -= penalty;
            eaten += penalty;
        }
    }
    if (eaten != ContractTotal(finished.gameType)) {
        Fault("the game ended with " + std::to_string(eaten) + " of " +
              std::to_string(ContractTotal(finished.gameType)) + " penalty points taken");
    }
    return gains;
}

void MatchWatch::GameEnded()
{
    // Observes first, so the final trick's cards and its closed pass are registered before
    // scoring.
    Observe();
    ProgramGlobal &g = Global();
    auto finished = CurrentGame();
    if (!finished) {
        Fault("a game ended that the record does not hold");
        return;
    }
    const std::array<int, 4> gains = ExpectedGameGains(*finished);
    for (int16_t seat = 0; seat < SeatCount; ++seat) {
        // The gain is the score change since the previous game end. The baseline is updated after
        // the loop even on a mismatch, so one bad game does not fault every later one.
        if (g.PlayersScores[seat] - scoresAtGameStart_[seat] != gains[seat]) {
            Fault(SeatText(seat) + " scored " +
                  std::to_string(g.PlayersScores[seat] - scoresAtGameStart_[seat]) + " instead of " +
                  std::to_string(gains[seat]));
        }
    }
    scoresAtGameStart_ = g.PlayersScores;
    transcript_.GameEnd(finished->gameType, g.PlayersScores, g.TeamScores, SetPlaces(*CurrentSet()));
    ++outcome_.games;
}

void MatchWatch::MatchEnded()
{
    const ProgramGlobal &g = Global();
    // finished is the flag Finish requires. The final scores are copied here for the test to read.
    outcome_.finished = true;
    outcome_.PlayersScores = g.PlayersScores;
    outcome_.TeamScores = g.TeamScores;
    transcript_.MatchEnd(g.PlayersScores, g.TeamScores);
}

void MatchWatch::Finish()
{
    ProgramGlobal &g = Global();
    // The match must have reached MatchEnded and no longer be running. Otherwise the set checks
    // are skipped.
    if (!outcome_.finished || g.MatchRunning) {
        Fault("the match did not reach its end");
        return;
    }
    const Match &record = g.CurrentMatch();
    if (record.Sets.Count() != 4) {
        Fault("the match has " + std::to_string(record.Sets.Count()) + " sets");
    }
    // In Crazy mode a set plays only the layout game and Crazy; otherwise it plays five contracts.
    // Comparing multisets catches both a missing and a repeated contract: for example, {1,1,3,4,5}
    // differs from {1,2,3,4,5}.
    const std::set<int32_t> contracts =
        g.CrazyMode ? std::set<int32_t>{GameRens, GameCrasy}
                    : std::set<int32_t>{GameDinar, GameGirls, GameOld, GameLatch, GameRens};
    for (const auto &set : record.Sets) {
        std::multiset<int32_t> played;
        for (const auto &each : set->games) {
            played.insert(each->gameType);
        }
        if (played != std::multiset<int32_t>(contracts.begin(), contracts.end())) {
            Fault("a set did not play every contract once");
        }
    }
}

} // namespace ulvo::testing
