// Removal, straights, shuffles and small card operations of the wild-card
// rules. Where the plain rules have the same operation it is theirs.
#include <cstring>

#include "CDouDiZhuGameLogic.h"
#include "CLaiZiDouDiZhuGameLogic.h"
#include "GameRandom.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {
namespace {

using PlainRules = GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic;
using GAME_LOGIC_DOUDIZHU::kDeckSize;

constexpr int kSuitCards = 52;
constexpr int kShortDeckSize = 38;
constexpr int kShortDeckHand = 17;

constexpr CardByte kDeck[kDeckSize] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
    0x4E, 0x4F,
};

// Aces, twos and jokers, then sevens to nines, then tens to kings: no
// threes to sixes.
constexpr CardByte kShortDeck[kShortDeckSize] = {
    0x01, 0x02, 0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0x4E, 0x4F,
    0x07, 0x08, 0x09, 0x17, 0x18, 0x19, 0x27, 0x28, 0x29, 0x37, 0x38, 0x39,
    0x0A, 0x0B, 0x0C, 0x0D, 0x1A, 0x1B, 0x1C, 0x1D, 0x2A, 0x2B, 0x2C, 0x2D, 0x3A, 0x3B, 0x3C, 0x3D,
};

int drawBelow(int bound) { return static_cast<int>(static_cast<unsigned>(gamerandom::next()) % bound); }

// Draws the first count cards of the source one by one into out: each
// draw takes a random remaining card and fills its place with the last.
void drawAll(const CardByte* source, int count, CardByte* out) {
    CardByte pool[kDeckSize];
    std::memcpy(pool, source, count);
    for (int i = 0; i < count; ++i) {
        const int pick = drawBelow(count - i);
        out[i] = pool[pick];
        pool[pick] = pool[count - 1 - i];
    }
}

} // namespace

bool CLaiZiDouDiZhuGameLogic::RemoveCard(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                                         uint8_t cardCount) {
    return PlainRules::RemoveCard(removeCards, removeCount, cards, cardCount);
}

bool CLaiZiDouDiZhuGameLogic::RemoveCardFromDeck(const CardByte* removeCards, uint8_t removeCount,
                                                 CardByte* cards, uint8_t cardCount) {
    return PlainRules::RemoveCardFromDeck(removeCards, removeCount, cards, cardCount);
}

void CLaiZiDouDiZhuGameLogic::GetAllLineCard(const CardByte* cards, uint8_t count, CardByte* out,
                                             uint8_t& outCount) {
    PlainRules::GetAllLineCard(cards, count, out, outCount);
}

void CLaiZiDouDiZhuGameLogic::RandCardList(CardByte* out, uint8_t count) {
    if (count >= 1 && count <= kDeckSize) {
        drawAll(kDeck, count, out);
    }
}

void CLaiZiDouDiZhuGameLogic::RandShortDeckHand(CardByte* out) {
    CardByte drawn[kShortDeckSize];
    drawAll(kShortDeck, kShortDeckSize, drawn);
    std::memcpy(out, drawn, kShortDeckHand);
}

void CLaiZiDouDiZhuGameLogic::RandLaiZiCard() { laiZiValue = cardValue(kDeck[drawBelow(kSuitCards)]); }

CardByte CLaiZiDouDiZhuGameLogic::RandCard() { return kDeck[drawBelow(kDeckSize)]; }

bool CLaiZiDouDiZhuGameLogic::IsValidCard(CardByte card) { return PlainRules::IsValidCard(card); }

uint8_t CLaiZiDouDiZhuGameLogic::GetCardColor(CardByte card) { return cardColor(card); }

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
