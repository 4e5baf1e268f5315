// Soak: the client runs headless on bench/soak/game for 10,000 frames, with a
// restart of the script environment every 1,000, against a loopback echo
// peer that this program starts. Prints the client's resident memory after
// 1,000, 2,000, 5,000 and 10,000 frames and the growth from 2,000 to 10,000
// (target: below 5%), the first 1,000 frames being the warm-up.
#include "BenchMode.h"
#include "ClientProcess.h"
#include "GameCopy.h"
#include "EchoPeer.h"
#include "TargetVerdict.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int restartsToRun = 10;
constexpr double targetGrowth = 0.05;

bool isCheckpoint(int restarts) { return restarts == 1 || restarts == 2 || restarts == 5 || restarts == 10; }

// A copy of the game with its settings, in a folder of its own.
fs::path prepareGame(int framesPerRestart, uint16_t port) {
    const fs::path folder = copyGame(SOAK_GAME_DIR, "soak-game");
    if (folder.empty()) return {};
    std::ofstream(folder / "soak-config.js") << "var ECHO_PORT = " << port << ";\n"
                                              << "var FRAMES_PER_RESTART = " << framesPerRestart << ";\n";
    return folder;
}

} // namespace

int main() {
    const int framesPerRestart = benchmode::count(1000, 10);
    EchoPeer peer;
    const fs::path game = prepareGame(framesPerRestart, peer.port());
    long frameLimit = 3L * restartsToRun * framesPerRestart + 600;
    ClientProcess client(CLIENT_PROGRAM, game.string(), {"ENGINE_FRAME_LIMIT=" + std::to_string(frameLimit)});

    std::printf("soak: %d frames, the script environment restarted every %d\n", restartsToRun * framesPerRestart,
                framesPerRestart);
    long warmKiB = 0;
    long lastKiB = 0;
    int restarts = 0;
    std::string line;
    while (restarts < restartsToRun && client.readLine(line)) {
        if (line.rfind("JS: soak", 0) != 0) continue;
        if (line.find(" frames") == std::string::npos) {
            std::printf("%s\n", line.c_str());
            continue;
        }
        if (!isCheckpoint(++restarts)) continue;
        lastKiB = client.residentKiB();
        if (restarts == 2) warmKiB = lastKiB;
        std::printf("  resident memory after %6d frames: %8ld KiB\n", restarts * framesPerRestart, lastKiB);
        std::fflush(stdout);
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
    if (restarts < restartsToRun || warmKiB == 0) {
        std::printf("soak: the client stopped after %d restarts\n", restarts);
        return 1;
    }
    const double growth = double(lastKiB - warmKiB) / double(warmKiB);
    std::printf("growth from %d to %d frames: %.1f%% (target: below %.0f%%)\n", 2 * framesPerRestart,
                restartsToRun * framesPerRestart, growth * 100.0, targetGrowth * 100.0);
    TargetVerdict verdict;
    verdict.below(growth, targetGrowth);
    verdict.print();
    return 0;
}
