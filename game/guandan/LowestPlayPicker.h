#pragma once

#include "CGuanDanGameLogic.h"

#include <cstdint>

// Keeps the lowest of the candidate plays offered to it that beat the turn.
//
// A candidate is accepted when, with its wild cards replaced, it is one play
// of the type asked for and beats the turn. Of the accepted candidates the
// lowest is kept: a later one replaces it only when the kept one beats it,
// so the earlier stays on a tie. Nothing beats the four jokers.
class LowestPlayPicker {
public:
    // turn (turnCount cards, wild cards replaced) is read on every offer and
    // must outlive the picker; an empty turn accepts any valid play.
    LowestPlayPicker(const CGuanDanGameLogic& logic, const CardByte* turn, uint8_t turnCount);

    // True when the candidate is accepted, whether or not it is kept.
    bool Offer(const CardByte* cards, uint8_t count, uint8_t type);
    bool Offer(const PlayResult& play, uint8_t type);

    bool Found() const { return kept_.count != 0; }
    // Writes the kept play, as offered and sorted with mode 0, to out (empty
    // when none); true when there is one.
    bool CopyTo(PlayResult& out) const;

private:
    const CGuanDanGameLogic& logic_;
    const CardByte* turn_;
    uint8_t turnCount_;
    bool turnUnbeatable_;
    PlayResult kept_{};
    CardByte keptReplaced_[kMaxPlayCards]{};
};
