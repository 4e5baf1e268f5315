#pragma once

#include "DouDiZhuRecords.h"
#include "XJutilCall.h"

class XJutil;

// The "ddz_" functions of the script class "XJutil": the Dou Di Zhu rules
// object of the this-object's native, and the favoured-seat dealer. Each
// sets the call's result; false only when the call must fail.
//
// Card lists longer than the rules hold (a hand, or the three bottom cards)
// are refused before any rules operation runs.
namespace xjutilddz {

using HandCards = CardListArgument<GAME_LOGIC_DOUDIZHU::kMaxHandCards>;
using BackCards = CardListArgument<3>;

bool CompareCard(const XJutilCall& call, XJutil& native, const HandCards& first, const HandCards& next);
bool GetAllLineCard(const XJutilCall& call, XJutil& native, const HandCards& hand);
// The card read as a signed byte with its value bits cleared.
bool GetCardColor(const XJutilCall& call, XJutil& native, CardByte card);
bool GetCardLogicValue(const XJutilCall& call, XJutil& native, CardByte card);
bool GetCardType(const XJutilCall& call, XJutil& native, const HandCards& cards);
bool GetCardValue(const XJutilCall& call, XJutil& native, CardByte card);
bool LandScore(const XJutilCall& call, XJutil& native, int32_t seat, int32_t currentBid);
bool RandCardList(const XJutilCall& call, XJutil& native);
bool RandCardListEx(const XJutilCall& call, XJutil& native, int32_t selector);
bool RemoveCard(const XJutilCall& call, XJutil& native, const HandCards& removed, const HandCards& from);
bool RemoveUserCardData(const XJutilCall& call, XJutil& native, int32_t seat, const HandCards& cards);
bool SearchOutCard(const XJutilCall& call, XJutil& native, const HandCards& hand, const HandCards& turn);
// The robot's play for robotSeat against the turn that turnSeat made (a
// lead when the turn is empty); "result" is always 1.
bool SearchOutCardEx(const XJutilCall& call, XJutil& native, const HandCards& hand, const HandCards& turn,
                     int32_t turnSeat, int32_t robotSeat);
bool SetBackCard(const XJutilCall& call, XJutil& native, int32_t seat, const BackCards& cards);
bool SetBanker(const XJutilCall& call, XJutil& native, int32_t seat);
bool SetLandScoreCardData(const XJutilCall& call, XJutil& native, const HandCards& cards);
bool SetUserCard(const XJutilCall& call, XJutil& native, int32_t seat, const HandCards& cards);
bool SortCardList(const XJutilCall& call, XJutil& native, const HandCards& cards, int32_t mode);

} // namespace xjutilddz
