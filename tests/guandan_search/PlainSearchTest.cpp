/*
 * Checks the searches that look for one kind of play without using wild cards: runs, triples with
 * a pair, and straight flushes. Each case gives a hand and a bound, and expects the lowest play
 * above that bound, or nothing. Hands are passed as written, without sorting, while the answers
 * are compared in their exact order, highest rank first. The fixture's Checked also makes sure
 * that the record is zero after the play.
 */
#include "SearchTestSupport.h"

namespace {

struct PlainCase {
    const char* name;
    Cards hand;
    // Zero sets no lower limit. The ace is value 1 but ranks above the king, so a run or straight
    // flush bound of 1 leaves nothing to find, while a triple of aces is still beaten by the level
    // triple.
    uint8_t bound; // the top value to beat, or the triple card
    Cards expected; // empty: nothing found
};

class PlainSearch : public PlaySearchTest {
protected:
    // Both searches run through here share this signature, so one table and loop serve them;
    // SearchRun also takes a type and has its own loop.
    void ExpectAll(const std::vector<PlainCase>& cases, bool (CGuanDanGameLogic::*search)(const CardByte*, uint8_t,
                                                                                      uint8_t, PlayResult&) const)
    {
        for (const PlainCase& c : cases) {
            PlayResult play{};
            EXPECT_EQ(Checked((logic.*search)(c.hand.data(), Count(c.hand), c.bound, play), play), c.expected)
                << c.name;
        }
    }
};

TEST_F(PlainSearch, RunsAreTheLowestAboveTheTop)
{
    struct Case {
        const char* name;
        Cards hand;
        uint8_t top;
        uint8_t type;
        Cards expected;
    };
    const Cards smallStraights{0x03, 0x14, 0x05, 0x06, 0x07, 0x08, 0x0D};
    // The bound is compared with the highest card of the run: 3 to 7 does not beat a top of 7, so
    // the answer is 4 to 8. A straight must not be of one colour: with 0x06 in hand it replaces
    // 0x36, and without a spare card nothing is found. The level 2 fills its low place in ace to
    // 5, yet is listed first because it ranks highest.
    const Case cases[] = {
        {"lowest straight", smallStraights, 0, kTypeStraight, {0x07, 0x06, 0x05, 0x14, 0x03}},
        {"straight above 7", smallStraights, 7, kTypeStraight, {0x08, 0x07, 0x06, 0x05, 0x14}},
        {"nothing tops the ace", smallStraights, 1, kTypeStraight, {}},
        {"10 to ace above a king", {0x0A, 0x1B, 0x0C, 0x0D, 0x01}, 13, kTypeStraight, {0x01, 0x0D, 0x0C, 0x1B, 0x0A}},
        {"ace to 5 with the level 2 at its value", {0x01, 0x12, 0x03, 0x04, 0x05}, 0, kTypeStraight,
         {0x12, 0x01, 0x05, 0x04, 0x03}},
        {"one colour traded for a straight", {0x33, 0x34, 0x35, 0x36, 0x37, 0x06}, 0, kTypeStraight,
         {0x37, 0x06, 0x35, 0x34, 0x33}},
        {"a lone straight flush is no straight", {0x33, 0x34, 0x35, 0x36, 0x37}, 0, kTypeStraight, {}},
        {"tube queen to ace", {0x0C, 0x1C, 0x0D, 0x1D, 0x01, 0x11, 0x05}, 0, kTypeTube,
         {0x11, 0x01, 0x1D, 0x0D, 0x1C, 0x0C}},
        {"tube takes colours 3 and 0 first", {0x03, 0x13, 0x33, 0x04, 0x14, 0x05, 0x25}, 0, kTypeTube,
         {0x25, 0x05, 0x14, 0x04, 0x33, 0x03}},
        {"plate", {0x06, 0x16, 0x26, 0x07, 0x17, 0x27, 0x09}, 0, kTypePlate, {0x27, 0x17, 0x07, 0x26, 0x16, 0x06}},
        {"plate at or below the top", {0x06, 0x16, 0x26, 0x07, 0x17, 0x27, 0x09}, 7, kTypePlate, {}},
        {"a straight flush is not a run type", {0x33, 0x34, 0x35, 0x36, 0x37}, 0, kTypeStraightFlush, {}},
    };
    for (const Case& c : cases) {
        PlayResult play{};
        EXPECT_EQ(Checked(logic.SearchRun(c.hand.data(), Count(c.hand), c.top, c.type, play), play), c.expected)
            << c.name;
    }
}

TEST_F(PlainSearch, TriplesWithPairBeatTheTripleCard)
{
    // With the bound at 4 the threes cannot be the triple, so the tens are, and two of the threes
    // become the pair because they are lower than the nines. The answer is ordered by rank and not
    // by role, so a pair of aces comes before a triple of sevens.
    const Cards twoTriples{0x03, 0x13, 0x23, 0x09, 0x19, 0x0A, 0x1A, 0x2A};
    ExpectAll(
        {
            {"lowest triple, lowest pair", twoTriples, 0, {0x19, 0x09, 0x23, 0x13, 0x03}},
            {"a triple too low becomes the pair", twoTriples, 0x04, {0x2A, 0x1A, 0x0A, 0x13, 0x03}},
            {"the level triple beats an ace triple", {0x02, 0x12, 0x32, 0x05, 0x15}, 0x01,
             {0x32, 0x12, 0x02, 0x15, 0x05}},
            {"the ace triple after the king", {0x01, 0x11, 0x21, 0x06, 0x16}, 0x0D, {0x21, 0x11, 0x01, 0x16, 0x06}},
            {"the ace as the pair", {0x07, 0x17, 0x27, 0x01, 0x11}, 0, {0x11, 0x01, 0x27, 0x17, 0x07}},
            {"bombs are not split", {0x05, 0x15, 0x25, 0x35, 0x09, 0x19}, 0, {}},
            {"no triple high enough", twoTriples, 0x0A, {}},
        },
        &CGuanDanGameLogic::SearchTripleWithPair);
}

TEST_F(PlainSearch, StraightFlushesAreTheLowestAboveTheTop)
{
    // A single straight flush with top 9, so a bound of 8 finds it and a bound of 9 does not; the
    // 3 belongs to no run.
    const Cards hearts{0x15, 0x16, 0x17, 0x18, 0x19, 0x03};
    ExpectAll(
        {
            {"lowest", hearts, 0, {0x19, 0x18, 0x17, 0x16, 0x15}},
            {"above 8", hearts, 8, {0x19, 0x18, 0x17, 0x16, 0x15}},
            {"not above its own top", hearts, 9, {}},
            {"ace high above a king", {0x3A, 0x3B, 0x3C, 0x3D, 0x31}, 13, {0x31, 0x3D, 0x3C, 0x3B, 0x3A}},
            {"nothing tops the ace", {0x3A, 0x3B, 0x3C, 0x3D, 0x31}, 1, {}},
            {"lower colour index first", {0x15, 0x16, 0x17, 0x18, 0x19, 0x05, 0x06, 0x07, 0x08, 0x09}, 0,
             {0x09, 0x08, 0x07, 0x06, 0x05}},
        },
        &CGuanDanGameLogic::SearchStraightFlush);
}

} // namespace
