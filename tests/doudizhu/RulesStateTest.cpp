// The rules state (hands, banker, bidding hand, search states), the shuffle
// and deal, the unused dealing helpers and the robot's bid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DdzTestSupport.h"

namespace {

using namespace ddztest;
using namespace GAME_LOGIC_DOUDIZHU;

// Copies the seat's cards out as the range from the pointer up to the count. The seat must be 0, 1
// or 2, since GetUserCards gives null for the other seats tried below.
Cards hand(const Logic& logic, int seat) {
    return Cards(logic.GetUserCards(seat), logic.GetUserCards(seat) + logic.GetUserCardCount(seat));
}

// Sorts by raw byte, not by card rank, so that two lists holding the same cards in different
// orders compare equal. The list comes by value, so the caller's own stays as it was.
Cards byteOrder(Cards list) {
    std::sort(list.begin(), list.end());
    return list;
}

// The suit sits in the high half of the byte and the value in the low half, so suit 2 with value 5
// is 0x25. The order matters as much as the content: the dealing tests cut slices out of this list
// by index, and the two jokers must stay at 52 and 53.
Cards standardDeck() {
    Cards deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<CardByte>(suit * 0x10 + value));
        }
    }
    deck.push_back(0x4E);
    deck.push_back(0x4F);
    return deck;
}

TEST(DdzRulesState, HandsAreStoredSortedWithinTheirLimits) {
    Logic logic;
    const Cards dealt = cards("3 9 bj 5 5 K 2");
    logic.SetUserCard(1, dealt.data(), count(dealt));
    EXPECT_EQ(hand(logic, 1), sorted(dealt));

    // Three more cards bring the seven to ten. The hand then reads joker, two, ace, ace, ace and
    // so on, so index 2 is the first ace, and among equal values the highest suit stands first:
    // 0x21.
    const Cards bottom = cards("A A A");
    logic.SetBackCard(1, bottom.data(), count(bottom));
    EXPECT_EQ(logic.GetUserCardCount(1), 10);
    EXPECT_EQ(hand(logic, 1)[2], 0x21); // the aces sit below the two

    // A hand over the limit is refused whole, not cut to fit: the ten cards from before must still
    // be there.
    const Cards tooMany(21, 0x05);
    logic.SetUserCard(1, tooMany.data(), 21);
    EXPECT_EQ(logic.GetUserCardCount(1), 10);
    const Cards eleven(11, 0x06);
    logic.SetBackCard(1, eleven.data(), 11); // 21 cards would not fit
    EXPECT_EQ(logic.GetUserCardCount(1), 10);
    // Ten held and ten added make exactly 20, the largest hand that is accepted.
    logic.SetBackCard(1, eleven.data(), 10);
    EXPECT_EQ(logic.GetUserCardCount(1), 20);
}

TEST(DdzRulesState, SeatsOutsideTheTableAreRefused) {
    Logic logic;
    const Cards dealt = cards("3 4 5");
    // The seats are wide on purpose: -32768 has a low byte of 0, so a seat cut down to eight bits
    // before the range check would pass as seat 0.
    for (int16_t seat : {int16_t(-1), int16_t(3), int16_t(300), int16_t(-32768)}) {
        logic.SetUserCard(seat, dealt.data(), 3);
        logic.SetBackCard(seat, dealt.data(), 3);
        EXPECT_FALSE(logic.RemoveUserCardData(seat, dealt.data(), 1));
        EXPECT_EQ(logic.LandScore(seat, 0), 0);
        EXPECT_EQ(logic.GetUserCards(seat), nullptr);
    }
    // The refused calls must not have written into a real seat either, so all three hands are
    // still empty.
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(logic.GetUserCardCount(seat), 0);
    }
}

TEST(DdzRulesState, RemoveUserCardData) {
    Logic logic;
    const Cards dealt = cards("3 5 5 9 K");
    logic.SetUserCard(2, dealt.data(), count(dealt));
    // Cards are asked for by their exact byte, suit included, and here in the opposite order to
    // the one they were dealt in.
    const Cards pair = {0x15, 0x05};
    EXPECT_TRUE(logic.RemoveUserCardData(2, pair.data(), 2));
    EXPECT_EQ(hand(logic, 2), sorted("3 9 K"));

    // The king is held but the ten is not. The removal is all or nothing, so the king must still
    // be in the hand after the refusal.
    const Cards missing = {0x0D, 0x0A};
    EXPECT_FALSE(logic.RemoveUserCardData(2, missing.data(), 2));
    EXPECT_EQ(hand(logic, 2), sorted("3 9 K"));
}

TEST(DdzRulesState, BankerAndBiddingHand) {
    Logic logic;
    logic.SetBanker(2);
    EXPECT_EQ(logic.GetBanker(), 2);
    EXPECT_EQ(logic.GetBankerPlayCount(), 0);

    // The thirteen values from three to two, then three to nine again, make 20 cards. The bidding
    // hand takes exactly that number.
    const Cards twenty = cards("3 4 5 6 7 8 9 10 J Q K A 2 3 4 5 6 7 8 9");
    const Cards nineteen(twenty.begin(), twenty.end() - 1);
    Cards twentyOne = twenty;
    twentyOne.push_back(0x4F);
    logic.SetLandScoreCardData(nineteen.data(), 19);
    logic.SetLandScoreCardData(twentyOne.data(), 21);
    // Both the 19 and the 21 cards were refused, so the hand still holds its 20 zero bytes.
    EXPECT_EQ(Cards(logic.GetLandScoreCards(), logic.GetLandScoreCards() + 20), Cards(20, 0));
    logic.SetLandScoreCardData(twenty.data(), 20);
    EXPECT_EQ(Cards(logic.GetLandScoreCards(), logic.GetLandScoreCards() + 20), sorted(twenty));
}

TEST(DdzRulesState, SearchStatesAreRecycled) {
    Logic logic;
    EXPECT_TRUE(logic.IsSearchStackEmpty());
    EXPECT_EQ(logic.PeekSearchState(), nullptr);
    logic.PopSearchState(); // harmless on an empty stack

    auto state = std::make_unique<SearchState>();
    state->count = 3;
    logic.PushSearchState(*state);
    // The same object is changed and pushed again. A push copies the record, so the one below
    // keeps its count of 3, as the check after the pop shows.
    state->count = 4;
    logic.PushSearchState(*state);
    SearchState* top = logic.PeekSearchState();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->count, 4);

    logic.PopSearchState();
    EXPECT_EQ(logic.PeekSearchState()->count, 3);
    state->count = 5;
    logic.PushSearchState(*state);
    // Equal addresses show that the pop kept the record for reuse and that this push filled it
    // again in place of a new one.
    EXPECT_EQ(logic.PeekSearchState(), top); // the popped record came back

    // The release empties the stack with two records on it. They go to the pool, where the next
    // pushes find them.
    logic.ReleaseSearchStates();
    EXPECT_TRUE(logic.IsSearchStackEmpty());
    logic.PushSearchState(*state);
    logic.PushSearchState(*state);
    logic.PushSearchState(*state); // two from the pool, one new
    EXPECT_FALSE(logic.IsSearchStackEmpty());
    logic.FreeSearchStates();
    EXPECT_TRUE(logic.IsSearchStackEmpty());
}

// 40 cuts that move nothing (b = 0), then the packet draw.
void scriptIdentityShuffle(ScriptedRandom& random, int packetDraw) {
    // Each cut takes three draws: its place, its length b and the end it goes to. That makes 120
    // zeros, and the packet draw must come after them as number 121.
    random.draws.assign(3 * 40, 0);
    random.draws.push_back(packetDraw);
}

TEST(DdzDealing, PacketSizesFollowTheDraw) {
    const Cards deck = standardDeck();
    // Row n holds the packet sizes for draw n. Each row adds up to 17, a full hand for each seat.
    const std::vector<std::vector<int>> packets = {{17}, {8, 9}, {5, 5, 7}, {4, 4, 4, 5}, {3, 3, 3, 3, 5}};
    for (int draw = 0; draw < 5; ++draw) {
        ScriptedRandom random;
        // Declared after the random source it installs, so it goes out of scope first and the
        // source outlives its use.
        gamerandom::ScopedRandomSource installed(random);
        scriptIdentityShuffle(random, draw);
        Cards out(54, 0);
        Logic::RandCardList(out.data(), 54);

        Cards expected(54, 0);
        int next = 0;
        int dealt = 0;
        // One round gives each seat a packet of the same size, while the output lists whole hands
        // one after another, seat s starting at 17 * s. With packets of 8 and 9, deck cards 0 to 7
        // go to seat 0, 8 to 15 to seat 1 and 16 to 23 to seat 2; the second round starts with
        // cards 24 to 32, which land at places 8 to 16 of seat 0.
        for (int size : packets[draw]) {
            for (int seat = 0; seat < 3; ++seat) {
                std::copy(deck.begin() + next, deck.begin() + next + size, expected.begin() + 17 * seat + dealt);
                next += size;
            }
            dealt += size;
        }
        // Three hands of 17 use up 51 cards, and the last three stay at the end as the bottom
        // cards.
        std::copy(deck.begin() + 51, deck.end(), expected.begin() + 51);
        EXPECT_EQ(out, expected) << "packet draw " << draw;
    }
}

TEST(DdzDealing, EachCutMovesTheMiddlePacket) {
    const Cards deck = standardDeck();
    for (int toBottom = 0; toBottom < 2; ++toBottom) {
        ScriptedRandom random;
        gamerandom::ScopedRandomSource installed(random);
        // The first cut lifts the five cards at 10 to 14. The other 39 cuts have length 0, and
        // with one packet of 17 the deal keeps the deck's order, so the output shows the effect of
        // this one cut alone.
        random.draws = {1, 5, toBottom}; // a = 9 + 1, b = 5
        random.draws.insert(random.draws.end(), 3 * 39, 0);
        random.draws.push_back(0); // one packet of 17
        Cards out(54, 0);
        Logic::RandCardList(out.data(), 54);

        Cards expected;
        // Appends the deck cards from the first index up to, but not including, the second.
        const auto at = [&](int from, int to) {
            expected.insert(expected.end(), deck.begin() + from, deck.begin() + to);
        };
        // A third draw of 0 puts the lifted cards on top, a 1 puts them after the last card. The
        // rest closes up in its old order.
        if (toBottom == 0) {
            at(10, 15);
            at(0, 10);
            at(15, 54);
        } else {
            at(0, 10);
            at(15, 54);
            at(10, 15);
        }
        EXPECT_EQ(out, expected);
    }
}

TEST(DdzDealing, SeedsComeFromTheClockEveryPass) {
    ScriptedRandom random(5000);
    gamerandom::ScopedRandomSource installed(random);
    Cards first(54, 0);
    Logic::RandCardList(first.data(), 54);
    // Stops the test here on another count, because the loop below indexes 80 entries.
    ASSERT_EQ(random.seeds.size(), 80u);
    for (uint32_t k = 0; k < 80; ++k) {
        EXPECT_EQ(random.seeds[k], 5000 + k);
    }
    // Compared in byte order, the two lists are equal only if the shuffle lost no card and doubled
    // none.
    EXPECT_EQ(byteOrder(first), byteOrder(standardDeck()));

    Cards second(54, 0);
    Logic::RandCardList(second.data(), 54);
    EXPECT_EQ(second, first); // the same second gives the same deck
}

TEST(DdzDealing, ShortDecksAndRefusedCounts) {
    ScriptedRandom random;
    gamerandom::ScopedRandomSource installed(random);
    scriptIdentityShuffle(random, 0);
    // 0xEE is no card of the deck, so any place still holding it was not written.
    Cards out(54, 0xEE);
    Logic::RandCardList(out.data(), 20);
    const Cards deck = standardDeck();
    EXPECT_EQ(Cards(out.begin(), out.begin() + 20), Cards(deck.begin(), deck.begin() + 20));
    EXPECT_EQ(out[20], 0xEE);

    // The buffer has room for any count a byte can hold, so even if one of these were dealt, the
    // writes would stay inside it and show up in the comparison.
    for (uint8_t refused : {uint8_t(0), uint8_t(3), uint8_t(55), uint8_t(200)}) {
        Cards untouched(256, 0xEE);
        Logic::RandCardList(untouched.data(), refused);
        EXPECT_EQ(untouched, Cards(256, 0xEE)) << int(refused);
    }
}

TEST(DdzDealing, UnusedDealersGiveWellFormedHands) {
    // The cards DrawHighCards may give: aces, twos and seven to king in four suits, and both
    // jokers, 38 in all.
    const std::set<CardByte> high = [] {
        std::set<CardByte> cardsOf;
        for (int suit = 0; suit < 4; ++suit) {
            for (int value : {1, 2, 7, 8, 9, 10, 11, 12, 13}) {
                cardsOf.insert(static_cast<CardByte>(suit * 0x10 + value));
            }
        }
        cardsOf.insert(0x4E);
        cardsOf.insert(0x4F);
        return cardsOf;
    }();
    // The draws are random here, so the test checks rules that must hold for each hand over 200
    // seeds, not one fixed result.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        gamerandom::seed(seed);
        Cards strong(17), rest(37);
        Logic::DealStrongHand(strong.data(), rest.data());
        Cards all = strong;
        all.insert(all.end(), rest.begin(), rest.end());
        // The 17 and the 37 cards together must be the whole deck, each card once.
        ASSERT_EQ(byteOrder(all), byteOrder(standardDeck())) << seed;
        // Sixteen places, because the jokers' low halves are 14 and 15.
        int perValue[16] = {};
        for (CardByte card : strong) {
            ++perValue[card & 0x0F];
        }
        // At most three of each value from three to queen means that the strong hand holds no four
        // of a kind there. Kings and aces stop at two, and the twos and the 0x4E joker together at
        // one.
        for (int value = 3; value <= 12; ++value) {
            EXPECT_LE(perValue[value], 3) << seed;
        }
        EXPECT_LE(perValue[13], 2);
        EXPECT_LE(perValue[1], 2);
        EXPECT_EQ(std::count(strong.begin(), strong.end(), 0x4F), 0);
        EXPECT_LE(std::count(strong.begin(), strong.end(), 0x4E) + perValue[2], 1);

        Cards drawn(17);
        Logic::DrawHighCards(drawn.data());
        // A set drops repeats, so a size of 17 means that all the drawn cards differ.
        EXPECT_EQ(std::set<CardByte>(drawn.begin(), drawn.end()).size(), 17u);
        for (CardByte card : drawn) {
            EXPECT_TRUE(high.count(card)) << std::hex << int(card);
        }
        EXPECT_TRUE(Logic::IsValidCard(Logic::RandomCard()));
    }
}

// One bid to work out: landCards is the 20-card bidding hand, seatHand the seat's own cards,
// currentBid the highest bid so far (0 for none) and bid the expected answer, where 0 is a pass.
struct BidCase {
    const char* name;
    const char* landCards;
    const char* seatHand;
    int currentBid;
    int bid;
};

TEST(DdzBidding, LandScoreBranches) {
    // Twos and jokers: 4, 2 and 1. The 20-card hands leave five or six lone
    // cards (the rocket is a bomb), except the all-pairs one (none: strong).
    const char* weakFour = "bj sj 2 2 A K K K Q Q J 9 9 8 6 6 5 4 4 3";
    const char* pairsFour = "bj sj 2 2 A A K K Q Q 9 9 8 8 6 6 4 4 3 3";
    const char* weakTwo = "bj 2 A K K K Q Q J 9 9 8 6 6 5 4 4 3 3 3";
    const char* weakOne = "2 A K K K Q Q J 9 9 8 6 6 5 4 4 3 3 3 3";
    const char* bomb = "7 7 7 7 3";
    const char* weak = "3 5 8 J K K";
    // Rows share hands and change one thing at a time. Four big cards with a bomb, or with few
    // lone cards, bid 3 even against a 3. Four big cards with a weak hand bid 2, and pass once 2
    // is bid. Two big cards bid 2 with a bomb, a triple or a straight, but only 1 with a weak hand
    // and only when nobody has bid. One big card passes even with a bomb.
    const BidCase cases[] = {
        {"four big, a bomb", weakFour, bomb, 0, 3},
        {"four big, a bomb, high bid", weakFour, bomb, 3, 3},
        {"four big, few lone cards", pairsFour, weak, 2, 3},
        {"four big, weak, no bid", weakFour, weak, 0, 2},
        {"four big, weak, bid 1", weakFour, weak, 1, 2},
        {"four big, weak, bid 2", weakFour, weak, 2, 0},
        {"two big, a bomb, bid 1", weakTwo, bomb, 1, 2},
        {"two big, a bomb, bid 2", weakTwo, bomb, 2, 0},
        {"two big, a triple", weakTwo, "9 9 9 3", 0, 2},
        {"two big, a straight", weakTwo, "3 4 5 6 7 K", 0, 2},
        {"two big, weak, no bid", weakTwo, weak, 0, 1},
        {"two big, weak, bid 1", weakTwo, weak, 1, 0},
        {"one big, a bomb", weakOne, bomb, 0, 0},
    };
    for (const BidCase& c : cases) {
        Logic logic;
        const Cards land = cards(c.landCards);
        // Any other size would be refused by SetLandScoreCardData, and the case would then run on
        // an empty bidding hand.
        ASSERT_EQ(land.size(), 20u) << c.name;
        logic.SetLandScoreCardData(land.data(), 20);
        const Cards seatHand = cards(c.seatHand);
        logic.SetUserCard(1, seatHand.data(), count(seatHand));
        EXPECT_EQ(logic.LandScore(1, static_cast<int8_t>(c.currentBid)), c.bid) << c.name;
    }
}

} // namespace
