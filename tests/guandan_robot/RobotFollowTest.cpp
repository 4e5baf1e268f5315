/*
 * Checks which cards the robot plays in answer to another player's play. Each test runs a table of
 * hands and plays through Check, which scripts the chance draw, calls the robot through Follow and
 * compares the cards it puts down with the expected text. The answer depends on who made the play,
 * on how many cards the other seats still hold and, for some bombs, on a draw out of 100. The
 * tables are grouped by the kind of play to beat, followed by plays from the partner, seat
 * numbering and counts that are no valid play.
 */
#include "CGuanDanRobotAI.h"
#include "RobotTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The robot sits at seat 0: seat 1 is the next opponent (countA), seat 3 the
// one behind it (countB), seat 2 the partner (countC).
constexpr int32_t kNext = 1;
constexpr int32_t kPartner = 2;
constexpr int32_t kPrevious = 3;
// Marks rows in which the robot must decide without chance; Check then also requires that no
// reseed happened.
constexpr int kNoDraw = -1;

// One table row. Cards are written as value and suit, such as Td for the ten of diamonds, with SJ
// and BJ for the jokers. At level 2 the twos are level cards, and 2h is the wild card.
struct FollowCase {
    const char* what;
    const char* hand;
    int32_t playSeat;
    const char* play;
    // Cards left at the other seats. A play from kNext is weighed mainly by countA and one from
    // kPrevious by countB, but a very low countB also changes the answer to a play from kNext.
    int32_t countA, countB, countC;
    int draw; // the chance draw (rand), kNoDraw when the case draws nothing
    const char* expected; // "" for a pass
};

// Runs the robot at the level the logic starts with. The rows of one table share a single robot,
// so an answer must not depend on the hand played before it.
class RobotFollow : public ::testing::Test {
protected:
    RobotFollow() { robot.SetLogic(&logic); }

    // Plays one answer and returns the cards put down, empty for a pass. It returns a value, so it
    // uses EXPECT, as GoogleTest's ASSERT macros work only in functions returning void.
    Cards Follow(const std::string& hand, int32_t seat, const std::string& play, int32_t playSeat, int32_t countA,
                 int32_t countB, int32_t countC)
    {
        const Cards cards = Parse(hand);
        // Only the play is sorted here; the hand goes in as written. Sort order depends on the
        // level, because level cards rank above the ace.
        const Cards turn = Sorted(Parse(play), logic.GetMainValue());
        PlayResult result;
        // 0xEE is no card, so a slot counted as played but never written shows up in the
        // comparison.
        std::fill(result.cards, result.cards + kMaxPlayCards, 0xEE);
        EXPECT_TRUE(robot.PlayCardInActive(cards.data(), Count(cards), seat, turn.data(), Count(turn), playSeat,
                                           countA, countB, countC, result));
        // The seat is stored as one byte, so INT_MIN, whose low byte is 0, reads back as seat 0.
        EXPECT_EQ(robot.Seat(), static_cast<uint8_t>(seat));
        return Played(result);
    }

    void Check(const FollowCase& c)
    {
        SCOPED_TRACE(c.what);
        // A new source for each row starts its list of seeds empty, so the count at the end
        // belongs to this row alone.
        ScriptedSource source;
        gamerandom::ScopedRandomSource scope(source);
        if (c.draw != kNoDraw) {
            source.draws.push_back(c.draw);
        }
        // The expected cards are sorted like the play, so a row may list them in any order.
        EXPECT_EQ(Follow(c.hand, 0, c.play, c.playSeat, c.countA, c.countB, c.countC),
                  Sorted(Parse(c.expected), logic.GetMainValue()));
        // A pass that came from a lost draw and one made without drawing look alike on the table;
        // the number of seeds tells them apart.
        EXPECT_EQ(source.seeds.size(), c.draw == kNoDraw ? 0u : 1u) << "each chance draw reseeds once";
    }

    CGuanDanGameLogic logic;
    CGuanDanRobotAI robot;
};

// A bomb is played when the draw is below its percentage, so the rows sit on the edge: for 5 in
// 100, draw 4 bombs and draw 5 passes. A pass on draw 0 shows that the chance is nil, since even 1
// in 100 would bomb there. The first rows walk down the order tried when the player behind has one
// card left: big joker, small joker, level card, bomb, highest card.
TEST_F(RobotFollow, Singles)
{
    const FollowCase cases[] = {
        {"one card behind: the big joker, though less would beat", "5d 9c Jd Jc BJ", kPrevious, "7d", 10, 1, 10,
         kNoDraw, "BJ"},
        {"one card behind: then the small joker", "5d 9c Jd Jc SJ", kPrevious, "7d", 10, 1, 10, kNoDraw, "SJ"},
        {"one card behind: then a level card", "5d 9c 2d 2c Jd", kPrevious, "7d", 10, 1, 10, kNoDraw, "2d"},
        {"one card behind: then a bomb", "5d 9c 6d 6c 6h 6s", kPrevious, "7d", 10, 1, 10, kNoDraw, "6d 6c 6h 6s"},
        {"one card behind: then the highest card", "5d 9c Kd Kc", kPrevious, "7d", 10, 1, 10, kNoDraw, "Kc"},
        {"one card behind and nothing beats: pass", "3d 4c 5d 5c", kPrevious, "Qd", 10, 1, 10, kNoDraw, ""},
        {"the weakest single that beats", "5d 8c Td Kd Kc", kNext, "7d", 20, 20, 20, kNoDraw, "8c"},
        {"a level card out of a pair before jokers", "3d 2d 2c SJ SJ", kNext, "Kd", 20, 20, 20, kNoDraw, "2d"},
        {"answering alone: the strongest pair's card", "3d 4c Ad Ac", kPrevious, "Kd", 10, 10, 10, kNoDraw, "Ad"},
        {"answering alone: bomb for certain against nine cards", "3d 4c 6d 7d 7c 7h 7s", kPrevious, "9d", 25, 5, 2,
         50, "7d 7c 7h 7s"},
        {"partner still in: never bomb against 22 cards", "3d 4c 6d 7d 7c 7h 7s", kNext, "9d", 25, 10, 2, 0, ""},
        {"answering alone against 22 cards: 5 in 100 bombs", "3d 4c 6d 7d 7c 7h 7s", kPrevious, "9d", 10, 22, 2, 4,
         "7d 7c 7h 7s"},
        {"answering alone against 22 cards: 95 in 100 pass", "3d 4c 6d 7d 7c 7h 7s", kPrevious, "9d", 10, 22, 2, 5,
         ""},
        {"seat + 1 with the partner out answers alone", "3d 4c 6d 7d 7c 7h 7s", kNext, "9d", 12, 12, 0, 59,
         "7d 7c 7h 7s"},
        {"partner still in, 16 to 21 cards: past 15 in 100 it passes", "3d 4c 6d 7d 7c 7h 7s", kNext, "9d", 16, 5, 2, 15, ""},
        {"answering alone without a bomb: the highest card", "3d 4c Kd Kc Ks", kPrevious, "Qd", 10, 10, 10,
         kNoDraw, "Ks"},
        {"partner still in without a bomb: a triple's card", "3d 4c Kd Kc Ks", kNext, "Jd", 20, 20, 20, kNoDraw,
         "Kd"},
        {"a play from the robot's own seat is let through", "3d 4c Kd Kc Ks", 0, "Jd", 20, 20, 20, kNoDraw, ""},
    };
    for (const FollowCase& c : cases) {
        Check(c);
    }
}

// The number of cards behind decides how strong the answer is. With two cards left that player
// could go out on a pair, so the strongest pair or a bomb is used; with one card left no pair can
// follow, and the weakest pair that beats is enough. A bomb on draw 99, as against the level pair,
// shows that it is certain, because 99 is the highest draw out of 100.
TEST_F(RobotFollow, Pairs)
{
    const FollowCase cases[] = {
        {"low pairs from seat + 1 are let through", "3d 3c 5d 9d 9c 9h 9s", kNext, "7d 7c", 20, 20, 5, kNoDraw, ""},
        {"two cards behind: the strongest pair that beats", "8d 8c Qd Qc 3d 4d Kd", kNext, "5d 5c", 20, 2, 20,
         kNoDraw, "Qd Qc"},
        {"two cards behind, a bomb and one more: bomb", "6d 6c 6h 6s 9d", kNext, "5d 5c", 20, 2, 20, kNoDraw,
         "6d 6c 6h 6s"},
        {"two cards behind: a pair out of a triple", "Kd Kc Ks 3d 4c", kNext, "Qd Qc", 20, 2, 20, kNoDraw, "Kd Kc"},
        {"one card behind: the weakest pair that beats", "8d 8c Qd Qc 3d 4d", kPrevious, "5d 5c", 20, 1, 20,
         kNoDraw, "8d 8c"},
        {"one card behind, seat + 1 out: the weakest pair", "8d 8c Qd Qc 3d 4d", kNext, "5d 5c", 0, 1, 20, kNoDraw,
         "8d 8c"},
        {"answering alone: a pair out of a triple", "Kd Kc Ks 3d 4c", kPrevious, "Qd Qc", 20, 20, 20, kNoDraw,
         "Kd Kc"},
        {"a court pair with the partner in and no bomb: a pair out of a triple", "Kd Kc Ks 3d", kNext, "Qd Qc", 20,
         20, 20, kNoDraw, "Kd Kc"},
        {"a court pair against 16 cards: 15 in 100", "3d 3c 7d 7c 7h 7s", kNext, "Qd Qc", 16, 20, 20, 14,
         "7d 7c 7h 7s"},
        {"a level pair against nine cards: bomb", "3d 3c 7d 7c 7h 7s", kNext, "2d 2c", 5, 20, 20, 99, "7d 7c 7h 7s"},
        {"a joker pair against 22 cards: 5 in 100", "3d 3c 7d 7c 7h 7s", kNext, "SJ SJ", 22, 20, 20, 5, ""},
        {"a pair made with a wild card is beaten as that pair", "9d 9c 3d", kNext, "2h 7d", 20, 20, 20, kNoDraw,
         "9d 9c"},
    };
    for (const FollowCase& c : cases) {
        Check(c);
    }
}

// A plain triple is bombed without a draw, while a triple with a pair may need one. Draws 19 and
// 20 mark the edge of the 20 in 100 chance against a level triple. In the last row the pair of
// kings sorts ahead of the three fives, and the row expects the chance for a court card even
// though the triple itself is low.
TEST_F(RobotFollow, TriplesAndTriplesWithPair)
{
    const FollowCase cases[] = {
        {"the weakest triple that beats", "9d 9c 9s Kd Kc Ks 3d", kNext, "5d 5c 5s", 20, 20, 20, kNoDraw,
         "9d 9c 9s"},
        {"the top of a plate", "Jd Jc Js Qd Qc Qs 3d", kNext, "5d 5c 5s", 20, 20, 20, kNoDraw, "Qd Qc Qs"},
        {"any bomb, without a chance draw", "3d 3c 3s 6d 6c 6h 6s Kd", kNext, "9d 9c 9s", 20, 20, 20, kNoDraw,
         "6d 6c 6h 6s"},
        {"nothing beats: pass", "3d 3c 3s 4d", kPrevious, "9d 9c 9s", 20, 3, 20, kNoDraw, ""},
        {"a level triple with a pair beats aces", "2d 2c 2s 9d 9c 4d", kNext, "Ad Ac As 5d 5c", 20, 20, 20,
         kNoDraw, "2d 2c 2s 9d 9c"},
        {"jokers are no pair while a tube has one", "Kd Kc Ks SJ SJ 3d 3c 4d 4c 5d 5c", kNext, "Qd Qc Qs 6d 6c", 20,
         20, 20, kNoDraw, "Kd Kc Ks 3d 3c"},
        {"jokers pair the triple when nothing else can", "Kd Kc Ks SJ SJ 7d", kNext, "Qd Qc Qs 6d 6c", 20, 20, 20,
         kNoDraw, "Kd Kc Ks SJ SJ"},
        {"an opponent nearly out: bomb", "4d 4c 4s 4h 9d", kNext, "5d 5c 5s 3d 3c", 2, 20, 20, kNoDraw,
         "4d 4c 4s 4h"},
        {"seat + 1 out and the one behind nearly: bomb", "4d 4c 4s 4h 9d", kNext, "5d 5c 5s 3d 3c", 0, 1, 20,
         kNoDraw, "4d 4c 4s 4h"},
        {"a low triple with pair from seat + 1 is let through", "4d 4c 4s 4h 9d", kNext, "5d 5c 5s 3d 3c", 20, 20,
         20, kNoDraw, ""},
        {"a level triple against 22 cards: 20 in 100", "4d 4c 4s 4h 9d", kNext, "2d 2c 2s 3d 3c", 25, 20, 20, 19,
         "4d 4c 4s 4h"},
        {"a level triple against 22 cards: 80 in 100 pass", "4d 4c 4s 4h 9d", kNext, "2d 2c 2s 3d 3c", 25, 20, 20,
         20, ""},
        {"a court value first against 10 cards: 60 in 100", "4d 4c 4s 4h 9d", kNext, "Kd Kc 5d 5c 5s", 10, 20, 20,
         59, "4d 4c 4s 4h"},
    };
    for (const FollowCase& c : cases) {
        Check(c);
    }
}

// Covers the ranking of bombs: more cards beat fewer whatever their value, equal counts compare by
// value, a straight flush lies between five and six cards, and four jokers beat everything. The
// ranking rows use draw 0, the luckiest one, so a pass there means that no bomb is high enough.
// Draws 4 and 5, then 24 and 25, mark where the chance changes from 21 cards to 20. In the wild
// card rows, 2h with three kings has to be beaten as four kings.
TEST_F(RobotFollow, BombsAndTheirBoundaries)
{
    const FollowCase cases[] = {
        {"four jokers: pass", "6d 6c 6h 6s 6d 6c", kNext, "BJ BJ SJ SJ", 5, 20, 20, kNoDraw, ""},
        {"four cards never beat five", "9d 9c 9h 9s 3d", kNext, "5d 5c 5h 5s 5d", 5, 20, 20, 0, ""},
        {"six cards beat five", "3d 3c 3h 3s 3d 3c 9d", kNext, "5d 5c 5h 5s 5d", 5, 20, 20, 0,
         "3d 3c 3h 3s 3d 3c"},
        {"five higher cards beat five", "6d 6c 6h 6s 6d 9d", kNext, "5d 5c 5h 5s 5d", 5, 20, 20, 0,
         "6d 6c 6h 6s 6d"},
        {"five cards never beat a straight flush", "Kd Kc Kh Ks Kd 9d", kNext, "3s 4s 5s 6s 7s", 5, 20, 20, 0, ""},
        {"six cards beat a straight flush", "3d 3c 3h 3s 3d 3c 9d", kNext, "9s Ts Js Qs Ks", 5, 20, 20, 0,
         "3d 3c 3h 3s 3d 3c"},
        {"four jokers beat anything", "BJ BJ SJ SJ 9d", kNext, "3d 3c 3h 3s 3d 3c 3h 3s", 5, 20, 20, 0,
         "BJ BJ SJ SJ"},
        {"21 cards: 5 in 100", "6d 6c 6h 6s 6d 9d", kNext, "5d 5c 5h 5s 5d", 21, 20, 20, 4, "6d 6c 6h 6s 6d"},
        {"21 cards: 95 in 100 pass", "6d 6c 6h 6s 6d 9d", kNext, "5d 5c 5h 5s 5d", 21, 20, 20, 5, ""},
        {"20 cards: 25 in 100", "6d 6c 6h 6s 6d 9d", kPrevious, "5d 5c 5h 5s 5d", 20, 20, 20, 24,
         "6d 6c 6h 6s 6d"},
        {"20 cards: 75 in 100 pass", "6d 6c 6h 6s 6d 9d", kPrevious, "5d 5c 5h 5s 5d", 20, 20, 20, 25, ""},
        {"an opponent nearly out: the bomb without a draw", "6d 6c 6h 6s 6d 9d", kNext, "5d 5c 5h 5s 5d", 2, 20, 20,
         kNoDraw, "6d 6c 6h 6s 6d"},
        {"a bomb made with a wild card is answered as a bomb", "Td Tc Ts Ts Ad Ac As Ah 3d", kNext,
         "2h Kh Kc Kc", 5, 20, 20, 0, "Ad Ac As Ah"},
        {"a bomb made with a wild card and no bomb over it: pass", "Td Tc Ts Ts 3d 4c", kNext, "2h Kh Kc Kc", 5,
         20, 20, 0, ""},
        {"two wild cards that make a triple with pair a bomb: never a full house", "6d 6c 6s 8d 8c 3d", kNext,
         "2h 2h Ad Ac As", 2, 20, 20, 0, ""},
    };
    for (const FollowCase& c : cases) {
        Check(c);
    }
}

// Draw 99 still bombs the straight from a player with five cards, so that bomb is certain; with
// one card left, the robot does not even draw. In the last two rows the hand is very short: a
// single pair is played as the whole hand, and a triple with a pair answers with the nines and
// leaves the kings together.
TEST_F(RobotFollow, RunsAndOtherPlays)
{
    const FollowCase cases[] = {
        {"a straight from nine cards: bomb", "3d 3c 8d 8c 8h 8s", kNext, "3c 4c 5d 6c 7d", 5, 20, 20, 99,
         "8d 8c 8h 8s"},
        {"a straight from 22 cards: 95 in 100 pass", "3d 3c 8d 8c 8h 8s", kNext, "3c 4c 5d 6c 7d", 25, 20, 20, 10,
         ""},
        {"a straight from a player nearly out: bomb", "3d 3c 8d 8c 8h 8s", kNext, "3c 4c 5d 6c 7d", 1, 20, 20,
         kNoDraw, "8d 8c 8h 8s"},
        {"a tube is beaten by a higher tube", "5d 5c 6d 6c 7d 7c Kd", kPrevious, "3d 3c 4d 4c 5d 5c", 20, 20, 20,
         kNoDraw, "5d 5c 6d 6c 7d 7c"},
        {"a hand that is one pair beats a lower pair", "9d 9c", kNext, "5d 5c", 20, 20, 20, kNoDraw, "9d 9c"},
        {"a triple and a pair try the pair, their first combination", "Kd Kc Ks 9d 9c", kNext, "5d 5c", 20, 20, 20,
         kNoDraw, "9d 9c"},
    };
    for (const FollowCase& c : cases) {
        Check(c);
    }
}

// The robot tops its partner only cheaply, to block a player behind who is nearly out, or to go
// out itself. None of these rows draws. Two rows share the same hand and the same pair of fours
// and differ only in countC: with one card left the partner's pair stands, with two it is topped
// by the fives.
TEST_F(RobotFollow, ThePartnersPlay)
{
    const FollowCase cases[] = {
        {"a low single is topped cheaply", "5d 9d Qd Kd Kc", kPartner, "8d", 10, 10, 10, kNoDraw, "9d"},
        {"a queen stands", "5d 9d Ad Kd Kc", kPartner, "Qd", 10, 10, 10, kNoDraw, ""},
        {"one card behind: the queen is covered high", "5d 9d Ad Kd Kc", kPartner, "Qd", 10, 1, 10, kNoDraw, "Ad"},
        {"one card behind: a big joker covers", "5d 9d BJ Kd Kc", kPartner, "Qd", 10, 1, 10, kNoDraw, "BJ"},
        {"one card behind, the partner on one card: its pair stands", "5d 5c 9d 9c 3d", kPartner, "4d 4c", 10, 1,
         1, kNoDraw, ""},
        {"a pair of fours is topped cheaply", "5d 5c 9d 9c 3d", kPartner, "4d 4c", 10, 1, 2, kNoDraw, "5d 5c"},
        {"two cards behind: the strongest pair covers", "Jd Jc Ad Ac 3d", kPartner, "9d 9c", 10, 2, 10, kNoDraw,
         "Ad Ac"},
        {"two cards behind: a pair of aces stands", "Jd Jc Kd Kc 3d", kPartner, "Ad Ac", 10, 2, 10, kNoDraw, ""},
        {"only bombs: a single is bombed", "7d 7c 7h 7s", kPartner, "3d", 10, 10, 10, kNoDraw, "7d 7c 7h 7s"},
        {"only bombs: a triple stands", "7d 7c 7h 7s", kPartner, "5d 5c 5s", 10, 10, 10, kNoDraw, ""},
        {"the whole hand goes out over the partner", "9d 9c 9s 4d 4c", kPartner, "5d 5c 5s 3d 3c", 10, 10, 10,
         kNoDraw, "9d 9c 9s 4d 4c"},
        {"a hand that does not beat lets it stand", "9d 9c 9s 4d 4c", kPartner, "Kd Kc Ks 3d 3c", 10, 10, 10,
         kNoDraw, ""},
    };
    for (const FollowCase& c : cases) {
        Check(c);
    }
}

// Seats wrap modulo 4, so for seat 3 the next seat is 0 and the partner is seat 1. The same three
// counts keep their meaning relative to the robot, whichever seat it has.
TEST_F(RobotFollow, SeatsAreCountedAroundTheTable)
{
    // Seat 3: seat 0 is the next opponent, seat 2 the one behind, seat 1 the partner.
    EXPECT_EQ(Follow("5d 9d Qd Kd Kc", 3, "8d", 1, 10, 10, 10), Parse("9d")) << "the partner's low single";
    // The count of 1 is countB, which belongs to seat 2 here, so the robot defends with its big
    // joker as it does from seat 0.
    EXPECT_EQ(Follow("5d 9c Jd Jc BJ", 3, "7d", 2, 10, 1, 10), Parse("BJ")) << "seat 2 is behind seat 3";
    // Seats outside 0 to 3 index nothing; these match no seat, so the play
    // is let through unless the robot can go out.
    for (const int32_t playSeat : {INT_MAX, INT_MIN, -1, 4, 255}) {
        // Adding to or subtracting from INT_MAX or INT_MIN could overflow, so these values check
        // the seat arithmetic as well as the pass.
        EXPECT_TRUE(Follow("3d 4c Kd Kc Ks", 0, "Jd", playSeat, 20, 20, 20).empty()) << playSeat;
    }
    // Here neither seat is valid, yet the pair is the whole hand and beats the fives, so the robot
    // still goes out.
    EXPECT_EQ(Follow("9d 9c", INT_MIN, "5d 5c", INT_MAX, 20, 20, 20), Sorted(Parse("9d 9c")));
}

TEST_F(RobotFollow, AnEmptyOrOversizedPlayFindsNothingToBeatIt)
{
    const Cards hand = Parse("3d 4c Kd Kc Ks");
    // The array holds 40 cards, so each count below stays inside it. 28 is the first count above a
    // full hand of 27.
    const Cards play(40, 0x05);
    for (const uint8_t count : {uint8_t{0}, uint8_t{28}, uint8_t{40}}) {
        PlayResult result{};
        EXPECT_TRUE(robot.PlayCardInActive(hand.data(), Count(hand), 0, play.data(), count, kNext, 20, 20, 20,
                                           result));
        // The call still reports success, because finding nothing to play is a normal pass and not
        // an error.
        EXPECT_EQ(result.count, 0) << int{count};
    }
}

} // namespace
