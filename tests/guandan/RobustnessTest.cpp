/*
 * Feeds random bytes, most of them no real plays, through the rules logic and the hand splitter.
 * Few results are checked; the aim is that no call reads or writes out of bounds for hands of 0 to
 * 40 cards.
 */
#include "CGuanDanAIHelper.h"
#include "CGuanDanGameLogic.h"
#include "GuanDanTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Arbitrary bytes, counts and levels run through every list operation; the
// sanitizers fail the test on any read or write outside a record.
TEST(GuanDanRobustness, ArbitraryBytesStayInsideTheRecords)
{
    // The fixed seed repeats the same inputs on every run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> smallByte(0, 0x4F);
    CGuanDanGameLogic logic;
    CGuanDanAIHelper helper;
    helper.SetLogic(&logic);
    for (int round = 0; round < 3000; ++round) {
        logic.SetMainValue(static_cast<uint8_t>(byte(random) % 16));
        Cards cards(static_cast<size_t>(length(random)));
        for (CardByte& card : cards) {
            // Even rounds use any byte; odd rounds stay at or below 0x4F, the big joker, which
            // gives more plausible cards and reaches deeper code.
            card = static_cast<CardByte>(round % 2 == 0 ? byte(random) : smallByte(random));
        }
        const uint8_t count = Count(cards);
        // The extra byte keeps the buffer non-empty when the hand has no cards.
        Cards out(cards.size() + 1, 0);
        logic.ReplaceWildCards(cards.data(), count, out.data());
        EXPECT_LE(logic.GetCardType(out.data(), count), kTypeFourJokers);
        logic.CompareCard(cards.data(), out.data(), count, count);
        ValueGroups groups;
        logic.GroupByValue(cards.data(), count, groups);
        WildSplitResult split;
        logic.WildSplit(cards.data(), count, split);
        logic.IsConsecutive(cards.data(), count, static_cast<uint8_t>(round % 4));
        logic.SortCardList(cards.data(), count, static_cast<uint8_t>(round % 5));

        ComboList combos;
        // The splitter gets at most kMaxHandCards cards. With 20, the first 6 go into one list and
        // the other 14 into the next.
        const int cut = std::min<int>(count, kMaxHandCards);
        if (helper.BestSplit(combos, {}, Singles(Cards(cards.begin(), cards.begin() + cut / 3)),
                             Singles(Cards(cards.begin() + cut / 3, cards.begin() + cut)))) {
            helper.SortCombos(combos);
            helper.HandScore(combos);
        }
    }
}

} // namespace
