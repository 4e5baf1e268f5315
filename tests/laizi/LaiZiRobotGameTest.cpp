// Property test: three seats play whole LaiZi games over seeded deals, every
// decision taken by the wild-card play search. Every play must come from the
// hand, be a legal play and beat the table by the rules' own comparison (the
// one "lzddz_CompareCard" answers with); every game must end with one seat
// out of cards.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>

#include "LaiZiTestSupport.h"

namespace {

using namespace lztest;
using GAME_LOGIC_LAIZIDOUDIZHU::LaiZiPlayResult;

constexpr int kGames = 3000;
constexpr int kMaxDecisions = 300;

// A deal from a seeded generator: 17 cards a seat, the banker (seed % 3)
// takes the last three; the wild value is drawn too.
class LaiZiRobotGame {
public:
    explicit LaiZiRobotGame(uint32_t seed) {
        std::mt19937 random(seed);
        Cards deck;
        for (int colour = 0; colour < 4; ++colour) {
            for (int value = 1; value <= 13; ++value) {
                deck.push_back(static_cast<CardByte>(0x10 * colour + value));
            }
        }
        deck.push_back(kSmallJoker);
        deck.push_back(kBigJoker);
        for (size_t i = deck.size() - 1; i > 0; --i) {
            std::swap(deck[i], deck[random() % (i + 1)]);
        }
        rules_.SetLaiZiCard(static_cast<CardByte>(1 + random() % 13));
        for (int seat = 0; seat < 3; ++seat) {
            hands_[seat].assign(deck.begin() + 17 * seat, deck.begin() + 17 * (seat + 1));
        }
        seat_ = static_cast<int>(seed % 3);
        hands_[seat_].insert(hands_[seat_].end(), deck.begin() + 51, deck.end());
    }

    // Plays until a seat is out of cards; the first play against the rules,
    // or an empty text.
    std::string playToEnd() {
        for (int decision = 0; decision < kMaxDecisions && winner_ < 0; ++decision) {
            Cards& hand = hands_[seat_];
            rules_.SortCardListEx(hand.data(), count(hand), 0);
            LaiZiPlayResult answer;
            CardByte change[20];
            const bool found =
                rules_.SearchOutCard(hand.data(), count(hand), turn_.data(), count(turn_), answer, change);
            const Cards play(answer.cards, answer.cards + (found ? answer.cardCount : 0));
            const std::string wrong = check(hand, play);
            if (!wrong.empty()) {
                return "wild value " + std::to_string(rules_.GetLaiZiValue()) + ", hand " + show(hand) + ": " + wrong;
            }
            apply(play);
        }
        return "";
    }

    int winner() const { return winner_; }
    int emptyHands() const {
        int empty = 0;
        for (const Cards& hand : hands_) {
            empty += hand.empty() ? 1 : 0;
        }
        return empty;
    }

private:
    std::string check(const Cards& hand, const Cards& play) const {
        if (play.empty()) {
            return turn_.empty() ? "passed on a lead" : "";
        }
        Cards rest = hand;
        if (!Rules::RemoveCard(play.data(), count(play), rest.data(), count(rest))) {
            return "played cards it does not hold: " + show(play);
        }
        if (typeSet(rules_, play) == 0) {
            return "played no legal play: " + show(play);
        }
        if (!turn_.empty() && !rules_.CompareCard(turn_.data(), play.data(), count(turn_), count(play))) {
            return "did not beat " + show(turn_) + "with " + show(play);
        }
        return "";
    }

    void apply(const Cards& play) {
        Cards& hand = hands_[seat_];
        if (play.empty()) {
            if (++passes_ == 2) {
                turn_.clear();
                passes_ = 0;
            }
        } else {
            Rules::RemoveCard(play.data(), count(play), hand.data(), count(hand));
            hand.resize(hand.size() - play.size());
            turn_ = play;
            passes_ = 0;
            winner_ = hand.empty() ? seat_ : -1;
        }
        seat_ = (seat_ + 1) % 3;
    }

    Rules rules_;
    std::array<Cards, 3> hands_;
    Cards turn_;
    int seat_ = 0;
    int passes_ = 0;
    int winner_ = -1;
};

TEST(LaiZiRobotGames, EverySearchedPlayBeatsTheTableAndEveryGameEnds) {
    for (uint32_t deal = 1; deal <= kGames; ++deal) {
        LaiZiRobotGame game(deal);
        const std::string violation = game.playToEnd();
        ASSERT_TRUE(violation.empty()) << "deal " << deal << ": " << violation;
        ASSERT_GE(game.winner(), 0) << "deal " << deal << " did not end";
        ASSERT_EQ(game.emptyHands(), 1) << "deal " << deal;
    }
}

} // namespace
