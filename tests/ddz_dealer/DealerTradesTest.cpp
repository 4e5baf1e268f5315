/*
 * Checks how the dealer trades cards between hands and rebuilds the bottom cards. Small written
 * hands pin down single trades, where both hands and often the updated plan are compared as text.
 * Random tables then check what must hold for any deal: no card appears or vanishes, and hand
 * sizes stay the same. Draws come from the fixture's random source, scripted where one particular
 * draw decides the result.
 */
#include "DealerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace dealertest;

namespace {

class DealerTradesTest : public ::testing::Test {
protected:
    const CDouDiZhuCardDealer dealer;
    TestRandomSource random;
    // Declared after random, which it refers to: members are destroyed in reverse order, so the
    // source outlives its installation.
    gamerandom::ScopedRandomSource installed{random};
};

// Both hands after a trade, as card values.
struct Hands {
    std::string seat;
    std::string other;
};

// EXPECT_EQ needs this operator to compare the two hands at once, and the one below to print both
// when they differ.
bool operator==(const Hands& a, const Hands& b) { return a.seat == b.seat && a.other == b.other; }
std::ostream& operator<<(std::ostream& out, const Hands& hands)
{
    return out << "seat {" << hands.seat << "} other {" << hands.other << "}";
}

TEST_F(DealerTradesTest, SwapSmallCardsPadsTheOthersListFromItsHand)
{
    // The other has no small plays: it pays with one 9 from its pair.
    CountVector seat = countsOf("3 5 7 2 2");
    CountVector other = countsOf("9 9 A A A");
    // The plans are made from the hands as they stand before the trade, since the call takes both
    // and changes them together.
    HandPlan seatPlan = analyse(seat);
    HandPlan otherPlan = analyse(other);

    dealer.SwapSmallCards(seatPlan, otherPlan, seat, other);

    // The seat's 3 goes over and a 9 comes back, so both hands still hold five cards.
    EXPECT_EQ((Hands{describeCounts(seat), describeCounts(other)}), (Hands{"5 7 9 2 2", "3 9 A A A"}));
    // The plan the call leaves behind must equal a fresh analysis of the new hand; a stale plan
    // would show up here.
    EXPECT_EQ(describePlan(seatPlan), describePlan(analyse(seat)));
}

TEST_F(DealerTradesTest, SwapSmallCardsBreaksTheBombItBuilt)
{
    // The seat gives its 4 for the other's 9 and so holds four 9s: one 9
    // goes back for a random card of the other (the start 10 is the king).
    CountVector seat = countsOf("3 4 9 9 9 2 2");
    CountVector other = countsOf("9 K");
    HandPlan seatPlan = analyse(seat);
    HandPlan otherPlan = analyse(other);
    random.script({10});

    dealer.SwapSmallCards(seatPlan, otherPlan, seat, other);

    // After the first swap the hands are 3 9 9 9 9 2 2 and 4 K; returning a 9 for the king gives
    // the hands expected here.
    EXPECT_EQ((Hands{describeCounts(seat), describeCounts(other)}), (Hands{"3 9 9 9 K 2 2", "4 9"}));
    EXPECT_EQ(seatPlan.groups[HandPlan::Bomb].count, 0);
}

// One purchase: both hands before it and after it. A case where nothing is bought repeats its
// hands in after, which must be written lowest value first, as describeCounts prints them. The
// name becomes part of the test's name, so it may hold only letters and digits.
struct PurchaseCase {
    const char* name;
    const char* seat;
    const char* other;
    Hands after;
};

std::ostream& operator<<(std::ostream& out, const PurchaseCase& item) { return out << item.name; }

class BuyPairsTest : public DealerTradesTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(BuyPairsTest, BuysAMatchingSmallPairForTwoCards)
{
    CountVector seat = countsOf(GetParam().seat);
    CountVector other = countsOf(GetParam().other);
    HandPlan seatPlan = analyse(seat);

    // The seat holds a lone 3, so the other's pair of threes matches it; the 5 and the 7 are the
    // price, and the hands stay at five and seven cards.
    dealer.BuyPairs(seatPlan, analyse(other), seat, other, 2);

    EXPECT_EQ((Hands{describeCounts(seat), describeCounts(other)}), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, BuyPairsTest,
    ::testing::Values(
        PurchaseCase{"PaysWithTwoSmallCards", "3 5 7 2 2", "3 3 9 10 J Q K",
                     {"3 3 3 2 2", "5 7 9 10 J Q K"}},
        // One card to pay with is not two: a card once picked is spent.
        PurchaseCase{"NoPurchaseWithOneCardToPay", "3 5 2 2", "3 3 9 10 J Q K",
                     {"3 5 2 2", "3 3 9 10 J Q K"}}),
    [](const auto& info) { return std::string(info.param.name); });

class BuyTriplesTest : public DealerTradesTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(BuyTriplesTest, BuysALowTripleForThreeCards)
{
    CountVector seat = countsOf(GetParam().seat);
    CountVector other = countsOf(GetParam().other);
    HandPlan seatPlan = analyse(seat);

    // With 3 6 8 2 the seat pays its own 3 along with the 6 and the 8. It then holds three threes;
    // keeping its own would have made four. With 6 2 2 only the 6 is there to pay with, as the
    // pair of twos is not broken up.
    dealer.BuyTriples(seatPlan, seat, other, 2);

    EXPECT_EQ((Hands{describeCounts(seat), describeCounts(other)}), GetParam().after);
    EXPECT_EQ(describePlan(seatPlan), describePlan(analyse(seat)));
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, BuyTriplesTest,
    ::testing::Values(
        PurchaseCase{"PaysWithThreeSmallCards", "4 6 8 2", "3 3 3 Q K", {"3 3 3 2", "4 6 8 Q K"}},
        PurchaseCase{"PaysFirstWithTheTriplesOwnValue", "3 6 8 2", "3 3 3 Q K",
                     {"3 3 3 2", "3 6 8 Q K"}},
        PurchaseCase{"NoPurchaseWithOneCardToPay", "6 2 2", "3 3 3 Q K", {"6 2 2", "3 3 3 Q K"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole deck dealt 17, 17, 17 and 3 at random.
struct Table {
    // Both members start at zero because randomTable only adds to them.
    CDouDiZhuCardDealer::SeatCounts hands{};
    CountVector bottom{};
};

Table randomTable(std::mt19937& engine)
{
    const std::vector<int> deck = shuffledDeck(engine);
    Table table;
    for (int card = 0; card < CDouDiZhuCardDealer::kDeckSize; ++card) {
        // Cards 0 to 16 go to hand 0, 17 to 33 to hand 1, 34 to 50 to hand 2, and the last three
        // to the bottom.
        CountVector& to = card < 51 ? table.hands[card / 17] : table.bottom;
        ++to[deck[card]];
    }
    return table;
}

CountVector sumOf(const Table& table)
{
    CountVector sum = table.bottom;
    for (const CountVector& hand : table.hands) {
        ddzdealer::addCounts(sum, hand);
    }
    return sum;
}

TEST_F(DealerTradesTest, TradesKeepTheDeckAndTheHandSizesAndLeaveTheSeatFewerSmallPlays)
{
    std::mt19937 engine(7);
    random.useFixedSeed(11);
    // useFixedSeed only stores the seed; this call restarts the engine from it, so the argument 0
    // has no effect on the draws.
    random.seed(0);
    const CountVector deck = fullDeck();
    int smallBefore = 0;
    int smallAfter = 0;
    for (int round = 0; round < 1000; ++round) {
        Table table = randomTable(engine);
        const int seat = static_cast<int>(engine() % 3);
        // Adds one or two seats modulo 3, so other never equals seat: seat 2 with an offset of 2
        // gives 1.
        const int other = (seat + 1 + static_cast<int>(engine() % 2)) % 3;
        const int landlord = static_cast<int>(engine() % 3);
        CountVector judged = table.hands[seat];
        // The landlord also plays the bottom cards, so they count toward its small plays, before
        // the trade and after it.
        if (seat == landlord) {
            ddzdealer::addCounts(judged, table.bottom);
        }
        smallBefore += dealer.CountSmallPlays(analyse(judged));

        dealer.TradeTowardSeat(seat, other, landlord, table.hands, table.bottom);

        // The three hands and the bottom must still add up to one deck, value by value.
        ASSERT_EQ(describeCounts(sumOf(table)), describeCounts(deck)) << "round " << round;
        for (const CountVector& hand : table.hands) {
            ASSERT_EQ(ddzdealer::totalCards(hand), 17) << "round " << round;
        }
        ASSERT_EQ(ddzdealer::totalCards(table.bottom), 3) << "round " << round;
        judged = table.hands[seat];
        if (seat == landlord) {
            ddzdealer::addCounts(judged, table.bottom);
        }
        smallAfter += dealer.CountSmallPlays(analyse(judged));
    }
    // Only the sums over all rounds are compared, so a single trade may bring no gain, but
    // together they must more than halve the small plays.
    EXPECT_LT(smallAfter * 2, smallBefore);
}

TEST_F(DealerTradesTest, TradeTowardSeatRefusesSeatsOutsideTheTable)
{
    std::mt19937 engine(3);
    const Table table = randomTable(engine);
    // Covers equal seats, a seat above and below the range, and another seat above and below it.
    // Only the first pair names its type; the list takes it for the rest.
    for (auto [seat, other] : {std::pair{0, 0}, {3, 1}, {1, -1}, {-2, 0}, {2, 7}}) {
        Table traded = table;
        dealer.TradeTowardSeat(seat, other, 0, traded.hands, traded.bottom);
        for (int hand = 0; hand < 3; ++hand) {
            EXPECT_EQ(traded.hands[hand], table.hands[hand]) << seat << ", " << other;
        }
        EXPECT_EQ(traded.bottom, table.bottom);
    }
}

TEST_F(DealerTradesTest, RebuildBottomNeverTakesMoreCardsOfAValueThanTheHandHolds)
{
    // Straights and runs offer two random inner cards each, which may fall
    // on the same value; the bottom still takes only what the hand holds.
    std::mt19937 engine(5);
    for (int round = 0; round < 10000; ++round) {
        const CountVector all = randomHand(engine, 20);
        CountVector hand = all;
        CountVector bottom{};
        for (int card = 0; card < 3; ++card) {
            ddzdealer::moveRandomCount(hand, bottom);
        }
        // Gives -1 to 15, one step beyond the value indices 0 to 14 at either end.
        const int valueIndex = static_cast<int>(engine() % 17) - 1;

        dealer.RebuildBottom(hand, bottom, valueIndex);

        ASSERT_EQ(ddzdealer::totalCards(bottom), 3) << describeCounts(all);
        for (int value = 0; value < ddzdealer::kValueIndexCount; ++value) {
            ASSERT_LE(bottom[value], all[value]) << describeCounts(all) << " / " << describeCounts(bottom);
            // What left the hand must be in the bottom and the other way round, so nothing is lost
            // or doubled.
            ASSERT_EQ(hand[value] + bottom[value], all[value]) << describeCounts(all);
        }
    }
}

TEST_F(DealerTradesTest, RebuildBottomKeepsTheStrongCardsInTheHand)
{
    // No bomb, no run and no lone two: the bottom comes from the lone
    // triples, and the hand keeps the rocket and the two.
    const CountVector all = countsOf("SJ BJ 2 3 3 3 5 5 5 7 7 7 9 9 9 J J J K K");
    // The choice is random, so one call would prove little.
    for (int round = 0; round < 50; ++round) {
        CountVector hand = all;
        CountVector bottom = countsOf("SJ BJ 2");
        // These three cards start in the bottom, so they leave the hand and the two together still
        // make up the 20 cards.
        for (int value : {ddzdealer::kSmallJokerIndex, ddzdealer::kBigJokerIndex, ddzdealer::kTwoIndex}) {
            --hand[value];
        }
        dealer.RebuildBottom(hand, bottom, CDouDiZhuCardDealer::kNoWild);
        for (int value = 0; value < ddzdealer::kValueIndexCount; ++value) {
            if (bottom[value] > 0) {
                // Indices 4, 6 and 8 are the 7, the 9 and the jack; the triples of 3 and 5 must
                // stay in the hand as well.
                EXPECT_TRUE(value == 4 || value == 6 || value == 8) << describeCounts(bottom);
            }
        }
        EXPECT_EQ(hand[ddzdealer::kTwoIndex], 1);
        EXPECT_EQ(hand[ddzdealer::kSmallJokerIndex] + hand[ddzdealer::kBigJokerIndex], 2);
    }
}

TEST_F(DealerTradesTest, RebuildBottomOffersTheGivenValueInFortyPercentOfCalls)
{
    const CountVector all = countsOf("SJ BJ 2 3 3 3 5 5 5 7 7 7 9 9 9 J J J K K");
    // The two draws lie on either side of the limit: 39 still offers value index 0, the three, and
    // 40 does not. That makes 0 to 39, forty of a hundred.
    for (auto [draw, bottomFromThrees] : {std::pair{39, true}, {40, false}}) {
        CountVector hand = all;
        CountVector bottom{};
        random.script({draw});
        dealer.RebuildBottom(hand, bottom, 0);
        EXPECT_EQ(describeCounts(bottom) == "3 3 3", bottomFromThrees) << describeCounts(bottom);
    }
}

TEST_F(DealerTradesTest, CountMovesNeverTakeWhatIsNotHeld)
{
    CountVector from = countsOf("3 K");
    CountVector to{};
    EXPECT_TRUE(dealer.MoveOneCount(from, to, 10));
    EXPECT_FALSE(dealer.MoveOneCount(from, to, 10));
    // Index 15 is one past the big joker at 14.
    EXPECT_FALSE(dealer.MoveOneCount(from, to, 15));
    EXPECT_FALSE(dealer.MoveOneCount(from, to, -1));
    // Only the 3 is left, so a random move must return its index 0 whatever is drawn; the next one
    // finds the hand empty and returns -1.
    EXPECT_EQ(dealer.MoveRandomCount(from, to), 0);
    EXPECT_EQ(dealer.MoveRandomCount(from, to), -1);
    EXPECT_EQ(describeCounts(to), "3 K");
}

} // namespace
