#pragma once
// The bought coins as the game takes them from the in-app store service, and the one log line for an
// item the store lacks.
//
// The store's balance of its currency is checked by the store (a balance it cannot trust counts as 0),
// while "game.save" is a plain text anyone can edit: so the store's balance, whenever the host has a
// store, is the one source of the bought coins. Main thread.

#include <stage/store/StoreService.h>

/// Logs an item the store lacks, at error level under the store's tag; the caller goes on.
void logItemNotFound(const stage::ItemNotFoundError& error);

/// Makes the store's balance of "currency_money" the bought coins (GameManager::setMoney). Changes
/// nothing when the host has no store service, or (logged) when the store lacks the currency.
void takeStoreCoins();
