#pragma once

#include "GuanDanRecords.h"

#include <cstdint>

// The rules of GuanDan under the current level: card order, play types,
// comparison, wild-card replacement, sorting and the analysis records.
//
// Card lists are a pointer and an 8-bit count. Plays are expected in the
// order SortCardList mode 0 leaves them. Lists longer than 28 cards, plays
// longer than 10 cards and bytes that are not cards are refused (type 0,
// false or an empty record) rather than read past their records.
class CGuanDanGameLogic {
public:
    CGuanDanGameLogic() = default;
    virtual ~CGuanDanGameLogic() = default;

    // The level value (a card value, 2 at the start); any card of that value
    // is a level card, and the level card of colour 0x20 is the wild card.
    uint8_t GetMainValue() const { return mainValue; }
    void SetMainValue(uint8_t value) { mainValue = value; }
    CardByte WildCard() const { return static_cast<CardByte>(mainValue | 0x20); }
    bool IsWildCard(CardByte card) const { return card == WildCard(); }

    // True for the 54 bytes of one deck (0x01-0x0D ... 0x31-0x3D, 0x4E, 0x4F).
    static bool IsValidCard(CardByte card);

    // Ordering value: 15 for a level card, 14 the ace, 17 and 18 the jokers,
    // otherwise the card value.
    uint8_t GetCardLogicValue(CardByte card) const;
    // Logic value of first < logic value of next.
    bool CompareSingle(CardByte first, CardByte next) const;

    // The play type 0 to 10 (GuanDanCardType) of a sorted play.
    uint8_t GetCardType(const CardByte* cards, uint8_t count) const;
    // True when the play next beats the play first; both come after
    // ReplaceWildCards. Any valid play beats an invalid (or empty) first.
    bool CompareCard(const CardByte* first, const CardByte* next, uint8_t firstCount,
                     uint8_t nextCount) const;
    // Straights, tubes, plates and straight flushes: the top of first is
    // below the top of next (an ace is 14, or 1 in a run holding a 2).
    bool CompareRun(const CardByte* first, const CardByte* next, uint8_t firstCount,
                    uint8_t nextCount) const;

    // Writes count bytes to out (which may be cards itself): the sorted play
    // with its wild cards standing for the cards they complete (true), or an
    // unchanged copy when no substitution fits (false). A play longer than
    // 28 cards is refused: false and out untouched.
    bool ReplaceWildCards(const CardByte* cards, uint8_t count, CardByte* out) const;

    // Sorts in place, highest key first and equal keys by descending byte.
    // Keys: mode 0 the logic value; mode 1 as 0, then the groups of equal
    // value ordered by size, largest first (a list whose runs do not fit the
    // value groups keeps the mode 0 order); mode 2 the card value; mode 3 the
    // colour bits plus the logic value. Other modes leave the list alone.
    void SortCardList(CardByte* cards, uint8_t count, uint8_t mode) const;
    // Inserts card at position count of a list with room for it and sorts
    // count + 1 cards with mode 0; false (nothing written) when the list
    // would outgrow 28 cards.
    bool AppendAndSort(CardByte card, CardByte* cards, uint8_t count) const;

    // The runs of equal logic value of a sorted list of at most 28 cards;
    // a run longer than 10 cards is left out.
    void GroupByValue(const CardByte* cards, uint8_t count, ValueGroups& out) const;
    // Counts the cards of a list; bytes that are not cards are not counted.
    void BuildCountTable(const CardByte* cards, uint8_t count, CardCountTable& out) const;
    // Separates the wild cards of a list of at most 28 cards holding at most
    // two of them; other lists give an empty record.
    void WildSplit(const CardByte* cards, uint8_t count, WildSplitResult& out) const;

    // True when the count / groupSize groups of the list (groupSize cards
    // each) have consecutive values: the level card at its own value, the
    // ace below the 2 or above the king, never a joker.
    bool IsConsecutive(const CardByte* cards, uint8_t count, uint8_t groupSize) const;
    // The colour all cards share, 0xF0 when they differ or the list is empty.
    uint8_t GetCommonColour(const CardByte* cards, uint8_t count) const;

    // (valueIndex + 1) | (colourIndex << 4).
    static CardByte MakeCard(uint8_t valueIndex, uint8_t colourIndex);
    static uint8_t GetColourIndex(CardByte card) { return card >> 4; }
    static uint8_t GetValueIndex(CardByte card) { return static_cast<uint8_t>(cardValue(card) - 1); }

    // ---- Play search: typed searches, the lead and the follow decision ----
    //
    // Hands are at most 28 cards of the 108-card deck (no card more than
    // twice); any other list finds nothing. A turn (the play to beat) comes
    // with its wild cards replaced; an empty or invalid turn is beaten by any
    // valid play. Found plays are sorted with mode 0 and keep their wild cards.

    // The type of a sorted play once its wild cards are replaced (0 when it
    // is no play).
    uint8_t GetPlayType(const CardByte* cards, uint8_t count) const;

    // The lowest play of type (0 to 9) in the hand. lead: any play of the
    // type, the turn ignored, turnCount the smallest bomb size for type 9;
    // otherwise a play that beats the turn. Type 0 leads whatever comes
    // first; the other types fall back on the four jokers.
    bool SearchCardOfType(const CardByte* hand, uint8_t count, uint8_t type, bool lead,
                          const CardByte* turn, uint8_t turnCount, PlayResult& out) const;
    // The lowest play that beats the turn: plain cards of its type first,
    // then wild-card plays, then bombs, then the four jokers.
    bool SearchFollowCard(const CardByte* hand, uint8_t count, const CardByte* turn,
                          uint8_t turnCount, PlayResult& out) const;
    // Plain straight (type 4), tube (5) or plate (6) whose top value is above
    // top (0 for any; the ace, 1, tops every run).
    bool SearchRun(const CardByte* hand, uint8_t count, uint8_t top, uint8_t type, PlayResult& out) const;
    // Plain triple with pair whose triple beats tripleCard (0 for any).
    bool SearchTripleWithPair(const CardByte* hand, uint8_t count, CardByte tripleCard,
                              PlayResult& out) const;
    // Plain straight flush whose top value is above top (as for SearchRun).
    bool SearchStraightFlush(const CardByte* hand, uint8_t count, uint8_t top, PlayResult& out) const;

    // The lead from a hand, given the cards an opponent still holds; false
    // only when there is nothing to lead. spare is not used.
    bool SearchOutCardActive(const CardByte* hand, uint8_t count, int32_t spare, uint8_t opponentCount,
                             PlayResult& out) const;
    // A play on the turn that turnSeat made, or a pass (false, out empty):
    // the partner's play is only topped with a single up to the queen; an
    // opponent's play is beaten, though a bomb that does not finish the hand
    // is held back half of the time while the opponent holds more than six
    // cards. spare is not used.
    bool SearchOutCardInActive(const CardByte* hand, uint8_t count, uint8_t mySeat, const CardByte* turn,
                               uint8_t turnCount, uint8_t turnSeat, int32_t spare, uint8_t opponentCount,
                               PlayResult& out) const;
    // Removes each of removeCards once from the list cards (at most 28); the
    // rest moves to the front in its order. False, cards untouched, when a
    // card is missing.
    static bool RemoveCard(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                           uint8_t cardCount);
    // Deals the first count (1 to 108) cards of the deck into out in random
    // order, one draw per card, without reseeding. Other counts write nothing.
    static void RandCardList(CardByte* out, uint8_t count);
    // The four jokers at the head of a sorted hand, as a play.
    static bool SearchFourJokers(const CardByte* cards, uint8_t count, PlayResult& out);

private:
    bool AllValidCards(const CardByte* cards, uint8_t count) const;
    uint8_t TypeOfFive(const ValueGroups& groups) const;
    uint8_t TypeOfSix(const ValueGroups& groups) const;
    bool CompareBombClass(const CardByte* first, const CardByte* next, uint8_t firstCount,
                          uint8_t nextCount, uint8_t firstType, uint8_t nextType) const;
    uint8_t TripleLogicValue(const CardByte* cards, uint8_t count) const;
    int SortKey(CardByte card, uint8_t mode) const;
    void RegroupBySize(CardByte* cards, uint8_t count) const;

    // The steps of ReplaceWildCards, each true when it filled out.
    bool FillSameValue(const WildSplitResult& parts, CardByte* out) const;
    bool FillTripleWithPair(const WildSplitResult& parts, CardByte* out) const;
    bool FillRun(const WildSplitResult& parts, uint8_t runLength, CardByte* out) const;
    bool ScanRun(const uint8_t* visits, const CardCountTable& table, const WildSplitResult& parts,
                 uint8_t runLength, CardByte* out) const;
    uint8_t LongestRun(const CardByte* cards, uint8_t count) const;

    uint8_t mainValue = 2;
};
