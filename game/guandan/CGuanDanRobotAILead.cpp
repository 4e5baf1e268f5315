// The robot's lead: a hand that goes out in one play goes out; otherwise the
// card counts of the others decide what to hold back, and the smallest
// combination leads.
#include "CGuanDanRobotAI.h"

bool CGuanDanRobotAI::PlayCardActive(const CardByte* cards, uint8_t cardCount, int32_t countA, int32_t countB,
                                     int32_t countC, PlayResult& result)
{
    result = PlayResult{};
    SetHand(cards, cardCount);
    const RobotTurn turn = MakeTurn(countA, countB, countC);
    if (CGuanDanAIHelper::IsFinishingSplit(combos_)) {
        PlayList(combos_, result);
        return true;
    }
    const bool decided = RunRules({&CGuanDanRobotAI::LeadRuleThree, &CGuanDanRobotAI::LeadRuleTwo,
                                   &CGuanDanRobotAI::LeadRuleOne, &CGuanDanRobotAI::LeadRulePair,
                                   &CGuanDanRobotAI::LeadRuleSingle},
                                  turn, result);
    if (!decided) {
        PlaySmallestExcept(-1, result);
    }
    return true;
}

bool CGuanDanRobotAI::PlaySmallestExcept(int32_t excludedType, PlayResult& result) const
{
    ComboList smallest;
    return SmallestCombo(smallest, excludedType) && PlayList(smallest, result);
}

bool CGuanDanRobotAI::LeadHoldingBack(const RobotTurn& turn, const HoldBack& plan, PlayResult& result) const
{
    if (!turn.OpponentHolds(plan.opponentCards)) {
        return false;
    }
    const TypeCounts& counts = turn.counts;
    if ((OnlyBombs(counts) || plan.oneAndBombs(counts)) && PlayWeakestBomb(result)) {
        return true;
    }
    if ((plan.only(counts) || plan.manyAndBombs(counts)) && (this->*plan.whenOnly)(result)) {
        return true;
    }
    return (this->*plan.otherwise)(result);
}

// An opponent holds three cards: keep triples back, or send two out as one triple with pair.
bool CGuanDanRobotAI::LeadRuleThree(const RobotTurn& turn, PlayResult& result) const
{
    return LeadHoldingBack(turn,
                           {3, &OneTripleAndBombs, &OnlyTriples, &TriplesAndBombs,
                            &CGuanDanRobotAI::PlayTwoTriplesAsFullHouse, &CGuanDanRobotAI::PlayLoneTriple},
                           result);
}

// An opponent holds two cards: no pairs, unless they are all the hand has.
bool CGuanDanRobotAI::LeadRuleTwo(const RobotTurn& turn, PlayResult& result) const
{
    return LeadHoldingBack(turn,
                           {2, &OnePairAndBombs, &OnlyPairs, &PairsAndBombs, &CGuanDanRobotAI::PlayCardOfWeakestPair,
                            &CGuanDanRobotAI::PlaySmallestButPair},
                           result);
}

// An opponent holds one card: no low singles; with nothing but singles, the strongest.
bool CGuanDanRobotAI::LeadRuleOne(const RobotTurn& turn, PlayResult& result) const
{
    return LeadHoldingBack(turn,
                           {1, &OneSingleAndBombs, &OnlySingles, &SinglesAndBombs,
                            &CGuanDanRobotAI::PlayStrongestSingle, &CGuanDanRobotAI::PlaySmallestButSingle},
                           result);
}

// The second triple with two cards of the first as its pair.
bool CGuanDanRobotAI::PlayTwoTriplesAsFullHouse(PlayResult& result) const
{
    ComboList triples;
    if (!FindTwoTriples(triples)) {
        return false;
    }
    const CardByte cards[5] = {triples[1].cards[0], triples[1].cards[1], triples[1].cards[2],
                               triples[0].cards[0], triples[0].cards[1]};
    return PlayCards(cards, 5, result);
}

// The smallest combination is a triple without a low pair: it goes out with
// any pair, or else something other than a triple leads.
bool CGuanDanRobotAI::PlayLoneTriple(PlayResult& result) const
{
    ComboList smallest;
    if (!SmallestCombo(smallest, -1) || CGuanDanAIHelper::ComboCardCount(smallest) != 3) {
        return false;
    }
    CardCombo pair;
    if (FindFirstOfType(kTypePair, pair)) {
        smallest.push_back(pair);
        return PlayList(smallest, result);
    }
    return PlaySmallestExcept(kTypeTriple, result);
}

bool CGuanDanRobotAI::PlayCardOfWeakestPair(PlayResult& result) const
{
    CardCombo pair;
    return FindFirstOfType(kTypePair, pair) && PlayCards(pair.cards, 1, result);
}

bool CGuanDanRobotAI::PlayStrongestSingle(PlayResult& result) const
{
    CardCombo single;
    return FindLastOfType(kTypeSingle, single) && PlayCombo(single, result);
}

bool CGuanDanRobotAI::PlaySmallestButPair(PlayResult& result) const
{
    return PlaySmallestExcept(kTypePair, result);
}

bool CGuanDanRobotAI::PlaySmallestButSingle(PlayResult& result) const
{
    return PlaySmallestExcept(kTypeSingle, result);
}

// The partner holds two cards: lead a low pair for it.
bool CGuanDanRobotAI::LeadRulePair(const RobotTurn& turn, PlayResult& result) const
{
    if (turn.countC != 2) {
        return false;
    }
    if (OnlyBombs(turn.counts) && PlayWeakestBomb(result)) {
        return true;
    }
    CardCombo pair;
    return FindFirstOfType(kTypePair, pair) && PlayCombo(pair, result);
}

// The partner holds one card: lead a low single for it.
bool CGuanDanRobotAI::LeadRuleSingle(const RobotTurn& turn, PlayResult& result) const
{
    if (turn.countC != 1) {
        return false;
    }
    if (OnlyBombs(turn.counts) && PlayWeakestBomb(result)) {
        return true;
    }
    CardCombo single;
    if (FindFirstOfType(kTypeSingle, single)) {
        return PlayCombo(single, result);
    }
    return PlayCardOfWeakestPair(result);
}
