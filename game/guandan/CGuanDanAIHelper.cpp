/*
 * Splits a hand greedily: the ordinary cards are counted by value and colour, and each extractor
 * takes its combinations from what the earlier ones left in that shared table. Wild cards then
 * strengthen combinations already found, and the jokers come last. Scoring rates the finished
 * split, while ordering is handed to TypeOrder and also decides where a wild card goes. SetLogic
 * must be called before splitting, scoring or looking for wild cards, since these use the rules
 * object unchecked. The counting, checking and shuffling helpers are static and need no rules
 * object.
 */
#include "CGuanDanAIHelper.h"

#include "CGuanDanGameLogic.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kAceIndex = 0;
constexpr uint8_t kQueenIndex = 11;
constexpr uint8_t kKingIndex = 12;
constexpr int kMaxListCards = 255; // what an 8-bit count can hold
constexpr int kAnyCount = 255;    // no upper bound on the cards of one value

bool IsJoker(CardByte card)
{
    return card == kSmallJoker || card == kBigJoker;
}

// A single or pair of jokers from the fixed list: pooled with the other loose jokers.
bool IsLooseJokers(const CardCombo& combo)
{
    const bool singleOrPair = combo.type == kTypeSingle || combo.type == kTypePair;
    // The size test is needed because all_of is true for an empty range.
    return singleOrPair && combo.Size() > 0 && std::all_of(combo.cards, combo.cards + combo.Size(), IsJoker);
}

// n jokers of one kind as pairs, and a single for an odd one out.
void AppendJokerGroups(CardByte joker, int n, ComboList& split)
{
    const CardByte pair[2] = {joker, joker};
    for (; n >= 2; n -= 2) {
        split.push_back(MakeCombo(kTypePair, pair, 2));
    }
    if (n == 1) {
        split.push_back(MakeCombo(kTypeSingle, &joker, 1));
    }
}

// What a single, pair, triple or bomb becomes with one more card.
int8_t GrownType(int8_t type)
{
    switch (type) {
    case kTypeSingle:
        return kTypePair;
    case kTypePair:
        return kTypeTriple;
    // PlaceWild gets here with a triple, whose fourth card makes a bomb, or with a bomb, which
    // only grows.
    default:
        return kTypeBomb;
    }
}

// HandScore takes one more point per combination, so a lone 7 costs 5 in all and a lone 15 still
// gains 1.
int32_t SingleScore(uint8_t logicValue)
{
    if (logicValue == 15) {
        return 2;
    }
    if (logicValue == 14) {
        return 1;
    }
    return logicValue > 7 ? -2 : -4;
}

// A pair of value 5 costs 2 plus HandScore's 1, so 3 in all; the same cards as two singles would
// cost 10.
int32_t PairScore(uint8_t logicValue)
{
    if (logicValue == 15) {
        return 4;
    }
    if (logicValue == 14) {
        return 2;
    }
    if (logicValue <= 5) {
        return -2;
    }
    return logicValue <= 10 ? -1 : 0;
}

// 4 cards 4, 5 cards 6, 6 cards 8, 7 cards 10, 8 or more 12.
int32_t BombScore(uint8_t count)
{
    // The inner max keeps fewer than four cards at 4; the outer min stops nine cards, which would
    // reach 14, at 12.
    return std::min(12, 4 + 2 * std::max(0, count - 4));
}

} // namespace

CGuanDanAIHelper::CGuanDanAIHelper() : order_(TypeOrder::Splitter()) {}

void CGuanDanAIHelper::SetLogic(CGuanDanGameLogic* logic)
{
    // The ordering holds its own pointer, so both are set together; otherwise combinations could
    // be scored by one rules object and sorted by another.
    logic_ = logic;
    order_.SetLogic(logic);
}

bool CGuanDanAIHelper::BestSplit(ComboList& out, const ComboList& fixed, const ComboList& wild,
                                 const ComboList& rest) const
{
    // Checked before anything is copied, because cards has room for kMaxHandCards only. It also
    // keeps rest far below the limit of FlattenCombos, whose result can then be ignored.
    const int32_t handCount = ComboCardCount(fixed) + ComboCardCount(wild) + ComboCardCount(rest);
    if (handCount > kMaxHandCards) {
        out.clear();
        return false;
    }
    CardByte cards[kMaxHandCards];
    uint8_t count = 0;
    FlattenCombos(rest, cards, count);
    CardCountTable table;
    logic_->BuildCountTable(cards, count, table);

    // Built apart from out, so out may be one of the input lists. The extractors visit value
    // indices 0 to 12, so a joker in rest would be lost. Larger shapes must go first: KKK QQQ 99
    // 88 77 5 becomes a plate, a tube and a single, but taking triples first would leave no plate.
    ComboList split;
    ExtractBombs(table, split);
    ExtractPlates(table, split);
    ExtractTriples(table, split);
    ExtractTubes(table, split);
    ExtractPairs(table, split);
    ExtractSingles(table, split);
    // Wild cards go before the jokers; with loose jokers already in the split, a wild card could
    // be joined to a single joker.
    PlaceWilds(wild, split);
    PlaceJokers(fixed, split);
    out = std::move(split);
    return true;
}

// The point per combination favours fewer plays: KKKQQQ as a plate scores 0 - 1 = -1, as two
// triples 0 - 2 = -2. An empty list scores 0.
int32_t CGuanDanAIHelper::HandScore(const ComboList& list) const
{
    int32_t score = 0;
    for (const CardCombo& combo : list) {
        score += ComboScore(combo);
    }
    return score - static_cast<int32_t>(list.size());
}

int32_t CGuanDanAIHelper::ComboScore(const CardCombo& combo) const
{
    // The first card stands for the whole combination, which must not be empty. PlaceWild appends
    // behind the cards already there, so a 9 joined by a wild card is still scored as a 9.
    const uint8_t logicValue = logic_->GetCardLogicValue(combo.cards[0]);
    switch (combo.type) {
    case kTypeSingle:
        return SingleScore(logicValue);
    case kTypePair:
        return PairScore(logicValue);
    case kTypeStraightFlush:
        return 8;
    case kTypeBomb:
        return BombScore(combo.Size());
    case kTypeFourJokers:
        return 12;
    default:
        return 0;
    }
}

uint8_t CGuanDanAIHelper::TypeRank(int32_t typeA, int32_t typeB) const
{
    return order_.TypeRank(typeA, typeB);
}

bool CGuanDanAIHelper::ComesBefore(const CardCombo& a, const CardCombo& b) const
{
    return order_.ComesBefore(a, b);
}

void CGuanDanAIHelper::SortCombos(ComboList& list) const
{
    order_.Sort(list);
}

// Takes all cards left of the given values, not a number fixed by the type, so the caller's count
// checks must make sure the type fits. The order of valueIndices becomes the card order, which
// PlaceWild relies on when it breaks up a plate.
void CGuanDanAIHelper::TakeCombo(CardCountTable& table, int8_t type,
                                 std::initializer_list<uint8_t> valueIndices, ComboList& out) const
{
    CardCombo combo{type, 0, {}};
    for (const uint8_t valueIndex : valueIndices) {
        const CardCountTable::ValueCounts& counts = table.values[valueIndex];
        for (uint8_t colour = 0; colour < kJokerColourIndex; ++colour) {
            for (uint8_t copy = 0; copy < counts.colour[colour]; ++copy) {
                combo.Append(CGuanDanGameLogic::MakeCard(valueIndex, colour));
            }
        }
    }
    // Must follow the loops, which read the very counts it lowers.
    RemoveComboFromTable(table, combo);
    out.push_back(combo);
}

void CGuanDanAIHelper::ExtractBombs(CardCountTable& table, ComboList& out) const
{
    for (uint8_t value = kAceIndex; value <= kKingIndex; ++value) {
        // A value is never divided: six 8s become one bomb worth 8 points, not a bomb and a pair.
        if (table.values[value].count >= 4) {
            TakeCombo(table, kTypeBomb, {value}, out);
        }
    }
}

void CGuanDanAIHelper::ExtractPlates(CardCountTable& table, ComboList& out) const
{
    const auto count = [&table](int value) { return table.values[value].count; };
    // Tested apart because ace is index 0 and king 12, so the loop below never sees them as
    // neighbours. With triples of ace, king, queen and jack this takes AAAKKK and leaves QQQJJJ
    // for the loop.
    if (count(kAceIndex) == 3 && count(kKingIndex) == 3) {
        TakeCombo(table, kTypePlate, {kAceIndex, kKingIndex}, out);
    }
    for (uint8_t top = kKingIndex; top >= 1; --top) {
        // At least three means exactly three once ExtractBombs has run; on a table with its bombs
        // still in it, a plate would come out too large.
        if (count(top) >= 3 && count(top - 1) >= 3) {
            TakeCombo(table, kTypePlate, {top, static_cast<uint8_t>(top - 1)}, out);
        }
    }
}

void CGuanDanAIHelper::ExtractTriples(CardCountTable& table, ComboList& out) const
{
    TakeValuesDownward(table, kTypeTriple, 3, kAnyCount, out);
}

void CGuanDanAIHelper::ExtractTubes(CardCountTable& table, ComboList& out) const
{
    const auto count = [&table](int value) { return table.values[value].count; };
    for (uint8_t top = kKingIndex; top >= 2; --top) {
        // Here too the earlier steps matter: bombs and triples are gone, so each value gives
        // exactly two cards.
        if (count(top) >= 2 && count(top - 1) >= 2 && count(top - 2) >= 2) {
            TakeCombo(table, kTypeTube, {top, static_cast<uint8_t>(top - 1), static_cast<uint8_t>(top - 2)},
                      out);
        }
    }
    // Coming last, this yields to the loop: with pairs of ace, king, queen and jack, KKQQJJ is
    // taken and the aces stay a pair.
    if (count(kAceIndex) == 2 && count(kKingIndex) == 2 && count(kQueenIndex) == 2) {
        TakeCombo(table, kTypeTube, {kAceIndex, kKingIndex, kQueenIndex}, out);
    }
}

void CGuanDanAIHelper::ExtractPairs(CardCountTable& table, ComboList& out) const
{
    TakeValuesDownward(table, kTypePair, 2, kAnyCount, out);
}

void CGuanDanAIHelper::ExtractSingles(CardCountTable& table, ComboList& out) const
{
    // The upper bound of one leaves pairs alone if they are still in the table.
    TakeValuesDownward(table, kTypeSingle, 1, 1, out);
}

void CGuanDanAIHelper::TakeValuesDownward(CardCountTable& table, int8_t type, int minCount, int maxCount,
                                          ComboList& out) const
{
    // A signed index is needed, since the loop ends by stepping below kAceIndex, which is 0.
    for (int value = kKingIndex; value >= kAceIndex; --value) {
        const int count = table.values[value].count;
        if (count >= minCount && count <= maxCount) {
            TakeCombo(table, type, {static_cast<uint8_t>(value)}, out);
        }
    }
}

void CGuanDanAIHelper::RemoveComboFromTable(CardCountTable& table, const CardCombo& combo) const
{
    for (uint8_t i = 0; i < combo.Size(); ++i) {
        const CardByte card = combo.cards[i];
        if (!CGuanDanGameLogic::IsValidCard(card)) {
            continue;
        }
        CardCountTable::ValueCounts& counts = table.values[CGuanDanGameLogic::GetValueIndex(card)];
        uint8_t& colourCount = counts.colour[CGuanDanGameLogic::GetColourIndex(card)];
        // Lowering an 8-bit count at 0 would wrap it to 255, and TakeCombo would then append that
        // many cards.
        colourCount -= colourCount > 0 ? 1 : 0;
        counts.count -= counts.count > 0 ? 1 : 0;
    }
}

void CGuanDanAIHelper::PlaceWilds(const ComboList& wild, ComboList& split) const
{
    for (const CardCombo& combo : wild) {
        for (uint8_t i = 0; i < combo.Size(); ++i) {
            PlaceWild(combo.cards[i], split);
        }
    }
}

// Takes the first combination in splitter order that can grow. With 999, 55 and a king, the first
// wild card makes a bomb of the 9s and the second turns 55 into a triple.
void CGuanDanAIHelper::PlaceWild(CardByte wild, ComboList& split) const
{
    // Sorted anew for each wild card, because the one before changed a type or appended
    // combinations at the end.
    SortCombos(split);
    for (auto it = split.begin(); it != split.end(); ++it) {
        switch (it->type) {
        case kTypeTriple:
        case kTypeBomb:
        case kTypePair:
        case kTypeSingle:
            it->type = GrownType(it->type);
            it->Append(wild);
            return;
        case kTypePlate: {
            // The plate's higher-priority triple becomes a bomb; the other stays a triple.
            const CardCombo plate = *it;
            // The first three cards are the value TakeCombo wrote first: AAAKKK becomes a bomb of
            // AAA and the wild card, plus the triple KKK.
            const uint8_t head = std::min<uint8_t>(3, plate.Size());
            CardCombo bomb = MakeCombo(kTypeBomb, plate.cards, head);
            bomb.Append(wild);
            // Erasing and appending invalidate the iterator, so the cards come from the copy and
            // the function returns without touching it again.
            split.erase(it);
            split.push_back(bomb);
            split.push_back(MakeCombo(kTypeTriple, plate.cards + head, static_cast<uint8_t>(plate.Size() - head)));
            return;
        }
        default:
            break;
        }
    }
    // Nothing to join (a split of tubes, or no other card at all): the wild
    // card stays in the hand as a single.
    split.push_back(MakeCombo(kTypeSingle, &wild, 1));
}

void CGuanDanAIHelper::PlaceJokers(const ComboList& fixed, ComboList& split) const
{
    int smallJokers = 0;
    int bigJokers = 0;
    for (const CardCombo& combo : fixed) {
        if (!IsLooseJokers(combo)) {
            split.push_back(combo);
            continue;
        }
        // Counted by kind across all of fixed, so two separate small jokers come out as a pair,
        // while a small and a big joker listed as a pair come out as two singles.
        smallJokers += static_cast<int>(std::count(combo.cards, combo.cards + combo.Size(), kSmallJoker));
        bigJokers += static_cast<int>(std::count(combo.cards, combo.cards + combo.Size(), kBigJoker));
    }
    if (smallJokers == 2 && bigJokers == 2) {
        const CardByte fourJokers[4] = {kBigJoker, kBigJoker, kSmallJoker, kSmallJoker};
        split.push_back(MakeCombo(kTypeFourJokers, fourJokers, 4));
        return;
    }
    AppendJokerGroups(kSmallJoker, smallJokers, split);
    AppendJokerGroups(kBigJoker, bigJokers, split);
}

bool CGuanDanAIHelper::FlattenCombos(const ComboList& list, CardByte* cards, uint8_t& count) const
{
    const int32_t total = ComboCardCount(list);
    // Tested before any writing, as an 8-bit count would turn 256 cards into 0.
    if (total > kMaxListCards) {
        count = 0;
        return false;
    }
    CardByte* write = cards;
    for (const CardCombo& combo : list) {
        write = std::copy(combo.cards, combo.cards + combo.Size(), write);
    }
    count = static_cast<uint8_t>(total);
    // A longer list keeps the order of its combinations and still returns true.
    if (count <= kMaxPlayCards) {
        logic_->SortCardList(cards, count, 0);
    }
    return true;
}

bool CGuanDanAIHelper::FlattenCombo(const CardCombo& combo, CardByte* cards, uint8_t& count) const
{
    count = combo.Size();
    std::copy(combo.cards, combo.cards + count, cards);
    logic_->SortCardList(cards, count, 0);
    return true;
}

void CGuanDanAIHelper::CountTypes(const ComboList& list, TypeCounts& counts)
{
    for (const CardCombo& combo : list) {
        // The type is used as an index, so values outside the array must be skipped. Counts are
        // added to, not reset; the caller clears them first.
        if (combo.type >= 0 && combo.type < kCardTypeCount) {
            ++counts[static_cast<size_t>(combo.type)];
        }
    }
}

int32_t CGuanDanAIHelper::ComboCardCount(const ComboList& list)
{
    int32_t total = 0;
    for (const CardCombo& combo : list) {
        total += combo.Size();
    }
    return total;
}

bool CGuanDanAIHelper::IsTripleAndPair(const CardCombo& a, const CardCombo& b)
{
    return (a.type == kTypeTriple && b.type == kTypePair) || (a.type == kTypePair && b.type == kTypeTriple);
}

// One combination passes because there is nothing to compare it with. Three can never pass, since
// two of them would have to share a type.
bool CGuanDanAIHelper::IsFinishingSplit(const ComboList& list)
{
    if (list.empty()) {
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (!IsTripleAndPair(list[i], list[j])) {
                return false;
            }
        }
    }
    return true;
}

bool CGuanDanAIHelper::HasWildCard(const CardCombo& combo) const
{
    const CardByte wild = logic_->WildCard();
    return std::find(combo.cards, combo.cards + combo.Size(), wild) != combo.cards + combo.Size();
}

bool CGuanDanAIHelper::SplitWildSingles(const CardCombo& combo, ComboList& wild, ComboList& rest) const
{
    // Cleared before the test, so both lists are empty on false as well. The combination must not
    // be an element of either list, or clearing would destroy it.
    wild.clear();
    rest.clear();
    if (!HasWildCard(combo)) {
        return false;
    }
    for (uint8_t i = 0; i < combo.Size(); ++i) {
        ComboList& target = logic_->IsWildCard(combo.cards[i]) ? wild : rest;
        target.push_back(MakeCombo(kTypeSingle, &combo.cards[i], 1));
    }
    return true;
}

bool CGuanDanAIHelper::IsValidCountTable(const CardCountTable& table)
{
    // Checks both levels, colours against each value's count and those counts against the total.
    // RemoveComboFromTable leaves the total as it was, so a table fails here once cards have been
    // taken out.
    int total = 0;
    for (uint8_t value = 0; value < kValueCount; ++value) {
        const CardCountTable::ValueCounts& counts = table.values[value];
        const bool joker = value >= 13;
        int sum = 0;
        for (uint8_t colour = 0; colour < kColourCount; ++colour) {
            const uint8_t n = counts.colour[colour];
            // GuanDan is played with two decks, so a card can occur at most twice.
            if (n > 2 || (joker && colour != kJokerColourIndex && n > 0)) {
                return false;
            }
            sum += n;
        }
        if (sum != counts.count) {
            return false;
        }
        total += counts.count;
    }
    return total == table.total;
}

// Draws from a shrinking pool and fills each gap with the last card remaining: from A B C D, pick
// 1 deals B and leaves A D C. The pool holds any 8-bit count, and the bound given to RandomBelow
// never falls below 1.
void CGuanDanAIHelper::Shuffle(CardByte* cards, uint8_t count)
{
    CardByte pool[kMaxListCards];
    std::memcpy(pool, cards, count);
    for (int i = 0; i < count; ++i) {
        const uint32_t pick = RandomBelow(static_cast<uint32_t>(count - i));
        cards[i] = pool[pick];
        pool[pick] = pool[count - 1 - i];
    }
}
