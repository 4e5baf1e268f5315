/*
 * Walks through the substitutions for a play's wild cards and passes each reading to a visitor
 * with its type. The constructor gives every wild card a slot and prepares the memo tables; the
 * recursive walk then changes one position at a time in a single shared candidate array. Each
 * change also updates the slot's value and the order key, so these three must stay in step or a
 * remembered type would be returned for the wrong reading.
 */
#include "LaiZiCandidateWalk.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CLaiZiDouDiZhuGameLogic.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {
namespace {

constexpr int kLowestLogicValue = 3;
constexpr CardByte kFirstSubstitute = 0x01; // the ace; 0x02 .. 0x0D follow
constexpr CardByte kLastSubstitute = 0x0D;
constexpr CardByte kTwo = 0x02;
constexpr int kLastLevel = 4;
constexpr int kSlotWeights[] = {1, 13, 13 * 13, 13 * 13 * 13};

// Maps three to 0 and two to 12, which makes each value one base-13 digit of a memo key.
uint8_t valueIndex(CardByte card) {
    return static_cast<uint8_t>(CLaiZiDouDiZhuGameLogic::GetCardLogicValue(card) - kLowestLogicValue);
}

} // namespace

LaiZiCandidateWalk::LaiZiCandidateWalk(const CLaiZiDouDiZhuGameLogic& rules, const CardByte* cards,
                                       uint8_t count)
    : rules_(rules) {
    if (count > kMaxHandCards) {
        refused_ = true;
        return;
    }
    count_ = count;
    if (count > 0) {
        std::memcpy(given_, cards, count);
        std::memcpy(candidate_, cards, count);
    }
    for (int i = 0; i < count; ++i) {
        const bool wild = rules.passesLogicTest(cards[i]);
        wildSlot_[i] = -1;
        if (wild && wildCount_ < kMaxWildCards) {
            slotValue_[wildCount_] = valueIndex(cards[i]);
            wildSlot_[i] = static_cast<int8_t>(wildCount_);
        }
        // Counting goes on past the four slots, so that too many wild cards can be refused below.
        wildCount_ = static_cast<uint8_t>(wildCount_ + (wild ? 1 : 0));
    }
    // Filled from the back because each stretch builds on its right neighbour: plain, plain, wild,
    // plain gives 2 and 1 for the first two positions.
    for (int i = count - 1; i >= 0; --i) {
        const bool extends = wildSlot_[i] < 0 && i + 1 < count && wildSlot_[i + 1] < 0;
        plainStretch_[i] = static_cast<uint8_t>(extends ? plainStretch_[i + 1] + 1 : 1);
    }
    const bool onlyWildCards = wildCount_ == count_;
    refused_ = wildCount_ > kMaxWildCards && !onlyWildCards;
    replaces_ = wildCount_ > 0 && !onlyWildCards && !refused_;
    // The same condition under which classify uses the memos; otherwise the tables stay
    // uninitialised and untouched.
    if (replaces_ && count_ > 2) {
        std::memset(typeByOrder_, -1, sizeof(typeByOrder_));
        std::memset(typeByMultiset_, -1, sizeof(typeByMultiset_));
        for (int slot = 0; slot < wildCount_; ++slot) {
            orderKey_ += slotValue_[slot] * kSlotWeights[slot];
        }
    }
}

// A second run on the same object starts from the substitutes that the first one left in place.
void LaiZiCandidateWalk::run(Visitor& visitor, FourthWildCard fourth) {
    if (refused_) {
        return;
    }
    visitor_ = &visitor;
    skipTwoAtFourth_ = fourth == FourthWildCard::NoTwo;
    if (replaces_) {
        walkLevel(1, 0);
    } else {
        evaluate(1);
    }
}

void LaiZiCandidateWalk::walkLevel(int level, int start) {
    const bool deeper = level < kLastLevel && wildCount_ > level;
    for (int position = start; position < count_;) {
        if (wildSlot_[position] < 0) {
            // The same reading once per position of a plain stretch.
            evaluate(plainStretch_[position]);
            position += plainStretch_[position];
            continue;
        }
        for (CardByte substitute = kFirstSubstitute; substitute <= kLastSubstitute; ++substitute) {
            // Only the innermost level skips the two; a shallower level that reaches the same
            // position still puts it in.
            if (level == kLastLevel && skipTwoAtFourth_ && substitute == kTwo) {
                continue;
            }
            place(position, substitute);
            if (deeper) {
                // The deeper level runs first, so the evaluation after it sees the later wild
                // positions with their last substitutes.
                walkLevel(level + 1, position + 1);
            }
            evaluate(1);
        }
        ++position;
    }
}

// Valid for wild positions only, since the slot is used as an index. Just one digit of the key
// changes: slot 1 going from five (2) to king (10) adds 8 * 13 = 104.
void LaiZiCandidateWalk::place(int position, CardByte card) {
    candidate_[position] = card;
    const int slot = wildSlot_[position];
    const int value = valueIndex(card);
    orderKey_ += (value - slotValue_[slot]) * kSlotWeights[slot];
    slotValue_[slot] = static_cast<uint8_t>(value);
}

void LaiZiCandidateWalk::evaluate(int times) { visitor_->visit(candidate_, count_, classify(), times); }

uint8_t LaiZiCandidateWalk::classify() {
    // Plays of one or two cards are classified by their card bytes, not
    // their blocks; they are cheap either way.
    const bool byBlocks = count_ > 2;
    // Two memos: by the wild cards' values in position order, which is
    // cheap to keep current, and by their multiset, which decides the type.
    int8_t* byOrder = replaces_ && byBlocks ? &typeByOrder_[orderKey_] : nullptr;
    if (byOrder != nullptr && *byOrder >= 0) {
        return static_cast<uint8_t>(*byOrder);
    }
    int8_t* remembered = byOrder != nullptr ? &typeByMultiset_[multisetKey()] : nullptr;
    if (remembered != nullptr && *remembered >= 0) {
        *byOrder = *remembered;
        return static_cast<uint8_t>(*remembered);
    }
    scratch_.clearCounts();
    if (byBlocks) {
        CLaiZiDouDiZhuGameLogic::AnalyseBlocks(candidate_, count_, scratch_);
    }
    const uint8_t type = rules_.GetBasicCardType(scratch_, candidate_, count_, given_);
    // Types run from 0 to 14, so a stored one is never mistaken for the -1 of an empty cell.
    if (remembered != nullptr) {
        *remembered = *byOrder = static_cast<int8_t>(type);
    }
    return type;
}

// Sorting makes the key independent of position: five and king (2 and 10) give 2 * 13 + 10 = 36 in
// either order, while their order keys are 132 and 36. The number of digits is fixed per object,
// so keys of different lengths never mix.
int LaiZiCandidateWalk::multisetKey() const {
    uint8_t values[kMaxWildCards] = {};
    std::copy(slotValue_, slotValue_ + wildCount_, values);
    // Insertion sort: at most four values.
    for (int i = 1; i < wildCount_; ++i) {
        for (int j = i; j > 0 && values[j - 1] > values[j]; --j) {
            std::swap(values[j - 1], values[j]);
        }
    }
    int key = 0;
    for (int k = 0; k < wildCount_; ++k) {
        key = key * kValueCount + values[k];
    }
    return key;
}

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
