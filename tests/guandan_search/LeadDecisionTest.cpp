/*
 * Checks which play the game logic chooses when it has the lead, given its hand and the number of
 * cards an opponent holds. Most tests go through LeadAgainst, which sorts the hand, requires a
 * lead to be found and returns it sorted, so the case tables can list cards in any order. The
 * cases sit on both sides of the opponent counts where the choice changes. Only the test of high
 * leads scripts the random source, since its answer depends on a draw.
 */
#include "SearchTestSupport.h"

namespace {

class LeadDecision : public PlaySearchTest {
protected:
    // The hand must not be empty, as a search that finds no lead fails the test here.
    Cards LeadAgainst(const Cards& hand, uint8_t opponentCount)
    {
        PlayResult play{};
        const Cards sorted = Sorted(hand);
        EXPECT_TRUE(logic.SearchOutCardActive(sorted.data(), Count(sorted), 0, opponentCount, play));
        return Sorted(Checked(true, play));
    }
};

struct LeadDecisionCase {
    const char* name;
    Cards hand;
    uint8_t opponentCount;
    Cards expected;
};

TEST_F(LeadDecision, FinishesOrPlansTheHand)
{
    // Each of these hands is one bomb and one other play, and is tried with a near and a far
    // opponent: the bomb goes first when the opponent is close, and is kept for later otherwise.
    // For the jokers the change falls between 6 and 7 cards. In the third hand the two wild cards
    // 0x22 join four sixes in a bomb of six.
    const Cards jokersAndPair{0x4F, 0x4F, 0x4E, 0x4E, 0x09, 0x19};
    const Cards bombAndTriple{0x07, 0x17, 0x27, 0x37, 0x07, 0x17, 0x0A, 0x1A, 0x2A};
    const Cards wildBombAndPair{0x22, 0x22, 0x06, 0x16, 0x26, 0x36, 0x08, 0x18};
    const LeadDecisionCase cases[] = {
        {"a bomb is led whole", {0x05, 0x15, 0x25, 0x35}, 9, {0x05, 0x15, 0x25, 0x35}},
        {"a straight is led whole", {0x03, 0x14, 0x05, 0x06, 0x07}, 9, {0x03, 0x14, 0x05, 0x06, 0x07}},
        {"a single is led whole", {0x0D}, 9, {0x0D}},
        {"four jokers when the opponent is close", jokersAndPair, 6, {0x4F, 0x4F, 0x4E, 0x4E}},
        {"the pair first otherwise", jokersAndPair, 7, {0x09, 0x19}},
        {"a long bomb when the opponent is close", bombAndTriple, 3, {0x07, 0x17, 0x27, 0x37, 0x07, 0x17}},
        {"the triple first otherwise", bombAndTriple, 9, {0x0A, 0x1A, 0x2A}},
        {"a long bomb with both wild cards", wildBombAndPair, 5, {0x22, 0x22, 0x06, 0x16, 0x26, 0x36}},
        {"the rest before the wild bomb", wildBombAndPair, 8, {0x08, 0x18}},
        {"the lower bomb when only bombs are left", {0x05, 0x15, 0x25, 0x35, 0x09, 0x19, 0x29, 0x39}, 9,
         {0x05, 0x15, 0x25, 0x35}},
    };
    for (const LeadDecisionCase& c : cases) {
        EXPECT_EQ(LeadAgainst(c.hand, c.opponentCount), Sorted(c.expected)) << c.name;
    }
}

TEST_F(LeadDecision, OfTwoFinishingPlaysAvoidsTheOpponentsSize)
{
    // A pair and a triple with pair finish the hand: the pair goes first,
    // unless the opponent holds two cards.
    const Cards pairAndFull{0x03, 0x13, 0x09, 0x19, 0x29, 0x0B, 0x1B};
    EXPECT_EQ(LeadAgainst(pairAndFull, 8), Sorted({0x03, 0x13}));
    // Two cards could answer a pair and end the game, but cannot follow a play of five.
    EXPECT_EQ(LeadAgainst(pairAndFull, 2), Sorted({0x09, 0x19, 0x29, 0x0B, 0x1B}));
    // Two pairs: the lower goes first.
    const Cards twoPairs{0x03, 0x13, 0x0B, 0x1B};
    EXPECT_EQ(LeadAgainst(twoPairs, 3), Sorted({0x03, 0x13}));
}

TEST_F(LeadDecision, SmallLeadsComeFromOutsideTheBombs)
{
    // The first two hands both hold a straight, and only one leads it: 10 to ace is headed by
    // value 1 and passes as low, while 6 to 10 is passed over for the single 3. The same four
    // singles then give the king or the 3, depending on whether the opponent is down to one card.
    const LeadDecisionCase cases[] = {
        {"an ace-headed straight counts as low", {0x0A, 0x1B, 0x0C, 0x0D, 0x01, 0x04, 0x07, 0x08}, 5,
         {0x0A, 0x1B, 0x0C, 0x0D, 0x01}},
        {"a high straight gives way to the lowest single", {0x06, 0x17, 0x08, 0x09, 0x0A, 0x03, 0x0C, 0x0D}, 5, {0x03}},
        {"a low pair outside the bomb", {0x05, 0x15, 0x25, 0x35, 0x07, 0x17, 0x0D, 0x4F}, 5, {0x07, 0x17}},
        {"the highest single against a last card", {0x03, 0x08, 0x0B, 0x0D}, 1, {0x0D}},
        {"the lowest single otherwise", {0x03, 0x08, 0x0B, 0x0D}, 5, {0x03}},
        {"a lone single is no small lead", {0x04, 0x05, 0x15, 0x25, 0x35, 0x4F, 0x4E}, 5, {0x04}},
    };
    for (const LeadDecisionCase& c : cases) {
        EXPECT_EQ(LeadAgainst(c.hand, c.opponentCount), Sorted(c.expected)) << c.name;
    }
}

TEST_F(LeadDecision, DrawsAmongTheHighLeadsFound)
{
    // A high straight and a big pair are counted; the draw picks one of the two.
    const Cards hand{0x09, 0x1A, 0x0B, 0x0C, 0x0D, 0x01, 0x11, 0x4E};
    struct Case {
        int draw;
        Cards expected;
    };
    // With two leads counted, the draw acts by its remainder by two: 0 and 4 pick the straight, 3
    // leaves 1 and picks the aces.
    const Case cases[] = {{0, {0x09, 0x1A, 0x0B, 0x0C, 0x0D}}, {3, {0x01, 0x11}}, {4, {0x09, 0x1A, 0x0B, 0x0C, 0x0D}}};
    for (const Case& c : cases) {
        // A new script for each case keeps one case's draw from serving the next.
        ScriptedDraws draws({c.draw});
        gamerandom::ScopedRandomSource scope(draws);
        EXPECT_EQ(LeadAgainst(hand, 1), Sorted(c.expected)) << "draw " << c.draw;
        EXPECT_TRUE(draws.draws.empty());
        EXPECT_TRUE(draws.seeds.empty()) << "no reseeding";
    }
}

TEST_F(LeadDecision, AnEmptyHandHasNothingToLead)
{
    PlayResult play{};
    // Called directly because LeadAgainst expects success. The null list is allowed only because
    // its count is zero, so the search must return before reading a card.
    EXPECT_FALSE(logic.SearchOutCardActive(nullptr, 0, 0, 5, play));
    EXPECT_EQ(play.count, 0);
}

} // namespace
