// Times setItem calls from a script beside the same number of committed
// inserts through a bare sqlite3 prepared statement with the same settings
// (synchronous FULL, one transaction per insert), in one run, and prints the
// ratio (best of three alternating rounds). The target: within 1.3 times
// the bare inserts.
//
//   bench_storage [count]      (1000 by default; the test command runs 10)
#include "BenchMode.h"
#include "ScriptingCore.h"
#include "TargetVerdict.h"
#include "localstorage/js_bindings_local_storage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double bareInserts(const std::string& path, int count) {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO data(key, value) VALUES(?, ?)", -1, &insert, nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const std::string key = "k" + std::to_string(i);
        const std::string value = "v" + std::to_string(i);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    const double seconds = secondsSince(start);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return seconds;
}

double scriptSetItems(ScriptingCore* host, int count) {
    const std::string loop = "for (var i = 0; i < " + std::to_string(count) +
                             "; i++) sys.localStorage.setItem('k' + i, 'v' + i);";
    const auto start = std::chrono::steady_clock::now();
    host->evalString(loop.c_str());
    return secondsSince(start);
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : benchmode::count(1000, 10);
    std::string folder = (std::filesystem::temp_directory_path() / "bench-storage-XXXXXX").string();
    if (count <= 0 || !::mkdtemp(folder.data())) return 1;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);

    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(localStorage_registerAll);
    host->startHost();
    // The disk's flush time varies from moment to moment: the two take turns,
    // and each keeps its best of three rounds.
    double script = 1e9, bare = 1e9;
    for (int round = 0; round < 3; ++round) {
        script = std::min(script, scriptSetItems(host, count));
        bare = std::min(bare, bareInserts(folder + "/bare.sqlite", count));
    }

    std::printf("%d setItem calls from a script   %8.3f ms per call\n", count, script * 1000.0 / count);
    std::printf("%d bare sqlite3 inserts          %8.3f ms per insert\n", count, bare * 1000.0 / count);
    std::printf("ratio %.2f (target <= 1.3)\n", script / bare);
    delete host; // closes the storage and ends the script engine
    std::filesystem::remove_all(folder);
    TargetVerdict verdict;
    verdict.atMost(script / bare, 1.3);
    verdict.print();
    return 0;
}
