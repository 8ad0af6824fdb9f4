// ChooseCard: the card a seat lays, the highest rated of its playable cards.
#include "engine/CardCodes.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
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

TrickFacts ReadTrick(const PlayerCards &playable)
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
        for (const auto &colour : playable.myCards) {
            for (const auto &card : colour->myColorCards) {
                if (GetColorOf(card->myIs) != trick[0].ColorCode) {
                    facts.CannotFollow = kTrue;
                }
            }
        }
    }
    return facts;
}

} // namespace

std::shared_ptr<PlayerCards> PlayerMind::BuildPlayableCards()
{
    auto playable = std::make_shared<PlayerCards>();
    for (int32_t colour : PlayableOrder) {
        auto cards = std::make_shared<ColorCollection>();
        cards->myColor = colour;
        playable->myCards.Add(cards, ColorName(colour));
    }
    for (const auto &colour : Global().PlayersCards(MyNbr).myCards) {
        for (const auto &card : colour->myColorCards) {
            if (CheckCardAllowed(MyNbr, card->myIs) && !card->myPlayed) {
                card->myColor = colour->myColor;
                playable->myCards.Item(ColorName(colour->myColor))->myColorCards.Add(card);
            }
        }
    }
    return playable;
}

int32_t PlayerMind::ChooseCard()
{
    const ProgramGlobal &g = Global();
    auto playable = BuildPlayableCards();
    TrickFacts trick;
    if (g.CurrentGameType == GameRens) {
        trick = ReadLayoutWishes(MyNbr);
    } else {
        ResetKnowledge(MyNbr);
        RebuildFromHistory(MyNbr);
        trick = ReadTrick(*playable);
    }
    double best = -1e20;
    std::shared_ptr<OneCard> chosen;
    for (const auto &colour : playable->myCards) {
        for (const auto &card : colour->myColorCards) {
            const double rating =
                g.CurrentGameType == GameCrasy
                    ? RateCrazyCard(*card, trick.CannotFollow, trick.TrickCount, trick.KingOfHeartsShed)
                    : RateCard(g.CurrentGameType, *card, trick.CannotFollow, trick.TrickCount,
                               trick.RensByValue, trick.RensPick, trick.RensColor, trick.RensDirection,
                               trick.KingOfHeartsShed);
            if (rating >= best) {
                best = rating;
                chosen = card;
            }
        }
    }
    if (!chosen) {
        return 0;
    }
    if (MyNbr != 0 && !ReceivesOverLink()) {
        chosen->myPlayed = kTrue;
    }
    return chosen->myIs;
}

} // namespace ulvo
