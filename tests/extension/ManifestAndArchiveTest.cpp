// The assets manager's readers of remote input: manifests (versions in
// numeric order, keys and types, paths that would leave the storage folder)
// and zip archives unpacked into a folder (unsafe names, links, bounds).
#include "ArchiveFixtures.h"
#include "TempFolder.h"
#include "extension/Manifest.h"
#include "extension/StoragePaths.h"
#include "extension/UpdateStaging.h"
#include "extension/ZipExtraction.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <fstream>
#include <sstream>

using cocos2d::extension::Manifest;
using cocos2d::extension::UpdateStaging;
using cocos2d::extension::ZipLimits;
using cocos2d::extension::extractZip;

namespace {

// lstat looks at the name itself and does not follow links, so a link whose target is missing
// still counts as existing.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// A file that cannot be opened gives "", the same as an empty one, so a check for empty content
// would need exists() beside it.
std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Missing segments count as 0, so "1.0" equals "1", and digits are read up to the first other
// character, so "1.0-beta" equals "1.0". The long pair differs by one in its last digit, which a
// double could not hold, so segments have to be compared as exact integers.
TEST(ManifestVersions, CompareSegmentBySegmentAsNumbers) {
    struct VersionCase {
        const char* a;
        const char* b;
        // Compared for equality, so compareVersions must return exactly -1, 0 or 1 and not just a
        // number of the right sign.
        int order;
    };
    const VersionCase cases[] = {
        {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"1.0", "1", 0}, {"2", "1.99.99", 1},
        {"1.0.1", "1.0", 1}, {"", "0", 0},     {"10", "9", 1},  {"1.2.3", "1.2.3", 0},
        {"1.0-beta", "1.0", 0}, {"999999999999999999", "999999999999999998", 1}, {"007", "7", 0},
    };
    for (const VersionCase& row : cases) {
        EXPECT_EQ(Manifest::compareVersions(row.a, row.b), row.order) << row.a << " vs " << row.b;
    }
}

// A segment may have text after its digits but must start with one, and empty segments are
// refused, though a wholly empty version is accepted. The long segment that ends in 1 shows that
// the number of digits is limited, whatever their value.
TEST(ManifestVersions, ReadsOnlyDigitsFirstInEverySegment) {
    for (const char* good : {"", "0", "1.10", "2.0.3", "1.0-beta", "999999999999999999"}) {
        EXPECT_TRUE(Manifest::isVersion(good)) << good;
    }
    const std::string hundredDigits(100, '9');
    // c_str() keeps the list's elements of one type, which its deduction requires; hundredDigits
    // outlives the loop, so the pointer stays valid.
    for (const std::string bad : {"-1", " 2", "+2", "v2", "1..2", "1.", ".1", "1. 2", "1.0000000000000000001", hundredDigits.c_str()}) {
        EXPECT_FALSE(Manifest::isVersion(bad)) << bad;
    }
}

TEST(ManifestReading, ReadsTheKeysAfterTheirGetters) {
    Manifest manifest("bundled.manifest");
    ASSERT_TRUE(manifest.parse(R"({"packageUrl": "http://h/p/", "remoteManifestUrl": "http://h/m",
        "remoteVersionUrl": "http://h/v", "version": "1.2", "searchPaths": ["res", "more/"],
        "assets": {"a.png": {"md5": "abc"}, "pack.zip": {"md5": "def", "compressed": true}}, "extra": 1})"));
    EXPECT_EQ(manifest.getPackageUrl(), "http://h/p/");
    EXPECT_EQ(manifest.getManifestFileUrl(), "http://h/m");
    EXPECT_EQ(manifest.getVersionFileUrl(), "http://h/v");
    EXPECT_EQ(manifest.getVersion(), "1.2");
    // A search path without a closing slash gets one and a path that has it is left alone: "res"
    // becomes "res/" and "more/" stays.
    EXPECT_EQ(manifest.getSearchPaths(), (std::vector<std::string>{"res/", "more/"}));
    EXPECT_TRUE(manifest.isLoaded());
    // Stops the test on a wrong count, before at() could throw for a missing key.
    ASSERT_EQ(manifest.getAssets().size(), 2u);
    EXPECT_TRUE(manifest.getAssets().at("pack.zip").compressed);
    EXPECT_EQ(manifest.getAssets().at("a.png").md5, "abc");
}

TEST(ManifestReading, RefusesMalformedTextAndPathsThatLeaveTheFolder) {
    const char* const refused[] = {
        "", "{", "[]", R"({"version": 3})", R"({"searchPaths": "res"})", R"({"assets": []})",
        R"({"assets": {"a": {"md5": 1}}})", R"({"assets": {"a": {"compressed": "yes"}}})",
        R"({"assets": {"../a": {}}})", R"({"assets": {"/etc/a": {}}})", R"({"assets": {"a\\b": {}}})",
        R"({"assets": {"a/../../b": {}}})", R"({"assets": {"c:/b": {}}})", R"({"assets": {"a\u0000b": {}}})",
        R"({"searchPaths": ["../up"]})", R"({"version": "-1"})", R"({"version": " 2"})",
        R"({"assets": {"project.manifest": {}}})", R"({"assets": {"./project.manifest": {}}})",
        R"({"assets": {".update": {}}})", R"({"assets": {".update/files/a": {}}})", R"({"searchPaths": [".update/files"]})",
    };
    for (const char* text : refused) {
        Manifest manifest("m");
        EXPECT_FALSE(manifest.parse(text)) << text;
        EXPECT_FALSE(manifest.isLoaded()) << text;
    }
    // A game's own manifest loads whatever its version; its unreadable
    // segments count as 0.
    for (const char* version : {"-1", " 2", "v2"}) {
        Manifest own("m");
        // With both flags false the versions "-1" and " 2", refused above under the defaults, are
        // accepted. They then sort below "1", because 0 is less than 1; "v2" is not read as 2.
        EXPECT_TRUE(own.parse(std::string(R"({"version": ")") + version + "\"}", false, false)) << version;
        EXPECT_LT(Manifest::compareVersions(own.getVersion(), "1"), 0) << version;
    }
    // Deep nesting is read without recursion.
    Manifest deep("m");
    // A reader that called itself once per bracket could run out of stack here. The text must
    // simply be refused.
    EXPECT_FALSE(deep.parse(std::string(200000, '[')));
}

TEST(StoragePathsCheck, AllowsOnlyRelativePathsThatStayInside) {
    using cocos2d::extension::StoragePaths::isSafeRelativePath;
    // Only a segment that is exactly ".." is refused, so "..a/b" and "a../b" pass. The path is not
    // resolved first: "a/../b" is refused although it would end up inside.
    for (const char* good : {"a", "a/b.png", "a/./b", "..a/b", "a../b"}) EXPECT_TRUE(isSafeRelativePath(good)) << good;
    for (const char* bad : {"", "/a", "..", "../a", "a/..", "a/../b", "a\\b", "c:x"}) {
        EXPECT_FALSE(isSafeRelativePath(bad)) << bad;
    }
}

// The names in a folder, sorted and joined by commas.
std::string entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives "", like an empty one. Hidden names are listed, so a
    // leftover working folder in storage would show up in the tests' expected lists.
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(listing);
    }
    // readdir promises no order, so the names are sorted to make the result comparable.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    return joined;
}

// An archive whose last entry, stored as it is, carries a wrong checksum.
bool writeArchiveWithBadLastCheck(const std::string& path,
                                  const std::vector<std::pair<std::string, std::string>>& entries) {
    // Needed before end() - 1 and back(), which are not valid on an empty list.
    if (entries.empty()) return false;
    const std::vector<std::pair<std::string, std::string>> good(entries.begin(), entries.end() - 1);
    if (!writeZipArchive(path, good)) return false;
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_ADDINZIP);
    if (!archive) return false;
    const auto& [name, content] = entries.back();
    zip_fileinfo info{};
    // The final 1 asks for raw mode, in which the caller supplies size and checksum at closing;
    // method 0 stores the bytes uncompressed, so they can be written as they are.
    bool ok = zipOpenNewFileInZip2(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZipRaw(archive, content.size(), 0x12345678) == ZIP_OK;
    // zipClose stands first so that the archive is closed even when an earlier step failed.
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

class ZipExtractionTest : public ::testing::Test {
protected:
    // Each call reuses one path and removes the previous archive, so a test can only hold one at a
    // time. EXPECT is used because ASSERT needs a function that returns void.
    std::string archive(const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string path = scratch.pathOf("archive.zip");
        unlink(path.c_str());
        EXPECT_TRUE(writeZipArchive(path, entries));
        return path;
    }

    TempFolder scratch;
    std::string storage() const { return scratch.pathOf("storage"); }
    void SetUp() override { mkdir(storage().c_str(), 0755); }
};

// extractZip returns "" on success and a message otherwise. Missing parent folders are created,
// and a name ending in a slash becomes a folder.
TEST_F(ZipExtractionTest, UnpacksFilesAndFolders) {
    EXPECT_EQ(extractZip(archive({{"top.txt", "top"}, {"deep/er/inner.txt", "inner"}, {"empty/", ""}}), storage()), "");
    EXPECT_EQ(contentOf(storage() + "/top.txt"), "top");
    EXPECT_EQ(contentOf(storage() + "/deep/er/inner.txt"), "inner");
    EXPECT_TRUE(exists(storage() + "/empty"));
    EXPECT_EQ(entriesOf(storage()), "deep,empty,top.txt");
}

// The harmless entry comes first on purpose: if names were checked only as each entry was written,
// first.txt would already be in storage when the bad name was met.
TEST_F(ZipExtractionTest, RefusesUnsafeNamesBeforeWritingAnything) {
    for (const char* name : {"../x", "a/../../x", "/tmp/extension-test-x", "a\\..\\x", "c:x"}) {
        EXPECT_EQ(extractZip(archive({{"first.txt", "first"}, {name, "evil"}}), storage()), "unsafe entry name")
            << name;
        EXPECT_FALSE(exists(storage() + "/first.txt")) << name;
    }
    // This is where "../x" would land, since storage lies directly inside the scratch folder.
    EXPECT_FALSE(exists(scratch.pathOf("x")));
    EXPECT_FALSE(exists("/tmp/extension-test-x"));
}

// One link stands for a folder on the entry's way and the other for the entry itself. The second
// one's target does not exist, so an open that followed the link would create it outside.
TEST_F(ZipExtractionTest, NeverWritesThroughALink) {
    mkdir(scratch.pathOf("outside").c_str(), 0755);
    ASSERT_EQ(symlink(scratch.pathOf("outside").c_str(), (storage() + "/link").c_str()), 0);
    ASSERT_EQ(symlink(scratch.pathOf("outside/file").c_str(), (storage() + "/file").c_str()), 0);
    EXPECT_NE(extractZip(archive({{"link/x", "evil"}}), storage()), "");
    EXPECT_NE(extractZip(archive({{"file", "evil"}}), storage()), "");
    EXPECT_FALSE(exists(scratch.pathOf("outside/x")));
    EXPECT_FALSE(exists(scratch.pathOf("outside/file")));
}

// Both bounds are met in turn: 5000 is over the 1000 allowed for one entry, while two entries of
// 900 each pass that bound but make 1800, over 1500 in all. The message names the entry that
// crossed the bound, and the old "one" survives although its replacement fitted.
TEST_F(ZipExtractionTest, RefusesAnArchiveOverItsBoundsNamingTheBoundAndInstallingNothing) {
    ZipLimits limits;
    limits.entryBytes = 1000;
    limits.totalBytes = 1500;
    scratch.write("storage/one", "old one");
    EXPECT_EQ(extractZip(archive({{"big", std::string(5000, 'z')}}), storage(), limits),
              "entry larger than 1000 bytes (big)");
    EXPECT_FALSE(exists(storage() + "/big"));
    EXPECT_EQ(extractZip(archive({{"one", std::string(900, 'a')}, {"two", std::string(900, 'b')}}), storage(), limits),
              "archive larger than 1500 bytes in all (two)");
    EXPECT_EQ(contentOf(storage() + "/one"), "old one");
    EXPECT_FALSE(exists(storage() + "/two"));
    EXPECT_EQ(extractZip(scratch.write("not.zip", "plain text"), storage()), "not a zip archive");
    EXPECT_EQ(entriesOf(storage()), "one");
}

// A wrong checksum is known only after the entry's data has been read, so nothing may be put in
// place until the last entry has passed. The folder list shows that not even "deep" was created.
TEST_F(ZipExtractionTest, ACorruptLaterEntryInstallsNoneOfTheEarlierOnes) {
    scratch.write("storage/first.txt", "old first");
    const std::string path = scratch.pathOf("corrupt.zip");
    ASSERT_TRUE(writeArchiveWithBadLastCheck(path, {{"first.txt", "new first"}, {"deep/second.txt", "new second"},
                                                    {"last.txt", "last"}}));
    EXPECT_EQ(extractZip(path, storage()), "corrupt entry (last.txt)");
    EXPECT_EQ(contentOf(storage() + "/first.txt"), "old first");
    EXPECT_EQ(entriesOf(storage()), "first.txt");
    // Read whole, the same entries replace the old ones.
    EXPECT_EQ(extractZip(archive({{"first.txt", "new first"}, {"deep/second.txt", "new second"}}), storage()), "");
    EXPECT_EQ(contentOf(storage() + "/first.txt"), "new first");
    EXPECT_EQ(contentOf(storage() + "/deep/second.txt"), "new second");
    EXPECT_EQ(entriesOf(storage()), "deep,first.txt");
}

// The update's own small files (the list of dropped files, the commit's
// mark) are replaced whole as every file the engine writes: a FIFO or a
// folder in their place is refused at once, and nothing goes in place.
TEST(UpdateStagingWrites, ACommitWhoseOwnFileCannotBeWrittenPutsNothingInPlace) {
    const struct {
        const char* file;
        // True puts a FIFO at the file's path, false a folder.
        bool fifo;
    } cases[] = {{"dropped", true}, {"committing", true}, {"dropped", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.fifo ? " as a FIFO" : " as a folder"));
        TempFolder scratch;
        // The closing slash matters, because the paths below are made by plain joining.
        const std::string storage = scratch.pathOf("storage/");
        ASSERT_EQ(mkdir(storage.c_str(), 0755), 0);
        const UpdateStaging staging(storage);
        ASSERT_EQ(staging.begin("{}"), "");
        // Gives the commit a staged file to install, so that its absence from storage afterwards
        // means something.
        scratch.write("storage/.update/files/new.txt", "new");
        const std::string blocked = storage + ".update/" + c.file;
        // Opening a FIFO for writing normally waits for a reader, so a commit that just opened the
        // path would hang the test instead of returning the message below.
        ASSERT_EQ(c.fifo ? mkfifo(blocked.c_str(), 0600) : mkdir(blocked.c_str(), 0755), 0);
        EXPECT_EQ(staging.commit({}), "cannot write " + blocked);
        EXPECT_FALSE(exists(storage + "new.txt"));
    }
}

} // namespace
