// The assets manager in the real client, as a process of its own against a
// loopback HTTP peer: killed (-9) at points inside its commit, after which
// the next launch sees the new version whole; launched beside a commit cut
// short whose mark is of another kind; and holding its storage folder while
// another process's manager asks for it.
#include "AssetsTesting.h"
#include "ClientProcess.h"
#include "PythonPeer.h"
#include "RunFrames.h"
#include "TempFolder.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Md5Digest.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;
using cocos2d::extension::EventListenerAssetsManagerEx;
using Code = EventAssetsManagerEx::EventCode;

namespace {

// Files of the versions: 1.0 has a.txt, b.txt and the f files; 2.0 changes
// a.txt and every f file and drops b.txt.
constexpr int kFiles = 1500;
// How long the client may download them.
constexpr std::chrono::minutes kDownloadPatience{5};

std::string fileName(int i) { return "f" + std::to_string(i) + ".txt"; }

// Names made in the storage folder and its update folder, as they come.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& storage) : storage_(storage), descriptor_(inotify_init1(IN_CLOEXEC)) {
        add(storage_);
    }
    ~FolderWatch() { ::close(descriptor_); }

    // The next name made or moved in (a path relative to the storage
    // folder), false after the time; the update folder is watched from the
    // moment it is made.
    bool next(std::string& name, std::chrono::milliseconds within) {
        while (pending_.empty()) {
            pollfd ready{descriptor_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(within.count())) <= 0) return false;
            readEvents();
        }
        name = pending_.front();
        pending_.erase(pending_.begin());
        return true;
    }

private:
    void add(const std::string& folder) {
        folders_[inotify_add_watch(descriptor_, folder.c_str(), IN_CREATE | IN_MOVED_TO)] = folder;
    }

    void readEvents() {
        alignas(inotify_event) char buffer[64 * 1024];
        const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0) continue;
            const std::string folder = folders_[event->wd];
            const std::string relative = folder.substr(storage_.size()) + event->name;
            if (relative == ".update" && (event->mask & IN_ISDIR)) add(storage_ + ".update/");
            pending_.push_back(relative);
        }
    }

    std::string storage_;
    int descriptor_;
    std::map<int, std::string> folders_;
    std::vector<std::string> pending_;
};

class AssetsUpdateProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kFiles; ++i) server.write(fileName(i), "new " + std::to_string(i));
        server.write("a.txt", "new a");
        peer = std::make_unique<PythonPeer>("http_peer.py", std::vector<std::string>{server.path()});
        ASSERT_GT(peer->port(), 0);
        base = "http://127.0.0.1:" + std::to_string(peer->port()) + "/files/";
        std::vector<std::pair<std::string, std::string>> newFiles{{"a.txt", "new a"}};
        std::vector<std::pair<std::string, std::string>> oldFiles{{"a.txt", "old a"}, {"b.txt", "bee"}};
        for (int i = 0; i < kFiles; ++i) {
            newFiles.emplace_back(fileName(i), "new " + std::to_string(i));
            oldFiles.emplace_back(fileName(i), "old " + std::to_string(i));
        }
        newManifest = manifestText("2.0", newFiles);
        oldManifest = manifestText("1.0", oldFiles);
        server.write("project.manifest", newManifest);
        server.write("version.manifest", "{\"version\": \"2.0\"}");
        game.write("bundled.manifest", oldManifest);
        game.write("main.js", updatingGameScript(storage()));
    }

    std::string manifestText(const std::string& version,
                             const std::vector<std::pair<std::string, std::string>>& files) const {
        std::vector<ManifestAsset> assets;
        for (const auto& [name, content] : files) assets.push_back({name, Md5Digest::hexOf(content)});
        return manifestJson(base, version, assets);
    }

    // Version 1.0 installed in a fresh storage folder.
    void installVersionOne() {
        std::filesystem::remove_all(storage());
        std::filesystem::create_directories(storage());
        writeStored("project.manifest", oldManifest);
        writeStored("a.txt", "old a");
        writeStored("b.txt", "bee");
        for (int i = 0; i < kFiles; ++i) writeStored(fileName(i), "old " + std::to_string(i));
    }

    void writeStored(const std::string& name, const std::string& content) const {
        std::ofstream(storage() + name, std::ios::binary) << content;
    }

    std::string storage() const { return work.pathOf("storage/"); }

    // What a launch finds: version 2.0 whole, with nothing of 1.0 left.
    void expectVersionTwoWhole() {
        cocos2d::RefPtr<AssetsManagerEx> relaunched(AssetsManagerEx::create(game.pathOf("bundled.manifest"), storage()));
        // A commit cut short is finished on the manager's thread.
        ASSERT_TRUE(runFramesUntil([&] {
            return relaunched->getLocalManifest() && relaunched->getLocalManifest()->getVersion() == "2.0";
        }, kPeerPatience));
        ASSERT_NE(relaunched->getLocalManifest(), nullptr);
        EXPECT_EQ(relaunched->getLocalManifest()->getVersion(), "2.0");
        expectStoredVersionTwo();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // The storage folder holds 2.0 whole and saved, with nothing of 1.0 or
    // of the update left.
    void expectStoredVersionTwo() const {
        EXPECT_EQ(contentOfFile(storage() + "project.manifest"), newManifest);
        EXPECT_EQ(contentOfFile(storage() + "a.txt"), "new a");
        EXPECT_FALSE(pathIsTaken(storage() + "b.txt"));
        int stale = 0;
        for (int i = 0; i < kFiles; ++i) stale += contentOfFile(storage() + fileName(i)) != "new " + std::to_string(i);
        EXPECT_EQ(stale, 0);
        EXPECT_FALSE(pathIsTaken(storage() + ".update"));
    }

    // Launches the client on 1.0 installed afresh, up to five times, until
    // `landed` (given the launch and a watch of the storage folder) says
    // that one did what the test waits for; whether one did.
    bool launchUntil(const std::function<bool(ClientProcess&, FolderWatch&)>& landed) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            installVersionOne();
            FolderWatch watch(storage());
            ClientProcess client(CLIENT_PROGRAM, work, game.path());
            EXPECT_TRUE(client.started());
            if (!client.started()) return false;
            if (landed(client, watch)) return true;
        }
        return false;
    }

    TempFolder server;
    TempFolder game;
    TempFolder work;
    std::unique_ptr<PythonPeer> peer;
    std::string base;
    std::string newManifest;
    std::string oldManifest;
};

// Each row kills the client at a point of its commit: as the commit's mark
// is made, half-way through its moves, or as the manifest goes in place
// (which may land after the commit ended; the others must land inside it).
TEST_F(AssetsUpdateProcessTest, AKillInsideTheCommitLeavesTheNextLaunchTheNewVersionWhole) {
    struct Point {
        const char* name;
        std::string at;
        int moves;
        bool mustLand;
    } points[] = {
        {"at the mark", ".update/committing", 0, true},
        {"half-way through the moves", "", kFiles / 2, true},
        {"as the manifest goes in place", "project.manifest", 0, false},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        const bool landed = launchUntil([&](ClientProcess& client, FolderWatch& watch) {
            bool marked = false;
            int moves = 0;
            std::string name;
            while (true) {
                peer->lines();
                if (!watch.next(name, kDownloadPatience)) {
                    ADD_FAILURE() << client.output();
                    return true;
                }
                marked = marked || name == ".update/committing";
                if (marked && name.find('/') == std::string::npos) ++moves;
                if ((!point.at.empty() && name == point.at) || (point.moves && moves == point.moves)) break;
            }
            client.killNow();
            const bool inside = pathIsTaken(storage() + ".update/committing");
            if (inside || !point.mustLand) expectVersionTwoWhole();
            return inside || !point.mustLand;
        });
        EXPECT_TRUE(landed) << "the kill never landed inside the commit";
    }
}

// The launch after a commit cut short half-way through its moves, its mark
// of another kind (a folder, a FIFO, a link to an empty file, a dangling
// link; none is followed): the game reads the bundled files, never the mix
// of versions that the storage folder holds, and its update fails naming
// the commit it cannot finish.
TEST_F(AssetsUpdateProcessTest, ALaunchBesideAMarkOfAnotherKindReadsTheBundledVersion) {
    const std::vector<std::string> read{"a.txt", "b.txt", fileName(0), fileName(kFiles - 1)};
    std::string bundled;
    for (const std::string& name : read) {
        game.write(name, "bundled " + name);
        bundled += (bundled.empty() ? "" : ", ") + ("bundled " + name);
    }
    game.write("main.js",
               "var manager = new cc.AssetsManager('bundled.manifest', '" + storage() + "');\n"
               "var director = cc.Director.getInstance();\n"
               "function reads() {\n"
               "    var files = cc.FileUtils.getInstance();\n"
               "    return ['a.txt', 'b.txt', 'f0.txt', 'f" + std::to_string(kFiles - 1) + ".txt'].map(function (name) {\n"
               "        return files.getStringFromFile(name);\n"
               "    }).join(', ');\n"
               "}\n"
               "log('reads ' + reads());\n"
               "var listener = cc.EventListenerAssetsManager.create(manager, function (event) {\n"
               "    var code = event.getEventCode();\n"
               "    if (code === 7) log('error ' + event.getMessage());\n"
               "    if (code === 8) { log('update finished'); director.end(); }\n"
               "    if (code === 9) { log('update failed, reads ' + reads()); director.end(); }\n"
               "});\n"
               "director.getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);\n"
               "manager.update();\n");
    const std::string mark = storage() + ".update/committing";
    const std::function<void()> plantings[] = {
        [&] { std::filesystem::create_directory(mark); },
        [&] { ASSERT_EQ(mkfifo(mark.c_str(), 0644), 0); },
        [&] {
            writeStored("empty", "");
            std::filesystem::create_symlink(storage() + "empty", mark);
        },
        [&] { std::filesystem::create_symlink(storage() + "missing", mark); },
    };
    const char* const kinds[] = {"a folder", "a FIFO", "a link to an empty file", "a dangling link"};
    for (size_t row = 0; row < std::size(plantings); ++row) {
        SCOPED_TRACE(kinds[row]);
        installVersionOne();
        std::filesystem::create_directories(storage() + ".update/files");
        writeStored(".update/manifest", newManifest);
        writeStored(".update/dropped", std::string("b.txt\0", 6));
        writeStored("a.txt", "new a");
        for (int i = 0; i < kFiles; ++i) {
            writeStored((i < kFiles / 2 ? "" : ".update/files/") + fileName(i), "new " + std::to_string(i));
        }
        plantings[row]();

        ClientProcess client(CLIENT_PROGRAM, work, game.path());
        ASSERT_TRUE(client.started());
        ASSERT_TRUE(client.endsWithin(kPeerPatience)) << client.output();
        EXPECT_EQ(client.wait(), 0) << client.output();
        const std::string output = client.output();
        EXPECT_NE(output.find("JS: reads " + bundled + "\n"), std::string::npos) << output;
        EXPECT_NE(output.find("JS: error cannot finish the update cut short in " + storage() + ": " + mark +
                              " is not a regular file"),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find("JS: update failed, reads " + bundled + "\n"), std::string::npos) << output;
        EXPECT_EQ(contentOfFile(storage() + fileName(kFiles - 1)), "old " + std::to_string(kFiles - 1));
    }
}

// A manager of this process asks for the folder that another process's
// manager updates: it fails at once, naming the folder, and the other's
// update ends whole.
TEST_F(AssetsUpdateProcessTest, AnUpdateInAnotherProcessKeepsTheFolderToItself) {
    installVersionOne();
    server.write("a.txt.hold", "");
    ClientProcess client(CLIENT_PROGRAM, work, game.path());
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(peer->waitForLine("holding a.txt"));

    std::vector<std::pair<Code, std::string>> events;
    cocos2d::RefPtr<AssetsManagerEx> here(AssetsManagerEx::create(game.pathOf("bundled.manifest"), storage()));
    auto* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(
        EventListenerAssetsManagerEx::create(here.get(),
                                             [&events](EventAssetsManagerEx* event) {
                                                 events.emplace_back(event->getEventCode(), event->getMessage());
                                             }),
        1);
    here->update();
    const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
    while ((events.empty() || events.back().first != Code::UPDATE_FAILED) && std::chrono::steady_clock::now() < deadline) {
        peer->lines();
        cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().first, Code::UPDATE_FAILED);
    EXPECT_EQ(events[events.size() - 2].first, Code::ERROR_UPDATING);
    EXPECT_NE(events[events.size() - 2].second.find(storage()), std::string::npos) << events[events.size() - 2].second;

    std::remove(server.pathOf("a.txt.hold").c_str());
    while (pathIsTaken(storage()) && client.output().find("JS: update") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline + kDownloadPatience) {
        peer->lines();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(client.wait(), 0) << client.output();
    EXPECT_NE(client.output().find("JS: update finished"), std::string::npos) << client.output();
    dispatcher->removeAllEventListeners();
    expectVersionTwoWhole();
}

// The game ends the director as its last asset arrives, while the commit
// runs on the manager's thread: the client waits for the commit before it
// exits, as a restart does, so the next launch finds the new version whole
// and no commit cut short. (An end that comes before the commit began may
// drop it, leaving the old version whole: the row then runs again.)
TEST_F(AssetsUpdateProcessTest, AnEndDuringTheCommitWaitsForIt) {
    game.write("main.js",
               "var manager = new cc.AssetsManager('bundled.manifest', '" + storage() + "');\n"
               "var director = cc.Director.getInstance();\n"
               "var listener = cc.EventListenerAssetsManager.create(manager, function (event) {\n"
               "    if (event.getEventCode() === 5 && event.getPercent() >= 100) { log('ending'); director.end(); }\n"
               "});\n"
               "director.getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);\n"
               "manager.update();\n");
    const bool landed = launchUntil([&](ClientProcess& client, FolderWatch& watch) {
        bool committing = false;
        std::string name;
        while (!committing && client.running()) {
            peer->lines();
            committing = watch.next(name, std::chrono::milliseconds(20)) && name == ".update/committing";
        }
        const bool ended = client.endsWithin(kDownloadPatience);
        EXPECT_TRUE(ended) << client.output();
        EXPECT_EQ(client.wait(), 0) << client.output();
        EXPECT_NE(client.output().find("JS: ending"), std::string::npos) << client.output();
        while (!committing && watch.next(name, std::chrono::milliseconds(0))) committing = name == ".update/committing";
        if (committing) expectStoredVersionTwo();
        return committing || !ended;
    });
    EXPECT_TRUE(landed) << "the end never came while the commit ran";
}

} // namespace
