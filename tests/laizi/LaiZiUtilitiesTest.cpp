// Removal, straights, shuffles and small card operations.
#include <gtest/gtest.h>

#include <algorithm>

#include "LaiZiTestSupport.h"

namespace {

using namespace lztest;
using ddztest::ScriptedRandom;

TEST(LaiZiUtilities, RemoveCard) {
    Cards hand = cards("3 4 5 6");
    // The hand holds one 0x04 and two are asked for. Removal is all or nothing: the four that
    // could be found must stay as well.
    const Cards twice = {0x04, 0x04};
    EXPECT_FALSE(Rules::RemoveCard(twice.data(), count(twice), hand.data(), count(hand)));
    EXPECT_EQ(hand, cards("3 4 5 6"));

    const Cards four = {0x04};
    ASSERT_TRUE(Rules::RemoveCard(four.data(), 1, hand.data(), count(hand)));
    // The remaining cards close up in their old order. The vector keeps its four entries, so the
    // caller has to count one card fewer.
    EXPECT_EQ(Cards(hand.begin(), hand.begin() + 3), (Cards{0x03, 0x05, 0x06}));

    Cards tooLong(21, 0x07);
    EXPECT_FALSE(Rules::RemoveCard(four.data(), 1, tooLong.data(), count(tooLong)));
    Cards deck(54);
    for (int i = 0; i < 54; ++i) {
        // Plain numbers 1 to 54 rather than real card codes; removal here goes by the byte alone.
        deck[i] = static_cast<CardByte>(i + 1);
    }
    const Cards last = {54};
    EXPECT_TRUE(Rules::RemoveCardFromDeck(last.data(), 1, deck.data(), count(deck)));
}

struct LineCase {
    const char* name;
    Cards hand;
    Cards expected;
};

TEST(LaiZiUtilities, GetAllLineCard) {
    // The first hand has no eight, so it splits into K to 9 and 7 to 3, each just the five cards a
    // straight needs. Of two nines the higher byte, 0x19, is used.
    const LineCase cases[] = {
        {"two straights", cards("K Q J 10 9 7 6 5 4 3"), sorted("K Q J 10 9 7 6 5 4 3")},
        {"a repeated nine stays behind", cards("10 9 9 8 7 6"), {0x0A, 0x19, 0x08, 0x07, 0x06}},
        {"twos and jokers only", {0x02, 0x12, 0x22, 0x4E, 0x4F}, {}},
        {"too few cards", cards("7 6 5 4"), {}},
        {"too many cards", Cards(21, 0x07), {}},
    };
    for (const LineCase& c : cases) {
        CardByte out[20] = {};
        // A wrong count to start with, so GetAllLineCard must set it even when it finds no
        // straight.
        uint8_t outCount = 99;
        Rules::GetAllLineCard(c.hand.data(), count(c.hand), out, outCount);
        EXPECT_EQ(Cards(out, out + outCount), c.expected) << c.name;
    }
}

TEST(LaiZiUtilities, RandCardListDrawsFromTheFrontOfTheDeck) {
    ScriptedRandom random;
    gamerandom::ScopedRandomSource scope(random);
    // Five zero draws for five cards: 0x01 goes first, then 0x05 moves to the front and is drawn
    // next, followed by 0x04. The pool is therefore the first five cards of the deck, not all 54.
    random.draws = {0, 0, 0, 0, 0};
    CardByte out[5] = {};
    Rules::RandCardList(out, 5);
    // Each draw takes the first remaining card and puts the last in its place.
    EXPECT_EQ(Cards(out, out + 5), (Cards{0x01, 0x05, 0x04, 0x03, 0x02}));

    Cards shuffled(54);
    Rules::RandCardList(shuffled.data(), 54);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_TRUE(std::adjacent_find(shuffled.begin(), shuffled.end()) == shuffled.end());
    EXPECT_EQ(shuffled.front(), 0x01);
    EXPECT_EQ(shuffled.back(), 0x4F);

    // Counts outside 1 .. 54 are refused.
    CardByte untouched[2] = {0xEE, 0xEE};
    Rules::RandCardList(untouched, 0);
    Rules::RandCardList(untouched, 55);
    EXPECT_EQ(untouched[0], 0xEE);
}

TEST(LaiZiUtilities, RandShortDeckHandDrawsTheWholeShortDeck) {
    ScriptedRandom random;
    gamerandom::ScopedRandomSource scope(random);
    // One draw more than needed, so the single one left proves that exactly 38 were used, although
    // the hand keeps 17 cards.
    random.draws.assign(39, 0);
    CardByte out[17] = {};
    Rules::RandShortDeckHand(out);
    EXPECT_EQ(random.draws.size(), 1u); // 38 draws for 17 cards
    EXPECT_EQ(Cards(out, out + 17), (Cards{0x01, 0x3D, 0x3C, 0x3B, 0x3A, 0x2D, 0x2C, 0x2B, 0x2A, 0x1D, 0x1C, 0x1B,
                                           0x1A, 0x0D, 0x0C, 0x0B, 0x0A}));
}

TEST(LaiZiUtilities, RandomWildValueAndCard) {
    ScriptedRandom random;
    gamerandom::ScopedRandomSource scope(random);
    Rules rules;
    // A wild card is drawn modulo 52, which leaves out the jokers, and RandCard modulo 54, which
    // includes them: 53 gives 0x4F, and 67 % 54 = 13 gives 0x11.
    random.draws = {30, 65, 53, 54 + 13};
    rules.RandLaiZiCard();
    EXPECT_EQ(rules.GetLaiZiValue(), 5); // card 30 is 0x25
    rules.RandLaiZiCard();
    EXPECT_EQ(rules.GetLaiZiValue(), 1); // 65 % 52 = 13, the ace 0x11
    EXPECT_EQ(Rules::RandCard(), 0x4F);
    EXPECT_EQ(Rules::RandCard(), 0x11);
}

TEST(LaiZiUtilities, SmallCardOperations) {
    EXPECT_TRUE(Rules::IsValidCard(0x3D));
    EXPECT_TRUE(Rules::IsValidCard(0x4E));
    EXPECT_FALSE(Rules::IsValidCard(0x0E));
    EXPECT_FALSE(Rules::IsValidCard(0x41));
    EXPECT_EQ(Rules::GetCardColor(0x2B), 0x20);
    // Type 11 adds the bit 0x800 to the set, while the invalid type 0 below empties the whole set.
    EXPECT_EQ(Rules::AddCardType(0x80, 11), 0x880u);
    EXPECT_EQ(Rules::AddCardType(0x80, 0), 0u);
}

} // namespace
