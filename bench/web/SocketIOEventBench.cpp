// Reads the data of large Socket.IO events from the server (their name and
// first argument, as a script gets them) beside RapidJSON's own SAX reader
// checking the same text, in the same run: an event of many small
// arguments, of many short strings, of one long string and of a long first
// argument list. The target: each read within 3 times the reference.
//
// The machine is shared and its timings wander, so each measurement is made
// three times, interleaved, and the fastest of each is kept.
//
//   socketio_event_bench                 events of about 10 MB
//   BENCH_SMOKE=1 socketio_event_bench   events of about 10 KB
#include "BenchMode.h"
#include "TargetVerdict.h"
#include "network/SocketIOPacket.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using cocos2d::network::SocketIOPacket;

constexpr int rounds = 3;

double secondsSince(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string repeated(const std::string& piece, size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    return text;
}

std::string eventOf(const std::string& args) { return "{\"name\":\"e\",\"args\":[" + args + "]}"; }

// The event's read; the length of its first argument, or -1 when refused.
double readEvent(const std::string& data, long* firstLength) {
    const auto start = std::chrono::steady_clock::now();
    std::string name;
    std::string argument;
    const bool read = SocketIOPacket::readEvent(data, name, argument);
    const double seconds = secondsSince(start);
    *firstLength = read ? static_cast<long>(argument.size()) : -1;
    return seconds;
}

// The reference: RapidJSON checking the text (UTF-8 included), keeping nothing.
double rapidjsonCheck(const std::string& data, bool* valid) {
    const auto start = std::chrono::steady_clock::now();
    rapidjson::MemoryStream stream(data.data(), data.size());
    rapidjson::BaseReaderHandler<> handler;
    rapidjson::Reader reader;
    *valid = !reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(stream, handler)
                  .IsError();
    return secondsSince(start);
}

} // namespace

int main() {
    const size_t bytes = static_cast<size_t>(benchmode::count(10 << 20, 10 << 10));
    const struct {
        const char* shape;
        std::string data;
    } events[] = {
        {"small arguments", eventOf("0" + repeated(",0", bytes))},
        {"short strings", eventOf("\"s\"" + repeated(",\"x\"", bytes))},
        {"one long string", eventOf("\"" + repeated("caf\\u00e9 \xE4\xB8\xAD ", bytes) + "\"")},
        {"long first list", eventOf("[" + repeated("0.5,", bytes) + "1],0")},
    };
    std::printf("each event read beside RapidJSON's check of its text, fastest of %d rounds\n", rounds);
    std::printf("%-16s %10s %12s %12s %8s\n", "event", "bytes", "read ms", "rapidjson ms", "ratio");
    double worst = 0;
    for (const auto& event : events) {
        double read = 1e30, reference = 1e30;
        long firstLength = 0;
        bool valid = false;
        for (int round = 0; round < rounds; ++round) {
            reference = std::min(reference, rapidjsonCheck(event.data, &valid));
            read = std::min(read, readEvent(event.data, &firstLength));
        }
        if (!valid || firstLength < 0) {
            std::printf("%s: the event was refused\n", event.shape);
            return 1;
        }
        worst = std::max(worst, read / reference);
        std::printf("%-16s %10zu %12.2f %12.2f %8.2f\n", event.shape, event.data.size(), read * 1000,
                    reference * 1000, read / reference);
    }
    std::printf("ratio %.2f (the worst; target <= 3)\n", worst);
    TargetVerdict verdict;
    verdict.atMost(worst, 3);
    verdict.print();
    return 0;
}
