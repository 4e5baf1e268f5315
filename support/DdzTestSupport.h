#pragma once

#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "CDouDiZhuGameLogic.h"
#include "GameRandom.h"

namespace ddztest {

using Cards = std::vector<CardByte>;
using Logic = GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic;

// Cards written the way players name them: "3".."10", "J", "Q", "K", "A",
// "2", "sj"/"bj" for the jokers, or a byte such as "0x2D". Repeated faces
// take the next suit (first 0x0_, then 0x1_, 0x2_, 0x3_), so "3 3 7" is
// {0x03, 0x13, 0x07}.
inline Cards cards(const std::string& text) {
    static const char* kFaces[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    int used[16] = {};
    Cards out;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word.rfind("0x", 0) == 0) {
            out.push_back(static_cast<CardByte>(std::stoi(word, nullptr, 16)));
        } else if (word == "sj") {
            out.push_back(kSmallJoker);
        } else if (word == "bj") {
            out.push_back(kBigJoker);
        } else {
            for (int face = 1; face <= 13; ++face) {
                if (word == kFaces[face]) {
                    out.push_back(static_cast<CardByte>(0x10 * used[face]++ + face));
                }
            }
        }
    }
    return out;
}

// The same cards sorted as the rules expect hands and plays (mode 0).
inline Cards sorted(const std::string& text) {
    Cards out = cards(text);
    Logic::SortCardList(out.data(), static_cast<uint8_t>(out.size()), 0);
    return out;
}

inline Cards sorted(Cards list) {
    Logic::SortCardList(list.data(), static_cast<uint8_t>(list.size()), 0);
    return list;
}

inline uint8_t count(const Cards& list) { return static_cast<uint8_t>(list.size()); }

// The cards of a 256-byte play result.
inline Cards played(const CardByte* result) { return Cards(result + 1, result + 1 + result[0]); }

// The entries of one group of a play table.
inline std::vector<Cards> entries(const GAME_LOGIC_DOUDIZHU::PlayTable& table, int type) {
    std::vector<Cards> out;
    const auto& group = table.groups[type];
    for (int i = 0; i < group.count; ++i) {
        out.emplace_back(group.cards[i], group.cards[i] + group.lengths[i]);
    }
    return out;
}

inline std::string show(const Cards& list) {
    std::ostringstream text;
    text << std::hex;
    for (CardByte card : list) {
        text << "0x" << int(card) << ' ';
    }
    return text.str();
}

// A clock stopped at one second and a generator that answers scripted
// draws first and then behaves like a seeded linear congruential rand().
class ScriptedRandom : public gamerandom::RandomSource {
public:
    explicit ScriptedRandom(int64_t now = 1000) : now_(now) {}

    int64_t currentTime() override { return now_; }
    void seed(uint32_t value) override {
        seeds.push_back(value);
        state_ = value;
    }
    int next() override {
        if (!draws.empty()) {
            const int value = draws.front();
            draws.pop_front();
            return value;
        }
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    int randomMax() const override { return 0x7FFF; }

    std::deque<int> draws;
    std::vector<uint32_t> seeds;

private:
    int64_t now_;
    uint32_t state_ = 1;
};

} // namespace ddztest
