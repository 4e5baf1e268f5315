#pragma once

#include "CGuanDanAIHelper.h"
#include "CardCombo.h"
#include "RobotTurn.h"
#include "TypeOrder.h"

#include <cstdint>
#include <initializer_list>

class CGuanDanGameLogic;

// The computer player of GuanDan. Each decision splits the robot's hand into
// combinations (weakest first within a type, robot type order) and chooses by
// fixed rules over that split, its per-type counts and the other players'
// card counts: a lead (any combination) or a follow (beat the play or pass).
// The owner hands it the shared rules object with SetLogic before use.
class CGuanDanRobotAI {
public:
    CGuanDanRobotAI();
    virtual ~CGuanDanRobotAI() = default;

    // Stores the rules object (not owned) here, in the splitter and in the order.
    void SetLogic(CGuanDanGameLogic* logic);

    // The lead from a hand. countA, countB, countC: the cards left at seat + 1,
    // seat + 3 and the partner (only their low bytes count). Always true; the
    // result is a pass only for an empty hand.
    bool PlayCardActive(const CardByte* cards, uint8_t cardCount, int32_t countA, int32_t countB,
                        int32_t countC, PlayResult& result);
    // The follow: beat play (sorted, as made at playSeat) or pass (count 0).
    // seat is the robot's own seat and is kept. Always true.
    bool PlayCardInActive(const CardByte* cards, uint8_t cardCount, int32_t seat, const CardByte* play,
                          uint8_t playCount, int32_t playSeat, int32_t countA, int32_t countB,
                          int32_t countC, PlayResult& result);

    // Rebuilds the split from a hand: jokers kept whole, wild cards placed
    // last, robot order. A hand of more than 27 cards gives an empty split.
    bool SetHand(const CardByte* cards, uint8_t cardCount);
    uint8_t Seat() const { return seat_; }

    // Queries over the split; each clears its output and answers whether it found something.
    bool FindFirstOfType(int8_t type, CardCombo& out) const;
    bool FindLastOfType(int8_t type, CardCombo& out) const;
    // The weakest straight flush, bomb or four jokers.
    bool FindWeakestBomb(CardCombo& out) const;
    // The first two triples; false unless there are two.
    bool FindTwoTriples(ComboList& out) const;
    // The first combination of type (any of the bomb class for type 9) that
    // beats play, scanning from the weakest / the strongest end. play holds
    // 1 to 27 cards.
    bool FindBeatingFromStart(const CardByte* play, uint8_t playCount, int8_t type, CardCombo& out) const;
    bool FindBeatingFromEnd(const CardByte* play, uint8_t playCount, int8_t type, CardCombo& out) const;
    // A big / small joker outside four jokers that beats card as a single.
    bool HasBigJokerOver(CardByte card) const;
    bool HasSmallJokerOver(CardByte card) const;
    // A level card other than the wild card, outside bombs and straight
    // flushes, that beats card as a single.
    bool FindLevelCardOver(CardByte card, CardByte& out) const;
    // The combination (not of the bomb class, not of excludedType) whose last
    // card is lowest, with a low pair joined to a triple or a triple to a pair
    // of a small hand; with nothing else and excludedType -1, the weakest bomb.
    bool SmallestCombo(ComboList& out, int32_t excludedType) const;
    // Besides the bomb class, at most one combination, or a triple and a pair.
    bool IsTriplePairBesidesBombs() const;

    // Predicates over per-type counts: the stated types are present and no
    // other type is (the bomb class being straight flushes, bombs and four jokers).
    static bool OnlyTriples(const TypeCounts& counts);
    static bool TriplesAndBombs(const TypeCounts& counts);
    static bool OnlySingles(const TypeCounts& counts);
    static bool SinglesAndBombs(const TypeCounts& counts);
    static bool OnlyPairs(const TypeCounts& counts);
    static bool PairsAndBombs(const TypeCounts& counts);
    static bool OnlyBombs(const TypeCounts& counts);
    static bool OneTripleAndBombs(const TypeCounts& counts);
    static bool OneSingleAndBombs(const TypeCounts& counts);
    static bool OnePairAndBombs(const TypeCounts& counts);

private:
    // A rule decides (plays or passes: true) or declines (false).
    using Rule = bool (CGuanDanRobotAI::*)(const RobotTurn&, PlayResult&) const;
    enum class End { Weakest, Strongest };

    RobotTurn MakeTurn(int32_t countA, int32_t countB, int32_t countC) const;
    void ReadPlay(const CardByte* play, uint8_t playCount, RobotTurn& turn) const;
    bool RunRules(std::initializer_list<Rule> rules, const RobotTurn& turn, PlayResult& result) const;

    // Lead rules (CGuanDanRobotAILead.cpp).
    using Move = bool (CGuanDanRobotAI::*)(PlayResult&) const;
    using CountsTest = bool (*)(const TypeCounts&);
    // How to lead while an opponent holds opponentCards cards: the weakest
    // bomb when the hand is bombs and at most one such combination
    // (oneAndBombs); whenOnly when it is such combinations (only,
    // manyAndBombs); otherwise the move otherwise.
    struct HoldBack {
        uint8_t opponentCards;
        CountsTest oneAndBombs;
        CountsTest only;
        CountsTest manyAndBombs;
        Move whenOnly;
        Move otherwise;
    };
    bool LeadHoldingBack(const RobotTurn& turn, const HoldBack& plan, PlayResult& result) const;
    bool LeadRuleThree(const RobotTurn& turn, PlayResult& result) const;
    bool LeadRuleTwo(const RobotTurn& turn, PlayResult& result) const;
    bool LeadRuleOne(const RobotTurn& turn, PlayResult& result) const;
    bool LeadRulePair(const RobotTurn& turn, PlayResult& result) const;
    bool LeadRuleSingle(const RobotTurn& turn, PlayResult& result) const;
    bool PlayTwoTriplesAsFullHouse(PlayResult& result) const;
    bool PlayLoneTriple(PlayResult& result) const;
    bool PlayCardOfWeakestPair(PlayResult& result) const;
    bool PlayStrongestSingle(PlayResult& result) const;
    bool PlaySmallestButPair(PlayResult& result) const;
    bool PlaySmallestButSingle(PlayResult& result) const;
    bool PlaySmallestExcept(int32_t excludedType, PlayResult& result) const;

    // Follow rules against an opponent (CGuanDanRobotAIFollow.cpp).
    bool FollowOpponent(const RobotTurn& turn, PlayResult& result) const;
    bool FollowFinishingSplit(const RobotTurn& turn, PlayResult& result) const;
    bool FollowSingleAgainstOne(const RobotTurn& turn, PlayResult& result) const;
    bool FollowSingle(const RobotTurn& turn, PlayResult& result) const;
    bool FollowPairAgainstTwo(const RobotTurn& turn, PlayResult& result) const;
    bool FollowPairAgainstOne(const RobotTurn& turn, PlayResult& result) const;
    bool FollowPair(const RobotTurn& turn, PlayResult& result) const;
    bool FollowTriple(const RobotTurn& turn, PlayResult& result) const;
    bool FollowTripleAgainstThree(const RobotTurn& turn, PlayResult& result) const;
    bool FollowTripleLate(const RobotTurn& turn, PlayResult& result) const;
    bool FollowFullHouseUrgent(const RobotTurn& turn, PlayResult& result) const;
    bool FollowFullHouse(const RobotTurn& turn, PlayResult& result) const;
    bool FollowBombUrgent(const RobotTurn& turn, PlayResult& result) const;
    bool FollowBomb(const RobotTurn& turn, PlayResult& result) const;
    bool FollowOtherUrgent(const RobotTurn& turn, PlayResult& result) const;
    bool FollowOther(const RobotTurn& turn, PlayResult& result) const;
    // A triple over the play's triple, with a pair.
    bool PlayFullHouseOver(const RobotTurn& turn, PlayResult& result) const;
    bool FindFullHousePair(CardCombo& out) const;
    // The first two cards of the strongest tube, triple or plate that beat the play.
    bool PlayPairFromLarger(const RobotTurn& turn, PlayResult& result) const;
    // Answering alone: bomb with table level. With the partner still in, by
    // the value of the play's first card: a level card table level, an ace or
    // a court card table court, anything lower passes. Always decides.
    bool BombBySeatAndValue(const RobotTurn& turn, const ChanceTable& level, const ChanceTable& court,
                            PlayResult& result) const;
    // How a card's value weighs when the partner may still answer.
    enum class ValueClass { Joker, Level, Court, Low };
    ValueClass ClassOf(CardByte card) const;

    // Follow rules on the partner's play (CGuanDanRobotAIPartner.cpp).
    bool FollowPartner(const RobotTurn& turn, PlayResult& result) const;
    bool PartnerOnlyBombs(const RobotTurn& turn, PlayResult& result) const;
    bool PartnerFinish(const RobotTurn& turn, PlayResult& result) const;
    bool PartnerPair(const RobotTurn& turn, PlayResult& result) const;
    bool PartnerSingle(const RobotTurn& turn, PlayResult& result) const;
    bool PartnerLowCard(const RobotTurn& turn, PlayResult& result) const;

    // Shared queries and moves; each move answers whether it played.
    bool FindOfType(int8_t type, End end, CardCombo& out) const;
    bool FindBeating(const CardByte* play, uint8_t playCount, int8_t type, End end, CardCombo& out) const;
    // True when cards (sorted first) beat play (as given), both with their wild cards replaced.
    bool Beats(const CardByte* play, uint8_t playCount, const CardByte* cards, uint8_t count) const;
    bool Beats(const RobotTurn& turn, const CardByte* cards, uint8_t count) const;
    bool HasJokerOver(CardByte joker, CardByte card) const;
    bool PlayWeakestBomb(PlayResult& result) const;
    bool PlayBeating(const RobotTurn& turn, int8_t type, End end, PlayResult& result) const;
    // With a bomb, the chance table decides between it and a pass (true);
    // without one, false so that the rule goes on.
    bool BombByChance(const ChanceTable& table, const RobotTurn& turn, PlayResult& result) const;
    bool PlayBigJokerOver(CardByte card, PlayResult& result) const;
    bool PlaySmallJokerOver(CardByte card, PlayResult& result) const;
    bool PlayLevelCardOver(CardByte card, PlayResult& result) const;
    bool PlayHighestCardOver(CardByte card, PlayResult& result) const;
    // A single against a player down to one card: a joker, a level card or a
    // bomb, else the highest card when it beats, else a pass. Always decides.
    bool AnswerLastCard(CardByte card, PlayResult& result) const;
    // The first n cards of the first of these combinations (taken at end)
    // that beat the play.
    bool PlayHeadThatBeats(End end, std::initializer_list<int8_t> types, uint8_t n, const RobotTurn& turn,
                           PlayResult& result) const;
    // The first card of the first of these combinations (strongest of its
    // type) whose logic value is above the play's card, played alone.
    bool PlayHeadCardAbove(std::initializer_list<int8_t> types, const RobotTurn& turn,
                           PlayResult& result) const;

    // Writing a play; each returns true.
    bool PlayCards(const CardByte* cards, uint8_t count, PlayResult& result) const;
    bool PlayCombo(const CardCombo& combo, PlayResult& result) const;
    bool PlayList(const ComboList& list, PlayResult& result) const;
    static bool Pass(PlayResult& result);

    static constexpr uint8_t kMaxFlattened = 255; // room for any list an 8-bit count can hold

    CGuanDanGameLogic* logic_ = nullptr;
    CGuanDanAIHelper splitter_;
    TypeOrder order_;
    ComboList combos_;
    uint8_t seat_ = 0xFF;
};
