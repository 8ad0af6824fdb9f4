#pragma once

#include "engine/Records.h"
#include "engine/UniformRandom.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The shared state module: one instance for the program's lifetime, reached through Global().
// It is the only global state of the game; every subsystem reads and writes it directly, as
// plain variables. ResetProgramGlobal() puts it back to its start-up state (for tests).
//
// Object slots create on access: PlayersCards(seat), PlayersMinds(seat) and CurrentMatch()
// return the object in the slot, first storing a new empty one when the slot is empty. The
// *Slot members are the slots themselves, for code that fills, replaces or releases them.
namespace ulvo {

class PlayerMind;
class RemoteLink;

} // namespace ulvo

namespace ModemLinkLib {
class _ModemLink;
} // namespace ModemLinkLib

namespace ulvo {

struct ProgramGlobal
{
    // Slots.
    std::array<std::shared_ptr<PlayerCards>, 4> PlayersCardsSlot;
    std::array<std::shared_ptr<PlayerMind>, 4> PlayersMindsSlot;
    std::shared_ptr<Match> CurrentMatchSlot;

    PlayerCards &PlayersCards(int seat);
    PlayerMind &PlayersMinds(int seat);
    Match &CurrentMatch();

    // Position in the match and play state.
    int32_t CurrentGameType = 0;
    int16_t CurrentPlayer = 0;
    int16_t SetIndex = 0;
    int16_t GameIndex = 0;
    int16_t PassIndex = 0;
    int16_t SetOwner = 0;
    int16_t PassStartedAt = 0;
    int16_t CardsInPass = 0;
    int16_t CardsLeft = 0;
    int16_t GameRunning = 0;
    int16_t MatchRunning = 0;
    int16_t WaitingForClick = 0;
    int16_t HumanClickBusy = 0;
    int16_t LosingShown = 0;
    int16_t RemoteReady = 0;

    // Scores: penalties subtracted, layout-game place points added.
    std::array<int16_t, 4> PlayersScores{};
    std::array<int16_t, 2> TeamScores{}; // seats 0+2, seats 1+3
    int16_t EatenPoints = 0;
    std::array<int16_t, 2> RensTeamGain{};
    int16_t RensRotator = 0;

    // Options.
    int16_t CrazyMode = 0;
    int32_t PartnersMode = 0; // 1 partners, 2 no partners
    int16_t ShowTwos = 0;
    int16_t NoExcuseGarbel = 0;
    int16_t SoundOn = 0;
    int16_t MusicOn = 0;
    std::array<std::string, 4> PlayersNames;
    std::array<int32_t, 4> PlayersLevels{}; // elements 1..3 for seats 1..3: 1 Weak, 2 Medium, 3 Smart
    int16_t FastPlay = 0;

    // Remote-play state.
    int16_t RemotePlay = 0;
    int16_t IamCaller = 0;
    int16_t CanSend = 0;
    int16_t CommBusy = 0;
    int16_t MssgArrived = 0;
    int32_t RemoteCard = 0;
    int32_t RemoteMssg = 0;   // kind of the last message handed to a consumer
    int16_t RemoteAnswer = 0; // the other side's redeal answer of the last LinkRedealAnswer
    std::array<uint8_t, 52> RemoteCards{};
    int16_t RemoteLevel = 0;
    // The open modem-link object, or none; releasing it ends the connection (its deleter calls
    // the component's Release).
    std::shared_ptr<ModemLinkLib::_ModemLink> CommObject;
    // The table window's link glue (set while a table window lives); not owned.
    RemoteLink *Link = nullptr;

    // The generator the deal seeds and the computer player's level noise draws from.
    UniformRandom Random;
};

// Inline, so that the hot paths of the computer player reach the state without a call.
inline ProgramGlobal &Global()
{
    static ProgramGlobal instance;
    return instance;
}

// Back to the start-up state: every slot empty, every variable zero, false or empty.
void ResetProgramGlobal();

} // namespace ulvo
