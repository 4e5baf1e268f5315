// Which of two plays with wild cards wins.
#include <gtest/gtest.h>

#include "LaiZiTestSupport.h"

namespace {

using namespace lztest;

// One question to the rules: with this wild value, does the play next beat the play first that
// lies on the table? The name is printed when the answer differs from nextWins.
struct CompareCase {
    const char* name;
    CardByte wild;
    Cards first;
    Cards next;
    bool nextWins;
};

TEST(LaiZiCompare, CompareCard) {
    const Cards rocket = {0x4F, 0x4E};
    const Cards fourFives = cards("5 5 5 5");
    // A card byte holds the value in its low four bits and the colour in the high four, so 0x05,
    // 0x15, 0x25 and 0x35 are the four fives. Plays written as bytes list the highest value first.
    // In the straight made with a wild card, jack, ten, nine and seven take the five as an eight,
    // and the jack on top beats the ten. The last case has 21 cards, one more than the 20 a banker
    // holds.
    const CompareCase cases[] = {
        // Wild value 5.
        {"bomb beats a soft bomb", 0x05, cards("7 7 7 5"), cards("3 3 3 3"), true},
        {"soft bomb never beats a bomb", 0x05, cards("3 3 3 3"), cards("8 8 8 5"), false},
        {"higher soft bomb", 0x05, cards("7 7 7 5"), cards("8 8 8 5"), true},
        {"lower soft bomb", 0x05, cards("8 8 8 5"), cards("7 7 7 5"), false},
        {"higher bomb", 0x05, cards("3 3 3 3"), cards("4 4 4 4"), true},
        {"wild bomb beats a bomb", 0x05, cards("2 2 2 2"), fourFives, true},
        {"rocket beats the wild bomb", 0x05, fourFives, rocket, true},
        {"nothing beats the rocket", 0x05, rocket, fourFives, false},
        {"soft bomb beats a straight", 0x05, sorted("7 6 5 4 3"), cards("9 9 9 5"), true},
        {"wild pair as tens beats nines", 0x05, cards("9 9"), {0x0A, 0x05}, true},
        {"nines do not beat a wild pair as tens", 0x05, {0x0A, 0x05}, cards("9 9"), false},
        {"lone wild card at its own value", 0x05, cards("3"), {0x05}, true},
        {"lone wild card is no six", 0x05, cards("6"), {0x05}, false},
        {"straights of other lengths", 0x05, sorted("7 6 5 4 3"), sorted("9 8 7 6 5 4"), false},
        {"straight made with a wild card", 0x05, sorted("10 9 8 7 6"), {0x0B, 0x0A, 0x09, 0x07, 0x05}, true},
        {"three with a single, higher three", 0x05, cards("6 6 6 2"), cards("7 7 7 3"), true},
        {"other kinds never meet", 0x05, cards("9 9"), cards("3 3 3"), false},
        {"an invalid play is never the winner", 0x05, cards("3"), cards("9 8"), false},
        // Four wild cards: read as a straight, only an ace among the
        // straights' cards passes a first play without straight entries.
        {"straight readings up to the ace", 0x05, cards("8 8 8 3 3"), {0x0D, 0x05, 0x15, 0x25, 0x35}, true},
        {"straight readings up to the king", 0x05, cards("8 8 8 3 3"), {0x09, 0x05, 0x15, 0x25, 0x35}, false},
        // Wild value 6: fives are plain.
        {"fives are a bomb under wild sixes", 0x06, cards("7 7 7 6"), fourFives, true},
        {"soft bomb of eights", 0x06, cards("7 7 7 6"), cards("8 8 8 6"), true},
        // No wild value: kings are read as wild.
        {"four kings are the wild bomb", 0x00, cards("2 2 2 2"), cards("K K K K"), true},
        {"a king pairs a ten", 0x00, cards("9 9"), {0x0D, 0x0A}, true},
        {"too long", 0x05, cards("3"), Cards(21, 0x4F), false},
    };
    for (const CompareCase& c : cases) {
        // Each case gets rules of its own, so no wild value carries over to the next.
        const Rules rules = withWild(c.wild);
        // Both plays come before both counts, the table's play first; swapping them would ask the
        // opposite question.
        EXPECT_EQ(rules.CompareCard(c.first.data(), c.next.data(), count(c.first), count(c.next)), c.nextWins)
            << c.name;
    }
}

} // namespace
