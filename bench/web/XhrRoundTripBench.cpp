// Script XMLHttpRequest round trips in sequence (each next "send" from
// "onload", frames run back to back) beside a plain libcurl loop that reuses
// one handle, both against the same loopback keep-alive server. Then 60
// such round trips with frames paced at 60 a second, as the client runs
// them: the frames each one takes (an answer that has arrived is heard in
// the next frame).
//
//   xhr_roundtrip_bench (BENCH_SMOKE=1: a short run)

#include "BenchMode.h"
#include "LoopbackHttpServer.h"
#include "ScriptGlobals.h"
#include "ScriptingCore.h"
#include "TargetVerdict.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/HttpClient.h"
#include "network/XMLHTTPRequest.h"

#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char responseBody[] = "a small fixed answer of the loopback server\n";

size_t countBytes(char*, size_t size, size_t count, void* total) {
    *static_cast<size_t*>(total) += size * count;
    return size * count;
}

// Round trips a second through one reused handle; 0 when one fails.
double plainCurlRate(const std::string& url, int count) {
    CURL* easy = curl_easy_init();
    size_t received = 0;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, countBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (curl_easy_perform(easy) != CURLE_OK) {
            curl_easy_cleanup(easy);
            return 0;
        }
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    curl_easy_cleanup(easy);
    return received == static_cast<size_t>(count) * (sizeof responseBody - 1) ? count / elapsed.count() : 0;
}

ScriptingCore* startHost() {
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(XMLHttpRequest_registerAll);
    // Installed as the engine's script engine, so that ending the engine ends the host.
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
    host->startHost();
    return host;
}

// Starts `count` requests in sequence, each from the last one's "onload";
// the script counts them in `done` and `failed`.
void startSequence(ScriptingCore* host, const std::string& url, int count) {
    const std::string script =
        "var done = 0, failed = 0, x = new XMLHttpRequest();"
        "x.onload = function () {"
        "  if (x.responseText.length !== " + std::to_string(sizeof responseBody - 1) + ") failed++;"
        "  if (++done < " + std::to_string(count) + ") { x.open('GET', '" + url + "'); x.send(); } };"
        "x.onerror = function () { failed++; done = " + std::to_string(count) + "; };"
        "x.open('GET', '" + url + "'); x.send();";
    host->evalString(script.c_str());
}

// Every "open" prints a line; a run goes without them.
class QuietOutput {
public:
    QuietOutput() : saved_(dup(STDOUT_FILENO)), nowhere_(open("/dev/null", O_WRONLY)) {
        std::fflush(stdout);
        dup2(nowhere_, STDOUT_FILENO);
    }
    ~QuietOutput() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(nowhere_);
        close(saved_);
    }

private:
    int saved_;
    int nowhere_;
};

bool sequenceComplete(ScriptingCore* host, int count) {
    return readGlobalInt(host, "done") == count && readGlobalInt(host, "failed") == 0;
}

// Round trips a second of one script request object; 0 when one fails.
double scriptRate(ScriptingCore* host, const std::string& url, int count) {
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    const QuietOutput quiet;
    const auto start = Clock::now();
    startSequence(host, url, count);
    while (readGlobalInt(host, "done") < count && Clock::now() - start < std::chrono::minutes(2)) scheduler->update(0);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    return sequenceComplete(host, count) ? count / elapsed.count() : 0;
}

// Frames a round trip takes with frames paced at 60 a second; 0 when one fails.
double framesPerRoundTrip(ScriptingCore* host, const std::string& url, int count) {
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    const QuietOutput quiet;
    startSequence(host, url, count);
    long frames = 0;
    auto nextFrame = Clock::now();
    while (readGlobalInt(host, "done") < count && frames < 60L * 120) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
        scheduler->update(1.0f / 60);
        ++frames;
    }
    return sequenceComplete(host, count) ? static_cast<double>(frames) / count : 0;
}

} // namespace

int main() {
    const bool smoke = benchmode::smokeRun();
    const int count = smoke ? 20 : 5000;
    constexpr int paced = 60;
    constexpr double framesTarget = 2;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    double plain = 0;
    double scripted = 0;
    double frames = 0;
    {
        LoopbackHttpServer server(responseBody);
        if (server.port() == 0) {
            std::fprintf(stderr, "the loopback server did not start\n");
            return 1;
        }
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        plain = plainCurlRate(url, count);
        ScriptingCore* host = startHost();
        scripted = scriptRate(host, url, count);
        frames = framesPerRoundTrip(host, url, paced);
        cocos2d::network::HttpClient::destroyInstance();
    }
    cocos2d::ScriptEngineManager::destroyInstance();
    curl_global_cleanup();
    std::printf("XMLHttpRequest round trips, %d in sequence: %.0f per second\n", count, scripted);
    std::printf("plain libcurl loop, one handle:       %.0f per second\n", plain);
    std::printf("ratio: %.2f (target at least 0.5)\n", plain > 0 ? scripted / plain : 0.0);
    TargetVerdict verdict;
    verdict.atLeast(scripted / plain, 0.5);
    const bool prompt = verdict.atMost(frames > 0 ? frames : 1e9, framesTarget);
    std::printf("%d in sequence, frames paced at 60 a second: %.2f frames a round trip (target: at most %.0f: %s)\n",
                paced, frames, framesTarget, verdictWords(prompt));
    verdict.print();
    return plain > 0 && scripted > 0 && frames > 0 ? 0 : 1;
}
