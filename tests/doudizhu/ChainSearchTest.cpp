// The winning-chain search over the stored hands: opponent answers, sound
// steps, the capped search (against a literal reference built from the
// public state store), its recursive form and the unanswered-play test.
#include <gtest/gtest.h>

#include <memory>

#include "DdzTestSupport.h"
#include "RobotGameDriver.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

// Replaces the hands of seats 0 to 2 and then sets the banker, which decides who is whose
// opponent. A test may call it again on the same Logic to set up a new position.
void deal(Logic& logic, int16_t banker, const char* seat0, const char* seat1, const char* seat2) {
    const char* hands[3] = {seat0, seat1, seat2};
    for (int16_t seat = 0; seat < 3; ++seat) {
        const Cards hand = cards(hands[seat]);
        logic.SetUserCard(seat, hand.data(), count(hand));
    }
    logic.SetBanker(banker);
}

// The search exactly as the rules describe it: one state per hand, every
// group scanned from the start, tried entries marked, at most 499 states.
bool literalWinningChain(Logic& logic, int16_t seat, const Cards& play, bool requireFinish) {
    const CardByte* stored = logic.GetUserCards(seat);
    const uint8_t storedCount = logic.GetUserCardCount(seat);
    // The first play has to pass the step check before anything else, even if it empties the hand;
    // a whole hand that fails the check is not a win.
    if (!logic.IsSoundChainStep(seat, play.data(), count(play), stored, storedCount, requireFinish)) {
        return false;
    }
    if (count(play) == storedCount) {
        return true;
    }
    // One scratch state is refilled for each child and pushed again, which relies on
    // PushSearchState storing a copy.
    auto state = std::make_unique<SearchState>();
    std::copy(stored, stored + storedCount, state->cards);
    Logic::RemoveCard(play.data(), count(play), state->cards, storedCount);
    state->count = static_cast<uint8_t>(storedCount - play.size());
    Logic::ListAllPlays(state->cards, state->count, state->table);
    // An earlier search that returned true or ran out of rounds leaves its states on the stack.
    // They must go first, or this search would go on with another hand.
    logic.ReleaseSearchStates();
    logic.PushSearchState(*state);
    // Each round pushes one child or pops the top state, so dead ends use up the 499 rounds too.
    // Running out gives false even if a chain exists.
    for (int iteration = 1; iteration < 500; ++iteration) {
        SearchState* top = logic.PeekSearchState();
        // An empty stack means that each branch has been tried without success.
        if (top == nullptr) {
            return false;
        }
        // Fours with two attached cards are not used as steps. ListAllPlays fills the table anew
        // for each child, so they are cleared whenever a state is on top.
        top->table.groups[FourWithSingles].count = 0;
        top->table.groups[FourWithPairs].count = 0;
        bool pushed = false;
        for (int group = Single; group <= Rocket && !pushed; ++group) {
            PlayGroup& plays = top->table.groups[group];
            for (int i = 0; i < plays.count && !pushed; ++i) {
                const uint8_t length = plays.lengths[i];
                // Length zero marks an entry that was tried on an earlier visit to this state.
                if (length == 0) {
                    continue;
                }
                const CardByte* entry = plays.cards[i];
                // A play that an opponent can beat is still good as the last one, since the game
                // is over before the answer. Otherwise it is passed over without a mark, and a
                // later visit rejects it again.
                if (!logic.NoOpponentCanBeat(seat, entry, length)) {
                    if (length == top->count) {
                        return true;
                    }
                    continue;
                }
                if (length == top->count) {
                    return true;
                }
                // Marked before the descent, so that after the child is popped the scan goes on
                // with the next entry instead of pushing the same child again. The length was
                // saved above because it is still needed below.
                plays.lengths[i] = 0;
                if (logic.IsSoundChainStep(seat, entry, length, top->cards, top->count, requireFinish)) {
                    // The child hand is the top hand without this play, with its own fresh table
                    // of plays.
                    std::copy(top->cards, top->cards + top->count, state->cards);
                    Logic::RemoveCard(entry, length, state->cards, top->count);
                    state->count = static_cast<uint8_t>(top->count - length);
                    Logic::ListAllPlays(state->cards, state->count, state->table);
                    logic.PushSearchState(*state);
                    pushed = true;
                }
            }
        }
        // Back to the parent, whose marks must have survived. That works only because
        // PeekSearchState gives access to the stored state itself.
        if (!pushed) {
            logic.PopSearchState();
        }
    }
    return false;
}

TEST(DdzChainSearch, AFarmersPartnerIsNoOpponent) {
    Logic logic;
    deal(logic, 0, "3 4 5", "A", "9 8");
    const Cards king = cards("K");
    EXPECT_TRUE(logic.NoOpponentCanBeat(2, king.data(), 1));  // only the partner (seat 1) beats it
    EXPECT_FALSE(logic.NoOpponentCanBeat(0, king.data(), 1)); // the banker faces both
    EXPECT_FALSE(logic.NoOpponentCanBeat(5, king.data(), 1));
    // The same king was unbeatable for seat 2 a moment ago. With a banker that is no seat, the
    // answer is false, as it is for the unknown seat 5 above.
    logic.SetBanker(7);
    EXPECT_FALSE(logic.NoOpponentCanBeat(2, king.data(), 1));
}

TEST(DdzChainSearch, WholeHandAndHigherAnswers) {
    Logic logic;
    deal(logic, 0, "K K", "Q Q 3", "J J 4");
    const Cards kings = cards("K K");
    EXPECT_TRUE(logic.FindWinningChain(0, kings.data(), 2, false));
    // The new deal gives seat 1 a pair of aces, so the kings no longer hold and win only where
    // finishing is enough.
    deal(logic, 0, "K K", "A A 3", "J J 4");
    EXPECT_FALSE(logic.FindWinningChain(0, kings.data(), 2, false));
    EXPECT_TRUE(logic.FindWinningChain(0, kings.data(), 2, true)); // the last play ends the game
    const Cards notHeld = cards("A");
    EXPECT_FALSE(logic.FindWinningChain(0, notHeld.data(), 1, true));
}

TEST(DdzChainSearch, ATwoAttachedWhileLowCardsRemainIsNoSoundStep) {
    Logic logic;
    // Neither the eights nor the sevens can beat three nines, so the outcome depends on the
    // attached card alone: the two is refused while 3 4 5 remain, the five is accepted. With the
    // finish flag set, the two is accepted as well.
    deal(logic, 0, "9 9 9 2 3 4 5", "8 8 8", "7 7 7");
    const Cards hand = sorted("9 9 9 2 3 4 5");
    const Cards withTwo = cards("9 9 9 2");
    EXPECT_FALSE(logic.IsSoundChainStep(0, withTwo.data(), 4, hand.data(), count(hand), false));
    EXPECT_TRUE(logic.IsSoundChainStep(0, withTwo.data(), 4, hand.data(), count(hand), true));
    const Cards withFive = cards("9 9 9 5");
    EXPECT_TRUE(logic.IsSoundChainStep(0, withFive.data(), 4, hand.data(), count(hand), false));
}

TEST(DdzChainSearch, PlaysNeverBreakABombExceptStraights) {
    Logic logic;
    deal(logic, 0, "9 9 9 9 K", "3 3", "4 4");
    const Cards hand = sorted("9 9 9 9 K");
    const Cards pair = cards("9 9");
    const Cards king = cards("K");
    // Nobody can beat the pair of nines here; it is refused because it would break up the four.
    // The king leaves the four whole and passes.
    EXPECT_FALSE(logic.IsSoundChainStep(0, pair.data(), 2, hand.data(), count(hand), false));
    EXPECT_TRUE(logic.IsSoundChainStep(0, king.data(), 1, hand.data(), count(hand), false));
}

TEST(DdzChainSearch, MatchesTheLiteralSearchOverGamePositions) {
    Logic logic;
    // The literal search gets its own Logic, so its pushes and releases do not touch the state
    // stack of the search under test.
    Logic reference;
    CardByte result[kPlayResultSize];
    int compared = 0;
    for (uint32_t deal = 1; deal <= 12; ++deal) {
        RobotGame game(logic, deal);
        for (int move = 0; move < 40 && !game.over(); ++move) {
            const RobotGame::Decision decision = game.next();
            // Moves 0, 4, 8 and so on up to 36 are compared, at most ten positions in a deal,
            // while the moves between only advance the game.
            if (move % 4 == 0) {
                for (int16_t seat = 0; seat < 3; ++seat) {
                    // The reference must see the same hands and banker, because both searches read
                    // the stored hands and not decision.hand.
                    reference.SetUserCard(seat, logic.GetUserCards(seat), logic.GetUserCardCount(seat));
                }
                reference.SetBanker(logic.GetBanker());
                auto plays = std::make_unique<PlayTable>();
                Logic::ListAllPlays(decision.hand.data(), count(decision.hand), *plays);
                for (int group = Single; group <= Rocket; ++group) {
                    for (int i = 0; i < plays->groups[group].count; ++i) {
                        const Cards play(plays->groups[group].cards[i],
                                         plays->groups[group].cards[i] + plays->groups[group].lengths[i]);
                        // Each listed play is checked with and without the finish flag, as the
                        // flag changes which steps count as sound.
                        for (bool finish : {false, true}) {
                            ASSERT_EQ(logic.FindWinningChain(decision.seat, play.data(), count(play), finish),
                                      literalWinningChain(reference, decision.seat, play, finish))
                                << "deal " << deal << " move " << move << " play " << show(play);
                            ++compared;
                        }
                    }
                }
            }
            // The robot's own choice moves the game on, so the compared positions come from real
            // play.
            logic.SearchOutCardEx(decision.hand.data(), count(decision.hand), decision.turn.data(),
                                  count(decision.turn), decision.turnSeat, decision.seat, result);
            game.apply(decision, result);
        }
    }
    // Guards against passing on almost nothing, for example if the games ended early. Twelve deals
    // give at most 120 sampled positions, which must yield more than 1000 comparisons.
    EXPECT_GT(compared, 1000);
}

TEST(DdzChainSearch, RecursiveFormOverGivenHands) {
    Logic logic;
    deal(logic, 0, "A A 3", "K K 4", "Q Q 5");
    CardByte hands[3][kMaxHandCards] = {};
    uint8_t counts[3] = {};
    for (int seat = 0; seat < 3; ++seat) {
        std::copy(logic.GetUserCards(seat), logic.GetUserCards(seat) + logic.GetUserCardCount(seat), hands[seat]);
        counts[seat] = logic.GetUserCardCount(seat);
    }
    const Cards aces = cards("A A");
    // No opponent holds a pair above the aces, and the three left over then goes out as the last
    // card.
    EXPECT_TRUE(logic.FindWinningChainRecursive(0, aces.data(), 2, hands, counts, false));
    EXPECT_EQ(counts[0], 1); // the caller's hand lost the play
    EXPECT_EQ(hands[0][0], 0x03);

    // The passed hands decide: an opponent holding a higher pair answers.
    const Cards higherPair = cards("bj sj");
    // Only the first two slots are overwritten. The count of 2 set below hides the third card
    // still lying there. The stored hand of seat 1 keeps its kings, so a false result must come
    // from the passed hands.
    std::copy(higherPair.begin(), higherPair.end(), hands[1]);
    // The call above took the aces out of hands[0], so cards and count are restored before the
    // next one.
    counts[0] = 3;
    std::copy(logic.GetUserCards(0), logic.GetUserCards(0) + 3, hands[0]);
    counts[1] = 2;
    EXPECT_FALSE(logic.FindWinningChainRecursive(0, aces.data(), 2, hands, counts, false));
}

TEST(DdzChainSearch, UnansweredPlays) {
    Logic logic;
    deal(logic, 0, "A A 3", "K K 4", "Q Q 5");
    EXPECT_TRUE(logic.HasUnansweredPlay(0));  // nobody beats the aces
    EXPECT_FALSE(logic.HasUnansweredPlay(1)); // the kings lose to the aces
    // A seat below zero gets false and must not be used as an index.
    EXPECT_FALSE(logic.HasUnansweredPlay(-1));
}

} // namespace
