// Wild tests, sorting, blocks and play types with wild cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "LaiZiTestSupport.h"

namespace {

using namespace lztest;
using namespace GAME_LOGIC_LAIZIDOUDIZHU;

TEST(LaiZiCards, WildTestsDependOnTheWildValue) {
    Rules rules;
    EXPECT_EQ(rules.GetLaiZiValue(), 0);
    rules.SetLaiZiCard(0x25);
    EXPECT_EQ(rules.GetLaiZiValue(), 5);
    EXPECT_EQ(rules.IsLaiZiCard(0x05), 1);
    EXPECT_EQ(rules.IsLaiZiCard(0x35), 1);
    EXPECT_EQ(rules.IsLaiZiCard(0x06), 0);
    const Cards hand = cards("5 5 7 K");
    EXPECT_EQ(rules.GetLaiZiCount(hand.data(), count(hand)), 2);

    // No wild value: the value test selects nothing, the logic test kings.
    const Rules none = withWild(0);
    EXPECT_EQ(none.IsLaiZiCard(0x0D), 0);
    // The value nibble of 0x00 equals the wild value 0, yet the byte must not count as a wild
    // card.
    EXPECT_EQ(none.IsLaiZiCard(0x00), 0);
    // The one card counted is the king: GetLaiZiCount compares logic values, and 0x00 has the
    // king's logic value 13.
    EXPECT_EQ(none.GetLaiZiCount(hand.data(), count(hand)), 1);
    EXPECT_EQ(none.GetLaiZiCount(hand.data(), 0), 0);
    // These are 21 kings, each of which would count under the logic test; a list this long gives 0
    // instead.
    const Cards tooLong(21, 0x0D);
    EXPECT_EQ(none.GetLaiZiCount(tooLong.data(), count(tooLong)), 0);
}

TEST(LaiZiCards, LogicValues) {
    // Ace and two rank above the king, and the jokers above both. The byte 0x00 is no card but
    // maps to 13 like a king, which is what turns kings wild in the logic test when no wild value
    // is set.
    const std::pair<CardByte, int> cases[] = {{0x01, 14}, {0x02, 15}, {0x03, 3}, {0x0D, 13},
                                              {0x4E, 16}, {0x4F, 17}, {0x00, 13}};
    for (const auto& [card, value] : cases) {
        EXPECT_EQ(Rules::GetCardLogicValue(card), value) << std::hex << int(card);
    }
}

struct SortCase {
    const char* name;
    CardByte wild;
    Cards cards;
    // With 0 the cards run from the highest logic value down; with 1 they are grouped, as in the
    // case with three kings and two nines. Cards of equal value go higher byte first in both.
    uint8_t mode;
    Cards expected;
};

TEST(LaiZiCards, SortCardListExPutsWildCardsFirst) {
    // In the case without a wild value the ace stays ahead of the king. Were kings taken as wild
    // here, as the logic test does, the king would come first.
    const SortCase cases[] = {
        {"wild fives first", 0x05, cards("K 5 3 5 A"), 0, {0x15, 0x05, 0x01, 0x0D, 0x03}},
        {"grouped, then the wild card", 0x05, cards("9 9 5 K K K"), 1, {0x05, 0x2D, 0x1D, 0x0D, 0x19, 0x09}},
        {"no wild value leaves the sort", 0x00, cards("K 5 3 A"), 0, {0x01, 0x0D, 0x05, 0x03}},
        {"wild sixes", 0x06, cards("6 7 3 6"), 0, {0x16, 0x06, 0x07, 0x03}},
    };
    for (const SortCase& c : cases) {
        // The sort works in place, so it gets a copy of the case's list.
        Cards list = c.cards;
        withWild(c.wild).SortCardListEx(list.data(), count(list), c.mode);
        EXPECT_EQ(list, c.expected) << c.name << ": " << show(list);
    }
}

TEST(LaiZiCards, AnalyseBlocksAppendsToTheRecord) {
    auto record = std::make_unique<LaiZiBlockAnalysis>();
    // AnalyseBlocks adds to the counts it finds, so the record must start at zero. The first call
    // below finds a single three, four kings and a pair of nines; the second adds a pair of queens
    // and a single four behind them.
    std::memset(record.get(), 0, sizeof(LaiZiBlockAnalysis));
    const Cards first = cards("3 K K K K 9 9");
    const Cards second = cards("Q Q 4");
    Rules::AnalyseBlocks(first.data(), count(first), *record);
    Rules::AnalyseBlocks(second.data(), count(second), *record);
    EXPECT_EQ(record->fourCount, 1);
    EXPECT_EQ(record->pairCount, 2);
    EXPECT_EQ(record->singleCount, 2);
    // Pairs lie one after the other in the order they were found, each higher byte first. The
    // fifth byte is still 0, so nothing was written past the second pair.
    EXPECT_EQ(Cards(record->pairCards, record->pairCards + 5), (Cards{0x19, 0x09, 0x1C, 0x0C, 0x00}));
    EXPECT_EQ(Cards(record->singleCards, record->singleCards + 2), (Cards{0x03, 0x04}));

    // Five of a value (a wild card read into a bomb) is no block at all.
    const Cards five = {0x27, 0x17, 0x07, 0x07, 0x37};
    // Without this reset the counts of the two calls above would still be in the sum checked
    // below.
    std::memset(record.get(), 0, sizeof(LaiZiBlockAnalysis));
    Rules::AnalyseBlocks(five.data(), count(five), *record);
    EXPECT_EQ(record->fourCount + record->tripleCount + record->pairCount + record->singleCount, 0);
}

struct TypeCase {
    const char* name;
    CardByte wild;
    Cards play;
    // A set with one bit for each type the play can be read as, bit n for type n; 0 means no legal
    // reading. Three sevens and a wild card give 0x880, which is 0x800 for the soft bomb and 0x80
    // for three with a single.
    uint32_t expected;
};

TEST(LaiZiTypes, TypeSets) {
    // A play gets every type it has some reading for: four wild fives and a king give 0x110, a
    // straight (0x10) or three with a pair (0x100). One wild card fills one gap: in 10 9 7 6 4
    // with wild sixes, using the six as the eight leaves the six itself missing, so there is no
    // straight. With wild value 0 the king in K Q J 10 8 serves as the nine, giving a queen-high
    // straight.
    const TypeCase cases[] = {
        // Wild value 5.
        {"three sevens and a wild card", 0x05, cards("7 7 7 5"), 0x880},
        {"wild card pairs a seven", 0x05, {0x07, 0x05}, 0x4},
        {"wild card never pairs a joker", 0x05, {0x4F, 0x05}, 0},
        {"lone wild card", 0x05, {0x25}, 0x2},
        {"the four wild cards", 0x05, cards("5 5 5 5"), 0x2000},
        {"rocket", 0x05, {0x4F, 0x4E}, 0x4000},
        {"jokers the wrong way round", 0x05, {0x4E, 0x4F}, 0},
        {"straight through a gap", 0x05, {0x0A, 0x09, 0x08, 0x06, 0x05}, 0x10},
        {"pair straight through a gap", 0x05, {0x18, 0x08, 0x07, 0x16, 0x06, 0x05}, 0x20},
        {"three straight", 0x05, {0x29, 0x19, 0x09, 0x18, 0x08, 0x05}, 0x40},
        {"three with a pair of wild cards", 0x05, {0x29, 0x19, 0x09, 0x15, 0x05}, 0x100},
        {"four with two singles", 0x05, {0x29, 0x19, 0x09, 0x05, 0x04, 0x03}, 0x200},
        {"four wild cards and a king", 0x05, {0x0D, 0x05, 0x15, 0x25, 0x35}, 0x110},
        {"attachments must stand alone", 0x05, cards("4 4 4 3 3 3 6 6"), 0},
        {"plain bomb", 0x05, cards("9 9 9 9"), 0x1000},
        {"straight topped by a two", 0x05, {0x02, 0x01, 0x0D, 0x0C, 0x0B}, 0},
        {"too long", 0x05, Cards(21, 0x07), 0},
        // Wild value 6: fives are plain cards.
        {"four fives are a bomb", 0x06, cards("5 5 5 5"), 0x1000},
        {"four sixes are the wild bomb", 0x06, cards("6 6 6 6"), 0x2000},
        {"three sevens and a six", 0x06, cards("7 7 7 6"), 0x880},
        {"a five and a seven", 0x06, {0x07, 0x05}, 0},
        {"a six pairs a seven", 0x06, {0x07, 0x06}, 0x4},
        {"straight with the six in place", 0x06, {0x0A, 0x09, 0x08, 0x07, 0x06}, 0x10},
        {"no straight through two gaps", 0x06, {0x0A, 0x09, 0x07, 0x06, 0x04}, 0},
        // No wild value: the logic test makes the kings wild.
        {"four kings are the wild bomb", 0x00, cards("K K K K"), 0x2000},
        {"a king pairs a seven", 0x00, {0x0D, 0x07}, 0x4},
        {"three sevens and a king", 0x00, {0x0D, 0x27, 0x17, 0x07}, 0x880},
        {"four fives are a bomb", 0x00, cards("5 5 5 5"), 0x1000},
        {"a king fills a straight", 0x00, {0x0D, 0x0C, 0x0B, 0x0A, 0x08}, 0x10},
    };
    for (const TypeCase& c : cases) {
        EXPECT_EQ(typeSet(withWild(c.wild), c.play), c.expected) << c.name;
    }
}

TEST(LaiZiTypes, MoreWildCardsThanADeckHoldsHaveNoReading) {
    const Rules rules = withWild(0x05);
    // 0x05 is listed twice, which makes five wild cards beside the seven, one more than the four
    // suits provide.
    const Cards six = {0x07, 0x05, 0x15, 0x25, 0x35, 0x05};
    EXPECT_EQ(typeSet(rules, six), 0u);
}

TEST(LaiZiTypes, BasicTypeOfOneReading) {
    const Rules rules = withWild(0x05);
    auto analysis = std::make_unique<LaiZiBlockAnalysis>();
    const Cards given = cards("7 7 7 5");
    const Cards reading = {0x27, 0x17, 0x07, 0x07};
    std::memset(analysis.get(), 0, sizeof(LaiZiBlockAnalysis));
    // The blocks are those of the reading, with the wild five already replaced by a second 0x07,
    // so they show four sevens and no trace of a wild card.
    Rules::AnalyseBlocks(reading.data(), count(reading), *analysis);
    // The given play decides between the two bombs: its 0x05 is wild, hence a soft bomb. It is
    // passed without a count of its own, so it must hold as many cards as the reading.
    EXPECT_EQ(rules.GetBasicCardType(*analysis, reading.data(), 4, given.data()), SoftBomb);
    // The same four cards without a wild card in the given play: a bomb.
    EXPECT_EQ(rules.GetBasicCardType(*analysis, reading.data(), 4, reading.data()), Bomb);
}

struct ChangeCase {
    const char* name;
    CardByte wild;
    uint32_t typeSet;
    Cards play;
    Cards expected; // the first max(count, 4) output bytes
};

TEST(LaiZiChange, ChangeCardWritesWhatTheWildCardsStandFor) {
    // When a set has several types the bomb is tried before the three with a single: 0x880 turns 7
    // 7 7 5 into four sevens, while 0x80 alone keeps the five as the attached card. Plays shorter
    // than four cards are filled up with zeros to the fourth byte. With wild value 0 a king beside
    // a seven is copied unchanged, although the type test reads the two as a pair.
    const ChangeCase cases[] = {
        {"soft bomb", 0x05, 0x800, cards("7 7 7 5"), {0x27, 0x17, 0x07, 0x07}},
        {"three with a single keeps the wild card", 0x05, 0x80, cards("7 7 7 5"), {0x27, 0x17, 0x07, 0x05}},
        {"bomb comes before three with a single", 0x05, 0x880, cards("7 7 7 5"), {0x27, 0x17, 0x07, 0x07}},
        {"pair, higher byte first", 0x05, 0x4, {0x17, 0x05}, {0x17, 0x07, 0x00, 0x00}},
        {"straight", 0x05, 0x10, {0x0A, 0x09, 0x08, 0x06, 0x05}, {0x0A, 0x09, 0x08, 0x07, 0x06}},
        {"three straight", 0x05, 0x40, {0x29, 0x19, 0x09, 0x18, 0x08, 0x05}, {0x29, 0x19, 0x09, 0x18, 0x08, 0x08}},
        {"three with a pair", 0x05, 0x100, {0x29, 0x19, 0x09, 0x15, 0x05}, {0x29, 0x19, 0x09, 0x15, 0x05}},
        {"four with two singles", 0x05, 0x200, {0x29, 0x19, 0x09, 0x05, 0x04, 0x03},
         {0x29, 0x19, 0x09, 0x09, 0x04, 0x03}},
        {"no reading of that type: the play as given", 0x05, 0x20, cards("7 7 7 5"), {0x07, 0x17, 0x27, 0x05}},
        {"no type at all: the play as given", 0x05, 0x0, {0x17, 0x05, 0x03}, {0x17, 0x05, 0x03, 0x00}},
        {"the four wild cards stand for themselves", 0x05, 0x2000, {0x35, 0x25, 0x15, 0x05},
         {0x35, 0x25, 0x15, 0x05}},
        {"no wild card: a copy", 0x05, 0x4, cards("7 7"), {0x07, 0x17, 0x00, 0x00}},
        {"wild sixes", 0x06, 0x800, cards("7 7 7 6"), {0x27, 0x17, 0x07, 0x07}},
        {"no wild value: kings are copied", 0x00, 0x4, {0x0D, 0x07}, {0x0D, 0x07, 0x00, 0x00}},
        // The rocket bit copies the play's own cards, never past its end.
        {"rocket bit on two cards", 0x05, 0x4000, {0x17, 0x05}, {0x17, 0x05, 0x00, 0x00}},
    };
    for (const ChangeCase& c : cases) {
        CardByte out[kMaxHandCards];
        // The fill makes the zeros expected after short plays count: they must have been written
        // by ChangeCard.
        std::memset(out, 0xEE, sizeof(out));
        withWild(c.wild).ChangeCard(c.typeSet, c.play.data(), count(c.play), out);
        EXPECT_EQ(Cards(out, out + c.expected.size()), c.expected) << c.name << ": " << show(Cards(out, out + 6));
    }
}

// Whatever type of a play it is asked for, with any number of wild cards,
// ChangeCard writes cards only: a card the rules read each position as.
TEST(LaiZiChange, ChangeCardWritesOnlyCardsForEveryTypeOfAPlay) {
    const Rules rules = withWild(0x05);
    const Cards plays[] = {
        {0x05},
        {0x15, 0x05},
        {0x17, 0x05},
        {0x25, 0x15, 0x05},
        {0x15, 0x05, 0x07},
        {0x35, 0x25, 0x15, 0x05},
        {0x25, 0x15, 0x05, 0x07},
        {0x15, 0x05, 0x17, 0x07},
        {0x05, 0x27, 0x17, 0x07},
        {0x05, 0x07, 0x06, 0x04, 0x03},
        {0x15, 0x05, 0x14, 0x04, 0x13, 0x03},
        {0x05, 0x29, 0x19, 0x09, 0x18, 0x08},
        {0x05, 0x28, 0x18, 0x08, 0x09},
        {0x05, 0x18, 0x08, 0x19, 0x09},
        {0x05, 0x29, 0x19, 0x09, 0x04, 0x03},
        {0x15, 0x05, 0x19, 0x09, 0x14, 0x03},
        {0x15, 0x05, 0x19, 0x09, 0x14, 0x04, 0x13, 0x03},
        {0x25, 0x15, 0x05, 0x09, 0x18, 0x08},
        {0x05, 0x0A, 0x09, 0x08, 0x07, 0x06},
        {0x05, 0x29, 0x19, 0x09, 0x14, 0x04, 0x13, 0x03},
        {0x35, 0x25, 0x15, 0x05, 0x08, 0x07},
    };
    for (const Cards& play : plays) {
        const uint32_t types = typeSet(rules, play);
        // An empty set would leave no type to ask for, and the loops below would prove nothing
        // about this play.
        ASSERT_NE(types, 0u) << show(play);
        // The full set is asked first, where ChangeCard has to choose a type itself, then each
        // type in it on its own.
        std::vector<uint32_t> asked = {types};
        for (uint8_t type = Single; type <= Rocket; ++type) {
            if (hasType(types, type)) asked.push_back(typeBit(type));
        }
        for (const uint32_t set : asked) {
            CardByte out[kMaxHandCards];
            std::memset(out, 0xEE, sizeof(out));
            rules.ChangeCard(set, play.data(), count(play), out);
            const Cards changed(out, out + play.size());
            // Just the play's own length is checked, since the zeros that follow a short play are
            // not cards.
            EXPECT_TRUE(std::all_of(changed.begin(), changed.end(), Rules::IsValidCard))
                << show(play) << " as " << std::hex << set << ": " << show(changed);
        }
    }
}

// A play with four wild cards and a three run has thousands of readings;
// the record keeps what fits and its counts say exactly what it holds.
TEST(LaiZiChange, AnalyseLaiZiStopsCountingWhenAnAreaIsFull) {
    const Rules rules = withWild(0x05);
    const Cards play = {0x29, 0x19, 0x09, 0x08, 0x05, 0x15, 0x25, 0x35};
    auto record = std::make_unique<LaiZiBlockAnalysis>();
    // Unlike AnalyseBlocks, AnalyseLaiZi has to clear the record itself; the 0xEE fill would spoil
    // the counts below if it did not.
    std::memset(record.get(), 0xEE, sizeof(LaiZiBlockAnalysis));
    ASSERT_TRUE(rules.AnalyseLaiZi(play.data(), count(play), *record, TripleWithSingle));
    // 682 blocks of three take 2046 cards. A block that no longer fits is neither stored nor
    // counted, so a reader may trust the count as a limit for tripleCards.
    EXPECT_EQ(record->tripleCount, 682);
    EXPECT_LE(record->singleCount, 4096);
    EXPECT_EQ(record->fourCount, 0);
    EXPECT_EQ(record->pairCount, 0);
    EXPECT_EQ(record->pairCards[0], 0); // nothing spilled out of the three area
    // The first blocks are those of the first reading: nines and eights.
    EXPECT_EQ(Cards(record->tripleCards, record->tripleCards + 6), (Cards{0x29, 0x19, 0x09, 0x08, 0x08, 0x08}));

    CardByte out[kMaxHandCards] = {};
    rules.ChangeCard(0x80, play.data(), count(play), out);
    // Two wild cards join the eight to make the second three, next to the nines. The other two are
    // the single cards the run needs, one for each three, and are written as 0x02 and 0x01.
    EXPECT_EQ(Cards(out, out + 8), (Cards{0x29, 0x19, 0x09, 0x08, 0x08, 0x08, 0x02, 0x01}));
}

TEST(LaiZiChange, AnalyseLaiZiWithoutWildCards) {
    const Rules rules = withWild(0x05);
    auto record = std::make_unique<LaiZiBlockAnalysis>();
    const Cards pair = cards("9 9");
    ASSERT_TRUE(rules.AnalyseLaiZi(pair.data(), count(pair), *record, Pair));
    EXPECT_EQ(record->pairCount, 1);
    // The same record is used again without clearing. A pair is no single, so nothing is stored,
    // and the pair from the call before must be gone; the call still returns true.
    ASSERT_TRUE(rules.AnalyseLaiZi(pair.data(), count(pair), *record, Single));
    EXPECT_EQ(record->pairCount + record->singleCount, 0);
    // The play as it stands is analysed even as "invalid".
    const Cards nothing = cards("9 8");
    ASSERT_TRUE(rules.AnalyseLaiZi(nothing.data(), count(nothing), *record, Invalid));
    // Nine and eight form no type together, so they are recorded as two single blocks.
    EXPECT_EQ(record->singleCount, 2);
}

} // namespace
