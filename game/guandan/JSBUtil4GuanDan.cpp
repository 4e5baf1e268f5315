#include "JSBUtil4GuanDan.h"

#include "BindingReport.h"
#include "GuanDanScriptValues.h"
#include "OwnScriptClass.h"
#include "FailedCalls.h"

#include <algorithm>

using guandanscript::CountedCards;
using guandanscript::OtherCounts;
using guandanscript::countedCardsArguments;
using guandanscript::integerArgument;
using guandanscript::otherCountsArguments;

namespace {

constexpr char getCardListName[] = "JSBUtil4GuanDan::GetCardList";
constexpr char setMainValueName[] = "JSBUtil4GuanDan::SetMainValue";
constexpr char playCardActiveName[] = "JSBUtil4GuanDan::PlayCardActive";
constexpr char playCardInActiveName[] = "JSBUtil4GuanDan::PlayCardInActive";

// What a deal may be asked for. The maxima stay within what the dealer's
// draws can use. A redistribution pass reshuffles all the low cards, so
// beyond a hundred passes nothing changes but the time the main thread
// stands still. A seat outside the table is no request.
constexpr int32_t mostPlantedBound = CGuanDanCardDealer::kMostPlanted + 1;
constexpr int32_t mostPasses = 100;
constexpr int32_t noSeat = -1;

int32_t requestedSeat(int32_t seat) {
    return seat >= 0 && seat < CGuanDanCardDealer::kSeatCount ? seat : noSeat;
}

// A wrong argument count is a script error alone; the deal and the level
// functions open their message with "Error! ".
bool hasArgumentCount(JSContext* cx, const JS::CallArgs& args, unsigned expected, const char* opening,
                      const char* functionName) {
    if (args.length() == expected) return true;
    jsbRaiseError(cx, "%sinvalid call: %s", opening, functionName);
    return false;
}

// Hands the robot's play to the script, with "bSucc" when the decision
// reports one.
bool returnPlay(JSContext* cx, const JS::CallArgs& args, const PlayResult& played, const bool* decided) {
    JS::RootedObject result(cx, guandanscript::newPlayObject(cx, played.cards, played.count));
    if (!result) return false;
    if (decided) {
        JS::RootedValue succeeded(cx, JS::Int32Value(*decided ? 1 : 0));
        if (!guandanscript::defineResult(cx, result, "bSucc", succeeded)) return false;
    }
    args.rval().setObject(*result);
    return true;
}

} // namespace

JSBUtil4GuanDan::JSBUtil4GuanDan() {
    dealer_.SetLogic(&rules_);
    robot_.SetLogic(&rules_);
}

bool JSBUtil4GuanDan::GetCardList(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!hasArgumentCount(cx, args, 5, "Error! ", getCardListName)) return false;
    int32_t given[5] = {};
    for (unsigned i = 0; i < 5; ++i) {
        if (!integerArgument(cx, args[i], &given[i])) return false;
    }
    const int32_t flushMax = std::clamp(given[0], 0, mostPlantedBound);
    const int32_t bombMax = std::clamp(given[1], 0, mostPlantedBound);
    const int32_t passes = std::clamp(given[2], 0, mostPasses);

    CardByte deal[CGuanDanCardDealer::kDealSize] = {};
    dealer_.DealCards(deal, flushMax, bombMax, passes, requestedSeat(given[3]), requestedSeat(given[4]));
    JS::RootedObject result(cx, JS_NewPlainObject(cx));
    if (!result || !guandanscript::defineCards(cx, result, "data", deal, CGuanDanCardDealer::kDealSize)) {
        return false;
    }
    args.rval().setObject(*result);
    return true;
}

bool JSBUtil4GuanDan::SetMainValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!hasArgumentCount(cx, args, 1, "Error! ", setMainValueName)) return false;
    int32_t level = 0;
    if (!integerArgument(cx, args[0], &level)) return false;
    rules_.SetMainValue(static_cast<uint8_t>(level));
    args.rval().setUndefined();
    return true;
}

bool JSBUtil4GuanDan::PlayCardActive(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!hasArgumentCount(cx, args, 5, "", playCardActiveName)) return false;
    CountedCards hand;
    OtherCounts others{};
    if (!countedCardsArguments(cx, args, 0, kMaxHandCards, playCardActiveName, &hand) ||
        !otherCountsArguments(cx, args, 2, &others)) {
        return false;
    }

    PlayResult played{};
    robot_.PlayCardActive(hand.cards.data(), hand.count, others.a, others.b, others.c, played);
    return returnPlay(cx, args, played, nullptr);
}

// The arguments are read in their order, so the first list that is too long,
// or the first argument whose conversion throws, ends the call before
// anything after it is converted.
bool JSBUtil4GuanDan::PlayCardInActive(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!hasArgumentCount(cx, args, 9, "", playCardInActiveName)) return false;
    CountedCards hand;
    int32_t seat = 0;
    CountedCards play;
    int32_t playSeat = 0;
    OtherCounts others{};
    if (!countedCardsArguments(cx, args, 0, kMaxHandCards, playCardInActiveName, &hand) ||
        !integerArgument(cx, args[2], &seat) ||
        !countedCardsArguments(cx, args, 3, kMaxPlayCards, playCardInActiveName, &play) ||
        !integerArgument(cx, args[5], &playSeat) || !otherCountsArguments(cx, args, 6, &others)) {
        return false;
    }

    PlayResult played{};
    const bool decided = robot_.PlayCardInActive(hand.cards.data(), hand.count, seat, play.cards.data(), play.count,
                                                 playSeat, others.a, others.b, others.c, played);
    return returnPlay(cx, args, played, &decided);
}

// The script class. Its objects keep their native until they are finalized,
// which happens only when the host ends its context: they stay rooted until then.
namespace {

const JSClass JSBUtil4GuanDan_jsClass = {"JSBUtil4GuanDan", ownscriptclass::classFlags,
                                         &ownscriptclass::freeingClassOps<JSBUtil4GuanDan>};

bool JSBUtil4GuanDan_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ownscriptclass::construct<JSBUtil4GuanDan>(cx, argc, vp, &JSBUtil4GuanDan_jsClass, "JSBUtil4GuanDan");
}

using Member = bool (JSBUtil4GuanDan::*)(JSContext*, unsigned, JS::Value*);

// Runs the member on the native of the call's this-object.
bool callOnNative(JSContext* cx, unsigned argc, JS::Value* vp, const char* scriptName, Member member) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native =
        static_cast<JSBUtil4GuanDan*>(ownscriptclass::nativeOfThis(cx, args, &JSBUtil4GuanDan_jsClass, scriptName));
    return native && (native->*member)(cx, argc, vp);
}

bool JSBUtil4GuanDan_GetCardList(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callOnNative(cx, argc, vp, "GetCardList", &JSBUtil4GuanDan::GetCardList);
}

bool JSBUtil4GuanDan_SetMainValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callOnNative(cx, argc, vp, "SetMainValue", &JSBUtil4GuanDan::SetMainValue);
}

bool JSBUtil4GuanDan_PlayCardActive(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callOnNative(cx, argc, vp, "PlayCardActive", &JSBUtil4GuanDan::PlayCardActive);
}

bool JSBUtil4GuanDan_PlayCardInActive(JSContext* cx, unsigned argc, JS::Value* vp) {
    return callOnNative(cx, argc, vp, "PlayCardInActive", &JSBUtil4GuanDan::PlayCardInActive);
}

using ownscriptclass::functionFlags;

const JSFunctionSpec functions[] = {
    JS_FN("GetCardList", jsb::explained<JSBUtil4GuanDan_GetCardList>, 0, functionFlags),
    JS_FN("SetMainValue", jsb::explained<JSBUtil4GuanDan_SetMainValue>, 0, functionFlags),
    JS_FN("PlayCardActive", jsb::explained<JSBUtil4GuanDan_PlayCardActive>, 0, functionFlags),
    JS_FN("PlayCardInActive", jsb::explained<JSBUtil4GuanDan_PlayCardInActive>, 0, functionFlags),
    JS_FS_END};

} // namespace

void JSBUtil4GuanDan_registerAll(JSContext* cx, JS::HandleObject global) {
    ownscriptclass::initClass(cx, global, &JSBUtil4GuanDan_jsClass, jsb::explained<JSBUtil4GuanDan_constructor>,
                              functions);
}
