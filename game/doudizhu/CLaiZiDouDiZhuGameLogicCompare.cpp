// What a play with wild cards stands for, and which of two plays wins.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "CLaiZiDouDiZhuGameLogic.h"

namespace GAME_LOGIC_LAIZIDOUDIZHU {
namespace {

// The types ChangeCard and CompareCard read a play as, in order of preference.
constexpr uint8_t kChangeOrder[] = {Bomb,           SoftBomb,       Single,           Pair,
                                    Triple,         Straight,       PairStraight,     TripleStraight,
                                    TripleWithSingle, TripleWithPair, FourWithSingles, FourWithPairs};

// The first cards of the record's area of one block size, in block order.
struct Take {
    int blockSize;
    int cards;
};

// Where each card of the changed play comes from, for the type it is read as.
int changeTakes(const LaiZiBlockAnalysis& record, uint8_t type, uint8_t count, Take (&takes)[2]) {
    switch (type) {
    case Bomb:
    case SoftBomb:
        takes[0] = {4, 4};
        return 1;
    case Single:
    case Pair:
    case Triple:
        takes[0] = {type, type};
        return 1;
    case Straight:
    case PairStraight:
    case TripleStraight:
        takes[0] = {type - Straight + 1, count};
        return 1;
    case TripleWithSingle: {
        const int singles = count / 4;
        takes[0] = {3, count - singles};
        takes[1] = {1, singles};
        return 2;
    }
    case TripleWithPair: {
        const int tripleCards = 3 * count / 5;
        takes[0] = {3, tripleCards};
        takes[1] = {2, (count - tripleCards) / 2 * 2};
        return 2;
    }
    case FourWithSingles:
        takes[0] = {4, 4};
        takes[1] = {1, record.singleCount > 1 ? 2 : 0};
        return 2;
    case FourWithPairs:
        takes[0] = {4, 4};
        takes[1] = {2, record.pairCount > 1 ? 4 : 0};
        return 2;
    default:
        return 0;
    }
}

// The entries of a record that a comparison of kind K looks at: every
// stride-th card of an area, as many as its count says.
struct Entries {
    const CardByte* cards;
    int count;
    int stride;
};

Entries comparedEntries(LaiZiBlockAnalysis& record, uint8_t kind) {
    switch (kind) {
    case Bomb:
    case SoftBomb:
        return {record.fourCards, record.fourCount, 1};
    case Single:
    case Straight:
        return {record.singleCards, record.singleCount, 1};
    case Pair:
    case PairStraight:
        return {record.pairCards, record.pairCount, 1};
    case Triple:
    case TripleStraight:
        return {record.tripleCards, record.tripleCount, 1};
    case TripleWithSingle:
    case TripleWithPair:
        return {record.tripleCards, record.tripleCount, 3};
    default: // fours with attachments
        return {record.fourCards, record.fourCount, 4};
    }
}

int highestEntry(const Entries& entries, int floor) {
    int highest = floor;
    for (int i = 0; i < entries.count; ++i) {
        highest = std::max<int>(highest, CLaiZiDouDiZhuGameLogic::GetCardLogicValue(entries.cards[i * entries.stride]));
    }
    return highest;
}

// The highest of the types 13 down to 1 in the set; 0 when none.
int highestType(uint32_t typeSet) {
    for (int type = LaiZiBomb; type >= Single; --type) {
        if (hasType(typeSet, static_cast<uint8_t>(type))) {
            return type;
        }
    }
    return Invalid;
}

// The kind two plays are compared as: bombs first, other kinds only
// between plays of one size.
uint8_t comparedKind(uint32_t nextTypes, bool sameCount) {
    for (const uint8_t kind : kChangeOrder) {
        const bool bombKind = kind == Bomb || kind == SoftBomb;
        if ((bombKind || sameCount) && hasType(nextTypes, kind)) {
            return kind;
        }
    }
    return Invalid;
}

} // namespace

void CLaiZiDouDiZhuGameLogic::ChangeCard(uint32_t typeSet, const CardByte* cards, uint8_t count,
                                         CardByte* out) const {
    std::memset(out, 0, 4);
    if (count > kMaxHandCards) {
        return;
    }
    const bool withWild = std::any_of(cards, cards + count, [this](CardByte card) { return IsLaiZiCard(card); });
    if (!withWild) {
        std::memcpy(out, cards, count);
        return;
    }
    if (hasType(typeSet, Rocket)) {
        std::memcpy(out, cards, std::min<int>(count, 4));
    }
    const uint8_t* chosen = std::find_if(std::begin(kChangeOrder), std::end(kChangeOrder),
                                         [typeSet](uint8_t type) { return hasType(typeSet, type); });
    // The four wild cards as a bomb, and a play of no type this reads, stand
    // for themselves.
    if (chosen == std::end(kChangeOrder)) {
        std::memcpy(out, cards, count);
        return;
    }
    LaiZiBlockAnalysis record;
    AnalyseLaiZi(cards, count, record, *chosen);
    Take takes[2];
    const int takeCount = changeTakes(record, *chosen, count, takes);
    int written = 0;
    for (int t = 0; t < takeCount; ++t) {
        LaiZiBlockAnalysis::Area area = record.area(takes[t].blockSize);
        if (*area.count * takes[t].blockSize < takes[t].cards) {
            break;
        }
        std::memcpy(out + written, area.cards, takes[t].cards);
        written += takes[t].cards;
    }
    // No reading of the type: nothing stands for anything else.
    if (written < count) {
        std::memcpy(out, cards, count);
    }
}

bool CLaiZiDouDiZhuGameLogic::CompareCard(const CardByte* firstCards, const CardByte* nextCards,
                                          uint8_t firstCount, uint8_t nextCount) const {
    if (firstCount > kMaxHandCards || nextCount > kMaxHandCards) {
        return false;
    }
    const uint32_t nextTypes = GetCardType(nextCards, nextCount);
    const uint32_t firstTypes = GetCardType(firstCards, firstCount);
    if (nextTypes == 0) {
        return false;
    }
    if (hasType(nextTypes, Rocket)) {
        return true;
    }
    if (hasType(firstTypes, Rocket)) {
        return false;
    }
    // Bombs of a higher kind win outright: wild bomb, bomb, soft bomb.
    const int firstHighest = highestType(firstTypes);
    const int nextHighest = highestType(nextTypes);
    if ((firstHighest >= SoftBomb || nextHighest >= SoftBomb) && firstHighest != nextHighest) {
        return firstHighest < nextHighest;
    }
    const bool sameCount = firstCount == nextCount;
    const uint32_t bombs = typeBit(SoftBomb) | typeBit(Bomb);
    if (!((firstTypes & nextTypes) != 0 && sameCount) && ((firstTypes | nextTypes) & bombs) == 0) {
        return false;
    }
    const uint8_t kind = comparedKind(nextTypes, sameCount);
    if (kind == Invalid) {
        return false;
    }
    LaiZiBlockAnalysis nextRecord;
    LaiZiBlockAnalysis firstRecord;
    AnalyseLaiZi(nextCards, nextCount, nextRecord, kind);
    AnalyseLaiZi(firstCards, firstCount, firstRecord, kind);
    const Entries firstEntries = comparedEntries(firstRecord, kind);
    // An empty area reads as a zero byte, whose logic value is 13.
    const int threshold = highestEntry(firstEntries, GetCardLogicValue(firstEntries.cards[0]));
    return highestEntry(comparedEntries(nextRecord, kind), 0) > threshold;
}

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
