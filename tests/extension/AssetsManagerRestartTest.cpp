// The assets manager across a restart of the scripts and beside another
// launch: the end of every manager's work (endAll, which a restart runs)
// wherever that work stands, with the manager still held; and a manager
// made while another holds its folder with a commit cut short, which waits
// for that commit before it reads a version.
#include "PythonPeer.h"
#include "RunFrames.h"
#include "TempFolder.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Md5Digest.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "extension/StorageLock.h"
#include "extension/UpdateStaging.h"
#include "files/FileUtils.h"
#include "network/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;
using cocos2d::extension::EventListenerAssetsManagerEx;
using cocos2d::extension::StorageLock;
using Code = EventAssetsManagerEx::EventCode;

namespace {

// The threads of the process. A thread started and ended first brings up
// what a sanitizer starts beside the first thread, so that it is counted
// before and after alike.
size_t threadCount() {
    std::thread([] {}).join();
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) count += entry.exists() ? 1 : 0;
    return count;
}

class AssetsManagerRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer = std::make_unique<PythonPeer>("http_peer.py", std::vector<std::string>{server.path()});
        ASSERT_GT(peer->port(), 0);
        savedSearchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        local.write("bundled.manifest", manifest("1.9", {{"a.txt", "old a"}}));
    }

    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        cocos2d::network::HttpClient::destroyInstance();
    }

    // A manifest of the version whose assets have these contents.
    std::string manifest(const std::string& version, const std::vector<std::pair<std::string, std::string>>& assets) const {
        const std::string base = "http://127.0.0.1:" + std::to_string(peer->port()) + "/files/";
        std::string text = "{\"packageUrl\": \"" + base + "\", \"remoteManifestUrl\": \"" + base +
                           "project.manifest\", \"version\": \"" + version + "\", \"assets\": {";
        for (size_t i = 0; i < assets.size(); ++i) {
            text += (i ? ", \"" : "\"") + assets[i].first + "\": {\"md5\": \"" + Md5Digest::hexOf(assets[i].second) + "\"}";
        }
        return text + "}}";
    }

    // Serves version 2.0 with these files.
    void publish(const std::vector<std::pair<std::string, std::string>>& assets) {
        for (const auto& [path, content] : assets) server.write(path, content);
        server.write("project.manifest", manifest("2.0", assets));
    }

    // A manager on the storage folder whose events are collected.
    cocos2d::RefPtr<AssetsManagerEx> makeManager() {
        cocos2d::RefPtr<AssetsManagerEx> manager(AssetsManagerEx::create(local.pathOf("bundled.manifest"), storage.path()));
        auto* listener = EventListenerAssetsManagerEx::create(manager.get(), [this](EventAssetsManagerEx* event) {
            codes.push_back(event->getEventCode());
        });
        cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return manager;
    }

    bool runUntilCode(Code wanted) {
        return runFramesUntil([&] { return std::find(codes.begin(), codes.end(), wanted) != codes.end(); },
                              kPeerPatience);
    }

    static void runFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    bool searchedFirst() const { return cocos2d::FileUtils::getInstance()->getSearchPaths().front() == storage.path() + "/"; }
    bool searched() const {
        const auto& paths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        return std::find(paths.begin(), paths.end(), storage.path() + "/") != paths.end();
    }

    // What a commit of 2.0 (a.txt changed, b.txt dropped) cut short after
    // its moves leaves: the new a.txt beside the dropped b.txt, under the
    // saved manifest of the last version, 1.9.1.
    void leaveACommitCutShort() {
        publish({{"a.txt", "new a"}});
        storage.write("project.manifest", manifest("1.9.1", {{"a.txt", "old a"}, {"b.txt", "bee"}}));
        storage.write("a.txt", "new a");
        storage.write("b.txt", "bee");
        storage.write(".update/manifest", contentOfFile(server.pathOf("project.manifest")));
        storage.write(".update/dropped", std::string("b.txt\0", 6));
        storage.write(".update/committing", "");
    }

    void expectVersionTwoWhole(const AssetsManagerEx& manager) const {
        ASSERT_NE(manager.getLocalManifest(), nullptr);
        EXPECT_EQ(manager.getLocalManifest()->getVersion(), "2.0");
        EXPECT_TRUE(searchedFirst());
        EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), "new a");
        EXPECT_FALSE(pathIsTaken(storage.pathOf("b.txt")));
        EXPECT_FALSE(pathIsTaken(storage.pathOf(".update")));
    }

    TempFolder server;
    TempFolder local;
    TempFolder storage;
    std::unique_ptr<PythonPeer> peer;
    std::vector<Code> codes;
    std::vector<std::string> savedSearchPaths;
};

// Each row leaves a held manager's work somewhere and then ends it, as a
// restart does (the HTTP client first, then every manager): the update
// under way fails once, the thread is gone and the folder free when endAll
// returns, nothing more is heard, and a new manager updates at once.
TEST_F(AssetsManagerRestartTest, EndingTheWorkOfAHeldManagerFreesItsThreadAndFolder) {
    const struct {
        const char* where;
        bool downloading;
        bool waitingForTheHolder;
        std::vector<Code> heard;
    } rows[] = {
        {"an asset downloading, another held by the server", true, false, {Code::ERROR_UPDATING, Code::UPDATE_FAILED}},
        {"an update waiting for the commit of the folder's holder", false, true,
         {Code::ERROR_UPDATING, Code::UPDATE_FAILED}},
        {"nothing under way", false, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        std::filesystem::remove_all(storage.path());
        cocos2d::network::HttpClient::destroyInstance();
        const size_t threadsBefore = threadCount();
        std::optional<StorageLock> holder;
        if (row.waitingForTheHolder) {
            leaveACommitCutShort();
            holder.emplace(storage.path());
        } else {
            publish({{"a.txt", "new a"}, {"b.txt", "bee"}});
            server.write("b.txt.hold", "");
        }
        codes.clear();
        const auto manager = makeManager();
        if (row.downloading) {
            manager->update();
            ASSERT_TRUE(runUntilCode(Code::ASSET_UPDATED));
            ASSERT_TRUE(peer->waitForLine("holding b.txt"));
        } else if (row.waitingForTheHolder) {
            manager->update();
            runFrames(3);
        }
        ASSERT_TRUE(codes.empty() || row.downloading) << testing::PrintToString(codes);
        codes.clear();

        cocos2d::network::HttpClient::destroyInstance();
        AssetsManagerEx::endAll();
        EXPECT_EQ(threadCount(), threadsBefore);
        EXPECT_EQ(codes, row.heard);
        holder.reset();
        EXPECT_TRUE(StorageLock(storage.path()).held());
        runFrames(20);
        EXPECT_EQ(codes, row.heard);
        manager->update();
        runFrames(3);
        EXPECT_EQ(codes, row.heard);

        std::remove(server.pathOf("b.txt.hold").c_str());
        codes.clear();
        const auto next = makeManager();
        next->update();
        ASSERT_TRUE(runFramesUntil([&] { return !codes.empty() && (codes.back() == Code::UPDATE_FINISHED ||
                                                                   codes.back() == Code::UPDATE_FAILED ||
                                                                   codes.back() == Code::ALREADY_UP_TO_DATE); },
                                   kPeerPatience));
        EXPECT_NE(codes.back(), Code::UPDATE_FAILED);
        EXPECT_EQ(contentOfFile(storage.pathOf("a.txt")), "new a");
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// A manager made while another (a second launch's first process, say)
// holds the folder with a commit cut short keeps the bundled manifest and
// the folder out of the search paths, and an update asked for waits, until
// the commit is finished: by the holder, which may keep the folder after,
// or by the manager once the holder let go without finishing it.
TEST_F(AssetsManagerRestartTest, AManagerBesideTheHolderOfACommitCutShortSeesNoMix) {
    const struct {
        const char* holder;
        bool finishes;
        bool letsGo;
    } rows[] = {
        {"finishes the commit and lets go", true, true},
        {"finishes the commit and keeps the folder", true, false},
        {"ends without finishing it", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.holder);
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        std::filesystem::remove_all(storage.path());
        leaveACommitCutShort();
        std::optional<StorageLock> holder(std::in_place, storage.path());
        ASSERT_TRUE(holder->held());
        codes.clear();
        const auto manager = makeManager();
        manager->update();
        runFrames(10);
        ASSERT_NE(manager->getLocalManifest(), nullptr);
        EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.9");
        EXPECT_FALSE(searched());
        EXPECT_TRUE(codes.empty()) << testing::PrintToString(codes);
        EXPECT_EQ(contentOfFile(storage.pathOf("b.txt")), "bee");

        if (row.finishes) cocos2d::extension::UpdateStaging(storage.path()).finishInterruptedCommit();
        if (row.letsGo) holder.reset();
        ASSERT_TRUE(runUntilCode(Code::ALREADY_UP_TO_DATE)) << testing::PrintToString(codes);
        EXPECT_EQ(codes, std::vector<Code>{Code::ALREADY_UP_TO_DATE});
        expectVersionTwoWhole(*manager.get());
        holder.reset();
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// Managers made frame after frame beside the holder of a commit cut short,
// most of them dropped by the game at once: the waiting costs one thread
// however many wait, a manager that no one holds goes (its wait holds it
// not; an update asked for that waits does, as its work would), and those
// held see the new version once the holder finished the commit, the one
// update asked for meanwhile coming after it.
TEST_F(AssetsManagerRestartTest, ManagersBesideAHeldCommitWaitOnOneThread) {
    leaveACommitCutShort();
    std::optional<StorageLock> holder(std::in_place, storage.path());
    ASSERT_TRUE(holder->held());
    const size_t threadsBefore = threadCount();
    std::vector<cocos2d::RefPtr<AssetsManagerEx>> held;
    codes.clear();
    for (int frame = 0; frame < 60; ++frame) {
        {
            const auto manager = frame == 0 ? makeManager()
                                            : cocos2d::RefPtr<AssetsManagerEx>(AssetsManagerEx::create(
                                                  local.pathOf("bundled.manifest"), storage.path()));
            if (frame % 10 == 0) held.push_back(manager);
        }
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        runFrames(1);
    }
    held.front()->update();
    runFrames(5);
    EXPECT_LE(threadCount(), threadsBefore + 1);
    EXPECT_EQ(held.front()->getReferenceCount(), 2u);
    for (size_t i = 1; i < held.size(); ++i) EXPECT_EQ(held[i]->getReferenceCount(), 1u);
    EXPECT_TRUE(codes.empty()) << testing::PrintToString(codes);

    cocos2d::extension::UpdateStaging(storage.path()).finishInterruptedCommit();
    holder.reset();
    ASSERT_TRUE(runUntilCode(Code::ALREADY_UP_TO_DATE)) << testing::PrintToString(codes);
    for (const auto& manager : held) {
        ASSERT_TRUE(runFramesUntil([&] { return manager->getLocalManifest()->getVersion() == "2.0"; }, kPeerPatience));
    }
    expectVersionTwoWhole(*held.front().get());
    held.clear();
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    cocos2d::network::HttpClient::destroyInstance();
    runFrames(3);
    EXPECT_EQ(threadCount(), threadsBefore);
}

} // namespace
