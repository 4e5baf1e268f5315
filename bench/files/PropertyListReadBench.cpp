// What reading a property list costs per byte as the list grows, for lists
// of many shapes: a shape whose reading walks what came before (as looking
// for an instruction's name across the rest of the text, or comparing each
// attribute's name with all the others did) costs more per byte the larger
// the list.
//
//   bench_plist_read [few many]
//                      each shape at about `few` and `many` bytes (256 KiB
//                      and 1 MiB by default); prints the time per byte at
//                      both sizes and their ratio (target: at most 1.5) and
//                      the time to read a mebibyte of it (target: under
//                      0.25 s). The best of five rounds, the sizes taking
//                      turns.
//                      (BENCH_SMOKE=1: 4 KiB and 16 KiB, one round)
//
// The element with too many attributes is refused (one log line a read):
// its row shows that the refusal costs in proportion to the list too.
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "TargetVerdict.h"

#include "files/PropertyList.h"
#include "files/XmlText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

using namespace cocos2d;

namespace {

constexpr double maxRatio = 1.5;
constexpr double maxSecondsPerMebibyte = 0.25;

const char declaration[] = "<?xml version=\"1.0\"?>";
const char oneKey[] = "<plist><dict><key>k</key><true/></dict></plist>";

// The piece repeated, each '@' in it made the repetition's number, until the
// text holds `bytes` bytes.
std::string repeated(const std::string& piece, size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        for (const char c : piece) {
            if (c == '@') text += std::to_string(i);
            else text += c;
        }
    }
    return text;
}

std::string inDict(const std::string& body) {
    return declaration + std::string("<plist version=\"1.0\"><dict>") + body + "</dict></plist>";
}

std::string attributes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text;
}

std::string nestedArrays(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text;
}

struct Shape {
    const char* name;
    // The list of about that many bytes.
    std::string (*make)(size_t bytes);
    bool refused = false;
};

const Shape shapes[] = {
    {"instructions",
     [](size_t bytes) { return inDict(repeated("<key>@</key><string><?a?><?a?><?a?></string>", bytes)); }},
    {"instructions before the list", [](size_t bytes) { return declaration + repeated("<?a?>", bytes) + oneKey; }},
    {"keys", [](size_t bytes) { return inDict(repeated("<key>k@</key><integer>@</integer>", bytes)); }},
    {"comments",
     [](size_t bytes) { return inDict(repeated("<key>@</key><string>a<!--c-->b<!--c-->c</string>", bytes)); }},
    {"references",
     [](size_t bytes) { return inDict(repeated("<key>@</key><string>&amp;&#65;&#x42;&lt;&quot;</string>", bytes)); }},
    {"CDATA sections",
     [](size_t bytes) {
         return inDict(repeated("<key>@</key><string><![CDATA[<a>]]>b<![CDATA[c]]></string>", bytes));
     }},
    {"white space", [](size_t bytes) { return inDict(repeated("<key> @</key><string> \n\t</string>", bytes)); }},
    {"nested arrays", [](size_t bytes) { return inDict(repeated("<key>@</key>" + nestedArrays(60), bytes)); }},
    {"attributes",
     [](size_t bytes) { return inDict(repeated("<key" + attributes(maxXmlAttributes) + ">@</key><true/>", bytes)); }},
    {"a document type's subset",
     [](size_t bytes) {
         return declaration + std::string("<!DOCTYPE plist [") +
                repeated("<?p \"?><!-- ' --><!ATTLIST k@ v CDATA \"]>\"> %p; ", bytes) + "]>" + oneKey;
     }},
    {"attributes on one element (refused)",
     [](size_t bytes) {
         return declaration + std::string("<plist") + repeated(" a@=\"\"", bytes) + "><dict/></plist>";
     },
     true},
};

// Nanoseconds per byte of reading the list.
double readCost(const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    const ValueMap map = PropertyList::readMap(text.data(), text.size(), "the benchmark's list");
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(text.size());
}

void measureRow(const Shape& shape, int few, int many, int rounds, TargetVerdict& verdict) {
    const std::string fewText = shape.make(static_cast<size_t>(few));
    const std::string manyText = shape.make(static_cast<size_t>(many));
    // Each shape but the refused one reads to a dict with keys, else the
    // row would time a refusal: it misses.
    const bool read = !PropertyList::readMap(fewText.data(), fewText.size()).empty();
    if (read == shape.refused) {
        std::printf("%s: the list is %s\n", shape.name, read ? "read" : "refused");
        verdict.atMost(1, 0);
    }
    const BestCosts cost =
        bestTakingTurns([&](int bytes) { return readCost(bytes == few ? fewText : manyText); }, few, many, rounds);
    const double ratio = cost.many / cost.few;
    const double secondsPerMebibyte = cost.many * 1048576.0 / 1e9;
    const bool met = ratio <= maxRatio && secondsPerMebibyte < maxSecondsPerMebibyte;
    if (benchmode::smokeRun()) {
        std::printf("bench_plist_read smoke: %s ratio %.2f\n", shape.name, ratio);
    } else {
        std::printf("%s: %.2f ns per byte at %zu bytes, %.2f ns at %zu bytes, ratio %.2f (target <= %.1f), "
                    "%.3f s per MiB (target < %.2f) %s\n",
                    shape.name, cost.few, fewText.size(), cost.many, manyText.size(), ratio, maxRatio,
                    secondsPerMebibyte, maxSecondsPerMebibyte, verdictWords(met));
    }
    verdict.atMost(ratio, maxRatio);
    verdict.below(secondsPerMebibyte, maxSecondsPerMebibyte);
}

} // namespace

int main(int argc, char** argv) {
    const int few = argc > 2 ? std::atoi(argv[1]) : benchmode::count(256 * 1024, 4 * 1024);
    const int many = argc > 2 ? std::atoi(argv[2]) : benchmode::count(1024 * 1024, 16 * 1024);
    const int rounds = benchmode::count(5, 1);
    if (few <= 0 || many <= few) return 1;
    // The heap keeps what a read frees: else the larger list of each pair
    // alone would pay for the pages the allocator gave back after the
    // smaller one, which on a loaded machine costs more than the reading.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    TargetVerdict verdict;
    for (const Shape& shape : shapes) measureRow(shape, few, many, rounds, verdict);
    verdict.print();
    return 0;
}
