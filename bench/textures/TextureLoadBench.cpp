// The longest frame while N pictures asked for with addImageAsync are
// answered (an image and a texture made, a callback run for each), with the
// texture cache's delivery budget, beside the same answers given all in one
// frame (an unbounded budget) in the same run. Every picture is decoded
// before the first frame, so that all are ready at once: the worst case for
// a frame. Prints, at 1,000 and 10,000 pictures, the longest frame (on the
// wall clock, and in the thread's processor time, which a busy machine's
// other programs leave as it is), the frames taken and the cost of one
// answer. The target: no frame over 50 ms at 10,000.
//
//   bench_texture_loads                  1,000 and 10,000 pictures of 16x16
//   BENCH_SMOKE=1 bench_texture_loads    20 and 200 (a run that only shows it still works)
#include "BenchMode.h"
#include "TargetVerdict.h"

#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

using namespace cocos2d;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int side = 16;
constexpr double frameBoundMs = 50.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadCpuMs() {
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// N distinct pictures in the folder.
std::vector<std::string> writePictures(const std::string& folder, int count) {
    std::vector<std::string> paths;
    std::vector<unsigned char> pixels(side * side * 4, 255);
    for (int i = 0; i < count; ++i) {
        pixels[0] = static_cast<unsigned char>(i);
        pixels[1] = static_cast<unsigned char>(i >> 8);
        Image image;
        image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), side, side, 8);
        paths.push_back(folder + "/picture" + std::to_string(i) + ".png");
        if (!image.saveToFile(paths.back(), false)) std::printf("cannot write %s\n", paths.back().c_str());
    }
    return paths;
}

struct Run {
    double longestMs = 0;
    double longestCpuMs = 0;
    double totalMs = 0;
    int frames = 0;
};

// Asks for every picture, waits until the worker has surely decoded them
// all (twice the time the main thread takes to decode them, measured), then
// runs frames until every request is answered.
Run answerAll(const std::vector<std::string>& paths, std::chrono::microseconds budget, double settleMs) {
    Director* director = Director::getInstance();
    TextureCache* cache = director->getTextureCache();
    cache->removeAllTextures();
    cache->setDeliveryBudget(budget);
    size_t answered = 0;
    for (const std::string& path : paths) cache->addImageAsync(path, [&](Texture2D*) { ++answered; });
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(settleMs));
    Run run;
    const auto start = Clock::now();
    while (answered < paths.size()) {
        const auto frame = Clock::now();
        const double cpu = threadCpuMs();
        director->drawScene();
        run.longestMs = std::max(run.longestMs, msSince(frame));
        run.longestCpuMs = std::max(run.longestCpuMs, threadCpuMs() - cpu);
        ++run.frames;
    }
    run.totalMs = msSince(start);
    return run;
}

double decodeAllMs(const std::vector<std::string>& paths) {
    const auto start = Clock::now();
    for (const std::string& path : paths) {
        Image::Decoded picture;
        Image::decodeFile(path, &picture);
    }
    return msSince(start);
}

} // namespace

int main() {
    setenv("ENGINE_HEADLESS", "1", 1);
    Director* director = Director::getInstance();
    auto* view = GLViewImpl::createWithRect("bench_texture_loads", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::printf("bench_texture_loads: no GL context\n");
        return 1;
    }
    char folderTemplate[] = "/tmp/bench_texture_loads.XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder) return 1;
    TargetVerdict verdict;
    const std::chrono::microseconds unbounded = std::chrono::hours(1);
    for (const int count : {benchmode::count(1000, 20), benchmode::count(10000, 200)}) {
        const std::vector<std::string> paths = writePictures(folder, count);
        const double settleMs = 2 * decodeAllMs(paths) + 200;
        const Run bounded = answerAll(paths, TextureCache::defaultDeliveryBudget, settleMs);
        const Run allAtOnce = answerAll(paths, unbounded, settleMs);
        const bool met = verdict.atMost(bounded.longestMs, frameBoundMs);
        std::printf("%d pictures: longest frame %.1f ms (%.1f ms of processor time) in %d frames (%s: at most "
                    "%.0f ms), %.1f us an answer; all in one frame: %.1f ms, %.1f us an answer\n",
                    count, bounded.longestMs, bounded.longestCpuMs, bounded.frames, verdictWords(met), frameBoundMs,
                    1000 * bounded.totalMs / count, allAtOnce.longestMs, 1000 * allAtOnce.totalMs / count);
    }
    std::filesystem::remove_all(folder);
    verdict.print();
    return 0;
}
