#pragma once

#include <string>

// The engine's local storage: string values under string keys, kept in an
// SQLite database file. Every change is one transaction, committed to the
// disk (synchronous FULL) before the call returns. Keys and values may hold
// any bytes, NUL included.
//
// Another program may hold the database locked (a second client on the same
// data folder, a tool): a call waits for it up to ENGINE_STORAGE_LOCK_WAIT
// seconds (5 unless set), then fails. A key and its value take at most
// ENGINE_STORAGE_LENGTH_LIMIT bytes together (SQLite's own limit of 10^9
// unless set lower); a longer pair, or a longer key to read or remove, is
// refused. The limit never bounds the store's own set-up. A call that fails says so and
// why in `failure` (logged when no `failure` is given), and leaves every
// stored value as it was: nothing is lost or reported absent in silence.

// Opens the store. An empty path means "localStorage.sqlite" in the
// writable path. A file that cannot be opened or is no database is left as
// it is (logged once; a file the open itself made and left empty goes) and
// the store lives in memory for the run; a database
// that another program holds locked past the wait stays the store, set up
// by the first call that finds it free. Opening again closes the store that
// was open.
void localStorageInit(const std::string& fullpath = "");
// Closes the store; later calls fail until the next init.
void localStorageFree();

// False when the value could not be stored; the old one is kept.
bool localStorageSetItem(const std::string& key, const std::string& value, std::string* failure = nullptr);
// True with the value when the key has one. False when it has none (the
// failure left empty) or when the store could not be read (the failure
// says why).
bool localStorageGetItem(const std::string& key, std::string* outItem, std::string* failure = nullptr);
// False when the key could not be removed; its value is kept.
bool localStorageRemoveItem(const std::string& key, std::string* failure = nullptr);
// False when the store could not be emptied; every value is kept.
bool localStorageClear(std::string* failure = nullptr);
