// The robot's entry: role choice, the forced answers against an opponent
// about to go out, the banker's play count and refused seats.
#include <gtest/gtest.h>

#include "DdzTestSupport.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

class DdzRobotEntry : public ::testing::Test {
protected:
    // Banker seat 0, seat 1 plays after it, seat 2 before it.
    void deal(const char* banker, const char* after, const char* before) {
        const char* hands[3] = {banker, after, before};
        for (int16_t seat = 0; seat < 3; ++seat) {
            const Cards hand = cards(hands[seat]);
            logic.SetUserCard(seat, hand.data(), count(hand));
        }
    }
    Cards decide(int16_t robot, const Cards& hand, const char* turn, int16_t turnSeat) {
        const Cards play = sorted(turn);
        CardByte result[kPlayResultSize];
        std::fill(result, result + kPlayResultSize, 0xEE);
        EXPECT_TRUE(logic.SearchOutCardEx(hand.data(), count(hand), play.data(), count(play), turnSeat, robot, result));
        return sorted(played(result));
    }
    Cards storedHand(int16_t seat) const {
        return Cards(logic.GetUserCards(seat), logic.GetUserCards(seat) + logic.GetUserCardCount(seat));
    }

    Logic logic;
};

TEST_F(DdzRobotEntry, OnlyTheBankersOwnPlaysAreCounted) {
    logic.SetBanker(0);
    deal("3 4 5 6 7 K", "A 9 9", "8 9 10 J Q");
    EXPECT_EQ(decide(0, storedHand(0), "", -1), sorted("7 6 5 4 3"));
    EXPECT_EQ(logic.GetBankerPlayCount(), 1);
    EXPECT_TRUE(decide(0, storedHand(0), "2", 2).empty()); // nothing beats a two: a pass
    EXPECT_EQ(logic.GetBankerPlayCount(), 1);
    decide(2, storedHand(2), "", -1); // a farmer's lead
    EXPECT_EQ(logic.GetBankerPlayCount(), 1);
    logic.SetBanker(0);
    EXPECT_EQ(logic.GetBankerPlayCount(), 0);
}

TEST_F(DdzRobotEntry, ASeatOutsideTheTableLeadsNothing) {
    logic.SetBanker(0);
    deal("3 4 5 6 7 K", "A 9 9", "8 9 10 J Q");
    for (int16_t robot : {int16_t(3), int16_t(-1), int16_t(300)}) {
        EXPECT_TRUE(decide(robot, storedHand(0), "", -1).empty());
    }
    EXPECT_EQ(logic.GetBankerPlayCount(), 0);
}

TEST_F(DdzRobotEntry, AnInvalidBankerOrTurnSeatGivesAPass) {
    deal("3 4 5 6 7 K", "A 9 9", "8 9 10 J Q");
    for (int16_t banker : {int16_t(-1), int16_t(3), int16_t(-32768)}) {
        logic.SetBanker(banker);
        for (int16_t robot = 0; robot < 3; ++robot) {
            EXPECT_TRUE(decide(robot, storedHand(robot), "", -1).empty());
            EXPECT_TRUE(decide(robot, storedHand(robot), "3", 1).empty());
        }
    }
    logic.SetBanker(0);
    for (int16_t turnSeat : {int16_t(-1), int16_t(-2), int16_t(3)}) {
        EXPECT_TRUE(decide(0, storedHand(0), "3", turnSeat).empty()); // only the forced checks could play
        EXPECT_TRUE(decide(1, storedHand(1), "3", turnSeat).empty());
    }
}

TEST_F(DdzRobotEntry, ForcedAnswerWhenTheTurnSeatIsOnePlayAfterTheBankersFirstPlay) {
    logic.SetBanker(0);
    deal("3 4 5 6 7 K", "A 9 9", "8 9 10 J Q");
    decide(0, storedHand(0), "", -1);
    ASSERT_EQ(logic.GetBankerPlayCount(), 1);
    // The banker led a 5 and holds one pair; the farmer after it would pass
    // (its partner's last card beats the 5) but must answer instead.
    deal("Q Q", "K 9 7 4 3", "A");
    EXPECT_EQ(decide(1, storedHand(1), "5", 0), cards("7")); // the last, lowest, single above the 5
}

TEST_F(DdzRobotEntry, ForcedAnswerWhenTheBankerCanGoOutBeforeAnyFarmerPlayed) {
    logic.SetBanker(0);
    deal("9 9", "K 9 7 4 3 3 3 3 3 5 5 6 6 8 8 J J", "A Q Q Q 10 10 10 8 8 6 6 4 4 J 7 7 2");
    ASSERT_EQ(logic.GetUserCardCount(1), 17);
    ASSERT_EQ(logic.GetUserCardCount(2), 17);
    // A seat outside the table runs no strategy; the forced answer still
    // plays: the last single above the turn, or for a triple the lowest bomb.
    const Cards hand = sorted("K 9 7 4 3 3 3 3 8 8 8");
    EXPECT_EQ(decide(7, hand, "5", 0), cards("7"));
    EXPECT_EQ(decide(7, hand, "5 5 5", 0), sorted("3 3 3 3"));
    EXPECT_EQ(logic.GetBankerPlayCount(), 0);
}

TEST_F(DdzRobotEntry, NoForcedAnswerWhenTheStrategyAlreadyBeatsTheTurn) {
    logic.SetBanker(0);
    deal("9 9", "K 9 7 4 3 3 3 3 3 5 5 6 6 8 8 J J", "A Q Q Q 10 10 10 8 8 6 6 4 4 J 7 7 2");
    // The farmer before the banker answers a single 8 from a hand of lone
    // cards with its best-scored single, which beats the turn: kept.
    const Cards hand = sorted("K 10 9 4 3");
    const Cards answer = decide(2, hand, "8", 0);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_GT(Logic::GetCardLogicValue(answer[0]), 8);
}

} // namespace
