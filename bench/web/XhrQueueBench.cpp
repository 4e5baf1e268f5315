// XMLHttpRequests waiting for one server: N sent from a script at once to a
// loopback keep-alive server inside the program (which takes six of them at
// a time), frames run back to back until every one has its answer. The
// cost of a request at 10,000 waiting beside its cost at 100,000: what one
// more waiting request costs must not grow with how many wait.
//
//   xhr_queue_bench [small large] (BENCH_SMOKE=1: 200 and 2,000)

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
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double ratioTarget = 1.5;

// Microseconds a request, all of them sent at once; negative when one fails.
double microsecondsPerRequest(ScriptingCore* host, const std::string& url, int count) {
    const std::string script =
        "var done = 0, failed = 0;"
        "(function () {"
        "  var answered = function () { ++done; };"
        "  var lost = function () { ++failed; ++done; };"
        "  for (var i = 0; i < " + std::to_string(count) + "; ++i) {"
        "    var x = new XMLHttpRequest(); x.onload = answered; x.onerror = lost;"
        "    x.open('GET', '" + url + "'); x.send();"
        "  }"
        "})();";
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    // Every "open" prints a line; the run goes without them.
    std::fflush(stdout);
    const int savedOutput = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    const auto start = Clock::now();
    host->evalString(script.c_str());
    while (readGlobalInt(host, "done") < count && Clock::now() - start < std::chrono::minutes(20)) scheduler->update(0);
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    std::fflush(stdout);
    dup2(savedOutput, STDOUT_FILENO);
    close(nowhere);
    close(savedOutput);
    host->evalString("done = 0;");
    const bool complete = readGlobalInt(host, "failed") == 0;
    host->evalString("failed = 0;");
    return complete ? elapsed.count() / count : -1;
}

} // namespace

int main(int argc, char** argv) {
    const int small = argc > 2 ? std::atoi(argv[1]) : benchmode::count(10000, 200);
    const int large = argc > 2 ? std::atoi(argv[2]) : benchmode::count(100000, 2000);
    double smallCost = -1;
    double largeCost = -1;
    {
        LoopbackHttpServer server("a small fixed answer\n");
        if (server.port() == 0) {
            std::fprintf(stderr, "the loopback server did not start\n");
            return 1;
        }
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        ScriptingCore* host = ScriptingCore::getInstance();
        host->addRegisterFunction(XMLHttpRequest_registerAll);
        // Installed as the engine's script engine, so that ending the engine ends the host.
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
        host->startHost();
        smallCost = microsecondsPerRequest(host, url, small);
        largeCost = microsecondsPerRequest(host, url, large);
        cocos2d::network::HttpClient::destroyInstance();
    }
    cocos2d::ScriptEngineManager::destroyInstance();
    std::printf("%d requests waiting for one server: %.1f us a request\n", small, smallCost);
    std::printf("%d requests waiting for one server: %.1f us a request\n", large, largeCost);
    const double ratio = smallCost > 0 && largeCost > 0 ? largeCost / smallCost : 1e9;
    TargetVerdict verdict;
    const bool met = verdict.atMost(ratio, ratioTarget);
    std::printf("ratio %.2f (target: at most %.1f: %s)\n", ratio, ratioTarget, verdictWords(met));
    verdict.print();
    return smallCost > 0 && largeCost > 0 ? 0 : 1;
}
