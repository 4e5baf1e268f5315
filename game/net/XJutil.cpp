/*
 * Binds a script class in which each object owns its own rules state, and maps script names to C++
 * bodies for hashing, keys, screen, clipboard and two card rule sets. A call enters the lambda of
 * its table entry, and callXJutil then checks it, reads the arguments and runs the body. On the
 * way, XJutil::ofThis leads from the script object back to its native. When any of this fails, the
 * lambda ends in explainFailedCall.
 */
#include "XJutil.h"

#include "OwnScriptClass.h"
#include "XJutilCall.h"
#include "XJutilDouDiZhuFunctions.h"
#include "XJutilLaiZiFunctions.h"
#include "XJutilUtilities.h"

namespace {

// The native goes with its object: at the latest when the host ends the
// script environment, which unroots every object.
const JSClass XJutil_jsClass = {"XJutil", ownscriptclass::classFlags, &ownscriptclass::freeingClassOps<XJutil>};

// Each `new XJutil` gets a native of its own, so cards set through one object do not show up in
// another. The class passed here must be the one that ofThis checks against, or the functions
// would reject the objects built here.
bool XJutil_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ownscriptclass::construct<XJutil>(cx, argc, vp, &XJutil_jsClass, "XJutil");
}

using ownscriptclass::functionFlags;

// A table entry: the script name, the argument count rule and the body.
#define XJUTIL_FUNCTION(name, count, body)                                                        \
    JS_FN(                                                                                        \
        #name,                                                                                    \
        [](JSContext* cx, unsigned argc, JS::Value* vp) {                                         \
            if (callXJutil(cx, argc, vp, #name, ArgumentCount::count, body)) return true;         \
            return jsb::explainFailedCall(cx, #name, vp, argc);                                   \
        },                                                                                        \
        0, functionFlags)

// With Exact, the required count is the number of parameters the body takes after the call and the
// native: ddz_CompareCard reads two card lists, so it needs exactly two arguments. With Any,
// missing arguments read as undefined and surplus ones are ignored. Several bodies have the same
// name in xjutilddz and xjutillaizi, so the namespace in an entry decides which rules run.
// Changing a body's parameters changes what script must pass, with no edit here. JS_FS_END must
// stay last, as the engine reads up to it.
const JSFunctionSpec XJutil_functions[] = {
    XJUTIL_FUNCTION(fasthash32, Exact, xjutilutilities::fasthash32),
    XJUTIL_FUNCTION(fasthash64, Exact, xjutilutilities::fasthash64),
    XJUTIL_FUNCTION(crc, Exact, xjutilutilities::crc),
    XJUTIL_FUNCTION(md5, Exact, xjutilutilities::md5),
    XJUTIL_FUNCTION(dispatch_key, Any, xjutilutilities::dispatchKey),
    XJUTIL_FUNCTION(login_key, Any, xjutilutilities::loginKey),
    XJUTIL_FUNCTION(ddz_GetCardLogicValue, Exact, xjutilddz::GetCardLogicValue),
    XJUTIL_FUNCTION(ddz_GetCardType, Exact, xjutilddz::GetCardType),
    XJUTIL_FUNCTION(ddz_GetAllLineCard, Exact, xjutilddz::GetAllLineCard),
    XJUTIL_FUNCTION(ddz_CompareCard, Exact, xjutilddz::CompareCard),
    XJUTIL_FUNCTION(ddz_SearchOutCard, Exact, xjutilddz::SearchOutCard),
    XJUTIL_FUNCTION(ddz_SearchOutCardEx, Exact, xjutilddz::SearchOutCardEx),
    XJUTIL_FUNCTION(ddz_RandCardList, Any, xjutilddz::RandCardList),
    XJUTIL_FUNCTION(ddz_RandCardListEx, Exact, xjutilddz::RandCardListEx),
    XJUTIL_FUNCTION(ddz_SortCardList, Exact, xjutilddz::SortCardList),
    XJUTIL_FUNCTION(ddz_GetCardColor, Exact, xjutilddz::GetCardColor),
    XJUTIL_FUNCTION(ddz_GetCardValue, Exact, xjutilddz::GetCardValue),
    XJUTIL_FUNCTION(ddz_SetUserCard, Exact, xjutilddz::SetUserCard),
    XJUTIL_FUNCTION(ddz_SetLandScoreCardData, Exact, xjutilddz::SetLandScoreCardData),
    XJUTIL_FUNCTION(ddz_LandScore, Exact, xjutilddz::LandScore),
    XJUTIL_FUNCTION(ddz_SetBanker, Exact, xjutilddz::SetBanker),
    XJUTIL_FUNCTION(ddz_SetBackCard, Exact, xjutilddz::SetBackCard),
    XJUTIL_FUNCTION(ddz_RemoveUserCardData, Exact, xjutilddz::RemoveUserCardData),
    XJUTIL_FUNCTION(ddz_RemoveCard, Exact, xjutilddz::RemoveCard),
    XJUTIL_FUNCTION(lzddz_GetCardLogicValue, Exact, xjutillaizi::GetCardLogicValue),
    XJUTIL_FUNCTION(lzddz_GetCardType, Exact, xjutillaizi::GetCardType),
    XJUTIL_FUNCTION(lzddz_GetAllLineCard, Exact, xjutillaizi::GetAllLineCard),
    XJUTIL_FUNCTION(lzddz_CompareCard, Exact, xjutillaizi::CompareCard),
    XJUTIL_FUNCTION(lzddz_SearchOutCard, Exact, xjutillaizi::SearchOutCard),
    XJUTIL_FUNCTION(lzddz_SortCardListEx, Exact, xjutillaizi::SortCardListEx),
    XJUTIL_FUNCTION(lzddz_ChangeCard, Exact, xjutillaizi::ChangeCard),
    XJUTIL_FUNCTION(lzddz_SetLaiZiCard, Exact, xjutillaizi::SetLaiZiCard),
    XJUTIL_FUNCTION(lzddz_IsLaiZiCard, Exact, xjutillaizi::IsLaiZiCard),
    XJUTIL_FUNCTION(getwin32width, Any, xjutilutilities::screenWidth),
    XJUTIL_FUNCTION(getwin32height, Any, xjutilutilities::screenHeight),
    XJUTIL_FUNCTION(copyToClipboard, Exact, xjutilutilities::copyToClipboard),
    JS_FS_END,
};

#undef XJUTIL_FUNCTION

} // namespace

// Defined here because the class record is local to this file. The cast holds because the
// constructor above gives an XJutil to objects of this class. Callers must stop on null, as the
// error is already raised.
XJutil* XJutil::ofThis(JSContext* cx, const JS::CallArgs& args, const char* functionName) {
    return static_cast<XJutil*>(ownscriptclass::nativeOfThis(cx, args, &XJutil_jsClass, functionName));
}

// Has to run on a global before any script there uses `new XJutil`. It returns nothing, so the
// caller gets no sign of whether the class was set up.
void XJutil_registerAll(JSContext* cx, JS::HandleObject global) {
    ownscriptclass::initClass(cx, global, &XJutil_jsClass, jsb::explained<XJutil_constructor>, XJutil_functions);
}
