// The assets manager against a loopback HTTP peer serving a folder: a full
// update, an up-to-date check, a download cut mid-way and resumed from its
// ".tmp", a digest mismatch then downloadFailedAssets, an archive that would
// write outside the storage folder, bad manifests, and the version order.
#include "ArchiveFixtures.h"
#include "PythonPeer.h"
#include "TempFolder.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Md5Digest.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "files/FileUtils.h"
#include "network/HttpClient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;
using cocos2d::extension::EventListenerAssetsManagerEx;
using Code = EventAssetsManagerEx::EventCode;

namespace {

class AssetsNetworkShutdown : public ::testing::Environment {
public:
    void TearDown() override { cocos2d::network::HttpClient::destroyInstance(); }
};
const bool assetsShutdownRegistered = (::testing::AddGlobalTestEnvironment(new AssetsNetworkShutdown), true);

bool fileExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string md5Of(const std::string& text) { return Md5Digest::hexOf(text); }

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
        std::string text = "{\"packageUrl\": \"" + base + "\", \"remoteManifestUrl\": \"" + base +
                           "project.manifest\", \"remoteVersionUrl\": \"" + base + "version.manifest\", \"version\": \"" +
                           version + "\", \"searchPaths\": " + searchPaths + ", \"assets\": {";
        for (size_t i = 0; i < assets.size(); ++i) {
            std::istringstream words(assets[i]);
            std::string path, md5, compressed;
            words >> path >> md5 >> compressed;
            text += (i ? ", " : "") + std::string("\"") + path + "\": {\"md5\": \"" + md5 + "\"" +
                    (compressed == "zip" ? ", \"compressed\": true" : "") + "}";
        }
        return text + "}}";
    }

    // Serves a remote version and manifest; the bundled manifest is 1.9.
    void publish(const std::string& version, const std::vector<std::string>& assets,
                 const std::string& searchPaths = "[]") {
        server.write("version.manifest", "{\"version\": \"" + version + "\"}");
        server.write("project.manifest", manifestText(version, assets, searchPaths));
        local.write("bundled.manifest", manifestText("1.9", {"a.txt " + md5Of("old a")}));
    }

    // A manager over the bundled manifest whose events are collected.
    cocos2d::RefPtr<AssetsManagerEx> makeManager() {
        cocos2d::RefPtr<AssetsManagerEx> manager(
            AssetsManagerEx::create(local.pathOf("bundled.manifest"), storage.path()));
        auto* listener = EventListenerAssetsManagerEx::create(manager.get(), [this](EventAssetsManagerEx* event) {
            codes.push_back(event->getEventCode());
            if (event->getEventCode() == Code::ERROR_UPDATING || event->getEventCode() == Code::ERROR_DECOMPRESS) {
                failures.push_back(event->getAssetId() + ": " + event->getMessage());
            }
        });
        cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return manager;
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
    publish("1.10", {"a.txt " + md5Of("new a"), "res/b.txt " + md5Of("bee"), "pack.zip " + md5Of(readFile(server.pathOf("pack.zip"))) + " zip"},
            "[\"res\"]");
    auto manager = makeManager();
    ASSERT_NE(manager->getLocalManifest(), nullptr);
    manager->update();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.front(), Code::NEW_VERSION_FOUND);
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(readFile(storage.pathOf("a.txt")), "new a");
    EXPECT_EQ(readFile(storage.pathOf("res/b.txt")), "bee");
    EXPECT_EQ(readFile(storage.pathOf("z/inner.txt")), "inner");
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
    server.write("a.txt", content);
    server.write("a.txt.cut", "1500");
    publish("2.0", {"a.txt " + md5Of(content)});
    auto manager = makeManager();
    manager->update();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    ASSERT_EQ(codes.back(), Code::UPDATE_FAILED);
    EXPECT_EQ(readFile(storage.pathOf("a.txt.tmp")).size(), 1500u);
    EXPECT_FALSE(fileExists(storage.pathOf("a.txt")));
    codes.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
    EXPECT_TRUE(peer->waitForLine("range a.txt 1500"));
    EXPECT_EQ(readFile(storage.pathOf("a.txt")), content);
    EXPECT_FALSE(fileExists(storage.pathOf("a.txt.tmp")));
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
    EXPECT_FALSE(fileExists(storage.pathOf("a.txt.tmp")));
    server.write("a.txt", "genuine");
    codes.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(runUntil({Code::UPDATE_FINISHED, Code::UPDATE_FAILED}));
    EXPECT_EQ(codes.back(), Code::UPDATE_FINISHED);
    EXPECT_EQ(readFile(storage.pathOf("a.txt")), "genuine");
}

TEST_F(AssetsManagerTest, RefusesAnArchiveThatWouldWriteOutsideItsFolder) {
    // The escaping entry names a file beside the storage folder that only this run could make.
    const std::string storageName = storage.path().substr(storage.path().rfind('/') + 1);
    const std::string escaping = "../" + storageName + "-escaped";
    ASSERT_TRUE(writeZipArchive(server.pathOf("evil.zip"), {{"fine.txt", "fine"}, {escaping, "escaped"}}));
    publish("2.0", {"evil.zip " + md5Of(readFile(server.pathOf("evil.zip"))) + " zip"});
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

} // namespace
