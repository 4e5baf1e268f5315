/*
 * Checks the card dealer through whole deals and through its small random helpers. A deal is 54
 * bytes: three hands of 17 by seat, then the three bottom cards. Most tests install a test random
 * source that can be scripted or given a fixed seed and that records its draws. From that record
 * the main test works out which bombs and rockets were planted and looks for them in the finished
 * hands. The fixture must have its source installed before anything is dealt.
 */
#include "DealerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

using namespace dealertest;

namespace {

// Three hands take 51 cards, so the bottom starts at index 51 and holds the last three.
constexpr int kHandSize = 17;
using Deal = std::array<CardByte, CDouDiZhuCardDealer::kDeckSize>;

// Stands outside the fixture so that a test without an installed test source can deal too.
Deal dealWithTheInstalledGenerator(int maxBombs, int seat, int landlordSeat, uint8_t tradeFavoured,
                                   uint8_t tradeLandlord)
{
    Deal out{};
    CDouDiZhuCardDealer::GetInstance()->RandCardListEx(out.data(), maxBombs, seat, landlordSeat,
                                                        tradeFavoured, tradeLandlord);
    return out;
}

class DealTest : public ::testing::Test {
protected:
    static Deal deal(int maxBombs, int seat, int landlordSeat, uint8_t tradeFavoured,
                     uint8_t tradeLandlord)
    {
        return dealWithTheInstalledGenerator(maxBombs, seat, landlordSeat, tradeFavoured, tradeLandlord);
    }

    // Declared before the installer that refers to it: members are destroyed in reverse order, so
    // the source is uninstalled while it still exists.
    TestRandomSource random;
    gamerandom::ScopedRandomSource installed{random};
};

// The pointer leads into the caller's deal and is valid only as long as that deal.
const CardByte* cardsOfSeat(const Deal& deal, int seat) { return deal.data() + seat * kHandSize; }

CountVector countsOfSeat(const Deal& deal, int seat)
{
    return countsOfCards(cardsOfSeat(deal, seat), kHandSize);
}

// In value order the jokers come last, so a hand that opens with both of them had its rocket
// planted.
bool startsWithRocket(const Deal& deal, int seat)
{
    const CardByte* cards = cardsOfSeat(deal, seat);
    return cards[0] == kSmallJoker && cards[1] == kBigJoker;
}

// Each of the 54 cards once; every seat and the bottom in value order, a
// planted rocket first.
::testing::AssertionResult isOrderedDeck(const Deal& deal)
{
    std::set<CardByte> seen;
    for (CardByte card : deal) {
        // A byte that is no card has a negative value index; a failed insert means that the card
        // was already seen.
        if (valueIndexOf(card) < 0 || !seen.insert(card).second) {
            return ::testing::AssertionFailure() << "card " << int(card) << " is no card or dealt twice";
        }
    }
    for (int part = 0; part < 4; ++part) {
        // Parts 0 to 2 are the seats and part 3 is the bottom. A planted rocket's two cards are
        // skipped, because they stand ahead of the lower cards that follow.
        const int first = part * kHandSize + (part < 3 && startsWithRocket(deal, part) ? 2 : 0);
        const int end = part < 3 ? (part + 1) * kHandSize : CDouDiZhuCardDealer::kDeckSize;
        for (int i = first + 1; i < end; ++i) {
            if (valueIndexOf(deal[i - 1]) > valueIndexOf(deal[i])) {
                return ::testing::AssertionFailure() << "part " << part << " is out of order at " << i;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// What was planted for each seat before the strongest set moved to the
// favoured seat, read again from the deal's first draws.
struct PlantedSet {
    // Value indices run from 0 for the 3 to 12 for the 2, so a K is 10.
    std::set<int> values;
    bool rocket = false;
    int bombs() const { return static_cast<int>(values.size()) + (rocket ? 1 : 0); }
};

// Repeats the dealer's draws in the dealer's order, so a change to that order must be made here as
// well. at() throws if the deal made fewer draws than expected.
std::array<PlantedSet, 3> plantedSetsFrom(const std::vector<int>& draws, int maxBombs)
{
    size_t used = 0;
    auto draw = [&](int bound) { return draws.at(used++) % bound; };
    const int limit = std::clamp(maxBombs, 0, 5);
    // A count k below the limit has k + 1 slots and the limit itself has one. With limit 4 there
    // are 11 slots: 0 is no bomb, 1-2 one, 3-5 two, 6-9 three, and 10 four.
    const int weight = draw(limit * (limit + 1) / 2 + 1);
    int bombs = limit;
    for (int count = 0; count < limit; ++count) {
        if (weight < (count + 1) * (count + 2) / 2) {
            bombs = count;
            break;
        }
    }
    // Indexed by the number of bombs: with four, a draw below 37 plants a rocket. With none the
    // chance is 0, but the draw is still used up.
    const int rocketPercent[] = {0, 8, 24, 32, 37, 50};
    std::array<PlantedSet, 3> sets;
    int planted = 0;
    if (draw(100) < rocketPercent[bombs]) {
        sets[draw(3)].rocket = true;
        // The rocket counts as one of the bombs, so one value fewer is planted.
        planted = 1;
    }
    std::set<int> plantedValues;
    while (planted < bombs) {
        const int value = draw(13);
        // A value drawn a second time is dropped before any seat is drawn for it, so it uses one
        // draw instead of two.
        if (plantedValues.insert(value).second) {
            sets[draw(3)].values.insert(value);
            ++planted;
        }
    }
    return sets;
}

bool holdsSet(const Deal& deal, int seat, const PlantedSet& set)
{
    const CountVector counts = countsOfSeat(deal, seat);
    // The rocket has to match both ways: a set without one does not fit a seat that opens with
    // one. An empty set fits any seat without a planted rocket.
    return set.rocket == startsWithRocket(deal, seat) &&
           std::all_of(set.values.begin(), set.values.end(), [&](int value) { return counts[value] >= 3; });
}

TEST_F(DealTest, EveryDealIsTheWholeDeckWithThePlantedSetsAndTheStrongestForTheFavouredSeat)
{
    // The fixed seed repeats the same 10000 choices on every run, so a reported round can be
    // reproduced.
    std::mt19937 choices(2024);
    for (int round = 0; round < 10000; ++round) {
        // Gives -1 to 6, which goes one step past each end of the range 0 to 5 that the limit is
        // clamped to.
        const int maxBombs = static_cast<int>(choices() % 8) - 1;
        const int seat = static_cast<int>(choices() % 3);
        const int landlord = static_cast<int>(choices() % 3);
        const uint8_t tradeFavoured = choices() % 2;
        const uint8_t tradeLandlord = choices() % 2;

        const Deal out = deal(maxBombs, seat, landlord, tradeFavoured, tradeLandlord);

        ASSERT_TRUE(isOrderedDeck(out)) << "round " << round;
        const std::array<PlantedSet, 3> sets = plantedSetsFrom(random.drawsSinceSeed(), maxBombs);
        int strongest = 0;
        for (const PlantedSet& set : sets) {
            strongest = std::max(strongest, set.bombs());
            ASSERT_TRUE(holdsSet(out, 0, set) || holdsSet(out, 1, set) || holdsSet(out, 2, set))
                << "round " << round;
        }
        // Several sets can share the highest bomb count, so it is enough that one of them is in
        // the favoured seat.
        ASSERT_TRUE(std::any_of(sets.begin(), sets.end(), [&](const PlantedSet& set) {
            return set.bombs() == strongest && holdsSet(out, seat, set);
        })) << "round " << round;
    }
}

TEST_F(DealTest, PlantedBombsFollowTheirSeatAndTheStrongestSetMovesToTheFavouredSeat)
{
    // The planted cards are expected in the same seats whether or not the small cards are traded.
    for (uint8_t trade : {0, 1}) {
        // 4 bombs (10 of 11), no rocket (99), then 3 and 8 for seat 1, the
        // two for seat 2 and 10 for seat 0. Seat 1 is the strongest and
        // changes places with the favoured seat 2.
        random.script({10, 99, 0, 1, 5, 1, 12, 2, 7, 0});
        const Deal out = deal(4, 2, 0, trade, trade);

        ASSERT_TRUE(isOrderedDeck(out));
        // Seat 1's values 0 and 5 are now in seat 2, and seat 2's value 12 in seat 1. Seat 0 takes
        // no part in the exchange and keeps value 7.
        EXPECT_GE(countsOfSeat(out, 2)[0], 3) << int(trade);
        EXPECT_GE(countsOfSeat(out, 2)[5], 3) << int(trade);
        EXPECT_GE(countsOfSeat(out, 1)[12], 3) << int(trade);
        EXPECT_GE(countsOfSeat(out, 0)[7], 3) << int(trade);
    }
}

TEST_F(DealTest, APlantedRocketComesFirstInItsSeat)
{
    // 4 bombs, the rocket (0 of 100) for seat 0, then 6 for seat 0, 6 again
    // (drawn anew, without a seat), 7 for seat 1 and J for seat 0. Seat 0
    // is the strongest and changes places with the favoured seat 1.
    random.script({10, 0, 0, 3, 0, 3, 4, 1, 8, 0});
    const Deal out = deal(4, 1, 0, 1, 1);

    ASSERT_TRUE(isOrderedDeck(out));
    EXPECT_TRUE(startsWithRocket(out, 1));
    EXPECT_FALSE(startsWithRocket(out, 0));
    // Values 3 and 8 are the 6 and the J that came over with the rocket; value 4 is the 7 that
    // seat 1 gave up in exchange.
    EXPECT_GE(countsOfSeat(out, 1)[3], 3);
    EXPECT_GE(countsOfSeat(out, 1)[8], 3);
    EXPECT_GE(countsOfSeat(out, 0)[4], 3);
}

TEST_F(DealTest, MaxBombsIsClampedToFive)
{
    // 15 of 16 weights is five bombs, no rocket (99 of 100 against 50).
    random.script({15, 99, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0});
    // A limit of 9 acts as 5, which gives 5 * 6 / 2 + 1 = 16 slots. The script then plants values
    // 0 to 4, each for seat 0.
    const Deal out = deal(9, 0, 0, 0, 0);

    ASSERT_TRUE(isOrderedDeck(out));
    const CountVector seat = countsOfSeat(out, 0);
    // Five complete fours would be 20 cards, more than a hand holds, so three of each are asked
    // for, which makes 15 of the 17.
    for (int value = 0; value < 5; ++value) {
        EXPECT_GE(seat[value], 3) << value;
    }
}

TEST_F(DealTest, TwoDealsInTheSameSecondHaveDifferentSeeds)
{
    deal(4, 0, 0, 1, 1);
    deal(4, 0, 0, 1, 1);
    // Each deal must seed exactly once for the comparison of the two seeds to hold.
    ASSERT_EQ(random.seeds().size(), 2u);
    EXPECT_EQ(random.seeds()[1], random.seeds()[0] + 1);
}

TEST_F(DealTest, ALandlordSeatOutsideTheTableIsSeatTwo)
{
    // With the seed fixed, the landlord argument is the one thing that differs between the deals.
    random.useFixedSeed(42);
    const Deal reference = deal(4, 0, 2, 1, 1);
    ASSERT_TRUE(isOrderedDeck(reference));
    for (int landlord : {3, 7, -1, 1000}) {
        EXPECT_EQ(deal(4, 0, landlord, 1, 1), reference) << landlord;
    }
}

TEST_F(DealTest, ASeatOutsideTheTableIsDrawnBeforeTheSeed)
{
    random.useFixedSeed(42);
    const Deal reference = deal(4, 1, 0, 1, 1);
    for (int seat : {3, -1}) {
        // The scripted draw is used up by the choice of seat, and the fixed seed then gives the
        // reference's draws. A seat drawn after the seed would shift the later draws and change
        // the deal.
        random.script({4}); // 4 % 3 is seat 1
        EXPECT_EQ(deal(4, seat, 0, 1, 1), reference) << seat;
    }
}

// The live deal: the favoured seat 2 and the landlord 0 (judged with the
// bottom it will take) trade their small cards to seat 1.
TEST_F(DealTest, TradesLeaveTheFavouredSeatAndTheLandlordFewerSmallPlays)
{
    const CDouDiZhuCardDealer& dealer = *CDouDiZhuCardDealer::GetInstance();
    auto smallPlaysOver1000Deals = [&](uint8_t trade) {
        std::array<int, 2> favouredAndLandlord{};
        for (int round = 0; round < 1000; ++round) {
            const Deal out = deal(4, 2, 0, trade, trade);
            CountVector landlord = countsOfSeat(out, 0);
            // The bottom starts at 3 * 17 = 51; its three cards are added to the landlord's 17
            // before the hand is judged.
            ddzdealer::addCounts(landlord, countsOfCards(out.data() + 3 * kHandSize, 3));
            favouredAndLandlord[0] += dealer.CountSmallPlays(analyse(countsOfSeat(out, 2)));
            favouredAndLandlord[1] += dealer.CountSmallPlays(analyse(landlord));
        }
        return favouredAndLandlord;
    };
    const std::array<int, 2> untraded = smallPlaysOver1000Deals(0);
    const std::array<int, 2> traded = smallPlaysOver1000Deals(1);
    // Doubling the traded sum asks for less than half the small plays, a gap wide enough to tell
    // from chance over 1000 deals.
    EXPECT_LT(traded[0] * 2, untraded[0]);
    EXPECT_LT(traded[1] * 2, untraded[1]);
}

TEST(RuntimeGeneratorDealTest, DealsTheWholeDeck)
{
    for (int round = 0; round < 200; ++round) {
        // No test source is installed, so the dealer's normal generator is at work. Bomb limits
        // run from 0 to 5. The two trades are not on together here: one needs an odd round, the
        // other a multiple of 4.
        const Deal out = dealWithTheInstalledGenerator(round % 6, round % 3, round % 3, round % 2,
                                                       round % 4 == 0);
        ASSERT_TRUE(isOrderedDeck(out)) << round;
    }
}

TEST_F(DealTest, WildDealsAreWholeDecksWithAWildValue)
{
    const CDouDiZhuCardDealer& dealer = *CDouDiZhuCardDealer::GetInstance();
    for (int round = 0; round < 30; ++round) {
        Deal out{};
        // Starts outside the range of values, so a wild value that was not written fails the check
        // below.
        uint8_t wild = 0xFF;
        // The two seat expressions go through all nine pairings of favoured seat and landlord
        // every nine rounds.
        dealer.RandCardListExWild(out.data(), &wild, 4, round % 3, (round / 3) % 3, 1, round % 2);
        ASSERT_TRUE(isOrderedDeck(out)) << round;
        EXPECT_LT(wild, 13);
    }
}

TEST_F(DealTest, MissingOutputsAreRefused)
{
    const CDouDiZhuCardDealer& dealer = *CDouDiZhuCardDealer::GetInstance();
    Deal out{};
    dealer.RandCardListEx(nullptr, 4, 0, 0, 1, 1);
    // With one output missing the other must stay untouched too, so the check has to come before
    // any dealing or seeding.
    dealer.RandCardListExWild(out.data(), nullptr, 4, 0, 0, 1, 1);
    dealer.RandCardListExWild(nullptr, nullptr, 4, 0, 0, 1, 1);
    EXPECT_EQ(out, Deal{});
    EXPECT_TRUE(random.seeds().empty());
}

TEST(DealerInstanceTest, IsOneForTheProcess)
{
    EXPECT_EQ(CDouDiZhuCardDealer::GetInstance(), CDouDiZhuCardDealer::GetInstance());
    EXPECT_NE(CDouDiZhuCardDealer::GetInstance(), nullptr);
}

class SmallOperationsTest : public ::testing::Test {
protected:
    // A dealer of the test's own, not the shared instance.
    const CDouDiZhuCardDealer dealer;
    TestRandomSource random;
    gamerandom::ScopedRandomSource installed{random};
};

TEST_F(SmallOperationsTest, WeightedValueNeverDrawsTheLastSlot)
{
    struct Case {
        const char* hand;
        int draw;
        int value;
    };
    // "3 4 4": one slot for the 3, four for the 4s, draws modulo 4.
    // "5 5 5 6 6 6 6": three slots for the 5s, two for the 6s.
    const Case cases[] = {{"3 4 4", 0, 0}, {"3 4 4", 1, 1}, {"3 4 4", 7, 1},
                          {"5 5 5 6 6 6 6", 2, 2}, {"5 5 5 6 6 6 6", 3, 3}};
    // A draw of 7 counts as 7 % 4 = 3, the highest slot that can come up, and still gives a 4
    // (value 1).
    for (const Case& item : cases) {
        random.script({item.draw});
        EXPECT_EQ(dealer.RandomWeightedValue(countsOf(item.hand)), item.value) << item.hand;
    }
}

TEST_F(SmallOperationsTest, WeightedValueOfALoneCardOrOfNothing)
{
    // One slot leaves nothing to draw from: the lone card is the answer.
    EXPECT_EQ(dealer.RandomWeightedValue(countsOf("K")), 10);
    EXPECT_EQ(dealer.RandomWeightedValue(countsOf("")), -1);
    // Neither call may use a draw, as that would shift the results of later ones.
    EXPECT_TRUE(random.drawsSinceSeed().empty());
}

TEST_F(SmallOperationsTest, FreeSlotIsTheNextFreeOneFromARandomStart)
{
    const CDouDiZhuCardDealer::SuitFlags taken = {true, false, true, false};
    // Slots 1 and 3 are free. A start at 0 or 2 hits a taken slot and moves on by one; a start at
    // 1 or 3 stays.
    for (auto [draw, slot] : {std::pair{0, 1}, {1, 1}, {2, 3}, {3, 3}}) {
        random.script({draw});
        EXPECT_EQ(dealer.RandomFreeSlot(taken), slot) << draw;
    }
    // With no free slot the search has to end and report -1 instead of going round again.
    EXPECT_EQ(dealer.RandomFreeSlot({true, true, true, true}), -1);
}

TEST_F(SmallOperationsTest, PrintCardListWritesEachByteAndALineEnd)
{
    const uint8_t cards[] = {3, 0x4F, 0x21};
    ::testing::internal::CaptureStdout();
    dealer.PrintCardList(cards, 3);
    dealer.PrintCardList(nullptr, 5);
    // Bytes are written in decimal, so 0x4F reads 79 and 0x21 reads 33. A null list prints just
    // the line end, whatever count is passed with it.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "3,79,33,\n\n");
}

} // namespace
