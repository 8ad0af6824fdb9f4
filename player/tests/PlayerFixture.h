#pragma once

// Hands and trick records laid out by a test: four computer players, cards given to seats, and a
// small stand-in for the turn logic that files laid cards into the record as the engine does.
#include "engine/CardCodes.h"
#include "engine/GameHost.h"
#include "engine/Hands.h"
#include "engine/ProgramGlobal.h"
#include "engine/Rules.h"
#include "engine/Truth.h"
#include "player/PlayerMind.h"
#include "testsupport/CardFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo {

// Answers every question with OK and keeps the plain system messages.
class SilentHost : public GameHost
{
public:
    std::vector<std::string> SystemMessages;

    void UpdateArt(int32_t, int32_t, int16_t) override {}
    void UpdateSound(int32_t) override {}
    void UpdateHumanCardsDisplay() override {}
    void HideHandCard(int) override {}
    void SetStatusText(const std::string &) override {}
    void ShowScoreLabels(const std::string &, const std::string &) override {}
    int ArabicMsgBox(const std::string &, int, const std::string &) override { return MsgBoxResultOk; }
    void SystemMsgBox(const std::string &prompt) override { SystemMessages.push_back(prompt); }
    int32_t SelectGame(const std::vector<int16_t> &) override { return GameDinar; }
    void Pause(int) override {}
    double TimeOfDay() override { return 0; }
};

class PlayerFixture : public ::testing::Test
{
protected:
    SilentHost host;

    void SetUp() override
    {
        ResetProgramGlobal();
        ProgramGlobal &g = Global();
        host.SystemMessages.clear();
        for (int16_t seat = 0; seat < 4; ++seat) {
            g.PlayersMindsSlot[seat] = std::make_shared<PlayerMind>();
            g.PlayersMindsSlot[seat]->MyNbr = seat;
            g.PlayersMindsSlot[seat]->SetHost(&host);
            g.PlayersLevels[seat] = 3;
        }
        g.PlayersMindsSlot[0]->IamHuman = kTrue;
        g.PartnersMode = 1;
    }

    void TearDown() override { ResetProgramGlobal(); }

    static void Give(int16_t seat, std::initializer_list<int32_t> cards)
    {
        for (int32_t card : cards) {
            AddACardToPlayerCards(card, seat, GetColorOf(card));
        }
    }
    // The cards written for people: "AH 7H".
    static void Give(int16_t seat, std::string_view cards)
    {
        for (int32_t card : testing::CardCodes(cards)) {
            AddACardToPlayerCards(card, seat, GetColorOf(card));
        }
    }

    // Deals the whole deck in four hands of 13, seat by seat.
    static void GiveHands(const std::vector<int32_t> (&hands)[4])
    {
        for (int16_t seat = 0; seat < 4; ++seat) {
            for (int32_t card : hands[seat]) {
                AddACardToPlayerCards(card, seat, GetColorOf(card));
            }
        }
    }

    static std::shared_ptr<OneCard> CardOf(int16_t seat, int32_t card)
    {
        auto colour = Global().PlayersCards(seat).myCards.Item(ColorName(GetColorOf(card)));
        return colour ? colour->myColorCards.Item(CardConstName(card)) : nullptr;
    }

    // A new match record holding one game of the contract, its first pass led by the owner.
    static void StartGame(int32_t contract, int16_t owner)
    {
        ProgramGlobal &g = Global();
        g.CurrentMatchSlot = std::make_shared<Match>();
        auto set = std::make_shared<mySet>();
        set->PlayerNbr = owner;
        auto played = std::make_shared<game>();
        played->gameType = contract;
        set->games.Add(played, ToStringGame(contract));
        g.CurrentMatch().Sets.Add(set);
        g.SetIndex = 0;
        g.GameIndex = 0;
        g.PassIndex = 0;
        g.CardsInPass = 0;
        g.CardsLeft = 52;
        g.SetOwner = owner;
        g.CurrentGameType = contract;
        OpenPass(owner);
    }

    // The player to move lays the card: filed in the current pass and marked played; after the
    // fourth card the winner leads a new pass.
    static void Lay(int32_t card)
    {
        ProgramGlobal &g = Global();
        auto pass = CurrentPass();
        SetCardOfSeat(*pass, g.CurrentPlayer, card);
        if (auto own = CardOf(g.CurrentPlayer, card)) {
            own->myPlayed = kTrue;
        }
        ++g.PlayersCards(g.CurrentPlayer).PlayedCount;
        --g.CardsLeft;
        g.CurrentPlayer = NextSeat(g.CurrentPlayer);
        if (++g.CardsInPass == 4) {
            ++g.PassIndex;
            OpenPass(GetPassWinner(*pass));
        }
    }

    static void LayAll(std::initializer_list<int32_t> cards)
    {
        for (int32_t card : cards) {
            Lay(card);
        }
    }
    static void LayAll(std::string_view cards)
    {
        for (int32_t card : testing::CardCodes(cards)) {
            Lay(card);
        }
    }

private:
    static int16_t NextSeat(int16_t seat) { return static_cast<int16_t>((seat + 1) % 4); }

    static void OpenPass(int16_t leader)
    {
        ProgramGlobal &g = Global();
        auto pass = std::make_shared<Pass>();
        pass->StartedAt = leader;
        CurrentGame()->passes.Add(pass);
        g.CardsInPass = 0;
        g.PassStartedAt = leader;
        g.CurrentPlayer = leader;
    }
};

} // namespace ulvo
