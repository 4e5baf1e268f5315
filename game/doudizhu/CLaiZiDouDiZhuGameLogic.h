#pragma once

#include <cstdint>

#include "CardTypes.h"
#include "LaiZiRecords.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {

// The LaiZi (wild-card) Dou Di Zhu rules: every card of the wild value may
// stand for any card from ace to king. The wild value is the only state;
// everything else is computed afresh from the cards on each call.
//
// Card lists travel as a pointer and an 8-bit unsigned count. A list longer
// than a hand (20 cards) is refused: type 0, false or an empty result.
// Lists are expected in the order SortCardList mode 0 leaves them.
//
// Two wild tests exist, and each operation always uses the same one: the
// value test (the card's value nibble is the wild value; never true while no
// wild value is set) and the logic test (the card's logic value is that of
// the wild value; with no wild value set it selects the kings).
class CLaiZiDouDiZhuGameLogic {
public:
    CLaiZiDouDiZhuGameLogic();
    virtual ~CLaiZiDouDiZhuGameLogic();

    // ---- Wild value ---------------------------------------------------------

    // Sets the wild value to the card's value nibble (0 means none).
    void SetLaiZiCard(CardByte card) { laiZiValue = cardValue(card); }
    uint8_t GetLaiZiValue() const { return laiZiValue; }
    // 1 when the card passes the value test, else 0.
    uint8_t IsLaiZiCard(CardByte card) const;
    // How many cards pass the logic test.
    uint8_t GetLaiZiCount(const CardByte* cards, uint8_t count) const;

    // ---- Cards, play types and comparison -----------------------------------

    // Ordering value: 3..13 as they are, ace 14, two 15, jokers 16 and 17.
    static uint8_t GetCardLogicValue(CardByte card);
    // Highest logic value first, then the higher card byte; mode 1 then
    // groups the fours, threes, pairs and singles.
    static void SortCardList(CardByte* cards, uint8_t count, uint8_t mode);
    // SortCardList, then the wild cards (value test) moved to the front.
    void SortCardListEx(CardByte* cards, uint8_t count, uint8_t mode) const;
    // Appends the blocks of a sorted copy of the cards to the record; runs
    // longer than four cards make no block.
    static void AnalyseBlocks(const CardByte* cards, uint8_t count, LaiZiBlockAnalysis& record);
    // The play type (0 to 14) of one candidate reading of the given cards:
    // analysis holds the candidate's blocks alone; given is the play before
    // any wild card was replaced.
    uint8_t GetBasicCardType(const LaiZiBlockAnalysis& analysis, const CardByte* candidate, uint8_t count,
                             const CardByte* given) const;
    // Every type the cards can be played as (a type set). A list holding
    // more than four wild cards cannot come from one deck and has none.
    uint32_t GetCardType(const CardByte* cards, uint8_t count) const;
    // Zeroes the record and fills it with the blocks of every reading of the
    // cards that has the given type, in the order the readings are tried.
    bool AnalyseLaiZi(const CardByte* cards, uint8_t count, LaiZiBlockAnalysis& record, uint8_t type) const;
    // Writes the play as the rules read it for the first type of the set (in
    // the order bomb, soft bomb, single .. four with pairs): every wild card
    // replaced by the card it stands for. A play without wild cards, the four
    // wild cards as a bomb and a play that has none of those types are
    // copied: their cards stand for themselves. out needs room for a hand
    // (20 bytes).
    void ChangeCard(uint32_t typeSet, const CardByte* cards, uint8_t count, CardByte* out) const;
    // True when the play nextCards beats the play firstCards.
    bool CompareCard(const CardByte* firstCards, const CardByte* nextCards, uint8_t firstCount,
                     uint8_t nextCount) const;

    // ---- Hand utilities -----------------------------------------------------

    // Removes the first match of each card. On success the first
    // cardCount - removeCount bytes hold the rest in order; on failure
    // (a card missing, a list above 20 cards) the list is untouched.
    static bool RemoveCard(const CardByte* removeCards, uint8_t removeCount, CardByte* cards, uint8_t cardCount);
    // RemoveCard for lists of up to a whole deck (54 cards).
    static bool RemoveCardFromDeck(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                                   uint8_t cardCount);
    // Every straight of the hand, highest first, one after another (out
    // needs 20 bytes); outCount receives their total length.
    static void GetAllLineCard(const CardByte* cards, uint8_t count, CardByte* out, uint8_t& outCount);
    // A random order of the first count cards (1 to 54) of the deck.
    static void RandCardList(CardByte* out, uint8_t count);
    // 17 cards drawn from the 38 high cards (aces, twos, sevens to kings,
    // jokers).
    static void RandShortDeckHand(CardByte* out);
    // Sets a random wild value (never a joker).
    void RandLaiZiCard();
    // One random card of the deck.
    static CardByte RandCard();
    // True for the 52 suit cards and the two jokers.
    static bool IsValidCard(CardByte card);
    // The colour nibble (card & 0xF0).
    static uint8_t GetCardColor(CardByte card);
    // The set with type t added; 0 when t is 0.
    static uint32_t AddCardType(uint32_t typeSet, uint8_t type);

    // ---- Play search --------------------------------------------------------

    // Finds a play of the hand that answers the turn (a lead when turnCount
    // is 0): bombs from the hand's blocks, then the plain cards, then one,
    // two and three wild cards standing for every value, then the four wild
    // cards. answer receives the cards to put down; change (20 bytes) what
    // each of them stands for. False leaves the answer zeroed.
    bool SearchOutCard(const CardByte* hand, uint8_t handCount, const CardByte* turnCards, uint8_t turnCount,
                       LaiZiPlayResult& answer, CardByte* change) const;

    // The logic value that the logic test looks for.
    uint8_t wildLogicValue() const { return GetCardLogicValue(laiZiValue); }
    bool passesLogicTest(CardByte card) const { return GetCardLogicValue(card) == wildLogicValue(); }

private:
    // The type of a play of one or two cards, read by its card bytes.
    uint8_t shortPlayType(const CardByte* cards, uint8_t count) const;

    uint8_t laiZiValue;
};

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
