// Collection soak: the client runs headless on bench/soak/card-table for
// 60,000 frames, back to back at 1/60 s of game time each, against an HTTP
// peer and a WebSocket echo peer on 127.0.0.1 that this program starts. The
// game makes and drops labels, sprites, actions, widgets, listeners,
// schedules and requests every round of 30 frames and never asks for a
// collection; the reference is the same game calling the collector every
// 1,000 frames.
// Prints, for both, the client's resident memory at a third of the run and
// at its end with the growth between them (target: at most 1 MiB), the
// longest frame after the first report (the launch) and the collections
// with their longest slice, each on the wall clock and in the main thread's
// processor time (which other programs on a busy machine stretch less).
#include "BenchMode.h"
#include "ClientProcess.h"
#include "GameCopy.h"
#include "ClientReports.h"
#include "LoopbackEchoServer.h"
#include "LoopbackHttpServer.h"
#include "TargetVerdict.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double targetGrowthMiB = 1.0;
constexpr int reportsPerRun = 12;

struct Peers {
    int httpPort;
    int webSocketPort;
};

struct Run {
    long thirdKiB = 0;
    long endKiB = 0;
    double longestWallMs = 0;
    double longestCpuMs = 0;
    // The requests answered and the messages echoed, as the game last told.
    long answers = 0;
    long echoes = 0;
    // The collections of the run and the longest slice of any of them.
    clientreports::CollectionReport collection;
    bool complete = false;

    double growthMiB() const { return double(endKiB - thirdKiB) / 1024.0; }
};

// A copy of the game with its settings, in a folder of its own, with a data
// folder for its local storage.
fs::path prepareGame(int reportEvery, int collectEvery, const Peers& peers) {
    const fs::path folder = copyGame(CARD_TABLE_DIR, "card-table");
    if (folder.empty()) return {};
    fs::create_directory(folder / "data");
    std::ofstream(folder / "soak-config.js") << "var HTTP_PORT = " << peers.httpPort << ";\n"
                                              << "var WS_PORT = " << peers.webSocketPort << ";\n"
                                              << "var REPORT_EVERY = " << reportEvery << ";\n"
                                              << "var COLLECT_EVERY = " << collectEvery << ";\n";
    return folder;
}

// What the game says every report: the requests answered and messages echoed.
void readGameReport(const std::string& line, Run* run) {
    std::sscanf(line.c_str(), "JS: card table: %*d frames, %ld answers, %ld echoes", &run->answers, &run->echoes);
}

// Runs the game for `frames` frames, to the client's end; collectEvery 0:
// the script never calls the collector.
Run runGame(int frames, int collectEvery, const Peers& peers) {
    const int reportEvery = frames / reportsPerRun;
    const fs::path game = prepareGame(reportEvery, collectEvery, peers);
    Run run;
    bool ended = false;
    {
        std::vector<std::string> settings = clientreports::watchedRunSettings(frames, reportEvery);
        settings.push_back("XDG_DATA_HOME=" + (game / "data").string());
        ClientProcess client(CLIENT_PROGRAM, game.string(), settings);
        std::string line;
        while (client.readLine(line)) {
            clientreports::FrameReport report;
            if (clientreports::readCollectionReport(line, &run.collection)) continue;
            if (!clientreports::readFrameReport(line, &report)) {
                if (line.rfind("JS: ", 0) != 0) continue;
                std::printf("  %s\n", line.c_str());
                readGameReport(line, &run);
                continue;
            }
            const long done = report.frames;
            const double wallMs = report.longestWallMs;
            const double cpuMs = report.longestCpuMs;
            const long kib = client.residentKiB();
            std::printf("  %6ld frames: %8ld KiB resident; longest frame %7.2f ms, %7.2f ms of the main thread\n",
                        done, kib, wallMs, cpuMs);
            std::fflush(stdout);
            if (done > reportEvery) {
                run.longestWallMs = std::max(run.longestWallMs, wallMs);
                run.longestCpuMs = std::max(run.longestCpuMs, cpuMs);
            }
            if (done == frames / 3) run.thirdKiB = kib;
            if (done == frames) {
                run.endKiB = kib;
                ended = true;
            }
        }
        run.complete = ended && run.thirdKiB > 0 && client.wait() == 0;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
    return run;
}

void printRun(const std::string& name, const Run& run) {
    std::printf("%-24s %9ld KiB %9ld KiB %7.2f MiB %7.2f ms %7.2f ms %6ld %7.2f ms %7.2f ms\n", name.c_str(),
                run.thirdKiB, run.endKiB, run.growthMiB(), run.longestWallMs, run.longestCpuMs,
                run.collection.collections, run.collection.longestSliceWallMs, run.collection.longestSliceCpuMs);
}

} // namespace

int main() {
    const int frames = benchmode::count(60000, 360);
    const int collectEvery = benchmode::count(1000, 60);
    LoopbackHttpServer http("a small answer of the card table's peer\n");
    LoopbackEchoServer echo(LoopbackEchoServer::Protocol::WEBSOCKET, nullptr);
    if (http.port() == 0 || echo.port() == 0) {
        std::printf("soak: the loopback peers could not listen\n");
        return 1;
    }
    const Peers peers{http.port(), echo.port()};

    std::printf("card table soak, %d frames: the script never calls the collector\n", frames);
    const Run measured = runGame(frames, 0, peers);
    std::printf("card table soak, %d frames: the script calls the collector every %d frames\n", frames, collectEvery);
    const Run reference = runGame(frames, collectEvery, peers);
    if (!measured.complete || !reference.complete) {
        std::printf("soak: a run of the client stopped early\n");
        return 1;
    }
    if (measured.answers == 0 || measured.echoes == 0 || reference.answers == 0 || reference.echoes == 0) {
        std::printf("soak: the game's requests or messages did not reach the loopback peers\n");
        return 1;
    }

    std::printf("%-24s %13s %13s %11s %21s %6s %21s\n", "", "at a third", "at the end", "growth",
                "longest frame (wall, cpu)", "colls", "longest slice (wall, cpu)");
    printRun("no collection called", measured);
    printRun("collection every " + std::to_string(collectEvery), reference);
    std::printf("growth from %d to %d frames: %.2f MiB (target: at most %.0f MiB; collection called: %.2f MiB)\n",
                frames / 3, frames, measured.growthMiB(), targetGrowthMiB, reference.growthMiB());
    TargetVerdict verdict;
    verdict.atMost(measured.growthMiB(), targetGrowthMiB);
    verdict.print();
    return 0;
}
