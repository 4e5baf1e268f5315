#include "DealerTestSupport.h"

#include <gtest/gtest.h>

using namespace dealertest;

namespace {

struct PlanCase {
    const char* hand;
    const char* plan;
};

std::ostream& operator<<(std::ostream& out, const PlanCase& item) { return out << item.hand; }

class BestPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(BestPlanTest, SplitsTheHandIntoTheExpectedPlays)
{
    EXPECT_EQ(describePlan(analyse(countsOf(GetParam().hand))), GetParam().plan);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, BestPlanTest,
    ::testing::Values(
        // A straight of eight gives its three lowest values to a pair run.
        PlanCase{"3 4 5 6 7 8 9 10 3 4 5", "straight(6-10) pairs(3-5)"},
        PlanCase{"3 3 4 4", "pairs(3-4)"},
        PlanCase{"4 4 4 4", "bomb(4)"},
        PlanCase{"2 2 2 2", "bomb(2)"},
        PlanCase{"SJ BJ 3", "single(3) rocket"},
        PlanCase{"BJ 3", "single(3 BJ)"},
        // Straights stop below the two.
        PlanCase{"10 J Q K A 2", "single(2) straight(10-A)"},
        // Trim: the ends that pair with a leftover card go back.
        PlanCase{"3 4 5 6 7 8 9 3 9", "pair(3 9) straight(4-8)"},
        // Wings of a lone triple: the lower single, unless the pair is
        // clearly lower or the single is an ace or higher.
        PlanCase{"5 5 5 3 9 9", "pair(9) trio1(5+3)"},
        PlanCase{"7 7 7 2 4 4", "single(2) trio2(7+4)"},
        PlanCase{"5 5 5 A K K", "single(A) trio2(5+K)"},
        PlanCase{"5 5 5 K Q Q", "pair(Q) trio1(5+K)"},
        // More triples than singles: one at a time, singles first.
        PlanCase{"3 3 3 6 6 6 8 J J K K", "pair(K) trio1(3+8) trio2(6+J)"},
        // Wings of a plane: singles, pairs, or pairs broken into singles.
        PlanCase{"3 3 3 4 4 4 7 9", "trio1(3-4+7,9)"},
        PlanCase{"3 3 3 4 4 4 7 7 9 9", "trio2(3-4+7,9)"},
        PlanCase{"3 3 3 4 4 4 5 5 5 8 8 K", "trio1(3-5+8,8,K)"},
        PlanCase{"3 3 3 4 4 4", "triples(3-4)"}));

// Runs of pairs and triples go on two values past a failed run's end, so a
// run that starts right after it is missed; straights go on one value past.
INSTANTIATE_TEST_SUITE_P(
    ScanPastTheEnd, BestPlanTest,
    ::testing::Values(
        PlanCase{"4 4 5 5", "pair(4 5)"},
        PlanCase{"3 3 5 5 6 6 7 7", "pair(3 5) pairs(6-7)"},
        PlanCase{"4 4 4 5 5 5", "triple(4 5)"},
        PlanCase{"3 6 6 6 7 7 7 8 8 8 9 9", "trio1(7-8+3,9 6+9)"},
        PlanCase{"3 5 6 7 8 9", "single(3) straight(5-9)"}));

TEST(ExtractionOrderTest, LongStraightsGivePairRunsFromEitherEnd)
{
    const CDouDiZhuCardDealer dealer;
    struct Case {
        const char* hand;
        const char* plan;
    };
    const Case cases[] = {
        // High end, when the low end has no leftover cards.
        {"3 4 5 6 7 8 9 10 8 9 10", "straight(3-7) pairs(8-10)"},
        // Ten or more: a pair run of four, and the straight takes back the
        // pair run's inner end from a third card.
        {"3 4 5 6 7 8 9 10 J Q K A 3 4 5 6 6", "straight(6-A) pairs(3-6)"},
        {"3 4 5 6 7 8 9 10 J Q K A J Q K A J", "straight(3-J) pairs(J-A)"},
    };
    for (const Case& item : cases) {
        HandPlan plan;
        plan.reset();
        CountVector counts = countsOf(item.hand);
        dealer.PlanStraightsFirst(plan, counts);
        EXPECT_EQ(describePlan(plan), item.plan) << item.hand;
        EXPECT_EQ(describeCounts(counts), "") << item.hand;
    }
}

TEST(ExtractionStepTest, BombsOfTwosAreLeftToTheRest)
{
    const CDouDiZhuCardDealer dealer;
    HandPlan plan;
    plan.reset();
    CountVector counts = countsOf("A A A A 2 2 2 2 SJ BJ");

    dealer.TakeBombs(plan, counts);
    EXPECT_EQ(describePlan(plan), "bomb(A) rocket");
    EXPECT_EQ(describeCounts(counts), "2 2 2 2");

    dealer.TakeRest(plan, counts);
    EXPECT_EQ(describePlan(plan), "bomb(A 2) rocket");
    EXPECT_EQ(describeCounts(counts), "");
}

TEST(ExtractionStepTest, EachOrderRunsItsStepsInItsOwnSequence)
{
    // Straight first keeps 3..7 whole; runs of pairs first break it.
    const CDouDiZhuCardDealer dealer;
    const CountVector hand = countsOf("3 4 5 6 7 3 4 5");
    HandPlan plans[3];
    CountVector counts[3] = {hand, hand, hand};
    for (HandPlan& plan : plans) {
        plan.reset();
    }
    dealer.PlanStraightsFirst(plans[0], counts[0]);
    dealer.PlanStraightsBeforePairRuns(plans[1], counts[1]);
    dealer.PlanStraightsLast(plans[2], counts[2]);
    EXPECT_EQ(describePlan(plans[0]), "single(3 4 5) straight(3-7)");
    EXPECT_EQ(describePlan(plans[1]), "single(3 4 5) straight(3-7)");
    EXPECT_EQ(describePlan(plans[2]), "single(6 7) pairs(3-5)");
    // Fewer plays win.
    EXPECT_EQ(describePlan(analyse(hand)), "single(6 7) pairs(3-5)");
}

TEST(CompareHandPlansTest, RanksPlansByPlaysKindsSinglesAndLowestSingle)
{
    const CDouDiZhuCardDealer dealer;
    struct Case {
        const char* first;
        const char* second;
        bool firstBetter;
        bool secondBetter;
    };
    const Case cases[] = {
        {"", "", false, false},
        {"3", "", true, false},
        {"3 5", "3 5", false, false},
        {"3 3", "3 4", true, true},     // fewer plays; a single above none
        {"4 5", "3 5", true, false},    // higher lowest single
        {"3 3 5 5 7 7", "3 3 5", true, true}, // fewer kinds; fewer plays
        {"3 3 5 5", "3 5", true, true}, // fewer singles; a single above none
    };
    for (const Case& item : cases) {
        const HandPlan first = analyse(countsOf(item.first));
        const HandPlan second = analyse(countsOf(item.second));
        EXPECT_EQ(dealer.CompareHandPlans(first, second), item.firstBetter)
            << item.first << " vs " << item.second;
        EXPECT_EQ(dealer.CompareHandPlans(second, first), item.secondBetter)
            << item.second << " vs " << item.first;
    }
}

TEST(CountSmallPlaysTest, CountsSinglesAndPairsBelowTheAce)
{
    const CDouDiZhuCardDealer dealer;
    EXPECT_EQ(dealer.CountSmallPlays(analyse(countsOf("3 3 5 K A A 2 SJ"))), 3);
    EXPECT_EQ(dealer.CountSmallPlays(analyse(countsOf("5 5 5 3 9 9"))), 1);
    EXPECT_EQ(dealer.CountSmallPlays(analyse(countsOf(""))), 0);
}

TEST(AnalyseHandWildTest, WildCardsStandForTheBestValues)
{
    // The lone big joker keeps every later replacement from looking better
    // by its lowest single alone.
    const CDouDiZhuCardDealer dealer;
    const CountVector hand = countsOf("5 5 8 K BJ");
    const int wildKing = 10;
    HandPlan plan;

    dealer.AnalyseHandWild(plan, hand, wildKing);
    EXPECT_EQ(describePlan(plan), "single(BJ) trio1(5+8)");

    // Without a wild value, without a wild card in the hand, or with an
    // index that is no value, it is the plain analysis.
    for (int wild : {CDouDiZhuCardDealer::kNoWild, 0, 15, 200, -7}) {
        dealer.AnalyseHandWild(plan, hand, wild);
        EXPECT_EQ(describePlan(plan), "single(8 K BJ) pair(5)") << wild;
    }
}

TEST(AnalyseHandTest, OutOfDeckCountsNeverOverflowThePlan)
{
    // Counts no deck can hold: the plan stays within its groups.
    CountVector counts;
    counts.fill(200);
    const HandPlan plan = analyse(counts);
    for (const ddzdealer::PlanGroup& group : plan.groups) {
        EXPECT_LE(group.count, ddzdealer::PlanGroup::kMaxEntries);
    }
    HandPlan straights;
    straights.reset();
    EXPECT_TRUE(CDouDiZhuCardDealer().TakeStraight(straights, counts, -5));
    EXPECT_EQ(describePlan(straights), "straight(3-A)");
}

} // namespace
