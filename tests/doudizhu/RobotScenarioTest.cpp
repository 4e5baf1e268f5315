// Scenario fixtures for the robot's six strategies: three stored hands, the
// banker (always seat 0: seat 1 plays after it, seat 2 before it), the
// robot's seat, the turn play and who made it, and the play expected from
// the step named. Opponents often hold a bomb only so that no winning chain
// (the first step of most strategies) exists.
#include <gtest/gtest.h>

#include "DdzTestSupport.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

constexpr int16_t kBanker = 0;
constexpr int16_t kAfter = 1;
constexpr int16_t kBefore = 2;
// Stands in for the turn seat when there is no play to answer; the scenarios pair it with an empty
// turn.
constexpr int16_t kLead = -1;

// The hands are in seat order, banker first, and robot selects which of them decides. The other
// two still matter, because the strategies choose by what the opponents and the partner hold.
struct Scenario {
    const char* name;
    const char* bankerHand;
    const char* afterHand;
    const char* beforeHand;
    int16_t robot;
    int16_t turnSeat; // kLead when the robot leads
    const char* turn;
    const char* expected; // "" for a pass
};

Cards decide(Logic& logic, const Scenario& s) {
    const char* hands[3] = {s.bankerHand, s.afterHand, s.beforeHand};
    for (int16_t seat = 0; seat < 3; ++seat) {
        const Cards hand = cards(hands[seat]);
        logic.SetUserCard(seat, hand.data(), count(hand));
    }
    // Setting the banker also resets the banker's play count, so each decision is made as if the
    // banker had not played yet.
    logic.SetBanker(kBanker);
    // The robot's hand is read back from the rules object, so the hand passed in and the stored
    // one cannot differ.
    const Cards hand(logic.GetUserCards(s.robot), logic.GetUserCards(s.robot) + logic.GetUserCardCount(s.robot));
    const Cards turn = sorted(s.turn);
    CardByte result[kPlayResultSize];
    logic.SearchOutCardEx(hand.data(), count(hand), turn.data(), count(turn), s.turnSeat, s.robot, result);
    return sorted(played(result));
}

void expectScenarios(const std::vector<Scenario>& scenarios) {
    for (const Scenario& s : scenarios) {
        // A new object for each row keeps stored hands and counters from leaking into the next, so
        // rows can be added or reordered freely.
        Logic logic;
        EXPECT_EQ(show(decide(logic, s)), show(sorted(s.expected))) << s.name;
    }
}

// In the first row nobody can beat A A, and the 3 then goes out. In the row for step 9 an
// opponent's last card is J, so 9, 5 and 3 would all let it finish and only K holds.
TEST(DdzRobotScenarios, BankerLeads) {
    expectScenarios({
        {"1 chain: the pair that goes out", "A A 3", "K K 4", "Q Q 5", kBanker, kLead, "", "A A"},
        {"2a the card below a lone opponent card, holding the rocket", "bj sj 9 5", "K K 6", "10", kBanker, kLead,
         "", "9"},
        {"2b four with two low singles", "9 9 9 9 4 3", "Q Q", "K", kBanker, kLead, "", "9 9 9 9 4 3"},
        {"3 all but one card as a straight", "3 4 5 6 7 K", "A 9 9", "8 9 10 J Q", kBanker, kLead, "",
         "7 6 5 4 3"},
        {"5 a hand that is one straight", "3 4 5 6 7", "8 9 10 J Q", "A K", kBanker, kLead, "", "7 6 5 4 3"},
        {"6.1 the rest beside the bomb", "9 9 9 9 3 3", "K K K K 5", "Q Q 4", kBanker, kLead, "", "3 3"},
        {"7-8 scored lead: the lowest well-scored pair", "3 3 8 8 K", "Q Q A 9 6", "7 7 7 7 J", kBanker, kLead, "",
         "3 3"},
        {"9 the lowest single that still stops a lone card", "K 9 5 3", "7 7 7 7 8 6", "J", kBanker, kLead, "",
         "K"},
        {"10-11 lower lead: the lowest of the best singles", "A A K 5 3", "7 7 7 7 8 6", "Q J 10 9 4", kBanker,
         kLead, "", "3"},
        {"12 the lowest lone card when every lead is beaten", "K 5 3", "7 7 7 7", "Q J 10 9 4", kBanker, kLead, "",
         "3"},
    });
}

// In row 2.4 the four nines win the turn and leave 5 5, which neither farmer can answer because
// neither holds a pair. In the row for steps 5-6, playing K, 10 or 9 leaves four lone cards each
// time; the tie goes to the lowest, 9.
TEST(DdzRobotScenarios, BankerFollows) {
    expectScenarios({
        {"1 the whole hand is a bomb", "9 9 9 9", "K 5", "A 3 3", kBanker, kBefore, "4", "9 9 9 9"},
        {"2.4 a bomb when the pair left cannot answer", "9 9 9 9 5 5", "3 4 6", "J 8", kBanker, kBefore, "K",
         "9 9 9 9"},
        {"3 chain: an ace nobody beats, later one on ties", "A A 3", "K 7", "6 4", kBanker, kBefore, "5", "A"},
        {"5-6 the best-scored single above the turn", "K 10 9 4 3", "J 6 5", "7 7 7 7 4", kBanker, kBefore, "8",
         "9"},
        {"8 pass without an answer or a bomb", "3 4 5", "6 6", "K 9", kBanker, kBefore, "Q", ""},
        {"8 bomb against a farmer on its last card", "9 9 9 9 5 5 4", "K K 8", "A", kBanker, kBefore, "Q",
         "9 9 9 9"},
    });
}

TEST(DdzRobotScenarios, FarmerBeforeTheBankerFollows) {
    expectScenarios({
        {"3 a bomb hands the lead to a partner on its last card", "A K 10", "3", "9 9 9 9 K 3", kBefore, kBanker,
         "5", "9 9 9 9"},
        {"4 the whole hand beats the turn", "A 9 8 7", "J 10 6 5 4", "K K", kBefore, kBanker, "Q Q", "K K"},
        {"5.1 the lowest higher pair against a banker on its last card", "A", "J 10 8 7 4", "J J 9 9 5 5 3",
         kBefore, kBanker, "6 6", "9 9"},
        {"5.2 pass when the partner is nearly out", "A", "Q Q 8", "K 9 7 5 3", kBefore, kAfter, "10 10", ""},
        {"6 pass when the partner goes out unanswered", "7 6 5 4 3", "A", "Q 9 8 6", kBefore, kAfter, "K K", ""},
        {"7 pass when the partner's whole hand beats the turn", "A 9 8 7 2", "K", "Q J 5 3", kBefore, kBanker, "9",
         ""},
        {"10.1 the best-scored single against the banker", "A 6 6 6 6 5 3", "J 10 8 7 4", "K 10 9 4 3", kBefore,
         kBanker, "8", "9"},
        {"11 the partner's single, first rule", "7 7 7 7 A Q", "J 10 9 8 6 4", "K 10 9 7 4 3", kBefore, kAfter,
         "5", "7"},
    });
}

// The straight 8-4 is chosen over 9-5 because it leaves the four nines whole. Q-8 is higher than
// 9-4 but has five cards against six, so only the bomb answers. In the last row the banker's lone
// cards are 8 and 6; the second-lowest is 8, which rules out the 7 and makes 9 the lowest answer
// allowed.
TEST(DdzRobotScenarios, FarmerAfterTheBankerFollows) {
    expectScenarios({
        {"0 the highest card when all are lone, banker on its last card", "A", "K 9 6 3", "J 10 8 7 4", kAfter,
         kBanker, "5", "K"},
        {"2 the top window of a longer straight beside a bomb", "A K Q J 10 9 8 2", "9 9 9 9 8 7 6 5 4 3",
         "Q J 5 5", kAfter, kBanker, "7 6 5 4 3", "8 7 6 5 4"},
        {"2 mended: a rest led by its attachment does not beat, so the bomb", "A K Q 8 6", "K K K K 2 4 4 4",
         "J 10 5 5", kAfter, kBanker, "5 5 5 3", "K K K K"},
        {"2 mended: a shorter straight is no answer, so the bomb", "A K 2 2 5", "3 3 3 3 Q J 10 9 8", "J 10 5 5",
         kAfter, kBanker, "9 8 7 6 5 4", "3 3 3 3"},
        {"press a banker with few cards: best score, later on ties", "3 3 3 3", "A K 9 4", "J 10 8 7 6", kAfter,
         kBanker, "5", "9"},
        {"a lone card at least the banker's second-lowest lone card", "8 6 Q Q J J 3 3 3 3", "K 9 7 4 4",
         "10 10 9 8 5", kAfter, kBanker, "5", "9"},
    });
}

// Leads serve the partner or shut out the banker. With the partner on a last 9, the 3 lets it go
// out. In row 8 the banker holds no pair, so 5 5 keeps the lead and K finishes. In row 13-14 the
// banker's last card is Q, so K is led, as 9 or lower would let it win.
TEST(DdzRobotScenarios, FarmerBeforeTheBankerLeads) {
    expectScenarios({
        {"1 a hand that is one play", "A K Q", "J 10 9 8 7 6", "5 5", kBefore, kLead, "", "5 5"},
        {"2 a pair of three cards against a banker on its last card", "A", "J 10 9 8 7 6", "9 9 4", kBefore, kLead,
         "", "9 9"},
        {"3 the third card beside the rocket", "A K Q", "J 10 9 8 7 6", "bj sj 9 4", kBefore, kLead, "", "9"},
        {"4 the rest beside a bomb", "A K Q", "J 10 9 8 7 6", "9 9 9 9 5 5", kBefore, kLead, "", "5 5"},
        {"5 four with two low singles", "K", "J 10 9 8 7 6", "9 9 9 9 4 3", kBefore, kLead, "", "9 9 9 9 4 3"},
        {"6 the lowest card to a partner on its last card", "A K Q J", "9", "K Q 7 3", kBefore, kLead, "", "3"},
        {"6 the lowest pair to a partner on its last pair", "A K Q J", "8 8", "K 5 5 3", kBefore, kLead, "", "5 5"},
        {"7 all but one card as a straight", "A K Q J", "J 10 9 8 7 6", "3 4 5 6 7 K", kBefore, kLead, "",
         "7 6 5 4 3"},
        {"8 the tail the banker cannot answer", "A K Q J 6", "J 10 9 8 7 6", "K 5 5", kBefore, kLead, "", "5 5"},
        {"9 chain", "K Q J", "J 10 9 8 7 6", "2 A 3", kBefore, kLead, "", "A"},
        {"10 a low pair to a partner holding pairs, banker on its last card", "A", "Q Q 8 8", "K 9 6 6 4", kBefore,
         kLead, "", "6 6"},
        {"11-12 scored lead over combinations: the straight", "2 2 2 2 A", "J 10 9 8 7 6", "3 4 5 6 7 9 9 K K",
         kBefore, kLead, "", "7 6 5 4 3"},
        {"13-14 a single at least the banker's last card", "Q", "A 8 6 5 3", "K 9 4 4 3", kBefore, kLead, "", "K"},
        {"15 the lowest lone card", "2 2 2 2 A", "J 10 9 8 7 6", "A K Q", kBefore, kLead, "", "Q"},
    });
}

// In the second row the banker's lone cards are 9 and 7, so the threshold is 9. The farmer's 4 and
// 3 fall below it and are held back, which leaves its own 9 as the lead.
TEST(DdzRobotScenarios, FarmerAfterTheBankerLeads) {
    expectScenarios({
        {"2 the highest card when all are lone, banker on its last card", "Q", "K 9 5 3", "J 10 8 7 6 4", kAfter,
         kLead, "", "K"},
        {"13 singles below the banker's lone threshold are not led", "9 7 Q Q J J 3 3 3 3", "A A 9 4 3",
         "J 10 8 6 5", kAfter, kLead, "", "9"},
    });
}

} // namespace
