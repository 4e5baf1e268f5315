/*
 * Checks the card rules behind a Guandan game: what a card is worth at the current level, how
 * lists are sorted, grouped and counted, which play a set of cards forms and whether one play
 * beats another. The fixture turns card lists into the pointer and count the logic takes. The
 * level is 2 unless a test sets another, and each test gets a new logic object, so a change
 * doesn't carry over. Some cases feed in lists that no two decks could give, to pin down what
 * happens to impossible counts and bytes.
 */
#include "CGuanDanGameLogic.h"
#include "GuanDanTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Cards read as 0xCV: colour C (0 to 3, 4 the jokers), value V (1 ace ... D king).
class GuanDanRules : public ::testing::Test {
protected:
    uint8_t Type(const Cards& cards) const { return logic.GetCardType(cards.data(), Count(cards)); }
    // The arguments are swapped on the way: CompareCard takes the play on the table first and says
    // whether the second beats it.
    bool Beats(const Cards& next, const Cards& first) const
    {
        return logic.CompareCard(first.data(), next.data(), Count(first), Count(next));
    }
    Cards Sorted(Cards cards, uint8_t mode) const
    {
        logic.SortCardList(cards.data(), Count(cards), mode);
        return cards;
    }

    CGuanDanGameLogic logic; // level 2
};

TEST_F(GuanDanRules, LogicValuesFollowTheLevel)
{
    struct Case {
        uint8_t level;
        CardByte card;
        uint8_t expected;
    };
    // A card of the level's value counts 15 in every colour, above the ace at 14 and below the
    // jokers at 17 and 18. At level 13 the king takes the 15 and the 2 drops to its own 2; at
    // level 1 the ace goes up to 15.
    const Case cases[] = {
        {2, 0x02, 15}, {2, 0x22, 15}, {2, 0x01, 14}, {2, 0x0D, 13}, {2, 0x03, 3},
        {2, 0x4E, 17}, {2, 0x4F, 18}, {13, 0x1D, 15}, {13, 0x02, 2}, {1, 0x31, 15},
    };
    for (const Case& c : cases) {
        logic.SetMainValue(c.level);
        EXPECT_EQ(logic.GetCardLogicValue(c.card), c.expected) << "level " << int(c.level) << " card " << int(c.card);
    }
    // The loop leaves the level at 1, and the checks that follow need the 2 as level card.
    logic.SetMainValue(2);
    EXPECT_TRUE(logic.CompareSingle(0x01, 0x02)) << "a level 2 beats an ace";
    EXPECT_TRUE(logic.CompareSingle(0x22, 0x4E)) << "a joker beats a level card";
    EXPECT_FALSE(logic.CompareSingle(0x12, 0x02));
}

TEST_F(GuanDanRules, SortModes)
{
    EXPECT_EQ(Sorted({0x05, 0x4F, 0x01, 0x02, 0x15, 0x22}, 0), (Cards{0x4F, 0x22, 0x02, 0x01, 0x15, 0x05}));
    // Mode 1: the groups by size, largest first, each size in sorted order.
    EXPECT_EQ(Sorted({0x0D, 0x03, 0x05, 0x1D, 0x15, 0x25}, 1), (Cards{0x25, 0x15, 0x05, 0x1D, 0x0D, 0x03}));
    // Mode 2: the raw value, so the level 2 falls below the 3 and the ace lasts.
    EXPECT_EQ(Sorted({0x01, 0x02, 0x4E, 0x03, 0x0D}, 2), (Cards{0x4E, 0x0D, 0x03, 0x02, 0x01}));
    // Mode 3: colour bits plus logic value.
    EXPECT_EQ(Sorted({0x21, 0x05, 0x4F}, 3), (Cards{0x4F, 0x21, 0x05}));
    EXPECT_EQ(Sorted({0x05, 0x4F}, 9), (Cards{0x05, 0x4F})) << "unknown modes leave the list alone";
}

TEST_F(GuanDanRules, RegroupingNeverLosesCardsOfOversizedRuns)
{
    // The group record has no place for a run of 11, so a list rebuilt from it would keep only the
    // 9. Mode 1 has to give the plain order of mode 0 instead.
    Cards eleven(11, 0x05);
    eleven.push_back(0x09);
    EXPECT_EQ(Sorted(eleven, 1), Sorted(eleven, 0));
}

TEST_F(GuanDanRules, GroupByValueRecordsRunsOfEqualLogicValue)
{
    const Cards cards{0x02, 0x12, 0x39, 0x29, 0x19, 0x07, 0x05, 0x15};
    ValueGroups groups;
    logic.GroupByValue(cards.data(), Count(cards), groups);
    // The index is the run length less one. Runs of the same length are stored back to back, so
    // the two pairs fill the first four places of groupCards[1] and the three nines the first
    // three of groupCards[2].
    EXPECT_EQ(groups.groupCount[0], 1);
    EXPECT_EQ(groups.groupCount[1], 2);
    EXPECT_EQ(groups.groupCount[2], 1);
    EXPECT_EQ(Cards(groups.groupCards[0], groups.groupCards[0] + 1), (Cards{0x07}));
    EXPECT_EQ(Cards(groups.groupCards[1], groups.groupCards[1] + 4), (Cards{0x02, 0x12, 0x05, 0x15}));
    EXPECT_EQ(Cards(groups.groupCards[2], groups.groupCards[2] + 3), (Cards{0x39, 0x29, 0x19}));
}

TEST_F(GuanDanRules, GroupByValueRefusesWhatItsRecordCannotHold)
{
    Cards cards(11, 0x05);
    cards.push_back(0x03);
    ValueGroups groups;
    logic.GroupByValue(cards.data(), Count(cards), groups);
    EXPECT_EQ(groups.groupCount[0], 1) << "the run of 11 is left out, the 3 is kept";
    for (int k = 1; k < 10; ++k) {
        EXPECT_EQ(groups.groupCount[k], 0);
    }

    // Here the list as a whole is too long. The record is used again, so the zeros also show that
    // the 3 counted before has been cleared.
    const Cards tooLong(29, 0x05);
    logic.GroupByValue(tooLong.data(), Count(tooLong), groups);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(groups.groupCount[k], 0);
    }
}

TEST_F(GuanDanRules, CountTableLayoutAndNonCards)
{
    const Cards cards{0x15, 0x15, 0x05, 0x4F, 0x00, 0x0E, 0x5F, 0x41, 0xFF};
    CardCountTable table;
    logic.BuildCountTable(cards.data(), Count(cards), table);
    // The byte layout itself is fixed: one for the total, then six for each value, five colours
    // and their sum. For value v the colours begin at 6v - 5 and the sum stands at 6v: 25 and 30
    // for the 5, 85 and 90 for the big joker, value 15.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&table);
    EXPECT_EQ(bytes[0], 4) << "only the four cards are counted";
    EXPECT_EQ(bytes[6 * 5 - 5 + 0], 1); // value 5, colour index 0
    EXPECT_EQ(bytes[6 * 5 - 5 + 1], 2); // value 5, colour index 1
    EXPECT_EQ(bytes[6 * 5], 3);
    EXPECT_EQ(bytes[6 * 15 - 5 + 4], 1); // big joker
    EXPECT_EQ(bytes[6 * 15], 1);
    EXPECT_EQ(table.values[13].count, 0) << "0x0E is no small joker";
}

TEST_F(GuanDanRules, WildSplit)
{
    const Cards cards{0x22, 0x05, 0x02, 0x22, 0x13};
    WildSplitResult split;
    // The level card of another colour, 0x02, is no wild card. Wild cards are only counted; the
    // rest keep their order.
    logic.WildSplit(cards.data(), Count(cards), split);
    EXPECT_EQ(split.wildCount, 2);
    EXPECT_EQ(split.otherCount, 3);
    EXPECT_EQ(Cards(split.otherCards, split.otherCards + 3), (Cards{0x05, 0x02, 0x13}));

    const Cards threeWilds{0x22, 0x22, 0x22, 0x05};
    logic.WildSplit(threeWilds.data(), Count(threeWilds), split);
    EXPECT_EQ(split.wildCount + split.otherCount, 0) << "a third wild card is refused, not written past the record";
}

TEST_F(GuanDanRules, IsConsecutive)
{
    struct Case {
        Cards cards;
        uint8_t groupSize;
        bool expected;
    };
    // In A-2-3-4-5 the cards arrive by logic value, the 2 at 15, the ace at 14, then 5, 4, 3; the
    // run appears only when the 2 falls back to 2 and the ace to 1. The ace may end a run on
    // either side but not stand inside it, so J-Q-K-A-2 fails.
    const Case cases[] = {
        {{0x01, 0x0D, 0x0C, 0x0B, 0x0A}, 1, true},        // 10-J-Q-K-A
        {{0x02, 0x01, 0x05, 0x04, 0x03}, 1, true},        // A-2-3-4-5 with the level 2 at its own value
        {{0x02, 0x01, 0x0D, 0x0C, 0x0B}, 1, false},       // J-Q-K-A-2
        {{0x01, 0x11, 0x0D, 0x1D, 0x02, 0x12}, 2, false}, // K-A-2
        {{0x01, 0x11, 0x0D, 0x1D, 0x0C, 0x1C}, 2, true},  // Q-K-A
        {{0x02, 0x12, 0x01, 0x11, 0x03, 0x13}, 2, true},  // A-2-3
        {{0x01, 0x11, 0x21, 0x0D, 0x1D, 0x2D}, 3, true},  // K-A
        {{0x4E, 0x0D, 0x0C, 0x0B, 0x0A}, 1, false},       // a joker never takes part
        {{0x05, 0x04, 0x03}, 2, false},                   // not whole groups
        {{0x05}, 0, false},                               // no group size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logic.IsConsecutive(c.cards.data(), Count(c.cards), c.groupSize), c.expected)
            << ::testing::PrintToString(c.cards);
    }
}

TEST_F(GuanDanRules, CommonColour)
{
    const Cards suited{0x19, 0x15};
    const Cards mixed{0x19, 0x05};
    // The colour comes back as it stands in the card, in the high half, so colour 1 is 0x10. 0xF0,
    // which no card has, stands for mixed colours and for an empty list.
    EXPECT_EQ(logic.GetCommonColour(suited.data(), 2), 0x10);
    EXPECT_EQ(logic.GetCommonColour(mixed.data(), 2), 0xF0);
    EXPECT_EQ(logic.GetCommonColour(suited.data(), 0), 0xF0);
}

TEST_F(GuanDanRules, EveryPlayType)
{
    struct Case {
        Cards cards;
        uint8_t expected;
    };
    // The plain straights each hold one card of another colour, such as 0x1D, because five of one
    // colour would make a straight flush. Wild cards aren't replaced here: 0x22 counts as the 2 it
    // is.
    const Case cases[] = {
        {{}, kTypeInvalid},
        {{0x00, 0x05}, kTypeInvalid},
        {{0x4F}, kTypeSingle},
        {{0x15, 0x05}, kTypePair},
        {{0x22, 0x02}, kTypePair}, // an unreplaced wild card is a level card
        {{0x4E, 0x4E}, kTypePair},
        {{0x4F, 0x4E}, kTypeInvalid},
        {{0x35, 0x15, 0x05}, kTypeTriple},
        {{0x36, 0x15, 0x05}, kTypeInvalid},
        {{0x01, 0x1D, 0x0C, 0x0B, 0x0A}, kTypeStraight},       // 10-J-Q-K-A
        {{0x02, 0x01, 0x15, 0x04, 0x03}, kTypeStraight},       // A-2-3-4-5, the level 2 at its own value
        {{0x02, 0x01, 0x1D, 0x0C, 0x0B}, kTypeInvalid},        // J-Q-K-A-2
        {{0x01, 0x11, 0x0D, 0x1D, 0x0C, 0x1C}, kTypeTube},     // Q-K-A
        {{0x02, 0x12, 0x01, 0x11, 0x03, 0x13}, kTypeTube},     // A-2-3
        {{0x02, 0x12, 0x01, 0x11, 0x0D, 0x1D}, kTypeInvalid},  // K-A-2
        {{0x01, 0x11, 0x21, 0x0D, 0x1D, 0x2D}, kTypePlate},    // K-A
        {{0x02, 0x12, 0x32, 0x01, 0x11, 0x21}, kTypePlate},
        {{0x09, 0x19, 0x29, 0x04, 0x14}, kTypeTripleWithPair},
        {{0x19, 0x18, 0x17, 0x16, 0x15}, kTypeStraightFlush},
        {{0x35, 0x25, 0x15, 0x05}, kTypeBomb},
        {{0x35, 0x25, 0x15, 0x05, 0x05}, kTypeBomb}, // never a triple with pair
        {{0x32, 0x22, 0x22, 0x12, 0x12, 0x02, 0x02, 0x32}, kTypeBomb},
        {Cards(10, 0x07), kTypeBomb},
        {{0x4F, 0x4F, 0x4E, 0x4E}, kTypeFourJokers},
        {{0x4F, 0x0D, 0x0C, 0x0B, 0x0A}, kTypeInvalid},
        {{0x09, 0x19, 0x29, 0x04, 0x13}, kTypeInvalid},
        {{0x09, 0x19, 0x08, 0x18, 0x06, 0x16}, kTypeInvalid},
        {{0x09, 0x19, 0x29, 0x39, 0x08, 0x18, 0x28}, kTypeInvalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Type(c.cards), c.expected) << ::testing::PrintToString(c.cards);
    }
}

TEST_F(GuanDanRules, MalformedPlaysAreInvalidWithoutReadingPastThem)
{
    // Ten cards are the largest bomb: eight of a value in two decks and two wild cards. Eleven
    // equal cards are therefore no play.
    EXPECT_EQ(Type(Cards(11, 0x07)), kTypeInvalid);
    EXPECT_EQ(Type(Cards(29, 0x07)), kTypeInvalid);
    EXPECT_EQ(Type(Cards(250, 0x07)), kTypeInvalid);
    for (const Cards& nonCards : {Cards{0x0E}, Cards{0x5F, 0x5F}, Cards{0x41}, Cards{0x05, 0x05, 0x00}}) {
        EXPECT_EQ(Type(nonCards), kTypeInvalid) << ::testing::PrintToString(nonCards);
    }
    EXPECT_TRUE(Beats({0x05}, Cards(29, 0x07))) << "a refused first play is beaten like an empty one";
}

TEST_F(GuanDanRules, BombClassOrder)
{
    // Weakest first: every play beats all before it and none after it.
    const Cards ladder[] = {
        {0x33, 0x23, 0x13, 0x03},                         // 4-card bomb of 3s
        {0x34, 0x24, 0x14, 0x04},                         // 4-card bomb of 4s
        {0x31, 0x21, 0x11, 0x01},                         // 4-card bomb of aces
        {0x32, 0x22, 0x12, 0x02},                         // 4-card bomb of level cards
        {0x33, 0x23, 0x13, 0x03, 0x03},                   // 5-card bomb
        {0x05, 0x04, 0x03, 0x02, 0x01},                   // straight flush A-5
        {0x19, 0x18, 0x17, 0x16, 0x15},                   // straight flush 5-9
        {0x01, 0x0D, 0x0C, 0x0B, 0x0A},                   // straight flush 10-A
        {0x33, 0x33, 0x23, 0x13, 0x03, 0x03},             // 6-card bomb
        {0x33, 0x33, 0x23, 0x23, 0x13, 0x03, 0x03},       // 7-card bomb
        {0x33, 0x33, 0x23, 0x23, 0x13, 0x13, 0x03, 0x03}, // 8-card bomb
        Cards(9, 0x03),
        Cards(10, 0x03),
        {0x4F, 0x4F, 0x4E, 0x4E},
    };
    // All 14 plays are tried against each other in both directions, 182 comparisons, so an error
    // in the order can't hide between plays that are not neighbours.
    const size_t n = sizeof(ladder) / sizeof(ladder[0]);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (i == j) {
                continue;
            }
            EXPECT_EQ(Beats(ladder[j], ladder[i]), j > i)
                << ::testing::PrintToString(ladder[j]) << " over " << ::testing::PrintToString(ladder[i]);
        }
    }
    // Two big jokers are only a pair, so even the weakest bomb beats them.
    const Cards pairOfJokers{0x4F, 0x4F};
    EXPECT_TRUE(Beats(ladder[0], pairOfJokers));
    EXPECT_FALSE(Beats(pairOfJokers, ladder[0]));
}

TEST_F(GuanDanRules, PlaysOfOneClassCompare)
{
    // At level 7 the ace and the 2 keep their ordinary rank in the runs below, and the seven is
    // the card that outranks the ace.
    logic.SetMainValue(7);
    struct Case {
        Cards first;
        Cards next;
        bool nextBeats;
    };
    // Plays of the same type are decided by one value: for runs the top card, where a low ace
    // counts 1 and A-5 has top 5; for a triple with a pair the triple alone.
    const Case cases[] = {
        {{0x0D}, {0x01}, true},
        {{0x01}, {0x07}, true}, // the level card beats the ace
        {{0x07}, {0x4E}, true},
        {{0x11, 0x01}, {0x17, 0x07}, true},
        {{0x19, 0x09, 0x29}, {0x15, 0x05, 0x25}, false},
        {{0x05, 0x04, 0x13, 0x02, 0x01}, {0x06, 0x05, 0x04, 0x13, 0x02}, true},   // top 5 below top 6
        {{0x0D, 0x0C, 0x0B, 0x0A, 0x19}, {0x01, 0x1D, 0x0C, 0x0B, 0x0A}, true},   // 9-K below 10-A
        {{0x03, 0x13, 0x02, 0x12, 0x01, 0x11}, {0x04, 0x14, 0x03, 0x13, 0x02, 0x12}, true}, // tube A-2-3 (top 3)
        {{0x02, 0x12, 0x22, 0x01, 0x11, 0x21}, {0x03, 0x13, 0x23, 0x02, 0x12, 0x22}, true}, // plate A-2 (top 2)
        {{0x0C, 0x1C, 0x2C, 0x0D, 0x1D, 0x2D}, {0x01, 0x11, 0x21, 0x0D, 0x1D, 0x2D}, true}, // plate K-A (top 14)
        {{0x06, 0x05, 0x04, 0x13, 0x02}, {0x03, 0x13, 0x04, 0x14, 0x05, 0x15}, false}, // a straight is no tube
        {{0x01, 0x11, 0x21, 0x03, 0x13}, {0x07, 0x17, 0x27, 0x03, 0x13}, true},        // aces under level cards
        {{0x09, 0x19, 0x29, 0x01, 0x11}, {0x0A, 0x1A, 0x2A, 0x03, 0x13}, true},        // the pair does not count
        {{0x05}, {0x15, 0x05}, false},
        {{0x05}, {0x15, 0x06}, false}, // an invalid play beats nothing
        {{}, {0x03}, true},            // any play beats nothing: a lead
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Beats(c.next, c.first), c.nextBeats)
            << ::testing::PrintToString(c.next) << " over " << ::testing::PrintToString(c.first);
    }
}

TEST_F(GuanDanRules, MakeCardAndIndices)
{
    // Both indices count from zero. The card is colour times 16 plus value plus one, so value 12
    // and colour 3 give 61, or 0x3D. The two getters below return the same indices.
    EXPECT_EQ(CGuanDanGameLogic::MakeCard(0, 0), 0x01);
    EXPECT_EQ(CGuanDanGameLogic::MakeCard(12, 3), 0x3D);
    EXPECT_EQ(CGuanDanGameLogic::MakeCard(14, 4), 0x4F);
    EXPECT_EQ(CGuanDanGameLogic::GetColourIndex(0x4E), 4);
    EXPECT_EQ(CGuanDanGameLogic::GetValueIndex(0x2D), 12);
}

TEST_F(GuanDanRules, AppendAndSortStaysInsideTheList)
{
    // One byte more than a full list; the 0xAA put there later shows whether a refused append
    // writes past the end.
    CardByte cards[kMaxPlayCards + 1] = {0x09, 0x05};
    // The count goes in as a plain 2, so after a true result the caller has to count the new card
    // itself.
    EXPECT_TRUE(logic.AppendAndSort(0x07, cards, 2));
    EXPECT_EQ(Cards(cards, cards + 3), (Cards{0x09, 0x07, 0x05}));

    std::memset(cards, 0x03, sizeof(cards));
    cards[kMaxPlayCards] = 0xAA;
    EXPECT_FALSE(logic.AppendAndSort(0x07, cards, kMaxPlayCards));
    EXPECT_EQ(cards[kMaxPlayCards], 0xAA);
}

} // namespace
