// The moves the robot's rules share, and how a chosen play is written.
#include "CGuanDanRobotAI.h"

#include "CGuanDanGameLogic.h"

#include <algorithm>
#include <cstring>

// Starts from a fresh PlayResult, so nothing of an earlier answer remains; for that reason cards
// must not point into result. A count above kMaxPlayCards is cut to it. The answer is true even
// for count 0, which lets the other moves end an && chain with this call.
bool CGuanDanRobotAI::PlayCards(const CardByte* cards, uint8_t count, PlayResult& result) const
{
    result = PlayResult{};
    result.count = std::min(count, kMaxPlayCards);
    std::memcpy(result.cards, cards, result.count);
    logic_->SortCardList(result.cards, result.count, 0);
    return true;
}

bool CGuanDanRobotAI::PlayCombo(const CardCombo& combo, PlayResult& result) const
{
    return PlayCards(combo.cards, combo.Size(), result);
}

bool CGuanDanRobotAI::PlayList(const ComboList& list, PlayResult& result) const
{
    CardByte cards[kMaxFlattened];
    uint8_t count = 0;
    splitter_.FlattenCombos(list, cards, count);
    return PlayCards(cards, count, result);
}

// Passing counts as a decided answer: an empty result with true. A chain such as PlayBeating ||
// PlayWeakestBomb || Pass therefore ends here, while false from a move means that the next
// alternative is tried.
bool CGuanDanRobotAI::Pass(PlayResult& result)
{
    result = PlayResult{};
    return true;
}

bool CGuanDanRobotAI::PlayWeakestBomb(PlayResult& result) const
{
    CardCombo bomb;
    return FindWeakestBomb(bomb) && PlayCombo(bomb, result);
}

bool CGuanDanRobotAI::PlayBeating(const RobotTurn& turn, int8_t type, End end, PlayResult& result) const
{
    CardCombo beating;
    return FindBeating(turn.play, turn.playCount, type, end, beating) && PlayCombo(beating, result);
}

bool CGuanDanRobotAI::BombByChance(const ChanceTable& table, const RobotTurn& turn, PlayResult& result) const
{
    CardCombo bomb;
    // Without a bomb the rule gives no answer and leaves result alone. With one it answers either
    // way, since a missed chance becomes a pass.
    if (!FindWeakestBomb(bomb)) {
        return false;
    }
    return ChanceHits(table.PercentFor(turn.PlayerCount())) ? PlayCombo(bomb, result) : Pass(result);
}

bool CGuanDanRobotAI::PlayBigJokerOver(CardByte card, PlayResult& result) const
{
    return HasBigJokerOver(card) && PlayCards(&kBigJoker, 1, result);
}

bool CGuanDanRobotAI::PlaySmallJokerOver(CardByte card, PlayResult& result) const
{
    return HasSmallJokerOver(card) && PlayCards(&kSmallJoker, 1, result);
}

bool CGuanDanRobotAI::PlayLevelCardOver(CardByte card, PlayResult& result) const
{
    CardByte level = 0;
    return FindLevelCardOver(card, level) && PlayCards(&level, 1, result);
}

bool CGuanDanRobotAI::PlayHighestCardOver(CardByte card, PlayResult& result) const
{
    CardByte cards[kMaxFlattened];
    uint8_t count = 0;
    splitter_.FlattenCombos(combos_, cards, count);
    // The count is tested first because cards[0] holds nothing meaningful when the list flattens
    // to no cards.
    return count > 0 && logic_->CompareSingle(card, cards[0]) && PlayCards(cards, 1, result);
}

// Tries the types in the order given, so the caller's list is a ranking. The first n cards are
// tested and played apart from the rest: with n 2, a triple gives up two cards and keeps one. The
// size test must precede Beats, which is handed n cards.
bool CGuanDanRobotAI::PlayHeadThatBeats(End end, std::initializer_list<int8_t> types, uint8_t n,
                                        const RobotTurn& turn, PlayResult& result) const
{
    for (const int8_t type : types) {
        CardCombo combo;
        if (FindOfType(type, end, combo) && combo.Size() >= n && Beats(turn, combo.cards, n)) {
            return PlayCards(combo.cards, n, result);
        }
    }
    return false;
}

bool CGuanDanRobotAI::PlayHeadCardAbove(std::initializer_list<int8_t> types, const RobotTurn& turn,
                                        PlayResult& result) const
{
    // Reads the first card of the turn without looking at its count, so there must be a play to
    // follow. The comparison below is strict: a card of equal value does not answer.
    const uint8_t playValue = logic_->GetCardLogicValue(turn.play[0]);
    for (const int8_t type : types) {
        CardCombo combo;
        if (FindLastOfType(type, combo) && logic_->GetCardLogicValue(combo.cards[0]) > playValue) {
            return PlayCards(combo.cards, 1, result);
        }
    }
    return false;
}
