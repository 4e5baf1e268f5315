#include "ScriptHostFixture.h"
#include "localstorage/js_bindings_local_storage.h"
#include "storage/LocalStorage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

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

} // namespace
