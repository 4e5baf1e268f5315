// The play search of the wild-card rules; the work is done by LaiZiPlaySearch.
#include "CLaiZiDouDiZhuGameLogic.h"
#include "LaiZiPlaySearch.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {

bool CLaiZiDouDiZhuGameLogic::SearchOutCard(const CardByte* hand, uint8_t handCount, const CardByte* turnCards,
                                            uint8_t turnCount, LaiZiPlayResult& answer, CardByte* change) const {
    LaiZiPlaySearch search(*this, hand, handCount, turnCards, turnCount, answer, change);
    return search.run();
}

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
