// "create" and "initWithFunction" of "CallFunc": an engine CallFuncN whose
// callback calls a script function with the node that runs it, the this
// value given (null when none) and, when given, one extra argument.
#include "ActionNatives.h"

#include "BindingReport.h"
#include "JSCallbackWrapper.h"
#include "ProxyTables.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "auto/cocos2dx/ActionClasses.h"

#include "actions/ActionInstant.h"

#include <memory>

using namespace cocos2d;
using namespace action_natives;

namespace {

// Calls the held function with the node (and the extra value when there is one).
void callHeldFunction(const std::shared_ptr<JSCallbackWrapper>& holder, Node* node) {
    // Runs when the engine executes the action, possibly long after the script call that made it,
    // so the context is fetched anew and not captured.
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedValue function(cx, holder->getCallbackFunc());
    if (!cx || !host->getGlobal() || function.isUndefined()) return;
    JS::RootedObject global(cx, host->getGlobal());
    // There is no calling script to supply a realm at this point, so the global's realm is entered
    // before values are made or the function is called.
    JSAutoRealm realm(cx, global);
    JS::RootedValue thisValue(cx, holder->getCallbackThis());
    JS::RootedValue extra(cx, holder->getExtraData());
    JS::RootedValueVector arguments(cx);
    // Without a node the function is called with no arguments at all; the extra value is then left
    // out too, as it would otherwise land in the node's position.
    if (node) {
        if (!arguments.append(nativeToScriptValue<Node>(cx, node))) return;
        // An extra value of undefined counts as not given, so the function sees one argument and
        // not two.
        if (!extra.isUndefined() && !arguments.append(extra)) return;
    }
    JS::RootedValue result(cx);
    // The engine's callback returns nothing, so an exception can't be passed on to a caller; it is
    // dealt with here and does not stay pending.
    if (!JS::Call(cx, thisValue, function, arguments, &result) && JS_IsExceptionPending(cx)) {
        reportOrClearPendingException(cx);
    }
}

// The engine callback of the arguments (callback, this, extra), and the
// reserved slots of the action's script object.
std::function<void(Node*)> callbackOf(JSContext* cx, const JS::CallArgs& args, JS::HandleObject object) {
    // Shared ownership is needed because a std::function must be copyable: every copy of the
    // lambda points to the same holder, which lives until the last copy is gone.
    auto holder = std::make_shared<JSCallbackWrapper>();
    holder->setCallbackFunc(args[0]);
    if (args.length() >= 2) holder->setCallbackThis(args[1]);
    if (args.length() >= 3) holder->setExtraData(args[2]);
    // Slot 0 takes the function and slot 1 the this value, each only if it was passed; the extra
    // value is kept by the holder alone.
    if (object) {
        jsb_write_slot_or_side(cx, object, 0, args[0]);
        if (args.length() >= 2) jsb_write_slot_or_side(cx, object, 1, args[1]);
    }
    return [holder](Node* node) { callHeldFunction(holder, node); };
}

// One to three arguments: the function, the this value and the extra value. callbackOf reads
// args[0] without a check, so both natives call this first.
bool checkCount(JSContext* cx, unsigned argc) {
    if (argc >= 1 && argc <= 3) return true;
    jsbRaiseError(cx, "Invalid number of arguments");
    return false;
}

bool js_cocos2dx_CallFunc_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!checkCount(cx, argc)) return false;
    // Made without a function at first, because callbackOf writes into the slots of the script
    // object, and that object can exist only once there is an action to tie it to.
    CallFuncN* action = CallFuncN::create(nullptr);
    ProxyRecord* record = action ? ensureScriptProxy<CallFunc>(cx, action) : nullptr;
    // A missing action or script object gives null to the script and not an exception.
    if (!record || !record->object) {
        args.rval().setNull();
        return true;
    }
    JS::RootedObject object(cx, record->object);
    // Replaces the empty function from the creation above; until this line the action has nothing
    // to call.
    action->initWithFunction(callbackOf(cx, args, object));
    args.rval().setObject(*object);
    return true;
}

bool js_cocos2dx_CallFunc_initWithFunction(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!checkCount(cx, argc)) return false;
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    // "create" makes a CallFuncN, and this cast accepts nothing else, so objects of other action
    // classes are refused.
    auto* action = record && record->ref ? dynamic_cast<CallFuncN*>(record->ref) : nullptr;
    if (!action) {
        JSB_REPORT(cx, "js_cocos2dx_CallFunc_initWithFunction", "Invalid Native Object");
        return false;
    }
    JS::RootedObject object(cx, &args.thisv().toObject());
    action->initWithFunction(callbackOf(cx, args, object));
    args.rval().setUndefined();
    return true;
}

} // namespace

void registerFunctionActionNatives(JSContext* cx) {
    // Both functions declare one argument, the only required one; checkCount allows up to three.
    defineStatic(cx, js_cocos2dx_CallFuncN_prototype, "create", jsb::explained<js_cocos2dx_CallFunc_create>, 1);
    defineMethod(cx, js_cocos2dx_CallFuncN_prototype, "initWithFunction",
                 jsb::explained<js_cocos2dx_CallFunc_initWithFunction>, 1);
}
