// Pointers counted as often as added: seeded rounds of additions and
// removals, over few pointers (looked through in place) and many (with
// their places in a table, built once the set grows past a few), compared
// with a standard map of counts after each change. A removal moves the last
// pointer into the removed one's place, which is where such a set goes wrong.
#include "base/PointerCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using cocos2d::PointerCounts;

void expectSame(const PointerCounts<int>& counts, const std::map<int*, int>& wanted) {
    std::vector<int*> listed = counts.distinct();
    std::sort(listed.begin(), listed.end());
    std::vector<int*> expected;
    for (const auto& entry : wanted) expected.push_back(entry.first);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(counts.empty(), wanted.empty());
}

class PointerCountsRounds : public testing::TestWithParam<int> {};

TEST_P(PointerCountsRounds, AgreeWithAMapOfCounts) {
    std::vector<int> objects(static_cast<size_t>(GetParam()));
    std::mt19937 random(11);
    PointerCounts<int> counts;
    std::map<int*, int> wanted;
    for (int change = 0; change < 4000; ++change) {
        int* pointer = &objects[random() % objects.size()];
        if (random() % 2 == 0) {
            counts.remove(pointer); // nothing when it has no count
            if (wanted.count(pointer) && --wanted[pointer] == 0) wanted.erase(pointer);
        } else {
            counts.add(pointer);
            ++wanted[pointer];
        }
        expectSame(counts, wanted);
    }
    for (auto& entry : wanted) {
        for (; entry.second > 0; --entry.second) counts.remove(entry.first);
    }
    EXPECT_TRUE(counts.empty());
    EXPECT_TRUE(counts.distinct().empty());
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, PointerCountsRounds, testing::Values(3, 8, 9, 400));

} // namespace
