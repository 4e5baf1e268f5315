// The wild-card play search, stage by stage.
#include <gtest/gtest.h>

#include <cstring>

#include "LaiZiTestSupport.h"

namespace {

using namespace lztest;
using GAME_LOGIC_LAIZIDOUDIZHU::LaiZiPlayResult;

struct SearchCase {
    const char* name;
    CardByte wild;
    Cards hand;
    Cards turn;
    Cards answer; // empty: nothing found
    // What each answer card stands for, position by position, so it has the answer's length. A
    // plain card stands for itself; in {0x1A, 0x05} read as {0x1A, 0x0A} the wild five is a ten.
    Cards change;
};

struct Search {
    bool found;
    Cards answer;
    Cards change;
};

// Runs one search into outputs filled with 0xEE, so a field the search leaves unwritten cannot
// pass for a zero. Both lists are cut by cardCount even when nothing was found, so a failed search
// has to set it to 0 as well.
Search search(const Rules& rules, const Cards& hand, const Cards& turn) {
    LaiZiPlayResult result;
    std::memset(&result, 0xEE, sizeof(result));
    CardByte change[20];
    std::memset(change, 0xEE, sizeof(change));
    // An empty turn goes in with count 0, which asks for a lead rather than an answer.
    const bool found = rules.SearchOutCard(hand.data(), count(hand), turn.data(), count(turn), result, change);
    return {found, Cards(result.cards, result.cards + result.cardCount), Cards(change, change + result.cardCount)};
}

// Every answer to a turn is also checked with the rules' own comparison,
// the turn first: the one a script asks with "lzddz_CompareCard".
void expectSearches(const SearchCase* cases, size_t caseCount) {
    for (size_t i = 0; i < caseCount; ++i) {
        const SearchCase& c = cases[i];
        // Fresh rules for each case keep one case's wild value out of the next.
        const Rules rules = withWild(c.wild);
        const Search got = search(rules, c.hand, c.turn);
        EXPECT_EQ(got.found, !c.answer.empty()) << c.name;
        EXPECT_EQ(got.answer, c.answer) << c.name << ": " << show(got.answer);
        EXPECT_EQ(got.change, c.change) << c.name << ": " << show(got.change);
        // A lead has nothing to beat. An answer is compared by its real cards, not by what they
        // stand for, so CompareCard has to find the wild reading by itself.
        if (got.found && !c.turn.empty()) {
            EXPECT_TRUE(rules.CompareCard(c.turn.data(), got.answer.data(), count(c.turn), count(got.answer)))
                << c.name << ": " << show(got.answer) << "does not beat " << show(c.turn);
        }
    }
}

// The higher joker comes first, and the order matters: the type test reads 0x4E, 0x4F as no play
// at all.
const Cards kRocket = {0x4F, 0x4E};

TEST(LaiZiSearch, BombsOnTheTableAreAnsweredFromTheHandsBlocks) {
    // Repeated ranks from cards() get the suit nibbles 0, 1, 2, 3 in turn, while a block is
    // answered highest byte first, so four nines come back as 0x39, 0x29, 0x19, 0x09. A bomb
    // without wild cards outranks a soft bomb whatever the values: four nines answer three aces
    // with a wild five.
    const SearchCase cases[] = {
        {"higher four before the wild cards", 0x05, cards("9 9 9 9 5 5 5 5 3"), cards("6 6 6 6"),
         {0x39, 0x29, 0x19, 0x09}, {0x39, 0x29, 0x19, 0x09}},
        {"the four wild cards when nothing else beats", 0x05, cards("5 5 5 5 3"), cards("6 6 6 6"),
         {0x35, 0x25, 0x15, 0x05}, {0x35, 0x25, 0x15, 0x05}},
        {"rocket without a four", 0x05, {0x4F, 0x4E, 0x04, 0x03}, cards("6 6 6 6"), kRocket, kRocket},
        {"highest four against a soft bomb", 0x05, cards("3 3 3 3 9 9 9 9 4"), cards("A A A 5"),
         {0x39, 0x29, 0x19, 0x09}, {0x39, 0x29, 0x19, 0x09}},
        {"soft bomb made with a wild card", 0x05, cards("8 8 8 5 4"), cards("7 7 7 5"),
         {0x28, 0x18, 0x05, 0x08}, {0x28, 0x18, 0x08, 0x08}},
        {"rocket against a soft bomb", 0x05, {0x4F, 0x4E, 0x04}, cards("7 7 7 5"), kRocket, kRocket},
        {"nothing beats the rocket", 0x05, cards("5 5 5 5 9 9 9 9"), kRocket, {}, {}},
    };
    expectSearches(cases, std::size(cases));
}

TEST(LaiZiSearch, PlainCardsComeFirst) {
    // With a ten in hand the wild five is not spent on beating a nine, and the lead from 5 9 9 K
    // is the pair of nines, again without the five. With wild value 0 the search takes kings as
    // plain cards, although the type test then counts them as wild.
    const SearchCase cases[] = {
        {"plain single", 0x05, cards("10 5 3"), cards("9"), {0x0A}, {0x0A}},
        {"lead from the plain cards", 0x05, cards("5 9 9 K"), {}, {0x09, 0x19}, {0x09, 0x19}},
        {"no wild value: the whole hand is plain", 0x00, {0x1D, 0x04, 0x03}, cards("Q"), {0x1D}, {0x1D}},
        {"no wild value: bombs by their blocks", 0x00, cards("K K K K 3"), cards("6 6 6 6"),
         {0x3D, 0x2D, 0x1D, 0x0D}, {0x3D, 0x2D, 0x1D, 0x0D}},
    };
    expectSearches(cases, std::size(cases));
}

TEST(LaiZiSearch, WildCardsStandForTheCardsTheyReplace) {
    // In this table a wild card's replacement has suit nibble 0 whatever its own suit: 0x15
    // standing for a king is 0x0D. A wild card played alone counts as its own value, so a five
    // does not beat a nine, even though the hand's lone five is reported as 0x03 when it leads.
    const SearchCase cases[] = {
        {"one wild card makes a pair of tens", 0x05, cards("0x1A 5 4 3"), cards("9 9"), {0x1A, 0x05},
         {0x1A, 0x0A}},
        {"a lone wild card is compared at its own value", 0x05, cards("5 8 7 4 3"), cards("9"), {}, {}},
        {"a hand of one wild card leads it", 0x05, cards("5"), {}, {0x05}, {0x03}},
        {"two wild cards make three kings", 0x05, {0x1D, 0x05, 0x15, 0x04}, cards("Q Q Q 3"),
         {0x1D, 0x05, 0x15, 0x04}, {0x1D, 0x0D, 0x0D, 0x04}},
        {"two lone wild cards are no pair of aces", 0x05, cards("5 5 4 3"), cards("K K"), {}, {}},
        {"three wild cards make a soft bomb", 0x05, cards("5 5 5 4"), cards("Q Q Q 3"),
         {0x05, 0x15, 0x25, 0x04}, {0x04, 0x04, 0x04, 0x04}},
        {"wild sixes", 0x06, cards("0x1A 6 4 3"), cards("9 9"), {0x1A, 0x06}, {0x1A, 0x0A}},
    };
    expectSearches(cases, std::size(cases));
}

// An answer made with wild cards must beat the table; one of the same value
// does not, so the search goes on to higher values and more wild cards. Wild
// cards that make up the whole answer stand for themselves.
TEST(LaiZiSearch, WildCardAnswersBeatTheTable) {
    // The table's play is taken at its best reading. J 10 9 8 with a wild five can be jack or
    // queen high, so Q J 10 8 5 merely equals it, while K Q J 10 with the five as a nine beats it.
    // Likewise {0x0D, 0x04} with wild kings is a pair of fours, which two kings beat.
    const SearchCase cases[] = {
        {"one wild king is no ace over a king", 0x0D, {0x1D, 0x06}, {0x0D}, {}, {}},
        {"nor with more small cards", 0x0D, {0x3D, 0x06, 0x05, 0x04}, {0x0D}, {}, {}},
        {"one wild king over a queen", 0x0D, {0x1D, 0x06}, cards("Q"), {0x1D}, {0x0D}},
        {"two wild aces are no two over an ace", 0x01, {0x21, 0x31, 0x06}, {0x01}, {}, {}},
        {"three wild kings over a king make a soft bomb of sixes", 0x0D, {0x1D, 0x2D, 0x3D, 0x06}, {0x0D},
         {0x1D, 0x2D, 0x3D, 0x06}, {0x06, 0x06, 0x06, 0x06}},
        {"two wild kings are no aces over kings", 0x0D, {0x2D, 0x3D, 0x06}, {0x0D, 0x1D}, {}, {}},
        {"one wild king with an ace over kings", 0x0D, {0x2D, 0x3D, 0x11}, {0x0D, 0x1D}, {0x11, 0x2D},
         {0x11, 0x01}},
        {"three wild kings as a pair of their own", 0x0D, {0x1D, 0x2D, 0x3D, 0x03}, {0x0D, 0x04},
         {0x1D, 0x2D}, {0x05, 0x05}},
        {"three wild queens are no aces over kings", 0x0C, {0x0C, 0x1C, 0x2C}, cards("K K K"), {}, {}},
        {"three wild kings over queens", 0x0D, {0x0D, 0x1D, 0x2D}, cards("Q Q Q"), {0x0D, 0x1D, 0x2D},
         {0x0D, 0x0D, 0x0D}},
        {"one wild card closing a straight the table also reads as queen high", 0x05,
         {0x1C, 0x1B, 0x1A, 0x18, 0x15, 0x03}, {0x0B, 0x0A, 0x09, 0x08, 0x05}, {}, {}},
        {"one wild card making a king-high straight over it", 0x05, {0x1D, 0x1C, 0x1B, 0x1A, 0x15, 0x03},
         {0x0B, 0x0A, 0x09, 0x08, 0x05}, {0x1D, 0x1C, 0x1B, 0x1A, 0x15}, {0x1D, 0x1C, 0x1B, 0x1A, 0x09}},
        {"two wild cards inside a queen-high straight", 0x05, {0x1C, 0x1B, 0x18, 0x15, 0x25, 0x03},
         {0x0B, 0x0A, 0x09, 0x08, 0x05}, {}, {}},
        {"a soft bomb does not answer a bomb", 0x05, {0x37, 0x27, 0x17, 0x15}, cards("6 6 6 6"), {}, {}},
        {"two wild cards make a higher soft bomb", 0x05, {0x38, 0x28, 0x15, 0x25}, cards("7 7 7 5"),
         {0x38, 0x28, 0x15, 0x25}, {0x38, 0x28, 0x08, 0x08}},
        {"three wild cards and a four over a three", 0x0D, {0x0D, 0x1D, 0x2D, 0x04}, cards("Q Q Q"),
         {0x0D, 0x1D, 0x2D, 0x04}, {0x04, 0x04, 0x04, 0x04}},
    };
    expectSearches(cases, std::size(cases));
}

TEST(LaiZiSearch, FourWildCardsAreTheLastResort) {
    // No single five beats a king, so the search ends at the bomb of four. Its changed form
    // repeats 0x05, as the wild cards stand for their own value here.
    const SearchCase cases[] = {
        {"four wild cards over a king", 0x05, cards("5 5 5 5"), cards("K"), {0x05, 0x15, 0x25, 0x35},
         {0x05, 0x05, 0x05, 0x05}},
        {"but never over the rocket", 0x05, cards("5 5 5 5"), kRocket, {}, {}},
    };
    expectSearches(cases, std::size(cases));
}

// Only the rocket beats the four wild cards, though the plain search would
// read their changed form as a bomb of kings and answer with aces.
TEST(LaiZiSearch, OnlyTheRocketAnswersTheFourWildCards) {
    // The second hand holds the aces and the rocket together, so the case also fails if the aces
    // are chosen first.
    const SearchCase cases[] = {
        {"a bomb of aces does not answer", 0x05, cards("A A A A 3"), cards("5 5 5 5"), {}, {}},
        {"the rocket does", 0x05, {0x4F, 0x4E, 0x01, 0x11, 0x21, 0x31}, cards("5 5 5 5"), kRocket, kRocket},
    };
    expectSearches(cases, std::size(cases));
}

TEST(LaiZiSearch, OversizedListsFindNothing) {
    const Rules rules = withWild(0x05);
    // One card more than the 20 that fit the change buffer in search(). Sevens would beat the
    // three below, so the length alone is what makes that search fail.
    const Cards tooLong(21, 0x07);
    const Search byHand = search(rules, tooLong, cards("3"));
    EXPECT_FALSE(byHand.found);
    // An empty answer shows that the refusal also replaced the 0xEE fill in cardCount.
    EXPECT_TRUE(byHand.answer.empty());
    EXPECT_FALSE(search(rules, cards("9"), tooLong).found);
}

} // namespace
