// A list of engine objects that knows each one's place and the lengths
// before it: seeded rounds of objects put in at random places, taken out
// and given other lengths, compared after changes with a plain vector (the
// places both ways, the walk in order, the lengths before each, the place
// where the lengths reach a distance, the list as a Vector and the
// references held), on lists one and three levels deep, then emptied.
#include "base/IndexedList.h"
#include "base/Ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using cocos2d::IndexedList;
using cocos2d::Ref;

struct Object : Ref {};

struct Mark {
    int value = 0;
};
using List = IndexedList<Ref*, Mark>;

struct Wanted {
    Ref* item;
    double length;
};

// The first place whose end (the lengths up to it, with a gap after each:
// they grow along the list) passes the distance, or reaches it.
size_t firstEndingPast(const std::vector<double>& ends, double distance, bool reaching) {
    const auto found = reaching ? std::lower_bound(ends.begin(), ends.end(), distance)
                                : std::upper_bound(ends.begin(), ends.end(), distance);
    return static_cast<size_t>(found - ends.begin());
}

void expectAgrees(List& list, const std::vector<Wanted>& wanted, double gap) {
    ASSERT_EQ(list.size(), wanted.size());
    std::vector<double> ends;
    double before = 0.0;
    List::Entry* walked = list.at(0);
    for (size_t i = 0; i < wanted.size(); ++i) {
        List::Entry* entry = list.find(wanted[i].item);
        ASSERT_NE(entry, nullptr) << "entry " << i;
        ASSERT_EQ(list.at(i), entry) << "entry " << i;
        ASSERT_EQ(walked, entry) << "entry " << i;
        ASSERT_EQ(list.placeOf(entry), i);
        ASSERT_EQ(entry->length, wanted[i].length);
        ASSERT_EQ(list.lengthBefore(entry), before);
        before += wanted[i].length;
        ends.push_back(before + gap * static_cast<double>(i + 1));
        walked = list.next(walked);
    }
    EXPECT_EQ(walked, nullptr);
    EXPECT_EQ(list.at(wanted.size()), nullptr);
    EXPECT_EQ(list.totalLength(), before);
    // Some two hundred ends, each just short of its distance, at it and past it.
    for (size_t i = 0; i < ends.size(); i += 1 + ends.size() / 200) {
        for (const double distance : {ends[i] - 0.5, ends[i], ends[i] + 0.5}) {
            for (const bool reaching : {false, true}) {
                ASSERT_EQ(list.placeEndingPast(distance, gap, reaching), firstEndingPast(ends, distance, reaching))
                    << distance << (reaching ? " reached" : " passed");
            }
        }
    }
    const cocos2d::Vector<Ref*>& all = list.asVector();
    ASSERT_EQ(all.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        ASSERT_EQ(all.at(i), wanted[i].item);
        ASSERT_EQ(wanted[i].item->getReferenceCount(), 3u) << "the test's, the list's and its vector's";
    }
}

// A seed and the number of objects the rounds pick from.
class IndexedListRounds : public testing::TestWithParam<std::pair<unsigned, size_t>> {};

TEST_P(IndexedListRounds, AgreeWithAPlainVector) {
    std::mt19937 random(GetParam().first);
    std::vector<Ref*> items(GetParam().second);
    for (Ref*& item : items) item = new Object();
    std::vector<Wanted> wanted;
    {
        List list;
        const double gap = static_cast<double>(random() % 3);
        const int changes = static_cast<int>(items.size()) * 15;
        const int checkEvery = 97 + static_cast<int>(items.size()) / 4;
        for (int change = 0; change < changes; ++change) {
            Ref* item = items[random() % items.size()];
            const auto at = std::find_if(wanted.begin(), wanted.end(), [item](const Wanted& w) { return w.item == item; });
            if (at == wanted.end()) {
                const size_t place = random() % (wanted.size() + 1);
                const double length = static_cast<double>(random() % 40) + 0.25;
                List::Entry* entry = list.insert(place, item, length);
                ASSERT_EQ(entry->item, item);
                wanted.insert(wanted.begin() + static_cast<std::ptrdiff_t>(place), Wanted{item, length});
            } else if (random() % 3 == 0) {
                at->length = static_cast<double>(random() % 40);
                list.setLength(list.find(item), at->length);
            } else {
                list.erase(item);
                wanted.erase(at);
                EXPECT_EQ(list.find(item), nullptr);
                EXPECT_EQ(item->getReferenceCount(), 1u) << "let go of as it leaves";
            }
            if (change % checkEvery == 0) expectAgrees(list, wanted, gap);
        }
        expectAgrees(list, wanted, gap);
        while (wanted.size() > items.size() / 2) {
            const auto at = wanted.begin() + static_cast<std::ptrdiff_t>(random() % wanted.size());
            list.erase(at->item);
            wanted.erase(at);
            if (wanted.size() % checkEvery == 0) expectAgrees(list, wanted, gap);
        }
        expectAgrees(list, wanted, gap);
    }
    for (Ref* item : items) {
        EXPECT_EQ(item->getReferenceCount(), 1u) << "a list that goes lets go of its objects";
        item->release();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, IndexedListRounds,
                         testing::Values(std::make_pair(1u, size_t{20}), std::make_pair(2u, size_t{400}),
                                         std::make_pair(3u, size_t{3000}), std::make_pair(4u, size_t{3000})));

TEST(IndexedList, EmptiedListsFindNothingAndTakeObjectsAgain) {
    List list;
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.placeEndingPast(10.0, 1.0, false), 0u);
    std::vector<Ref*> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(new Object());
        list.insert(list.size(), items.back(), 2.0);
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.totalLength(), 0.0);
    list.insert(0, items[5], 1.0);
    list.erase(items[5]);
    list.insert(0, items[7], 3.0);
    EXPECT_EQ(list.placeOf(list.find(items[7])), 0u);
    EXPECT_EQ(list.totalLength(), 3.0);
    list.clear();
    for (Ref* item : items) {
        EXPECT_EQ(item->getReferenceCount(), 1u);
        item->release();
    }
}

} // namespace
