#pragma once

#include "CGuanDanGameLogic.h"
#include "GameRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// Helpers shared by the play search tests. Cards read as 0xCV: colour C (0 to
// 3, 4 the jokers), value V (1 the ace ... D the king). The level is 2 unless
// a test sets another, so the wild card is 0x22.

using Cards = std::vector<CardByte>;

inline uint8_t Count(const Cards& cards) { return static_cast<uint8_t>(cards.size()); }

inline Cards Played(const PlayResult& play) { return Cards(play.cards, play.cards + play.count); }

class PlaySearchTest : public ::testing::Test {
protected:
    Cards Sorted(Cards cards) const
    {
        logic.SortCardList(cards.data(), Count(cards), 0);
        return cards;
    }

    // The result of a search, checking that a false result leaves the record empty.
    static Cards Checked(bool found, const PlayResult& play)
    {
        EXPECT_EQ(found, play.count != 0);
        for (int i = play.count; i < kMaxPlayCards; ++i) {
            EXPECT_EQ(play.cards[i], 0) << "bytes after the play are zero";
        }
        return Played(play);
    }

    Cards Lead(const Cards& hand, uint8_t type, uint8_t smallestBomb = 0) const
    {
        PlayResult play{};
        const Cards sorted = Sorted(hand);
        return Checked(logic.SearchCardOfType(sorted.data(), Count(sorted), type, true, nullptr, smallestBomb, play),
                       play);
    }

    Cards Beat(const Cards& hand, uint8_t type, const Cards& turn) const
    {
        PlayResult play{};
        const Cards sorted = Sorted(hand);
        const Cards sortedTurn = Sorted(turn);
        return Checked(logic.SearchCardOfType(sorted.data(), Count(sorted), type, false, sortedTurn.data(),
                                              Count(sortedTurn), play),
                       play);
    }

    Cards Follow(const Cards& hand, const Cards& turn) const
    {
        PlayResult play{};
        const Cards sorted = Sorted(hand);
        const Cards sortedTurn = Sorted(turn);
        return Checked(logic.SearchFollowCard(sorted.data(), Count(sorted), sortedTurn.data(), Count(sortedTurn), play),
                       play);
    }

    CGuanDanGameLogic logic;
};

// A fixed clock, recorded seeds and scripted draws; a test fails when a draw
// is asked for beyond the script.
class ScriptedDraws : public gamerandom::RandomSource {
public:
    explicit ScriptedDraws(std::deque<int> script) : draws(std::move(script)) {}
    int64_t currentTime() override { return 1'000; }
    void seed(uint32_t value) override { seeds.push_back(value); }
    int next() override
    {
        if (draws.empty()) {
            ADD_FAILURE() << "a draw beyond the script";
            return 0;
        }
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    }
    int randomMax() const override { return 0x7FFF; }

    std::deque<int> draws;
    std::vector<uint32_t> seeds;
};
