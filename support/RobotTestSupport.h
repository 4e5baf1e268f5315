#pragma once

#include "ScriptedRandomSource.h"

#include "CGuanDanGameLogic.h"
#include "GameRandom.h"
#include "GuanDanRecords.h"

#include <cstdint>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Helpers shared by the GuanDan robot and dealer tests.

using Cards = std::vector<CardByte>;

inline uint8_t Count(const Cards& cards) { return static_cast<uint8_t>(cards.size()); }

// Cards written as value and suit: "Kd Th 2c As", suits d c h s for the
// colours 0x00 0x10 0x20 0x30, "SJ" and "BJ" the jokers.
inline Cards Parse(const std::string& text)
{
    static const std::string kValues = "A23456789TJQK";
    static const std::string kSuits = "dchs";
    Cards cards;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "SJ" || word == "BJ") {
            cards.push_back(word == "SJ" ? kSmallJoker : kBigJoker);
            continue;
        }
        const auto value = static_cast<uint8_t>(kValues.find(word[0]) + 1);
        const auto suit = static_cast<uint8_t>(kSuits.find(word[1]));
        cards.push_back(static_cast<CardByte>(value | (suit << 4)));
    }
    return cards;
}

// Sorted the way plays travel (mode 0), under the given level.
inline Cards Sorted(Cards cards, uint8_t level = 2)
{
    CGuanDanGameLogic logic;
    logic.SetMainValue(level);
    logic.SortCardList(cards.data(), Count(cards), 0);
    return cards;
}

inline Cards Played(const PlayResult& result)
{
    return Cards(result.cards, result.cards + result.count);
}

// Scripted draws over the full range of the C runtime's generator.
class ScriptedSource : public ScriptedRandomSource {
public:
    ScriptedSource() { maxValue = 0x7FFFFFFF; }
};

// Reproducible draws: a fixed generator that reseeding does not disturb.
class SeededSource : public gamerandom::RandomSource {
public:
    explicit SeededSource(uint32_t seed) : generator_(seed) {}
    int64_t currentTime() override { return 1'700'000'000; }
    void seed(uint32_t) override {}
    int next() override { return static_cast<int>(generator_() & 0x7FFFFFFF); }
    int randomMax() const override { return 0x7FFFFFFF; }

private:
    std::mt19937 generator_;
};
