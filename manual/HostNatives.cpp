// The host's own script functions, defined on every new global first.
#include "BindingReport.h"
#include "CollectionPacer.h"
#include "JSStringHolder.h"
#include "ProxyTables.h"
#include "RootRegistry.h"
#include "ScriptValueTable.h"
#include "ScriptingCore.h"
#include "app/Application.h"
#include "app/Director.h"
#include "base/EngineVersion.h"
#include "FailedCalls.h"

#include <js/Conversions.h>
#include <string>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\ScriptingCore.cpp";

// Scripts can neither overwrite nor delete a function defined with these flags, and enumeration
// skips it.
constexpr unsigned hostFunction = JSPROP_READONLY | JSPROP_PERMANENT;
// As above, but for-in loops and Object.keys list the function. The members of __jsc__ use this
// set, and so does __restartVM on the global.
constexpr unsigned jscFunction = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;

// "require" and "executeScript": runs a script file in the caller's global,
// or in the debugger's global when a second argument names it. What the file
// throws goes on to the caller, and so does the error of a file that is there
// but cannot be read (naming it and the cause); a file that is missing or
// does not compile raises an error that names the call and the file.
bool executeScript(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // The return value shares its slot with the callee, so the callee is rooted before
    // setUndefined overwrites that slot. The error text at the end still needs it.
    JS::RootedObject callee(cx, &args.callee());
    args.rval().setUndefined();
    // A call without arguments does nothing and returns undefined instead of throwing.
    if (args.length() == 0) return true;
    JS::RootedString pathText(cx, JS::ToString(cx, args[0]));
    if (!pathText) return false;
    JSStringHolder path(pathText, cx);

    ScriptingCore* host = ScriptingCore::getInstance();
    JS::RootedObject global(cx);
    // Only a call with exactly two arguments, the second a string, selects the debugger's global.
    // The text itself is used just for the error below; with three arguments, or a number in
    // second place, the file runs in the caller's global.
    if (args.length() == 2 && args[1].isString()) {
        global = host->getDebugGlobal();
        if (!global) {
            JSStringHolder name(args[1].toString(), cx);
            jsbRaiseError(cx, "Invalid global object: %s", name.utf8());
            return false;
        }
    } else {
        global = JS::CurrentGlobalOrNull(cx);
    }
    if (host->executeScriptFile(path.utf8(), global, cx)) return true;
    // An exception already pending is the script's own throw or a read error, and must reach the
    // caller unchanged. Only a failure that left none gets the message built below.
    if (JS_IsExceptionPending(cx)) return false;
    const std::string call = jsb::scriptPathOf(cx, callee);
    // The file is looked up after the failure merely to choose the wording: present means it did
    // not compile, absent means it was not found.
    const char* reason = scriptFileExists(path.utf8()) ? "does not compile" : "is not found";
    jsbRaiseError(cx, "%s : the script file \"%s\" %s", call.c_str(), path.utf8(), reason);
    return false;
}

bool hostLog(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setUndefined();
    if (args.length() == 0) return true;
    // Only the first argument is logged. Converting an object can run its toString, which may
    // throw; the false below passes that on.
    JS::RootedString text(cx, JS::ToString(cx, args[0]));
    if (!text) return false;
    JSStringHolder utf8(text, cx);
    // The text is passed as data for %s and not as the format, so a percent sign in a script's
    // message prints as it is.
    if (!utf8.empty()) scriptLog("%s", utf8.utf8());
    return true;
}

// Backs both __jsc__.garbageCollect and forceGC, going through the pacer instead of calling the
// engine's collector directly.
bool garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    collectionpacer::collectNow(cx);
    return true;
}

bool dumpRoot(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// The objects scripts asked the host to keep; one root each. The host lets
// go of them when their context ends.
ScriptValueTable<bool> scriptRoots("from-js");

// The roots take exactly one argument.
bool refuseCount(JSContext* cx, const char* name, unsigned argc) {
    // The result is false in every case, so a native can return this call directly and let the
    // error propagate.
    jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting 1", name, argc);
    return false;
}

// Roots are not counted: a second add of the same object finds the existing entry, so two adds
// followed by one remove leave it unrooted. A value that is not an object is accepted and ignored.
bool addGCRootObject(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return refuseCount(cx, "__jsc__.addGCRootObject", argc);
    args.rval().setUndefined();
    if (!args[0].isObject()) return true;
    scriptRoots.findOrAdd(args[0]);
    return true;
}

bool removeGCRootObject(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return refuseCount(cx, "__jsc__.removeGCRootObject", argc);
    args.rval().setUndefined();
    if (!args[0].isObject()) return true;
    scriptRoots.erase(args[0]);
    return true;
}

// Functions that take no argument fail on any.
bool refuseArguments(JSContext* cx, const JS::CallArgs& args, const char* name) {
    // True here means refused, the reverse of a native's own result, so callers answer true with
    // return false.
    if (args.length() == 0) return false;
    jsbRaiseError(cx, "Invalid number of arguments in %s", name);
    return true;
}

bool getPlatform(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (refuseArguments(cx, args, "__getPlatform")) return false;
    cocos2d::Application* app = cocos2d::Application::getInstance();
    // Without an application instance the platform reported is Windows. Scripts receive the enum's
    // integer value.
    const auto platform = app ? app->getTargetPlatform() : cocos2d::Application::Platform::OS_WINDOWS;
    args.rval().setInt32(static_cast<int32_t>(platform));
    return true;
}

// Returns text as a pinned atom: repeated calls share one string, which is never collected while
// the runtime lives. Use it only for a small, fixed set of texts, since each distinct one stays in
// memory. False means the atom could not be made.
bool internedResult(JSContext* cx, const JS::CallArgs& args, const char* text) {
    JSString* string = JS_AtomizeAndPinString(cx, text);
    if (!string) return false;
    args.rval().setString(string);
    return true;
}

bool getOS(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (refuseArguments(cx, args, "__getOS")) return false;
    return internedResult(cx, args, "Windows");
}

bool getVersion(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (refuseArguments(cx, args, "__getVersion")) return false;
    // Caps the text at 255 characters: a version of 300 would lose its last 45, while a shorter
    // one is kept whole.
    const std::string version = std::string(cocos2d::cocos2dVersion()).substr(0, 255);
    return internedResult(cx, args, version.c_str());
}

bool JSB_core_restartVM(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // The count is checked before the director is touched, so a call with a stray argument
    // restarts nothing.
    if (argc != 0) {
        JSB_REPORT(cx, "JSB_core_restartVM", "JSB_core_restartVM : wrong number of arguments: %u, was expecting 0",
                   argc);
        return false;
    }
    cocos2d::Director::getInstance()->restart();
    args.rval().setUndefined();
    return true;
}

bool JSB_cleanScript(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsbRaiseError(cx, "Invalid number of arguments in JSB_cleanScript");
        return false;
    }
    const JS::Value& value = args[0];
    // Null, undefined, false and zero are refused before the conversion, which would otherwise
    // turn null into a path spelled "null". Other values are converted, so the number 5 names the
    // script "5".
    const bool holdsNoString = value.isNullOrUndefined() || (value.isBoolean() && !value.toBoolean()) ||
                               (value.isNumber() && value.toNumber() == 0);
    if (holdsNoString) {
        JSB_REPORT(cx, "JSB_cleanScript", "Error js file in clean script");
        return false;
    }
    JS::RootedString pathText(cx, JS::ToString(cx, args[0]));
    if (!pathText) return false;
    JSStringHolder path(pathText, cx);
    ScriptingCore::getInstance()->cleanCompiledScript(path.utf8());
    args.rval().setUndefined();
    return true;
}

bool isObjectValid(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsbRaiseError(cx, "Invalid number of arguments: %u. Expecting: 1", argc);
        return false;
    }
    // An object is valid while its proxy record still points to a native object. Plain script
    // objects without a record, and values that are not objects, give false and no error.
    ProxyRecord* record = args[0].isObject() ? jsb_find_proxy_by_object(&args[0].toObject()) : nullptr;
    args.rval().setBoolean(record && record->native);
    return true;
}

// The global's property `name` when it holds a value, else a new plain object
// stored under that name.
void ensureObjectProperty(JSContext* cx, JS::HandleObject global, const char* name) {
    JS::RootedValue current(cx);
    // Only undefined counts as absent: a property that holds null, or anything else a script
    // stored, is left alone.
    if (JS_GetProperty(cx, global, name, &current) && !current.isUndefined()) return;
    // A getter that threw lands here too; its exception is dropped so that it does not surface in
    // unrelated code later.
    JS_ClearPendingException(cx);
    JS::RootedObject created(cx, JS_NewPlainObject(cx));
    JS::RootedValue value(cx, created ? JS::ObjectValue(*created) : JS::NullValue());
    JS_SetProperty(cx, global, name, value);
}

} // namespace

// Gives hostLog, which is local to this unit, a name that other units can link to.
bool hostLogNative(JSContext* cx, unsigned argc, JS::Value* vp) { return hostLog(cx, argc, vp); }

// Fills a new global. An existing "cc" is kept, whereas "__jsc__" is replaced by a fresh object on
// each call. The number before the flags only sets the function's length property; the natives
// check their argument counts themselves.
void ScriptingCore::registerHostNatives(JSContext* cx, JS::HandleObject global) {
    ensureObjectProperty(cx, global, "cc");
    JS::RootedObject jsc(cx, JS_NewPlainObject(cx));
    JS::RootedValue jscValue(cx, jsc ? JS::ObjectValue(*jsc) : JS::NullValue());
    JS_SetProperty(cx, global, "__jsc__", jscValue);
    // If the object could not be made, its members are skipped and the functions on the global are
    // still defined.
    if (jsc) {
        JS_DefineFunction(cx, jsc, "garbageCollect", jsb::explained<garbageCollect>, 0, jscFunction);
        JS_DefineFunction(cx, jsc, "dumpRoot", jsb::explained<dumpRoot>, 0, jscFunction);
        JS_DefineFunction(cx, jsc, "addGCRootObject", jsb::explained<addGCRootObject>, 1, jscFunction);
        JS_DefineFunction(cx, jsc, "removeGCRootObject", jsb::explained<removeGCRootObject>, 1, jscFunction);
        JS_DefineFunction(cx, jsc, "executeScript", jsb::explained<executeScript>, 1, jscFunction);
    }
    // The same native serves this name and both executeScript entries; it works out from its
    // callee which one to name in an error.
    JS_DefineFunction(cx, global, "require", jsb::explained<executeScript>, 1, hostFunction);
    JS_DefineFunction(cx, global, "log", jsb::explained<hostLog>, 0, hostFunction);
    JS_DefineFunction(cx, global, "executeScript", jsb::explained<executeScript>, 1, hostFunction);
    JS_DefineFunction(cx, global, "forceGC", jsb::explained<garbageCollect>, 0, hostFunction);
    JS_DefineFunction(cx, global, "__getPlatform", jsb::explained<getPlatform>, 0, hostFunction);
    JS_DefineFunction(cx, global, "__getOS", jsb::explained<getOS>, 0, hostFunction);
    JS_DefineFunction(cx, global, "__getVersion", jsb::explained<getVersion>, 0, hostFunction);
    JS_DefineFunction(cx, global, "__restartVM", jsb::explained<JSB_core_restartVM>, 0, jscFunction);
    JS_DefineFunction(cx, global, "__cleanScript", jsb::explained<JSB_cleanScript>, 1, hostFunction);
    JS_DefineFunction(cx, global, "__isObjectValid", jsb::explained<isObjectValid>, 1, hostFunction);
}

// Scripts need not remove what they added, so this ends the roots still left. The table is static
// and outlives a context, and clearing it leaves it empty for the next one.
void ScriptingCore::dropHostNativeRoots() { scriptRoots.clear(); }
