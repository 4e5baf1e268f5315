// Mixed churn: the client runs headless on bench/churn/game, which builds,
// changes and drops seeded trees mixing every node kind, with listeners,
// timers, updates and actions, and changes them from every kind of callback
// (see its main.js). Frames run back to back at 1/60 s of game time each,
// 72,000 of them (20 minutes of play); touches and key presses are played
// into the view throughout. Two sizes: at most 6 live trees of depth 2, and
// 12 of depth 3. The script never asks for a collection; the reference is
// the same run asking for one every 33 frames.
// The client's resident memory is read ten times a report, every 600 frames
// of a full run. One reading holds whatever the trees hold at that frame
// (a grid nested in another borrows a window-sized target of 4.7 MiB while
// the effect lasts, and the live trees' heap moves by a few MiB), so the
// memory at a third of the run and at its end is the median of the readings
// of the report ending there. Prints, for each run, those two with the
// growth between them (target: at most 4 MiB in the runs that ask for no
// collection), the single readings there, and the longest frame after the
// first report. Command line: mixed_churn_bench [FRAMES [SEED]]; the seed is
// by default ENGINE_RANDOM_SEED, else 1.
#include "BenchMode.h"
#include "ClientProcess.h"
#include "ClientReports.h"
#include "GameCopy.h"
#include "Median.h"
#include "TargetVerdict.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double targetGrowthMiB = 4.0;
constexpr int reportsPerRun = 12;
constexpr int readingsPerReport = 10;
constexpr int referenceCollectEvery = 33;

struct Size {
    int trees;
    int depth;
};

struct Settings {
    int frames;
    unsigned long seed;
    int collectEvery; // 0: the script never asks for a collection
};

struct Run {
    long thirdKiB = 0; // medians of the readings of the reports ending there
    long endKiB = 0;
    long thirdReadingKiB = 0; // the single readings there
    long endReadingKiB = 0;
    double longestWallMs = 0;
    std::string lastReport; // the game's last line
    bool complete = false;

    double growthMiB() const { return double(endKiB - thirdKiB) / 1024.0; }
};

// A touch every 6 frames somewhere in the window (it begins, moves and
// ends), and a key pressed and released every 30.
void writeInput(const fs::path& file, int frames, unsigned long seed) {
    std::ofstream out(file);
    unsigned long state = seed * 2654435761UL + 1;
    auto next = [&state](int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state >> 33) % unsigned(below));
    };
    for (int frame = 2; frame + 4 < frames; frame += 6) {
        const int x = next(960);
        const int y = next(640);
        out << frame << " began " << x << ' ' << y << '\n'
            << frame + 1 << " moved " << x + 3 << ' ' << y + 4 << '\n'
            << frame + 2 << " ended " << x + 3 << ' ' << y + 4 << '\n';
        if (frame % 30 == 2) out << frame + 3 << " key a pressed\n" << frame + 4 << " key a released\n";
    }
}

// A copy of the game with its settings and input, in a folder of its own.
fs::path prepareGame(const Size& size, const Settings& settings, int reportEvery) {
    const fs::path folder = copyGame(CHURN_GAME_DIR, "mixed-churn");
    if (folder.empty()) return {};
    std::ofstream(folder / "churn-config.js") << "var SEED = " << settings.seed << ";\n"
                                               << "var TREES = " << size.trees << ";\n"
                                               << "var DEPTH = " << size.depth << ";\n"
                                               << "var REPORT_EVERY = " << reportEvery << ";\n"
                                               << "var COLLECT_EVERY = " << settings.collectEvery << ";\n"
                                               << "var KINDS = [];\n";
    writeInput(folder / "input.txt", settings.frames, settings.seed);
    return folder;
}

Run runGame(const Size& size, const Settings& settings) {
    const int reportEvery = settings.frames / reportsPerRun;
    const int readEvery = std::max(1, reportEvery / readingsPerReport);
    const fs::path game = prepareGame(size, settings, reportEvery);
    Run run;
    bool ended = false;
    std::vector<long> thirdReadings;
    std::vector<long> endReadings;
    {
        std::vector<std::string> environment = clientreports::watchedRunSettings(settings.frames, readEvery);
        environment.insert(environment.end(), {"ENGINE_RANDOM_SEED=" + std::to_string(settings.seed),
                                               "ENGINE_INPUT=" + (game / "input.txt").string(),
                                               "XDG_DATA_HOME=" + (game / "data").string()});
        ClientProcess client(CLIENT_PROGRAM, game.string(), environment);
        std::string line;
        double reportWall = 0; // the longest frame since the last report printed
        while (client.readLine(line)) {
            clientreports::FrameReport report;
            if (!clientreports::readFrameReport(line, &report)) {
                if (line.rfind("JS: churn:", 0) == 0) run.lastReport = line;
                else if (line.rfind("JS: ", 0) == 0) std::printf("  %s\n", line.c_str());
                continue;
            }
            const long done = report.frames;
            const long kib = client.residentKiB();
            if (done > reportEvery) run.longestWallMs = std::max(run.longestWallMs, report.longestWallMs);
            reportWall = std::max(reportWall, report.longestWallMs);
            const long third = settings.frames / 3;
            if (done > third - reportEvery && done <= third) thirdReadings.push_back(kib);
            if (done > settings.frames - reportEvery) endReadings.push_back(kib);
            if (done == third) run.thirdReadingKiB = kib;
            if (done == settings.frames) {
                run.endReadingKiB = kib;
                ended = true;
            }
            if (done % reportEvery != 0) continue;
            std::printf("  %6ld frames: %8ld KiB resident; longest frame %7.2f ms\n", done, kib, reportWall);
            std::fflush(stdout);
            reportWall = 0;
        }
        run.thirdKiB = benchstats::median(thirdReadings);
        run.endKiB = benchstats::median(endReadings);
        run.complete = ended && run.thirdKiB > 0 && !run.lastReport.empty() && client.wait() == 0;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
    if (!run.lastReport.empty()) std::printf("  %s\n", run.lastReport.c_str());
    return run;
}

std::string sizeName(const Size& size) {
    return std::to_string(size.trees) + " trees of depth " + std::to_string(size.depth);
}

void printRun(const std::string& name, const Run& run) {
    std::printf("%-44s %9ld KiB %9ld KiB %7.2f MiB %8.2f ms   (single readings %ld and %ld KiB)\n", name.c_str(),
                run.thirdKiB, run.endKiB, run.growthMiB(), run.longestWallMs, run.thirdReadingKiB,
                run.endReadingKiB);
}

} // namespace

int main(int argc, char** argv) {
    // A whole number of reports.
    const int frames = (argc > 1 ? std::atoi(argv[1]) : benchmode::count(72000, 120)) / reportsPerRun * reportsPerRun;
    const char* seedSetting = std::getenv("ENGINE_RANDOM_SEED");
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10)
                                        : seedSetting ? std::strtoul(seedSetting, nullptr, 10) : 1;
    if (frames < reportsPerRun) {
        std::fprintf(stderr, "usage: %s [FRAMES [SEED]] (at least %d frames)\n", argv[0], reportsPerRun);
        return 1;
    }
    const Size sizes[] = {{6, 2}, {12, 3}};
    Run measured[2];
    Run reference[2];
    for (int i = 0; i < 2; ++i) {
        std::printf("mixed churn, %d frames, seed %lu, %s: the script never calls the collector\n", frames, seed,
                    sizeName(sizes[i]).c_str());
        measured[i] = runGame(sizes[i], {frames, seed, 0});
        std::printf("mixed churn, %d frames, seed %lu, %s: the script calls the collector every %d frames\n", frames,
                    seed, sizeName(sizes[i]).c_str(), referenceCollectEvery);
        reference[i] = runGame(sizes[i], {frames, seed, referenceCollectEvery});
        if (!measured[i].complete || !reference[i].complete) {
            std::printf("mixed churn: a run of the client stopped early\n");
            return 1;
        }
    }

    std::printf("%-44s %13s %13s %11s %11s\n", "", "at a third", "at the end", "growth", "longest");
    for (int i = 0; i < 2; ++i) {
        printRun(sizeName(sizes[i]) + ", no collection called", measured[i]);
        printRun(sizeName(sizes[i]) + ", collection every " + std::to_string(referenceCollectEvery), reference[i]);
    }
    std::printf("growth from %d to %d frames: %.2f MiB (%s), %.2f MiB (%s); target: at most %.0f MiB each; "
                "collection every %d frames: %.2f and %.2f MiB\n",
                frames / 3, frames, measured[0].growthMiB(), sizeName(sizes[0]).c_str(), measured[1].growthMiB(),
                sizeName(sizes[1]).c_str(), targetGrowthMiB, referenceCollectEvery, reference[0].growthMiB(),
                reference[1].growthMiB());
    TargetVerdict verdict;
    verdict.atMost(measured[0].growthMiB(), targetGrowthMiB);
    verdict.atMost(measured[1].growthMiB(), targetGrowthMiB);
    verdict.print();
    return 0;
}
