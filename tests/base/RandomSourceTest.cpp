/*
 * Draws floats and integers in pairs from the one shared random source, checking that seeding it
 * again brings the same run back and that reversed bounds give the first one.
 */
#include "base/RandomSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(cocos2d::rand_minus1_1());
        values.push_back(static_cast<float>(cocos2d::RandomSource::instance().nextInt(3, 9)));
    }
    return values;
}

TEST(RandomSource, ASeedRepeatsTheSequenceWithinRange) {
    auto& source = cocos2d::RandomSource::instance();
    source.seed(42);
    const auto first = draw(100);
    source.seed(42);
    EXPECT_EQ(draw(100), first);
    // Even places hold the floats, odd ones the integers; only the floats leave out their upper
    // bound.
    for (std::size_t i = 0; i < first.size(); i += 2) {
        EXPECT_GE(first[i], -1.0f);
        EXPECT_LT(first[i], 1.0f);
        EXPECT_GE(first[i + 1], 3.0f);
        EXPECT_LE(first[i + 1], 9.0f);
    }
    EXPECT_EQ(source.nextInt(5, 2), 5);
}

} // namespace
