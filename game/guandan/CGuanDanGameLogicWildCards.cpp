// Wild-card replacement: what the (at most two) wild cards of a play stand for.
#include "CGuanDanGameLogic.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kScanSteps = 14;

// Value indices visited by the two run scans: upward from the ace with the
// ace again on top, and from the ace down through the king with the ace
// again at the bottom.
constexpr uint8_t kUpwardScan[kScanSteps] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
constexpr uint8_t kDownwardScan[kScanSteps] = {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

} // namespace

bool CGuanDanGameLogic::ReplaceWildCards(const CardByte* cards, uint8_t count, CardByte* out) const
{
    if (count == 0 || count > kMaxPlayCards) {
        return false;
    }
    CardByte play[kMaxPlayCards];
    std::memcpy(play, cards, count);
    WildSplitResult parts;
    WildSplit(play, count, parts);

    bool replaced = false;
    if (parts.wildCount != 0 && parts.otherCount != 0) {
        const uint8_t longestRun = LongestRun(parts.otherCards, parts.otherCount);
        replaced = FillSameValue(parts, out) ||
                   (count == 5 && longestRun <= 3 && FillTripleWithPair(parts, out));
        const bool runShape = (longestRun == 1 && count == 5) ||
                              ((longestRun == 2 || longestRun == 3) && count == 6);
        if (!replaced && runShape) {
            replaced = FillRun(parts, longestRun, out);
        }
    }
    if (!replaced) {
        std::memcpy(out, play, count);
    }
    return replaced;
}

uint8_t CGuanDanGameLogic::LongestRun(const CardByte* cards, uint8_t count) const
{
    uint8_t longest = 0;
    uint8_t run = 0;
    for (uint8_t i = 0; i < count; ++i) {
        const bool continues = i > 0 && GetCardLogicValue(cards[i]) == GetCardLogicValue(cards[i - 1]);
        run = continues ? static_cast<uint8_t>(run + 1) : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The other cards all share one value (no joker): the wild cards join them.
bool CGuanDanGameLogic::FillSameValue(const WildSplitResult& parts, CardByte* out) const
{
    const CardByte* others = parts.otherCards;
    const CardByte lead = others[0];
    if (cardValue(lead) >= kSmallJokerValue) {
        return false;
    }
    const uint8_t logicValue = GetCardLogicValue(lead);
    const bool oneValue = std::all_of(others, others + parts.otherCount, [this, logicValue](CardByte card) {
        return GetCardLogicValue(card) == logicValue;
    });
    if (!oneValue) {
        return false;
    }
    std::fill(out, out + parts.wildCount, lead);
    std::memcpy(out + parts.wildCount, others, parts.otherCount);
    return true;
}

// Five cards whose others hold only two values x (first) and y (last): the
// wild cards become x, or y when x already has three cards or is a joker.
// A wild card never stands for a joker, so two joker values give no result.
bool CGuanDanGameLogic::FillTripleWithPair(const WildSplitResult& parts, CardByte* out) const
{
    const CardByte* others = parts.otherCards;
    const uint8_t otherCount = parts.otherCount;
    if (otherCount < 2) {
        return false;
    }
    const uint8_t x = cardValue(others[0]);
    const uint8_t y = cardValue(others[otherCount - 1]);
    uint8_t xCount = 1;
    for (uint8_t i = 1; i + 1 < otherCount; ++i) {
        const uint8_t value = cardValue(others[i]);
        if (value == x) {
            ++xCount;
        } else if (value != y) {
            return false;
        }
    }
    const uint8_t fill = (xCount == 3 || x >= kSmallJokerValue) ? y : x;
    if (fill >= kSmallJokerValue) {
        return false;
    }
    std::memcpy(out, others, xCount);
    std::fill(out + xCount, out + xCount + parts.wildCount, fill);
    std::memcpy(out + xCount + parts.wildCount, others + xCount, otherCount - xCount);
    return true;
}

// Straights (runLength 1), tubes (2) and plates (3): the wild cards fill the
// lowest gap, or extend a gapless run upward; failing that, the run is tried
// from the ace downward (Q-K-A and 10-J-Q-K-A).
bool CGuanDanGameLogic::FillRun(const WildSplitResult& parts, uint8_t runLength, CardByte* out) const
{
    CardCountTable table;
    BuildCountTable(parts.otherCards, parts.otherCount, table);
    return ScanRun(kUpwardScan, table, parts, runLength, out) ||
           ScanRun(kDownwardScan, table, parts, runLength, out);
}

bool CGuanDanGameLogic::ScanRun(const uint8_t* visits, const CardCountTable& table,
                                const WildSplitResult& parts, uint8_t runLength, CardByte* out) const
{
    const int playCount = parts.wildCount + parts.otherCount;
    const CardByte fillColour = cardColor(parts.otherCards[0]);
    int wildsLeft = parts.wildCount;
    int othersLeft = parts.otherCount;
    int written = 0;
    for (uint8_t step = 0; step < kScanSteps; ++step) {
        const uint8_t valueIndex = visits[step];
        const CardCountTable::ValueCounts& counts = table.values[valueIndex];
        if (othersLeft == parts.otherCount && counts.count == 0) {
            continue;
        }
        if (counts.count + wildsLeft < runLength) {
            break;
        }
        int placed = 0;
        for (uint8_t colour = 0; colour < kJokerColourIndex; ++colour) {
            for (uint8_t copy = 0; copy < counts.colour[colour]; ++copy, ++placed) {
                if (written == playCount) {
                    return false;
                }
                out[written++] = MakeCard(valueIndex, colour);
            }
        }
        othersLeft -= placed;
        for (; placed < runLength; ++placed, --wildsLeft) {
            if (written == playCount) {
                return false;
            }
            out[written++] = static_cast<CardByte>(fillColour | (valueIndex + 1));
        }
    }
    if (wildsLeft != 0 || othersLeft != 0) {
        return false;
    }
    SortCardList(out, static_cast<uint8_t>(playCount), 0);
    return true;
}
