// Binary messages of 16 MiB and of 1 KiB sent by a script through
// WebSocket (ws:// and wss://) to a loopback echo server inside the
// program, a few in flight, each next one sent from "onmessage", beside a
// plain loopback TCP (and TLS) copy of the same bytes to the same kind of
// server in the same run.
//
//   websocket_echo_bench (BENCH_SMOKE=1: a short run)

#include "BenchMode.h"
#include "LoopbackEchoServer.h"
#include "PlainEchoCopy.h"
#include "ScriptGlobals.h"
#include "ScriptingCore.h"
#include "TargetVerdict.h"
#include "TestAuthority.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/WebSocket.h"
#include "network/jsb_websocket.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Scenario {
    const char* name;
    size_t messageBytes;
    size_t messages;
    // Messages the script keeps on their way.
    size_t inFlight;
};

// The script's echo loop: `state` is 1 once open, 2 when every echo came
// back whole and the socket closed, -1 on a failure.
std::string echoScript(const std::string& url, const Scenario& scenario) {
    const std::string bytes = std::to_string(scenario.messageBytes);
    return "var state = 0, sent = 0, received = 0, count = " + std::to_string(scenario.messages) + ";"
           "var message = new Uint8Array(" + bytes + ");"
           "for (var i = 0; i < message.length; i += 4096) message[i] = i >> 12;"
           "message[message.length - 1] = 7;"
           "var ws = new WebSocket('" + url + "');"
           "var next = function () { if (sent < count) { ws.send(message); sent++; } };"
           "ws.onopen = function () { state = 1; for (var i = 0; i < " + std::to_string(scenario.inFlight) +
           "; i++) next(); };"
           "ws.onmessage = function (e) {"
           "  var echo = new Uint8Array(e.data);"
           "  if (echo.length !== " + bytes + " || echo[echo.length - 1] !== 7) state = -1;"
           "  if (++received === count) ws.close(); else next(); };"
           "ws.onerror = function () { state = -1; };"
           "ws.onclose = function () { if (state === 1 && received === count) state = 2; else state = -1; };";
}

// Runs the main thread's updates while the script's state stays as it is,
// sleeping between them until the socket has an event for the script;
// the state it ends with.
int updateWhile(ScriptingCore* host, int state, Clock::time_point deadline) {
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    int now = state;
    while (now == state && Clock::now() < deadline) {
        scheduler->waitForHandedOverFunction(std::chrono::milliseconds(100));
        scheduler->update(0);
        now = readGlobalInt(host, "state");
    }
    return now;
}

// Seconds from the socket's opening to its last echo; negative on a failure.
double scriptEchoSeconds(ScriptingCore* host, const std::string& url, const Scenario& scenario) {
    host->evalString(echoScript(url, scenario).c_str());
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    int state = updateWhile(host, 0, deadline);
    const auto opened = Clock::now();
    if (state == 1) state = updateWhile(host, 1, deadline);
    const std::chrono::duration<double> elapsed = Clock::now() - opened;
    return state == 2 ? elapsed.count() : -1;
}

double mibPerSecond(const Scenario& scenario, double seconds) {
    return seconds > 0 ? double(scenario.messageBytes) * double(scenario.messages) / double(1 << 20) / seconds : 0;
}

} // namespace

int main() {
    const bool smoke = benchmode::smokeRun();
    const Scenario scenarios[] = {
        {"16 MiB", size_t(16) << 20, smoke ? 2u : 32u, 2},
        {"1 KiB", 1024, smoke ? 50u : 100000u, 256},
    };
    // A throwaway authority for 127.0.0.1, trusted by the plain copy's
    // context and, through the file, by the script's connections.
    const TestAuthority authority;
    const TestAuthority::Context serverContext = authority.serverContext("IP:127.0.0.1");
    const TestAuthority::Context clientContext = authority.clientContext("127.0.0.1");
    char authorityFile[] = "/tmp/websocket-bench-ca-XXXXXX";
    const int descriptor = mkstemp(authorityFile);
    if (descriptor >= 0) close(descriptor);
    const bool written = descriptor >= 0 && authority.writeCertificate(authorityFile);
    if (!serverContext || !clientContext || !written) {
        std::fprintf(stderr, "the loopback certificate could not be made\n");
        if (descriptor >= 0) unlink(authorityFile);
        return 1;
    }
    setenv("ENGINE_TLS_CA_FILE", authorityFile, 1);

    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(jsb_websocket_registerAll);
    // Installed as the engine's script engine, so that ending the engine ends the host.
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
    host->startHost();

    std::printf("Binary messages echoed through a loopback server, MiB per second each way:\n");
    std::printf("%-8s %-7s %8s %10s %10s %6s\n", "message", "scheme", "count", "plain", "WebSocket", "ratio");
    bool complete = true;
    TargetVerdict verdict;
    for (const bool secure : {false, true}) {
        SSL_CTX* server = secure ? serverContext.get() : nullptr;
        LoopbackEchoServer plainServer(LoopbackEchoServer::Protocol::PLAIN, server);
        LoopbackEchoServer webSocketServer(LoopbackEchoServer::Protocol::WEBSOCKET, server);
        const std::string url =
            std::string(secure ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(webSocketServer.port()) + "/";
        for (const Scenario& scenario : scenarios) {
            const std::vector<unsigned char> message(scenario.messageBytes, 0x5A);
            const double plain = mibPerSecond(
                scenario, plainEchoCopySeconds(plainServer.port(), secure ? clientContext.get() : nullptr,
                                               message.data(), message.size(), scenario.messages));
            const double scripted = mibPerSecond(scenario, scriptEchoSeconds(host, url, scenario));
            complete = complete && plain > 0 && scripted > 0;
            const bool target = scenario.messageBytes > 1024;
            std::printf("%-8s %-7s %8zu %10.1f %10.1f %6.2f%s\n", scenario.name, secure ? "wss://" : "ws://",
                        scenario.messages, plain, scripted, plain > 0 ? scripted / plain : 0.0,
                        target ? " (target at least 0.5)" : "");
            if (target) verdict.atLeast(scripted / plain, 0.5);
        }
    }
    cocos2d::network::WebSocket::shutdownService();
    cocos2d::ScriptEngineManager::destroyInstance();
    unlink(authorityFile);
    verdict.print();
    return complete ? 0 : 1;
}
