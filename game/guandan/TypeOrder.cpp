/*
 * Sorts combinations by the place of their type in a priority list, then by strength within a
 * type. Sort relies on ComesBefore, which asks TypeRank first and turns to the rules object only
 * on a tie, so SetLogic must be called before types can tie.
 */
#include "TypeOrder.h"

#include "CGuanDanGameLogic.h"

#include <algorithm>

TypeOrder::TypeOrder(std::vector<int32_t> priority, Ties ties)
    : priority_(std::move(priority)), ties_(ties)
{
}

TypeOrder TypeOrder::Splitter()
{
    return TypeOrder({3, 6, 2, 9, 1, 4, 5, 7, 8, 10, 0}, Ties::StrongerFirst);
}

TypeOrder TypeOrder::Robot()
{
    return TypeOrder({1, 2, 5, 4, 3, 6, 9, 8, 10, 7, 0}, Ties::WeakerFirst);
}

int32_t TypeOrder::PriorityIndex(int32_t type) const
{
    const auto found = std::find(priority_.begin(), priority_.end(), type);
    // An absent type shares position 0 with the first entry: in the splitter's order, type 11 ties
    // with type 3 and strength decides.
    return found == priority_.end() ? 0 : static_cast<int32_t>(found - priority_.begin());
}

uint8_t TypeOrder::TypeRank(int32_t typeA, int32_t typeB) const
{
    const int32_t indexA = PriorityIndex(typeA);
    const int32_t indexB = PriorityIndex(typeB);
    if (indexA == indexB) {
        return 0;
    }
    return indexA < indexB ? 1 : 2;
}

bool TypeOrder::ComesBefore(const CardCombo& a, const CardCombo& b) const
{
    const uint8_t rank = TypeRank(a.type, b.type);
    if (rank != 0) {
        return rank == 1;
    }
    CardByte cardsA[kMaxPlayCards] = {};
    CardByte cardsB[kMaxPlayCards] = {};
    logic_->ReplaceWildCards(a.cards, a.Size(), cardsA);
    logic_->ReplaceWildCards(b.cards, b.Size(), cardsB);
    const bool weakerFirst = ties_ == Ties::WeakerFirst || a.type == kTypeBomb;
    if (weakerFirst) {
        return logic_->CompareCard(cardsA, cardsB, a.Size(), b.Size());
    }
    // Swapping the arguments reverses the order. Negating the result instead would put two equal
    // combinations each before the other wherever CompareCard is false for equals.
    return logic_->CompareCard(cardsB, cardsA, b.Size(), a.Size());
}

void TypeOrder::Sort(ComboList& list) const
{
    // A stable merge sort stays inside the list even where the comparison of
    // damaged combinations is not a strict order.
    std::stable_sort(list.begin(), list.end(),
                     [this](const CardCombo& a, const CardCombo& b) { return ComesBefore(a, b); });
}
