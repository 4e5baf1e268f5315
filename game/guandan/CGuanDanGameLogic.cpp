/*
 * Applies the card rules to one-byte cards, with the value in the low four bits and the colour
 * above them. A play is first classified by its size and its groups of equal cards, and two plays
 * are then compared by class, length and rank. Most ranking goes through the logic value, which
 * lifts the cards of mainValue above the ace, while runs are judged by face value. Grouping looks
 * only at neighbouring cards, so lists must be sorted before they are classified or grouped.
 * Sorting, counting and wild card splitting serve callers that build hands.
 */
#include "CGuanDanGameLogic.h"

#include <algorithm>
#include <cstring>

namespace {

// No valid card has these colour bits, so the value cannot be mistaken for a real colour.
constexpr uint8_t kNoCommonColour = 0xF0;

// The highest value of a run: the ace counts 14, or 1 when the run holds a 2.
uint8_t RunTop(const CardByte* cards, uint8_t count)
{
    // A-2-3-4-5 tops at 5 and 10-J-Q-K-A at 14. Face values are used, so a card of the main value
    // gains nothing inside a run.
    const bool holdsTwo = std::any_of(cards, cards + count,
                                      [](CardByte card) { return cardValue(card) == kTwoValue; });
    uint8_t top = 0;
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t value = cardValue(cards[i]);
        if (value == kAceValue) {
            value = holdsTwo ? kAceValue : 14;
        }
        top = std::max(top, value);
    }
    return top;
}

} // namespace

bool CGuanDanGameLogic::IsValidCard(CardByte card)
{
    if (card == kSmallJoker || card == kBigJoker) {
        return true;
    }
    const uint8_t value = cardValue(card);
    // Rejects 0, which pads short hands, and joker values in an ordinary suit such as 0x0E.
    return GetColourIndex(card) < kJokerColourIndex && value >= kAceValue && value <= kKingValue;
}

bool CGuanDanGameLogic::AllValidCards(const CardByte* cards, uint8_t count) const
{
    return std::all_of(cards, cards + count, IsValidCard);
}

uint8_t CGuanDanGameLogic::GetCardLogicValue(CardByte card) const
{
    const uint8_t value = cardValue(card);
    // Tested before the switch so that an ace ranks 15, not 14, when it is the main value. The
    // order is then 2 to king by face, ace, main value, small joker, big joker.
    if (value == mainValue) {
        return 15;
    }
    switch (value) {
    case kAceValue:
        return 14;
    case kSmallJokerValue:
        return 17;
    case kBigJokerValue:
        return 18;
    default:
        return value;
    }
}

bool CGuanDanGameLogic::CompareSingle(CardByte first, CardByte next) const
{
    return GetCardLogicValue(first) < GetCardLogicValue(next);
}

CardByte CGuanDanGameLogic::MakeCard(uint8_t valueIndex, uint8_t colourIndex)
{
    // Both arguments are zero-based: value 9 in colour 2 gives 0x2A, and value 13 in colour 4
    // gives the small joker 0x4E. Nothing is range-checked, and a value index above 14 would spill
    // into the colour bits.
    return static_cast<CardByte>((valueIndex + 1) | (colourIndex << 4));
}

uint8_t CGuanDanGameLogic::GetCardType(const CardByte* cards, uint8_t count) const
{
    // No play is longer than a 10-card bomb; checking the count first keeps
    // every read inside the play.
    if (count == 0 || count > kMaxGroupSize || !AllValidCards(cards, count)) {
        return kTypeInvalid;
    }
    switch (count) {
    case 1:
        return kTypeSingle;
    case 2:
        return cardValue(cards[0]) == cardValue(cards[1]) ? kTypePair : kTypeInvalid;
    case 3:
        // Comparing the two ends is enough only because the cards are sorted: the middle one then
        // has the same value.
        return cardValue(cards[0]) == cardValue(cards[2]) ? kTypeTriple : kTypeInvalid;
    default:
        break;
    }
    // In descending order, a big joker in front and a small joker at the end leave room for
    // nothing but jokers between them.
    if (count == 4 && cards[0] == kBigJoker && cards[3] == kSmallJoker) {
        return kTypeFourJokers;
    }
    ValueGroups groups;
    GroupByValue(cards, count, groups);
    // One group as large as the whole play means all cards are equal. Sizes 1 to 3 have already
    // returned, so this covers bombs of four cards and up.
    if (groups.groupCount[count - 1] == 1) {
        return kTypeBomb;
    }
    if (count == 5) {
        return TypeOfFive(groups);
    }
    if (count == 6) {
        return TypeOfSix(groups);
    }
    return kTypeInvalid;
}

uint8_t CGuanDanGameLogic::TypeOfFive(const ValueGroups& groups) const
{
    // Index k of the groups holds those of k + 1 cards, so index 0 lists the singles, index 1 the
    // pairs and index 2 the triples.
    const CardByte* singles = groups.groupCards[0];
    if (groups.groupCount[0] == 5 && IsConsecutive(singles, 5, 1)) {
        return GetCommonColour(singles, 5) != kNoCommonColour ? kTypeStraightFlush : kTypeStraight;
    }
    if (groups.groupCount[1] == 1 && groups.groupCount[2] == 1) {
        return kTypeTripleWithPair;
    }
    return kTypeInvalid;
}

uint8_t CGuanDanGameLogic::TypeOfSix(const ValueGroups& groups) const
{
    // Three neighbouring pairs such as 3-3-4-4-5-5 make one type, two neighbouring triples such as
    // 3-3-3-4-4-4 the other.
    if (groups.groupCount[1] == 3 && IsConsecutive(groups.groupCards[1], 6, 2)) {
        return kTypeTube;
    }
    if (groups.groupCount[2] == 2 && IsConsecutive(groups.groupCards[2], 6, 3)) {
        return kTypePlate;
    }
    return kTypeInvalid;
}

bool CGuanDanGameLogic::CompareCard(const CardByte* first, const CardByte* next, uint8_t firstCount,
                                    uint8_t nextCount) const
{
    const uint8_t nextType = GetCardType(next, nextCount);
    const uint8_t firstType = GetCardType(first, firstCount);
    // True means next beats first. An empty first play has no valid type, so any valid play may
    // follow it.
    if (firstType == kTypeInvalid) {
        return nextType != kTypeInvalid;
    }
    // Relies on the numbering of the types: straight flushes, bombs and the four jokers must stay
    // at the upper end.
    if (firstType >= kTypeStraightFlush || nextType >= kTypeStraightFlush) {
        return CompareBombClass(first, next, firstCount, nextCount, firstType, nextType);
    }
    if (firstType != nextType) {
        return false;
    }
    switch (firstType) {
    case kTypeStraight:
    case kTypeTube:
    case kTypePlate:
        return CompareRun(first, next, firstCount, nextCount);
    case kTypeTripleWithPair:
        return TripleLogicValue(first, firstCount) < TripleLogicValue(next, nextCount);
    default:
        // Singles, pairs and triples consist of equal cards, so the first card stands for the
        // whole play.
        return CompareSingle(first[0], next[0]);
    }
}

bool CGuanDanGameLogic::CompareBombClass(const CardByte* first, const CardByte* next,
                                         uint8_t firstCount, uint8_t nextCount, uint8_t firstType,
                                         uint8_t nextType) const
{
    // The four jokers are settled before any count is compared; with only four cards they would
    // otherwise lose to a five-card bomb.
    if (nextType == kTypeFourJokers) {
        return true;
    }
    if (firstType == kTypeFourJokers) {
        return false;
    }
    if (nextType < kTypeStraightFlush) {
        return false;
    }
    if (firstType < kTypeStraightFlush) {
        return true;
    }
    // More cards win: a 6-card bomb beats a straight flush, which beats a 5-card bomb.
    if (firstCount != nextCount) {
        return firstCount < nextCount;
    }
    if (firstType != nextType) {
        // Equal counts with different types can only be five cards, where the straight flush wins.
        return nextType == kTypeStraightFlush;
    }
    if (firstType == kTypeBomb) {
        return CompareSingle(first[0], next[0]);
    }
    return CompareRun(first, next, firstCount, nextCount);
}

bool CGuanDanGameLogic::CompareRun(const CardByte* first, const CardByte* next, uint8_t firstCount,
                                   uint8_t nextCount) const
{
    // The comparison is strict, so a run with the same top does not win.
    return RunTop(first, firstCount) < RunTop(next, nextCount);
}

uint8_t CGuanDanGameLogic::TripleLogicValue(const CardByte* cards, uint8_t count) const
{
    ValueGroups groups;
    GroupByValue(cards, count, groups);
    // Needs a play that holds a triple. The pair is ignored: 5-5-5 with 3-3 beats 4-4-4 with
    // ace-ace, unless 4 is the main value.
    return GetCardLogicValue(groups.groupCards[2][0]);
}

int CGuanDanGameLogic::SortKey(CardByte card, uint8_t mode) const
{
    switch (mode) {
    case 2:
        // By face value the ace is 1 and sorts below the 2, which IsConsecutive depends on.
        return cardValue(card);
    case 3:
        return cardColor(card) + GetCardLogicValue(card);
    default:
        return GetCardLogicValue(card);
    }
}

void CGuanDanGameLogic::SortCardList(CardByte* cards, uint8_t count, uint8_t mode) const
{
    if (count == 0 || mode > 3) {
        return;
    }
    std::sort(cards, cards + count, [this, mode](CardByte a, CardByte b) {
        const int keyA = SortKey(a, mode);
        const int keyB = SortKey(b, mode);
        // Equal keys fall back to the card byte, since std::sort promises no order for ties. Of
        // two nines, 0x39 comes before 0x09.
        return keyA != keyB ? keyA > keyB : a > b;
    });
    if (mode == 1) {
        // Must follow the sort, because GroupByValue finds only equal cards that lie side by side.
        RegroupBySize(cards, count);
    }
}

void CGuanDanGameLogic::RegroupBySize(CardByte* cards, uint8_t count) const
{
    ValueGroups groups;
    GroupByValue(cards, count, groups);
    int grouped = 0;
    for (int k = 0; k < kMaxGroupSize; ++k) {
        grouped += groups.groupCount[k] * (k + 1);
    }
    // A list the groups cannot hold whole keeps its plain sorted order.
    if (grouped != count) {
        return;
    }
    CardByte* write = cards;
    // Larger groups go first, each size keeping its sorted order: 9-7-7-7-5-5 becomes 7-7-7-5-5-9.
    // The groups hold copies, so cards can be overwritten in place.
    for (int k = kMaxGroupSize - 1; k >= 0; --k) {
        const int cardsOfSize = groups.groupCount[k] * (k + 1);
        std::memcpy(write, groups.groupCards[k], static_cast<size_t>(cardsOfSize));
        write += cardsOfSize;
    }
}

bool CGuanDanGameLogic::AppendAndSort(CardByte card, CardByte* cards, uint8_t count) const
{
    if (count >= kMaxPlayCards) {
        return false;
    }
    // The caller's array must have room for count + 1 cards.
    cards[count] = card;
    SortCardList(cards, static_cast<uint8_t>(count + 1), 0);
    return true;
}

void CGuanDanGameLogic::GroupByValue(const CardByte* cards, uint8_t count, ValueGroups& out) const
{
    out = ValueGroups{};
    if (count > kMaxPlayCards) {
        return;
    }
    uint8_t start = 0;
    while (start < count) {
        const uint8_t logicValue = GetCardLogicValue(cards[start]);
        uint8_t end = static_cast<uint8_t>(start + 1);
        while (end < count && GetCardLogicValue(cards[end]) == logicValue) {
            ++end;
        }
        const uint8_t size = static_cast<uint8_t>(end - start);
        // A longer group is left out of the result, which RegroupBySize notices from its card
        // total. For 8-8-5-5-3, index 1 gets two groups stored as 8-8-5-5 and index 0 gets the 3.
        if (size <= kMaxGroupSize) {
            const uint8_t k = static_cast<uint8_t>(size - 1);
            std::memcpy(out.groupCards[k] + out.groupCount[k] * size, cards + start, size);
            ++out.groupCount[k];
        }
        start = end;
    }
}

void CGuanDanGameLogic::BuildCountTable(const CardByte* cards, uint8_t count, CardCountTable& out) const
{
    out = CardCountTable{};
    for (uint8_t i = 0; i < count; ++i) {
        const CardByte card = cards[i];
        // Bytes that are no card are skipped and not counted, so total can be lower than count.
        if (!IsValidCard(card)) {
            continue;
        }
        CardCountTable::ValueCounts& counts = out.values[GetValueIndex(card)];
        ++out.total;
        ++counts.count;
        ++counts.colour[GetColourIndex(card)];
    }
}

void CGuanDanGameLogic::WildSplit(const CardByte* cards, uint8_t count, WildSplitResult& out) const
{
    out = WildSplitResult{};
    const auto isWild = [this](CardByte card) { return IsWildCard(card); };
    // With more than two wild cards or too long a list the result stays empty, with both counts at
    // 0.
    if (count > kMaxPlayCards || std::count_if(cards, cards + count, isWild) > 2) {
        return;
    }
    for (uint8_t i = 0; i < count; ++i) {
        if (isWild(cards[i])) {
            out.wildCards[out.wildCount++] = cards[i];
        } else {
            out.otherCards[out.otherCount++] = cards[i];
        }
    }
}

bool CGuanDanGameLogic::IsConsecutive(const CardByte* cards, uint8_t count, uint8_t groupSize) const
{
    if (count == 0 || count > kMaxPlayCards || groupSize == 0 || count % groupSize != 0) {
        return false;
    }
    CardByte sorted[kMaxPlayCards];
    // Sorts a copy, so the caller's order survives.
    std::memcpy(sorted, cards, count);
    SortCardList(sorted, count, 2);
    const uint8_t top = cardValue(sorted[0]);
    if (top >= kSmallJokerValue) {
        return false;
    }
    const int groups = count / groupSize;
    for (int i = 1; i < groups; ++i) {
        // Only the first card of each group is read; the caller must have made sure that the
        // groups are whole.
        const uint8_t value = cardValue(sorted[i * groupSize]);
        // In 10-J-Q-K-A the ace sorts last as 1 and is accepted because the top is a king.
        // Q-K-A-2-3 sorts to K-Q-3-2-A and fails at the 3, so runs do not wrap around.
        const bool aceAboveKing = value == kAceValue && top == kKingValue;
        if (!aceAboveKing && top != value + i) {
            return false;
        }
    }
    return true;
}

uint8_t CGuanDanGameLogic::GetCommonColour(const CardByte* cards, uint8_t count) const
{
    if (count == 0) {
        return kNoCommonColour;
    }
    const uint8_t colour = cardColor(cards[0]);
    const bool shared = std::all_of(cards, cards + count,
                                    [colour](CardByte card) { return cardColor(card) == colour; });
    return shared ? colour : kNoCommonColour;
}
