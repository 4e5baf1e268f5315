// Shuffling and dealing a deck, and the robot's bid. Every clock read and
// random draw goes through the shared game-random seam.
#include "CDouDiZhuGameLogic.h"

#include <cstring>
#include <initializer_list>

#include "GameRandom.h"
#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;

constexpr int kCutPasses = 40;
constexpr int kSeatCards = 17;
constexpr int kBottomCards = 3;
constexpr int kStrongHandCards = 17;
constexpr int kRestCards = kDeckSize - kStrongHandCards;
constexpr int kHighCardCount = 38;

// The deck in its standard order: the four suits ace to king, then the jokers.
struct StandardDeck {
    CardByte cards[kDeckSize];
    StandardDeck() {
        int i = 0;
        for (int suit = 0; suit < kSuitCount; ++suit) {
            for (int value = 1; value <= 13; ++value) {
                cards[i++] = static_cast<CardByte>(suit * 0x10 + value);
            }
        }
        cards[i++] = kSmallJoker;
        cards[i] = kBigJoker;
    }
};

const StandardDeck kStandardDeck;

uint32_t clockSeconds() { return static_cast<uint32_t>(gamerandom::currentTime()); }

int draw(int modulus) { return gamerandom::next() % modulus; }

// One cut: the packet [a, a + b) goes to the top (c = 0) or the bottom.
void cutDeck(CardByte (&deck)[kDeckSize], int n, int a, int b, int c) {
    CardByte cut[kDeckSize] = {};
    int out = 0;
    auto move = [&](int from, int to) {
        std::memcpy(cut + out, deck + from, to - from);
        out += to - from;
    };
    if (c == 0) {
        move(a, a + b);
        move(0, a);
        move(a + b, n);
    } else {
        move(0, a);
        move(a + b, n);
        move(a, a + b);
    }
    std::memcpy(deck, cut, kDeckSize);
}

// Deals 17 cards a seat in packets of p, the last packet taking what is left.
void dealInPackets(const CardByte (&deck)[kDeckSize], CardByte* out, int packet) {
    int next = 0;
    for (int dealt = 0; dealt < kSeatCards;) {
        const int remaining = kSeatCards - dealt;
        const int size = remaining / packet < 2 ? remaining : packet;
        for (int seat = 0; seat < 3; ++seat) {
            std::memcpy(out + seat * kSeatCards + dealt, deck + next, size);
            next += size;
        }
        dealt += size;
    }
    std::memcpy(out + 3 * kSeatCards, deck + 3 * kSeatCards, kBottomCards);
}

// Moves the pool into out in random order: each step picks a random entry
// and fills its place with the last one.
void drawInRandomOrder(CardByte* pool, int poolCount, CardByte* out, int outCount) {
    for (int i = 0; i < outCount && poolCount > 0; ++i) {
        const int pick = draw(poolCount);
        out[i] = pool[pick];
        pool[pick] = pool[--poolCount];
    }
}

// A list of up to a whole deck.
struct CardPile {
    CardByte cards[kDeckSize] = {};
    int count = 0;
    void push(CardByte card) { cards[count++] = card; }
};

// Which suit cards of the deck are still free, by suit and value nibble.
class FreeCards {
public:
    bool isFree(int suit, int value) const { return !taken_[suit][value]; }
    int freeOfValue(int value) const {
        int free = 0;
        for (int suit = 0; suit < kSuitCount; ++suit) {
            free += isFree(suit, value) ? 1 : 0;
        }
        return free;
    }
    CardByte take(int suit, int value) {
        taken_[suit][value] = true;
        return static_cast<CardByte>(suit * 0x10 + value);
    }
    // Moves every free card of the values to the pile, suit by suit.
    void takeAll(std::initializer_list<int> values, CardPile& pile) {
        for (int suit = 0; suit < kSuitCount; ++suit) {
            for (int value : values) {
                if (isFree(suit, value)) {
                    pile.push(take(suit, value));
                }
            }
        }
    }

private:
    bool taken_[kSuitCount][16] = {};
};

// Twelve cards of 3 to 10 for the strong hand: two random columns are left
// out, and no value gives more than three cards.
void takeLowCards(FreeCards& free, CardPile& hand) {
    const int excludedA = draw(3) + 1;
    const int excludedB = draw(3) + 4;
    while (hand.count < 12) {
        const int suit = draw(kSuitCount);
        const int column = draw(8);
        const int value = column + 3;
        if (column != excludedA && column != excludedB && free.isFree(suit, value) &&
            free.freeOfValue(value) >= 2) {
            hand.push(free.take(suit, value));
        }
    }
}

// A quarter of the strong hands get the small joker, a quarter one two.
void shareJokersAndTwos(FreeCards& free, CardPile& hand, CardPile& rest) {
    const int chance = draw(100);
    if (chance < 25) {
        hand.push(kSmallJoker);
        rest.push(kBigJoker);
    } else {
        if (chance < 50) {
            hand.push(free.take(draw(kSuitCount), 2));
        }
        rest.push(kSmallJoker);
        rest.push(kBigJoker);
    }
    free.takeAll({2}, rest);
}

// Fills the hand to 17 with at most 3 jacks, 3 queens, 2 kings and 2 aces.
void takeCourtCards(FreeCards& free, CardPile& hand) {
    const int values[4] = {11, 12, 13, 1};
    const int limits[4] = {3, 3, 2, 2};
    int taken[4] = {};
    while (hand.count < kStrongHandCards) {
        const int suit = draw(kSuitCount);
        const int pick = draw(4);
        if (free.isFree(suit, values[pick]) && taken[pick] < limits[pick]) {
            hand.push(free.take(suit, values[pick]));
            ++taken[pick];
        }
    }
}

} // namespace

void CDouDiZhuGameLogic::RandCardList(CardByte* out, uint8_t count) {
    const int n = count;
    if (n < 4 || n > kDeckSize) {
        return; // the cut sizes need at least four cards
    }
    CardByte deck[kDeckSize];
    std::memcpy(deck, kStandardDeck.cards, kDeckSize);
    const int half = n / 2 - 1;
    const int sixth = n / 6;
    for (int pass = 0; pass < kCutPasses; ++pass) {
        const uint32_t k = static_cast<uint32_t>(2 * pass);
        gamerandom::seed(clockSeconds() + k);
        const int a = sixth + draw(half);
        gamerandom::seed(clockSeconds() + k + 1);
        const int b = draw(n - a - 1);
        const int c = draw(2);
        cutDeck(deck, n, a, b, c);
    }
    if (n != kDeckSize) {
        std::memcpy(out, deck, n);
        return;
    }
    dealInPackets(deck, out, kSeatCards / (draw(5) + 1));
}

uint8_t CDouDiZhuGameLogic::LandScore(int16_t seat, int8_t currentBid) const {
    if (!IsValidSeat(seat)) {
        return 0;
    }
    int big = 0;
    while (big < kMaxHandCards && logicValue(landScoreCards[big]) >= kValueTwo) {
        ++big;
    }
    CardBuffer hand;
    hand.assign(userCards[seat], userCardCount[seat]);
    const bool hasBlocks = !extract(&GetAllBombs, hand).empty() || !extract(&GetAllTriples, hand).empty() ||
                           !extract(&GetAllLineCard, hand).empty();
    const int lone = EvaluatePlay(landScoreCards, kMaxHandCards, nullptr, 0, nullptr);
    const bool strong = hasBlocks || lone <= 4;
    if (big >= 4) {
        if (strong) {
            return 3;
        }
        if (currentBid <= 1) {
            return 2;
        }
    }
    if (big >= 2) {
        if (strong && currentBid <= 1) {
            return 2;
        }
        return currentBid == 0 ? 1 : 0;
    }
    return 0;
}

void CDouDiZhuGameLogic::DealStrongHand(CardByte* strongHand, CardByte* rest) {
    FreeCards free;
    CardPile hand;
    CardPile others;
    takeLowCards(free, hand);
    free.takeAll({3, 4, 5, 6, 7, 8, 9, 10}, others);
    shareJokersAndTwos(free, hand, others);
    takeCourtCards(free, hand);
    free.takeAll({11, 12, 13, 1}, others);
    std::memcpy(strongHand, hand.cards, kStrongHandCards);
    drawInRandomOrder(others.cards, others.count, rest, kRestCards);
}

void CDouDiZhuGameLogic::DrawHighCards(CardByte* out) {
    CardPile high;
    FreeCards free;
    free.takeAll({1, 2}, high);
    high.push(kSmallJoker);
    high.push(kBigJoker);
    free.takeAll({7, 8, 9, 10, 11, 12, 13}, high);
    CardByte drawn[kHighCardCount];
    drawInRandomOrder(high.cards, high.count, drawn, kHighCardCount);
    std::memcpy(out, drawn, kStrongHandCards);
}

CardByte CDouDiZhuGameLogic::RandomCard() { return kStandardDeck.cards[draw(kDeckSize)]; }

} // namespace GAME_LOGIC_DOUDIZHU
