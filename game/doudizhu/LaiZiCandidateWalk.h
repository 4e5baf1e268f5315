#pragma once

#include <cstdint>

#include "CardTypes.h"
#include "LaiZiRecords.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {

class CLaiZiDouDiZhuGameLogic;

// Tries the readings of a play in which its wild cards (logic test) stand
// for other cards, and reports each reading it evaluates with its play type.
// Both the classification of a play and the analysis of its wild cards are
// driven from here, so they always see the same readings in the same order.
//
// The order is that of four nested loops over the positions of the play,
// one per wild card: at a wild position every substitute (0x01 .. 0x0D) is
// put in, the next level runs over the positions after it, then the reading
// is evaluated; at any other position the reading is evaluated as it
// stands. Nothing is restored between readings, so a position keeps its
// last substitute (the king) once its loop is done, and many readings are
// evaluated more than once. Callers that collect blocks rely on exactly this
// sequence, repeats included.
//
// Evaluating a reading means classifying the blocks of its sorted cards.
// With four wild cards there are about a hundred thousand evaluations but
// only a few hundred distinct multisets of values, and the type depends on
// nothing else, so types are remembered per multiset.
class LaiZiCandidateWalk {
public:
    // Receives each evaluated reading with its play type (0 to 14); a
    // reading evaluated several times in a row comes once with the count.
    class Visitor {
    public:
        virtual void visit(const CardByte* candidate, uint8_t count, uint8_t type, int times) = 0;

    protected:
        ~Visitor() = default;
    };
    // The classification never tries a two for the fourth wild card.
    enum class FourthWildCard { AnyValue, NoTwo };

    LaiZiCandidateWalk(const CLaiZiDouDiZhuGameLogic& rules, const CardByte* cards, uint8_t count);
    LaiZiCandidateWalk(const LaiZiCandidateWalk&) = delete;
    LaiZiCandidateWalk& operator=(const LaiZiCandidateWalk&) = delete;

    // A play with more wild cards than a deck holds (and other cards
    // besides) has no reading at all.
    bool refused() const { return refused_; }
    // False when the play is its only reading: no wild card, or nothing
    // but wild cards.
    bool replacesWildCards() const { return replaces_; }
    // Visits every reading; the play itself once when nothing is replaced.
    void run(Visitor& visitor, FourthWildCard fourth);

private:
    static constexpr int kMaxWildCards = 4;
    static constexpr int kValueCount = 13; // logic values 3 .. 15
    static constexpr int kMemoSize = kValueCount * kValueCount * kValueCount * kValueCount;

    void walkLevel(int level, int start);
    void place(int position, CardByte card);
    void evaluate(int times);
    uint8_t classify();
    int multisetKey() const;

    const CLaiZiDouDiZhuGameLogic& rules_;
    CardByte given_[kMaxHandCards] = {};
    CardByte candidate_[kMaxHandCards] = {};
    uint8_t count_ = 0;
    uint8_t wildCount_ = 0;
    bool refused_ = false;
    bool replaces_ = false;
    bool skipTwoAtFourth_ = false;
    Visitor* visitor_ = nullptr;
    // Per position: which wild card sits there (-1 for none); per wild
    // card: the logic value it currently shows, less 3.
    int8_t wildSlot_[kMaxHandCards] = {};
    // Per plain position: how many plain positions follow in a row, itself
    // included.
    uint8_t plainStretch_[kMaxHandCards] = {};
    uint8_t slotValue_[kMaxWildCards] = {};
    // Types by the wild cards' values, in position order and as a
    // multiset; -1 until classified.
    int8_t typeByOrder_[kMemoSize];
    int8_t typeByMultiset_[kMemoSize];
    int orderKey_ = 0; // of the current reading
    LaiZiBlockAnalysis scratch_;
};

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
