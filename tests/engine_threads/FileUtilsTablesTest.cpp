// Lookups and reads through FileUtils on another thread while the main
// thread replaces every table they read: each read sees one whole set of
// tables, the old or the new.
#include "TempFolder.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using cocos2d::FileUtils;

// Two of everything, "1" and "2", so that whichever set of tables a read
// meets gives a known answer.
class FileUtilsTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        savedOrders = files->getSearchResolutionsOrder();
        savedRoot = files->getDefaultResourceRootPath();
        // A change is several calls: a read between them meets set 1 in
        // some tables and set 2 in others, and finds its file all the same.
        for (const std::string paths : {"paths1/", "paths2/"}) {
            for (const std::string s : {"1", "2"}) {
                folder.write(paths + "mapped" + s + ".txt", "mapped " + s);
                folder.write(paths + "pictures/order" + s + "/x.png", "x");
            }
        }
        for (const std::string s : {"1", "2"}) {
            folder.write("paths" + s + "/a.txt", s);
            folder.write("root" + s + "/r.txt", "root " + s);
        }
    }
    void TearDown() override {
        files->setDefaultResourceRootPath(savedRoot);
        files->setSearchPaths(savedPaths);
        files->setSearchResolutionsOrder(savedOrders);
        files->setFilenameLookupDictionary({});
        files->setWritablePath("");
    }

    // The main thread's side: every table replaced, to set 1 or set 2.
    void useSet(int set) {
        const std::string s = std::to_string(set);
        files->setFilenameLookupDictionary({{"alias.txt", cocos2d::Value("mapped" + s + ".txt")}});
        files->setDefaultResourceRootPath(folder.pathOf("root" + s));
        files->setSearchPaths({folder.pathOf("paths" + s)});
        files->setSearchResolutionsOrder({"order" + s});
        files->setWritablePath(folder.pathOf("writable" + s));
        files->addSearchPath(folder.pathOf("paths" + s), true);
        files->purgeCachedEntries();
    }

    TempFolder folder;
    FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::vector<std::string> savedOrders;
    std::string savedRoot;
};

TEST_F(FileUtilsTablesTest, ReadsOnAnotherThreadSeeTheTablesBeforeOrAfterEachChange) {
    useSet(1);
    std::set<std::string> expected = {"a 1", "a 2", "alias mapped 1", "alias mapped 2", "r root 1", "r root 2",
                                      "w " + folder.pathOf("writable1/"), "w " + folder.pathOf("writable2/"),
                                      "folder found", "default root set"};
    for (const std::string paths : {"paths1", "paths2"}) {
        for (const std::string order : {"order1", "order2"}) {
            expected.insert("x " + folder.pathOf(paths + "/pictures/" + order + "/x.png"));
        }
    }
    std::atomic<bool> stop{false};
    std::set<std::string> seen;
    std::thread reader([&] {
        while (!stop) {
            seen.insert("a " + files->getStringFromFile("a.txt"));
            seen.insert("alias " + files->getStringFromFile("alias.txt"));
            seen.insert("x " + files->fullPathForFilename("pictures/x.png"));
            seen.insert("r " + files->getStringFromFile("r.txt"));
            seen.insert("w " + files->getWritablePath());
            seen.insert(files->isDirectoryExist("pictures") ? "folder found" : "no folder");
            seen.insert(files->getDefaultResourceRootPath().empty() ? "no default root" : "default root set");
        }
    });
    for (int change = 0; change < 400; ++change) useSet(1 + change % 2);
    stop = true;
    reader.join();
    for (const std::string& answer : seen) EXPECT_EQ(expected.count(answer), 1u) << answer;
}

} // namespace
