#include "FavouredSeatDeal.h"
#include "ScriptedRandomSource.h"

#include <gtest/gtest.h>
#include <deque>
#include <set>
#include <vector>

namespace {

// The seat for the draws, checking that the clock seeded the generator first.
int seatFor(int32_t selector, const std::deque<int>& draws) {
    ScriptedRandomSource source;
    source.draws = draws;
    gamerandom::ScopedRandomSource installed(source);
    const int seat = favouredseatdeal::chooseSeat(selector);
    EXPECT_EQ(source.seeds, std::vector<uint32_t>{static_cast<uint32_t>(source.time)});
    return seat;
}

TEST(FavouredSeatDeal, SelectorSetsTheWeightOfSeatTwo) {
    const std::pair<int32_t, int> table[] = {{-5, 4}, {20, 4}, {21, 3}, {100, 3}, {101, 2}, {500, 2}};
    for (const auto& [selector, weight] : table) {
        EXPECT_EQ(favouredseatdeal::seatWeights(selector), (std::array<int, 3>{2, 2, weight})) << selector;
    }
}

// Draw r = 30 and above goes by the weights (x % total against the running
// sums); below 30 the heaviest seat, drawn among several when they tie.
TEST(FavouredSeatDeal, SeatFollowsTheDraws) {
    struct Case {
        int32_t selector;
        std::deque<int> draws;
        int seat;
    };
    const Case cases[] = {
        {10, {30, 1}, 0},      {10, {30, 2}, 1},   {10, {30, 3}, 1},  {10, {130, 4}, 2},
        {10, {30, 7}, 2},      {50, {99, 13}, 2},  {50, {99, 14}, 0}, {500, {30, 5}, 2},
        {500, {30, 6}, 0},     {10, {29}, 2},      {50, {0}, 2},      {500, {29, 0}, 0},
        {500, {29, 4}, 1},     {500, {129, 5}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seatFor(c.selector, c.draws), c.seat) << c.selector << " " << c.draws.front();
    }
}

TEST(FavouredSeatDeal, DealsAWholeDeck) {
    CardByte deck[54] = {};
    favouredseatdeal::deal(500, deck);
    std::set<CardByte> cards(deck, deck + 54);
    EXPECT_EQ(cards.size(), 54u);
    EXPECT_EQ(*cards.begin(), 0x01);
    EXPECT_EQ(*cards.rbegin(), 0x4F);
}

} // namespace
