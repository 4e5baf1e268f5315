/*
 * Filters candidate plays against the turn and remembers the lowest that passes. Each candidate is
 * held in two forms: the real cards, which are handed out, and a copy with wild cards replaced,
 * which is used for every comparison.
 */
#include "LowestPlayPicker.h"
#include "PlayResultEdit.h"

#include <cstring>

LowestPlayPicker::LowestPlayPicker(const CGuanDanGameLogic& logic, const CardByte* turn, uint8_t turnCount)
    : logic_(logic),
      turn_(turn),
      turnCount_(turnCount),
      turnUnbeatable_(logic.GetCardType(turn, turnCount) == kTypeFourJokers)
{
}

bool LowestPlayPicker::Offer(const CardByte* cards, uint8_t count, uint8_t type)
{
    if (turnUnbeatable_ || count == 0 || count > kMaxPlayCards) {
        return false;
    }
    // Sorting works on a copy, so the caller's cards stay as they are.
    PlayResult candidate{};
    AssignPlay(candidate, cards, count);
    logic_.SortCardList(candidate.cards, count, 0);
    CardByte replaced[kMaxPlayCards];
    logic_.ReplaceWildCards(candidate.cards, count, replaced);
    if (logic_.GetCardType(replaced, count) != type ||
        !logic_.CompareCard(turn_, replaced, turnCount_, count)) {
        return false;
    }
    // The arguments run from lower to higher: true means the kept play beats the new one.
    if (!Found() || logic_.CompareCard(replaced, keptReplaced_, count, kept_.count)) {
        kept_ = candidate;
        std::memcpy(keptReplaced_, replaced, count);
    }
    return true;
}

bool LowestPlayPicker::Offer(const PlayResult& play, uint8_t type)
{
    return Offer(play.cards, play.count, type);
}

bool LowestPlayPicker::CopyTo(PlayResult& out) const
{
    out = kept_;
    return Found();
}
