// The assets manager against a loopback HTTP peer serving a folder: a full
// update, an up-to-date check, a download cut mid-way and resumed, a digest
// mismatch then downloadFailedAssets, an archive that would write outside
// the storage folder, bad manifests, the version order, a table of hostile
// answers each followed by what comes next, a commit cut short at each of
// its steps, one that cannot be finished and one that fails after its mark,
// downloads that were whole before a relaunch; and what its
// threads hand the main thread: engine objects that die there alone,
// results that follow the director's scheduler, one updater a folder, a
// commit cut short finished on the manager's thread.
#include "ArchiveFixtures.h"
#include "AssetsTesting.h"
#include "PythonPeer.h"
#include "RunFrames.h"
#include "TempFolder.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Md5Digest.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "extension/StorageLock.h"
#include "files/FileUtils.h"
#include "network/HttpClient.h"
#include "script/ScriptSupport.h"

#include <climits>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// While it is set, a rename onto this path waits until it is cleared: it
// holds the commit that a manager finishes on its own thread.
std::mutex heldRenameLock;
std::condition_variable heldRenameCleared;
std::string heldRenameTarget;
bool heldRenameReached = false;

void holdRenamesOnto(const std::string& path) {
    std::lock_guard<std::mutex> guard(heldRenameLock);
    heldRenameTarget = path;
    heldRenameReached = false;
    heldRenameCleared.notify_all();
}

// Whether a rename onto the held path waits, within the time.
bool aRenameIsHeld(std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> guard(heldRenameLock);
    return heldRenameCleared.wait_for(guard, within, [] { return heldRenameReached; });
}

// Waits while a rename onto the path is held.
void waitWhileHeld(const std::string& to) {
    std::unique_lock<std::mutex> guard(heldRenameLock);
    if (!heldRenameTarget.empty() && heldRenameTarget == to) {
        heldRenameReached = true;
        heldRenameCleared.notify_all();
    }
    heldRenameCleared.wait(guard, [&to] { return heldRenameTarget.empty() || heldRenameTarget != to; });
}

// The path a name relative to a folder's descriptor stands for.
std::string pathAt(int folder, const char* name) {
    if (name[0] == '/' || folder == AT_FDCWD) return name;
    char target[PATH_MAX];
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(folder)).c_str(), target, sizeof(target) - 1);
    return length < 0 ? std::string(name) : std::string(target, static_cast<size_t>(length)) + "/" + name;
}

} // namespace

// Every rename of the process comes here (the engine's too, by path or
// relative to a folder), then goes on to the system's.
extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename systemRename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    waitWhileHeld(to);
    return systemRename(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    using RenameAt = int (*)(int, const char*, int, const char*);
    static const RenameAt systemRenameAt = reinterpret_cast<RenameAt>(dlsym(RTLD_NEXT, "renameat"));
    waitWhileHeld(pathAt(toFolder, to));
    return systemRenameAt(fromFolder, from, toFolder, to);
}

using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;
using cocos2d::extension::EventListenerAssetsManagerEx;
using Code = EventAssetsManagerEx::EventCode;

namespace {

bool fileExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string md5Of(const std::string& text) { return Md5Digest::hexOf(text); }

// Where an update in the storage folder downloads an asset.
std::string partialOf(const TempFolder& storage, const std::string& path) {
    return storage.pathOf(".update/partial/" + path);
}

std::string zipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    TempFolder folder;
    return writeZipArchive(folder.pathOf("a.zip"), entries) ? contentOfFile(folder.pathOf("a.zip")) : "";
}

class AssetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer = std::make_unique<PythonPeer>("http_peer.py", std::vector<std::string>{server.path()});
        ASSERT_GT(peer->port(), 0);
        base = "http://127.0.0.1:" + std::to_string(peer->port()) + "/files/";
        savedSearchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    }

    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A manifest's text: the version, then "path md5 compressed" assets.
    std::string manifestText(const std::string& version, const std::vector<std::string>& assets,
                             const std::string& searchPaths = "[]") const {
        std::vector<ManifestAsset> listed;
        for (const std::string& asset : assets) {
            std::istringstream words(asset);
            std::string path, md5, compressed;
            words >> path >> md5 >> compressed;
            listed.push_back({path, md5, compressed == "zip"});
        }
        return manifestJson(base, version, listed, searchPaths);
    }

    // Serves a remote version and manifest; the bundled manifest is 1.9.
    void publish(const std::string& version, const std::vector<std::string>& assets,
                 const std::string& searchPaths = "[]") {
        server.write("version.manifest", "{\"version\": \"" + version + "\"}");
        server.write("project.manifest", manifestText(version, assets, searchPaths));
        local.write("bundled.manifest", manifestText("1.9", {"a.txt " + md5Of("old a")}));
    }

    // A manager over the bundled manifest whose events are collected.
    cocos2d::RefPtr<AssetsManagerEx> makeManager(const std::string& storagePath = "") {
        cocos2d::RefPtr<AssetsManagerEx> manager(
            AssetsManagerEx::create(local.pathOf("bundled.manifest"), storagePath.empty() ? storage.path() : storagePath));
        collectEvents(manager.get(), codes, failures);
        return manager;
    }

    // Publishes 2.0 with one asset (with its digest, when given) whose first
    // download the server cuts after `kept` bytes, and runs an update of it:
    // the update fails, keeping those bytes for the next try.
    cocos2d::RefPtr<AssetsManagerEx> updateCutShort(const std::string& path, const std::string& content,
                                                    const std::string& md5, size_t kept,
                                                    const std::string& storagePath = "") {
        server.write(path, content);
        server.write(path + ".cut", std::to_string(kept));
        publish("2.0", {md5.empty() ? path : path + " " + md5});
        codes.clear();
        auto manager = makeManager(storagePath);
        manager->update();
        EXPECT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
        EXPECT_TRUE(!codes.empty() && codes.back() == Code::UPDATE_FAILED);
        return manager;
    }

    // Runs frames until the manager's local manifest has the version (a
    // commit cut short is finished on the manager's thread); false after the time.
    static bool runUntilLocalVersion(const AssetsManagerEx& manager, const std::string& version) {
        return runFramesUntil(
            [&] { return manager.getLocalManifest() && manager.getLocalManifest()->getVersion() == version; },
            kPeerPatience);
    }

    // Runs frames until one of the codes arrives; false after the time.
    bool runUntil(std::initializer_list<Code> wanted) {
        const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
        for (;;) {
            for (Code code : codes) {
                for (Code one : wanted) {
                    if (code == one) return true;
                }
            }
            if (std::chrono::steady_clock::now() > deadline) return false;
            cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    TempFolder server;
    TempFolder local;
    TempFolder storage;
    std::unique_ptr<PythonPeer> peer;
    std::string base;
    std::vector<Code> codes;
    std::vector<std::string> failures;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(AssetsManagerTest, UpdatesChangedAssetsUnpacksArchivesAndPutsItsPathsFirst) {
    server.write("a.txt", "new a");
    server.write("res/b.txt", "bee");
    ASSERT_TRUE(writeZipArchive(server.pathOf("pack.zip"), {{"z/inner.txt", "inner"}}));
    publish("1.10", {"a.txt " + md5Of("new a"), "res/b.txt " + md5Of("bee"), "pack.zip " + md5Of(contentOfFile(server.pathOf("pack.zip"))) + " zip"},
            "[\"res\"]");
    auto manager = makeManager();
    ASSERT_NE(manager->getLocalManifest(), nullptr);
    manager->update();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.front(), Code::NEW_VERSION_FOUND);
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), "new a");
    EXPECT_EQ(contentOfFile(storage.pathOf("res/b.txt")), "bee");
    EXPECT_EQ(contentOfFile(storage.pathOf("z/inner.txt")), "inner");
    EXPECT_FALSE(fileExists(storage.pathOf("pack.zip")));
    EXPECT_EQ(manager->getState(), AssetsManagerEx::State::UP_TO_DATE);
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.10");
    const auto& paths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], storage.path() + "/res/");
    EXPECT_EQ(paths[1], storage.path() + "/");

    // A second manager finds the saved manifest: the version file says it is current.
    codes.clear();
    auto again = makeManager();
    EXPECT_EQ(again->getLocalManifest()->getVersion(), "1.10");
    again->checkUpdate();
    ASSERT_TRUE(runUntil({Code::ALREADY_UP_TO_DATE, Code::NEW_VERSION_FOUND}));
    EXPECT_EQ(codes.back(), Code::ALREADY_UP_TO_DATE);
}

TEST_F(AssetsManagerTest, ResumesADownloadCutMidWayFromItsTemporaryFile) {
    const std::string content(4000, 'r');
    auto manager = updateCutShort("a.txt", content, md5Of(content), 1500);
    EXPECT_EQ(contentOfFile(partialOf(storage, "a.txt")).size(), 1500u);
    EXPECT_FALSE(fileExists(storage.pathOf("a.txt")));
    codes.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
    EXPECT_TRUE(peer->waitForLine("range a.txt 1500"));
    EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), content);
    EXPECT_FALSE(fileExists(partialOf(storage, "a.txt")));
    EXPECT_FALSE(fileExists(storage.pathOf(".update")));
}

// Tries that cannot start because another updater holds the folder keep
// what they would retry: each ends with its events, and the first once the
// folder is free resumes the download left and finishes the update.
TEST_F(AssetsManagerTest, ATryRefusedTheFolderKeepsWhatItWouldRetry) {
    const std::string content(4000, 'r');
    auto manager = updateCutShort("a.txt", content, md5Of(content), 1500);
    {
        const cocos2d::extension::StorageLock other(storage.path());
        ASSERT_TRUE(other.held());
        for (int attempt = 0; attempt < 2; ++attempt) {
            codes.clear();
            failures.clear();
            manager->downloadFailedAssets();
            ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED})) << attempt;
            EXPECT_EQ(codes.back(), Code::UPDATE_FAILED);
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find("another update is under way"), std::string::npos) << failures[0];
        }
    }
    codes.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
    EXPECT_TRUE(peer->waitForLine("range a.txt 1500"));
    EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), content);
}

// A download cut at 32 KiB resumes with a range of its rest; the asset has
// no digest to catch a wrong join. A part goes only where its
// Content-Range places it; a part placed elsewhere makes the same try fetch
// the asset whole; and a file that changed since the first answer (its
// ETag sent as If-Range) comes whole.
TEST_F(AssetsManagerTest, AResumedDownloadJoinsOnlyThePartThatContinuesIt) {
    std::string first(65536, '\0');
    std::string second(65536, '\0');
    for (size_t i = 0; i < first.size(); ++i) {
        first[i] = static_cast<char>('a' + i % 23);
        second[i] = static_cast<char>('A' + i % 19);
    }
    const struct {
        const char* name;
        const char* rangeFrom;
        bool changes;
    } rows[] = {
        {"the range answered from the file's start", "0", false},
        {"the range answered from elsewhere", "1000", false},
        {"the file changed since the first answer", nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::remove(server.pathOf("a.bin.rangefrom").c_str());
        const TempFolder store;
        auto manager = updateCutShort("a.bin", first, "", 32768, store.path());
        ASSERT_EQ(contentOfFile(partialOf(store, "a.bin")).size(), 32768u);
        if (row.rangeFrom) server.write("a.bin.rangefrom", row.rangeFrom);
        if (row.changes) server.write("a.bin", second);
        codes.clear();
        manager->downloadFailedAssets();
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
        EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
        const std::string installed = contentOfFile(store.pathOf("a.bin"));
        EXPECT_EQ(installed.size(), 65536u);
        EXPECT_TRUE(installed == (row.changes ? second : first));
    }
    EXPECT_TRUE(peer->waitForLine("if-range a.bin \"" + md5Of(first) + "\""));
}

TEST_F(AssetsManagerTest, NeverInstallsAFileWhoseDigestDiffers) {
    server.write("a.txt", "tampered");
    publish("2.0", {"a.txt " + md5Of("genuine")});
    auto manager = makeManager();
    manager->update();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FAILED);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "a.txt: md5 mismatch");
    EXPECT_FALSE(fileExists(storage.pathOf("a.txt")));
    EXPECT_FALSE(fileExists(partialOf(storage, "a.txt")));
    server.write("a.txt", "genuine");
    codes.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
    EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), "genuine");
}

TEST_F(AssetsManagerTest, RefusesAnArchiveThatWouldWriteOutsideItsFolder) {
    // The escaping entry names a file beside the storage folder that only this run could make.
    const std::string storageName = storage.path().substr(storage.path().rfind('/') + 1);
    const std::string escaping = "../" + storageName + "-escaped";
    ASSERT_TRUE(writeZipArchive(server.pathOf("evil.zip"), {{"fine.txt", "fine"}, {escaping, "escaped"}}));
    publish("2.0", {"evil.zip " + md5Of(contentOfFile(server.pathOf("evil.zip"))) + " zip"});
    auto manager = makeManager();
    manager->update();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FAILED);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "evil.zip: decompress: unsafe entry name");
    EXPECT_FALSE(fileExists(storage.pathOf(escaping)));
    EXPECT_FALSE(fileExists(storage.pathOf("fine.txt")));
}

TEST_F(AssetsManagerTest, ReportsManifestsThatCannotBeReadOrLeaveTheFolder) {
    for (const char* remote : {"{not json", "{\"version\": \"3\", \"assets\": {\"../../escape\": {\"md5\": \"x\"}}}"}) {
        publish("3", {});
        server.write("project.manifest", remote);
        codes.clear();
        auto manager = makeManager();
        manager->checkUpdate();
        ASSERT_TRUE(runUntil({Code::ERROR_PARSE_MANIFEST, Code::NEW_VERSION_FOUND})) << remote;
        EXPECT_EQ(codes.back(), Code::ERROR_PARSE_MANIFEST) << remote;
        EXPECT_EQ(manager->getRemoteManifest(), nullptr);
    }
}

TEST_F(AssetsManagerTest, AnOlderRemoteVersionIsNoUpdate) {
    publish("1.8.5", {"a.txt " + md5Of("x")});
    auto manager = makeManager();
    manager->checkUpdate();
    ASSERT_TRUE(runUntil({Code::ALREADY_UP_TO_DATE, Code::NEW_VERSION_FOUND}));
    EXPECT_EQ(codes.back(), Code::ALREADY_UP_TO_DATE);
    codes.clear();
    auto missing = cocos2d::RefPtr<AssetsManagerEx>(AssetsManagerEx::create(local.pathOf("none"), storage.path()));
    EXPECT_EQ(missing->getLocalManifest(), nullptr);
}

// A hostile update server, one row per kind of answer, each followed by
// what comes next (a retry, a relaunch, a server that mends its files, a
// game that drops its manager). The storage holds version 1.9 with a.txt =
// "old a"; version 2.0 brings a good a.txt and the row's assets. After every
// step that fails, the old version is whole; after every step, nothing lies
// outside the storage folder and no download is past the limit.
struct Served {
    std::string name;
    std::string content;
};
struct Listed {
    std::string path;
    std::string content; // the manifest lists its digest
    bool archive = false;
};
enum class Next { Update, Retry, Relaunch, DropManager };
struct Step {
    Next next;
    std::vector<Served> mended; // written to the server before the step
    Code ends;
    std::string failure; // found in a failure message of the step
};
struct HostileCase {
    std::string name;
    std::vector<Served> served;
    std::vector<Listed> assets;
    std::vector<Step> steps;
    size_t limit = 0;
    std::string version = "2.0";
    std::vector<Served> stored; // more files in the storage folder before
};

std::vector<HostileCase> hostileCases() {
    const std::string good(3000, 'g');
    const std::string packed = zipBytes({{"z/inner.txt", "inner"}});
    const std::string ownEntry = zipBytes({{"x.txt", "x"}, {"./project.manifest", "{}"}});
    std::vector<Listed> longRow;
    for (int i = 0; i < 30000; ++i) longRow.push_back({"f/" + std::to_string(i), "x"});
    return {
        {"wrong md5, then mended and retried",
         {{"b.txt", "tampered"}},
         {{"b.txt", "bee"}},
         {{Next::Update, {}, Code::UPDATE_FAILED, "b.txt: md5 mismatch"},
          {Next::Retry, {{"b.txt", "bee"}}, Code::UPDATE_FINISHED, ""}}},
        {"a body cut under a lying length, then a relaunch resumes it",
         {{"b.txt", good}, {"b.txt.cut", "1500"}},
         {{"b.txt", good}},
         {{Next::Update, {}, Code::UPDATE_FAILED, "b.txt: "}, {Next::Relaunch, {}, Code::UPDATE_FINISHED, ""}}},
        {"a 206 without length past the limit, then a relaunch",
         {{"b.txt", good}, {"b.txt.cut", "1000"}},
         {{"b.txt", good}},
         {{Next::Update, {}, Code::UPDATE_FAILED, "b.txt: "},
          {Next::Retry, {{"b.txt", std::string(10000, 'h')}, {"b.txt.nolength", ""}}, Code::UPDATE_FAILED,
           "b.txt: response too large"},
          {Next::Relaunch, {{"b.txt", good}}, Code::UPDATE_FINISHED, ""}},
         4096},
        {"a 200 without length past the limit",
         {{"b.txt", std::string(10000, 'h')}, {"b.txt.nolength", ""}},
         {{"b.txt", good}},
         {{Next::Update, {}, Code::UPDATE_FAILED, "b.txt: response too large"},
          {Next::Retry, {}, Code::UPDATE_FAILED, "b.txt: response too large"}},
         4096},
        {"a long row of assets that cannot have their folder",
         {},
         longRow,
         {{Next::Update, {}, Code::UPDATE_FAILED, "f/29999: cannot make its folder"}},
         0,
         "2.0",
         {{"f", "a file"}}},
        {"an asset named as the saved manifest", {}, {{"project.manifest", "{}"}}, {{Next::Update, {}, Code::ERROR_PARSE_MANIFEST, ""}}},
        {"an asset in the update folder", {}, {{".update/files/a.txt", "x"}}, {{Next::Update, {}, Code::ERROR_PARSE_MANIFEST, ""}}},
        {"an archive entry named as the saved manifest",
         {{"pack.zip", ownEntry}},
         {{"pack.zip", ownEntry, true}},
         {{Next::Update, {}, Code::UPDATE_FAILED, "pack.zip: decompress: entry name kept for the manager"}}},
        {"version -1", {}, {}, {{Next::Update, {}, Code::ERROR_PARSE_MANIFEST, ""}}, 0, "-1"},
        {"version with a space", {}, {}, {{Next::Update, {}, Code::ERROR_PARSE_MANIFEST, ""}}, 0, " 2"},
        {"version of 100 digits", {}, {}, {{Next::Update, {}, Code::ERROR_PARSE_MANIFEST, ""}}, 0, std::string(100, '9')},
        {"a good archive while the game drops its manager",
         {{"pack.zip", packed}},
         {{"pack.zip", packed, true}},
         {{Next::DropManager, {}, Code::UPDATE_FINISHED, ""}}},
    };
}

class HostileServerTest : public AssetsManagerTest {
protected:
    // Serves the row's update under /files/<folder>/ and stores version 1.9.
    void setUpCase(const HostileCase& row, const std::string& folder, const TempFolder& store) {
        base = root + folder + "/";
        std::vector<std::string> listed{"a.txt " + md5Of("new a")};
        for (const Listed& asset : row.assets) {
            listed.push_back(asset.path + " " + md5Of(asset.content) + (asset.archive ? " zip" : ""));
        }
        serve(folder, {{"a.txt", "new a"}});
        serve(folder, row.served);
        server.write(folder + "/version.manifest", "{\"version\": \"" + row.version + "\"}");
        server.write(folder + "/project.manifest", manifestText(row.version, listed));
        local.write("bundled.manifest", manifestText("1.9", {"a.txt " + md5Of("old a")}));
        oldManifest = manifestText("1.9", {"a.txt " + md5Of("old a")});
        store.write("store/project.manifest", oldManifest);
        store.write("store/a.txt", "old a");
        for (const Served& file : row.stored) store.write("store/" + file.name, file.content);
    }

    void serve(const std::string& folder, const std::vector<Served>& files) {
        for (const Served& file : files) server.write(folder + "/" + file.name, file.content);
    }

    void takeStep(const HostileCase& row, const Step& step, const std::string& storePath,
                  cocos2d::RefPtr<AssetsManagerEx>& manager) {
        codes.clear();
        failures.clear();
        if (step.next == Next::Relaunch || step.next == Next::DropManager || !manager) {
            cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
            cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
            manager = makeManager(storePath);
            if (row.limit) manager->setMaxAssetBytes(row.limit);
        }
        if (step.next == Next::Retry) manager->downloadFailedAssets();
        else manager->update();
        if (step.next == Next::DropManager) {
            manager = nullptr;
            cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        }
    }

    // No download past the limit, and nothing but the storage folder.
    void checkBounds(const HostileCase& row, const TempFolder& store) {
        const size_t limit = row.limit ? row.limit : AssetsManagerEx::maxAssetBytes;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator entry(store.pathOf("store/.update/partial"), error), end;
             !error && entry != end; entry.increment(error)) {
            if (entry->is_regular_file()) {
                EXPECT_LE(entry->file_size(), limit) << row.name;
            }
        }
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(store.path())) {
            EXPECT_EQ(entry.path().filename(), "store") << row.name;
            ++entries;
        }
        EXPECT_EQ(entries, 1u) << row.name;
    }

    bool failedWith(const std::string& text) const {
        for (const std::string& failure : failures) {
            if (failure.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::string root;
    std::string oldManifest;
};

TEST_F(HostileServerTest, EveryFailureHasItsEventAndLeavesTheOldVersionWhole) {
    root = base;
    int number = 0;
    for (const HostileCase& row : hostileCases()) {
        const std::string folder = "case" + std::to_string(++number);
        const TempFolder store;
        const std::string storePath = store.pathOf("store");
        setUpCase(row, folder, store);
        cocos2d::RefPtr<AssetsManagerEx> manager;
        for (const Step& step : row.steps) {
            serve(folder, step.mended);
            takeStep(row, step, storePath, manager);
            ASSERT_TRUE(runUntil({step.ends})) << row.name << " codes " << testing::PrintToString(codes) << testing::PrintToString(failures.size());
            if (step.next == Next::DropManager) {
                // The update finishes without its manager, its events gone with it.
                const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
                while (contentOfFile(storePath + "/project.manifest").find("\"2.0\"") == std::string::npos &&
                       std::chrono::steady_clock::now() < deadline) {
                    cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            } else if (!step.failure.empty()) {
                EXPECT_TRUE(failedWith(step.failure)) << row.name << ": " << testing::PrintToString(failures) << " codes " << testing::PrintToString(codes);
            }
            checkBounds(row, store);
            if (step.ends == Code::UPDATE_FINISHED) continue;
            EXPECT_EQ(contentOfFile(storePath + "/a.txt"), "old a") << row.name;
            EXPECT_EQ(contentOfFile(storePath + "/project.manifest"), oldManifest) << row.name;
        }
        if (row.steps.back().ends == Code::UPDATE_FINISHED) {
            EXPECT_EQ(contentOfFile(storePath + "/a.txt"), "new a") << row.name;
            EXPECT_NE(contentOfFile(storePath + "/project.manifest").find("\"2.0\""), std::string::npos) << row.name;
            EXPECT_FALSE(fileExists(storePath + "/.update")) << row.name;
        }
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }
}

// A relaunch after a commit cut short anywhere after its mark finishes it:
// the game sees the new version whole, never a mix, and never a file the new
// version dropped (which would hide the game's own file of that name). Each
// row is what the commit leaves at one point.
TEST_F(AssetsManagerTest, ARelaunchFinishesACommitCutShort) {
    struct Cut {
        const char* when;
        bool moved;
        bool droppedGone;
        bool manifestSaved;
        bool listGone;
    } cuts[] = {
        {"after the mark", false, false, false, false},
        {"after the moves", true, false, false, false},
        {"after the removal of the dropped files", true, true, false, false},
        {"after the manifest was saved", true, true, true, false},
        {"while the update folder goes", true, true, true, true},
    };
    publish("2.0", {"a.txt " + md5Of("new a")});
    const std::string newManifest = contentOfFile(server.pathOf("project.manifest"));
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.when);
        const TempFolder store;
        store.write("project.manifest", cut.manifestSaved ? newManifest
                                                          : manifestText("1.9", {"a.txt " + md5Of("old a"),
                                                                                 "b.txt " + md5Of("bee")}));
        store.write("a.txt", cut.moved ? "new a" : "old a");
        if (!cut.droppedGone) store.write("b.txt", "bee");
        if (!cut.manifestSaved) store.write(".update/manifest", newManifest);
        if (!cut.moved) store.write(".update/files/a.txt", "new a");
        if (!cut.listGone) store.write(".update/dropped", std::string("b.txt\0", 6));
        store.write(".update/committing", "");
        codes.clear();
        auto manager = makeManager(store.path());
        ASSERT_TRUE(runUntilLocalVersion(*manager.get(), "2.0"));
        EXPECT_EQ(manager->getLocalManifest()->getVersion(), "2.0");
        EXPECT_EQ(contentOfFile(store.pathOf("a.txt")), "new a");
        EXPECT_FALSE(fileExists(store.pathOf("b.txt")));
        EXPECT_FALSE(fileExists(store.pathOf(".update")));
    }
}

// A commit cut short after some of its moves that cannot be finished, each
// file it reads, its mark among them, made unreadable in turn: something of
// another kind in its place (a FIFO, a folder, a link to a file or folder
// of the right contents, a dangling link: none is followed), or
// permissions (which hold no root back, under another user only). The
// launch keeps the bundled manifest and the storage folder out of the
// search paths, as until any commit cut short is finished, and an update
// fails, its failure and a log line naming the file. A later launch, the
// file readable again, finishes the commit.
TEST_F(AssetsManagerTest, ACommitThatCannotBeFinishedLeavesTheBundledVersion) {
    publish("2.0", {"a.txt " + md5Of("new a"), "d/c.txt " + md5Of("new c")});
    const std::string newManifest = contentOfFile(server.pathOf("project.manifest"));
    enum class Kind { fifo, folder, link, danglingLink, noPermission };
    const char* const kindNames[] = {"a FIFO at ", "a folder at ", "a link at ", "a dangling link at ",
                                     "no permission on "};
    const struct Part {
        // In the update folder ("" for the folder itself).
        std::string part;
        // What the failure names, in the update folder.
        std::string named;
        // The file that the part holds or is, and its content, written
        // back once the part is readable again (none for permissions).
        std::string file;
        std::string content;
        std::vector<Kind> kinds;
    } parts[] = {
        {"dropped", "dropped", "dropped", std::string("b.txt\0", 6),
         {Kind::fifo, Kind::folder, Kind::link, Kind::danglingLink, Kind::noPermission}},
        {"manifest", "manifest", "manifest", newManifest, {Kind::fifo, Kind::folder, Kind::link, Kind::danglingLink}},
        {"files", "files/", "files/d/c.txt", "new c", {Kind::fifo, Kind::link, Kind::danglingLink, Kind::noPermission}},
        {"files/d", "files/", "", "", {Kind::noPermission}},
        {"files/d/c.txt", "files/d/c.txt", "files/d/c.txt", "new c", {Kind::fifo, Kind::link, Kind::danglingLink}},
        {"committing", "committing", "committing", "", {Kind::fifo, Kind::folder, Kind::link, Kind::danglingLink}},
        {"", "committing", "", "", {Kind::noPermission}},
    };
    for (const Part& row : parts) {
        for (const Kind kind : row.kinds) {
            SCOPED_TRACE(kindNames[static_cast<int>(kind)] + (".update/" + row.part));
            if (kind == Kind::noPermission && geteuid() == 0) continue;
            const TempFolder store;
            store.write("project.manifest", manifestText("1.9.1", {"a.txt " + md5Of("old a"), "b.txt " + md5Of("bee"),
                                                                   "d/c.txt " + md5Of("old c")}));
            store.write("a.txt", "new a");
            store.write("b.txt", "bee");
            store.write("d/c.txt", "old c");
            store.write(".update/manifest", newManifest);
            store.write(".update/files/d/c.txt", "new c");
            store.write(".update/dropped", std::string("b.txt\0", 6));
            store.write(".update/committing", "");
            const std::string part = store.pathOf(".update/" + row.part);
            // What a link leads to: the part as the commit left it, and the file in it.
            const TempFolder elsewhere;
            const std::string target = elsewhere.pathOf("part");
            const std::string targetFile = kind == Kind::link ? target + row.file.substr(row.part.size()) : "";
            if (kind == Kind::noPermission) {
                ASSERT_EQ(chmod(part.c_str(), 0), 0);
            } else {
                std::filesystem::rename(part, target);
            }
            if (kind == Kind::fifo) ASSERT_EQ(mkfifo(part.c_str(), 0644), 0);
            if (kind == Kind::folder) ASSERT_TRUE(std::filesystem::create_directory(part));
            if (kind == Kind::link) std::filesystem::create_symlink(target, part);
            if (kind == Kind::danglingLink) std::filesystem::create_symlink(elsewhere.pathOf("missing"), part);

            testing::internal::CaptureStdout();
            codes.clear();
            failures.clear();
            auto manager = makeManager(store.path());
            manager->update();
            const bool ended = runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED, Code::ALREADY_UP_TO_DATE});
            const std::string logged = testing::internal::GetCapturedStdout();
            ASSERT_TRUE(ended);
            EXPECT_EQ(codes.back(), Code::UPDATE_FAILED);
            EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.9");
            for (const std::string& path : cocos2d::FileUtils::getInstance()->getSearchPaths()) {
                EXPECT_NE(path.rfind(store.path() + "/", 0), 0u) << path;
            }
            const std::string named = store.pathOf(".update/" + row.named);
            EXPECT_NE(testing::PrintToString(failures).find(named), std::string::npos) << testing::PrintToString(failures);
            EXPECT_NE(logged.find("cannot finish the update cut short in " + store.path() + "/: "), std::string::npos)
                << logged;
            EXPECT_NE(logged.find(named), std::string::npos) << logged;
            if (kind == Kind::link) {
                EXPECT_TRUE(fileExists(targetFile));
                EXPECT_EQ(contentOfFile(targetFile), row.content);
            }

            if (kind == Kind::noPermission) {
                ASSERT_EQ(chmod(part.c_str(), 0755), 0);
            } else {
                std::filesystem::remove_all(part);
                store.write(".update/" + row.file, row.content);
            }
            cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
            auto relaunched = makeManager(store.path());
            ASSERT_TRUE(runUntilLocalVersion(*relaunched.get(), "2.0"));
            EXPECT_EQ(cocos2d::FileUtils::getInstance()->getSearchPaths().front(), store.path() + "/");
            EXPECT_EQ(contentOfFile(store.pathOf("a.txt")), "new a");
            EXPECT_EQ(contentOfFile(store.pathOf("d/c.txt")), "new c");
            EXPECT_FALSE(fileExists(store.pathOf("b.txt")));
            EXPECT_FALSE(fileExists(store.pathOf(".update")));
            cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
            cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        }
    }
}

// An update whose own commit fails after its mark leaves a commit cut
// short: a folder of the old version that cannot be written (under another
// user only), or a file of the old version that became a folder of files
// once the commit had checked the places (which holds any user back). The
// manager falls back at once, as a launch that cannot finish the commit
// does: the bundled manifest, the storage folder out of the search paths.
// Once the obstacle goes, the next try finishes that commit first and
// finds the server's version installed: it is up to date, downloading
// nothing again.
TEST_F(AssetsManagerTest, ACommitFailingAfterItsMarkFallsBackToTheBundledVersion) {
    const std::vector<std::string> names{"a.txt", "b.txt", "d/0.txt", "d/1.txt"};
    std::vector<std::string> newAssets;
    std::vector<std::string> oldAssets;
    for (const std::string& name : names) {
        server.write(name, "new " + name);
        newAssets.push_back(name + " " + md5Of("new " + name));
        oldAssets.push_back(name + " " + md5Of("old " + name));
    }
    publish("2.0", newAssets);
    const struct {
        const char* obstacle;
        bool anyUser;
    } rows[] = {
        {"a folder that cannot be written", false},
        {"a folder of files planted where a file goes", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.obstacle);
        if (!row.anyUser && geteuid() == 0) continue;
        const TempFolder store;
        store.write("project.manifest", manifestText("1.9.1", oldAssets));
        for (const std::string& name : names) store.write(name, "old " + name);
        codes.clear();
        failures.clear();
        auto manager = makeManager(store.path());
        ASSERT_EQ(cocos2d::FileUtils::getInstance()->getSearchPaths().front(), store.path() + "/");
        if (row.anyUser) {
            holdRenamesOnto(store.pathOf(".update/committing"));
        } else {
            ASSERT_EQ(chmod(store.pathOf("d").c_str(), 0555), 0);
        }
        manager->update();
        if (row.anyUser) {
            ASSERT_TRUE(runFramesUntil([] { return aRenameIsHeld(std::chrono::milliseconds(1)); }, kPeerPatience));
            std::filesystem::remove(store.pathOf("d/1.txt"));
            store.write("d/1.txt/kept.txt", "kept");
            holdRenamesOnto("");
        }
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
        EXPECT_EQ(codes.back(), Code::UPDATE_FAILED);
        EXPECT_NE(testing::PrintToString(failures).find("cannot move d/"), std::string::npos)
            << testing::PrintToString(failures);
        EXPECT_TRUE(fileExists(store.pathOf(".update/committing")));
        EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.9");
        for (const std::string& path : cocos2d::FileUtils::getInstance()->getSearchPaths()) {
            EXPECT_NE(path.rfind(store.path() + "/", 0), 0u) << path;
        }

        if (row.anyUser) {
            std::filesystem::remove_all(store.pathOf("d/1.txt"));
        } else {
            ASSERT_EQ(chmod(store.pathOf("d").c_str(), 0755), 0);
        }
        codes.clear();
        failures.clear();
        manager->downloadFailedAssets();
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED, Code::ALREADY_UP_TO_DATE}));
        EXPECT_EQ(codes.back(), Code::ALREADY_UP_TO_DATE) << testing::PrintToString(failures);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), Code::ASSET_UPDATED), 0);
        EXPECT_EQ(manager->getLocalManifest()->getVersion(), "2.0");
        EXPECT_EQ(cocos2d::FileUtils::getInstance()->getSearchPaths().front(), store.path() + "/");
        for (const std::string& name : names) EXPECT_EQ(contentOfFile(store.pathOf(name)), "new " + name);
        EXPECT_FALSE(fileExists(store.pathOf(".update")));
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }
}

// A launch that cannot finish a commit cut short (its mark a folder) has
// the bundled version. Once the obstacle goes, the same manager's update
// finishes the commit first, then plans the server's version against the
// one that commit installed: a 3.0 that brings a.txt back to the bundled
// text and drops d/ replaces and removes what 2.0 installed, and an
// unchanged 2.0 is found installed: up to date, nothing downloaded.
TEST_F(AssetsManagerTest, TheUpdateThatFinishesACommitCutShortPlansAgainstWhatItInstalled) {
    server.write("d/0.txt", "zero");
    server.write("d/1.txt", "one");
    for (const bool three : {true, false}) {
        SCOPED_TRACE(three ? "the server publishes 3.0" : "the server keeps 2.0");
        server.write("a.txt", "new a");
        publish("2.0", {"a.txt " + md5Of("new a"), "d/0.txt " + md5Of("zero"), "d/1.txt " + md5Of("one")});
        const std::string versionTwo = contentOfFile(server.pathOf("project.manifest"));
        const TempFolder store;
        store.write("project.manifest", manifestText("1.9.1", {"a.txt " + md5Of("old a"), "b.txt " + md5Of("bee")}));
        store.write("a.txt", "new a");
        store.write("b.txt", "bee");
        store.write("d/0.txt", "zero");
        store.write(".update/manifest", versionTwo);
        store.write(".update/files/d/1.txt", "one");
        store.write(".update/dropped", std::string("b.txt\0", 6));
        std::filesystem::create_directories(store.pathOf(".update/committing"));
        codes.clear();
        failures.clear();
        auto manager = makeManager(store.path());
        manager->update();
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
        EXPECT_EQ(codes.back(), Code::UPDATE_FAILED);
        EXPECT_NE(testing::PrintToString(failures).find("cannot finish the update cut short"), std::string::npos)
            << testing::PrintToString(failures);
        EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.9");

        std::filesystem::remove(store.pathOf(".update/committing"));
        store.write(".update/committing", "");
        if (three) {
            server.write("a.txt", "old a");
            server.write("e.txt", "e");
            publish("3.0", {"a.txt " + md5Of("old a"), "e.txt " + md5Of("e")});
        }
        codes.clear();
        failures.clear();
        manager->checkUpdate();
        ASSERT_TRUE(runUntil({Code::NEW_VERSION_FOUND, Code::ALREADY_UP_TO_DATE}));
        manager->update();
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED, Code::ALREADY_UP_TO_DATE}));
        EXPECT_EQ(codes.back(), three ? Code::UPDATE_FINISHED : Code::ALREADY_UP_TO_DATE)
            << testing::PrintToString(failures);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), Code::ASSET_UPDATED), three ? 2 : 0);
        EXPECT_EQ(manager->getLocalManifest()->getVersion(), three ? "3.0" : "2.0");
        EXPECT_EQ(contentOfFile(store.pathOf("a.txt")), three ? "old a" : "new a");
        EXPECT_EQ(fileExists(store.pathOf("d/0.txt")), !three);
        EXPECT_EQ(fileExists(store.pathOf("d/1.txt")), !three);
        EXPECT_EQ(fileExists(store.pathOf("e.txt")), three);
        EXPECT_FALSE(fileExists(store.pathOf("b.txt")));
        EXPECT_FALSE(fileExists(store.pathOf(".update")));
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }
}

// A file of the old version whose path becomes a folder of the new one, and
// a folder that becomes a file: the paths the new version drops count as
// gone, for the plan and for the commit, whether the update runs through
// or its commit, cut short after its mark, is finished by a relaunch.
TEST_F(AssetsManagerTest, APathThatChangesBetweenFileAndFolderIsInstalled) {
    const struct {
        const char* name;
        const char* oldPath;
        const char* newPath;
        const char* newFolder;
    } changes[] = {
        {"a file becomes a folder", "cfg", "cfg/x.json", "cfg/"},
        {"a folder becomes a file", "d/a.txt", "d", nullptr},
    };
    for (const auto& change : changes) {
        for (const bool cutShort : {false, true}) {
            SCOPED_TRACE(std::string(change.name) + (cutShort ? ", the commit cut short" : ""));
            server.write(change.newPath, "new");
            server.write("version.manifest", "{\"version\": \"2.0\"}");
            const std::string newManifest = manifestText("2.0", {std::string(change.newPath) + " " + md5Of("new")});
            server.write("project.manifest", newManifest);
            local.write("bundled.manifest", manifestText("1.9", {std::string(change.oldPath) + " " + md5Of("old")}));
            const TempFolder store;
            store.write(change.oldPath, "old");
            if (cutShort) {
                store.write(".update/manifest", newManifest);
                store.write(std::string(".update/files/") + change.newPath, "new");
                if (change.newFolder) std::filesystem::create_directories(store.pathOf(".update/files/") + change.newFolder);
                store.write(".update/dropped", std::string(change.oldPath) + '\0');
                store.write(".update/committing", "");
            }
            codes.clear();
            auto manager = makeManager(store.path());
            if (!cutShort) {
                manager->update();
                ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
                EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
            }
            ASSERT_TRUE(runUntilLocalVersion(*manager.get(), "2.0"));
            EXPECT_EQ(manager->getLocalManifest()->getVersion(), "2.0");
            EXPECT_EQ(contentOfFile(store.pathOf(change.newPath)), "new");
            EXPECT_FALSE(fileExists(store.pathOf(".update")));
            std::filesystem::remove_all(server.pathOf(change.newPath));
        }
    }
}

// A download that was whole when the process ended asks for the range from
// its end, under the validator of its answer: the server's 416 naming the
// file's own size means the file is whole, and its digest decides. Any
// other 416 starts the download again.
TEST_F(AssetsManagerTest, ADownloadWholeBeforeARelaunchIsCheckedNotDropped) {
    const std::string good(3000, 'g');
    struct Row {
        const char* name;
        std::string partial;
        Code ends;
        std::string failure;
    } rows[] = {
        {"whole and sound", good, Code::UPDATE_FINISHED, ""},
        {"whole in size but damaged", std::string(3000, 'x'), Code::UPDATE_FAILED, "b.txt: md5 mismatch"},
        {"longer than the file", std::string(4000, 'g'), Code::UPDATE_FAILED, "b.txt: HTTP 416"},
    };
    server.write("a.txt", "new a");
    server.write("b.txt", good);
    publish("2.0", {"a.txt " + md5Of("new a"), "b.txt " + md5Of(good)});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder store;
        store.write("project.manifest", manifestText("1.9", {"a.txt " + md5Of("old a")}));
        store.write("a.txt", "old a");
        store.write(".update/manifest", contentOfFile(server.pathOf("project.manifest")));
        store.write(".update/partial/b.txt", row.partial);
        store.write(".update/validators/b.txt", "\"" + md5Of(good) + "\"");
        std::filesystem::create_directories(store.pathOf(".update/files"));
        std::filesystem::create_directories(store.pathOf(".update/archives"));
        codes.clear();
        failures.clear();
        auto manager = makeManager(store.path());
        manager->update();
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
        EXPECT_EQ(codes.back(), row.ends) << testing::PrintToString(failures);
        if (row.ends == Code::UPDATE_FAILED) {
            EXPECT_EQ(failures, std::vector<std::string>{row.failure});
            EXPECT_FALSE(fileExists(store.pathOf(".update/partial/b.txt")));
            codes.clear();
            manager->downloadFailedAssets();
            ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
            EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
        }
        EXPECT_EQ(contentOfFile(store.pathOf("b.txt")), good);
    }
}

// Work of the manager's threads that must reach the main thread: every
// engine object made for it goes there, and its results go to the scheduler
// the director runs when they arrive.
class AssetsManagerThreadsTest : public AssetsManagerTest {
protected:
    // Records where native objects die, as the script host would be told.
    class DeathPlaces : public cocos2d::ScriptEngineProtocol {
    public:
        void unbindNativeObject(cocos2d::Ref*) override {
            if (std::this_thread::get_id() != mainThread) ++elsewhere;
        }
        int runString(const char*) override { return 0; }
        int runFile(const char*) override { return 0; }
        int runGlobalFunction(const char*) override { return 0; }
        int dispatchEngineEvent(cocos2d::EngineEvent*) override { return 0; }

        const std::thread::id mainThread = std::this_thread::get_id();
        std::atomic<int> elsewhere{0};
    };

    void TearDown() override {
        cocos2d::Director::getInstance()->setScheduler(originalScheduler.get());
        AssetsManagerTest::TearDown();
    }

    // Many small assets, so that downloads and checks are under way for a while.
    void publishMany(int count) {
        std::vector<std::string> assets;
        for (int i = 0; i < count; ++i) {
            const std::string name = "many/" + std::to_string(i) + ".txt";
            server.write(name, "asset " + std::to_string(i));
            assets.push_back(name + " " + md5Of("asset " + std::to_string(i)));
        }
        publish("2.0", assets);
    }

    void replaceTheDirectorsScheduler() {
        auto* replacement = new cocos2d::Scheduler();
        cocos2d::Director::getInstance()->setScheduler(replacement);
        replacement->release();
    }

    const cocos2d::RefPtr<cocos2d::Scheduler> originalScheduler{cocos2d::Director::getInstance()->getScheduler()};
};

TEST_F(AssetsManagerThreadsTest, EveryEngineObjectOfAnUpdateGoesOnTheMainThread) {
    auto* places = new DeathPlaces();
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(places);
    publishMany(20);
    {
        auto manager = makeManager();
        manager->update();
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
        EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
        codes.clear();
        makeManager()->checkUpdate();
        ASSERT_TRUE(runUntil({Code::ALREADY_UP_TO_DATE, Code::NEW_VERSION_FOUND}));
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(places->elsewhere.load(), 0);
    cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
}

// The director's scheduler replaced as the update begins, or while its
// downloads are under way: the update ends all the same.
TEST_F(AssetsManagerThreadsTest, AnUpdateEndsAfterTheDirectorsSchedulerIsReplaced) {
    publishMany(40);
    for (const bool afterFirstAsset : {false, true}) {
        SCOPED_TRACE(afterFirstAsset ? "after the first asset" : "as it begins");
        const TempFolder store;
        codes.clear();
        auto manager = makeManager(store.path());
        manager->update();
        if (afterFirstAsset) ASSERT_TRUE(runUntil({Code::ASSET_UPDATED}));
        replaceTheDirectorsScheduler();
        ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
        EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
        EXPECT_EQ(manager->getState(), AssetsManagerEx::State::UP_TO_DATE);
        EXPECT_EQ(contentOfFile(store.pathOf("many/39.txt")), "asset 39");
    }
}

// A second manager on the folder of one whose download waits: its update
// fails at once, naming the folder, and the first's update ends whole.
TEST_F(AssetsManagerThreadsTest, ASecondManagerOnOneFolderLeavesTheFirstsUpdateWhole) {
    publishMany(10);
    server.write("many/5.txt.hold", "");
    auto first = makeManager();
    first->update();
    const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
    const auto held = [this] {
        const std::vector<std::string>& lines = peer->lines();
        return std::find(lines.begin(), lines.end(), "holding many/5.txt") != lines.end();
    };
    while (!held() && std::chrono::steady_clock::now() < deadline) {
        cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(held());
    std::vector<std::pair<Code, std::string>> secondEvents;
    cocos2d::RefPtr<AssetsManagerEx> second(AssetsManagerEx::create(local.pathOf("bundled.manifest"), storage.path()));
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        EventListenerAssetsManagerEx::create(second.get(),
                                             [&secondEvents](EventAssetsManagerEx* event) {
                                                 secondEvents.emplace_back(event->getEventCode(), event->getMessage());
                                             }),
        1);
    second->update();
    const auto secondDeadline = std::chrono::steady_clock::now() + kPeerPatience;
    while ((secondEvents.empty() || secondEvents.back().first != Code::UPDATE_FAILED) &&
           std::chrono::steady_clock::now() < secondDeadline) {
        cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(secondEvents.size(), 2u);
    EXPECT_EQ(secondEvents.back().first, Code::UPDATE_FAILED);
    const auto& [code, message] = secondEvents[secondEvents.size() - 2];
    EXPECT_EQ(code, Code::ERROR_UPDATING);
    EXPECT_NE(message.find(storage.path()), std::string::npos) << message;
    EXPECT_TRUE(std::none_of(codes.begin(), codes.end(), [](Code c) { return c == Code::UPDATE_FAILED; }));

    std::remove(server.pathOf("many/5.txt.hold").c_str());
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED) << testing::PrintToString(failures);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(contentOfFile(storage.pathOf("many/" + std::to_string(i) + ".txt")), "asset " + std::to_string(i));
    EXPECT_NE(contentOfFile(storage.pathOf("project.manifest")).find("\"2.0\""), std::string::npos);
    EXPECT_FALSE(fileExists(storage.pathOf(".update")));
}

// A manager that finds a commit cut short returns with it unfinished: its
// thread finishes it (held here as it moves a file into place, until the
// test has looked). Meanwhile the bundled manifest stands, the storage
// folder is no search path and an update asked for waits; then the manager
// has the new version, and the update's events come after it (it finds 2.0
// current).
TEST_F(AssetsManagerThreadsTest, AManagerFinishesACommitCutShortOnItsThread) {
    publish("2.0", {"a.txt " + md5Of("new a")});
    storage.write("project.manifest", manifestText("1.9.1", {"a.txt " + md5Of("old a"), "b.txt " + md5Of("bee")}));
    storage.write("a.txt", "old a");
    storage.write("b.txt", "bee");
    storage.write(".update/manifest", contentOfFile(server.pathOf("project.manifest")));
    storage.write(".update/files/a.txt", "new a");
    storage.write(".update/dropped", std::string("b.txt\0", 6));
    storage.write(".update/committing", "");
    holdRenamesOnto(storage.pathOf("a.txt"));
    // A constructor that finished the commit itself is let go after a while.
    std::atomic<bool> looked{false};
    std::thread releaser([&looked] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!looked && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        holdRenamesOnto("");
    });
    auto manager = makeManager();
    EXPECT_TRUE(fileExists(storage.pathOf(".update/committing")));
    EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), "old a");
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.9");
    const auto& paths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    EXPECT_EQ(std::find(paths.begin(), paths.end(), storage.path() + "/"), paths.end());
    manager->update();
    for (int frame = 0; frame < 3; ++frame) cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
    EXPECT_TRUE(codes.empty()) << testing::PrintToString(codes);
    looked = true;
    releaser.join();

    ASSERT_TRUE(runUntil({Code::ALREADY_UP_TO_DATE, Code::NEW_VERSION_FOUND}));
    EXPECT_EQ(codes, std::vector<Code>{Code::ALREADY_UP_TO_DATE});
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "2.0");
    EXPECT_EQ(manager->getState(), AssetsManagerEx::State::UP_TO_DATE);
    EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), "new a");
    EXPECT_FALSE(fileExists(storage.pathOf("b.txt")));
    EXPECT_FALSE(fileExists(storage.pathOf(".update")));
    EXPECT_EQ(cocos2d::FileUtils::getInstance()->getSearchPaths().front(), storage.path() + "/");
}

} // namespace
