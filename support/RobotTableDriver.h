#pragma once

#include "CGuanDanRobotAI.h"
#include "RobotTestSupport.h"

#include <algorithm>
#include <array>

// Four robots playing a dealt game, one decision at a time: the leader
// leads, the others follow in seat order until three pass in a row, and the
// seat holding the table leads the next trick. The game ends when a seat is
// out (or after a step limit).
class RobotTable {
public:
    struct Decision {
        bool lead = false;
        int seat = 0;
        Cards hand;
        Cards turn; // the play to beat; empty for a lead
        int turnSeat = 0;
        int32_t countA = 0; // cards at seat + 1
        int32_t countB = 0; // cards at seat + 3
        int32_t countC = 0; // the partner's cards
    };

    RobotTable(const CardByte* deal, int leader) : seat_(leader), holder_(leader)
    {
        for (int seat = 0; seat < 4; ++seat) {
            hands_[seat].assign(deal + seat * kMaxHandCards, deal + (seat + 1) * kMaxHandCards);
        }
    }

    bool Over() const
    {
        const bool someoneOut =
            std::any_of(hands_.begin(), hands_.end(), [](const Cards& hand) { return hand.empty(); });
        return someoneOut || steps_ >= kMaxSteps;
    }

    Decision Next() const
    {
        Decision decision;
        decision.lead = leading_;
        decision.seat = seat_;
        decision.hand = hands_[seat_];
        decision.turn = leading_ ? Cards{} : turn_;
        decision.turnSeat = holder_;
        decision.countA = CountAt(seat_ + 1);
        decision.countB = CountAt(seat_ + 3);
        decision.countC = CountAt(seat_ + 2);
        return decision;
    }

    // Asks the robot for the decision.
    static void Decide(CGuanDanRobotAI& robot, const Decision& decision, PlayResult& result)
    {
        result = PlayResult{};
        if (decision.lead) {
            robot.PlayCardActive(decision.hand.data(), Count(decision.hand), decision.countA, decision.countB,
                                 decision.countC, result);
            return;
        }
        robot.PlayCardInActive(decision.hand.data(), Count(decision.hand), decision.seat, decision.turn.data(),
                               Count(decision.turn), decision.turnSeat, decision.countA, decision.countB,
                               decision.countC, result);
    }

    // Takes the played cards out of the hand and moves the game on.
    void Apply(const Decision& decision, const PlayResult& result)
    {
        ++steps_;
        Cards& hand = hands_[decision.seat];
        for (uint8_t i = 0; i < result.count; ++i) {
            const auto found = std::find(hand.begin(), hand.end(), result.cards[i]);
            if (found != hand.end()) {
                hand.erase(found);
            }
        }
        if (result.count > 0) {
            turn_ = Played(result);
            holder_ = decision.seat;
            passes_ = 0;
        } else if (!decision.lead) {
            ++passes_;
        }
        leading_ = passes_ == 3;
        if (leading_) {
            passes_ = 0;
            seat_ = holder_;
        } else {
            seat_ = (decision.seat + 1) % 4;
        }
    }

private:
    static constexpr int kMaxSteps = 1000;

    int32_t CountAt(int seat) const { return static_cast<int32_t>(hands_[seat % 4].size()); }

    std::array<Cards, 4> hands_;
    Cards turn_;
    int seat_;
    int holder_;
    int passes_ = 0;
    int steps_ = 0;
    bool leading_ = true;
};
