#include "ChildRun.h"
#include "EnvironmentSetting.h"
#include "SpecialFiles.h"
#include "TempFolder.h"
#include "files/FileUtils.h"
#include "storage/LocalStorage.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <thread>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string item(const std::string& key) {
    std::string value;
    return localStorageGetItem(key, &value) ? value : "<none>";
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Another program on the same database: holds it locked (an exclusive
// transaction) from its construction until a while later.
class LockHolder {
public:
    LockHolder(const std::string& path, std::chrono::milliseconds hold) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        release_ = std::thread([this, hold] {
            std::this_thread::sleep_for(hold);
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    ~LockHolder() {
        release_.join();
        sqlite3_close(db_);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    sqlite3* db_ = nullptr;
    std::thread release_;
};

class LocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override { localStorageInit(path); }
    void TearDown() override { localStorageFree(); }

    TempFolder folder;
    std::string path = folder.pathOf("store.sqlite");
};

TEST_F(LocalStorageTest, SetGetReplaceRemoveClear) {
    EXPECT_EQ(item("never"), "<none>");
    localStorageSetItem("k", "1");
    localStorageSetItem("k", "2");
    localStorageSetItem("other", "x");
    EXPECT_EQ(item("k"), "2");
    localStorageRemoveItem("k");
    EXPECT_EQ(item("k"), "<none>");
    EXPECT_EQ(item("other"), "x");
    localStorageClear();
    EXPECT_EQ(item("other"), "<none>");
}

TEST_F(LocalStorageTest, KeysAndValuesAreDataNeverSql) {
    const std::string keys[] = {"'; DROP TABLE data; --", "a' OR '1'='1", "\"quoted\"", "", std::string("a\0b", 3),
                                "a", "\xF0\x9F\x98\x80"};
    for (const std::string& key : keys) localStorageSetItem(key, "value of " + key);
    for (const std::string& key : keys) EXPECT_EQ(item(key), "value of " + key) << key;
    localStorageRemoveItem("a' OR '1'='1");
    EXPECT_EQ(item("a"), "value of a");
    EXPECT_EQ(item("\"quoted\""), "value of \"quoted\"");
}

TEST_F(LocalStorageTest, NulAndEmojiValuesSurviveReopening) {
    const std::string nul("x\0y\0", 4);
    const std::string emoji = "\xF0\x9F\x98\x80 \xE4\xB8\xAD";
    localStorageSetItem("nul", nul);
    localStorageSetItem("emoji", emoji);
    localStorageFree();
    EXPECT_EQ(item("nul"), "<none>") << "a closed store answers nothing";
    localStorageInit(path);
    EXPECT_EQ(item("nul"), nul);
    EXPECT_EQ(item("emoji"), emoji);
}

TEST_F(LocalStorageTest, AValueIsOnDiskWhenSetItemReturns) {
    localStorageFree();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        localStorageInit(path);
        localStorageSetItem("saved", "before the kill");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    localStorageInit(path);
    EXPECT_EQ(item("saved"), "before the kill");
}

TEST_F(LocalStorageTest, AFileThatIsNoDatabaseIsLeftAsItWas) {
    localStorageFree();
    std::string garbage(8192, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
    const std::string garbagePath = folder.write("garbage.sqlite", garbage);
    testing::internal::CaptureStdout();
    localStorageInit(garbagePath);
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("in memory"), std::string::npos) << logged;
    localStorageSetItem("k", "kept in memory");
    EXPECT_EQ(item("k"), "kept in memory");
    localStorageFree();
    EXPECT_EQ(contentOf(garbagePath), garbage);
}

TEST_F(LocalStorageTest, AStoreLockedForAWhileIsWaitedForNotLeftForMemory) {
    const struct {
        const char* when;
        bool whileOpening;
    } cases[] = {{"locked while opening", true}, {"locked while writing", false}};
    for (const auto& lockCase : cases) {
        SCOPED_TRACE(lockCase.when);
        localStorageFree();
        if (!lockCase.whileOpening) localStorageInit(path);
        testing::internal::CaptureStdout();
        {
            LockHolder other(path, std::chrono::milliseconds(300));
            if (lockCase.whileOpening) localStorageInit(path);
            localStorageSetItem(lockCase.when, "on disk");
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing failed, nothing fell back";
        localStorageFree();
        localStorageInit(path);
        EXPECT_EQ(item(lockCase.when), "on disk");
    }
}

TEST_F(LocalStorageTest, AnEmptyPathMeansTheWritablePath) {
    localStorageFree();
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.pathOf("writable"));
    localStorageInit("");
    localStorageSetItem("k", "v");
    cocos2d::FileUtils::getInstance()->setWritablePath("");
    EXPECT_FALSE(contentOf(folder.pathOf("writable/localStorage.sqlite")).empty());
}

// However low the length limit, a fresh store is made on its file: the limit
// bounds what a key and its value take together, a pair as long as it is
// stored (and kept on the disk), a longer one refused with the reason.
TEST_F(LocalStorageTest, ALowLengthLimitBoundsThePairsNeverTheStore) {
    localStorageFree();
    for (const size_t limit : {0, 1, 100, 120, 150}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const EnvironmentSetting setting("ENGINE_STORAGE_LENGTH_LIMIT", std::to_string(limit).c_str());
        const std::string store = folder.pathOf("store-" + std::to_string(limit) + ".sqlite");
        const std::string key = limit > 0 ? "k" : "";
        const std::string fits(limit - key.size(), 'v');
        testing::internal::CaptureStdout();
        localStorageInit(store);
        std::string failure;
        EXPECT_TRUE(localStorageSetItem(key, fits, &failure)) << failure;
        EXPECT_FALSE(localStorageSetItem(key, fits + "v", &failure));
        EXPECT_EQ(failure, "the key and value take " + std::to_string(limit + 1) +
                               " bytes, more than the store's limit of " + std::to_string(limit));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the store opened on its file";
        localStorageFree();
        localStorageInit(store);
        EXPECT_EQ(item(key), fits);
        localStorageFree();
    }
}

// A store that cannot be made on its file (no byte may be written to it
// here) lives in memory for the run, as the log line says, and leaves no
// empty file behind.
TEST_F(LocalStorageTest, AStoreThatCannotBeMadeLeavesNoEmptyFile) {
    localStorageFree();
    const std::string store = folder.pathOf("unwritable.sqlite");
    const ChildRun run = runUnderFileSizeLimit(0, [&] {
        localStorageInit(store);
        return localStorageSetItem("k", "in memory") && item("k") == "in memory";
    });
    EXPECT_TRUE(run.result) << run.output;
    EXPECT_NE(run.output.find(store + " cannot be opened as a database"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("values are kept in memory for this run"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(store));
}

// sqlite opens the store and the files beside it itself: a FIFO, a device,
// /dev/zero or a folder at one of their names is refused before it opens
// anything (a FIFO would hold its first read for ever), named with the
// cause, and the store lives in memory for the run; what is there stays as
// it was.
TEST_F(LocalStorageTest, WhatIsNoRegularFileAtTheStoreIsRefusedUnopened) {
    localStorageFree();
    for (const std::string suffix : {"", "-journal"}) {
        TempFolder place;
        for (const SpecialFile& special : makeSpecialFiles(place.path(), ".sqlite" + suffix)) {
            SCOPED_TRACE(special.path);
            const std::string store = special.path.substr(0, special.path.size() - suffix.size());
            const auto made = std::filesystem::symlink_status(special.path).type();
            testing::internal::CaptureStdout();
            localStorageInit(store);
            const std::string logged = testing::internal::GetCapturedStdout();
            EXPECT_NE(logged.find(store + " cannot be opened as a database (can't read " + special.path + ": " +
                                  special.cause + "); values are kept in memory for this run"),
                      std::string::npos)
                << logged;
            EXPECT_TRUE(localStorageSetItem("k", "in memory"));
            EXPECT_EQ(item("k"), "in memory");
            localStorageFree();
            EXPECT_EQ(std::filesystem::symlink_status(special.path).type(), made);
            if (!suffix.empty()) EXPECT_FALSE(std::filesystem::exists(store));
        }
    }
}

// Runs the call in a child process as the user "nobody" when the test runs
// as root (whom permissions do not bind), else as the test's own user.
ChildRun runAsAnotherUser(const std::function<bool()>& run) {
    return runInChild([&] {
        if (::geteuid() == 0) {
            const struct passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) return false;
        }
        return run();
    });
}

// Where SQLite cannot open the store (it says no more than "unable to open
// database file"), the log line names the cause as the file utilities name
// it, as it does for what is no regular file; the store lives in memory for
// the run.
TEST_F(LocalStorageTest, AStoreThatCannotBeOpenedIsNamedWithTheCause) {
    localStorageFree();
    TempFolder place;
    ::chmod(place.path().c_str(), 0755);
    const std::string at = place.path() + "/";
    std::filesystem::create_symlink("loop.sqlite", at + "loop.sqlite");
    std::filesystem::create_symlink("missing/store.sqlite", at + "dangling.sqlite");
    ::chmod(place.write("locked.sqlite", "").c_str(), 0);
    std::filesystem::create_directory(at + "closed");
    ::chmod((at + "closed").c_str(), 0);
    std::filesystem::create_directory(at + "unwritable");
    ::chmod((at + "unwritable").c_str(), 0555);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (at + "socket.sqlite").copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(socket);
    const struct {
        const char* name;
        std::string store;
        std::string why;
    } cases[] = {
        {"a link that leads to itself", at + "loop.sqlite",
         "can't open " + at + "loop.sqlite: Too many levels of symbolic links"},
        {"a link to a folder that is not there", at + "dangling.sqlite",
         "can't open " + at + "dangling.sqlite: No such file or directory"},
        {"a file only its owner (root, when the test runs as root) may read", at + "locked.sqlite",
         "can't open " + at + "locked.sqlite: Permission denied"},
        {"a folder on the way that cannot be searched", at + "closed/store.sqlite",
         "can't open " + at + "closed/store.sqlite: Permission denied"},
        {"a folder the store cannot be made in", at + "unwritable/store.sqlite",
         "can't open " + at + "unwritable/store.sqlite: Permission denied"},
        {"a socket", at + "socket.sqlite", "can't read " + at + "socket.sqlite: it is a socket, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = runAsAnotherUser([&] {
            localStorageInit(c.store);
            const bool kept = localStorageSetItem("k", "in memory") && item("k") == "in memory";
            localStorageFree();
            return kept;
        });
        EXPECT_TRUE(run.result) << run.output;
        EXPECT_NE(run.output.find(c.store + " cannot be opened as a database (" + c.why +
                                  "); values are kept in memory for this run"),
                  std::string::npos)
            << run.output;
    }
    ::chmod((at + "closed").c_str(), 0755);
    ::chmod((at + "unwritable").c_str(), 0755);
}

} // namespace
