// Collection slices: the client runs headless on bench/collection/game with
// a live heap of one kind (plain objects of 1, 50 and 200 MiB; sprites,
// actions, requests with their answers and physics spaces of 1 and 50 MiB;
// physics bodies of 1 MiB; 100,000 and 1,000,000 actions and physics
// bodies, whose script objects the host roots or follows in its tables)
// while the game makes and drops about 500 KB of the same kind every frame
// (ten spaces) and never asks for a collection, so that the host collects in slices
// between frames. The reference is the same heap without the garbage: no
// collection to speak of. For each, the longest collection slice and the
// longest frame after the first report (which holds the launch and the
// building of the heap), in the main thread's processor time (which other
// programs on a busy machine stretch less than the wall clock), the most
// time collections took in one frame (the host's slice and the frees it
// runs, nursery collections) and the collections. Targets: no slice, and no
// frame's collection work, longer than twice the host's budget of 4 ms.
#include "BenchMode.h"
#include "ClientProcess.h"
#include "GameCopy.h"
#include "ClientReports.h"
#include "LoopbackHttpServer.h"
#include "TargetVerdict.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double sliceBudgetMs = 4.0;
constexpr double boundMs = 2 * sliceBudgetMs;

struct Case {
    const char* kind;
    int liveMiB;
    int liveCount; // instead of a size, when not 0
};

std::string caseName(const Case& c) {
    if (c.liveCount == 0) return std::string(c.kind) + " " + std::to_string(c.liveMiB) + " MiB";
    const bool millions = c.liveCount % 1000000 == 0;
    return std::string(c.kind) + " " + std::to_string(millions ? c.liveCount / 1000000 : c.liveCount / 1000) +
           (millions ? "M" : "k");
}

struct Run {
    clientreports::CollectionReport collection;
    double longestFrameWallMs = 0;
    double longestFrameCpuMs = 0;
    bool complete = false;
};

fs::path prepareGame(const Case& c, bool makeGarbage, int httpPort) {
    const fs::path folder = copyGame(COLLECTION_GAME_DIR, "collection-game");
    if (folder.empty()) return {};
    std::ofstream(folder / "collection-config.js") << "var KIND = \"" << c.kind << "\";\n"
                                                    << "var LIVE_MB = " << c.liveMiB << ";\n"
                                                    << (c.liveCount ? "var LIVE_COUNT = " + std::to_string(c.liveCount) + ";\n" : "")
                                                    << "var MAKE_GARBAGE = " << (makeGarbage ? "true" : "false")
                                                    << ";\n"
                                                    << "var HTTP_PORT = " << httpPort << ";\n";
    return folder;
}

Run runGame(const Case& c, bool makeGarbage, int frames, int httpPort) {
    const int reportEvery = frames / 6;
    const fs::path game = prepareGame(c, makeGarbage, httpPort);
    Run run;
    bool ended = false;
    {
        ClientProcess client(CLIENT_PROGRAM, game.string(), clientreports::watchedRunSettings(frames, reportEvery));
        std::string line;
        while (client.readLine(line)) {
            clientreports::FrameReport report;
            if (clientreports::readCollectionReport(line, &run.collection)) continue;
            if (!clientreports::readFrameReport(line, &report)) continue;
            if (report.frames > reportEvery) {
                run.longestFrameWallMs = std::max(run.longestFrameWallMs, report.longestWallMs);
                run.longestFrameCpuMs = std::max(run.longestFrameCpuMs, report.longestCpuMs);
            }
            ended = ended || report.frames == frames;
        }
        run.complete = ended && client.wait() == 0 && run.collection.collections >= 0;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
    return run;
}

} // namespace

// An argument runs only the rows whose names start with it ("bodies 1M").
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const int frames = benchmode::count(600, 30);
    const bool smoke = benchmode::smokeRun();
    LoopbackHttpServer http(std::string(256 * 1024, 'a'));
    if (http.port() == 0) {
        std::printf("collection: the loopback peer could not listen\n");
        return 1;
    }
    const Case cases[] = {{"plain", 1, 0},        {"plain", 50, 0},        {"plain", 200, 0},
                          {"sprites", 1, 0},      {"sprites", 50, 0},      {"actions", 1, 0},
                          {"actions", 50, 0},     {"requests", 1, 0},      {"requests", 50, 0},
                          {"spaces", 1, 0},       {"spaces", 50, 0},       {"bodies", 1, 0},
                          {"actions", 0, 100000}, {"actions", 0, 1000000}, {"bodies", 0, 100000},
                          {"bodies", 0, 1000000}};
    std::printf("collection slices, %d frames a run (cpu ms of the main thread; wall ms in brackets)\n", frames);
    std::printf("%-16s %20s %9s %9s %20s %20s %6s\n", "live heap", "longest slice", "nursery", "in frame",
                "longest frame", "reference frame", "colls");
    TargetVerdict verdict;
    double worstSliceMs = 0;
    double worstFrameWorkMs = 0;
    for (const Case& c : cases) {
        if (smoke && (c.liveMiB > 1 || c.liveCount > 0)) continue;
        if (caseName(c).rfind(only, 0) != 0) continue;
        // A million things take about 120 frames to build: the frames after
        // the first report (a sixth of the run) are those after the building.
        const int caseFrames = c.liveCount >= 1000000 ? frames * 3 / 2 : frames;
        const Run measured = runGame(c, true, caseFrames, http.port());
        const Run reference = runGame(c, false, caseFrames, http.port());
        if (!measured.complete || !reference.complete) {
            std::printf("collection: a run of the client on %s stopped early\n", c.kind);
            return 1;
        }
        const std::string name = caseName(c);
        const clientreports::CollectionReport& collection = measured.collection;
        std::printf("%-16s %6.2f ms (%7.2f) %6.2f ms %6.2f ms %6.2f ms (%7.2f) %6.2f ms (%7.2f) %6ld\n",
                    name.c_str(), collection.longestSliceCpuMs, collection.longestSliceWallMs,
                    collection.longestNurseryCpuMs, collection.mostInFrameCpuMs, measured.longestFrameCpuMs,
                    measured.longestFrameWallMs, reference.longestFrameCpuMs, reference.longestFrameWallMs,
                    collection.collections);
        std::fflush(stdout);
        worstSliceMs = std::max(worstSliceMs, collection.longestSliceCpuMs);
        worstFrameWorkMs = std::max(worstFrameWorkMs, collection.mostInFrameCpuMs);
        verdict.atMost(collection.longestSliceCpuMs, boundMs);
        verdict.atMost(collection.mostInFrameCpuMs, boundMs);
    }
    std::printf("longest slice of any heap: %.2f ms (target: at most %.0f ms)\n", worstSliceMs, boundMs);
    std::printf("most collection work in a frame: %.2f ms (target: at most %.0f ms)\n", worstFrameWorkMs, boundMs);
    verdict.print();
    return 0;
}
