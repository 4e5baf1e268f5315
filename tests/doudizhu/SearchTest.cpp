// The plain play search and the two-list search.
#include <gtest/gtest.h>

#include "DdzTestSupport.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

// The hand held, the turn to beat (empty for a lead) and the play wanted. The expected cards stand
// in the order the search writes them, because the comparison is exact.
struct SearchCase {
    const char* name;
    Cards hand;
    Cards turn;
    Cards expected; // empty: nothing found
};

TEST(DdzSearch, SearchOutCard) {
    const Cards rocket = {0x4F, 0x4E};
    // Lone cards go before pairs: against an 8, the hand 9 9 J plays the jack although a nine is
    // lower. With 9 9 9 9 3 a single nine would do, yet the four is played whole, while a triple
    // with a card does take three sevens out of four. J Q K A 2 is no straight, since the two
    // cannot stand in a run, so that hand falls back on its four threes; the twos on top of a pair
    // straight fail in the same way, and there no bomb is left to play.
    const SearchCase cases[] = {
        {"lead the lowest pair", cards("3 3 7 9"), {}, {0x03, 0x13}},
        {"lead the lowest single", cards("3 7 9"), {}, {0x03}},
        {"lead a bomb when it is lowest", cards("5 5 5 5 K"), {}, {0x05, 0x15, 0x25, 0x35}},
        {"an invalid turn means a lead", cards("9 4"), cards("3 5"), {0x04}},
        {"single before breaking a pair", cards("9 9 J"), cards("8"), {0x0B}},
        {"single from the lower pair", cards("9 9 K K"), cards("8"), {0x19}},
        {"pair out of a triple", cards("J J J Q"), cards("10 10"), {0x2B, 0x1B}},
        {"a four is never broken", cards("9 9 9 9 3"), cards("8"), {0x39, 0x29, 0x19, 0x09}},
        {"triple", cards("4 4 4 9 9 9"), cards("5 5 5"), {0x29, 0x19, 0x09}},
        {"lowest beating straight", cards("4 5 6 7 8 9"), sorted("7 6 5 4 3"), sorted("8 7 6 5 4")},
        {"straight skipping a repeat", cards("4 5 5 6 7 8"), sorted("7 6 5 4 3"), {0x08, 0x07, 0x06, 0x15, 0x04}},
        {"run reaching the two, then a bomb", cards("2 A K Q J 3 3 3 3"), sorted("10 9 8 7 6"),
         {0x33, 0x23, 0x13, 0x03}},
        {"pair straight", cards("8 8 7 7 6 6 5 5 K"), sorted("5 5 4 4 3 3"),
         {0x17, 0x07, 0x16, 0x06, 0x15, 0x05}},
        {"pair straight topped by twos", cards("2 2 A A K K"), sorted("5 5 4 4 3 3"), {}},
        {"plane", cards("8 8 8 7 7 7 3"), sorted("4 4 4 3 3 3"), {0x28, 0x18, 0x08, 0x27, 0x17, 0x07}},
        {"triple with a card of a four", cards("7 7 7 7 5"), sorted("4 3 3 3"), {0x27, 0x17, 0x07, 0x05}},
        {"triple with the lowest pair card", cards("8 8 8 5 5"), sorted("4 3 3 3"), {0x28, 0x18, 0x08, 0x05}},
        {"twos take a card", cards("2 2 2 5"), sorted("4 3 3 3"), {0x22, 0x12, 0x02, 0x05}},
        {"plane with singles, lowest first", cards("8 8 8 7 7 7 K 3 J"), sorted("4 4 4 3 3 3 5 6"),
         {0x28, 0x18, 0x08, 0x27, 0x17, 0x07, 0x03, 0x0B}},
        {"triple with pair", cards("7 7 7 9 9 K"), sorted("3 3 3 4 4"), {0x27, 0x17, 0x07, 0x19, 0x09}},
        {"lowest triple, pair out of a triple", cards("7 7 7 9 9 9"), sorted("3 3 3 4 4"),
         {0x27, 0x17, 0x07, 0x29, 0x19}},
        {"four with singles meets only bombs", cards("9 9 9 9 8 7"), sorted("5 5 5 5 3 4"),
         {0x39, 0x29, 0x19, 0x09}},
        {"lowest higher bomb", cards("4 4 4 4 9 9 9 9"), cards("5 5 5 5"), {0x39, 0x29, 0x19, 0x09}},
        {"rocket after the bombs", {0x4F, 0x4E, 0x04, 0x14, 0x24, 0x34}, cards("5 5 5 5"), rocket},
        {"nothing beats the rocket", cards("9 9 9 9"), rocket, {}},
        {"nothing higher", cards("3 4"), cards("2"), {}},
    };
    for (const SearchCase& c : cases) {
        // Left unset on purpose of the loop: the result is read back even when nothing was found,
        // so the search itself has to leave an empty play in it.
        CardByte result[kPlayResultSize];
        const bool found = Logic::SearchOutCard(c.hand.data(), count(c.hand), c.turn.data(), count(c.turn), result);
        EXPECT_EQ(found, !c.expected.empty()) << c.name;
        EXPECT_EQ(played(result), c.expected) << c.name;
    }
}

TEST(DdzSearch, EmptyAndOversizedListsFindNothing) {
    CardByte result[kPlayResultSize];
    // Filled with a value that is not zero, so the check below proves that a search which finds
    // nothing still clears the start of the result.
    std::fill(result, result + kPlayResultSize, 0xEE);
    EXPECT_FALSE(Logic::SearchOutCard(nullptr, 0, nullptr, 0, result));
    EXPECT_EQ(result[0], 0);
    const Cards longList(21, 0x05);
    const Cards three = cards("3");
    // Hands and turns hold at most 20 cards. A count of 21 for the hand or 200 for the turn is
    // turned down, though the lone three or the long list would otherwise be read.
    EXPECT_FALSE(Logic::SearchOutCard(longList.data(), 21, three.data(), 1, result));
    EXPECT_FALSE(Logic::SearchOutCard(three.data(), 1, longList.data(), 200, result));
    EXPECT_EQ(result[0], 0);
}

// Like SearchCase, but with the held cards split over two lists that the search may combine into
// one play.
struct TwoListCase {
    const char* name;
    Cards first;
    Cards second;
    Cards turn;
    Cards expected;
};

TEST(DdzSearch, SearchOutCardFromTwoLists) {
    // The first list has to be at least as long as the turn for pairs and straights: 4 5 6 in the
    // first and 7 8 9 in the second would beat 3 to 7, but three cards against five find nothing,
    // while the same run is found once two more cards pad the first list. A lone card comes from
    // the second list, so the ace in the first is passed over for the nine. Jokers are not
    // attached to a triple. Against an ace no single here is high enough, so two sixes from each
    // list join as a bomb.
    const TwoListCase cases[] = {
        {"single from the second list only", {0x01}, {0x09, 0x05, 0x19}, cards("7"), {0x09}},
        {"pair from both lists", {0x09, 0x19, 0x03}, {0x07, 0x17, 0x05, 0x15}, cards("4 4"), {0x15, 0x05}},
        {"pair with a short first list", {0x09}, {0x07, 0x17, 0x05, 0x15}, cards("4 4"), {}},
        {"straight over both lists", {0x04, 0x15, 0x06, 0x0D, 0x0C}, {0x07, 0x28, 0x09}, sorted("7 6 5 4 3"),
         {0x04, 0x15, 0x06, 0x07, 0x28}},
        {"straight with a short first list", {0x04, 0x15, 0x06}, {0x07, 0x28, 0x09}, sorted("7 6 5 4 3"), {}},
        {"triple of twos", {0x02, 0x12, 0x22}, {0x4E}, cards("3 3 3"), {0x02, 0x12, 0x22}},
        {"plane above the turn's top", {0x05, 0x15, 0x25, 0x06, 0x16, 0x26}, {0x07, 0x17, 0x27},
         sorted("4 4 4 3 3 3"), {0x05, 0x15, 0x25, 0x06, 0x16, 0x26}},
        {"pair straight", {0x04, 0x14, 0x05, 0x15, 0x06, 0x16}, {0x08}, sorted("5 5 4 4 3 3"),
         {0x04, 0x14, 0x05, 0x15, 0x06, 0x16}},
        {"triple with a single, jokers left out", {0x05, 0x15, 0x25, 0x4E}, {0x4F, 0x09}, sorted("3 3 3 4"),
         {0x05, 0x15, 0x25, 0x09}},
        {"triple with a pair", {0x05, 0x15, 0x25, 0x0A, 0x1A}, {0x09}, sorted("3 3 3 4 4"),
         {0x05, 0x15, 0x25, 0x0A, 0x1A}},
        {"only jokers to attach", {0x05, 0x15, 0x25, 0x4E}, {0x4F}, sorted("3 3 3 4"), {}},
        {"falls back to a joint bomb", {0x06, 0x16, 0x03, 0x04}, {0x26, 0x36}, cards("A"), {0x06, 0x16, 0x26, 0x36}},
        {"fours with singles are not searched", {0x06, 0x16, 0x26, 0x36}, {0x09}, sorted("5 5 5 5 3 4"), {}},
        {"no turn", {0x06, 0x16, 0x26, 0x36}, {0x09}, {}, {}},
    };
    for (const TwoListCase& c : cases) {
        CardByte result[kPlayResultSize];
        const bool found = Logic::SearchOutCardFromTwoLists(c.first.data(), count(c.first), c.second.data(),
                                                            count(c.second), c.turn.data(), count(c.turn), 0, 0,
                                                            result);
        // A case that expects no cards also expects false, so the return value and the written
        // play are checked against each other.
        EXPECT_EQ(found, !c.expected.empty()) << c.name;
        EXPECT_EQ(played(result), c.expected) << c.name;
    }
}

} // namespace
