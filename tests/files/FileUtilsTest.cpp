#include "TempFolder.h"
#include "files/FileUtils.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using cocos2d::FileUtils;
namespace fs = std::filesystem;

// Two search paths A and B under a fresh folder; the engine's paths and
// orders come back as they were after each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        savedOrders = files->getSearchResolutionsOrder();
        files->setSearchPaths({root.pathOf("A"), root.pathOf("B")});
        files->setSearchResolutionsOrder({});
    }
    void TearDown() override {
        files->setSearchPaths(savedPaths);
        files->setSearchResolutionsOrder(savedOrders);
        files->setFilenameLookupDictionary({});
    }

    std::string folder(const std::string& name) const { return root.pathOf(name) + "/"; }

    TempFolder root;
    FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::vector<std::string> savedOrders;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeResolutionOrders) {
    root.write("A/res/a.png", "A");
    root.write("B/res/hd/a.png", "B hd");
    root.write("B/b.png", "B");
    root.write("A/hd/b.png", "A hd");
    root.write("B/res/c.png", "B");
    const std::string absolute = root.write("abs.png", "abs");
    files->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", ""}));
    const struct {
        const char* name;
        std::string want;
    } cases[] = {
        {"res/a.png", folder("A") + "res/a.png"},
        {"b.png", folder("A") + "hd/b.png"},
        {"res\\c.png", folder("B") + "res/c.png"},
        {"res/hd/a.png", folder("B") + "res/hd/a.png"},
        {"missing.png", ""},
        {"res", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.want) << c.name;
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files->fullPathForFilename(root.pathOf("absent.png")), "");
}

TEST_F(FileUtilsTest, TheCacheKeepsHitsOnlyAndEmptiesOnEveryChange) {
    root.write("A/hd/b.png", "A hd");
    root.write("B/b.png", "B");
    EXPECT_EQ(files->fullPathForFilename("b.png"), folder("B") + "b.png");
    files->addSearchResolutionsOrder("hd", true);
    EXPECT_EQ(files->fullPathForFilename("b.png"), folder("A") + "hd/b.png");
    files->setSearchPaths({root.pathOf("B")});
    EXPECT_EQ(files->fullPathForFilename("b.png"), folder("B") + "b.png");
    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    root.write("B/late.png", "late");
    EXPECT_EQ(files->fullPathForFilename("late.png"), folder("B") + "late.png");
}

TEST_F(FileUtilsTest, LookupDictionaryAndRelativeFiles) {
    root.write("A/res/a.png", "A");
    root.write("A/names.plist",
               "<plist version=\"1.0\"><dict><key>filenames</key><dict><key>alias.png</key>"
               "<string>res/a.png</string></dict></dict></plist>");
    files->loadFilenameLookupDictionaryFromFile("names.plist");
    EXPECT_EQ(files->fullPathForFilename("alias.png"), folder("A") + "res/a.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("alias.png", "/x/y/z.plist"), "/x/y/res/a.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("c.png", "z.plist"), "c.png");
}

TEST_F(FileUtilsTest, HostileNamesFindAndReadNothing) {
    root.write("A/a", "a");
    const std::string names[] = {"", std::string("a\0b", 3), std::string("a\0", 2), "res", std::string(5000, 'x'),
                                 "/proc/self/mem", root.path()};
    root.write("A/res/x", "x");
    for (const std::string& name : names) {
        EXPECT_TRUE(files->getDataFromFile(name).isNull()) << name.size();
        EXPECT_EQ(files->getStringFromFile(name), "");
        EXPECT_TRUE(files->getValueMapFromFile(name).empty());
        EXPECT_FALSE(files->writeStringToFile("x", name.empty() || name[0] != '/' ? root.pathOf("A/") + name : name));
    }
    EXPECT_EQ(files->getFileSize(std::string("a\0b", 3)), -1);
}

TEST_F(FileUtilsTest, SizesAreSixtyFourBit) {
    const std::string path = root.write("A/big", "");
    ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
    EXPECT_EQ(files->getFileSize("big"), 3LL << 30);
    EXPECT_EQ(files->getFileSize("none"), -1);
}

TEST_F(FileUtilsTest, WritesReplaceWholeAndAFailedWriteKeepsTheOldFile) {
    const std::string path = root.write("A/save.txt", "old content");
    EXPECT_TRUE(files->writeStringToFile("new", path));
    EXPECT_EQ(files->getStringFromFile(path), "new");

    // A write that the file-size limit cuts short.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = files->writeStringToFile(std::string(4096, 'z'), path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(files->getStringFromFile(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(root.pathOf("A")), fs::directory_iterator()), 1)
        << "no temporary file is left beside the target";
}

TEST_F(FileUtilsTest, RemoveDirectoryNeverFollowsALink) {
    TempFolder outside;
    outside.write("keep.txt", "keep");
    root.write("A/victim/nested/deep.txt", "x");
    root.write("A/victim/top.txt", "x");
    fs::create_directory_symlink(outside.path(), root.pathOf("A/victim/link"));
    fs::create_directory_symlink(outside.path(), root.pathOf("A/alias"));

    EXPECT_FALSE(files->removeDirectory(root.pathOf("A/alias/")));
    EXPECT_TRUE(files->removeDirectory(root.pathOf("A/victim/")));
    EXPECT_FALSE(fs::exists(root.pathOf("A/victim")));
    EXPECT_TRUE(fs::exists(outside.pathOf("keep.txt")));
    EXPECT_FALSE(files->removeDirectory(root.pathOf("A/victim/")));
}

TEST_F(FileUtilsTest, FoldersAndRenames) {
    const std::string made = root.pathOf("A/x/y/z");
    EXPECT_TRUE(files->createDirectory(made));
    EXPECT_TRUE(files->isDirectoryExist(made));
    EXPECT_TRUE(files->isDirectoryExist("x/y"));
    root.write("A/x/old.txt", "o");
    EXPECT_TRUE(files->renameFile(root.pathOf("A/x"), "old.txt", "new.txt"));
    EXPECT_EQ(files->getStringFromFile("x/new.txt"), "o");
    EXPECT_FALSE(files->renameFile(root.pathOf("A/x"), "old.txt", "other.txt"));
    EXPECT_TRUE(files->removeFile(root.pathOf("A/x/new.txt")));
    EXPECT_FALSE(files->isFileExist("x/new.txt"));
}

TEST_F(FileUtilsTest, SetDelegateWithTheInstanceChangesNothing) {
    FileUtils::setDelegate(files);
    EXPECT_EQ(FileUtils::getInstance(), files);
    EXPECT_EQ(files->getReferenceCount(), 1u);
}

} // namespace
