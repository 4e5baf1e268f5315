/*
 * Carries script calls to the LaiZi rules and turns each answer into a number, an array or a
 * result object. The wild card given to SetLaiZiCard stays in the native's rules object, so a
 * script sets it before any call whose answer depends on it. The line search and the logic value
 * go to static rules instead, which take no rules object and so work without the native.
 */
#include "XJutilLaiZiFunctions.h"

#include "XJutil.h"
#include "XJutilResultObject.h"

#include <algorithm>

namespace xjutillaizi {

namespace {

using GAME_LOGIC_LAIZIDOUDIZHU::CLaiZiDouDiZhuGameLogic;
using GAME_LOGIC_LAIZIDOUDIZHU::LaiZiPlayResult;

constexpr int resultBufferSize = 256;

} // namespace

bool ChangeCard(const XJutilCall& call, XJutil& native, int32_t typeSet, const HandCards& cards) {
    // Zeroed, so a slot that the rules leave unwritten reaches the script as 0. The returned array
    // is as long as the input.
    CardByte changed[resultBufferSize] = {};
    native.laiZi().ChangeCard(static_cast<uint32_t>(typeSet), cards.cards, cards.count, changed);
    return call.returnCards(changed, cards.count);
}

bool CompareCard(const XJutilCall& call, XJutil& native, const HandCards& first, const HandCards& next) {
    call.returnInteger(native.laiZi().CompareCard(first.cards, next.cards, first.count, next.count) ? 1 : 0);
    return true;
}

bool GetAllLineCard(const XJutilCall& call, XJutil&, const HandCards& hand) {
    return XJutilResultObject::returnExtracted(call, hand.cards, hand.count, CLaiZiDouDiZhuGameLogic::GetAllLineCard);
}

bool GetCardLogicValue(const XJutilCall& call, XJutil&, CardByte card) {
    call.returnInteger(CLaiZiDouDiZhuGameLogic::GetCardLogicValue(card));
    return true;
}

bool GetCardType(const XJutilCall& call, XJutil& native, const HandCards& cards) {
    call.returnInteger(static_cast<int32_t>(native.laiZi().GetCardType(cards.cards, cards.count)));
    return true;
}

bool IsLaiZiCard(const XJutilCall& call, XJutil& native, CardByte card) {
    call.returnInteger(native.laiZi().IsLaiZiCard(card));
    return true;
}

bool SearchOutCard(const XJutilCall& call, XJutil& native, const HandCards& hand, const HandCards& turn) {
    LaiZiPlayResult answer = {};
    CardByte change[resultBufferSize] = {};
    const bool found = native.laiZi().SearchOutCard(hand.cards, hand.count, turn.cards, turn.count, answer, change);
    // One capped count serves both arrays and "len", so entry i of "change" belongs to entry i of
    // "data". A failed search still returns the whole object, with "result" 0.
    const uint8_t count = std::min(answer.cardCount, GAME_LOGIC_LAIZIDOUDIZHU::kMaxHandCards);
    return XJutilResultObject(call.context())
        .cards("data", answer.cards, count)
        .cards("change", change, count)
        .integer("len", count)
        .integer("result", found ? 1 : 0)
        .returnFrom(call);
}

bool SetLaiZiCard(const XJutilCall& call, XJutil& native, CardByte card) {
    native.laiZi().SetLaiZiCard(card);
    call.returnInteger(1);
    return true;
}

bool SortCardListEx(const XJutilCall& call, XJutil& native, const HandCards& cards, int32_t mode) {
    // The argument is const, so the sort runs on a copy. The mode keeps only its low eight bits:
    // 257 arrives as 1.
    HandCards sorted = cards;
    native.laiZi().SortCardListEx(sorted.cards, sorted.count, static_cast<uint8_t>(mode));
    return call.returnCards(sorted.cards, sorted.count);
}

} // namespace xjutillaizi
