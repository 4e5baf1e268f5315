/*
 * Checks how the game logic answers another player's turn. The fixture's Answer sorts the hand,
 * runs SearchOutCardInActive under a scripted random source, and fails the test if the script is
 * not used up exactly. The later tests call the static helpers RemoveCard, RandCardList and
 * SearchFourJokers directly on fixed lists. Plays and lists are compared byte by byte, so an
 * expected list must give its cards in the order the logic writes them.
 */
#include "SearchTestSupport.h"

namespace {

constexpr uint8_t kMySeat = 0;
constexpr uint8_t kPartnerSeat = 2;
constexpr uint8_t kOpponentSeat = 1;

class FollowDecision : public PlaySearchTest {
protected:
    // The decision with the draws scripted; every scripted draw must be used.
    Cards Answer(const Cards& hand, const Cards& turn, uint8_t turnSeat, uint8_t opponentCount,
                 std::deque<int> script = {})
    {
        // The draws are declared before the scope that installs them, so they are destroyed after
        // it and the scope never outlives its source.
        ScriptedDraws draws(std::move(script));
        gamerandom::ScopedRandomSource scope(draws);
        PlayResult play{};
        const Cards sorted = Sorted(hand);
        const Cards answer = Checked(logic.SearchOutCardInActive(sorted.data(), Count(sorted), kMySeat, turn.data(),
                                                                 Count(turn), turnSeat, 0, opponentCount, play),
                                     play);
        // With the default empty script this holds trivially; there it is the source itself that
        // fails the test if a draw is asked for.
        EXPECT_TRUE(draws.draws.empty()) << "a scripted draw was not used";
        EXPECT_TRUE(draws.seeds.empty()) << "no reseeding";
        return answer;
    }
};

TEST_F(FollowDecision, ThePartnerIsToppedOnlyWithSinglesUpToTheQueen)
{
    // One queen, one ace and a pair of fives: each case has a card or pair in hand that would beat
    // the turn, except the last one, so an empty answer to the partner is a choice and not a lack
    // of cards.
    const Cards hand{0x0C, 0x01, 0x05, 0x15};
    struct Case {
        const char* name;
        Cards turn;
        uint8_t turnSeat;
        Cards expected;
    };
    const Case cases[] = {
        {"a queen on the partner's jack", {0x0B}, kPartnerSeat, {0x0C}},
        {"no ace on the partner's queen", {0x0C}, kPartnerSeat, {}},
        {"no pair on the partner's pair", {0x13, 0x03}, kPartnerSeat, {}},
        {"an ace on an opponent's queen", {0x0C}, kOpponentSeat, {0x01}},
        {"a pair on an opponent's pair", {0x13, 0x03}, kOpponentSeat, {0x15, 0x05}},
        {"a pass when nothing beats", {0x4F}, kOpponentSeat, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Answer(hand, c.turn, c.turnSeat, 9), c.expected) << c.name;
    }
}

TEST_F(FollowDecision, ABombThatLeavesMoreThanOnePlayIsHeldBackHalfTheTime)
{
    const Cards bomb{0x35, 0x25, 0x15, 0x05};
    const Cards pair{0x13, 0x03};
    // The draws 50 and 149 give opposite answers for the same hand and turn, which fits a
    // remainder by 100 compared with 50: 50 is held back, 149 leaves 49 and plays.
    EXPECT_EQ(Answer(bomb, pair, kOpponentSeat, 7, {50}), Cards{}) << "the whole hand leaves no play";
    EXPECT_EQ(Answer(bomb, pair, kOpponentSeat, 7, {149}), bomb);
    // From here the script is empty, so a decision that still drew would fail the test even if it
    // returned the bomb.
    EXPECT_EQ(Answer(bomb, pair, kOpponentSeat, 6), bomb) << "no draw while the opponent is close";
    Cards bombAndSingle = bomb;
    bombAndSingle.push_back(0x09);
    EXPECT_EQ(Answer(bombAndSingle, pair, kOpponentSeat, 7), bomb) << "the single left finishes the hand";
}

TEST_F(FollowDecision, TheTurnsWildCardsAreReplacedFirst)
{
    // 0x22 and a king are a pair of kings: only the aces beat it.
    EXPECT_EQ(Answer({0x09, 0x19, 0x01, 0x11}, {0x22, 0x0D}, kOpponentSeat, 9), (Cards{0x11, 0x01}));
}

TEST_F(FollowDecision, ATurnLongerThanAnyListIsRefused)
{
    // The nines in hand would beat fives, and the answer is still a pass, because a list of 29
    // cards is rejected for its length.
    const Cards turn(29, 0x05);
    EXPECT_EQ(Answer({0x09, 0x19}, turn, kOpponentSeat, 9), Cards{});
}

TEST(RemoveCard, RemovesEachCardOnceOrNothing)
{
    struct Case {
        const char* name;
        Cards remove;
        Cards cards;
        bool removed;
        Cards after; // the whole list, bytes after the new count included
    };
    // The cards that stay are moved to the front in their old order and the tail keeps its old
    // bytes. Removing 9 and 5 from D 9 5 3 leaves D 3 as the new list, followed by the stale 5 3,
    // so the caller has to lower its own count. When the removal is refused, the list is
    // unchanged.
    const Case cases[] = {
        {"two cards", {0x09, 0x05}, {0x0D, 0x09, 0x05, 0x03}, true, {0x0D, 0x03, 0x05, 0x03}},
        {"one of two copies", {0x05}, {0x05, 0x09, 0x05}, true, {0x09, 0x05, 0x05}},
        {"a card not in the list", {0x09, 0x07}, {0x0D, 0x09, 0x05}, false, {0x0D, 0x09, 0x05}},
        {"a card asked for twice but held once", {0x09, 0x09}, {0x09, 0x05}, false, {0x09, 0x05}},
        {"more cards than the list", {0x09, 0x05, 0x03}, {0x09, 0x05}, false, {0x09, 0x05}},
        {"nothing", {}, {0x09}, true, {0x09}},
    };
    for (const Case& c : cases) {
        Cards cards = c.cards;
        EXPECT_EQ(CGuanDanGameLogic::RemoveCard(c.remove.data(), Count(c.remove), cards.data(), Count(cards)),
                  c.removed)
            << c.name;
        EXPECT_EQ(cards, c.after) << c.name;
    }
    // The five is in the list, so only the length of 29 can make this removal fail.
    Cards tooLong(29, 0x05);
    const CardByte five = 0x05;
    EXPECT_FALSE(CGuanDanGameLogic::RemoveCard(&five, 1, tooLong.data(), Count(tooLong)));
}

TEST(RandCardList, DealsTheFirstCardsOfTheDeckWithOneDrawEach)
{
    // Three zeros take the head of the pool each time. The pool holds just as many cards as are
    // asked for, so three cards are always the first three of the deck in some order.
    ScriptedDraws draws({0, 0, 0});
    {
        // The block ends the scripted source before the full deal below, which needs far more
        // draws than the script has.
        gamerandom::ScopedRandomSource scope(draws);
        Cards out(3, 0);
        CGuanDanGameLogic::RandCardList(out.data(), 3);
        // Pool 1 2 3: take 1 (3 moves in), take 3 (2 moves in), take 2.
        EXPECT_EQ(out, (Cards{0x01, 0x03, 0x02}));
    }
    EXPECT_TRUE(draws.draws.empty());
    EXPECT_TRUE(draws.seeds.empty()) << "no reseeding";

    Cards deck(108, 0);
    CGuanDanGameLogic::RandCardList(deck.data(), 108);
    std::sort(deck.begin(), deck.end());
    Cards expected;
    // Built in ascending byte order to match the sorted deal: 4 colours of 13 values, two copies
    // each, make 104 cards, and the four jokers bring it to 108.
    for (CardByte colour = 0; colour < 0x40; colour += 0x10) {
        for (CardByte value = 1; value <= 13; ++value) {
            expected.insert(expected.end(), 2, static_cast<CardByte>(colour | value));
        }
    }
    expected.insert(expected.end(), {0x4E, 0x4E, 0x4F, 0x4F});
    EXPECT_EQ(deck, expected) << "every card of the two decks once";

    // The filler 0xEE is no card, so a single byte written for a count of zero would show.
    Cards untouched(4, 0xEE);
    CGuanDanGameLogic::RandCardList(untouched.data(), 0);
    EXPECT_EQ(untouched, Cards(4, 0xEE));
}

TEST(SearchFourJokers, TakesTheFourJokersAtTheHead)
{
    const Cards hand{0x4F, 0x4F, 0x4E, 0x4E, 0x05};
    PlayResult play{};
    EXPECT_TRUE(CGuanDanGameLogic::SearchFourJokers(hand.data(), Count(hand), play));
    EXPECT_EQ(Played(play), (Cards{0x4F, 0x4F, 0x4E, 0x4E}));
    // Too short, one big joker missing, and one small joker missing. The record still holds the
    // four jokers found above, so a count of zero proves that a failed search clears it.
    const Cards notJokers[] = {{0x4F, 0x4F, 0x4E}, {0x4F, 0x4E, 0x4E, 0x05}, {0x4F, 0x4F, 0x4E, 0x05}};
    for (const Cards& cards : notJokers) {
        EXPECT_FALSE(CGuanDanGameLogic::SearchFourJokers(cards.data(), Count(cards), play));
        EXPECT_EQ(play.count, 0);
    }
}

} // namespace
