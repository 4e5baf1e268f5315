// Card arithmetic: logic values, blocks, play types, comparison, sorting, removal.
#include <gtest/gtest.h>

#include "DdzTestSupport.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

// The rank sits in the low nibble, but ace (1) and two (2) become 14 and 15 to stand above the
// king's 13, and the jokers 0x4E and 0x4F follow with 16 and 17. The suit has no influence: 0x01
// and 0x31 both give 14. A zero byte gets the king's 13, so a logic value alone cannot tell the
// two apart.
TEST(DdzCards, LogicValuesFollowTheRankOrder) {
    const std::pair<CardByte, int> cases[] = {
        {0x01, 14}, {0x02, 15}, {0x03, 3}, {0x0D, 13}, {0x3A, 10},
        {0x4E, 16}, {0x4F, 17}, {0x00, 13}, {0x31, 14},
    };
    for (const auto& [card, value] : cases) {
        EXPECT_EQ(Logic::GetCardLogicValue(card), value) << std::hex << int(card);
    }
}

// The colour stays in its upper nibble, so 0x4E gives 0x40 and not 4, while the value is the plain
// low nibble, 14, without the reordering of the logic value. In the 0x40 row the jokers are valid,
// but 0x41 and 0x4D are not.
TEST(DdzCards, NibblesAndValidity) {
    EXPECT_EQ(Logic::GetCardColor(0x4E), 0x40);
    EXPECT_EQ(Logic::GetCardValue(0x4E), 14);
    EXPECT_EQ(Logic::GetCardColor(0x2D), 0x20);
    const std::pair<CardByte, bool> cases[] = {
        {0x01, true}, {0x3D, true}, {0x4E, true}, {0x4F, true},
        {0x00, false}, {0x0E, false}, {0x41, false}, {0x51, false}, {0x4D, false},
    };
    for (const auto& [card, valid] : cases) {
        EXPECT_EQ(Logic::IsValidCard(card), valid) << std::hex << int(card);
    }
}

TEST(DdzCards, AnalyseBlocksKeepsListOrderAndAdjacency) {
    BlockAnalysis blocks;
    // Ten cards with one block of each size: four kings, three threes, two fives and a lone four.
    // Each count is therefore 1, counting blocks and not cards.
    const Cards hand = sorted("3 3 3 4 5 5 K K K K");
    ASSERT_TRUE(Logic::AnalyseBlocks(hand.data(), count(hand), blocks));
    EXPECT_EQ(blocks.fourCount, 1);
    EXPECT_EQ(blocks.tripleCount, 1);
    EXPECT_EQ(blocks.pairCount, 1);
    EXPECT_EQ(blocks.singleCount, 1);
    EXPECT_EQ(Cards(blocks.fourCards, blocks.fourCards + 4), sorted("K K K K"));
    EXPECT_EQ(Cards(blocks.tripleCards, blocks.tripleCards + 3), sorted("3 3 3"));
    // The slot behind the last written triple card must read zero, so nothing stale follows the
    // three threes.
    EXPECT_EQ(blocks.tripleCards[3], 0);

    // Only adjacent cards form a block: an unsorted list splits a value.
    const Cards split = {0x05, 0x03, 0x15};
    ASSERT_TRUE(Logic::AnalyseBlocks(split.data(), count(split), blocks));
    // 0x05 and 0x15 are both fives, but the three between them makes three singles out of the
    // list. Callers have to sort before they analyse.
    EXPECT_EQ(blocks.singleCount, 3);
    EXPECT_EQ(blocks.pairCount, 0);
}

// The cards are passed in exactly the order given here, and that order is part of the case:
// cards() keeps the written order, sorted() puts high cards first.
struct TypeCase {
    const char* name;
    Cards cards;
    int type;
};

TEST(DdzCards, PlayTypes) {
    // Chains must come in descending order, so 10 9 8 7 6 is a straight and 6 7 8 9 10 is invalid.
    // A two may not be part of a chain, yet 2 2 2 3 is a fine triple with single. A pair can serve
    // as the two singles of a plane (3 3 3 4 4 4 5 5) but not as those of a four (7 7 7 7 5 5).
    // The zero byte still counts as a single, so the type says nothing about card validity.
    const TypeCase cases[] = {
        {"empty", {}, Invalid},
        {"single", cards("5"), Single},
        {"single of no card", {0x00}, Single},
        {"rocket", {0x4F, 0x4E}, Rocket},
        {"rocket reversed", {0x4E, 0x4F}, Invalid},
        {"pair", cards("5 5"), Pair},
        {"two values", cards("5 6"), Invalid},
        {"triple", cards("5 5 5"), Triple},
        {"straight", sorted("10 9 8 7 6"), Straight},
        {"straight ascending", cards("6 7 8 9 10"), Invalid},
        {"straight to the ace", sorted("A K Q J 10"), Straight},
        {"straight topped by a two", sorted("2 A K Q J"), Invalid},
        {"straight with a gap", sorted("9 8 7 6 4"), Invalid},
        {"pair straight", sorted("5 5 4 4 3 3"), PairStraight},
        {"pair straight ascending", cards("3 3 4 4 5 5"), Invalid},
        {"pair straight topped by a two", sorted("2 2 A A K K"), Invalid},
        {"pair straight with a gap", sorted("6 6 4 4 3 3"), Invalid},
        {"two pairs", sorted("4 4 3 3"), Invalid},
        {"plane", sorted("4 4 4 3 3 3"), TripleStraight},
        {"plane ascending", cards("3 3 3 4 4 4"), Invalid},
        {"plane topped by twos", sorted("2 2 2 A A A"), Invalid},
        {"plane with singles", sorted("3 3 3 4 4 4 5 6"), TripleWithSingle},
        {"plane with a pair as singles", sorted("3 3 3 4 4 4 5 5"), TripleWithSingle},
        {"plane not consecutive", sorted("6 6 6 4 4 4 3 5"), Invalid},
        {"triple with single", sorted("7 7 7 8"), TripleWithSingle},
        {"twos with a single", sorted("2 2 2 3"), TripleWithSingle},
        {"triple with pair", sorted("3 3 3 4 4"), TripleWithPair},
        {"triple with two singles", sorted("3 3 3 4 5"), Invalid},
        {"plane with pairs", sorted("9 9 9 8 8 8 3 3 4 4"), TripleWithPair},
        {"bomb", cards("7 7 7 7"), Bomb},
        {"four with the jokers", sorted("7 7 7 7 bj sj"), FourWithSingles},
        {"four with two singles", sorted("7 7 7 7 3 9"), FourWithSingles},
        {"four with one pair", sorted("7 7 7 7 5 5"), Invalid},
        {"four with two pairs", sorted("7 7 7 7 5 5 4 4"), FourWithPairs},
        {"two fours", sorted("7 7 7 7 5 5 5 5"), Invalid},
    };
    for (const TypeCase& c : cases) {
        EXPECT_EQ(Logic::GetCardType(c.cards.data(), count(c.cards)), c.type) << c.name;
    }
}

// nextWins is the expected answer to whether the second list beats the first, not the other way
// round.
struct CompareCase {
    const char* name;
    Cards first;
    Cards next;
    bool nextWins;
};

TEST(DdzCards, CompareMatrix) {
    // The order matters: with 0x4E in front the two jokers would not be recognised as a rocket.
    const Cards rocket = {0x4F, 0x4E};
    // A play must be strictly higher, so 0x15 does not beat another five. Outside bombs and the
    // rocket, type and length must match: 9 8 7 6 5 4 loses to 7 6 5 4 3 because it has six cards.
    // Kickers are ignored, so 7 7 7 A beats 6 6 6 2 although the two outranks the ace. Against an
    // invalid first list only a bomb or the rocket wins.
    const CompareCase cases[] = {
        {"higher single", cards("5"), cards("6"), true},
        {"equal value", cards("5"), {0x15}, false},
        {"lower single", cards("6"), cards("5"), false},
        {"two above the ace", cards("A"), cards("2"), true},
        {"pair against single", cards("5"), cards("6 6"), false},
        {"bomb beats a single", cards("3"), cards("5 5 5 5"), true},
        {"bomb beats a long straight", sorted("Q J 10 9 8 7 6 5"), cards("3 3 3 3"), true},
        {"rocket beats a bomb", cards("2 2 2 2"), rocket, true},
        {"bomb against the rocket", rocket, cards("2 2 2 2"), false},
        {"higher bomb", cards("5 5 5 5"), cards("9 9 9 9"), true},
        {"lower bomb", cards("9 9 9 9"), cards("5 5 5 5"), false},
        {"single against a bomb", cards("5 5 5 5"), cards("2"), false},
        {"longer straight", sorted("7 6 5 4 3"), sorted("9 8 7 6 5 4"), false},
        {"higher straight", sorted("7 6 5 4 3"), sorted("8 7 6 5 4"), true},
        {"triples compare, not kickers", sorted("6 6 6 5"), sorted("7 7 7 8"), true},
        {"kicker two does not count", sorted("6 6 6 2"), sorted("7 7 7 A"), true},
        {"lower triple, higher kicker", sorted("7 7 7 3"), sorted("6 6 6 2"), false},
        {"triple with pair", sorted("8 8 8 3 3"), sorted("9 9 9 4 4"), true},
        {"four with singles", sorted("8 8 8 8 3 4"), sorted("9 9 9 9 5 6"), true},
        {"invalid first, single next", cards("3 5"), cards("4"), false},
        {"invalid first, bomb next", cards("3 5"), cards("4 4 4 4"), true},
        {"invalid first, rocket next", cards("3 5"), rocket, true},
        {"invalid next", cards("3"), cards("4 5"), false},
    };
    for (const CompareCase& c : cases) {
        // Both card pointers come first and both counts after them, each pair in the order first,
        // next.
        EXPECT_EQ(Logic::CompareCard(c.first.data(), c.next.data(), count(c.first), count(c.next)), c.nextWins)
            << c.name;
    }
}

TEST(DdzCards, OversizedListsAreRefused) {
    const Cards longList(21, 0x05);
    const Cards bomb = cards("9 9 9 9");
    EXPECT_EQ(Logic::GetCardType(longList.data(), 21), Invalid);
    // The vector holds 21 cards, so a count of 200 has to be refused before any card beyond them
    // is read.
    EXPECT_EQ(Logic::GetCardType(longList.data(), 200), Invalid);
    // A bomb normally beats even an invalid list, so false here shows that the count is refused
    // before the bomb rule applies.
    EXPECT_FALSE(Logic::CompareCard(longList.data(), bomb.data(), 200, 4));
    EXPECT_FALSE(Logic::CompareCard(bomb.data(), longList.data(), 4, 21));
    BlockAnalysis blocks;
    EXPECT_FALSE(Logic::AnalyseBlocks(longList.data(), 21, blocks));
    // A refused analysis must leave no block counted, since a caller might look at the counts
    // regardless of the result.
    EXPECT_EQ(blocks.singleCount + blocks.pairCount + blocks.tripleCount + blocks.fourCount, 0);

    Cards untouched(30, 0x03);
    untouched[0] = 0x4F;
    const Cards before = untouched;
    Logic::SortCardList(untouched.data(), 30, 0);
    EXPECT_EQ(untouched, before);
}

TEST(DdzCards, SortModes) {
    Cards list = {0x03, 0x13, 0x4F, 0x01};
    // Mode 0 sorts by descending logic value, and equal values by descending byte: the ace 0x01
    // counts 14 and precedes the threes, and 0x13 precedes 0x03.
    Logic::SortCardList(list.data(), count(list), 0);
    EXPECT_EQ(list, (Cards{0x4F, 0x01, 0x13, 0x03}));

    Cards grouped = cards("5 5 5 9 9 K");
    // Mode 1 puts larger groups first, so the three fives lead, then the pair of nines, and the
    // king comes last despite its higher value.
    Logic::SortCardList(grouped.data(), count(grouped), 1);
    EXPECT_EQ(grouped, (Cards{0x25, 0x15, 0x05, 0x19, 0x09, 0x0D}));

    Cards withFour = cards("K A 3 3 K 3 3");
    // Four threes go before two kings, and those before the single ace.
    Logic::SortCardList(withFour.data(), count(withFour), 1);
    EXPECT_EQ(withFour, (Cards{0x33, 0x23, 0x13, 0x03, 0x1D, 0x0D, 0x01}));

    Cards otherMode = cards("3 A");
    // A mode other than the two above gives the plain descending order, ace before three.
    Logic::SortCardList(otherMode.data(), count(otherMode), 7);
    EXPECT_EQ(otherMode, (Cards{0x01, 0x03}));
}

TEST(DdzCards, GroupingNeverDropsCardsOfAnOverfullValue) {
    // 0x43 has the logic value of a five: five cards of one value cannot be
    // grouped, so the list keeps its plain order and every card.
    Cards list = {0x05, 0x43, 0x15, 0x09, 0x25, 0x35};
    Logic::SortCardList(list.data(), count(list), 1);
    // The nine leads, then the five cards of value five follow by descending byte, which places
    // 0x43 before 0x35.
    EXPECT_EQ(list, (Cards{0x09, 0x43, 0x35, 0x25, 0x15, 0x05}));
}

struct RemoveCase {
    const char* name;
    Cards remove;
    Cards from;
    bool removed;
    Cards front; // the first from - remove bytes afterwards (all of them on failure)
};

TEST(DdzCards, RemoveCard) {
    // Removal is all or nothing: taking 0x05 and 0x09 from 0x05 0x07 fails and must leave the 0x05
    // in place. Only the first of equal bytes goes. A zero byte cannot be asked for, but one
    // already in the list vanishes when the rest is packed, so 0x05 0x00 0x07 without 0x05 starts
    // with 0x07.
    const RemoveCase cases[] = {
        {"one card", {0x05}, {0x07, 0x05, 0x03}, true, {0x07, 0x03}},
        {"first of two equal bytes", {0x05}, {0x05, 0x07, 0x05}, true, {0x07, 0x05}},
        {"missing card", {0x09}, {0x07, 0x05}, false, {0x07, 0x05}},
        {"partial match", {0x05, 0x09}, {0x05, 0x07}, false, {0x05, 0x07}},
        {"more than held", {0x05, 0x07, 0x09}, {0x05, 0x07}, false, {0x05, 0x07}},
        {"zero byte counts as removed", {0x05}, {0x05, 0x00, 0x07}, true, {0x07}},
        {"zero is never matched", {0x00}, {0x05, 0x00}, false, {0x05, 0x00}},
        {"everything", {0x07, 0x05}, {0x05, 0x07}, true, {}},
    };
    for (const RemoveCase& c : cases) {
        // RemoveCard edits the list in place, so each case works on a copy.
        Cards list = c.from;
        const bool removed = Logic::RemoveCard(c.remove.data(), count(c.remove), list.data(), count(list));
        EXPECT_EQ(removed, c.removed) << c.name;
        EXPECT_EQ(Cards(list.begin(), list.begin() + c.front.size()), c.front) << c.name;
    }
}

TEST(DdzCards, RemoveLeavesTheTailAndBoundsTheList) {
    Cards list = {0x07, 0x05, 0x03};
    const Cards five = {0x05};
    ASSERT_TRUE(Logic::RemoveCard(five.data(), 1, list.data(), 3));
    // The remaining cards move forward and the last slot keeps its old 0x03. The function does not
    // report a new length, so the caller has to lower its own count.
    EXPECT_EQ(list, (Cards{0x07, 0x03, 0x03}));

    // The card is present in this list, so the refusal can only come from the count.
    Cards hand(21, 0x05);
    EXPECT_FALSE(Logic::RemoveCard(five.data(), 1, hand.data(), 21));
    EXPECT_FALSE(Logic::RemoveCard(five.data(), 1, hand.data(), 200));

    Cards deck(54);
    for (int i = 0; i < 54; ++i) {
        // Counting from 1 avoids the zero byte, which could not be matched. The values only need
        // to be distinct here, not valid cards.
        deck[i] = static_cast<CardByte>(i + 1);
    }
    const Cards last = {54};
    // The deck form takes a full 54 cards, where RemoveCard already refuses 21.
    EXPECT_TRUE(Logic::RemoveCardFromDeck(last.data(), 1, deck.data(), 54));
    EXPECT_FALSE(Logic::RemoveCardFromDeck(last.data(), 1, deck.data(), 55));
}

} // namespace
