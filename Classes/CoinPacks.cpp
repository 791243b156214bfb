/*
 * Turns a pack index into the store's item id through a fixed table, with the range checked before
 * the lookup.
 */
#include "CoinPacks.h"

#include <array>

std::string itemIdFromTag(int index) {
    static constexpr std::array<const char*, 5> kItemIds = {"money_1000", "money_3600", "money_6500",
                                                            "money_15000", "money_40000"};
    if (index < 0 || index >= static_cast<int>(kItemIds.size())) return "ERROR";
    return kItemIds[static_cast<std::size_t>(index)];
}
