#pragma once
// The five coin packs of the store, by pack index 0..4, as the store service names them.

#include <string>

/// "money_1000", "money_3600", "money_6500", "money_15000", "money_40000"; "ERROR" for any other index.
std::string itemIdFromTag(int index);
