#pragma once

#include "CardCombo.h"
#include "GuanDanRandom.h"
#include "TypeOrder.h"

#include <cstdint>
#include <initializer_list>

class CGuanDanGameLogic;

// Splits a GuanDan hand into combinations that each go out as one play,
// scores splits, orders combinations and shuffles. The dealer and the robot
// each embed one and hand it their rules object with SetLogic before use.
class CGuanDanAIHelper {
public:
    CGuanDanAIHelper();
    virtual ~CGuanDanAIHelper() = default;

    // Stores the rules object (not owned) here and in the ordering.
    void SetLogic(CGuanDanGameLogic* logic);

    // Fills out with the split of the hand made of three lists: fixed (joker
    // singles and pairs, straight flushes and four jokers, kept whole), wild
    // (the wild cards) and rest (every other card; only its cards count).
    // Bombs, plates, triples, tubes, pairs and singles are taken from rest in
    // that order, then the wild cards and the jokers are placed. A hand of
    // more than 27 cards is refused: false and out emptied.
    bool BestSplit(ComboList& out, const ComboList& fixed, const ComboList& wild,
                   const ComboList& rest) const;

    // Sum of the combination scores less one point per combination.
    int32_t HandScore(const ComboList& list) const;
    // Worth of one combination: level cards, aces and bombs count for, low
    // singles and pairs against.
    int32_t ComboScore(const CardCombo& combo) const;

    // Splitter priority 3, 6, 2, 9, 1, 4, 5, 7, 8, 10, 0: see TypeOrder::TypeRank.
    uint8_t TypeRank(int32_t typeA, int32_t typeB) const;
    // By splitter priority; within a type strongest first, bombs weakest first.
    bool ComesBefore(const CardCombo& a, const CardCombo& b) const;
    // Sorts a list with ComesBefore.
    void SortCombos(ComboList& list) const;

    // Each extractor takes its combinations out of the table (value index
    // 0 ace ... 12 king, the cards of a value in colour order 0 to 3) and
    // appends them to out.
    // Every value with at least four cards, ace upward.
    void ExtractBombs(CardCountTable& table, ComboList& out) const;
    // Two neighbouring values with three cards each: ace-king, then king-queen down to 2-ace.
    void ExtractPlates(CardCountTable& table, ComboList& out) const;
    // Every value with at least three cards, king downward.
    void ExtractTriples(CardCountTable& table, ComboList& out) const;
    // Three neighbouring pairs, king-queen-jack down to 3-2-ace, then queen-king-ace.
    void ExtractTubes(CardCountTable& table, ComboList& out) const;
    // Every value with at least two cards, king downward.
    void ExtractPairs(CardCountTable& table, ComboList& out) const;
    // Every value with exactly one card, king downward.
    void ExtractSingles(CardCountTable& table, ComboList& out) const;
    // Takes the cards of combo out of the table's value and colour counts
    // (the total stays); a count already at 0 stays at 0.
    void RemoveComboFromTable(CardCountTable& table, const CardCombo& combo) const;

    // Gives each wild card to the first triple, plate, pair, bomb or single
    // of the sorted split; a wild card with none of these stays a single.
    void PlaceWilds(const ComboList& wild, ComboList& split) const;
    // Appends the combinations of fixed, the loose jokers pooled into pairs,
    // singles or four jokers.
    void PlaceJokers(const ComboList& fixed, ComboList& split) const;

    // Writes the cards of every combination to cards (room for
    // ComboCardCount(list) cards) and their number to count; sorted with mode
    // 0 when there are at most 28. More than 255 cards: false, nothing written.
    bool FlattenCombos(const ComboList& list, CardByte* cards, uint8_t& count) const;
    // The same for one combination.
    bool FlattenCombo(const CardCombo& combo, CardByte* cards, uint8_t& count) const;

    // counts[type] += 1 for each combination (types outside 0 to 10 are skipped).
    static void CountTypes(const ComboList& list, TypeCounts& counts);
    // Sum of the card counts.
    static int32_t ComboCardCount(const ComboList& list);
    // One is a triple and the other a pair.
    static bool IsTripleAndPair(const CardCombo& a, const CardCombo& b);
    // The list goes out in one play: one combination, or a triple and a pair.
    static bool IsFinishingSplit(const ComboList& list);
    // The combination holds a wild card.
    bool HasWildCard(const CardCombo& combo) const;
    // Empties wild and rest; when combo holds a wild card, makes each of its
    // cards a single in wild (the wild cards) or rest (the others) and returns true.
    bool SplitWildSingles(const CardCombo& combo, ComboList& wild, ComboList& rest) const;
    // No value and colour counted more than twice, jokers only in colour
    // index 4, and every sum (value, total) agrees with its parts.
    static bool IsValidCountTable(const CardCountTable& table);

    // Shuffles count cards in place with one draw per card, without reseeding.
    static void Shuffle(CardByte* cards, uint8_t count);

private:
    void TakeCombo(CardCountTable& table, int8_t type, std::initializer_list<uint8_t> valueIndices,
                   ComboList& out) const;
    // Every value, king downward, with minCount to maxCount cards becomes one combination of type.
    void TakeValuesDownward(CardCountTable& table, int8_t type, int minCount, int maxCount,
                            ComboList& out) const;
    void PlaceWild(CardByte wild, ComboList& split) const;

    TypeOrder order_;
    CGuanDanGameLogic* logic_ = nullptr;
};
