/*
 * Feeds random hands, plays, counts and levels to one robot and one dealer that share a rules
 * object. Each round changes the level, asks for a lead and then a follow, and checks the size and
 * origin of the cards played; every tenth round also deals and validates the deck.
 */
#include "CGuanDanCardDealer.h"
#include "CGuanDanRobotAI.h"
#include "RobotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// Arbitrary bytes, counts, seats and levels through the robot and the
// dealer; the sanitizers fail the test on any access outside a record.
TEST(GuanDanRobotRobustness, ArbitraryInputStaysInsideTheRecords)
{
    // This source serves the game code's own draws, while the generator below picks the inputs;
    // both have fixed seeds.
    SeededSource source(17);
    gamerandom::ScopedRandomSource scope(source);
    std::mt19937 random(20240612);
    const int32_t extremes[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 255, 256, INT_MAX};
    const auto anyInt = [&] {
        return random() % 2 == 0 ? extremes[random() % std::size(extremes)] : static_cast<int32_t>(random());
    };
    CGuanDanGameLogic logic;
    CGuanDanRobotAI robot;
    robot.SetLogic(&logic);
    CGuanDanCardDealer dealer;
    dealer.SetLogic(&logic);
    for (int round = 0; round < 3000; ++round) {
        logic.SetMainValue(static_cast<uint8_t>(random() % 2 == 0 ? random() % 16 : random()));
        // The script class hands over a zero-filled 256-byte buffer and a count of its own.
        Cards hand(256, 0);
        Cards play(256, 0);
        const bool cardsOnly = round % 2 == 0;
        // Values 0x00 to 0x4F span the deck's bytes but include non-cards such as 0x00 and 0x0E.
        const auto card = [&] { return static_cast<CardByte>(cardsOnly ? random() % 0x50 : random()); };
        std::generate_n(hand.begin(), random() % 30, card);
        std::generate_n(play.begin(), random() % 12, card);
        // The count is drawn apart from the cards filled in and may exceed them; at most 255, it
        // stays within the 256-byte buffer.
        const auto handCount = static_cast<uint8_t>(random() % 3 == 0 ? random() : random() % 28);
        const auto playCount = static_cast<uint8_t>(random() % 3 == 0 ? random() : random() % 12);

        PlayResult result{};
        robot.PlayCardActive(hand.data(), handCount, anyInt(), anyInt(), anyInt(), result);
        EXPECT_LE(result.count, kMaxPlayCards);
        robot.PlayCardInActive(hand.data(), handCount, anyInt(), play.data(), playCount, anyInt(), anyInt(),
                               anyInt(), anyInt(), result);
        EXPECT_LE(result.count, kMaxPlayCards);
        // The search covers the claimed count, so a filler zero inside it passes as a card of the
        // hand.
        for (uint8_t i = 0; i < result.count; ++i) {
            EXPECT_NE(std::find(hand.begin(), hand.begin() + handCount, result.cards[i]), hand.begin() + handCount);
        }
        if (round % 10 == 0) {
            CardByte deal[108] = {};
            dealer.DealCards(deal, anyInt(), anyInt(), static_cast<int32_t>(random() % 3), anyInt(), anyInt());
            EXPECT_TRUE(dealer.IsValidDeal(deal));
        }
    }
}

} // namespace
