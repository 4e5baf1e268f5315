// Each kind of work a script can start and keep (retained, held in a
// variable or by the engine) left under way by restarts of the script
// environment, run after run in the real client: every run starts with the
// process holding as many threads and descriptors as the run before, and
// each run's work starts at once (an update is never refused the folder
// that the old run's update held). The game is restart-ends-old-work; the
// test counts the client's threads and descriptors as each run begins.
#include "ClientProcess.h"
#include "PythonPeer.h"
#include "TempFolder.h"
#include "base/Md5Digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr int kRestarts = 5;

// The names in a folder of /proc, with what each link leads to.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> entries;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code unreadable;
        const std::filesystem::path target = std::filesystem::read_symlink(entry->path(), unreadable);
        entries.push_back(entry->path().filename().string() + (unreadable ? "" : " " + target.string()));
    }
    return entries;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

struct Holdings {
    std::vector<std::string> threads;
    std::vector<std::string> descriptors;
};

// The fewest seen over a quarter of a second: what the process keeps, not
// what is on its way out (a WebSocket of the old run in its closing
// handshake, a server connection replaced in the run before, closing when
// its server does).
Holdings holdingsOf(pid_t pid) {
    const std::string process = "/proc/" + std::to_string(pid);
    Holdings fewest{entriesOf(process + "/task"), entriesOf(process + "/fd")};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Holdings now{entriesOf(process + "/task"), entriesOf(process + "/fd")};
        if (now.threads.size() < fewest.threads.size()) fewest.threads = std::move(now.threads);
        if (now.descriptors.size() < fewest.descriptors.size()) fewest.descriptors = std::move(now.descriptors);
    }
    return fewest;
}

class RestartEndsOldWork : public ::testing::Test {
protected:
    // The update of run N: a file of its own, then one the server holds.
    void publishUpdates(int httpPort) {
        const std::string base = "http://127.0.0.1:" + std::to_string(httpPort) + "/files/";
        for (int run = 1; run <= kRestarts + 1; ++run) {
            const std::string name = "a" + std::to_string(run) + ".txt";
            server.write(name, name);
            server.write("run" + std::to_string(run) + ".manifest",
                         "{\"packageUrl\": " + quoted(base) + ", \"version\": \"2." + std::to_string(run) +
                             "\", \"assets\": {" + quoted(name) + ": {\"md5\": " + quoted(Md5Digest::hexOf(name)) +
                             "}, \"held.txt\": {}}}");
        }
        server.write("held.txt", "held");
        server.write("held.txt.hold", "");
    }

    // The game folder, in the run's own folder, with what the test tells its script.
    static std::string makeGame(const TempFolder& work, const std::string& kind, int httpPort, int sioPort) {
        const std::string game = work.pathOf("game");
        std::filesystem::create_directories(game);
        std::filesystem::copy(RESTART_GAME_DIR "/main.js", game + "/main.js");
        std::ofstream(game + "/setup.js")
            << "var kind = " << quoted(kind) << "; var restarts = " << kRestarts
            << "; var work = " << quoted(work.path() + "/") << "; var httpPort = " << httpPort
            << "; var sioPort = " << sioPort << "; var sound = " << quoted(SOUND_FILE)
            << "; var picture = " << quoted(PICTURE_FILE) << ";\n";
        return game;
    }

    // The leak check's own list, and the managers that the old runs
    // retained with what they still hold: a script's retain outlives its
    // script environment, which can never balance it.
    std::string leakSuppressions() const {
        return server.write("lsan.txt", contentOfFile(LSAN_SUPPRESSIONS) + "leak:cocos2d::extension::AssetsManagerEx::\n");
    }

    TempFolder server;
};

TEST_F(RestartEndsOldWork, EveryRunStartsWithWhatTheRunBeforeHad) {
    const char* kinds[] = {"assets manager", "http request", "remote image",     "websocket",    "socketio",
                           "texture loads",  "armature loads", "sounds", "server connection", "local storage"};
    PythonPeer http("http_peer.py", {server.path()});
    PythonPeer sio("sio_peer.py");
    ASSERT_GT(http.port(), 0);
    ASSERT_GT(sio.port(), 0);
    publishUpdates(http.port());
    const std::string suppressions = leakSuppressions();
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const TempFolder work;
        const std::string game = makeGame(work, kind, http.port(), sio.port());
        ClientProcess client(CLIENT_PROGRAM, work, game,
                             {"ENGINE_AUDIO=null", "LSAN_OPTIONS=suppressions=" + suppressions});
        ASSERT_TRUE(client.started());
        std::vector<Holdings> runs;
        const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
        while (client.running() && std::chrono::steady_clock::now() < deadline) {
            http.lines();
            sio.lines();
            const std::string run = std::to_string(runs.size() + 1);
            if (client.output().find("JS: run " + run + "\n") == std::string::npos) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            runs.push_back(holdingsOf(client.pid()));
            std::ofstream(work.pathOf("measured-" + run));
        }
        if (client.running()) client.killNow();
        const int exitCode = client.wait();
        const std::string output = client.output();
        EXPECT_EQ(exitCode, 0) << output;
        EXPECT_NE(output.find("JS: runs done"), std::string::npos) << output;
        EXPECT_EQ(output.find("JS: FAIL"), std::string::npos) << output;
        EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
        ASSERT_EQ(runs.size(), static_cast<size_t>(kRestarts + 1)) << output;
        // What the first run started for the process (the network threads
        // that serve every run) is there from the second run on.
        for (size_t run = 2; run < runs.size(); ++run) {
            EXPECT_LE(runs[run].threads.size(), runs[1].threads.size()) << "run " << run + 1;
            EXPECT_LE(runs[run].descriptors.size(), runs[1].descriptors.size())
                << "run " << run + 1 << ": " << testing::PrintToString(runs[run].descriptors) << "\nrun 2: "
                << testing::PrintToString(runs[1].descriptors);
        }
    }
}

} // namespace
