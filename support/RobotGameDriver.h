#pragma once

#include <string>

#include "DdzTestSupport.h"

namespace ddztest {

struct GameOutcome {
    int winner = -1;       // the seat that went out, -1 when the game did not end
    std::string violation; // the first illegal move, if any
    int decisions = 0;
};

// A game of three robots over one rules object: the shuffle is seeded by a
// clock stopped at `seed`, the banker is seed % 3 and takes the bottom cards.
// Callers ask for the next decision, let the robot decide, and apply it.
class RobotGame {
public:
    struct Decision {
        Cards hand;
        Cards turn;
        int16_t turnSeat;
        int16_t seat;
    };

    RobotGame(Logic& logic, uint32_t seed) : logic_(logic) {
        ScriptedRandom clock(seed);
        gamerandom::ScopedRandomSource installed(clock);
        Cards deck(54, 0);
        Logic::RandCardList(deck.data(), 54);
        for (int16_t seat = 0; seat < 3; ++seat) {
            logic_.SetUserCard(seat, deck.data() + 17 * seat, 17);
        }
        const int16_t banker = static_cast<int16_t>(seed % 3);
        logic_.SetBanker(banker);
        logic_.SetBackCard(banker, deck.data() + 51, 3);
        seat_ = banker;
    }

    bool over() const { return winner_ >= 0; }

    Decision next() const {
        const CardByte* hand = logic_.GetUserCards(seat_);
        return Decision{Cards(hand, hand + logic_.GetUserCardCount(seat_)), turn_, turnSeat_, seat_};
    }

    // Checks the robot's answer against the rules and moves the game on;
    // returns what was wrong with it, or an empty text.
    std::string apply(const Decision& decision, const CardByte* result) {
        const Cards play = played(result);
        std::string wrong;
        if (play.empty()) {
            if (decision.turn.empty()) {
                wrong = "passed on a lead";
            }
            if (++passes_ == 2) {
                turn_.clear();
                passes_ = 0;
            }
        } else {
            wrong = checkPlay(decision, play);
            logic_.RemoveUserCardData(seat_, play.data(), count(play));
            turn_ = play;
            turnSeat_ = seat_;
            passes_ = 0;
            if (logic_.GetUserCardCount(seat_) == 0) {
                winner_ = seat_;
            }
        }
        seat_ = static_cast<int16_t>((seat_ + 1) % 3);
        return wrong;
    }

    GameOutcome playToEnd(int maxDecisions = 300) {
        GameOutcome outcome;
        CardByte result[GAME_LOGIC_DOUDIZHU::kPlayResultSize];
        while (!over() && outcome.decisions < maxDecisions && outcome.violation.empty()) {
            const Decision decision = next();
            logic_.SearchOutCardEx(decision.hand.data(), count(decision.hand), decision.turn.data(),
                                   count(decision.turn), decision.turnSeat, decision.seat, result);
            outcome.violation = apply(decision, result);
            ++outcome.decisions;
        }
        outcome.winner = winner_;
        return outcome;
    }

private:
    static std::string checkPlay(const Decision& decision, const Cards& play) {
        Cards hand = decision.hand;
        if (!Logic::RemoveCard(play.data(), count(play), hand.data(), count(hand))) {
            return "played cards it does not hold: " + show(play) + "from " + show(decision.hand);
        }
        if (Logic::GetCardType(play.data(), count(play)) == GAME_LOGIC_DOUDIZHU::Invalid) {
            return "played no legal play: " + show(play);
        }
        if (!decision.turn.empty() &&
            !Logic::CompareCard(decision.turn.data(), play.data(), count(decision.turn), count(play))) {
            return "did not beat " + show(decision.turn) + "with " + show(play);
        }
        return "";
    }

    Logic& logic_;
    Cards turn_;
    int16_t turnSeat_ = -1;
    int16_t seat_ = 0;
    int passes_ = 0;
    int winner_ = -1;
};

} // namespace ddztest
