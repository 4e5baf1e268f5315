/*
 * Checks which cards the robot opens a trick with. The Lead helper parses a hand written as text,
 * asks the robot for its play given the three other players' card counts, and returns the played
 * bytes for comparison with an expected play. One rules object supplies the level and the robot
 * reads it through a pointer, so changing the level on that object changes the next lead. The test
 * framework builds a new fixture for each test, so a level set in one test does not reach another.
 */
#include "CGuanDanRobotAI.h"
#include "RobotTestSupport.h"

#include <gtest/gtest.h>

namespace {

class RobotLead : public ::testing::Test {
protected:
    RobotLead() { robot.SetLogic(&logic); }

    Cards Lead(const std::string& hand, int32_t countA, int32_t countB, int32_t countC)
    {
        const Cards cards = Parse(hand);
        PlayResult result;
        // 0xEE is no card of the deck, so a slot the robot counts but leaves unwritten shows up as
        // a mismatch.
        std::fill(result.cards, result.cards + kMaxPlayCards, 0xEE);
        // The call returns true for an empty hand as well, so a pass is told by the count of
        // played cards, not by this value.
        EXPECT_TRUE(robot.PlayCardActive(cards.data(), Count(cards), countA, countB, countC, result));
        return Played(result);
    }

    CGuanDanGameLogic logic;
    CGuanDanRobotAI robot;
};

// countA belongs to seat + 1, countB to the player the descriptions call "behind", countC to the
// partner; 0 means that player is out.
struct LeadCase {
    const char* what;
    const char* hand;
    int32_t countA, countB, countC;
    const char* expected;
};

TEST_F(RobotLead, ChoosesByTheOtherPlayersCardCounts)
{
    // Several cases share a hand and differ only in the counts. With 3d 3c 8d 8c Kd, countB 2
    // leads Kd; countA 2 does the same while countC is 0, but with countC 5 the pair of threes
    // leads.
    const LeadCase cases[] = {
        {"a triple and a pair go out together", "9d 9c 9s 4d 4c", 1, 1, 1, "9d 9c 9s 4d 4c"},
        {"a lone combination goes out", "7d 7c 7h 7s 7d", 3, 2, 1, "7d 7c 7h 7s 7d"},
        {"the smallest combination leads; bombs are kept", "7d 7c 7h 7s 3d", 0, 0, 0, "3d"},
        {"one card behind and only a single besides bombs: bomb", "7d 7c 7h 7s 3d", 0, 1, 0, "7d 7c 7h 7s"},
        {"two cards behind: no pairs", "3d 3c 8d 8c Kd", 0, 2, 0, "Kd"},
        {"two cards behind and only pairs: one card of the weakest", "3d 3c 8d 8c Jd Jc", 0, 2, 0, "3d"},
        {"two cards at seat + 1 with the partner out counts as behind", "3d 3c 8d 8c Kd", 2, 0, 0, "Kd"},
        {"two cards at seat + 1 with the partner in does not", "3d 3c 8d 8c Kd", 2, 0, 5, "3d 3c"},
        {"three cards behind and only triples: the pair comes from the first",
         "5d 5c 5s 9d 9c 9s", 0, 3, 0, "9d 9c 9s 5d 5c"},
        {"three cards at seat + 1 with the partner in: no triple rule", "5d 5c 5s 9d 9c 9s", 3, 0, 1,
         "5d 5c 5s"},
        {"three cards behind: a lone triple takes any pair", "5d 5c 5s Ad Ac 8d 9c", 0, 3, 0, "5d 5c 5s Ad Ac"},
        {"three cards behind: without a pair no triple leads", "5d 5c 5s 8d 9c", 0, 3, 0, "8d"},
        {"three cards behind: a low pair rides along, then the rule declines", "5d 5c 5s 8d 8c Kd", 0, 3, 0,
         "5d 5c 5s 8d 8c"},
        {"one card behind and only singles: the strongest", "3d 7c Jd", 0, 1, 0, "Jd"},
        {"one card behind: no singles", "3d 7c 8d 8c", 0, 1, 0, "8d 8c"},
        {"the partner holds two: the weakest pair", "3d 9d 9c Kd Kc", 0, 0, 2, "9d 9c"},
        {"the partner holds one: the weakest single", "3d 9d 9c Kd", 0, 0, 1, "3d"},
        {"the partner holds one and there are only pairs: one card", "9d 9c Kd Kc", 0, 0, 1, "9d"},
        {"a low pair rides along with the smallest triple", "3d 3c 3s 5d 5c Kd Kc", 0, 0, 0,
         "3d 3c 3s 5d 5c"},
        {"an ace pair never rides along with a triple", "5d 5c 5s Ad Ac 9d", 0, 0, 0, "5d 5c 5s"},
        {"a small hand sends its triple along with the smallest pair", "4d 4c Qd Qc Qs 6d 8c", 0, 0, 0,
         "4d 4c Qd Qc Qs"},
        {"nothing but bombs: the weakest", "7d 7c 7h 7s 5d 5c 5h 5s 5d", 0, 0, 0, "7d 7c 7h 7s"},
    };
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lead(c.hand, c.countA, c.countB, c.countC), Sorted(Parse(c.expected)));
    }
}

TEST_F(RobotLead, WildCardsCountWhereTheSplitPutThem)
{
    // The wild card (hearts at the level) makes the pair of kings a triple,
    // which goes out with the low pair as a triple with pair.
    EXPECT_EQ(Lead("Kd Kc 2h 4d 4c", 0, 0, 0), Sorted(Parse("Kd Kc 2h 4d 4c")));
    // At level 9 the nines are level cards and 9h is the wild card: the
    // pair of fours becomes a triple.
    logic.SetMainValue(9);
    EXPECT_EQ(Lead("9h 4d 4c Kd", 0, 0, 0), Sorted(Parse("Kd"), 9));
}

// Only countB differs between the two leads. At 0 the small single goes and the jokers are kept;
// at 1 a single is avoided, so all four jokers go out as one bomb.
TEST_F(RobotLead, FourJokersStayTogether)
{
    EXPECT_EQ(Lead("BJ BJ SJ SJ 3d", 0, 0, 0), Parse("3d"));
    EXPECT_EQ(Lead("BJ BJ SJ SJ 3d", 0, 1, 0), Parse("BJ BJ SJ SJ"));
}

TEST_F(RobotLead, AnEmptyOrOversizedHandPasses)
{
    EXPECT_TRUE(Lead("", 0, 0, 0).empty());
    // 28 is one card more than the 27 a seat is dealt; the whole hand is declined rather than cut
    // to size.
    Cards hand(28, 0x05);
    PlayResult result{};
    EXPECT_TRUE(robot.PlayCardActive(hand.data(), Count(hand), 0, 0, 0, result));
    EXPECT_EQ(result.count, 0);
}

TEST_F(RobotLead, OnlyTheLowByteOfACountCounts)
{
    // 258 has the low byte 2, so the pairs are held back as for two cards; 256 has the low byte 0,
    // so the smallest pair leads.
    EXPECT_EQ(Lead("3d 3c 8d 8c Kd", 0, 256 + 2, 0), Parse("Kd"));
    EXPECT_EQ(Lead("3d 3c 8d 8c Kd", 0, 256, 0), Sorted(Parse("3d 3c")));
}

} // namespace
