#pragma once

#include "CGuanDanCardDealer.h"
#include "CGuanDanGameLogic.h"
#include "CGuanDanRobotAI.h"
#include "base/Ref.h"

#include <jsapi.h>

// The scripts' door to the GuanDan engine: deals, the level value and the
// robot's lead and follow. The dealer and the robot share the one rules
// object, so the level value set here governs dealing and robot play alike.
//
// Each member below is the body of the script function of the same name:
// it checks and converts the call's arguments, asks the engine and sets the
// call's result. Wrong argument counts, card lists longer than the engine
// holds and card elements that are not numbers are script errors (false);
// integer arguments that do not convert keep their defaults.
class JSBUtil4GuanDan : public cocos2d::Ref {
public:
    JSBUtil4GuanDan();

    // (flushMax, bombMax, passes, bestSeat, secondSeat) -> {data: the 108
    // cards, seat 0's 27 first}.
    bool GetCardList(JSContext* cx, unsigned argc, JS::Value* vp);
    // (level) -> nothing; keeps the low byte.
    bool SetMainValue(JSContext* cx, unsigned argc, JS::Value* vp);
    // (hand, handCount, countA, countB, countC) -> {cbResultCard, cbCardCount}.
    bool PlayCardActive(JSContext* cx, unsigned argc, JS::Value* vp);
    // (hand, handCount, seat, play, playCount, playSeat, countA, countB,
    // countC) -> {cbResultCard, cbCardCount, bSucc}.
    bool PlayCardInActive(JSContext* cx, unsigned argc, JS::Value* vp);

private:
    CGuanDanGameLogic rules_;
    CGuanDanCardDealer dealer_;
    CGuanDanRobotAI robot_;
};

// Publishes the global class "JSBUtil4GuanDan".
void JSBUtil4GuanDan_registerAll(JSContext* cx, JS::HandleObject global);
