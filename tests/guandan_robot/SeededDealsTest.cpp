// Many seeded deals and whole robot games: every deal is the two decks in
// four sorted rows with the requested hands where asked, and every robot play
// is made of its own cards, is a valid play and beats what it follows.
#include "CGuanDanAIHelper.h"
#include "CGuanDanCardDealer.h"
#include "CGuanDanRobotAI.h"
#include "RobotTableDriver.h"
#include "RobotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace {

// Four rows of 27 make 108 cards, which is two decks of 54.
constexpr int kRow = 27;
using Rows = std::array<Cards, 4>;

// A card byte holds the suit in the high four bits and the value in the low four: suit 2 with
// value 13 is 0x2D. Sorting by plain byte lets a deal sorted the same way be compared with this
// deck directly, duplicates included.
Cards TwoDecks()
{
    Cards deck;
    for (int copy = 0; copy < 2; ++copy) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 1; value <= 13; ++value) {
                deck.push_back(static_cast<CardByte>(suit << 4 | value));
            }
        }
        deck.push_back(kSmallJoker);
        deck.push_back(kBigJoker);
    }
    std::sort(deck.begin(), deck.end());
    return deck;
}

Rows SplitRows(const CardByte* deal)
{
    Rows rows;
    for (int seat = 0; seat < 4; ++seat) {
        // Seat 2, for example, takes bytes 54 to 80.
        rows[seat].assign(deal + seat * kRow, deal + (seat + 1) * kRow);
    }
    return rows;
}

// A rules object, a dealer, a splitter and a robot over reproducible draws.
class Seeded : public ::testing::Test {
protected:
    Seeded()
    {
        // All three get the same rules object, so a single SetMainValue in a test moves the level
        // for dealer, splitter and robot together.
        dealer.SetLogic(&logic);
        helper.SetLogic(&logic);
        robot.SetLogic(&logic);
    }

    // The seats as the dealer ranks them: highest score first, ties in seat order.
    std::array<int, 4> Ranking() const
    {
        // The combinations come from the dealer's latest deal, so this has to run after DealCards
        // and before the next one.
        std::array<int, 4> seats{0, 1, 2, 3};
        std::array<int32_t, 4> scores{};
        for (uint8_t seat = 0; seat < 4; ++seat) {
            scores[seat] = helper.HandScore(dealer.SeatCombos(seat));
        }
        // Stability is what keeps ties in seat order: scores 5, 9, 9, 1 rank the seats 1, 2, 0, 3.
        std::stable_sort(seats.begin(), seats.end(), [&scores](int a, int b) { return scores[a] > scores[b]; });
        return seats;
    }

    Cards SeatCards(int seat) const
    {
        // The count is a single byte, so 255 slots cover the largest number it can report.
        CardByte cards[255];
        uint8_t count = 0;
        helper.FlattenCombos(dealer.SeatCombos(static_cast<uint8_t>(seat)), cards, count);
        return Cards(cards, cards + count);
    }

    // Members are built in this order, so the source exists before the scope installs it and
    // outlives the scope on destruction.
    SeededSource source{7};
    gamerandom::ScopedRandomSource scope{source};
    CGuanDanGameLogic logic;
    CGuanDanCardDealer dealer;
    CGuanDanAIHelper helper;
    CGuanDanRobotAI robot;
    const Cards deck = TwoDecks();
};

TEST_F(Seeded, EveryDealIsBothDecksInSortedRowsWithTheRequestedHands)
{
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        logic.SetMainValue(static_cast<uint8_t>(1 + round % 13));
        const int32_t bestSeat = static_cast<int32_t>(random() % 6) - 1;   // -1 to 4
        const int32_t secondSeat = static_cast<int32_t>(random() % 6) - 1; // 4: no such seat
        CardByte deal[108];
        // A byte the dealer failed to write would stay 0xEE and break the comparison with the
        // deck.
        std::fill(std::begin(deal), std::end(deal), 0xEE);
        dealer.DealCards(deal, static_cast<int32_t>(random() % 8), static_cast<int32_t>(random() % 8),
                         static_cast<int32_t>(random() % 4), bestSeat, secondSeat);
        SCOPED_TRACE(round);

        Cards all(deal, deal + 108);
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all, deck);
        const Rows rows = SplitRows(deal);
        for (const Cards& row : rows) {
            ASSERT_EQ(row, Sorted(row, logic.GetMainValue()));
        }
        const std::array<int, 4> ranking = Ranking();
        // Requests are checked against the ranking, not the seat number: with bestSeat 2, row 2
        // must hold the cards of whichever seat scored highest. The rows are compared unsorted, so
        // the card order has to agree too.
        if (bestSeat >= 0 && bestSeat < 4) {
            EXPECT_EQ(rows[bestSeat], SeatCards(ranking[0]));
        }
        // When both requests name the same seat, the best hand wins it and the second request goes
        // unchecked. A second request without a valid best seat still gets the second-ranked hand.
        if (secondSeat >= 0 && secondSeat < 4 && secondSeat != bestSeat) {
            EXPECT_EQ(rows[secondSeat], SeatCards(ranking[1]));
        }
        if (!(bestSeat >= 0 && bestSeat < 4) && !(secondSeat >= 0 && secondSeat < 4)) {
            for (int seat = 0; seat < 4; ++seat) {
                EXPECT_EQ(rows[seat], SeatCards(seat)) << "no request keeps seat order";
            }
        }
    }
}

TEST_F(Seeded, PlantingAsMuchAsTheDeckHoldsAndMixingKeepEveryCard)
{
    for (int round = 0; round < 200; ++round) {
        CardByte deal[108] = {};
        // The two requested seats add up to 3, so they never coincide: round 1 asks for seats 1
        // and 2.
        dealer.DealCards(deal, INT32_MAX, 1 + round % 40, 3, round % 4, 3 - round % 4);
        Cards all(deal, deal + 108);
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all, deck) << round;
    }
}

// Checks one robot decision: its own cards, sorted, a valid play, and for a
// follow a pass or a play that beats the turn.
void CheckDecision(const CGuanDanGameLogic& logic, const RobotTable::Decision& decision, const PlayResult& result)
{
    const Cards play = Played(result);
    ASSERT_LE(result.count, kMaxPlayCards);
    if (play.empty()) {
        EXPECT_FALSE(decision.lead) << "no lead from a non-empty hand";
        return;
    }
    EXPECT_EQ(play, Sorted(play, logic.GetMainValue()));
    // Each played card is erased from this copy, so a card held twice can be matched twice but not
    // three times. The assertion comes before the erase because erasing the end iterator is
    // undefined.
    Cards left = decision.hand;
    for (const CardByte card : play) {
        const auto found = std::find(left.begin(), left.end(), card);
        ASSERT_NE(found, left.end()) << "not in the hand";
        left.erase(found);
    }
    // Starting as a copy gives the output the right size. Type and comparison are then judged on
    // the cards the wild cards stand for, while the ownership check above uses the cards as held.
    Cards next = play;
    logic.ReplaceWildCards(play.data(), Count(play), next.data());
    EXPECT_NE(logic.GetCardType(next.data(), Count(next)), kTypeInvalid);
    if (!decision.lead) {
        // The turn gets the same replacement before comparing; it goes in first, and the result
        // must be true when the robot's play beats it.
        Cards first = decision.turn;
        logic.ReplaceWildCards(decision.turn.data(), Count(decision.turn), first.data());
        EXPECT_TRUE(logic.CompareCard(first.data(), next.data(), Count(first), Count(next)));
    }
}

std::string Describe(const CGuanDanGameLogic& logic, const RobotTable::Decision& decision, const PlayResult& result)
{
    std::ostringstream text;
    // The level prints in decimal because std::hex is not set until the card loops, where it then
    // sticks. The int conversion makes a byte print as a number instead of a character.
    text << "level " << int{logic.GetMainValue()} << (decision.lead ? " lead" : " follow") << " hand";
    for (const CardByte card : decision.hand) {
        text << ' ' << std::hex << int{card};
    }
    text << " turn";
    for (const CardByte card : decision.turn) {
        text << ' ' << std::hex << int{card};
    }
    text << " play";
    for (const CardByte card : Played(result)) {
        text << ' ' << std::hex << int{card};
    }
    return text.str();
}

TEST_F(Seeded, EveryRobotPlayIsItsOwnValidAndBeatsTheTurn)
{
    int decisions = 0;
    for (int game = 0; game < 1000; ++game) {
        logic.SetMainValue(static_cast<uint8_t>(1 + game % 13));
        CardByte deal[108];
        dealer.DealCards(deal, 4, 4, 1, -1, -1);
        RobotTable table(deal, game % 4);
        // Each pass takes the next decision, lets the robot decide, checks the result and only
        // then applies it to the table.
        for (; !table.Over(); ++decisions) {
            const RobotTable::Decision decision = table.Next();
            PlayResult result;
            RobotTable::Decide(robot, decision, result);
            CheckDecision(logic, decision, result);
            // A failed assertion in CheckDecision returns from that function alone, so the failure
            // is picked up here, before a bad play reaches the table, and reported with its game
            // and cards.
            if (HasFailure()) {
                FAIL() << "game " << game << ": " << Describe(logic, decision, result);
            }
            table.Apply(decision, result);
        }
    }
    // An average above 40 decisions a game guards against games that end early and leave the loop
    // with little to check.
    EXPECT_GT(decisions, 1000 * 40) << "games run their course";
}

} // namespace
