#include "storage/LocalStorage.h"

#include "base/Log.h"
#include "files/FileUtils.h"
#include "files/RegularFile.h"

#include <cmath>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char defaultFileName[] = "localStorage.sqlite";
constexpr double defaultLockWaitSeconds = 5;

// The open database and its statements, prepared once the database could be
// set up.
struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
    size_t lengthLimit = 0;
};

Store store;

// A non-negative number from the environment, else the default.
double environmentNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    return *end == '\0' && std::isfinite(number) && number >= 0 ? number : fallback;
}

// How long a call waits for another program's lock, as the environment sets it.
void applyLockWait(sqlite3* db) {
    const double wait = environmentNumber("ENGINE_STORAGE_LOCK_WAIT", defaultLockWaitSeconds);
    sqlite3_busy_timeout(db, static_cast<int>(std::fmin(wait * 1000, 86400000.0)));
}

// The most bytes a key and its value take together: SQLite's own limit on a
// text, or less as the environment sets it. The store checks it itself, so
// that it bounds what the scripts store and never the store's own set-up.
size_t lengthLimitOf(sqlite3* db) {
    const double own = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1);
    return static_cast<size_t>(std::fmin(environmentNumber("ENGINE_STORAGE_LENGTH_LIMIT", own), own));
}

bool isLock(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

void finalizeStatements() {
    for (sqlite3_stmt** statement : {&store.select, &store.insert, &store.remove, &store.clear}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db, sql, -1, statement, nullptr);
}

// Sets the database up and prepares the statements: SQLITE_OK, or the code
// of what failed (a file that is no database, a lock held past the wait).
int setUp(sqlite3* db) {
    int code = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)", nullptr,
                            nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = prepare(db, "SELECT value FROM data WHERE key = ?", &store.select);
    if (code == SQLITE_OK) code = prepare(db, "INSERT OR REPLACE INTO data(key, value) VALUES(?, ?)", &store.insert);
    if (code == SQLITE_OK) code = prepare(db, "DELETE FROM data WHERE key = ?", &store.remove);
    if (code == SQLITE_OK) code = prepare(db, "DELETE FROM data", &store.clear);
    if (code != SQLITE_OK) finalizeStatements();
    return code;
}

// The database of the path, set up, or (when another program holds it locked
// past the wait) to be set up by a later call; null, with the reason, when
// it cannot be opened or is no database.
sqlite3* openDatabase(const std::string& path, std::string* failure) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
        applyLockWait(db);
        code = setUp(db);
        if (code == SQLITE_OK) return db;
        if (isLock(code)) {
            cocos2d::log("localStorage: %s is locked by another program; its values are read once it is free",
                         path.c_str());
            return db;
        }
    }
    *failure = sqlite3_errmsg(db);
    sqlite3_close(db);
    return nullptr;
}

// sqlite opens the database and the files beside it itself: something of
// another kind than a regular file at one of their names (a FIFO would hold
// its read for ever) is refused first, named with the cause.
bool onlyRegularFilesAt(const std::string& path, std::string* failure) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::string name = path + suffix;
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            *failure = "can't read " + name + ": " + cocos2d::kindCause(info.st_mode);
            return false;
        }
    }
    return true;
}

// The database of a file, as openDatabase gives it; a file that the call
// made and left empty, when it fails, goes again. Where SQLite cannot open
// the file (its "unable to open database file" says no more), the file
// utilities name the cause: a link loop, a file or a folder on the way the
// process may not use, a folder that is not there.
sqlite3* openOnDisk(const std::string& path, std::string* failure) {
    if (!onlyRegularFilesAt(path, failure)) return nullptr;
    struct stat before {};
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    sqlite3* db = openDatabase(path, failure);
    if (!db) {
        const std::string cause = cocos2d::cannotOpenForWriting(path);
        if (!cause.empty()) *failure = "can't open " + path + ": " + cause;
    }
    struct stat after {};
    if (!db && !existed && ::lstat(path.c_str(), &after) == 0 && S_ISREG(after.st_mode) && after.st_size == 0) {
        ::unlink(path.c_str());
    }
    return db;
}

// Reports a failed call: into `failure` when the caller takes it, else as a log line.
bool failed(std::string* failure, const std::string& why) {
    if (failure) {
        *failure = why;
    } else {
        cocos2d::log("localStorage: a call failed: %s", why.c_str());
    }
    return false;
}

// Whether the store can be used, setting the database up when an earlier
// lock kept it from being set up.
bool reachable(std::string* failure) {
    if (!store.db) return failed(failure, "the store is not open");
    if (store.select || setUp(store.db) == SQLITE_OK) return true;
    return failed(failure, sqlite3_errmsg(store.db));
}

// Why the texts (`what`, of `length` bytes) are refused: over the length limit.
std::string tooLong(const char* what, size_t length) {
    return std::string(what) + " " + std::to_string(length) + " bytes, more than the store's limit of " +
           std::to_string(store.lengthLimit);
}

// Why SQLite refused a statement.
std::string reasonOf(int code, const char* what, size_t length) {
    return (code & 0xff) == SQLITE_TOOBIG ? tooLong(what, length) : sqlite3_errmsg(store.db);
}

int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Binds the texts (`what` names them for a failure) and runs the statement
// to its first step: SQLITE_ROW, SQLITE_DONE, or the code of the failure,
// with `reason` then set.
int run(sqlite3_stmt* statement, const std::string* const texts[], int count, const char* what,
        std::string* reason) {
    size_t length = 0;
    for (int i = 0; i < count; ++i) length += texts[i]->size();
    if (length > store.lengthLimit) {
        *reason = tooLong(what, length);
        return SQLITE_TOOBIG;
    }
    int code = SQLITE_OK;
    for (int i = 0; i < count && code == SQLITE_OK; ++i) code = bindText(statement, i + 1, *texts[i]);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) *reason = reasonOf(code, what, length);
    return code;
}

void finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Runs a change statement to its end; one statement is one transaction, so
// a failure changes nothing.
bool runChange(sqlite3_stmt* statement, const std::string* const texts[], int count, const char* what,
               std::string* failure) {
    std::string reason;
    const int code = run(statement, texts, count, what, &reason);
    finish(statement);
    return code == SQLITE_DONE || failed(failure, reason);
}

} // namespace

void localStorageInit(const std::string& fullpath) {
    localStorageFree();
    const std::string path =
        fullpath.empty() ? cocos2d::FileUtils::getInstance()->getWritablePath() + defaultFileName : fullpath;
    std::string failure = "the name holds a NUL character";
    store.db = cocos2d::FileUtils::isUsablePath(path) ? openOnDisk(path, &failure) : nullptr;
    if (!store.db) {
        std::string memoryFailure;
        store.db = openDatabase(":memory:", &memoryFailure);
        const std::string outcome = store.db ? "values are kept in memory for this run"
                                             : "nor can a store be made in memory (" + memoryFailure +
                                                   "): every call fails";
        cocos2d::log("localStorage: %s cannot be opened as a database (%s); %s", path.c_str(), failure.c_str(),
                     outcome.c_str());
    }
    if (store.db) store.lengthLimit = lengthLimitOf(store.db);
}

void localStorageFree() {
    finalizeStatements();
    sqlite3_close(store.db);
    store.db = nullptr;
}

bool localStorageSetItem(const std::string& key, const std::string& value, std::string* failure) {
    const std::string* const texts[] = {&key, &value};
    return reachable(failure) && runChange(store.insert, texts, 2, "the key and value take", failure);
}

bool localStorageGetItem(const std::string& key, std::string* outItem, std::string* failure) {
    if (failure) failure->clear();
    if (!reachable(failure)) return false;
    const std::string* const texts[] = {&key};
    std::string reason;
    const int code = run(store.select, texts, 1, "the key takes", &reason);
    const bool found = code == SQLITE_ROW && sqlite3_column_type(store.select, 0) != SQLITE_NULL;
    if (found) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(store.select, 0));
        outItem->assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(store.select, 0)));
    }
    finish(store.select);
    if (found) return true;
    return code == SQLITE_ROW || code == SQLITE_DONE ? false : failed(failure, reason);
}

bool localStorageRemoveItem(const std::string& key, std::string* failure) {
    const std::string* const texts[] = {&key};
    return reachable(failure) && runChange(store.remove, texts, 1, "the key takes", failure);
}

bool localStorageClear(std::string* failure) {
    return reachable(failure) && runChange(store.clear, nullptr, 0, "", failure);
}
