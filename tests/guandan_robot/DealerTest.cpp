/*
 * Tests the dealer that plants chosen combinations at four seats and then fills the hands at
 * random from a double deck of 108 cards. The cases follow the stages of a deal: drawing how many
 * combinations to plant, picking them from the remaining cards, placing them, filling each seat to
 * 27, splitting the hands again and passing small combinations around. Scripted draws fix the
 * random choices, so exact cards and seats can be expected. The dealer keeps the remaining cards
 * and the seats between calls, so a test that starts over must call ResetDeal.
 */
#include "CGuanDanCardDealer.h"
#include "RobotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// Each test gets a fresh logic and dealer with a full deck. Members are destroyed in reverse
// order, so logic outlives the dealer that points to it, and source outlives the scope that refers
// to it.
class Dealer : public ::testing::Test {
protected:
    Dealer()
    {
        dealer.SetLogic(&logic);
        dealer.ResetDeal();
    }

    // The value index starts at 0 for the ace, so the threes are at 2 and the kings at 12. The
    // colour is the high half of the card byte, 0 for diamonds and 2 for hearts.
    int Remaining(uint8_t valueIndex, uint8_t colour) const
    {
        return dealer.RemainingCards().values[valueIndex].colour[colour];
    }

    CGuanDanGameLogic logic;
    CGuanDanCardDealer dealer;
    ScriptedSource source;
    gamerandom::ScopedRandomSource scope{source};
};

TEST_F(Dealer, WeightedCountFavoursLargerCountsAndNeverReachesItsMaximum)
{
    struct Case {
        int32_t max;
        int draw;
        int32_t expected;
    };
    // max 4: T = 11; b 0 gives 0, 1-2 give 1, 3-5 give 2, 6-9 give 3, 10 gives 0.
    // max 2: T = 4; half the draws give 1. max 1 or less: always 0.
    const Case cases[] = {{4, 0, 0}, {4, 1, 1}, {4, 2, 1}, {4, 3, 2}, {4, 5, 2}, {4, 6, 3}, {4, 9, 3},
                          {4, 10, 0}, {4, 21, 0}, {2, 0, 0}, {2, 1, 1}, {2, 2, 1}, {2, 3, 0}, {1, 1, 0},
                          {0, 7, 0}, {-5, 7, 0}};
    for (const Case& c : cases) {
        source.draws = {c.draw};
        EXPECT_EQ(CGuanDanCardDealer::WeightedCount(c.max), c.expected) << c.max << " " << c.draw;
    }
    // Maxima of 1 or less reseed as well, although their result is fixed.
    EXPECT_EQ(source.seeds.size(), std::size(cases)) << "each count is one reseeded draw";
}

TEST_F(Dealer, WeightedCountStaysWithinWhatADealCanPlant)
{
    // Script-given maxima far beyond the deck: no overflow, no division by
    // zero, and at most the 26 combinations a deal can hold.
    for (const int32_t max : {27, 28, 65'536, 92'682, INT_MAX, INT_MIN}) {
        // 377 and 378 lie on either side of the last step: with the maximum held at 27 there are
        // 379 outcomes, and the top one, 378, falls back to 0.
        for (const int draw : {0, 377, 378, 1'000'000, INT_MAX}) {
            source.draws = {draw};
            const int32_t count = CGuanDanCardDealer::WeightedCount(max);
            EXPECT_GE(count, 0);
            EXPECT_LE(count, CGuanDanCardDealer::kMostPlanted) << max << " " << draw;
        }
    }
    // A count k begins at k * (k + 1) / 2, so 26 covers the outcomes 351 to 377.
    source.draws = {377}; // T = 27 * 28 / 2 + 1 = 379: 377 is the last draw below 378
    EXPECT_EQ(CGuanDanCardDealer::WeightedCount(INT_MAX), 26);
}

TEST_F(Dealer, PicksABombOfTheFirstValueWithFourCardsLeft)
{
    CardCombo bomb;
    // The draw is a value index, so 5 starts the search at the sixes.
    source.draws = {5};
    ASSERT_TRUE(dealer.PickBomb(bomb));
    EXPECT_EQ(bomb.type, kTypeBomb);
    EXPECT_EQ(Cards(bomb.cards, bomb.cards + bomb.count), (Cards{0x16, 0x16, 0x06, 0x06}))
        << "both copies of a suit before the next suit";

    // With the kings down to three cards, a draw for the king wraps to the ace.
    ASSERT_TRUE(dealer.PlaceCombo(0, MakeCombo(kTypeBomb, Parse("Kd Kd Kc Kc Kh").data(), 5)));
    // Index 12 is the king. Five of the eight kings are placed, and the three left cannot make a
    // bomb, so the search goes on from index 0.
    source.draws = {12};
    ASSERT_TRUE(dealer.PickBomb(bomb));
    EXPECT_EQ(Cards(bomb.cards, bomb.cards + bomb.count), (Cards{0x11, 0x11, 0x01, 0x01}));
}

TEST_F(Dealer, PicksStraightFlushesFromAceToFiveUpToTenToAce)
{
    CardCombo flush;
    // The first draw picks the suit and the second the top card, counted up from the five.
    source.draws = {1, 0}; // suit 0x10, top at the five
    ASSERT_TRUE(dealer.PickStraightFlush(flush));
    EXPECT_EQ(flush.type, kTypeStraightFlush);
    EXPECT_EQ(Cards(flush.cards, flush.cards + flush.count), Sorted(Parse("Ac 2c 3c 4c 5c")));
    EXPECT_EQ(logic.GetCardType(flush.cards, flush.count), kTypeStraightFlush);

    // Without 5 to 9 in diamonds only ten to ace is left there.
    for (const char* card : {"5d", "6d", "7d", "8d", "9d"}) {
        // Placing both copies takes the card out of the deck. The type given here does not matter
        // for that, since PlaceCombo accepts two cards marked as a single.
        const Cards two = Parse(std::string(card) + " " + card);
        ASSERT_TRUE(dealer.PlaceCombo(0, MakeCombo(kTypeSingle, two.data(), 2)));
    }
    // Each of the other nine runs, from ace to five up to nine to king, needs a card between 5 and
    // 9, so whatever top is drawn, the search ends at ten to ace.
    ASSERT_TRUE(dealer.PickStraightFlushInColour(flush, 0));
    EXPECT_EQ(Cards(flush.cards, flush.cards + flush.count), Sorted(Parse("Td Jd Qd Kd Ad")));
    EXPECT_FALSE(dealer.PickStraightFlushInColour(flush, 4)) << "jokers make no straight flush";
}

TEST_F(Dealer, PlacesCombinationsWhileTheSeatHasRoom)
{
    // A suit has only two copies of a value, so the four cards are two diamonds and two clubs.
    // That leaves the hearts and spades of the value in the deck.
    const auto bombOf = [](char value) {
        const Cards cards = Parse(std::string{value, 'd', ' ', value, 'd', ' ', value, 'c', ' ', value, 'c'});
        return MakeCombo(kTypeBomb, cards.data(), Count(cards));
    };
    EXPECT_FALSE(dealer.PlaceCombo(4, bombOf('9')));
    // Six bombs of four make 24 cards, which leaves room for three more.
    for (const char value : std::string("345678")) {
        ASSERT_TRUE(dealer.PlaceCombo(2, bombOf(value)));
    }
    EXPECT_EQ(dealer.GetSeatCardCount(2), 24);
    EXPECT_FALSE(dealer.PlaceCombo(2, bombOf('9'))) << "28 cards do not fit";
    EXPECT_EQ(dealer.RemainingCards().total, 108 - 24);
    // Seat 2 holds both diamond threes and both club threes, so of the eight threes the two hearts
    // and two spades remain.
    EXPECT_EQ(Remaining(2, 0), 0);
    EXPECT_EQ(Remaining(2, 2), 2);
    EXPECT_EQ(dealer.RemainingCards().values[2].count, 4);
    // Asking for a seat that does not exist gives 0 instead of reading past the seats.
    EXPECT_EQ(dealer.GetSeatCardCount(7), 0);

    source.draws = {2}; // seat 2 is full: seat 3 takes it
    EXPECT_TRUE(dealer.PlaceComboAtRandomSeat(bombOf('9')));
    EXPECT_EQ(dealer.GetSeatCardCount(3), 4);
}

TEST_F(Dealer, FillingGivesEverySeat27CardsAndSplitsThem)
{
    const Cards bomb = Parse("9d 9d 9c 9c");
    ASSERT_TRUE(dealer.PlaceCombo(1, MakeCombo(kTypeBomb, bomb.data(), Count(bomb))));
    // The planted bomb counts towards seat 1, which needs only 23 more cards, while the other
    // seats need 27.
    ASSERT_TRUE(dealer.FillSeats());
    EXPECT_EQ(dealer.RemainingCards().total, 0);
    for (uint8_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(dealer.GetSeatCardCount(seat), 27);
    }
    ASSERT_TRUE(dealer.ResplitSeats());
    for (uint8_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(dealer.GetSeatCardCount(seat), 27);
        for (const CardCombo& combo : dealer.SeatCombos(seat)) {
            // The combinations keep their wild cards as dealt, so the cards are sorted and the
            // wild cards replaced before classifying. If nothing is replaced, the buffer keeps its
            // cards and the check still holds.
            Cards cards = Sorted(Cards(combo.cards, combo.cards + combo.count));
            logic.ReplaceWildCards(cards.data(), Count(cards), cards.data());
            EXPECT_EQ(logic.GetCardType(cards.data(), Count(cards)), combo.type) << "seat " << int{seat};
        }
    }
}

TEST_F(Dealer, SplittingKeepsStraightFlushesAndJokersWholeAndFreesWildCards)
{
    const Cards flush = Sorted(Parse("3h 4h 5h 6h 7h"));
    const Cards jokers = Parse("BJ BJ");
    const Cards wildBomb = Parse("2h 2d 2c 2s");
    ASSERT_TRUE(dealer.PlaceCombo(0, MakeCombo(kTypeStraightFlush, flush.data(), 5)));
    ASSERT_TRUE(dealer.PlaceCombo(0, MakeCombo(kTypePair, jokers.data(), 2)));
    ASSERT_TRUE(dealer.PlaceCombo(0, MakeCombo(kTypeBomb, wildBomb.data(), 4)));
    ComboList fixed;
    ComboList wild;
    ComboList rest;
    // The seat is emptied into three lists, ready for BestSplit. The straight flush and the joker
    // pair stay whole, 2h goes to the wild list, and the bomb it belonged to is broken up.
    dealer.PrepareSeatSplit(0, fixed, wild, rest);
    EXPECT_EQ(fixed.size(), 2u);
    ASSERT_EQ(wild.size(), 1u);
    EXPECT_EQ(wild[0].cards[0], 0x22);
    EXPECT_EQ(rest.size(), 3u) << "the level cards beside the wild card go as singles";
    EXPECT_EQ(dealer.GetSeatCardCount(0), 0);
}

TEST_F(Dealer, RedistributionTakesLowSinglesAndPairsAndGivesBackAsMany)
{
    // A failed ASSERT inside this lambda leaves only the lambda, and the test itself goes on.
    const auto place = [this](uint8_t seat, int8_t type, const char* cards) {
        const Cards list = Parse(cards);
        ASSERT_TRUE(dealer.PlaceCombo(seat, MakeCombo(type, list.data(), Count(list))));
    };
    place(0, kTypeSingle, "9d");  // logic value 9: taken
    place(0, kTypeSingle, "Td");  // 10: kept
    place(0, kTypePair, "4d 4c"); // 4: taken
    place(0, kTypePair, "5d 5c"); // 5: kept
    place(0, kTypeSingle, "2d");  // a level card, 15: kept
    ComboList taken;
    dealer.TakeSmallCombos(0, taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].cards[0], 0x09);
    EXPECT_EQ(taken[1].cards[0], 0x04);
    // What stays is the ten, the pair of fives and the level card, four cards in all.
    EXPECT_EQ(dealer.GetSeatCardCount(0), 4);

    dealer.ResetDeal();
    place(0, kTypeSingle, "3d");
    place(0, kTypeSingle, "Kd");
    place(1, kTypePair, "4d 4c");
    place(2, kTypeSingle, "Ad");
    // The 3 and the pair of 4s are pooled and dealt out again. Whichever of them a seat receives,
    // it gets back as many cards as it gave: one for seat 0, two for seat 1 and none for seat 2.
    ASSERT_TRUE(dealer.RedistributeSmallCombos());
    EXPECT_EQ(dealer.GetSeatCardCount(0), 2);
    EXPECT_EQ(dealer.GetSeatCardCount(1), 2);
    EXPECT_EQ(dealer.GetSeatCardCount(2), 1);
}

TEST_F(Dealer, PlantsWhatItsDrawsSayAndKeepsItWholeToTheEnd)
{
    // One straight flush (b = 1 of T = 4), in hearts, top draw 3 (the eight),
    // at seat 1; then no bomb; every later draw 0.
    source.draws = {1, 2, 3, 1, 0};
    CardByte deal[CGuanDanCardDealer::kDealSize] = {};
    // The 2 is the maximum for straight flushes, which gives the T of 4 above. Filling and
    // splitting the hands come after planting and must leave the flush in one piece.
    dealer.DealCards(deal, 2, 0, 0, -1, -1);
    const Cards flush = Sorted(Parse("4h 5h 6h 7h 8h"));
    const ComboList& seat = dealer.SeatCombos(1);
    const bool kept = std::any_of(seat.begin(), seat.end(), [&flush](const CardCombo& combo) {
        return combo.type == kTypeStraightFlush && Cards(combo.cards, combo.cards + combo.count) == flush;
    });
    EXPECT_TRUE(kept);
    // The deal is written seat by seat in rows of 27, so seat 1 has positions 27 to 53.
    const Cards row(deal + 27, deal + 54);
    for (const CardByte card : flush) {
        EXPECT_NE(std::find(row.begin(), row.end(), card), row.end()) << int{card};
    }
}

TEST_F(Dealer, RecognisesAWholeDeal)
{
    CardByte deal[CGuanDanCardDealer::kDealSize] = {};
    EXPECT_FALSE(dealer.IsValidDeal(deal)) << "108 zeros";
    dealer.DealCards(deal, 0, 0, 0, -1, -1);
    EXPECT_TRUE(dealer.IsValidDeal(deal));
    std::swap(deal[0], deal[107]);
    EXPECT_TRUE(dealer.IsValidDeal(deal)) << "the order does not matter";
    // Either choice breaks the count of two per card: a big joker turned small makes three small
    // ones, and any other card turned big makes three big ones.
    deal[0] = deal[0] == kBigJoker ? kSmallJoker : kBigJoker;
    EXPECT_FALSE(dealer.IsValidDeal(deal)) << "a joker three times";
}

} // namespace
