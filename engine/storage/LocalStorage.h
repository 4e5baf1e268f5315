#pragma once

#include <string>

// The engine's local storage: string values under string keys, kept in an
// SQLite database file. Every change is one transaction, committed to the
// disk (synchronous FULL) before the call returns. Keys and values may hold
// any bytes, NUL included.

// Opens the store. An empty path means "localStorage.sqlite" in the
// writable path. A file that cannot be opened or is no database is left as
// it is (logged once) and the store lives in memory for the run. Opening
// again closes the store that was open.
void localStorageInit(const std::string& fullpath = "");
// Closes the store; later calls do nothing until the next init.
void localStorageFree();

void localStorageSetItem(const std::string& key, const std::string& value);
// False when the key has no value (or the store is closed).
bool localStorageGetItem(const std::string& key, std::string* outItem);
void localStorageRemoveItem(const std::string& key);
void localStorageClear();
