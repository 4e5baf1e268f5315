#pragma once

#include "CDouDiZhuCardDealer.h"
#include "GameRandom.h"

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace dealertest {

using CountVector = CDouDiZhuCardDealer::CountVector;
using HandPlan = CDouDiZhuCardDealer::HandPlan;

// The dealer's generator in tests: a fixed clock, the seeds and draws it
// saw, a few scripted draws first, then a Mersenne Twister restarted by
// every seed (from the seed given, or from one fixed seed).
class TestRandomSource : public gamerandom::RandomSource {
public:
    explicit TestRandomSource(int64_t clock = 1700000000) : clock_(clock) {}

    void script(std::initializer_list<int> draws) { scripted_.insert(scripted_.end(), draws); }
    // Every seed restarts the same sequence, so equal calls deal equally.
    void useFixedSeed(uint32_t seed) { fixedSeed_ = seed; hasFixedSeed_ = true; }

    int64_t currentTime() override { return clock_; }
    void seed(uint32_t seed) override;
    int next() override;
    int randomMax() const override { return 0x7fffffff; }

    const std::vector<uint32_t>& seeds() const { return seeds_; }
    // Every draw since the last seed.
    const std::vector<int>& drawsSinceSeed() const { return draws_; }

private:
    int64_t clock_;
    std::vector<int> scripted_;
    std::vector<uint32_t> seeds_;
    std::vector<int> draws_;
    std::mt19937 engine_;
    uint32_t fixedSeed_ = 0;
    bool hasFixedSeed_ = false;
};

// Counts of a hand written as card values, e.g. "3 3 10 J A 2 SJ BJ".
CountVector countsOf(const std::string& cards);
// The same notation back, lowest value first.
std::string describeCounts(const CountVector& counts);
// The non-empty groups of a plan, e.g. "pair(3 9) straight(4-8) trio1(5+3)".
std::string describePlan(const HandPlan& plan);
// The value index of a card byte, -1 for a byte that is no card.
int valueIndexOf(CardByte card);
// Counts of a list of card bytes.
CountVector countsOfCards(const CardByte* cards, int count);

HandPlan analyse(const CountVector& counts);

// The value indices of one deck in random order.
std::vector<int> shuffledDeck(std::mt19937& engine);
// The counts of one whole deck.
CountVector fullDeck();
// A random hand of `size` cards of one deck.
CountVector randomHand(std::mt19937& engine, int size);

} // namespace dealertest
