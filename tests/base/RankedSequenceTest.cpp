// A sequence whose members know their rank: seeded rounds of members put
// before and after others and at either end, taken out, and given other
// weights, compared after each change with a plain vector, on sequences one
// and three levels deep, then emptied; and members and sequences that go
// in either order.
#include "base/RankedSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using cocos2d::RankedSequence;

// The weight repeats what the sequence was last told for this place, so the expected ranks can be
// summed without asking the sequence.
struct Item {
    RankedSequence::Member place;
    size_t weight = 1;
};

// A rank is the sum of the weights before a member, not its index: weights 2, 0 and 5 give ranks
// 0, 2 and 2 and a total of 7. Members of weight 0 therefore share a rank with the next one, and
// only previous() tells their order apart.
void expectRanks(const RankedSequence& sequence, const std::vector<Item*>& wanted) {
    size_t before = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        ASSERT_EQ(sequence.rank(&wanted[i]->place), before) << "member " << i;
        ASSERT_EQ(sequence.previous(&wanted[i]->place), i == 0 ? nullptr : &wanted[i - 1]->place);
        before += wanted[i]->weight;
    }
    EXPECT_EQ(sequence.total(), before);
}

// A seed and the number of items the rounds pick from.
class RankedSequenceRounds : public testing::TestWithParam<std::pair<unsigned, size_t>> {};

TEST_P(RankedSequenceRounds, AgreeWithAPlainVector) {
    std::mt19937 random(GetParam().first);
    std::vector<std::unique_ptr<Item>> items(GetParam().second);
    for (auto& item : items) item = std::make_unique<Item>();
    RankedSequence sequence;
    std::vector<Item*> wanted;
    const int changes = static_cast<int>(items.size()) * 15;
    for (int change = 0; change < changes; ++change) {
        Item* item = items[random() % items.size()].get();
        if (item->place.inSequence()) {
            if (random() % 3 == 0) {
                item->weight = random() % 5;
                sequence.setWeight(&item->place, item->weight);
            } else {
                sequence.erase(&item->place);
                wanted.erase(std::find(wanted.begin(), wanted.end(), item));
            }
        } else {
            item->weight = random() % 4 == 0 ? random() % 50 : 1;
            // The index the item will have in the plain vector, from 0 to its size. Both branches
            // below aim at that same place: after the member at next - 1 or before the one at
            // next. A null neighbour means the front for insertAfter and the end for insertBefore.
            const size_t next = wanted.empty() ? 0 : random() % (wanted.size() + 1);
            if (random() % 2 == 0) {
                sequence.insertAfter(next == 0 ? nullptr : &wanted[next - 1]->place, &item->place, item->weight);
            } else {
                const RankedSequence::Member* after = next == wanted.size() ? nullptr : &wanted[next]->place;
                sequence.insertBefore(after, &item->place, item->weight);
            }
            wanted.insert(wanted.begin() + static_cast<std::ptrdiff_t>(next), item);
        }
        if (change % 97 == 0) {
            expectRanks(sequence, wanted);
            // Counts over all the items, so one that still claims to be in the sequence after its
            // removal shows up too.
            const auto members = std::count_if(items.begin(), items.end(),
                                               [](const auto& each) { return each->place.inSequence(); });
            ASSERT_EQ(static_cast<size_t>(members), wanted.size());
        }
    }
    expectRanks(sequence, wanted);
    while (!wanted.empty()) {
        // Here the members take themselves out through leave(), where the rounds above went
        // through the sequence's erase().
        const auto at = wanted.begin() + static_cast<std::ptrdiff_t>(random() % wanted.size());
        (*at)->place.leave();
        wanted.erase(at);
        if (wanted.size() % 61 == 0) expectRanks(sequence, wanted);
    }
    EXPECT_TRUE(sequence.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RankedSequenceRounds,
                         testing::Values(std::make_pair(1u, size_t{400}), std::make_pair(2u, size_t{400}),
                                         std::make_pair(3u, size_t{3000}), std::make_pair(4u, size_t{3000})));

TEST(RankedSequence, MembersAndSequencesGoInEitherOrder) {
    auto early = std::make_unique<Item>();
    auto late = std::make_unique<Item>();
    {
        RankedSequence sequence;
        // Declared after the sequence, so it would be destroyed first; late lives outside the
        // block and outlasts the sequence.
        Item kept;
        sequence.insertAfter(nullptr, &early->place);
        sequence.insertAfter(&early->place, &kept.place);
        sequence.insertAfter(&kept.place, &late->place);
        early.reset(); // a member that goes takes itself out
        // Inserted without a weight, members count 1 each: late had rank 2 behind early and kept,
        // and has 1 once early is gone.
        EXPECT_EQ(sequence.rank(&late->place), 1u);
        EXPECT_EQ(sequence.total(), 2u);
        sequence.erase(&kept.place);
    }
    EXPECT_FALSE(late->place.inSequence()) << "a sequence that goes lets go of its members";
    // Joining a second sequence shows that late holds no tie to the destroyed one. This sequence
    // is destroyed before late as well.
    RankedSequence other;
    other.insertBefore(nullptr, &late->place, 3);
    EXPECT_EQ(other.total(), 3u);
}

} // namespace
