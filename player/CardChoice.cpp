// ChooseCard: the card a seat lays, the highest rated of its playable cards.
#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/DecisionFigures.h"
#include "player/GameKnowledge.h"
#include "player/PlayerMind.h"
#include "player/RensKnowledge.h"
#include "player/RensStrategy.h"

#include <vector>

namespace ulvo {

namespace {

// Playable cards are filed in this colour order, which is also the order they are rated in.
constexpr int32_t PlayableOrder[] = {ColorBaston, ColorDinar, ColorHart, ColorSbat};

// The facts of the table that every rating of this decision shares: the trick in the trick
// contracts, the strategy's wishes in the layout game; the others stay 0.
struct TrickFacts
{
    int16_t TrickCount = 0;
    int16_t CannotFollow = 0;
    int16_t KingOfHeartsShed = 0;
    int32_t RensColor = 0;
    double RensDirection = 0;
    int16_t RensByValue = 0;
    int32_t RensPick = 0;
};

TrickFacts ReadLayoutWishes(int16_t seat)
{
    TrickFacts facts;
    facts.RensColor = RensChooseColor(seat, facts.RensDirection, facts.RensByValue);
    RensRebuildKnowledge();
    facts.RensPick = RensBestCard(seat);
    return facts;
}

TrickFacts ReadTrick(const PlayableCards &playable)
{
    TrickFacts facts;
    std::vector<TrickCard> trick;
    facts.TrickCount = CurrentTrickInPlayOrder(trick);
    for (int i = 0; i < facts.TrickCount; ++i) {
        if (trick[i].CardCode == mycnstOldHart && trick[i].OffColor) {
            facts.KingOfHeartsShed = kTrue;
        }
    }
    if (facts.TrickCount != 0) {
        for (const OneCard *card : playable) {
            if (GetColorOf(card->myIs) != trick[0].ColorCode) {
                facts.CannotFollow = kTrue;
            }
        }
    }
    return facts;
}

} // namespace

PlayableCards PlayerMind::BuildPlayableCards()
{
    PlayableCards playable;
    const PlayerCards &hand = Global().PlayersCards(MyNbr);
    const CardsInGame laid;
    for (int32_t colour : PlayableOrder) {
        for (const auto &cards : hand.myCards) {
            if (cards->myColor != colour) {
                continue;
            }
            for (const auto &card : cards->myColorCards) {
                if (CheckCardAllowed(MyNbr, card->myIs, laid) && !card->myPlayed) {
                    card->myColor = colour;
                    playable.Add(card.get());
                }
            }
        }
    }
    return playable;
}

OneCard *PlayerMind::BestRatedCard(const PlayableCards &playable)
{
    const ProgramGlobal &g = Global();
    TrickFacts trick;
    if (g.CurrentGameType != GameRens) {
        ResetKnowledge(MyNbr);
        RebuildFromHistory(MyNbr);
    }
    // Everything the ratings read stays as it is until the card is chosen.
    const DecisionScope figures(MyNbr);
    trick = g.CurrentGameType == GameRens ? ReadLayoutWishes(MyNbr) : ReadTrick(playable);
    double best = -1e20;
    OneCard *chosen = nullptr;
    for (OneCard *card : playable) {
        const double rating =
            g.CurrentGameType == GameCrasy
                ? RateCrazyCard(*card, trick.CannotFollow, trick.TrickCount, trick.KingOfHeartsShed)
                : RateCard(g.CurrentGameType, *card, trick.CannotFollow, trick.TrickCount, trick.RensByValue,
                           trick.RensPick, trick.RensColor, trick.RensDirection, trick.KingOfHeartsShed);
        if (rating >= best) {
            best = rating;
            chosen = card;
        }
    }
    return chosen;
}

int32_t PlayerMind::ChooseCard()
{
    OneCard *chosen = BestRatedCard(BuildPlayableCards());
    if (!chosen) {
        return 0;
    }
    if (MyNbr != 0 && !ReceivesOverLink()) {
        chosen->myPlayed = kTrue;
    }
    return chosen->myIs;
}

} // namespace ulvo
