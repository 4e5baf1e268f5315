/*
 * Turns a raw hand into the sorted cards, groups and count tables that the play searches read,
 * once for the whole hand and once for its plain cards. GroupCount and GroupAt then read the
 * groups that BuildSearchHand filled.
 */
#include "SearchHand.h"

#include "CGuanDanAIHelper.h"
#include "CGuanDanGameLogic.h"

#include <algorithm>

bool BuildSearchHand(const CGuanDanGameLogic& logic, const CardByte* hand, uint8_t count, SearchHand& out)
{
    out = SearchHand{};
    if (count > kMaxPlayCards) {
        return false;
    }
    logic.BuildCountTable(hand, count, out.table);
    // The count table skips bytes that are not cards, so its total tells them apart.
    if (out.table.total != count || !CGuanDanAIHelper::IsValidCountTable(out.table)) {
        out = SearchHand{};
        return false;
    }
    std::copy_n(hand, count, out.cards);
    out.count = count;
    logic.SortCardList(out.cards, count, 0);
    logic.GroupByValue(out.cards, count, out.groups);

    out.wildCard = logic.WildCard();
    // Walking the sorted cards keeps plain in the same order, so it needs no sort of its own.
    for (uint8_t i = 0; i < count; ++i) {
        const CardByte card = out.cards[i];
        if (logic.IsWildCard(card)) {
            ++out.wildCount;
        } else if (card != kSmallJoker && card != kBigJoker) {
            out.plain[out.plainCount++] = card;
        }
    }
    logic.GroupByValue(out.plain, out.plainCount, out.plainGroups);
    logic.BuildCountTable(out.plain, out.plainCount, out.plainTable);
    return true;
}

uint8_t GroupCount(const ValueGroups& groups, uint8_t size)
{
    return size >= 1 && size <= kMaxGroupSize ? groups.groupCount[size - 1] : 0;
}

const CardByte* GroupAt(const ValueGroups& groups, uint8_t size, uint8_t index)
{
    // Groups of one size lie back to back: pair 2 starts at card 4. The size must be 1 to
    // kMaxGroupSize and the index below GroupCount.
    return groups.groupCards[size - 1] + index * size;
}
