#pragma once

#include "CDouDiZhuGameLogic.h"
#include "CLaiZiDouDiZhuGameLogic.h"
#include "base/Ref.h"

#include <jsapi.h>

// The native of one script object of the class "XJutil": the rules state of
// one Dou Di Zhu game (hands, bidding hand, banker) and one LaiZi wild value,
// which the object's "ddz_" and "lzddz_" functions read and change. It lives
// as long as its script object.
class XJutil : public cocos2d::Ref {
public:
    GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic& doudizhu() { return doudizhu_; }
    GAME_LOGIC_LAIZIDOUDIZHU::CLaiZiDouDiZhuGameLogic& laiZi() { return laiZi_; }

    // The native of the call's this-object when that is an XJutil object;
    // otherwise raises "Invalid object call for function <name>" and gives null.
    static XJutil* ofThis(JSContext* cx, const JS::CallArgs& args, const char* functionName);

private:
    GAME_LOGIC_DOUDIZHU::CDouDiZhuGameLogic doudizhu_;
    GAME_LOGIC_LAIZIDOUDIZHU::CLaiZiDouDiZhuGameLogic laiZi_;
};

// Publishes the global class "XJutil".
void XJutil_registerAll(JSContext* cx, JS::HandleObject global);
