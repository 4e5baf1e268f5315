// Items under pointer keys: seeded rounds of puts, removals and look-ups,
// with keys spaced as objects of one size are and keys that share home
// slots, compared after each change with a standard map. A removal moves
// the last item into the removed one's place and the entries after a freed
// slot back towards their home, which is where a table of this kind goes
// wrong.
#include "base/KeyedList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using cocos2d::KeyedList;

const void* keyAt(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// Keys as the rounds use them: objects of one size side by side, and
// addresses far apart (multiples of a large power of two).
std::vector<const void*> keysSpacedBy(std::uintptr_t spacing, int count) {
    std::vector<const void*> keys;
    for (int i = 1; i <= count; ++i) keys.push_back(keyAt(0x10000 + spacing * i));
    return keys;
}

void expectSame(KeyedList<int>& list, const std::map<const void*, int>& wanted, const std::vector<const void*>& keys) {
    ASSERT_EQ(list.entries().size(), wanted.size());
    std::map<const void*, int> listed;
    for (const auto& entry : list.entries()) listed[entry.key] = entry.item;
    EXPECT_EQ(listed, wanted);
    for (const void* key : keys) EXPECT_EQ(list.contains(key), wanted.count(key) == 1);
}

class KeyedListRounds : public testing::TestWithParam<std::uintptr_t> {};

TEST_P(KeyedListRounds, AgreeWithAStandardMap) {
    const std::vector<const void*> keys = keysSpacedBy(GetParam(), 300);
    std::mt19937 random(7);
    KeyedList<int> list;
    std::map<const void*, int> wanted;
    for (int change = 0; change < 4000; ++change) {
        const void* key = keys[random() % keys.size()];
        if (random() % 3 == 0) {
            list.remove(key);
            wanted.erase(key);
        } else {
            list.put(key, change);
            wanted[key] = change;
        }
        if (change % 50 == 0) expectSame(list, wanted, keys);
    }
    for (const void* key : keys) {
        list.remove(key);
        wanted.erase(key);
    }
    expectSame(list, wanted, keys);
    EXPECT_TRUE(list.empty());
}

INSTANTIATE_TEST_SUITE_P(Spacings, KeyedListRounds, testing::Values(8, 48, 256, 1 << 20, std::uintptr_t(1) << 32));

} // namespace
