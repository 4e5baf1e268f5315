// The robot's follow on its partner's play: let it stand, unless the robot
// can go out, an opponent is nearly out, or the play is low enough to top cheaply.
#include "CGuanDanRobotAI.h"

#include "CGuanDanGameLogic.h"

bool CGuanDanRobotAI::FollowPartner(const RobotTurn& turn, PlayResult& result) const
{
    return RunRules({&CGuanDanRobotAI::PartnerOnlyBombs, &CGuanDanRobotAI::PartnerFinish,
                     &CGuanDanRobotAI::PartnerPair, &CGuanDanRobotAI::PartnerSingle,
                     &CGuanDanRobotAI::PartnerLowCard},
                    turn, result);
}

// Nothing but bombs: spend the weakest on a single or pair, never on more.
bool CGuanDanRobotAI::PartnerOnlyBombs(const RobotTurn& turn, PlayResult& result) const
{
    if (!OnlyBombs(turn.counts)) {
        return false;
    }
    const bool small = turn.playCount == 1 || turn.playCount == 2;
    return (small && PlayWeakestBomb(result)) || Pass(result);
}

// The whole hand goes out over the partner when it beats.
bool CGuanDanRobotAI::PartnerFinish(const RobotTurn& turn, PlayResult& result) const
{
    if (!CGuanDanAIHelper::IsFinishingSplit(combos_) || combos_.front().type >= kTypeStraightFlush) {
        return false;
    }
    CardByte cards[kMaxFlattened];
    uint8_t count = 0;
    splitter_.FlattenCombos(combos_, cards, count);
    return Beats(turn, cards, count) && PlayCards(cards, count, result);
}

// The opponent behind holds two cards: cover a pair of at most kings with the strongest pair.
bool CGuanDanRobotAI::PartnerPair(const RobotTurn& turn, PlayResult& result) const
{
    if (turn.countB != 2 || turn.type != kTypePair || logic_->GetCardLogicValue(turn.play[0]) > 13) {
        return false;
    }
    return PlayBeating(turn, kTypePair, End::Strongest, result) || PlayWeakestBomb(result) || Pass(result);
}

// The opponent behind holds one card: cover a single as high as possible.
bool CGuanDanRobotAI::PartnerSingle(const RobotTurn& turn, PlayResult& result) const
{
    if (turn.countB != 1) {
        return false;
    }
    if (turn.type == kTypeSingle) {
        return AnswerLastCard(turn.play[0], result);
    }
    return turn.type == kTypePair && turn.countC == 1 && Pass(result);
}

// A low single or pair of the partner is topped cheaply; anything else stands.
bool CGuanDanRobotAI::PartnerLowCard(const RobotTurn& turn, PlayResult& result) const
{
    const uint8_t value = logic_->GetCardLogicValue(turn.play[0]);
    const bool low = (turn.type == kTypeSingle && value <= 9) || (turn.type == kTypePair && value <= 5);
    return (low && PlayBeating(turn, static_cast<int8_t>(turn.type), End::Weakest, result)) || Pass(result);
}
