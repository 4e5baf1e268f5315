// The main-thread time of SimpleAudioEngine::playBackgroundMusic on a
// three-minute OGG file and of playEffect on a preloaded effect, beside
// sf_open plus sf_close of the same OGG, in one run. Targets: playMusic
// within 3 times the bare open (the music decodes on the worker), playEffect
// below it (nothing is opened or decoded). BENCH_SMOKE=1 runs a short file a few
// times, for the test command.
#include "BenchMode.h"
#include "TargetVerdict.h"
#include "ToneFiles.h"
#include "audio/SimpleAudioEngine.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using CocosDenshion::SimpleAudioEngine;
using Clock = std::chrono::steady_clock;

// Median microseconds of `runs` timed calls; `after` runs untimed after each.
template <class Timed, class After>
double medianMicros(int runs, Timed timed, After after) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        timed();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        after();
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main() {
    const bool smoke = benchmode::smokeRun();
    const double musicSeconds = smoke ? 2.0 : 180.0;
    const int runs = smoke ? 3 : 200;

    char folder[] = "/tmp/audio-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string music = std::string(folder) + "/music.ogg";
    const std::string effect = std::string(folder) + "/effect.wav";
    if (!writeTone(music, {toneformat::oggVorbis(), 2, 44100, musicSeconds}) ||
        !writeTone(effect, {toneformat::wav16(), 2, 44100, 0.5})) {
        std::fprintf(stderr, "cannot write the sound files\n");
        return 1;
    }

    const double bareOpen = medianMicros(
        runs,
        [&] {
            SF_INFO info{};
            if (SNDFILE* file = sf_open(music.c_str(), SFM_READ, &info)) sf_close(file);
        },
        [] {});

    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    const double playMusic = medianMicros(
        runs, [&] { audio->playBackgroundMusic(music.c_str(), true); }, [&] { audio->stopBackgroundMusic(); });

    audio->preloadEffect(effect.c_str());
    unsigned int id = 0;
    const double playEffect = medianMicros(
        runs, [&] { id = audio->playEffect(effect.c_str()); }, [&] { audio->stopEffect(id); });
    SimpleAudioEngine::end();

    std::printf("sf_open + sf_close of a %.0f s OGG: %.1f us (reference)\n", musicSeconds, bareOpen);
    std::printf("playMusic:  %.1f us, %.2f times the bare open (target: at most 3)\n", playMusic,
                playMusic / bareOpen);
    std::printf("playEffect: %.1f us, %.2f times the bare open (target: below 1)\n", playEffect,
                playEffect / bareOpen);
    std::remove(music.c_str());
    std::remove(effect.c_str());
    rmdir(folder);
    TargetVerdict verdict;
    verdict.atMost(playMusic / bareOpen, 3);
    verdict.below(playEffect / bareOpen, 1);
    verdict.print();
    return 0;
}
