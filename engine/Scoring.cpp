#include "engine/CardCodes.h"
#include "engine/Contracts.h"
#include "engine/GameHost.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

#include <string>

namespace ulvo {

namespace {

void RecomputeTeamScores()
{
    ProgramGlobal &g = Global();
    g.TeamScores[0] = static_cast<int16_t>(g.PlayersScores[0] + g.PlayersScores[2]);
    g.TeamScores[1] = static_cast<int16_t>(g.PlayersScores[1] + g.PlayersScores[3]);
}

void AddToScore(int seat, int points)
{
    int16_t &score = Global().PlayersScores[seat];
    score = static_cast<int16_t>(score + points);
}

// The sum of penalties each trick contract can charge in one game; Crazy has no early end.
int16_t ContractTotal(int32_t contract)
{
    const ContractRow *row = ContractOf(contract);
    return row != nullptr ? row->total : -1;
}

} // namespace

void MatchEngine::UpdateScore()
{
    ProgramGlobal &g = Global();
    if (g.CurrentGameType == GameRens) {
        ScoreRensCard();
    } else if (g.CardsInPass == 3) {
        ScoreTrick();
    }
}

// A seat that has just laid its last card takes the next finishing place and its points.
void MatchEngine::ScoreRensCard()
{
    ProgramGlobal &g = Global();
    const int seat = g.CurrentPlayer;
    int16_t rotator = g.RensRotator;
    if (!g.PlayersMinds(seat).IamOutFromGame && g.PlayersCards(seat).PlayedCount == 13) {
        const int16_t points = GetAddByRotator(rotator);
        AddToScore(seat, points);
        UpdateMatchRecordForRens(rotator, static_cast<int16_t>(seat));
        rotator += 1;
        RecomputeTeamScores();
        g.RensTeamGain[seat % 2] = static_cast<int16_t>(g.RensTeamGain[seat % 2] - points);
    }
    if (rotator != g.RensRotator) {
        host_.UpdateSound(SoundFirstPlace + rotator - 1);
    }
    g.RensRotator = rotator;
    UpdateScoreDisplay();
}

// The fourth card of a trick: the trick's penalty goes to its taker. Crazy charges all four.
void MatchEngine::ScoreTrick()
{
    ProgramGlobal &g = Global();
    auto pass = CurrentPass();
    if (!pass) {
        return;
    }
    int16_t penalty = 0;
    if (g.CurrentGameType == GameCrasy) {
        for (int32_t contract : {GameDinar, GameGirls, GameLatch, GameOld}) {
            penalty = static_cast<int16_t>(penalty + GetPassScore(contract, *pass));
        }
    } else {
        penalty = GetPassScore(g.CurrentGameType, *pass);
    }
    g.EatenPoints = static_cast<int16_t>(g.EatenPoints + penalty);
    AddToScore(GetPassWinner(*pass), -penalty);
    RecomputeTeamScores();
    if (penalty != 0) {
        host_.UpdateSound(SoundTrickCost);
    }
    UpdateScoreDisplay();
}

int16_t MatchEngine::GetAddByRotator(int16_t Rotator) const
{
    switch (Rotator) {
    case 0:
        return 200;
    case 1:
        return 150;
    case 2:
        return 100;
    case 3:
        return 50;
    default:
        return 0;
    }
}

void MatchEngine::UpdateMatchRecordForRens(int16_t Rotator, int16_t CurrentPlayerNumber)
{
    if (auto set = CurrentSet()) {
        SetPlaceOfSeat(*set, CurrentPlayerNumber, Rotator);
    }
}

void MatchEngine::UpdateScoreDisplay()
{
    const ProgramGlobal &g = Global();
    if (g.PartnersMode == 1) {
        host_.ShowScoreLabels("Your Team Score", std::to_string(g.TeamScores[0]));
    } else {
        host_.ShowScoreLabels("Your Score", std::to_string(g.PlayersScores[0]));
    }
}

int16_t MatchEngine::CheckEatAbilityFinish()
{
    const ProgramGlobal &g = Global();
    if (g.CurrentGameType != GameRens) {
        return Truth(g.EatenPoints == ContractTotal(g.CurrentGameType));
    }
    if (g.PartnersMode == 1) {
        for (int winners = 0; winners < 2; ++winners) {
            const int losers = 1 - winners;
            if (g.RensTeamGain[winners] == -350 && g.RensTeamGain[losers] == 0) {
                GiveLastPlacesTo(losers);
                return kTrue;
            }
        }
    }
    return GiveFourthPlaceWhenThreeFinished();
}

namespace {

// The seat of this machine at which the calling machine's seat 0 sits: in remote play on the
// answering machine the remote person's seat (the deal is filed that way), otherwise 0.
int16_t CallersSeatZero()
{
    ProgramGlobal &g = Global();
    if (!g.RemotePlay || g.IamCaller) {
        return 0;
    }
    for (int16_t seat = 0; seat < SeatCount; ++seat) {
        if (g.PlayersMindsSlot[seat] && g.PlayersMindsSlot[seat]->IamRemote) {
            return seat;
        }
    }
    return 0;
}

} // namespace

// One partnership took first and second place: the other's seats are third and fourth, the
// lower seat number third, whatever cards they still hold. The seats are counted as the calling
// machine numbers them, so that in remote play both machines give the places to the same people.
void MatchEngine::GiveLastPlacesTo(int team)
{
    ProgramGlobal &g = Global();
    const int zero = CallersSeatZero();
    const bool teamSeatFirst = (team - zero + SeatCount) % SeatCount < 2;
    const auto third = static_cast<int16_t>(teamSeatFirst ? team : team + 2);
    const auto fourth = static_cast<int16_t>(teamSeatFirst ? team + 2 : team);
    g.TeamScores[team] = static_cast<int16_t>(g.TeamScores[team] + 150);
    AddToScore(third, 100);
    AddToScore(fourth, 50);
    UpdateMatchRecordForRens(2, third);
    UpdateMatchRecordForRens(3, fourth);
    UpdateScoreDisplay();
}

// When three seats have laid their hands, the remaining seat is fourth.
int16_t MatchEngine::GiveFourthPlaceWhenThreeFinished()
{
    ProgramGlobal &g = Global();
    int finished = 0;
    int remaining = 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (g.PlayersCards(seat).PlayedCount == 13) {
            ++finished;
        } else {
            remaining = seat;
        }
    }
    if (finished != 3) {
        return kFalse;
    }
    AddToScore(remaining, 50);
    UpdateMatchRecordForRens(3, static_cast<int16_t>(remaining));
    RecomputeTeamScores();
    UpdateScoreDisplay();
    return kTrue;
}

// A partnership can no longer get back to zero: even the most it could win in the layout games
// still to come (first and second place, 350 each) leaves it below.
int16_t MatchEngine::CheckDeadGame()
{
    const ProgramGlobal &g = Global();
    if (!g.GameRunning || g.PartnersMode != 1) {
        return kFalse;
    }
    int thisSet = 350;
    if (auto set = CurrentSet(); set && g.CurrentGameType != GameRens) {
        for (const auto &played : set->games) {
            if (played->gameType == GameRens) {
                thisSet = 0;
            }
        }
    }
    const int laterSets = 350 * (3 - g.SetIndex);
    return Truth(g.TeamScores[0] + laterSets + thisSet < 0 || g.TeamScores[1] + laterSets + thisSet < 0);
}

} // namespace ulvo
