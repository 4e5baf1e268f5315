#include "LaiZiPlaySearch.h"

#include <algorithm>
#include <cstring>

#include "CDouDiZhuGameLogic.h"
#include "CLaiZiDouDiZhuGameLogic.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {
namespace {

using PlainRules = GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic;

constexpr CardByte kRocket[] = {kBigJoker, kSmallJoker};
constexpr int kSubstituteValues = 13; // three .. king, ace, two
constexpr int kFourWildCards = 4;

// The card that stands for the index-th value from three up to the two.
CardByte substituteAt(int index) {
    const int value = 3 + index;
    return static_cast<CardByte>(value <= 13 ? value : value - 13);
}

// Steps the indexes like an odometer, the first one fastest; false once
// every combination was seen.
bool nextCombination(int* indexes, int count) {
    for (int i = 0; i < count; ++i) {
        if (++indexes[i] < kSubstituteValues) {
            return true;
        }
        indexes[i] = 0;
    }
    return false;
}

} // namespace

LaiZiPlaySearch::LaiZiPlaySearch(const CLaiZiDouDiZhuGameLogic& rules, const CardByte* hand, uint8_t handCount,
                                 const CardByte* turn, uint8_t turnCount, LaiZiPlayResult& answer,
                                 CardByte* change)
    : rules_(rules), answer_(answer), change_(change) {
    answer_ = {};
    std::memset(change_, 0, kMaxHandCards);
    std::memset(&handBlocks_, 0, sizeof(handBlocks_));
    acceptable_ = hand_.assign(hand, handCount) && turn_.assign(turn, turnCount);
    if (acceptable_) {
        CLaiZiDouDiZhuGameLogic::AnalyseBlocks(hand_.cards, hand_.count, handBlocks_);
        turnTypes_ = rules_.GetCardType(turn_.cards, turn_.count);
    }
}

bool LaiZiPlaySearch::run() {
    if (!acceptable_) {
        return false;
    }
    if (answerBombTurn() || answerSoftBombTurn()) {
        return true;
    }
    // Only the rocket beats the four wild cards; the plain search would
    // read their changed form (no cards at all) as a bomb of kings.
    if (hasType(turnTypes_, LaiZiBomb)) {
        return answerWithRocket();
    }
    prepareWildCardSearch();
    if (searchPlainCards()) {
        return true;
    }
    for (int wildCards = 1; wildCards <= kMostReplacedWildCards; ++wildCards) {
        if (wildCards_.count >= wildCards && searchWithWildCards(wildCards)) {
            return true;
        }
    }
    if (answerWithFourWildCards()) {
        return true;
    }
    answer_ = {};
    return false;
}

// A bomb without wild cards on the table: the lowest higher four of the
// hand, keeping the four wild cards for last, or else the rocket.
bool LaiZiPlaySearch::answerBombTurn() {
    if (!hasType(turnTypes_, Bomb)) {
        return false;
    }
    if (handBlocks_.fourCount == 0) {
        return answerWithRocket();
    }
    const int turnValue = CLaiZiDouDiZhuGameLogic::GetCardLogicValue(turn_.front());
    const CardByte* wildBlock = nullptr;
    for (int block = handBlocks_.fourCount - 1; block >= 0; --block) {
        const CardByte* cards = handBlocks_.fourCards + 4 * block;
        const int value = CLaiZiDouDiZhuGameLogic::GetCardLogicValue(cards[0]);
        if (value == rules_.wildLogicValue()) {
            wildBlock = cards;
        } else if (value > turnValue) {
            answerWith(cards, 4);
            return true;
        }
    }
    if (wildBlock != nullptr) {
        answerWith(wildBlock, 4);
    }
    return wildBlock != nullptr;
}

// Any four of the hand beats a soft bomb: the highest is played.
bool LaiZiPlaySearch::answerSoftBombTurn() {
    if (!hasType(turnTypes_, SoftBomb) || handBlocks_.fourCount == 0) {
        return false;
    }
    answerWith(handBlocks_.fourCards, 4);
    return true;
}

bool LaiZiPlaySearch::answerWithRocket() {
    const bool held = std::find(hand_.cards, hand_.cards + hand_.count, kBigJoker) != hand_.cards + hand_.count &&
                      std::find(hand_.cards, hand_.cards + hand_.count, kSmallJoker) != hand_.cards + hand_.count;
    if (held) {
        answerWith(kRocket, 2);
    }
    return held;
}

// The wild cards (in hand order), the plain cards, and the turn as the
// rules read it. Wild cards are those the search can put down, so they are
// counted as collected: with no wild value set there are none.
void LaiZiPlaySearch::prepareWildCardSearch() {
    for (int i = 0; i < hand_.count; ++i) {
        if (rules_.IsLaiZiCard(hand_.cards[i]) != 0) {
            wildCards_.push(hand_.cards[i]);
        }
    }
    GAME_LOGIC_DOUDIZHU::CardBuffer ordered = hand_;
    rules_.SortCardListEx(ordered.cards, ordered.count, 0);
    plainCards_.assign(ordered.cards + wildCards_.count, static_cast<uint8_t>(ordered.count - wildCards_.count));
    rules_.ChangeCard(turnTypes_, turn_.cards, turn_.count, changedTurn_);
}

bool LaiZiPlaySearch::searchPlainCards() {
    if (!PlainRules::SearchOutCard(plainCards_.cards, plainCards_.count, changedTurn_, turn_.count,
                                   plainAnswer_)) {
        return false;
    }
    takePlainAnswer();
    return true;
}

bool LaiZiPlaySearch::searchWithWildCards(int wildCards) {
    int indexes[kMostReplacedWildCards] = {};
    do {
        CardByte substitutes[kMostReplacedWildCards] = {};
        GAME_LOGIC_DOUDIZHU::CardBuffer cards = plainCards_;
        for (int i = 0; i < wildCards; ++i) {
            substitutes[i] = substituteAt(indexes[i]);
            cards.push(substitutes[i]);
        }
        if (PlainRules::SearchOutCard(cards.cards, cards.count, changedTurn_, turn_.count, plainAnswer_) &&
            acceptWithWildCards(substitutes, wildCards)) {
            return true;
        }
    } while (nextCombination(indexes, wildCards));
    return false;
}

// Puts the wild cards in place of the substitutes the plain search used and
// keeps the answer when it leads or beats the turn; a play of the same value
// does not. An answer of wild cards alone is compared at their own value, by
// the plain rules.
bool LaiZiPlaySearch::acceptWithWildCards(const CardByte* substitutes, int wildCards) {
    takePlainAnswer();
    int replaced = 0;
    for (int i = 0; i < answer_.cardCount && replaced < wildCards; ++i) {
        if (std::find(substitutes, substitutes + wildCards, answer_.cards[i]) != substitutes + wildCards) {
            answer_.cards[i] = wildCards_.cards[replaced++];
        }
    }
    if (turn_.count == 0) {
        return true;
    }
    return replaced == answer_.cardCount
               ? PlainRules::CompareCard(changedTurn_, answer_.cards, turn_.count, answer_.cardCount)
               : rules_.CompareCard(turn_.cards, answer_.cards, turn_.count, answer_.cardCount);
}

bool LaiZiPlaySearch::answerWithFourWildCards() {
    if (wildCards_.count != kFourWildCards || hasType(turnTypes_, Rocket)) {
        return false;
    }
    answerWith(wildCards_.cards, kFourWildCards);
    std::fill(change_, change_ + kFourWildCards, rules_.GetLaiZiValue());
    return true;
}

void LaiZiPlaySearch::answerWith(const CardByte* cards, uint8_t count) {
    answer_.cardCount = count;
    std::memcpy(answer_.cards, cards, count);
    std::memcpy(change_, cards, count);
}

void LaiZiPlaySearch::takePlainAnswer() {
    answer_.cardCount = plainAnswer_[0];
    std::memcpy(answer_.cards, plainAnswer_ + 1, kMaxHandCards);
    std::memcpy(change_, plainAnswer_ + 1, kMaxHandCards);
}

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
