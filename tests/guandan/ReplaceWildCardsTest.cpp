/*
 * Checks how wild cards in a play are turned into the ordinary cards they stand for, and which
 * type the play then has. A table of plays runs through one parameterised test that sets the
 * level, replaces the wild cards and classifies the result. Two further tests cover counts that
 * are refused and replacement in place. A card byte holds the colour in its high half and the
 * value in its low half, so 0x2A is the ten of colour 2.
 */
#include "CGuanDanGameLogic.h"
#include "GuanDanTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// One row of the table. When replaced is false, out stays empty and is not read, because the test
// then expects the play itself; typeAfter is checked in both cases, so two lone wild cards still
// count as a pair.
struct Replacement {
    const char* what;
    uint8_t level;
    Cards play; // sorted with mode 0
    bool replaced;
    Cards out;
    uint8_t typeAfter;
};

// GoogleTest finds this overload through the namespace of Replacement and prints the row's text
// instead of its raw bytes.
void PrintTo(const Replacement& replacement, std::ostream* os)
{
    *os << replacement.what;
}

class ReplaceWildCards : public ::testing::TestWithParam<Replacement> {};

TEST_P(ReplaceWildCards, Step)
{
    const Replacement& c = GetParam();
    CGuanDanGameLogic logic;
    logic.SetMainValue(c.level);
    Cards sorted = c.play;
    // Replacement works on cards in sort order, and that order depends on the level, so a row
    // written in the wrong order stops here instead of failing later with a misleading result.
    logic.SortCardList(sorted.data(), Count(sorted), 0);
    ASSERT_EQ(sorted, c.play) << "cases give their plays in sorted order";

    // The filler 0xAA appears in no row, so a slot that ReplaceWildCards leaves unwritten shows up
    // in the comparison.
    Cards out(c.play.size(), 0xAA);
    EXPECT_EQ(logic.ReplaceWildCards(c.play.data(), Count(c.play), out.data()), c.replaced);
    // A refusal still copies the play to out unchanged, which lets callers classify out without
    // looking at the return value.
    EXPECT_EQ(out, c.replaced ? c.out : c.play);
    EXPECT_EQ(logic.GetCardType(out.data(), Count(out)), c.typeAfter);
}

// Level 2: the wild card is 0x22. Level 10: 0x2A.
const Replacement kSteps[] = {
    {"no wild card", 2, {0x19, 0x09}, false, {}, kTypePair},
    {"wild cards only", 2, {0x22, 0x22}, false, {}, kTypePair},
    {"level cards of other colours stay", 2, {0x22, 0x12}, true, {0x12, 0x12}, kTypePair},
    // Same value: the wild cards copy the first other card.
    {"a wild and a 7 are a pair", 2, {0x22, 0x07}, true, {0x07, 0x07}, kTypePair},
    {"two wilds and three kings are a bomb", 2, {0x22, 0x22, 0x3D, 0x1D, 0x0D}, true,
     {0x3D, 0x3D, 0x3D, 0x1D, 0x0D}, kTypeBomb},
    // Triple with pair: x first, y last.
    {"9 9 4 4 takes a 9", 2, {0x22, 0x19, 0x09, 0x14, 0x04}, true, {0x19, 0x09, 0x09, 0x14, 0x04},
     kTypeTripleWithPair},
    {"9 9 9 4 takes a 4 of colour 0", 2, {0x22, 0x29, 0x19, 0x09, 0x14}, true, {0x29, 0x19, 0x09, 0x04, 0x14},
     kTypeTripleWithPair},
    {"9 4 4 with two wilds takes two 9s", 2, {0x22, 0x22, 0x09, 0x14, 0x04}, true,
     {0x09, 0x09, 0x09, 0x14, 0x04}, kTypeTripleWithPair},
    {"9 9 4 with two wilds fills 9s: no play", 2, {0x22, 0x22, 0x19, 0x09, 0x04}, true,
     {0x19, 0x09, 0x09, 0x09, 0x04}, kTypeInvalid},
    {"big jokers as the pair", 2, {0x4F, 0x4F, 0x22, 0x19, 0x09}, true, {0x4F, 0x4F, 0x09, 0x19, 0x09},
     kTypeTripleWithPair},
    {"small jokers as the pair", 2, {0x4E, 0x4E, 0x22, 0x19, 0x09}, true, {0x4E, 0x4E, 0x09, 0x19, 0x09},
     kTypeTripleWithPair},
    {"a wild never becomes a joker", 2, {0x4F, 0x4F, 0x4E, 0x4E, 0x22}, false, {}, kTypeInvalid},
    {"a wild and two big jokers", 2, {0x4F, 0x4F, 0x22}, false, {}, kTypeInvalid},
    // Runs: the lowest gap is filled, a gapless run grows upward, the ace
    // stands below the 2 or above the king.
    {"the gap of 8 7 5 4 gives a straight flush", 2, {0x22, 0x18, 0x17, 0x15, 0x14}, true,
     {0x18, 0x17, 0x16, 0x15, 0x14}, kTypeStraightFlush},
    {"2 3 4 5 grows to 6", 10, {0x2A, 0x05, 0x14, 0x03, 0x02}, true, {0x06, 0x05, 0x14, 0x03, 0x02},
     kTypeStraight},
    {"A 2 3 4 gets a 5", 10, {0x2A, 0x01, 0x04, 0x13, 0x02}, true, {0x01, 0x05, 0x04, 0x13, 0x02},
     kTypeStraight},
    {"J Q K A gets a 10", 2, {0x22, 0x01, 0x1D, 0x0C, 0x0B}, true, {0x01, 0x1D, 0x0C, 0x0B, 0x0A},
     kTypeStraight},
    {"Q K A with two wilds", 2, {0x22, 0x22, 0x31, 0x1D, 0x0C}, true, {0x31, 0x1D, 0x0C, 0x3B, 0x3A},
     kTypeStraight},
    {"never K A 2", 10, {0x2A, 0x01, 0x0D, 0x0C, 0x02}, false, {}, kTypeInvalid},
    {"a span too wide", 2, {0x22, 0x22, 0x09, 0x07, 0x04}, false, {}, kTypeInvalid},
    {"a tube 5 6 7", 2, {0x22, 0x17, 0x16, 0x06, 0x15, 0x05}, true, {0x17, 0x17, 0x16, 0x06, 0x15, 0x05},
     kTypeTube},
    {"a tube Q K A", 2, {0x22, 0x11, 0x01, 0x1D, 0x0D, 0x1C}, true, {0x11, 0x01, 0x1D, 0x0D, 0x1C, 0x1C},
     kTypeTube},
    {"a tube with a missing pair", 2, {0x22, 0x22, 0x17, 0x07, 0x15, 0x05}, true,
     {0x17, 0x07, 0x16, 0x16, 0x15, 0x05}, kTypeTube},
    {"a plate 5 6", 2, {0x22, 0x26, 0x16, 0x25, 0x15, 0x05}, true, {0x26, 0x26, 0x16, 0x25, 0x15, 0x05},
     kTypePlate},
    {"a plate from a triple and a single", 2, {0x22, 0x22, 0x26, 0x25, 0x15, 0x05}, true,
     {0x26, 0x26, 0x26, 0x25, 0x15, 0x05}, kTypePlate},
    {"a triple and a far pair", 2, {0x22, 0x27, 0x17, 0x25, 0x15, 0x05}, false, {}, kTypeInvalid},
    {"four equal cards and a wild are no run", 2, {0x22, 0x06, 0x35, 0x25, 0x15, 0x05}, false, {},
     kTypeInvalid},
    {"a third wild card is refused", 2, {0x22, 0x22, 0x22, 0x09, 0x09}, false, {}, kTypeTripleWithPair},
};

// Test names are built from the row texts, so two rows whose texts differ only in punctuation or
// spaces would collide.
INSTANTIATE_TEST_SUITE_P(Steps, ReplaceWildCards, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<Replacement>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name) {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // names. The cast matters because isalnum is undefined for
                                 // negative char values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(ReplaceWildCardsBounds, EmptyAndOversizedPlaysAreRefusedUntouched)
{
    CGuanDanGameLogic logic;
    Cards out(30, 0xAA);
    const Cards empty;
    EXPECT_FALSE(logic.ReplaceWildCards(empty.data(), 0, out.data()));
    // 29 cards are refused without the copy that other refusals make. The buffer holds 30 bytes,
    // so a write of all 29 cards would be caught by the comparison rather than run past the end.
    const Cards tooLong(29, 0x22);
    EXPECT_FALSE(logic.ReplaceWildCards(tooLong.data(), Count(tooLong), out.data()));
    EXPECT_EQ(out, Cards(30, 0xAA));
}

TEST(ReplaceWildCardsBounds, OutMayBeTheInput)
{
    CGuanDanGameLogic logic;
    // Reading and writing the same buffer must not lose cards: the wild card in front becomes a 9
    // that belongs behind the first one, so 0x19 has to move forward before its slot is
    // overwritten.
    Cards play{0x22, 0x19, 0x09, 0x14, 0x04};
    EXPECT_TRUE(logic.ReplaceWildCards(play.data(), Count(play), play.data()));
    EXPECT_EQ(play, (Cards{0x19, 0x09, 0x09, 0x14, 0x04}));
}

} // namespace
