// A sequence whose members know their rank: seeded rounds of members put
// before and after others and at either end, taken out, and given other
// weights, compared after each change with a plain vector; and members and
// sequences that go in either order.
#include "base/RankedSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using cocos2d::RankedSequence;

struct Item {
    RankedSequence::Member place;
    size_t weight = 1;
};

void expectRanks(const RankedSequence& sequence, const std::vector<Item*>& wanted) {
    size_t before = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        ASSERT_EQ(sequence.rank(&wanted[i]->place), before) << "member " << i;
        ASSERT_EQ(sequence.previous(&wanted[i]->place), i == 0 ? nullptr : &wanted[i - 1]->place);
        before += wanted[i]->weight;
    }
    EXPECT_EQ(sequence.total(), before);
}

class RankedSequenceRounds : public testing::TestWithParam<unsigned> {};

TEST_P(RankedSequenceRounds, AgreeWithAPlainVector) {
    std::mt19937 random(GetParam());
    std::vector<std::unique_ptr<Item>> items(400);
    for (auto& item : items) item = std::make_unique<Item>();
    RankedSequence sequence;
    std::vector<Item*> wanted;
    for (int change = 0; change < 6000; ++change) {
        Item* item = items[random() % items.size()].get();
        const auto at = std::find(wanted.begin(), wanted.end(), item);
        if (at != wanted.end()) {
            if (random() % 3 == 0) {
                item->weight = random() % 5;
                sequence.setWeight(&item->place, item->weight);
            } else {
                sequence.erase(&item->place);
                wanted.erase(at);
            }
        } else {
            item->weight = random() % 4 == 0 ? random() % 50 : 1;
            const size_t next = wanted.empty() ? 0 : random() % (wanted.size() + 1);
            if (random() % 2 == 0) {
                sequence.insertAfter(next == 0 ? nullptr : &wanted[next - 1]->place, &item->place, item->weight);
            } else {
                sequence.insertBefore(next == wanted.size() ? nullptr : &wanted[next]->place, &item->place, item->weight);
            }
            wanted.insert(wanted.begin() + static_cast<std::ptrdiff_t>(next), item);
        }
        ASSERT_EQ(item->place.inSequence(), std::count(wanted.begin(), wanted.end(), item) == 1);
        if (change % 40 == 0) expectRanks(sequence, wanted);
    }
    expectRanks(sequence, wanted);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RankedSequenceRounds, testing::Values(1u, 2u, 3u, 4u));

TEST(RankedSequence, MembersAndSequencesGoInEitherOrder) {
    auto early = std::make_unique<Item>();
    auto late = std::make_unique<Item>();
    {
        RankedSequence sequence;
        Item kept;
        sequence.insertAfter(nullptr, &early->place);
        sequence.insertAfter(&early->place, &kept.place);
        sequence.insertAfter(&kept.place, &late->place);
        early.reset(); // a member that goes takes itself out
        EXPECT_EQ(sequence.rank(&late->place), 1u);
        EXPECT_EQ(sequence.total(), 2u);
        sequence.erase(&kept.place);
    }
    EXPECT_FALSE(late->place.inSequence()) << "a sequence that goes lets go of its members";
    RankedSequence other;
    other.insertBefore(nullptr, &late->place, 3);
    EXPECT_EQ(other.total(), 3u);
}

} // namespace
