#include "EnvironmentSetting.h"
#include "ScriptHostFixture.h"
#include "localstorage/js_bindings_local_storage.h"
#include "storage/LocalStorage.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace {

// Another program holding the store's database locked (an exclusive
// transaction) until it lets go.
class StoreLock {
public:
    explicit StoreLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~StoreLock() { sqlite3_close(db_); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// What each storage function does under test: the result, or the message it throws.
constexpr char callEach[] = R"(
    var results = [];
    [["getItem", "plain"], ["setItem", "plain", "new"], ["removeItem", "plain"], ["clear"]].forEach(function (call) {
        try {
            results.push(String(ls[call[0]].apply(ls, call.slice(1))));
        } catch (e) {
            results.push(e.message);
        }
    });
    results.join("\n"))";

// The script functions of local storage over a store in a folder of the test.
class LocalStorageScriptTest : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        savedWritablePath = cocos2d::FileUtils::getInstance()->getWritablePath();
        cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        localStorage_registerAll(cx, global);
    }
    void TearDown() override {
        localStorageFree();
        cocos2d::FileUtils::getInstance()->setWritablePath(savedWritablePath);
        ScriptHostFixture::TearDown();
    }

    std::string item(const std::string& key) {
        std::string value;
        return localStorageGetItem(key, &value) ? value : "<none>";
    }

    std::string storePath() const { return folder.path() + "/localStorage.sqlite"; }

    TempFolder folder;
    std::string savedWritablePath;
};

// A store written before keys and values kept every code unit holds the
// UTF-8 of well-formed strings, and U+FFFD where a script's string had a lone
// surrogate: it reads back as it was, and a well-formed string is still
// stored as those bytes.
TEST_F(LocalStorageScriptTest, AStoreWrittenBeforeReadsBackUnchanged) {
    const std::string fffd = "\xEF\xBF\xBD";
    localStorageSetItem("\xE5\x90\x8D\xE5\x89\x8D", "\xF0\x9F\x98\x80 score");
    localStorageSetItem("k" + fffd, "was k\\ud800: " + fffd);
    localStorageSetItem("plain", "text");
    EXPECT_EQ(eval("var ls = sys.localStorage;"
                   "[ls.getItem('\\u540d\\u524d') === '\\ud83d\\ude00 score',"
                   " ls.getItem('k\\ufffd') === 'was k\\\\ud800: \\ufffd',"
                   " ls.getItem('k\\ud800') === null, ls.getItem('plain') === 'text'].join()"),
              "true,true,true,true");
    eval("ls.setItem('\\u00e9', '\\u00fc\\ud83d\\ude00'); ls.setItem('k\\ud800', 'new')");
    EXPECT_EQ(item("\xC3\xA9"), "\xC3\xBC\xF0\x9F\x98\x80");
    EXPECT_EQ(item("k" + fffd), "was k\\ud800: " + fffd);
    EXPECT_EQ(item("k\xED\xA0\x80"), "new");
}

// Another program holding the store locked past the wait (shortened here
// from 5 s): every call throws an error naming the call and the cause, and
// what is stored stays as it was; the same when the lock was there before
// the store was opened. Once the lock is gone, the values read as before.
TEST_F(LocalStorageScriptTest, AStoreLockedPastTheWaitThrowsAndKeepsEveryValue) {
    const EnvironmentSetting wait("ENGINE_STORAGE_LOCK_WAIT", "0.1");
    const std::string thrown = "sys.localStorage.getItem: the store cannot be read: database is locked\n"
                               "sys.localStorage.setItem: the value is not stored: database is locked\n"
                               "sys.localStorage.removeItem: the key is not removed: database is locked\n"
                               "sys.localStorage.clear: the store is not emptied: database is locked";
    localStorageInit("");
    localStorageSetItem("plain", "old");
    eval("var ls = sys.localStorage;");
    {
        const StoreLock other(storePath());
        EXPECT_EQ(eval(callEach), thrown);
    }
    EXPECT_EQ(item("plain"), "old");
    localStorageFree();
    {
        const StoreLock other(storePath());
        testing::internal::CaptureStdout();
        localStorageInit("");
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_EQ(logged.find("in memory"), std::string::npos) << logged;
        EXPECT_EQ(eval(callEach), thrown);
    }
    EXPECT_EQ(eval("ls.getItem('plain')"), "old");
}

// A key and value over the store's length limit (lowered here from SQLite's
// 10^9 bytes) are refused with an error naming the call and the limit, the
// old value kept; a key over it reads nothing.
TEST_F(LocalStorageScriptTest, AValueOverTheLimitIsRefusedAndTheOldOneKept) {
    const EnvironmentSetting limit("ENGINE_STORAGE_LENGTH_LIMIT", "1000");
    localStorageInit("");
    eval("var ls = sys.localStorage; ls.setItem('k', 'old');"
         "function thrown(call) { try { call(); return 'no error'; } catch (e) { return e.message; } }");
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {"ls.setItem('k', 'a'.repeat(1000))",
         "sys.localStorage.setItem: the value is not stored: the key and value take 1001 bytes, more than the "
         "store's limit of 1000"},
        {"ls.setItem('k'.repeat(500), 'a'.repeat(501))",
         "sys.localStorage.setItem: the value is not stored: the key and value take 1001 bytes, more than the "
         "store's limit of 1000"},
        {"ls.getItem('k'.repeat(1001))",
         "sys.localStorage.getItem: the store cannot be read: the key takes 1001 bytes, more than the store's limit "
         "of 1000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eval(std::string("thrown(function () { ") + c.call + "; })"), c.message) << c.call;
        EXPECT_EQ(item("k"), "old");
    }
    EXPECT_EQ(eval("ls.setItem('k', 'a'.repeat(990)); ls.getItem('k').length"), "990");
}

} // namespace
