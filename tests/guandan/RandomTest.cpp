/*
 * Pins the numbers that reseeding, chance draws and shuffling produce by replacing the clock and
 * the random generator with a script. While a ScopedRandomSource is alive, calls such as Reseed
 * and Shuffle take their time and draws from the ScriptedSource, which also records the seeds it
 * is given. The source is therefore declared before the scope that refers to it, so that it
 * outlives the scope.
 */
#include "CGuanDanAIHelper.h"
#include "GameRandom.h"
#include "GuanDanTestSupport.h"
#include "ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using ScriptedSource = ScriptedRandomSource;

TEST(ReseedCounter, CountsUpAndWrapsAfterItsLastValue)
{
    ReseedCounter fresh;
    EXPECT_EQ(fresh.Take(), 0);
    EXPECT_EQ(fresh.Take(), 1);

    ReseedCounter nearTheEnd(ReseedCounter::kLast - 1);
    EXPECT_EQ(nearTheEnd.Take(), 99'999'998);
    EXPECT_EQ(nearTheEnd.Take(), 99'999'999);
    EXPECT_EQ(nearTheEnd.Take(), 0);

    // A starting value outside 0 to 99,999,999 makes the counter begin at 0.
    EXPECT_EQ(ReseedCounter(-5).Take(), 0);
    EXPECT_EQ(ReseedCounter(ReseedCounter::kLast + 1).Take(), 0);
}

TEST(Reseed, SeedsFromTheClockPlusTheCounter)
{
    ScriptedSource source;
    source.time = (int64_t{1} << 32) + 1000; // only the low 32 bits of the time count
    gamerandom::ScopedRandomSource scope(source);
    Reseed();
    Reseed();
    ASSERT_EQ(source.seeds.size(), 2u);
    EXPECT_EQ(source.seeds[1], source.seeds[0] + 1) << "two reseeds in one second differ";
    EXPECT_GE(source.seeds[0], 1000u);
    EXPECT_LE(source.seeds[0], 1000u + ReseedCounter::kLast);
}

TEST(Reseed, ChanceDrawsReseedFirst)
{
    ScriptedSource source;
    gamerandom::ScopedRandomSource scope(source);
    source.draws = {257, 257};
    // 257 modulo 100 is 57. A bound of 0 yields 0 but still reseeds, hence two seeds below.
    EXPECT_EQ(ReseededDraw(100), 57u);
    EXPECT_EQ(ReseededDraw(0), 0u);
    EXPECT_EQ(source.seeds.size(), 2u);
}

TEST(Shuffle, DrawsOneCardPerPosition)
{
    ScriptedSource source;
    gamerandom::ScopedRandomSource scope(source);
    Cards cards{0x01, 0x02, 0x03, 0x04};
    // Each draw indexes the cards still left, and the last of those fills the hole: 3 takes 0x04,
    // 0 takes 0x01 and moves 0x03 to the front, 1 takes 0x02, 0 takes 0x03.
    source.draws = {3, 0, 1, 0};
    CGuanDanAIHelper::Shuffle(cards.data(), Count(cards));
    EXPECT_EQ(cards, (Cards{0x04, 0x01, 0x02, 0x03}));

    cards = {0x01, 0x02, 0x03, 0x04};
    source.draws = {0, 0, 0, 0};
    CGuanDanAIHelper::Shuffle(cards.data(), Count(cards));
    EXPECT_EQ(cards, (Cards{0x01, 0x04, 0x03, 0x02}));
    EXPECT_TRUE(source.seeds.empty()) << "shuffling never reseeds";
}

TEST(Shuffle, KeepsEveryCardWhateverTheSourceDraws)
{
    ScriptedSource source;
    gamerandom::ScopedRandomSource scope(source);
    Cards deck;
    for (int i = 0; i < 108; ++i) {
        deck.push_back(static_cast<CardByte>(i));
        // Negative and large draws must still land on a valid index.
        source.draws.push_back(i % 2 == 0 ? -7 - i : 40000 + i);
    }
    Cards shuffled = deck;
    CGuanDanAIHelper::Shuffle(shuffled.data(), Count(shuffled));
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, deck);
    EXPECT_EQ(RandomBelow(0), 0u);
}

} // namespace
