// Script XMLHttpRequest round trips in sequence (each next "send" from
// "onload", frames run back to back) beside a plain libcurl loop that reuses
// one handle, both against the same loopback keep-alive server.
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

// Round trips a second of one script request object; 0 when one fails.
double scriptRate(const std::string& url, int count) {
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(XMLHttpRequest_registerAll);
    // Installed as the engine's script engine, so that ending the engine ends the host.
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
    host->startHost();
    const std::string script =
        "var done = 0, failed = 0, x = new XMLHttpRequest();"
        "x.onload = function () {"
        "  if (x.responseText.length !== " + std::to_string(sizeof responseBody - 1) + ") failed++;"
        "  if (++done < " + std::to_string(count) + ") { x.open('GET', '" + url + "'); x.send(); } };"
        "x.onerror = function () { failed++; done = " + std::to_string(count) + "; };"
        "x.open('GET', '" + url + "'); x.send();";
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();

    // Every "open" prints a line; the loop runs without them.
    std::fflush(stdout);
    const int savedOutput = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    const auto start = Clock::now();
    host->evalString(script.c_str());
    while (readGlobalInt(host, "done") < count && Clock::now() - start < std::chrono::minutes(2)) scheduler->update(0);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    std::fflush(stdout);
    dup2(savedOutput, STDOUT_FILENO);
    close(nowhere);
    close(savedOutput);

    const bool complete = readGlobalInt(host, "done") == count && readGlobalInt(host, "failed") == 0;
    return complete ? count / elapsed.count() : 0;
}

} // namespace

int main() {
    const bool smoke = benchmode::smokeRun();
    const int count = smoke ? 20 : 5000;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    double plain = 0;
    double scripted = 0;
    {
        LoopbackHttpServer server(responseBody);
        if (server.port() == 0) {
            std::fprintf(stderr, "the loopback server did not start\n");
            return 1;
        }
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        plain = plainCurlRate(url, count);
        scripted = scriptRate(url, count);
        cocos2d::network::HttpClient::destroyInstance();
    }
    cocos2d::ScriptEngineManager::destroyInstance();
    curl_global_cleanup();
    std::printf("XMLHttpRequest round trips, %d in sequence: %.0f per second\n", count, scripted);
    std::printf("plain libcurl loop, one handle:       %.0f per second\n", plain);
    std::printf("ratio: %.2f (target at least 0.5)\n", plain > 0 ? scripted / plain : 0.0);
    TargetVerdict verdict;
    verdict.atLeast(scripted / plain, 0.5);
    verdict.print();
    return plain > 0 && scripted > 0 ? 0 : 1;
}
