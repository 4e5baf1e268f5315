#pragma once

#include "XJutilDouDiZhuFunctions.h"

class XJutil;

// The "lzddz_" functions of the script class "XJutil": the LaiZi rules
// object of the this-object's native, whose only state is the wild value.
// Each sets the call's result; false only when the call must fail.
namespace xjutillaizi {

using xjutilddz::HandCards;

bool ChangeCard(const XJutilCall& call, XJutil& native, int32_t typeSet, const HandCards& cards);
bool CompareCard(const XJutilCall& call, XJutil& native, const HandCards& first, const HandCards& next);
bool GetAllLineCard(const XJutilCall& call, XJutil& native, const HandCards& hand);
bool GetCardLogicValue(const XJutilCall& call, XJutil& native, CardByte card);
// The whole type set.
bool GetCardType(const XJutilCall& call, XJutil& native, const HandCards& cards);
bool IsLaiZiCard(const XJutilCall& call, XJutil& native, CardByte card);
// {"data": the cards to put down, "change": what each stands for, "len",
// "result"}.
bool SearchOutCard(const XJutilCall& call, XJutil& native, const HandCards& hand, const HandCards& turn);
bool SetLaiZiCard(const XJutilCall& call, XJutil& native, CardByte card);
bool SortCardListEx(const XJutilCall& call, XJutil& native, const HandCards& cards, int32_t mode);

} // namespace xjutillaizi
