// What a rich text's layout costs per character as its text grows.
//
//   bench_rich_text [few many]
//                      a RichText 200 points wide laid out holding one word
//                      (no spaces, a pasted link or a chat line from a peer)
//                      of 2,000 and of 8,000 characters, and a text of as
//                      many characters in short words; prints the time per
//                      character at both lengths and their ratio (target:
//                      the long text within 1.5 times the short one per
//                      character, as each line's break costs what the line
//                      holds). The best of five rounds.
//                      (BENCH_SMOKE=1: 100 and 400 characters, one round)
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "TargetVerdict.h"

#include "base/AutoreleasePool.h"
#include "ui/RichElementText.h"
#include "ui/RichText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr float textWidth = 200.0f;

std::string oneWord(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

// Words of four letters and a space.
std::string shortWords(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i) text += i % 5 == 4 ? ' ' : static_cast<char>('a' + i % 26);
    return text;
}

// Microseconds per character of laying the text out.
double layoutCost(const std::string& text) {
    ui::RichText* rich = ui::RichText::create();
    rich->retain();
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize(Size(textWidth, 100.0f));
    rich->pushBackElement(ui::RichElementText::create(1, Color3B::WHITE, 255, text, "DejaVu Sans", 16));
    const auto start = std::chrono::steady_clock::now();
    rich->formatText();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    rich->release();
    PoolManager::getInstance()->getCurrentPool()->clear(); // the text's labels go with it
    return spent.count() / static_cast<double>(text.size());
}

// Prints the row of one kind of text and checks its ratio.
void measureRow(const char* name, std::string (*make)(int), int few, int many, int rounds, TargetVerdict& verdict) {
    const BestCosts cost = bestTakingTurns([&](int characters) { return layoutCost(make(characters)); }, few, many,
                                           rounds);
    const double ratio = cost.many / cost.few;
    if (benchmode::smokeRun()) {
        std::printf("bench_rich_text smoke: %s ratio %.2f\n", name, ratio);
    } else {
        std::printf("%s: %.2f us per character at %d, %.2f us at %d, ratio %.2f (target <= 1.5) %s\n", name,
                    cost.few, few, cost.many, many, ratio, verdictWords(ratio <= 1.5));
    }
    verdict.atMost(ratio, 1.5);
}

} // namespace

int main(int argc, char** argv) {
    const int few = argc > 2 ? std::atoi(argv[1]) : benchmode::count(2000, 100);
    const int many = argc > 2 ? std::atoi(argv[2]) : benchmode::count(8000, 400);
    const int rounds = benchmode::count(5, 1);
    TargetVerdict verdict;
    measureRow("one word", oneWord, few, many, rounds, verdict);
    measureRow("short words", shortWords, few, many, rounds, verdict);
    verdict.print();
    return 0;
}
