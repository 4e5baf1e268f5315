/*
 * Checks how a hand of Guandan cards is divided into playable combinations, and the scoring,
 * ordering and bookkeeping around that. Each card is one byte, colour in the high half and value
 * in the low half, so 0x05, 0x15, 0x25 and 0x35 are the four fives, while 0x4E and 0x4F are the
 * small and the big joker. The splitting tests give plain card lists to the fixture, which wraps
 * them as one-card combinations, runs the helper and returns its list, whose order counts too. The
 * helper takes the level from the logic object it was given.
 */
#include "CGuanDanAIHelper.h"
#include "CGuanDanGameLogic.h"
#include "GuanDanTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Level 2 throughout: the wild card is 0x22.
class Splitter : public ::testing::Test {
protected:
    Splitter() { helper.SetLogic(&logic); }

    // The order of the arguments is the reverse of BestSplit's, which takes fixed, wild and rest.
    // A refusal fails the test through EXPECT_TRUE, but the list is still returned to the caller.
    ComboList Split(const Cards& rest, const Cards& wild = {}, const ComboList& fixed = {})
    {
        ComboList out;
        EXPECT_TRUE(helper.BestSplit(out, fixed, Singles(wild), Singles(rest)));
        return out;
    }

    CGuanDanGameLogic logic;
    CGuanDanAIHelper helper;
};

TEST_F(Splitter, BombPlatePairSingle)
{
    const ComboList split = Split({0x05, 0x15, 0x25, 0x35, 0x06, 0x16, 0x26, 0x07, 0x17, 0x27, 0x08, 0x18, 0x03});
    EXPECT_EQ(Describe(split), (Described{{kTypeBomb, {0x05, 0x15, 0x25, 0x35}},
                                          {kTypePlate, {0x07, 0x17, 0x27, 0x06, 0x16, 0x26}},
                                          {kTypePair, {0x08, 0x18}},
                                          {kTypeSingle, {0x03}}}));
    // One term for each combination, in list order: bomb 4, plate 0, pair of eights -1, single 3
    // -4. The last 4 is taken off for the number of combinations, which makes -5 and favours
    // splits with fewer plays.
    EXPECT_EQ(helper.HandScore(split), 4 + 0 - 1 - 4 - 4);
}

TEST_F(Splitter, ExtractorScans)
{
    struct Case {
        const char* what;
        Cards rest;
        Described expected;
    };
    // The ace serves at both ends: above the king in ace-king and queen-king-ace, below the 2 in
    // 2-ace and 3-2-ace. Scans go from the top down, so triples of 5, 6 and 7 give the plate 7-6
    // and leave the fives, and king-queen-jack wins over queen-king-ace, which leaves the aces as
    // a pair.
    const Case cases[] = {
        {"plate ace-king", {0x01, 0x11, 0x21, 0x0D, 0x1D, 0x2D}, {{kTypePlate, {0x01, 0x11, 0x21, 0x0D, 0x1D, 0x2D}}}},
        {"plate 2-ace", {0x01, 0x11, 0x21, 0x02, 0x12, 0x32}, {{kTypePlate, {0x02, 0x12, 0x32, 0x01, 0x11, 0x21}}}},
        {"three triples", {0x05, 0x15, 0x25, 0x06, 0x16, 0x26, 0x07, 0x17, 0x27},
         {{kTypePlate, {0x07, 0x17, 0x27, 0x06, 0x16, 0x26}}, {kTypeTriple, {0x05, 0x15, 0x25}}}},
        {"tube queen-king-ace", {0x01, 0x11, 0x0D, 0x1D, 0x0C, 0x1C},
         {{kTypeTube, {0x01, 0x11, 0x0D, 0x1D, 0x0C, 0x1C}}}},
        {"king-queen-jack before queen-king-ace", {0x01, 0x11, 0x0D, 0x1D, 0x0C, 0x1C, 0x0B, 0x1B},
         {{kTypeTube, {0x0D, 0x1D, 0x0C, 0x1C, 0x0B, 0x1B}}, {kTypePair, {0x01, 0x11}}}},
        {"tube 3-2-ace", {0x01, 0x11, 0x02, 0x12, 0x03, 0x13}, {{kTypeTube, {0x03, 0x13, 0x02, 0x12, 0x01, 0x11}}}},
        {"highest tube first", {0x03, 0x13, 0x04, 0x14, 0x05, 0x15, 0x06, 0x16},
         {{kTypeTube, {0x06, 0x16, 0x05, 0x15, 0x04, 0x14}}, {kTypePair, {0x03, 0x13}}}},
        {"both decks' copies in one bomb", {0x09, 0x09, 0x19, 0x19, 0x29, 0x29, 0x39, 0x39, 0x0A},
         {{kTypeBomb, {0x09, 0x09, 0x19, 0x19, 0x29, 0x29, 0x39, 0x39}}, {kTypeSingle, {0x0A}}}},
        {"a bomb is never part of a plate", {0x05, 0x15, 0x25, 0x35, 0x06, 0x16, 0x26},
         {{kTypeBomb, {0x05, 0x15, 0x25, 0x35}}, {kTypeTriple, {0x06, 0x16, 0x26}}}},
        {"pairs and singles king downward", {0x03, 0x0D, 0x1D, 0x01, 0x04, 0x14},
         {{kTypePair, {0x0D, 0x1D}}, {kTypePair, {0x04, 0x14}}, {kTypeSingle, {0x03}}, {kTypeSingle, {0x01}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(Split(c.rest)), c.expected) << c.what;
    }
}

TEST_F(Splitter, WildCardsJoinTheFirstFittingCombination)
{
    struct Case {
        const char* what;
        Cards rest;
        Cards wild;
        Described expected;
    };
    // A wild card goes first to where it makes or enlarges a bomb: with three nines and a king it
    // joins the nines. That even breaks the plate 7-6 into a bomb of sevens and three sixes.
    // Failing that, a pair grows to a triple or a single to a pair; a tube is not broken up.
    const Case cases[] = {
        {"a triple becomes a bomb", {0x09, 0x19, 0x29, 0x0D}, {0x22},
         {{kTypeBomb, {0x09, 0x19, 0x29, 0x22}}, {kTypeSingle, {0x0D}}}},
        {"the second wild goes to that bomb", {0x09, 0x19, 0x29, 0x0D}, {0x22, 0x22},
         {{kTypeBomb, {0x09, 0x19, 0x29, 0x22, 0x22}}, {kTypeSingle, {0x0D}}}},
        {"a plate splits into a bomb and a triple", {0x06, 0x16, 0x26, 0x07, 0x17, 0x27}, {0x22},
         {{kTypeBomb, {0x07, 0x17, 0x27, 0x22}}, {kTypeTriple, {0x06, 0x16, 0x26}}}},
        {"a pair becomes a triple", {0x08, 0x18, 0x03}, {0x22},
         {{kTypeTriple, {0x08, 0x18, 0x22}}, {kTypeSingle, {0x03}}}},
        {"the strongest single becomes a pair", {0x03, 0x0D}, {0x22},
         {{kTypePair, {0x0D, 0x22}}, {kTypeSingle, {0x03}}}},
        {"a weakest bomb grows first", {0x05, 0x15, 0x25, 0x35, 0x09, 0x19, 0x29, 0x39}, {0x22},
         {{kTypeBomb, {0x05, 0x15, 0x25, 0x35, 0x22}}, {kTypeBomb, {0x09, 0x19, 0x29, 0x39}}}},
        {"with only a tube the wild stays a single", {0x03, 0x13, 0x04, 0x14, 0x05, 0x15}, {0x22},
         {{kTypeTube, {0x05, 0x15, 0x04, 0x14, 0x03, 0x13}}, {kTypeSingle, {0x22}}}},
        {"two lone wilds make a pair", {}, {0x22, 0x22}, {{kTypePair, {0x22, 0x22}}}},
    };
    for (const Case& c : cases) {
        const ComboList split = Split(c.rest, c.wild);
        EXPECT_EQ(Describe(split), c.expected) << c.what;
        EXPECT_EQ(CGuanDanAIHelper::ComboCardCount(split), static_cast<int32_t>(c.rest.size() + c.wild.size()))
            << c.what << ": no card is lost";
    }
}

TEST_F(Splitter, LooseJokersArePooled)
{
    const CardCombo pairOfBig = Combo(kTypePair, {0x4F, 0x4F});
    const CardCombo pairOfSmall = Combo(kTypePair, {0x4E, 0x4E});
    const CardCombo fourJokers = Combo(kTypeFourJokers, {0x4F, 0x4F, 0x4E, 0x4E});
    const CardCombo big = Combo(kTypeSingle, {0x4F});
    const CardCombo small = Combo(kTypeSingle, {0x4E});
    for (int smallCount = 0; smallCount <= 2; ++smallCount) {
        for (int bigCount = 0; bigCount <= 2; ++bigCount) {
            Cards jokers(static_cast<size_t>(smallCount), 0x4E);
            jokers.insert(jokers.end(), static_cast<size_t>(bigCount), 0x4F);
            ComboList expected;
            // Only the full set of two and two becomes the four-joker play; otherwise each size is
            // pooled by itself, small before big. One small and two big give the single 0x4E and
            // then the pair of 0x4F; none at all gives an empty list.
            if (smallCount == 2 && bigCount == 2) {
                expected = {fourJokers};
            } else {
                if (smallCount > 0) {
                    expected.push_back(smallCount == 2 ? pairOfSmall : small);
                }
                if (bigCount > 0) {
                    expected.push_back(bigCount == 2 ? pairOfBig : big);
                }
            }
            EXPECT_EQ(Describe(Split({}, {}, Singles(jokers))), Describe(expected))
                << smallCount << " small, " << bigCount << " big";
        }
    }
}

TEST_F(Splitter, FixedCombinationsStayWhole)
{
    const CardCombo flush = Combo(kTypeStraightFlush, {0x19, 0x18, 0x17, 0x16, 0x15});
    const CardCombo bomb = Combo(kTypeBomb, {0x3C, 0x2C, 0x1C, 0x0C});
    // The joker pair stands between the other two on the way in and behind them on the way out,
    // and the single made from the rest comes before all three.
    const ComboList fixed{flush, Combo(kTypePair, {0x4F, 0x4F}), bomb};
    EXPECT_EQ(Describe(Split({0x03}, {}, fixed)),
              (Described{{kTypeSingle, {0x03}},
                         {kTypeStraightFlush, {0x19, 0x18, 0x17, 0x16, 0x15}},
                         {kTypeBomb, {0x3C, 0x2C, 0x1C, 0x0C}},
                         {kTypePair, {0x4F, 0x4F}}}))
        << "a combination other than jokers and straight flushes is kept, not dropped";
}

TEST_F(Splitter, WholeHand)
{
    const Cards rest{0x01, 0x11, 0x31, 0x0D, 0x1D, 0x2D, 0x09, 0x19, 0x29, 0x39, 0x05,
                     0x15, 0x06, 0x16, 0x07, 0x17, 0x03, 0x08, 0x18, 0x0C, 0x0B};
    // The nines form a bomb. The wild card turns the three aces into a second one, which leaves
    // the kings as a triple where ace-king would have been a plate. 8-7-6 makes the tube, so the
    // fives remain a pair.
    const ComboList split = Split(rest, {0x22}, Singles({0x4F, 0x4E, 0x4E}));
    EXPECT_EQ(Describe(split), (Described{{kTypePair, {0x05, 0x15}},
                                          {kTypeBomb, {0x09, 0x19, 0x29, 0x39}},
                                          {kTypeSingle, {0x0C}},
                                          {kTypeSingle, {0x0B}},
                                          {kTypeSingle, {0x03}},
                                          {kTypeTube, {0x08, 0x18, 0x07, 0x17, 0x06, 0x16}},
                                          {kTypeBomb, {0x01, 0x11, 0x31, 0x22}},
                                          {kTypeTriple, {0x0D, 0x1D, 0x2D}},
                                          {kTypePair, {0x4E, 0x4E}},
                                          {kTypeSingle, {0x4F}}}));
    EXPECT_EQ(helper.HandScore(split), (-2 + 4 - 2 - 2 - 4 + 0 + 4 + 0 + 0 - 2) - 10);
}

TEST_F(Splitter, HandsLongerThan27CardsAreRefused)
{
    // 2 fixed, 1 wild and 25 other cards make 28, one too many. The list starts filled so that the
    // empty result shows that a refusal clears it.
    ComboList out{Combo(kTypeSingle, {0x03})};
    const Cards rest(25, 0x05);
    EXPECT_FALSE(helper.BestSplit(out, Singles({0x4F, 0x4E}), Singles({0x22}), Singles(rest)));
    EXPECT_TRUE(out.empty());

    const ComboList split = Split(Cards(27, 0x05));
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].count, 27) << "a damaged 27-card hand of one value still fits its record";
}

TEST_F(Splitter, ComboScores)
{
    struct Case {
        int8_t type;
        Cards cards;
        int32_t score;
    };
    // Singles step up between 7 and 8 (-4, -2), pairs between 5 and 6 (-2, -1) and between 10 and
    // jack (-1, 0). The wild 0x22 scores like any other 2. A bomb has 4 for four cards and 2 more
    // for each further one, up to 12 at eight: five cards give 6, nine still 12. A straight flush
    // equals a six-card bomb.
    const Case cases[] = {
        {kTypeSingle, {0x02}, 2},  {kTypeSingle, {0x22}, 2},  {kTypeSingle, {0x01}, 1},
        {kTypeSingle, {0x08}, -2}, {kTypeSingle, {0x07}, -4}, {kTypeSingle, {0x4E}, -2},
        {kTypePair, {0x02, 0x12}, 4}, {kTypePair, {0x01, 0x11}, 2}, {kTypePair, {0x05, 0x15}, -2},
        {kTypePair, {0x06, 0x16}, -1}, {kTypePair, {0x0A, 0x1A}, -1}, {kTypePair, {0x0B, 0x1B}, 0},
        {kTypePair, {0x4F, 0x4F}, 0}, {kTypeTriple, {0x02, 0x12, 0x32}, 0},
        {kTypeStraight, {0x06, 0x05, 0x14, 0x03, 0x02}, 0}, {kTypeTube, {0x04, 0x14, 0x03, 0x13, 0x02, 0x12}, 0},
        {kTypePlate, {0x04, 0x14, 0x24, 0x03, 0x13, 0x23}, 0}, {kTypeTripleWithPair, {0x04, 0x14, 0x24, 0x03, 0x13}, 0},
        {kTypeInvalid, {0x04}, 0}, {kTypeStraightFlush, {0x16, 0x15, 0x14, 0x13, 0x12}, 8},
        {kTypeBomb, Cards(4, 0x03), 4}, {kTypeBomb, Cards(5, 0x03), 6}, {kTypeBomb, Cards(6, 0x03), 8},
        {kTypeBomb, Cards(7, 0x03), 10}, {kTypeBomb, Cards(8, 0x03), 12}, {kTypeBomb, Cards(9, 0x03), 12},
        {kTypeFourJokers, {0x4F, 0x4F, 0x4E, 0x4E}, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(helper.ComboScore(Combo(c.type, c.cards)), c.score)
            << "type " << int(c.type) << " " << ::testing::PrintToString(c.cards);
    }
}

TEST_F(Splitter, Orderings)
{
    // 1 means that the first type comes earlier, 2 that it comes later, 0 that they share a place.
    // The unknown 42 ties with the triple because the triple itself stands at index 0.
    EXPECT_EQ(helper.TypeRank(kTypeTriple, kTypePlate), 1);
    EXPECT_EQ(helper.TypeRank(kTypePlate, kTypeTriple), 2);
    EXPECT_EQ(helper.TypeRank(kTypeBomb, kTypeBomb), 0);
    EXPECT_EQ(helper.TypeRank(42, kTypeTriple), 0) << "an unknown type sits at index 0";

    const CardCombo triple = Combo(kTypeTriple, {0x03, 0x13, 0x23});
    const CardCombo aces = Combo(kTypePair, {0x01, 0x11});
    const CardCombo kingAndWild = Combo(kTypePair, {0x0D, 0x22});
    const CardCombo fives = Combo(kTypePair, {0x05, 0x15});
    const CardCombo bombOfFives = Combo(kTypeBomb, {0x05, 0x15, 0x25, 0x35});
    const CardCombo bombOfNines = Combo(kTypeBomb, {0x09, 0x19, 0x29, 0x39});
    // Made of threes, the lowest value at this level, so its place after the nines can only come
    // from its size.
    const CardCombo fiveCardBomb = Combo(kTypeBomb, {0x03, 0x13, 0x23, 0x33, 0x03});

    EXPECT_TRUE(helper.ComesBefore(triple, aces));
    EXPECT_TRUE(helper.ComesBefore(aces, kingAndWild)) << "stronger pairs first, the wild read as a king";
    EXPECT_TRUE(helper.ComesBefore(kingAndWild, fives));
    EXPECT_FALSE(helper.ComesBefore(fives, aces));
    EXPECT_TRUE(helper.ComesBefore(bombOfFives, bombOfNines)) << "weaker bombs first";
    EXPECT_TRUE(helper.ComesBefore(bombOfNines, fiveCardBomb));

    ComboList list{fives, bombOfNines, aces, triple, bombOfFives};
    helper.SortCombos(list);
    EXPECT_EQ(Describe(list), Describe({triple, aces, fives, bombOfFives, bombOfNines}));

    // The robot's order is an object of its own and needs the logic set separately. It gets the
    // list already in the helper's order, so the triple and the pairs have to change places.
    TypeOrder robot = TypeOrder::Robot();
    robot.SetLogic(&logic);
    robot.Sort(list);
    EXPECT_EQ(Describe(list), Describe({fives, aces, triple, bombOfFives, bombOfNines}))
        << "the robot: pairs before triples, weaker first";
}

TEST_F(Splitter, FinishingSplits)
{
    const CardCombo triple = Combo(kTypeTriple, {0x03, 0x13, 0x23});
    const CardCombo pair = Combo(kTypePair, {0x05, 0x15});
    const CardCombo single = Combo(kTypeSingle, {0x07});
    // The two may be given in either order. Together they are one play, which is why a triple and
    // a pair can finish a hand while two pairs can't.
    EXPECT_TRUE(CGuanDanAIHelper::IsTripleAndPair(pair, triple));
    EXPECT_FALSE(CGuanDanAIHelper::IsTripleAndPair(pair, pair));
    EXPECT_TRUE(CGuanDanAIHelper::IsFinishingSplit({triple, pair}));
    EXPECT_TRUE(CGuanDanAIHelper::IsFinishingSplit({single}));
    EXPECT_FALSE(CGuanDanAIHelper::IsFinishingSplit({pair, pair}));
    EXPECT_FALSE(CGuanDanAIHelper::IsFinishingSplit({triple, pair, pair}));
    EXPECT_FALSE(CGuanDanAIHelper::IsFinishingSplit({})) << "nothing to play finishes nothing";
}

TEST_F(Splitter, SplitWildSingles)
{
    // Both lists start filled: even with no wild card to take out, the call empties them, so a
    // caller can't collect several combinations in the same lists.
    ComboList wild{Combo(kTypeSingle, {0x09})};
    ComboList rest{Combo(kTypeSingle, {0x09})};
    EXPECT_FALSE(helper.SplitWildSingles(Combo(kTypeBomb, {0x09, 0x19, 0x29, 0x39}), wild, rest));
    EXPECT_TRUE(wild.empty() && rest.empty());

    const CardCombo withWild = Combo(kTypeBomb, {0x09, 0x19, 0x22, 0x29});
    EXPECT_TRUE(helper.HasWildCard(withWild));
    EXPECT_TRUE(helper.SplitWildSingles(withWild, wild, rest));
    EXPECT_EQ(Describe(wild), Describe(Singles({0x22})));
    EXPECT_EQ(Describe(rest), Describe(Singles({0x09, 0x19, 0x29})));

    logic.SetMainValue(5);
    EXPECT_FALSE(helper.HasWildCard(withWild)) << "the wild card follows the level";
}

TEST_F(Splitter, CountsOverLists)
{
    // Types 42 and -1 have no counter and must not disturb the others, yet their cards still
    // belong to the hand: 2 + 1 + 2 + 1 + 1 = 7.
    const ComboList list{Combo(kTypePair, {0x05, 0x15}), Combo(kTypeSingle, {0x03}), Combo(kTypePair, {0x06, 0x16}),
                         Combo(42, {0x07}), Combo(-1, {0x08})};
    TypeCounts counts{};
    CGuanDanAIHelper::CountTypes(list, counts);
    EXPECT_EQ(counts[kTypePair], 2);
    EXPECT_EQ(counts[kTypeSingle], 1);
    EXPECT_EQ(CGuanDanAIHelper::ComboCardCount(list), 7);
}

TEST_F(Splitter, Flattening)
{
    CardByte cards[300];
    uint8_t count = 0;
    EXPECT_TRUE(helper.FlattenCombos({Combo(kTypeSingle, {0x03}), Combo(kTypePair, {0x01, 0x11})}, cards, count));
    EXPECT_EQ(Cards(cards, cards + count), (Cards{0x11, 0x01, 0x03}));

    EXPECT_TRUE(helper.FlattenCombo(Combo(kTypeBomb, {0x09, 0x39, 0x22, 0x19}), cards, count));
    EXPECT_EQ(Cards(cards, cards + count), (Cards{0x22, 0x39, 0x19, 0x09}));

    Cards thirty;
    for (int i = 0; i < 30; ++i) {
        thirty.push_back(static_cast<CardByte>(0x03 + i % 10));
    }
    EXPECT_TRUE(helper.FlattenCombos(Singles(thirty), cards, count));
    EXPECT_EQ(Cards(cards, cards + count), thirty) << "more than 28 cards stay as they come";

    // Ten times 28 is 280, which a uint8_t can't count. The 9 put into count beforehand shows that
    // a refusal resets it to 0.
    const ComboList tooMany(10, Combo(kTypeBomb, Cards(28, 0x05)));
    count = 9;
    EXPECT_FALSE(helper.FlattenCombos(tooMany, cards, count));
    EXPECT_EQ(count, 0);
}

TEST_F(Splitter, CountTableChecks)
{
    // Two full decks, 108 cards, the most a valid table can hold. MakeCard takes value and colour
    // from zero, so the ace is 0 and the king 12.
    Cards deck;
    for (int copy = 0; copy < 2; ++copy) {
        for (uint8_t colour = 0; colour < 4; ++colour) {
            for (uint8_t value = 0; value < 13; ++value) {
                deck.push_back(CGuanDanGameLogic::MakeCard(value, colour));
            }
        }
        deck.push_back(0x4E);
        deck.push_back(0x4F);
    }
    CardCountTable table;
    logic.BuildCountTable(deck.data(), Count(deck), table);
    EXPECT_TRUE(CGuanDanAIHelper::IsValidCountTable(table));

    CardCountTable third = table;
    // The colour, value and total counts go up together, so the sums still agree and only the
    // limit of two copies per card is broken.
    ++third.values[4].colour[1];
    ++third.values[4].count;
    ++third.total;
    EXPECT_FALSE(CGuanDanAIHelper::IsValidCountTable(third)) << "a third 0x15";

    // Index 13 is the small joker's place, where only the joker colour, index 4, may be used. The
    // sums agree, so colour 0 is the one thing wrong.
    CardCountTable jokerInSuit{};
    jokerInSuit.values[13].colour[0] = 1;
    jokerInSuit.values[13].count = 1;
    jokerInSuit.total = 1;
    EXPECT_FALSE(CGuanDanAIHelper::IsValidCountTable(jokerInSuit));

    CardCountTable badValueSum = table;
    --badValueSum.values[7].count;
    EXPECT_FALSE(CGuanDanAIHelper::IsValidCountTable(badValueSum));

    CardCountTable badTotal = table;
    --badTotal.total;
    EXPECT_FALSE(CGuanDanAIHelper::IsValidCountTable(badTotal));
}

TEST_F(Splitter, RemovingACombinationFromTheTable)
{
    const Cards cards{0x05, 0x15, 0x15, 0x09};
    CardCountTable table;
    logic.BuildCountTable(cards.data(), Count(cards), table);
    // The table holds 0x15 twice and 0x0D not at all. The fives go from 3 to 2 and their colour 1
    // from 2 to 1, while the king stays at 0.
    helper.RemoveComboFromTable(table, Combo(kTypePair, {0x15, 0x0D}));
    EXPECT_EQ(table.total, 4) << "the total stays";
    EXPECT_EQ(table.values[4].count, 2);
    EXPECT_EQ(table.values[4].colour[1], 1);
    EXPECT_EQ(table.values[12].count, 0) << "a card not in the table does not wrap its count";
    EXPECT_EQ(table.values[12].colour[0], 0);
}

} // namespace
