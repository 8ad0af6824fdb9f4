#pragma once

#include "engine/CardCodes.h"

#include <array>
#include <cstdint>

// Every fact of the game about its contracts, one row each: the rules, the scoring, the player,
// the contract list and the link all read them here. The table window keeps its own row per
// contract for what it shows and plays (table/ContractLooks.h).
namespace ulvo {

struct ContractRow
{
    int32_t code;        // 1..6; 7 is the set owner's request for new cards
    const char *key;     // the key a set files the game under (ToStringGame); none for 7
    const char *name;    // what the table, the result sheet and the list show (GameFullName)
    int16_t penaltyUnit; // points a pass costs per penalty card (Latch: per pass); 0 for none
    int16_t total;       // every penalty of the game charged: it ends early; -1 for none
    int32_t linkKind;    // the kind byte of the contract message
    int listSlot;        // 1-based entry of the contract list in a normal match; 0 when absent
    int crazyListSlot;   // the same in a Crazy match
};

inline constexpr std::array<ContractRow, 7> kContracts = {{
    {GameDinar, "Dinar", "Dinar(Diamonds)", 10, 130, 80, 5, 0},
    {GameGirls, "Girls", "Girls(Queens)", 25, 100, 79, 2, 0},
    {GameOld, "Old", "Old Hart(King of Hearts)", 75, 75, 82, 3, 0},
    {GameLatch, "Latch", "Latch(Hands)", 15, 195, 81, 4, 0},
    {GameRens, "Rens", "Boys(Jacks)", 0, -1, 78, 1, 1},
    {GameCrasy, "Crasy", "Crazy", 0, -1, 83, 0, 2},
    {GameNewCards, "", "", 0, -1, 77, 6, 3},
}};

// ContractOf finds a row by its place.
constexpr bool RowsInCodeOrder()
{
    for (size_t i = 0; i < kContracts.size(); ++i) {
        if (kContracts[i].code != static_cast<int32_t>(i) + 1) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInCodeOrder());

// The row of a code 1..7; null for any other.
constexpr const ContractRow *ContractOf(int32_t code)
{
    return code >= 1 && code <= static_cast<int32_t>(kContracts.size()) ? &kContracts[code - 1] : nullptr;
}

// The contract list's entries in order for a match type (New Cards last): the answer of each.
template <bool Crazy> constexpr auto ContractListOrder()
{
    constexpr int count = Crazy ? 3 : 6;
    std::array<int32_t, count> order{};
    for (const ContractRow &row : kContracts) {
        const int slot = Crazy ? row.crazyListSlot : row.listSlot;
        if (slot > 0) {
            order[slot - 1] = row.code;
        }
    }
    return order;
}

// The contract answered by entry 1..n of the list; 0 for any other entry.
constexpr int32_t ContractOfListEntry(int entry, bool crazy)
{
    for (const ContractRow &row : kContracts) {
        if (entry > 0 && entry == (crazy ? row.crazyListSlot : row.listSlot)) {
            return row.code;
        }
    }
    return 0;
}

// The list entry 1..n of a contract; 0 when the list has none for it.
constexpr int ListEntryOf(int32_t code, bool crazy)
{
    const ContractRow *row = ContractOf(code);
    return row == nullptr ? 0 : (crazy ? row->crazyListSlot : row->listSlot);
}

} // namespace ulvo
