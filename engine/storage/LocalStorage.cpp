#include "storage/LocalStorage.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <sqlite3.h>

namespace {

constexpr char defaultFileName[] = "localStorage.sqlite";
constexpr int lockWaitMilliseconds = 5000;

// The open database and its statements, prepared once.
struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
};

Store store;

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db, sql, -1, statement, nullptr) == SQLITE_OK;
}

void finalizeStatements() {
    for (sqlite3_stmt** statement : {&store.select, &store.insert, &store.remove, &store.clear}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

// Sets the database up and prepares the statements; false when the file is
// no database (nothing is written to it then) or stayed locked.
bool openStatements(sqlite3* db) {
    return sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
                        nullptr) == SQLITE_OK &&
           prepare(db, "SELECT value FROM data WHERE key = ?", &store.select) &&
           prepare(db, "INSERT OR REPLACE INTO data(key, value) VALUES(?, ?)", &store.insert) &&
           prepare(db, "DELETE FROM data WHERE key = ?", &store.remove) &&
           prepare(db, "DELETE FROM data", &store.clear);
}

// The database of the path, set up; null, with the reason, when it cannot be.
// Another program holding the database locked (a second client on the same
// data folder) is waited for, when opening and on every change.
sqlite3* openDatabase(const std::string& path, std::string* failure) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, lockWaitMilliseconds);
        if (openStatements(db)) return db;
    }
    *failure = sqlite3_errmsg(db);
    finalizeStatements();
    sqlite3_close(db);
    return nullptr;
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a change statement to its end; one statement is one transaction.
void runChange(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        cocos2d::log("localStorage: a change failed: %s", sqlite3_errmsg(store.db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool fitsSqlite(const std::string& text) { return text.size() < 0x7fffffffu; }

} // namespace

void localStorageInit(const std::string& fullpath) {
    localStorageFree();
    const std::string path =
        fullpath.empty() ? cocos2d::FileUtils::getInstance()->getWritablePath() + defaultFileName : fullpath;
    std::string failure = "the name holds a NUL character";
    store.db = cocos2d::FileUtils::isUsablePath(path) ? openDatabase(path, &failure) : nullptr;
    if (store.db) return;
    cocos2d::log("localStorage: %s cannot be opened as a database (%s); values are kept in memory for this run",
                 path.c_str(), failure.c_str());
    store.db = openDatabase(":memory:", &failure);
}

void localStorageFree() {
    finalizeStatements();
    sqlite3_close(store.db);
    store.db = nullptr;
}

void localStorageSetItem(const std::string& key, const std::string& value) {
    if (!store.db || !fitsSqlite(key) || !fitsSqlite(value)) return;
    bindText(store.insert, 1, key);
    bindText(store.insert, 2, value);
    runChange(store.insert);
}

bool localStorageGetItem(const std::string& key, std::string* outItem) {
    if (!store.db || !fitsSqlite(key)) return false;
    bindText(store.select, 1, key);
    const bool found = sqlite3_step(store.select) == SQLITE_ROW &&
                       sqlite3_column_type(store.select, 0) != SQLITE_NULL;
    if (found) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(store.select, 0));
        outItem->assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(store.select, 0)));
    }
    sqlite3_reset(store.select);
    sqlite3_clear_bindings(store.select);
    return found;
}

void localStorageRemoveItem(const std::string& key) {
    if (!store.db || !fitsSqlite(key)) return;
    bindText(store.remove, 1, key);
    runChange(store.remove);
}

void localStorageClear() {
    if (store.db) runChange(store.clear);
}
