/*
 * Turns hands and plans into text and back so that tests can state and compare them as strings,
 * and feeds the dealer repeatable random numbers. A hand is a count for each value index, and
 * kValueNames ties an index to its word in both directions. Scripted draws are used up first, then
 * the engine supplies the rest, and seeds and draws are recorded on the way. Random hands are cut
 * from the front of a shuffled list of value indices.
 */
#include "DealerTestSupport.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace dealertest {
namespace {

const char* const kValueNames[ddzdealer::kValueIndexCount] = {
    "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2", "SJ", "BJ"};

// The empty names hold places 0, 9 and 10, so that the bomb stays at index 11 and the rocket at
// 12.
const char* const kGroupNames[HandPlan::kGroupCount] = {
    "", "single", "pair", "triple", "straight", "pairs", "triples",
    "trio1", "trio2", "", "", "bomb", "rocket"};

std::string runText(int low, int length)
{
    // The top of a run is low + length - 1: low 1 and length 5 give 4-8.
    return std::string(kValueNames[low]) + "-" + kValueNames[low + length - 1];
}

std::string entryText(int group, const ddzdealer::PlanGroup& plays, int index)
{
    const uint8_t* entry = plays.entries[index];
    const int length = plays.lengths[index];
    switch (group) {
    case HandPlan::Straight:
    case HandPlan::PairRun:
    case HandPlan::TripleRun:
        return runText(entry[0], length);
    case HandPlan::TripleWithSingle:
    case HandPlan::TripleWithPair: {
        std::string text = length == 1 ? kValueNames[entry[0]] : runText(entry[0], length);
        for (int wing = 1; wing <= length; ++wing) {
            // Entry 0 is the lowest triple and entries 1 to length are the wings: length 2 with
            // {2, 0, 4} reads 5-6+3,7.
            text += (wing == 1 ? "+" : ",") + std::string(kValueNames[entry[wing]]);
        }
        return text;
    }
    default:
        return kValueNames[entry[0]];
    }
}

} // namespace

void TestRandomSource::seed(uint32_t seed)
{
    // The seed as given is recorded even when the fixed one restarts the engine; scripted draws
    // not yet used survive.
    seeds_.push_back(seed);
    draws_.clear();
    engine_.seed(hasFixedSeed_ ? fixedSeed_ : seed);
}

int TestRandomSource::next()
{
    int draw;
    if (!scripted_.empty()) {
        draw = scripted_.front();
        scripted_.erase(scripted_.begin());
    } else {
        // The mask keeps the draw within 0 to randomMax(), and so non-negative as an int.
        draw = static_cast<int>(engine_() & 0x7fffffffU);
    }
    draws_.push_back(draw);
    return draw;
}

CountVector countsOf(const std::string& cards)
{
    CountVector counts{};
    std::istringstream words(cards);
    std::string word;
    while (words >> word) {
        const auto* found = std::find(std::begin(kValueNames), std::end(kValueNames), word);
        if (found == std::end(kValueNames)) {
            throw std::invalid_argument("no card value: " + word);
        }
        ++counts[found - std::begin(kValueNames)];
    }
    return counts;
}

std::string describeCounts(const CountVector& counts)
{
    std::string text;
    for (int value = 0; value < ddzdealer::kValueIndexCount; ++value) {
        for (int card = 0; card < counts[value]; ++card) {
            text += (text.empty() ? "" : " ") + std::string(kValueNames[value]);
        }
    }
    return text;
}

std::string describePlan(const HandPlan& plan)
{
    std::string text;
    for (int group = HandPlan::Single; group <= HandPlan::Rocket; ++group) {
        const ddzdealer::PlanGroup& plays = plan.groups[group];
        if (plays.count == 0) {
            continue;
        }
        text += (text.empty() ? "" : " ") + std::string(kGroupNames[group]);
        if (group == HandPlan::Rocket) {
            continue;
        }
        text += "(";
        for (int i = 0; i < plays.count; ++i) {
            text += (i == 0 ? "" : " ") + entryText(group, plays, i);
        }
        text += ")";
    }
    return text;
}

int valueIndexOf(CardByte card)
{
    if (card == kSmallJoker) {
        return ddzdealer::kSmallJokerIndex;
    }
    if (card == kBigJoker) {
        return ddzdealer::kBigJokerIndex;
    }
    const int value = cardValue(card);
    if (cardColor(card) > 0x30 || value < 1 || value > 13) {
        return -1;
    }
    // Suited cards run from the 3 at index 0 to the two at 12: king 13 gives 10, ace 1 gives 11.
    return value >= 3 ? value - 3 : value + 10;
}

CountVector countsOfCards(const CardByte* cards, int count)
{
    CountVector counts{};
    for (int i = 0; i < count; ++i) {
        const int value = valueIndexOf(cards[i]);
        // Bytes that are no card are left out, so the total can be below count.
        if (value >= 0) {
            ++counts[value];
        }
    }
    return counts;
}

HandPlan analyse(const CountVector& counts)
{
    HandPlan plan;
    CDouDiZhuCardDealer().AnalyseHand(plan, counts);
    return plan;
}

std::vector<int> shuffledDeck(std::mt19937& engine)
{
    std::vector<int> deck;
    const CountVector counts = fullDeck();
    for (int value = 0; value < ddzdealer::kValueIndexCount; ++value) {
        deck.insert(deck.end(), counts[value], value);
    }
    std::shuffle(deck.begin(), deck.end(), engine);
    return deck;
}

CountVector fullDeck()
{
    CountVector counts;
    counts.fill(4);
    counts[ddzdealer::kSmallJokerIndex] = 1;
    counts[ddzdealer::kBigJokerIndex] = 1;
    return counts;
}

CountVector randomHand(std::mt19937& engine, int size)
{
    // size may be at most 54, the length of the deck.
    const std::vector<int> deck = shuffledDeck(engine);
    CountVector hand{};
    for (int i = 0; i < size; ++i) {
        ++hand[deck[i]];
    }
    return hand;
}

} // namespace dealertest
