// An update of many small assets from a loopback server inside the program,
// frames paced at 60 a second as the client runs them: its time against
// libcurl's easy interface fetching the same files one after another into
// files (one handle, its connection kept alive where the server allows),
// and the longest frame during it (the wall clock, and beside it the main
// thread's own time in its longest frame, which a busy machine's other
// programs do not lengthen). Once from a server that keeps its
// connections alive (HTTP/1.1), once from one that closes each after its
// answer (as HTTP/1.0 does). Then an update whose every asset fails at once
// (its folder cannot be made): the time until the update has reported them
// all, and its longest frame.
//
//   assets_download_bench (BENCH_SMOKE=1: a few hundred assets)

#include "BenchMode.h"
#include "LoopbackFileServer.h"
#include "TargetVerdict.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Md5Digest.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "network/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;

constexpr double timeRatioTarget = 3;
constexpr double frameTargetMs = 20;
constexpr auto frameInterval = std::chrono::microseconds(16667);

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string assetName(int i) { return "res/" + std::to_string(i % 100) + "/" + std::to_string(i) + ".txt"; }
std::string assetContent(int i) { return "the content of asset number " + std::to_string(i) + "\n"; }

std::string manifestText(const std::string& version, const std::string& base, int assets, bool withDigests) {
    std::string text = "{\"packageUrl\": \"" + base + "\", \"remoteManifestUrl\": \"" + base +
                       "project.manifest\", \"version\": \"" + version + "\", \"assets\": {";
    for (int i = 0; i < assets; ++i) {
        text += (i ? ", \"" : "\"") + assetName(i) + "\": {\"md5\": \"" +
                (withDigests ? Md5Digest::hexOf(assetContent(i)) : std::string("0")) + "\"}";
    }
    return text + "}}";
}

struct UpdateRun {
    bool finished = false;
    double seconds = 0;
    double longestFrameMs = 0;
    double longestFrameCpuMs = 0;
    long frames = 0;
};

// The calling thread's own time so far, in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs frames at 60 a second from update() until the update ends.
UpdateRun runUpdate(const std::string& localManifest, const std::string& storage, cocos2d::extension::EventAssetsManagerEx::EventCode ending) {
    cocos2d::RefPtr<AssetsManagerEx> manager(AssetsManagerEx::create(localManifest, storage));
    bool ended = false;
    UpdateRun run;
    auto* listener = cocos2d::extension::EventListenerAssetsManagerEx::create(
        manager.get(), [&](EventAssetsManagerEx* event) {
            using Code = EventAssetsManagerEx::EventCode;
            const Code code = event->getEventCode();
            run.finished = run.finished || code == ending;
            ended = ended || code == Code::UPDATE_FINISHED || code == Code::UPDATE_FAILED ||
                    code == Code::ERROR_PARSE_MANIFEST || code == Code::ERROR_DOWNLOAD_MANIFEST ||
                    code == Code::ALREADY_UP_TO_DATE;
        });
    auto* director = cocos2d::Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    const auto start = Clock::now();
    manager->update();
    auto nextFrame = start;
    while (!ended && Clock::now() - start < std::chrono::minutes(30)) {
        nextFrame += frameInterval;
        std::this_thread::sleep_until(nextFrame);
        const auto frameStart = Clock::now();
        const double cpuStart = threadCpuMs();
        director->getScheduler()->update(1.0f / 60);
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        run.longestFrameMs = std::max(run.longestFrameMs, secondsSince(frameStart) * 1000);
        run.longestFrameCpuMs = std::max(run.longestFrameCpuMs, threadCpuMs() - cpuStart);
        ++run.frames;
    }
    run.seconds = secondsSince(start);
    director->getEventDispatcher()->removeAllEventListeners();
    return run;
}

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// Seconds for libcurl to fetch every asset into a file of its own, one
// after another through one handle; negative when one fails.
double curlSeconds(const std::string& base, int assets, const std::string& folder) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToFile);
    const auto start = Clock::now();
    bool failed = false;
    for (int i = 0; i < assets && !failed; ++i) {
        const std::string path = folder + "/" + std::to_string(i);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        curl_easy_setopt(easy, CURLOPT_URL, (base + assetName(i)).c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
        long code = 0;
        failed = !file || curl_easy_perform(easy) != CURLE_OK ||
                 curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code != 200;
        if (file) std::fclose(file);
    }
    const double seconds = secondsSince(start);
    curl_easy_cleanup(easy);
    return failed ? -1 : seconds;
}

struct ServedRun {
    UpdateRun update;
    double curl = -1;
    int connections = 0;
};

ServedRun updateFrom(bool keepAlive, int assets, const std::string& folder) {
    ServedRun served;
    LoopbackFileServer server(keepAlive);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    for (int i = 0; i < assets; ++i) server.put(assetName(i), assetContent(i));
    server.put("project.manifest", manifestText("2.0", base, assets, true));
    std::filesystem::create_directories(folder + "/curl");
    std::ofstream(folder + "/local.manifest") << manifestText("1.0", base, 0, true);
    served.curl = curlSeconds(base, assets, folder + "/curl");
    const int before = server.connections();
    served.update = runUpdate(folder + "/local.manifest", folder + "/store",
                              EventAssetsManagerEx::EventCode::UPDATE_FINISHED);
    served.connections = server.connections() - before;
    cocos2d::network::HttpClient::destroyInstance();
    return served;
}

// Every asset lies under "res/", which the storage folder holds as a file.
UpdateRun failEveryAsset(int assets, const std::string& folder) {
    LoopbackFileServer server;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    server.put("project.manifest", manifestText("2.0", base, assets, false));
    std::filesystem::create_directories(folder + "/store");
    std::ofstream(folder + "/store/res") << "a file";
    std::ofstream(folder + "/local.manifest") << manifestText("1.0", base, 0, false);
    UpdateRun run = runUpdate(folder + "/local.manifest", folder + "/store", EventAssetsManagerEx::EventCode::UPDATE_FAILED);
    cocos2d::network::HttpClient::destroyInstance();
    return run;
}

} // namespace

int main() {
    const int assets = benchmode::count(10000, 300);
    const int failing = benchmode::count(100000, 3000);
    const std::string folder =
        std::filesystem::temp_directory_path() / ("assets_download_bench_" + std::to_string(getpid()));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    TargetVerdict verdict;
    for (const bool keepAlive : {true, false}) {
        const std::string runFolder = folder + (keepAlive ? "/kept" : "/closed");
        const ServedRun served = updateFrom(keepAlive, assets, runFolder);
        const double ratio = served.curl > 0 && served.update.finished ? served.update.seconds / served.curl : 1e9;
        std::printf("%s: %d assets in %.2f s (%ld frames, %d connections); curl one after another %.2f s\n",
                    keepAlive ? "kept alive (HTTP/1.1)" : "a connection each (HTTP/1.0)", assets,
                    served.update.seconds, served.update.frames, served.connections, served.curl);
        const bool fast = verdict.atMost(ratio, timeRatioTarget);
        const bool smooth = verdict.atMost(served.update.longestFrameMs, frameTargetMs);
        std::printf("  time against curl %.2f (target: at most %.0f: %s), longest frame %.1f ms (target: at most %.0f ms: %s; "
                    "its own time at most %.1f ms)\n",
                    ratio, timeRatioTarget, verdictWords(fast), served.update.longestFrameMs, frameTargetMs,
                    verdictWords(smooth), served.update.longestFrameCpuMs);
        std::filesystem::remove_all(runFolder);
    }
    const UpdateRun failed = failEveryAsset(failing, folder + "/failing");
    std::printf("%d assets failing at once: reported in %.2f s (%ld frames)%s\n", failing, failed.seconds,
                failed.frames, failed.finished ? "" : ", which did NOT END");
    const bool smooth = verdict.atMost(failed.finished ? failed.longestFrameMs : 1e9, frameTargetMs);
    std::printf("  longest frame %.1f ms (target: at most %.0f ms: %s; its own time at most %.1f ms)\n",
                failed.longestFrameMs, frameTargetMs, verdictWords(smooth), failed.longestFrameCpuMs);
    std::filesystem::remove_all(folder);
    curl_global_cleanup();
    verdict.print();
    return 0;
}
