#pragma once

#include "engine/Contracts.h"

#include <array>
#include <cstdint>

// What the table window shows and plays for each contract, one row per contract code 1..6 beside
// the core's contract table (engine/Contracts.h).
namespace ulvo {

struct ContractLook
{
    int32_t code;
    int32_t sound;    // the sound of the contract's game start
    const char *icon; // the contract's icon file in Graphics/
};

inline constexpr std::array<ContractLook, 6> kContractLooks = {{
    {GameDinar, 11, "Dinar.ico"},
    {GameGirls, 9, "Girl.ico"},
    {GameOld, 10, "OldH.ico"},
    {GameLatch, 12, "Latch.ico"},
    {GameRens, 13, "Boy.ico"},
    {GameCrasy, 14, "Crazy.ico"},
}};

// The row of a contract 1..6; null for any other code.
constexpr const ContractLook *ContractLookOf(int32_t code)
{
    return code >= 1 && code <= static_cast<int32_t>(kContractLooks.size()) ? &kContractLooks[code - 1]
                                                                            : nullptr;
}

} // namespace ulvo
