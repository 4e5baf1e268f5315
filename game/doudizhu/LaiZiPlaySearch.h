#pragma once

#include <cstdint>

#include "CardBuffer.h"
#include "CardTypes.h"
#include "LaiZiRecords.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {

class CLaiZiDouDiZhuGameLogic;

// One run of the wild-card play search. Bombs on the table are answered
// from the hand's own blocks; everything else is lent to the plain search
// (a static member of the plain rules: it needs no rules object and its
// state):
// first on the hand's plain cards, then with one, two and three wild cards
// replaced by every value from three up to the two (the first-placed value
// varying fastest), and last the four wild cards as a bomb. An answer made
// with wild cards is kept only when the turn does not beat it.
class LaiZiPlaySearch {
public:
    LaiZiPlaySearch(const CLaiZiDouDiZhuGameLogic& rules, const CardByte* hand, uint8_t handCount,
                    const CardByte* turn, uint8_t turnCount, LaiZiPlayResult& answer, CardByte* change);
    LaiZiPlaySearch(const LaiZiPlaySearch&) = delete;
    LaiZiPlaySearch& operator=(const LaiZiPlaySearch&) = delete;

    // True with the answer and its change list written; false with the
    // answer zeroed.
    bool run();

private:
    static constexpr int kMostReplacedWildCards = 3;

    bool answerBombTurn();
    bool answerSoftBombTurn();
    bool answerWithRocket();
    void prepareWildCardSearch();
    bool searchPlainCards();
    bool searchWithWildCards(int wildCards);
    bool acceptWithWildCards(const CardByte* substitutes, int wildCards);
    bool answerWithFourWildCards();
    void answerWith(const CardByte* cards, uint8_t count);
    void takePlainAnswer();

    const CLaiZiDouDiZhuGameLogic& rules_;
    GAME_LOGIC_DOUDIZHU::CardBuffer hand_;
    GAME_LOGIC_DOUDIZHU::CardBuffer turn_;
    bool acceptable_ = false;
    uint32_t turnTypes_ = 0;
    LaiZiPlayResult& answer_;
    CardByte* change_;
    LaiZiBlockAnalysis handBlocks_;
    GAME_LOGIC_DOUDIZHU::CardBuffer wildCards_;
    GAME_LOGIC_DOUDIZHU::CardBuffer plainCards_;
    CardByte changedTurn_[kMaxHandCards] = {};
    CardByte plainAnswer_[GAME_LOGIC_DOUDIZHU::kPlayResultSize] = {};
};

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
