// Play listings (all plays, beating plays) and the hand evaluator.
#include <gtest/gtest.h>

#include <memory>

#include "DdzTestSupport.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

// Both helpers fill the one table the fixture owns and return a reference to it, so every result
// in a test aliases the same storage. Check one listing before asking for the next. The tests also
// rely on a listing replacing whatever the table held before.
class DdzListings : public ::testing::Test {
protected:
    PlayTable& all(const Cards& hand) {
        Logic::ListAllPlays(hand.data(), count(hand), *table_);
        return *table_;
    }
    PlayTable& beating(const Cards& hand, const Cards& turn) {
        Logic::ListBeatingPlays(hand.data(), count(hand), turn.data(), count(turn), *table_);
        return *table_;
    }
    // Sums over all groups, so a zero total proves that nothing was listed under any type, which a
    // look at one named group could not.
    static int total(const PlayTable& table) {
        int entries = 0;
        for (const PlayGroup& group : table.groups) {
            entries += group.count;
        }
        return entries;
    }

    std::unique_ptr<PlayTable> table_ = std::make_unique<PlayTable>();
};

// Not every window of the run is listed. From 9 down to 3 the prefixes 9-5 and 9-4 come first,
// then the suffixes 7-3, 8-3 and 9-3. The middle window 8-4 is absent, and the full run appears
// once, among the suffixes.
TEST_F(DdzListings, StraightGivesTopPrefixesThenBottomSuffixes) {
    const PlayTable& table = all(sorted("3 4 5 6 7 8 9"));
    EXPECT_EQ(entries(table, Straight),
              (std::vector<Cards>{sorted("9 8 7 6 5"), sorted("9 8 7 6 5 4"), sorted("7 6 5 4 3"),
                                  sorted("8 7 6 5 4 3"), sorted("9 8 7 6 5 4 3")}));
    EXPECT_EQ(entries(table, Single).size(), 7u);
    EXPECT_EQ(table.groups[Straight].type, Straight);
    // A group without entries keeps type 0, so the type also tells whether the group was filled.
    EXPECT_EQ(table.groups[Pair].type, 0);
}

TEST_F(DdzListings, PairStraightsAndPlanes) {
    const PlayTable& pairs = all(sorted("3 3 4 4 5 5 6 6"));
    EXPECT_EQ(entries(pairs, PairStraight),
              (std::vector<Cards>{sorted("6 6 5 5 4 4"), sorted("5 5 4 4 3 3"), sorted("6 6 5 5 4 4 3 3")}));
    EXPECT_EQ(entries(pairs, Pair).size(), 4u);

    // This refills the table that pairs refers to, so the checks on pairs have to stay above this
    // line.
    const PlayTable& planes = all(sorted("K K K K 4 4 4 3 3 3 8 7"));
    EXPECT_EQ(entries(planes, TripleStraight), (std::vector<Cards>{sorted("4 4 4 3 3 3")}));
    EXPECT_EQ(entries(planes, Bomb), (std::vector<Cards>{sorted("K K K K")}));
    EXPECT_EQ(entries(planes, Triple).size(), 3u); // the four gives a triple too
    // Triples with singles leave the bomb alone: each triple with each
    // other card, then the plane with both.
    EXPECT_EQ(entries(planes, TripleWithSingle),
              (std::vector<Cards>{{0x24, 0x14, 0x04, 0x08}, {0x24, 0x14, 0x04, 0x07}, {0x23, 0x13, 0x03, 0x08},
                                  {0x23, 0x13, 0x03, 0x07}, {0x24, 0x14, 0x04, 0x23, 0x13, 0x03, 0x08, 0x07}}));
    // The only lone pairs would have to come out of the four kings or out of the other triple, and
    // this listing takes neither as an attachment.
    EXPECT_TRUE(entries(planes, TripleWithPair).empty());
}

TEST_F(DdzListings, TriplesWithPairsMayBreakAFour) {
    const PlayTable& table = all(sorted("K K K K 4 4 4 3 3 3 8 8 7 7"));
    const std::vector<Cards> withPairs = entries(table, TripleWithPair);
    // KKK, 444, 333 each with 88 and 77, then 444 333 with both pairs.
    ASSERT_EQ(withPairs.size(), 7u);
    // Three of the four kings form the triple and 0x0D stays behind. Three triples times two pairs
    // make entries 0 to 5, which puts the plane at index 6.
    EXPECT_EQ(withPairs[0], (Cards{0x3D, 0x2D, 0x1D, 0x18, 0x08}));
    EXPECT_EQ(withPairs[6], (Cards{0x24, 0x14, 0x04, 0x23, 0x13, 0x03, 0x18, 0x08, 0x17, 0x07}));
}

TEST_F(DdzListings, PlanesNeverStartWithTwos) {
    const PlayTable& table = all(sorted("2 2 2 A A A K K K 5 4 3"));
    const std::vector<Cards> withSingles = entries(table, TripleWithSingle);
    // Three triples with three cards each, then the plane AAA KKK (the walk
    // skips 222) with every two of the three cards.
    ASSERT_EQ(withSingles.size(), 9u + 3u);
    for (const Cards& entry : withSingles) {
        // A single triple with its card has four cards, so anything longer is a plane, and its
        // first card must be an ace.
        if (entry.size() > 4) {
            EXPECT_EQ(Logic::GetCardLogicValue(entry[0]), 14);
        }
    }
}

TEST_F(DdzListings, GroupsStopAt127Entries) {
    // Four consecutive triples and eight other cards give 186 triples with
    // singles; the first 127 are kept in order.
    const Cards hand = sorted("3 3 3 4 4 4 5 5 5 6 6 6 7 8 9 10 J Q K A");
    const PlayTable& table = all(hand);
    const PlayGroup& group = table.groups[TripleWithSingle];
    // Asserted rather than expected, because the reads below go up to index 126 and mean something
    // only when all 127 entries exist.
    ASSERT_EQ(group.count, PlayGroup::kEntryLimit);
    EXPECT_EQ(Cards(group.cards[0], group.cards[0] + 4), (Cards{0x26, 0x16, 0x06, 0x01}));
    // Four triples times eight cards fill entries 0 to 31. The four-triple plane takes any four of
    // the eight cards, 70 ways, and fills 32 to 101. Three-triple planes with three cards start at
    // 102, and the limit cuts them off after 25 entries.
    EXPECT_EQ(group.lengths[31], 4);
    EXPECT_EQ(group.lengths[32], 16); // the four-triple plane starts
    EXPECT_EQ(group.lengths[102], 12); // then the three-triple planes
    EXPECT_EQ(group.lengths[126], 12);
}

// One row checks one group only; entries that the same call puts in other groups go unchecked. The
// expected list is compared in order, so a change in listing order fails as well.
struct BeatCase {
    const char* name;
    Cards hand;
    Cards turn;
    int group;
    std::vector<Cards> expected;
};

// Attachments follow different rules by type. A triple with a single may break another triple (777
// takes each 6) but takes no king from the four. A triple with a pair does take 33 out of 3333. A
// four with singles needs two different faces: K, 8, 8 and 7 give six combinations, and dropping 8
// 8 leaves the five listed. Bombs start with the rocket, and a four below the turn, such as 5555
// against 7777, is left out.
TEST_F(DdzListings, BeatingPlaysByTurnType) {
    const BeatCase cases[] = {
        {"singles above a two", cards("bj sj 2 A 5 5 5 5 3"), {0x12}, Single, {{0x4F}, {0x4E}}},
        {"bombs against a two", cards("bj sj 2 A 5 5 5 5 3"), {0x12}, Bomb,
         {{0x4F, 0x4E}, {0x35, 0x25, 0x15, 0x05}}},
        {"pairs", cards("9 9 9 7 7 4 4"), cards("5 5"), Pair, {{0x29, 0x19}, {0x17, 0x07}}},
        {"triples", cards("9 9 9 7 7 7 4 4 4"), cards("5 5 5"), Triple, {{0x29, 0x19, 0x09}, {0x27, 0x17, 0x07}}},
        {"straight windows from the top", cards("4 5 6 7 8 9 10"), sorted("7 6 5 4 3"), Straight,
         {sorted("10 9 8 7 6"), sorted("9 8 7 6 5"), sorted("8 7 6 5 4")}},
        {"a run of another length", cards("4 5 6 7 8 9"), sorted("8 7 6 5 4 3"), Straight,
         {sorted("9 8 7 6 5 4")}},
        {"pair straight windows", cards("7 7 6 6 5 5 4 4"), sorted("5 5 4 4 3 3"), PairStraight,
         {sorted("7 7 6 6 5 5"), sorted("6 6 5 5 4 4")}},
        {"plane", cards("8 8 8 7 7 7 6 6 6"), sorted("5 5 5 4 4 4"), TripleStraight,
         {sorted("8 8 8 7 7 7"), sorted("7 7 7 6 6 6")}},
        {"triple with any other card", cards("7 7 7 6 6 6 9 K K K K"), sorted("5 5 5 3"), TripleWithSingle,
         {{0x27, 0x17, 0x07, 0x09}, {0x27, 0x17, 0x07, 0x26}, {0x27, 0x17, 0x07, 0x16}, {0x27, 0x17, 0x07, 0x06},
          {0x26, 0x16, 0x06, 0x09}, {0x26, 0x16, 0x06, 0x27}, {0x26, 0x16, 0x06, 0x17}, {0x26, 0x16, 0x06, 0x07}}},
        {"triple with pairs, a four gives a pair", cards("7 7 7 8 8 9 9 3 3 3 3"), sorted("5 5 5 3 3"),
         TripleWithPair,
         {{0x27, 0x17, 0x07, 0x19, 0x09}, {0x27, 0x17, 0x07, 0x18, 0x08}, {0x27, 0x17, 0x07, 0x33, 0x23}}},
        {"four with two different faces", cards("9 9 9 9 8 8 7 K"), sorted("5 5 5 5 3 4"), FourWithSingles,
         {{0x39, 0x29, 0x19, 0x09, 0x0D, 0x18}, {0x39, 0x29, 0x19, 0x09, 0x0D, 0x08},
          {0x39, 0x29, 0x19, 0x09, 0x0D, 0x07}, {0x39, 0x29, 0x19, 0x09, 0x18, 0x07},
          {0x39, 0x29, 0x19, 0x09, 0x08, 0x07}}},
        {"four with two pairs", cards("9 9 9 9 8 8 7 7 K"), sorted("5 5 5 5 3 3 4 4"), FourWithPairs,
         {{0x39, 0x29, 0x19, 0x09, 0x18, 0x08, 0x17, 0x07}}},
        {"higher bombs and the rocket", cards("bj sj 9 9 9 9 5 5 5 5"), cards("7 7 7 7"), Bomb,
         {{0x4F, 0x4E}, {0x39, 0x29, 0x19, 0x09}}},
    };
    for (const BeatCase& c : cases) {
        EXPECT_EQ(entries(beating(c.hand, c.turn), c.group), c.expected) << c.name;
    }
}

TEST_F(DdzListings, PlaneWithSinglesAboveTheTurn) {
    const PlayTable& table = beating(cards("2 2 2 A A A K K K 3 4"), sorted("4 4 4 3 3 3 5 6"));
    const std::vector<Cards> planes = entries(table, TripleWithSingle);
    // Twos cannot extend the run but may be attached, even two of them together. Five spare cards
    // taken two at a time give ten entries, the first of which carries 0x22 and 0x12.
    ASSERT_EQ(planes.size(), 10u); // A-K plane with every two of 2 2 2 4 3
    EXPECT_EQ(planes.front(), (Cards{0x21, 0x11, 0x01, 0x2D, 0x1D, 0x0D, 0x22, 0x12}));
}

// Covers the inputs that must list nothing: a turn that cannot be beaten, two cards that form no
// play, and a hand of 21 cards, one more than the largest hand accepted, for both listing calls.
TEST_F(DdzListings, NothingBeatsTheRocketOrAnInvalidTurn) {
    const Cards hand = cards("bj sj 9 9 9 9 5");
    EXPECT_EQ(total(beating(hand, {0x4F, 0x4E})), 0);
    EXPECT_EQ(total(beating(hand, cards("3 5"))), 0);
    EXPECT_EQ(total(beating(Cards(21, 0x05), cards("3"))), 0);
    EXPECT_EQ(total(all(Cards(21, 0x05))), 0);
}

// The sequence is that of a recursive swap permutation, not a sorted one: 0321 comes before 0312.
// It matters because ties between orders go to the earliest, so another sequence could change
// which lone cards are reported.
TEST(DdzEvaluation, ExtractorOrders) {
    uint8_t items[4] = {0, 1, 2, 3};
    uint8_t output[96] = {};
    uint8_t orders = 0;
    Logic::PermuteExtractorOrders(items, 0, 4, output, orders);
    ASSERT_EQ(orders, 24);
    const char* expected[] = {"0123", "0132", "0213", "0231", "0321", "0312", "1023", "1032",
                              "1203", "1230", "1320", "1302", "2103", "2130", "2013", "2031",
                              "2301", "2310", "3120", "3102", "3210", "3201", "3021", "3012"};
    for (int i = 0; i < 24; ++i) {
        std::string order;
        for (int k = 0; k < 4; ++k) {
            // Each order takes four consecutive bytes, so order i starts at 4 * i and the 24
            // orders fill the 96 bytes exactly.
            order += static_cast<char>('0' + output[4 * i + k]);
        }
        EXPECT_EQ(order, expected[i]);
    }
}

// A lower score is better. It starts from the lone cards left after the play and adds a penalty
// when the play breaks up something useful; an empty or oversized hand gives 25.
struct ScoreCase {
    const char* name;
    Cards hand;
    Cards play;
    int score;
};

// Playing 9 from 3 3 4 5 6 7 9 scores 1, since taking the straight first leaves one 3 while taking
// the pair first would leave four cards. Penalties show as the gap to the lone count: 8 8 out of 8
// 8 8 3 3 K leaves 8 and K but scores 4. When the third 8 completes a straight, only the 3 is lone
// and the score is 1. Attaching an ace leaves no lone card yet scores 3.
TEST(DdzEvaluation, Scores) {
    const ScoreCase cases[] = {
        {"empty hand", {}, {}, 25},
        {"oversized hand", Cards(21, 0x05), {}, 25},
        {"pairs and straights only", sorted("3 3 4 4 5 5 9 9 9 9"), {}, 0},
        {"five lone cards", sorted("3 5 7 9 J"), {}, 5},
        {"best of the orders", sorted("3 3 4 5 6 7 9"), cards("9"), 1},
        {"whole hand", sorted("3 5 7"), sorted("7 5 3"), 0},
        {"ace as an attachment", sorted("5 5 5 A 3 3"), cards("5 5 5 A"), 3},
        {"pair broken out of a triple", sorted("8 8 8 3 3 K"), cards("8 8"), 4},
        {"pair of a triple a straight needs", sorted("8 8 8 9 10 J Q 3"), cards("8 8"), 1},
        {"pair breaking a bomb", sorted("9 9 9 9 5"), cards("9 9"), 25},
        {"straight using one bomb card", sorted("9 9 9 9 8 7 6 5 K"), sorted("9 8 7 6 5"), 3},
        {"straight using a bomb and a triple", sorted("9 9 9 9 8 8 8 7 6 5"), sorted("9 8 7 6 5"), 25},
        {"straight using two bombs", sorted("9 9 9 9 8 8 8 8 7 6 5"), sorted("9 8 7 6 5"), 20},
        {"the bomb itself", sorted("9 9 9 9 5"), cards("9 9 9 9"), 1},
        {"a two beside a bomb of twos", sorted("2 2 2 2 5"), cards("2"), 1},
    };
    for (const ScoreCase& c : cases) {
        EXPECT_EQ(Logic::EvaluatePlay(c.hand.data(), count(c.hand), c.play.data(), count(c.play), nullptr), c.score)
            << c.name;
    }
}

// The extraction orders taken literally: each extractor over a fresh copy,
// its cards removed, then the lone cards counted.
Cards referenceLoneCards(const Cards& rest, const uint8_t (&order)[4]) {
    using Extract = void (*)(const CardByte*, uint8_t, CardByte*, uint8_t&);
    // The position in this array is the number used in the orders: 0 bombs, 1 straights, 2
    // triples, 3 pairs. Reordering it would compare against different extraction orders.
    const Extract extractors[] = {&Logic::GetAllBombs, &Logic::GetAllLineCard, &Logic::GetAllTriples,
                                  &Logic::GetAllPairs};
    Cards work = rest;
    for (uint8_t e : order) {
        CardByte out[kMaxHandCards];
        uint8_t outCount = 0;
        extractors[e](work.data(), count(work), out, outCount);
        EXPECT_TRUE(Logic::RemoveCard(out, outCount, work.data(), count(work)));
        // The remaining cards are at the front after the removal, so cutting the tail keeps used
        // cards away from the next extractor.
        work.resize(work.size() - outCount);
    }
    CardByte lone[kMaxHandCards];
    uint8_t loneCount = 0;
    Logic::GetAllSingles(work.data(), count(work), lone, loneCount);
    return Cards(lone, lone + loneCount);
}

TEST(DdzEvaluation, MatchesTheExtractorsOverRandomHands) {
    uint8_t items[4] = {0, 1, 2, 3};
    uint8_t orders[24][4];
    uint8_t orderCount = 0;
    Logic::PermuteExtractorOrders(items, 0, 4, &orders[0][0], orderCount);
    ScriptedRandom random;
    gamerandom::ScopedRandomSource installed(random);
    Cards deck(54);
    for (int round = 0; round < 3000; ++round) {
        // Seeding by round makes each deal reproducible on its own, whatever rounds ran before it.
        random.seed(static_cast<uint32_t>(round));
        Logic::RandCardList(deck.data(), 54);
        const int handSize = 1 + round % 20;
        const Cards hand = sorted(Cards(deck.begin(), deck.begin() + handSize));
        // Play a prefix of the hand (possibly nothing).
        const int playSize = round % 3 == 0 ? 0 : 1 + round % handSize;
        // A play as long as the hand becomes an empty one, so some card is always left over. In
        // round 22 the hand has 3 cards and the play 1 + 22 % 3 = 2. In round 4 both are 5, so
        // nothing is played. The prefix need not be a legal play.
        const Cards play(hand.begin(), hand.begin() + (playSize < handSize ? playSize : 0));
        Cards rest = hand;
        ASSERT_TRUE(Logic::RemoveCard(play.data(), count(play), rest.data(), count(rest)));
        rest.resize(rest.size() - play.size());

        Cards expected;
        for (int o = 0; o < orderCount; ++o) {
            const Cards lone = referenceLoneCards(rest, orders[o]);
            // The strict comparison keeps the earliest order on a tie. Orders with equally few
            // lone cards may leave different ones, so accepting a later tie would break the card
            // comparison below.
            if (o == 0 || lone.size() < expected.size()) {
                expected = lone; // the first order that reaches the fewest
            }
        }
        CardByte lone[kMaxHandCards];
        const int score = Logic::EvaluatePlay(hand.data(), count(hand), play.data(), count(play), lone);
        // Only with nothing played is the score the bare lone count; a real play may add
        // penalties, so there just the cards are compared.
        if (play.empty()) {
            ASSERT_EQ(score, static_cast<int>(expected.size())) << show(hand);
        }
        ASSERT_EQ(Cards(lone, lone + expected.size()), expected) << show(hand) << "| " << show(play);
    }
}

TEST(DdzEvaluation, LoneCardsComeLowestLast) {
    const Cards hand = sorted("3 5 7 9 J J");
    CardByte lone[kMaxHandCards];
    // The filler makes the last check meaningful: the 0x00 after the four lone cards can only be
    // there because the evaluation wrote it.
    std::fill(lone, lone + kMaxHandCards, 0xAA);
    EXPECT_EQ(Logic::EvaluatePlay(hand.data(), count(hand), nullptr, 0, lone), 4);
    EXPECT_EQ(Cards(lone, lone + 5), (Cards{0x09, 0x07, 0x05, 0x03, 0x00}));
}

} // namespace
