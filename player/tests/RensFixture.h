#pragma once

// A layout-game position built by hand: four hands and the game's passes, laid turn by turn in
// the order the engine lays them (every pass starts at the set owner, who wins every pass).
#include "engine/CardCodes.h"
#include "engine/Hands.h"
#include "engine/ProgramGlobal.h"
#include "engine/Records.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace ulvo::testing {

// The card of a strength (1 two .. 10 jack .. 13 ace) and a colour 1..4.
constexpr int32_t Card(int32_t strength, int32_t colour)
{
    return (colour - 1) * CardsPerColor + (strength == 13 ? 13 : 13 - strength);
}

constexpr int32_t Dinar = ColorDinar, Hart = ColorHart, Sbat = ColorSbat, Baston = ColorBaston;
constexpr int32_t Two = 1, Three = 2, Four = 3, Five = 4, Six = 5, Seven = 6, Eight = 7, Nine = 8, Ten = 9,
                  Jack = 10, Queen = 11, King = 12, Ace = 13;
constexpr int32_t NoCard = mycnstWhite;

class RensFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgramGlobal();
        ProgramGlobal &g = Global();
        for (int16_t seat = 0; seat < SeatCount; ++seat) {
            auto mind = std::make_shared<PlayerMind>();
            mind->MyNbr = seat;
            mind->IamHuman = Truth(seat == 0);
            g.PlayersMindsSlot[seat] = mind;
        }
        g.PlayersLevels = {3, 3, 3, 3};
        g.PartnersMode = 1;
        g.CurrentGameType = GameRens;
        DeleteStartCards();
    }

    void TearDown() override { ResetProgramGlobal(); }

    // Deals the listed cards to a seat, in order.
    void Deal(int16_t seat, std::initializer_list<int32_t> cards)
    {
        for (int32_t card : cards) {
            AddACardToPlayerCards(card, seat, GetColorOf(card));
        }
    }

    // Opens the layout game with its first pass, led by the set owner.
    void StartGame(int16_t owner = 0)
    {
        ProgramGlobal &g = Global();
        auto set = std::make_shared<mySet>();
        set->PlayerNbr = owner;
        game_ = std::make_shared<game>();
        game_->gameType = GameRens;
        set->games.Add(game_, ToStringGame(GameRens));
        g.CurrentMatch().Sets.Add(set);
        g.SetIndex = 0;
        g.GameIndex = 0;
        g.SetOwner = owner;
        owner_ = owner;
        OpenPass();
    }

    // The seat to move lays a card (or NoCard for a turn without one); the turn moves on.
    void Lay(int32_t card)
    {
        ProgramGlobal &g = Global();
        SetCardOfSeat(*game_->passes.Item(game_->passes.Count()), g.CurrentPlayer, card);
        if (card != NoCard) {
            auto colour = g.PlayersCards(g.CurrentPlayer).myCards.Item(ColorName(GetColorOf(card)));
            colour->myColorCards.Item(CardConstName(card))->myPlayed = kTrue;
            ++g.PlayersCards(g.CurrentPlayer).PlayedCount;
        }
        g.CurrentPlayer = static_cast<int16_t>((g.CurrentPlayer + 1) % SeatCount);
        if (++g.CardsInPass == SeatCount) {
            ++g.PassIndex;
            OpenPass();
        }
    }

    void LayAll(std::initializer_list<int32_t> cards)
    {
        for (int32_t card : cards) {
            Lay(card);
        }
    }

private:
    void OpenPass()
    {
        ProgramGlobal &g = Global();
        auto pass = std::make_shared<Pass>();
        pass->StartedAt = owner_;
        game_->passes.Add(pass);
        g.PassIndex = static_cast<int16_t>(game_->passes.Count() - 1);
        g.CurrentPlayer = owner_;
        g.PassStartedAt = owner_;
        g.CardsInPass = 0;
    }

    std::shared_ptr<game> game_;
    int16_t owner_ = 0;
};

} // namespace ulvo::testing
