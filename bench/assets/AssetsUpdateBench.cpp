// The longest frame of an update through the assets manager, frames run
// back to back: a large manifest (all its assets but one unchanged) whose
// one changed asset is an archive of many one-byte entries. Beside it, the
// time the same work takes in one go on the main thread (reading the
// manifest; the archive's digest and unpacking), which is what a frame
// held when that work ran in the frame.
//
//   assets_update_bench (BENCH_SMOKE=1: a small manifest and archive)

#include "ArchiveFixtures.h"
#include "BenchMode.h"
#include "LoopbackFileServer.h"
#include "TargetVerdict.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Md5Digest.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "extension/Manifest.h"
#include "extension/ZipExtraction.h"
#include "network/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;

constexpr double frameTargetMs = 50;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A manifest of `assets` unchanged files, and the archive when given.
std::string manifestText(const std::string& version, int assets, const std::string& base,
                         const std::string& archiveDigest) {
    std::string text = "{\"packageUrl\": \"" + base + "\", \"remoteManifestUrl\": \"" + base +
                       "project.manifest\", \"version\": \"" + version + "\", \"assets\": {";
    for (int i = 0; i < assets; ++i) {
        text += (i ? ", \"" : "\"") + std::string("res/") + std::to_string(i) + ".png\": {\"md5\": \"" +
                Md5Digest::hexOf(std::to_string(i)) + "\"}";
    }
    if (!archiveDigest.empty()) text += ", \"pack.zip\": {\"md5\": \"" + archiveDigest + "\", \"compressed\": true}";
    return text + "}}";
}

// What the update held a frame for when the work ran in the frame: the
// longer of reading the manifest and checking and unpacking the archive.
double workInOneFrameMs(const std::string& manifest, const std::string& archivePath, const std::string& folder) {
    auto start = Clock::now();
    cocos2d::extension::Manifest reader("bench.manifest");
    reader.parse(manifest);
    const double reading = millisecondsSince(start);
    start = Clock::now();
    Md5Digest::hexOf(readAll(archivePath));
    cocos2d::extension::extractZip(archivePath, folder);
    return std::max(reading, millisecondsSince(start));
}

// The longest frame from update() to its end; negative when it failed.
double longestUpdateFrameMs(const std::string& localManifest, const std::string& storage) {
    cocos2d::RefPtr<AssetsManagerEx> manager(AssetsManagerEx::create(localManifest, storage));
    bool ended = false, finished = false;
    auto* listener = cocos2d::extension::EventListenerAssetsManagerEx::create(
        manager.get(), [&](EventAssetsManagerEx* event) {
            const auto code = event->getEventCode();
            using Code = EventAssetsManagerEx::EventCode;
            finished = finished || code == Code::UPDATE_FINISHED;
            ended = ended || finished || code == Code::UPDATE_FAILED || code == Code::ERROR_PARSE_MANIFEST ||
                    code == Code::ERROR_DOWNLOAD_MANIFEST || code == Code::ALREADY_UP_TO_DATE;
        });
    auto* director = cocos2d::Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    manager->update();
    double longest = 0;
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    while (!ended && Clock::now() < deadline) {
        const auto start = Clock::now();
        director->getScheduler()->update(1.0f / 60);
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        longest = std::max(longest, millisecondsSince(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    director->getEventDispatcher()->removeAllEventListeners();
    return finished ? longest : -1;
}

} // namespace

int main() {
    const int assets = benchmode::count(200000, 2000);
    const int entries = benchmode::count(65536, 200);
    const std::string folder = std::filesystem::temp_directory_path() / ("assets_update_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder + "/reference");
    std::vector<std::pair<std::string, std::string>> packed;
    for (int i = 0; i < entries; ++i) packed.push_back({"unpacked/" + std::to_string(i) + ".txt", "x"});
    writeZipArchive(folder + "/pack.zip", packed);
    const std::string archive = readAll(folder + "/pack.zip");

    double inOneFrame = 0;
    double longest = -1;
    size_t manifestBytes = 0;
    {
        LoopbackFileServer server;
        const std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        const std::string remote = manifestText("2.0", assets, base, Md5Digest::hexOf(archive));
        manifestBytes = remote.size();
        server.put("project.manifest", remote);
        server.put("pack.zip", archive);
        writeAll(folder + "/local.manifest", manifestText("1.0", assets, base, ""));
        inOneFrame = workInOneFrameMs(remote, folder + "/pack.zip", folder + "/reference");
        longest = longestUpdateFrameMs(folder + "/local.manifest", folder + "/store");
        cocos2d::network::HttpClient::destroyInstance();
    }
    std::filesystem::remove_all(folder);

    TargetVerdict verdict;
    std::printf("%d assets in the manifest (%.1f MB), an archive of %d one-byte entries\n", assets + 1,
                static_cast<double>(manifestBytes) / 1e6, entries);
    std::printf("the same work in one frame: %.1f ms (what an update held a frame for before)\n", inOneFrame);
    const bool met = verdict.atMost(longest < 0 ? 1e9 : longest, frameTargetMs);
    std::printf("longest frame %.1f ms during the update%s (target: at most %.0f ms: %s)\n", longest,
                longest < 0 ? ", which FAILED" : "", frameTargetMs, verdictWords(met));
    verdict.print();
    return 0;
}
