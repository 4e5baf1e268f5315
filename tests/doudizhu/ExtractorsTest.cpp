// Hand extractors, the combination generator, the four-with-two lead and the joint bomb.
#include <gtest/gtest.h>

#include <algorithm>

#include "DdzTestSupport.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

using Extractor = void (*)(const CardByte*, uint8_t, CardByte*, uint8_t&);

// Runs one extractor and returns exactly the cards it reports, in its own order.
Cards extract(Extractor extractor, const Cards& hand) {
    CardByte out[kMaxHandCards] = {};
    // The odd start value shows whether the extractor writes its count: left alone, it could not
    // pass for an empty result.
    uint8_t outCount = 99;
    extractor(hand.data(), count(hand), out, outCount);
    return Cards(out, out + outCount);
}

// The expected list fixes the order and the suits too, not just the values.
struct ExtractCase {
    const char* name;
    Extractor extractor;
    Cards hand;
    Cards expected;
};

TEST(DdzExtractors, Outputs) {
    // Groups come out from high to low, and within a value the higher byte is taken first, so four
    // eights give the triple 0x38 0x28 0x18 and the pair 0x38 0x28. A straight needs five values
    // and uses one card of each; what is left over may form another, as with 3 to 7 held twice. A
    // gap starts the run again, so K Q is dropped before 9 8 7 6 5. Each joker counts as a single
    // even when both are held.
    const ExtractCase cases[] = {
        {"rocket then the fours", &Logic::GetAllBombs, cards("7 sj 7 3 bj 7 7 9 9 9 9"),
         {0x4F, 0x4E, 0x39, 0x29, 0x19, 0x09, 0x37, 0x27, 0x17, 0x07}},
        {"one joker is no bomb", &Logic::GetAllBombs, cards("bj 5 5 5"), {}},
        {"bombs of one card", &Logic::GetAllBombs, cards("5"), {}},
        {"two straights", &Logic::GetAllLineCard, cards("3 4 5 6 7 9 10 J Q K"),
         sorted("K Q J 10 9 7 6 5 4 3")},
        {"the two is skipped", &Logic::GetAllLineCard, cards("A K Q J 10 2"), sorted("A K Q J 10")},
        {"too short", &Logic::GetAllLineCard, cards("3 4 5 6"), {}},
        {"the same straight twice", &Logic::GetAllLineCard, cards("3 4 5 6 7 3 4 5 6 7"),
         {0x17, 0x16, 0x15, 0x14, 0x13, 0x07, 0x06, 0x05, 0x04, 0x03}},
        {"longest run from the top", &Logic::GetAllLineCard, cards("3 4 5 6 7 8 8 10"),
         {0x18, 0x07, 0x06, 0x05, 0x04, 0x03}},
        {"a short run above restarts", &Logic::GetAllLineCard, cards("K Q 9 8 7 6 5"),
         {0x09, 0x08, 0x07, 0x06, 0x05}},
        {"triples, a four gives three", &Logic::GetAllTriples, cards("8 8 8 8 5 5 5 4 4"),
         {0x38, 0x28, 0x18, 0x25, 0x15, 0x05}},
        {"pairs of every held value", &Logic::GetAllPairs, cards("8 8 8 8 5 5 5 4 4 3"),
         {0x38, 0x28, 0x25, 0x15, 0x14, 0x04}},
        {"lone cards, each joker alone", &Logic::GetAllSingles, cards("bj sj 9 9 6 3"), {0x4F, 0x4E, 0x06, 0x03}},
    };
    for (const ExtractCase& c : cases) {
        EXPECT_EQ(extract(c.extractor, c.hand), c.expected) << c.name;
    }
}

TEST(DdzExtractors, NeverChangeTheHandAndRefuseOversizedOnes) {
    // The hand is not in sorted order, so sorting it in place would show up in the comparison.
    const Cards hand = cards("3 9 9 9 9 bj sj 4 5 6 7");
    Cards copy = hand;
    for (Extractor e : {&Logic::GetAllBombs, &Logic::GetAllLineCard, &Logic::GetAllTriples, &Logic::GetAllPairs,
                        &Logic::GetAllSingles}) {
        extract(e, copy);
        EXPECT_EQ(copy, hand);
        const Cards longHand(21, 0x05);
        // Refusing must also set the count to zero, as extract starts it at 99.
        EXPECT_TRUE(extract(e, longHand).empty());
    }
}

TEST(DdzExtractors, CombinationsInPositionOrder) {
    // Each source card equals its own position, so the rows can be read directly as chosen
    // positions.
    const CardByte source[] = {0, 1, 2, 3};
    CardByte row[Logic::kCombinationWidth];
    CardByte rows[Logic::kCombinationLimit][Logic::kCombinationWidth] = {};
    uint8_t rowCount = 0;
    // Choosing 2 of 4 gives six rows, with the last position moving fastest.
    Logic::EnumerateCombinations(row, 0, rows, rowCount, source, 2, 4, 2);
    ASSERT_EQ(rowCount, 6);
    const int expected[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(rows[r][0], expected[r][0]);
        EXPECT_EQ(rows[r][1], expected[r][1]);
    }

    // The count still holds the six rows of the first call and has to be cleared by the caller.
    rowCount = 0;
    Logic::EnumerateCombinations(row, 0, rows, rowCount, source, 3, 2, 3);
    EXPECT_EQ(rowCount, 0); // fewer sources than cards to choose
}

TEST(DdzExtractors, CombinationsStopAtTheGroupLimit) {
    CardByte source[16];
    for (int i = 0; i < 16; ++i) {
        source[i] = static_cast<CardByte>(i);
    }
    CardByte row[Logic::kCombinationWidth];
    CardByte rows[Logic::kCombinationLimit][Logic::kCombinationWidth] = {};
    uint8_t rowCount = 0;
    Logic::EnumerateCombinations(row, 0, rows, rowCount, source, 4, 16, 4); // 1,820 combinations
    EXPECT_EQ(rowCount, Logic::kCombinationLimit);
    // Rows starting 0 1 number 91, the pairs out of the 14 cards left. Then 0 2 3 adds 12, 0 2 4
    // adds 11 and 0 2 5 adds 10, which makes 124. The next three are 0 2 6 7, 0 2 6 8 and 0 2 6 9,
    // the last being number 127.
    const CardByte last[] = {0, 2, 6, 9}; // the 127th in order
    EXPECT_TRUE(std::equal(last, last + 4, rows[126]));
}

struct FourLeadCase {
    const char* name;
    Cards hand;
    Cards opponent;
    Cards expected; // empty: no play
};

TEST(DdzExtractors, LeadFourWithTwoSingles) {
    // The four is led only against an opponent with a single card, and the two lowest singles go
    // with it. Three singles are accepted and four are not, unless both jokers are among them,
    // where even five pass. With two fours the lower one is played: 5 5 5 5 goes and the nines
    // stay.
    const FourLeadCase cases[] = {
        {"two low singles", sorted("9 9 9 9 4 3"), cards("K"), sorted("9 9 9 9 4 3")},
        {"three singles, the two lowest", sorted("9 9 9 9 5 4 3"), cards("K"), {0x39, 0x29, 0x19, 0x09, 0x04, 0x03}},
        {"lowest four is played", sorted("9 9 9 9 5 5 5 5 4 3"), cards("K"), {0x35, 0x25, 0x15, 0x05, 0x04, 0x03}},
        {"pairs are allowed", sorted("9 9 9 9 6 6 4 3"), cards("K"), {0x39, 0x29, 0x19, 0x09, 0x04, 0x03}},
        {"jokers on top, four singles", sorted("bj sj 9 9 9 9 4 3"), cards("K"),
         {0x39, 0x29, 0x19, 0x09, 0x04, 0x03}},
        {"jokers on top, five singles", sorted("bj sj 9 9 9 9 5 4 3"), cards("K"),
         {0x39, 0x29, 0x19, 0x09, 0x04, 0x03}},
        {"a triple spoils it", sorted("9 9 9 9 6 6 6 3"), cards("K"), {}},
        {"singles above the banker's card", sorted("9 9 9 9 A 3"), cards("K"), {}},
        {"opponent holds two cards", sorted("9 9 9 9 4 3"), cards("K Q"), {}},
        {"four singles without jokers", sorted("9 9 9 9 6 5 4 3"), cards("K"), {}},
        {"no four", sorted("9 9 6 5 4 3"), cards("K"), {}},
        {"short hand", sorted("9 9 9 9"), cards("K"), {}},
    };
    for (const FourLeadCase& c : cases) {
        CardByte result[kPlayResultSize];
        const bool played = Logic::LeadFourWithTwoSingles(c.hand.data(), count(c.hand), c.opponent.data(),
                                                          count(c.opponent), result);
        EXPECT_EQ(played, !c.expected.empty()) << c.name;
        // The six cards start at index 1 of the result. The buffer is not initialised, so it is
        // read only after a play was reported.
        EXPECT_EQ(played ? Cards(result + 1, result + 7) : Cards{}, c.expected) << c.name;
    }
}

TEST(DdzExtractors, FindJointBomb) {
    // Each list holds two sixes and two eights, so neither has a four alone but together they have
    // two.
    const Cards first = cards("6 6 8 8 3");  // 0x06 0x16 0x08 0x18 0x03
    const Cards second = {0x26, 0x36, 0x28, 0x38, 0x4E, 0x4F};
    CardByte out[4] = {};
    uint8_t outCount = 9;
    ASSERT_TRUE(Logic::FindJointBomb(first.data(), count(first), second.data(), count(second), out, outCount, 0));
    EXPECT_EQ(outCount, 4);
    EXPECT_EQ(Cards(out, out + 4), (Cards{0x06, 0x16, 0x26, 0x36}));

    // The last argument is a value the bomb must exceed: 0 finds the sixes, 6 skips them for the
    // eights, and 8 leaves nothing. The jokers in the second list do not help.
    ASSERT_TRUE(Logic::FindJointBomb(first.data(), count(first), second.data(), count(second), out, outCount, 6));
    EXPECT_EQ(Cards(out, out + 4), (Cards{0x08, 0x18, 0x28, 0x38}));
    EXPECT_FALSE(Logic::FindJointBomb(first.data(), count(first), second.data(), count(second), out, outCount, 8));
    EXPECT_EQ(outCount, 0);
    EXPECT_FALSE(Logic::FindJointBomb(first.data(), count(first), second.data(), count(second), out, outCount, 15));

    const Cards threeAces = {0x01, 0x11, 0x21};
    const Cards lastAce = {0x31, 0x03, 0x04, 0x05};
    EXPECT_FALSE(Logic::FindJointBomb(threeAces.data(), 3, lastAce.data(), 4, out, outCount, 0)); // first too short
    // With the lists swapped the same aces are found, one from the first list and three from the
    // second, so the split need not be two and two. The output runs by ascending suit and not by
    // list, which puts 0x31 last.
    ASSERT_TRUE(Logic::FindJointBomb(lastAce.data(), 4, threeAces.data(), 3, out, outCount, 0));
    EXPECT_EQ(Cards(out, out + 4), (Cards{0x01, 0x11, 0x21, 0x31}));
}

} // namespace
