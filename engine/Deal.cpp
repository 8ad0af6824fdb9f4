#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/Hands.h"
#include "engine/MatchEngine.h"
#include "engine/ProgramGlobal.h"
#include "engine/RemoteLink.h"
#include "engine/Rounding.h"
#include "engine/Truth.h"

#include <array>
#include <cmath>

namespace ulvo {

// The seed is the time of day in whole seconds. A deal begun in the same second as the one
// before it counts up GameTimerRepeat, which enters the seed, so it never repeats that deal;
// GameTimer and GameTimerRepeat together still reproduce every deal.
void MatchEngine::GarbelCards()
{
    ProgramGlobal &g = Global();
    const int32_t seed = ToInteger(host_.TimeOfDay());
    GameTimerRepeat = (dealtBefore_ && seed == GameTimer) ? GameTimerRepeat + 1 : 0;
    GameTimer = seed;
    dealtBefore_ = true;
    g.Random.Seed(GameTimer, GameTimerRepeat);
    DeleteStartCards();

    RemoteLink *link = g.RemotePlay ? g.Link : nullptr;
    if (link && !g.IamCaller) {
        link->FormGetCards();
    } else {
        DealLocally();
        if (link) {
            link->WaitUntil([&g] { return g.CanSend != 0; });
            link->FormSendCards();
        }
    }
    host_.UpdateHumanCardsDisplay();
}

void MatchEngine::DealFromSeed(int32_t seed, int32_t repeat)
{
    Global().Random.Seed(seed, repeat);
    DeleteStartCards();
    DealLocally();
}

// Draws the 52 cards one by one (a card already taken is drawn again) and hands them out in seat
// order, starting with seat 0.
void MatchEngine::DealLocally()
{
    UniformRandom &random = Global().Random;
    auto draw = [&random] {
        return static_cast<int32_t>(std::floor(static_cast<double>(random.Next()) * CardsInDeck)) + 1;
    };
    std::array<bool, CardsInDeck + 1> taken{};
    int16_t seat = 0;
    int32_t card = draw();
    for (int i = 0; i < CardsInDeck; ++i) {
        while (taken[card]) {
            card = draw();
        }
        taken[card] = true;
        DealtCards[i] = card;
        AddACardToPlayerCards(card, seat, GetColorOf(card));
        seat = static_cast<int16_t>((seat + 1) % SeatCount);
    }
}

std::vector<int32_t> MatchEngine::DealtHand(int16_t seat) const
{
    std::vector<int32_t> hand;
    for (size_t i = seat; i < DealtCards.size(); i += SeatCount) {
        hand.push_back(DealtCards[i]);
    }
    return hand;
}

void MatchEngine::PromptRegarbel()
{
    host_.ArabicMsgBox("New cards distribution!", MsgBoxOkOnly, "Ulvo 2000");
}

} // namespace ulvo
