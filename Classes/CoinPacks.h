#pragma once
// The five coin packs of the store, by pack index 0..4, and the currency they add to, as the store
// service names them.

#include <string>

/// "money_1000", "money_3600", "money_6500", "money_15000", "money_40000"; "ERROR" for any other index.
std::string itemIdFromTag(int index);

/// The currency item that coin packs add to.
inline constexpr const char* kCurrencyItemId = "currency_money";
