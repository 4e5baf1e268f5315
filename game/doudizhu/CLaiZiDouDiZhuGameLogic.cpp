// Wild tests, sorting, blocks and play types of the wild-card rules.
#include "CLaiZiDouDiZhuGameLogic.h"

#include <cstring>

#include "CDouDiZhuGameLogic.h"
#include "HandScan.h"
#include "LaiZiCandidateWalk.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {
namespace {

using PlainRules = GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic;
using GAME_LOGIC_DOUDIZHU::handscan::isRunFromTop;

bool isJoker(CardByte card) { return cardColor(card) == 0x40; }

uint8_t fourBasedType(const LaiZiBlockAnalysis& blocks, uint8_t count, uint8_t wildCards) {
    if (count == 4) {
        if (wildCards == 0) {
            return Bomb;
        }
        return wildCards == 4 ? LaiZiBomb : SoftBomb;
    }
    // The two attached cards must differ in value: equal ones form a pair block, leave singleCount
    // at 0 and end as Invalid.
    if (count == 6 && blocks.singleCount == 2) {
        return FourWithSingles;
    }
    if (count == 8 && blocks.pairCount == 2) {
        return FourWithPairs;
    }
    return Invalid;
}

uint8_t tripleBasedType(const LaiZiBlockAnalysis& blocks, uint8_t count) {
    const int triples = blocks.tripleCount;
    if (triples == 1 && count == 3) {
        return Triple;
    }
    // Every triple has to belong to the run, even one that could serve as attachments: 7 7 7 with
    // 5 5 5, 4 4 4 and 3 3 3 makes four triples with a gap and is refused. A lone triple skips
    // this test.
    if (triples >= 2 && !isRunFromTop(blocks.tripleCards, triples, 3)) {
        return Invalid;
    }
    if (count == 3 * triples) {
        return TripleStraight;
    }
    // Unlike the plain rules, the attached cards must stand alone.
    if (count == 4 * triples && blocks.singleCount == triples) {
        return TripleWithSingle;
    }
    if (count == 5 * triples && blocks.pairCount == triples) {
        return TripleWithPair;
    }
    return Invalid;
}

uint8_t pairOrSingleRunType(const LaiZiBlockAnalysis& blocks, uint8_t count) {
    // The count test refuses leftovers: three pairs in a run plus one single are 7 cards, not 2 *
    // 3 = 6.
    if (blocks.pairCount >= 3) {
        const bool run = isRunFromTop(blocks.pairCards, blocks.pairCount, 2);
        return run && count == 2 * blocks.pairCount ? PairStraight : Invalid;
    }
    if (blocks.singleCount >= 5 && blocks.singleCount == count) {
        return isRunFromTop(blocks.singleCards, blocks.singleCount, 1) ? Straight : Invalid;
    }
    return Invalid;
}

// Collects the union of the types of every reading.
class TypeSetCollector final : public LaiZiCandidateWalk::Visitor {
public:
    void visit(const CardByte*, uint8_t, uint8_t type, int) override {
        // AddCardType answers Invalid with an empty set, so letting it through would wipe the
        // types gathered from earlier readings.
        if (type != Invalid) {
            typeSet = CLaiZiDouDiZhuGameLogic::AddCardType(typeSet, type);
        }
    }
    uint32_t typeSet = 0;
};

// Appends the runs of equal logic value of a sorted list as blocks.
void appendRuns(const CardByte* sorted, uint8_t count, LaiZiBlockAnalysis& record) {
    for (int i = 0; i < count;) {
        const uint8_t value = CLaiZiDouDiZhuGameLogic::GetCardLogicValue(sorted[i]);
        int run = 1;
        while (i + run < count && CLaiZiDouDiZhuGameLogic::GetCardLogicValue(sorted[i + run]) == value) {
            ++run;
        }
        if (run <= 4) { // a longer run is no block
            LaiZiBlockAnalysis::Area area = record.area(run);
            // A full area drops further blocks instead of writing past its end. Blocks of one size
            // lie packed, so the third pair starts at offset 2 * 2 = 4.
            if (*area.count < area.capacity) {
                std::memcpy(area.cards + *area.count * run, sorted + i, run);
                ++*area.count;
            }
        }
        i += run;
    }
}

// Appends the blocks of every reading of one type to a record. The same
// reading often comes several times in a row; its sorted cards are kept.
class BlockCollector final : public LaiZiCandidateWalk::Visitor {
public:
    BlockCollector(LaiZiBlockAnalysis& record, uint8_t type, bool replaces)
        : record_(record), type_(type), replaces_(replaces) {}
    void visit(const CardByte* candidate, uint8_t count, uint8_t type, int times) override {
        // The play as it stands counts even as "invalid"; a replaced reading
        // only when it is a play.
        if (type != type_ || (type == Invalid && replaces_)) {
            return;
        }
        // Sorting is repeated only when the candidate's bytes change. The comparison needs them
        // unsorted, so last_ keeps them as they came and sorted_ is the copy that gets sorted.
        if (count != lastCount_ || std::memcmp(candidate, last_, count) != 0) {
            std::memcpy(last_, candidate, count);
            std::memcpy(sorted_, candidate, count);
            lastCount_ = count;
            CLaiZiDouDiZhuGameLogic::SortCardList(sorted_, count, 0);
        }
        // Repeats are appended too, so the record holds one set of blocks per reading until an
        // area is full.
        for (int i = 0; i < times; ++i) {
            appendRuns(sorted_, count, record_);
        }
    }

private:
    LaiZiBlockAnalysis& record_;
    uint8_t type_;
    bool replaces_;
    CardByte last_[kMaxHandCards] = {};
    CardByte sorted_[kMaxHandCards] = {};
    // No hand has 255 cards, so the first visit cannot match and fills sorted_.
    uint8_t lastCount_ = 0xFF;
};

} // namespace

CLaiZiDouDiZhuGameLogic::CLaiZiDouDiZhuGameLogic() : laiZiValue(0) {}

CLaiZiDouDiZhuGameLogic::~CLaiZiDouDiZhuGameLogic() = default;

uint8_t CLaiZiDouDiZhuGameLogic::IsLaiZiCard(CardByte card) const {
    return laiZiValue != 0 && cardValue(card) == laiZiValue ? 1 : 0;
}

uint8_t CLaiZiDouDiZhuGameLogic::GetLaiZiCount(const CardByte* cards, uint8_t count) const {
    if (count > kMaxHandCards) {
        return 0;
    }
    uint8_t wildCards = 0;
    for (int i = 0; i < count; ++i) {
        wildCards = static_cast<uint8_t>(wildCards + (passesLogicTest(cards[i]) ? 1 : 0));
    }
    return wildCards;
}

uint8_t CLaiZiDouDiZhuGameLogic::GetCardLogicValue(CardByte card) {
    return static_cast<uint8_t>(PlainRules::GetCardLogicValue(card));
}

void CLaiZiDouDiZhuGameLogic::SortCardList(CardByte* cards, uint8_t count, uint8_t mode) {
    PlainRules::SortCardList(cards, count, mode);
}

void CLaiZiDouDiZhuGameLogic::SortCardListEx(CardByte* cards, uint8_t count, uint8_t mode) const {
    if (count > kMaxHandCards) {
        return;
    }
    SortCardList(cards, count, mode);
    if (laiZiValue == 0) {
        return;
    }
    CardByte ordered[kMaxHandCards];
    int placed = 0;
    // The first pass takes the wild cards, the second the rest, and both keep the sorted order.
    // With fives wild, K 9 5 5 3 becomes 5 5 K 9 3. Each card fits exactly one pass, so ordered
    // ends up with count cards.
    for (const bool wild : {true, false}) {
        for (int i = 0; i < count; ++i) {
            if ((IsLaiZiCard(cards[i]) != 0) == wild) {
                ordered[placed++] = cards[i];
            }
        }
    }
    std::memcpy(cards, ordered, count);
}

// Counts already in the record are kept, so the caller must pass a zeroed record unless it wants
// to add to earlier blocks.
void CLaiZiDouDiZhuGameLogic::AnalyseBlocks(const CardByte* cards, uint8_t count, LaiZiBlockAnalysis& record) {
    if (count > kMaxHandCards) {
        return;
    }
    CardByte sorted[kMaxHandCards];
    std::memcpy(sorted, cards, count);
    SortCardList(sorted, count, 0);
    appendRuns(sorted, count, record);
}

// Needs one or two cards, since for a count other than 1 both cards[0] and cards[1] are read.
uint8_t CLaiZiDouDiZhuGameLogic::shortPlayType(const CardByte* cards, uint8_t count) const {
    if (count == 1) {
        return Single;
    }
    // Only the sorted order, big joker first, is a rocket. The other order has two different logic
    // values and no card that may pair, so it ends as Invalid.
    if (cards[0] == kBigJoker && cards[1] == kSmallJoker) {
        return Rocket;
    }
    if (GetCardLogicValue(cards[0]) == GetCardLogicValue(cards[1])) {
        return Pair;
    }
    // A wild card pairs with any card but a joker.
    const bool withWild = passesLogicTest(cards[0]) || passesLogicTest(cards[1]);
    return withWild && !isJoker(cards[0]) && !isJoker(cards[1]) ? Pair : Invalid;
}

uint8_t CLaiZiDouDiZhuGameLogic::GetBasicCardType(const LaiZiBlockAnalysis& analysis, const CardByte* candidate,
                                                  uint8_t count, const CardByte* given) const {
    if (count == 0 || count > kMaxHandCards) {
        return Invalid;
    }
    if (count <= 2) {
        return shortPlayType(candidate, count);
    }
    // A four is tested first and is not split: 6 6 6 6 5 5 5 3 ends as Invalid here, not as two
    // triples with two singles.
    if (analysis.fourCount == 1) {
        // The candidate no longer shows which cards were wild, so they are counted in the given
        // play: 7 7 7 and a wild 5 read as four sevens count 1, a soft bomb.
        return fourBasedType(analysis, count, GetLaiZiCount(given, count));
    }
    if (analysis.fourCount >= 2) {
        return Invalid;
    }
    if (analysis.tripleCount >= 1) {
        return tripleBasedType(analysis, count);
    }
    return pairOrSingleRunType(analysis, count);
}

uint32_t CLaiZiDouDiZhuGameLogic::GetCardType(const CardByte* cards, uint8_t count) const {
    if (count == 0 || count > kMaxHandCards) {
        return 0;
    }
    if (count <= 2) {
        // One or two cards are read as they stand, no wild card replaced.
        const uint8_t type = shortPlayType(cards, count);
        // Invalid becomes the empty set, which CompareCard tests for to refuse a play.
        return type == Invalid ? 0 : typeBit(type);
    }
    LaiZiCandidateWalk walk(*this, cards, count);
    TypeSetCollector types;
    walk.run(types, LaiZiCandidateWalk::FourthWildCard::NoTwo);
    return types.typeSet;
}

bool CLaiZiDouDiZhuGameLogic::AnalyseLaiZi(const CardByte* cards, uint8_t count, LaiZiBlockAnalysis& record,
                                           uint8_t type) const {
    // ChangeCard and CompareCard pass uninitialised records, and the collector adds to whatever
    // counts it finds. When no reading has the type the counts stay 0, which makes ChangeCard copy
    // the cards unchanged.
    std::memset(&record, 0, sizeof(record));
    LaiZiCandidateWalk walk(*this, cards, count);
    BlockCollector blocks(record, type, walk.replacesWildCards());
    walk.run(blocks, LaiZiCandidateWalk::FourthWildCard::AnyValue);
    return true;
}

uint32_t CLaiZiDouDiZhuGameLogic::AddCardType(uint32_t typeSet, uint8_t type) {
    if (type == Invalid) {
        return 0;
    }
    // The set has 32 bits, so a type of 32 or more has no place in it and leaves it as it was.
    return type < 32 ? typeSet | typeBit(type) : typeSet;
}

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
