// What one more play of a 1 ms effect costs through the fishing sound
// manager's PlayEffect (the native under TqSoundManager_AUTO.PlayEffect)
// when N of its sounds are held, all played within one frame, so that the
// id-based player keeps every one of them until the frame's update: at
// N = 10,000 and N = 100,000, and the ratio of the two (best of a few
// rounds, the sizes taking turns). A second row times plays refused because
// every voice is taken (by the simple engine's looping effects) with the N
// sounds held. The silent output's clock moves 0.1 ms a play, so that about
// ten of the effects play at any time, whatever the machine's speed. The
// reference: the simple engine's playEffect of the same effect, measured in
// the same way. Target: each ratio at most 1.5.
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "CTqSoundManager.h"
#include "TargetVerdict.h"
#include "ToneFiles.h"
#include "app/Director.h"
#include "audio/AudioEngine.h"
#include "audio/AudioOutput.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Scheduler.h"
#include "files/FileUtils.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using CocosDenshion::SimpleAudioEngine;
using cocos2d::experimental::AudioEngine;
using Clock = std::chrono::steady_clock;

double clockNow = 0.0;
constexpr double clockStep = 1e-4;
constexpr int refusedPlays = 1000;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Microseconds a play over `count` plays of the effect in one frame.
double managerPlays(int count) {
    TqFish::CTqSoundManager manager;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        clockNow += clockStep;
        manager.PlayEffect("tick.wav", false);
    }
    const double seconds = secondsSince(start);
    AudioEngine::end();
    return seconds * 1e6 / count;
}

// Microseconds a refused play with `count` sounds held.
double refusedWhileHeld(int count) {
    TqFish::CTqSoundManager manager;
    for (int i = 0; i < count; ++i) {
        clockNow += clockStep;
        manager.PlayEffect("tick.wav", false);
    }
    SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();
    clockNow += 1.0;
    while (simple->playEffect("tick.wav", true) != 0) {}
    const auto start = Clock::now();
    for (int i = 0; i < refusedPlays; ++i) manager.PlayEffect("tick.wav", false);
    const double seconds = secondsSince(start);
    SimpleAudioEngine::end();
    AudioEngine::end();
    return seconds * 1e6 / refusedPlays;
}

double simplePlays(int count) {
    SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        clockNow += clockStep;
        simple->playEffect("tick.wav");
    }
    const double seconds = secondsSince(start);
    SimpleAudioEngine::end();
    return seconds * 1e6 / count;
}

} // namespace

// The two sizes may be given: bench_sound_manager [SMALL LARGE].
int main(int argc, char** argv) {
    const int small = argc > 2 ? std::atoi(argv[1]) : benchmode::count(10000, 100);
    const int large = argc > 2 ? std::atoi(argv[2]) : benchmode::count(100000, 1000);
    const int rounds = benchmode::count(5, 1);
    if (small <= 0 || large <= 0) {
        std::fprintf(stderr, "usage: bench_sound_manager [SMALL LARGE]\n");
        return 2;
    }
    setenv("ENGINE_AUDIO", "null", 1);
    char folder[] = "/tmp/sound-manager-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string tick = std::string(folder) + "/tick.wav";
    if (!writeTone(tick, {toneformat::wav16(), 1, 44100, 0.001})) {
        std::fprintf(stderr, "cannot write the sound file\n");
        return 1;
    }
    cocos2d::FileUtils::getInstance()->setSearchPaths({std::string(folder) + "/"});
    cocos2d::audio::AudioOutput::setClock([] { return clockNow; });

    TargetVerdict verdict;
    std::printf("%-40s %14s %14s\n", "", "us/play at", "us/play at");
    std::printf("%-40s %14d %14d\n", "sounds held", small, large);
    const struct {
        const char* name;
        double (*measure)(int);
        bool checked;
    } rows[] = {
        {"manager PlayEffect", managerPlays, true},
        {"manager PlayEffect, every voice taken", refusedWhileHeld, true},
        {"simple engine playEffect (reference)", simplePlays, false},
    };
    for (const auto& row : rows) {
        const BestCosts cost = bestTakingTurns(row.measure, small, large, rounds);
        const double ratio = cost.many / cost.few;
        std::printf("%-40s %14.3f %14.3f   ratio %6.2f%s\n", row.name, cost.few, cost.many, ratio,
                    row.checked ? " (target <= 1.5)" : "");
        std::fflush(stdout);
        if (row.checked) verdict.atMost(ratio, 1.5);
    }
    cocos2d::audio::AudioOutput::setClock(nullptr);
    std::remove(tick.c_str());
    rmdir(folder);
    verdict.print();
    return 0;
}
