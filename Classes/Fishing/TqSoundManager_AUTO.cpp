/*
 * Exposes the sound manager to scripts, with a SoundFunction describing for each function which
 * argument counts it takes and how its messages are worded. A call passes through managerForCall,
 * which checks the object and the count, then has its arguments converted, and only then reaches
 * the manager, so a failed step changes nothing in the sound. Functions of the same shape share a
 * helper that is given the manager's member to call. The native manager belongs to its script
 * object, and its finalizer silences the player before destroying it.
 */
#include "TqSoundManager_AUTO.h"

#include "BindingReport.h"
#include "CTqSoundManager.h"
#include "OwnScriptClass.h"
#include "audio/AudioEngine.h"
#include "js_manual_conversions.h"
#include "FailedCalls.h"

#include <cmath>
#include <js/Conversions.h>
#include <string>

using TqFish::CTqSoundManager;
using cocos2d::experimental::AudioEngine;

namespace {

constexpr char unitSourcePath[] = "..\\Classes\\Fishing\\TqSoundManager_AUTO.cpp";

// Declared ahead because the class operations below need its address. The fishing data class uses
// the ready-made freeing operations instead; this one has sounds to stop first.
void TqSoundManager_AUTO_finalizer(JS::GCContext*, JSObject* object);

// The entries go by position: finalize is the seventh, so six nulls stand before it, and the
// entries after it are null by default.
const JSClassOps classOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TqSoundManager_AUTO_finalizer};
const JSClass TqSoundManager_AUTO_jsClass = {"TqSoundManager_AUTO", ownscriptclass::classFlags, &classOps};

// Silences everything the player has, the manager's music included, before
// the manager goes.
void TqSoundManager_AUTO_finalizer(JS::GCContext*, JSObject* object) {
    // Runs during garbage collection, at a moment the scripts do not choose, so nothing here may
    // create or change script objects.
    CTqSoundManager* manager = ownscriptclass::nativeOfObject<CTqSoundManager>(object);
    // Returns before the player is touched, so the collection of an object without a manager
    // silences nothing.
    if (!manager) return;
    AudioEngine::stopAll();
    AudioEngine::stop(manager->GetCurrentBackgroundMusicID());
    // Comes last because the manager's music id is still read just above.
    ownscriptclass::destroyNative(manager);
}

bool TqSoundManager_AUTO_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return ownscriptclass::construct<CTqSoundManager>(cx, argc, vp, &TqSoundManager_AUTO_jsClass,
                                                     "TqSoundManager_AUTO");
}

// How one script function checks its call: the script name (for a missing
// native and, behind "TqSoundManager_AUTO::", for the log line of a failed
// conversion), the accepted argument counts, and the prefix and the count
// that its messages name.
struct SoundFunction {
    const char* scriptName;
    // Spelled out for each function because the beginnings vary ("CTqSoundManager_AUTO_",
    // "TqSoundManager_AUTO_", "jTqSoundManager_AUTO_") and cannot be derived from the script name.
    const char* prefix;
    // Both limits are inclusive; equal values demand an exact count.
    unsigned minArgs;
    unsigned maxArgs;
    // Only printed, never tested: PlayBackgroundMusic takes 1 or 2 arguments but names 1, and
    // StopBackgroundMusic takes 0 or 1 but names 0.
    unsigned expectedInMessage;
    // When the conversion message has a prefix of its own.
    const char* conversionPrefix = nullptr;
};

// The manager when the call is well formed, else null with the error raised.
CTqSoundManager* managerForCall(JSContext* cx, const JS::CallArgs& args, const SoundFunction& function) {
    auto* manager = static_cast<CTqSoundManager*>(
        ownscriptclass::nativeOfThis(cx, args, &TqSoundManager_AUTO_jsClass, function.scriptName));
    if (!manager) return nullptr;
    // PlayBackgroundMusic called with three arguments fails on 3 > 2 and reports "wrong number of
    // arguments: 3, was expecting 1" behind its prefix. Passing this test is what lets the callers
    // index their required arguments without another check.
    if (args.length() < function.minArgs || args.length() > function.maxArgs) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %u, was expecting %u", function.prefix, args.length(),
                      function.expectedInMessage);
        return nullptr;
    }
    // The default answer; functions with a value to return overwrite it afterwards.
    args.rval().setUndefined();
    return manager;
}

// A conversion failure in the binding form.
bool conversionFailed(JSContext* cx, const SoundFunction& function) {
    // Kept in a named string so that the pointer from c_str() stays valid during the report.
    const std::string logFunction = std::string("TqSoundManager_AUTO::") + function.scriptName;
    const char* prefix = function.conversionPrefix ? function.conversionPrefix : function.prefix;
    JSB_REPORT(cx, logFunction.c_str(), "%s : Error processing arguments", prefix);
    // The constant false lets a caller report and fail in a single return statement.
    return false;
}

// The number rule of the volume setters: any value through ToNumber; NaN
// is a failure.
bool toVolume(JSContext* cx, JS::HandleValue value, float* out) {
    double number = 0.0;
    // ToNumber follows the script rules: the string "0.5" gives 0.5, null gives 0, and undefined
    // gives NaN and is refused. It can also run a script's valueOf, which may throw; that arrives
    // here as false.
    if (!JS::ToNumber(cx, value, &number) || std::isnan(number)) return false;
    *out = static_cast<float>(number);
    return true;
}

// The name and, when given, the loop flag of the play functions (the flag
// by the script engine's boolean conversion, which never fails).
bool readNameAndLoop(JSContext* cx, const JS::CallArgs& args, const SoundFunction& function, std::string* name,
                     bool* loop) {
    if (!jsval_to_string(cx, args[0], name)) return conversionFailed(cx, function);
    // Without a second argument the caller's initial value stands, so each caller chooses its own
    // default.
    if (args.length() > 1) *loop = JS::ToBoolean(args[1]);
    return true;
}

// The shapes that several functions share.

bool withoutArguments(JSContext* cx, unsigned argc, JS::Value* vp, const SoundFunction& function,
                      void (CTqSoundManager::*act)()) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    // The error is already raised at this point, so false is all that remains to be returned.
    if (!manager) return false;
    (manager->*act)();
    return true;
}

bool withName(JSContext* cx, unsigned argc, JS::Value* vp, const SoundFunction& function,
              void (CTqSoundManager::*use)(const std::string&)) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    if (!manager) return false;
    std::string name;
    // The member runs only with a converted name; after a failure the folder path, for one, stays
    // as it was.
    if (!jsval_to_string(cx, args[0], &name)) return conversionFailed(cx, function);
    (manager->*use)(name);
    return true;
}

bool volumeOf(JSContext* cx, unsigned argc, JS::Value* vp, const SoundFunction& function,
              float (CTqSoundManager::*get)() const) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    if (!manager) return false;
    // Widening the float exposes its rounding: a volume set as 0.1 reads back in the script as
    // 0.10000000149011612.
    args.rval().setNumber(static_cast<double>((manager->*get)()));
    return true;
}

bool setVolume(JSContext* cx, unsigned argc, JS::Value* vp, const SoundFunction& function,
               void (CTqSoundManager::*set)(float)) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    if (!manager) return false;
    float volume = 0.0f;
    // A refused value leaves the previous volume in force.
    if (!toVolume(cx, args[0], &volume)) return conversionFailed(cx, function);
    (manager->*set)(volume);
    return true;
}

// The script functions, in the order of the class's function table.

bool TqSoundManager_AUTO_SetFolderPath(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The three numbers are the least and the most arguments accepted and the count named in the
    // message. A folder path is a single string like a sound name, so the same helper serves.
    return withName(cx, argc, vp, {"SetFolderPath", "CTqSoundManager_AUTO_SetFolderPath", 1, 1, 1},
                    &CTqSoundManager::SetFolderPath);
}

bool TqSoundManager_AUTO_PlayBackgroundMusic(JSContext* cx, unsigned argc, JS::Value* vp) {
    const SoundFunction function{"PlayBackgroundMusic", "CTqSoundManager_AUTO_PlayBackgroundMusic", 1, 2, 1};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    std::string name;
    // Music loops unless the script passes a false second argument.
    bool loop = true;
    // The order matters: a null manager ends the test before any argument is converted, because
    // its error has already been raised.
    if (!manager || !readNameAndLoop(cx, args, function, &name, &loop)) return false;
    // The returned id is not passed on and the script gets undefined; GetCurrentBackgroundMusicID
    // gives it the id.
    manager->PlayBackgroundMusic(name, loop);
    return true;
}

bool TqSoundManager_AUTO_StopBackgroundMusic(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager =
        managerForCall(cx, args, {"StopBackgroundMusic", "TqSoundManager_AUTO_StopBackgroundMusic", 0, 1, 0});
    if (!manager) return false;
    // With the count limited to 0 or 1, args[0] is read only when it was given, and a missing flag
    // counts as false.
    manager->StopBackgroundMusic(argc == 1 && JS::ToBoolean(args[0]));
    return true;
}

bool TqSoundManager_AUTO_PauseBackgroundMusic(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withoutArguments(cx, argc, vp,
                            {"PauseBackgroundMusic", "CTqSoundManager_AUTO_PauseBackgroundMusic", 0, 0, 0},
                            &CTqSoundManager::PauseBackgroundMusic);
}

// Scripts call this by the name "ResumeBackgrounMusic", which differs from the manager's member,
// so both spellings must be kept.
bool TqSoundManager_AUTO_ResumeBackgrounMusic(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withoutArguments(cx, argc, vp,
                            {"ResumeBackgrounMusic", "CTqSoundManager_AUTO_ResumeBackgrounMusic", 0, 0, 0},
                            &CTqSoundManager::ResumeBackgroundMusic);
}

// Answers the effect's id as unsigned: a file that cannot play gives 4294967295.
bool TqSoundManager_AUTO_PlayEffect(JSContext* cx, unsigned argc, JS::Value* vp) {
    const SoundFunction function{"PlayEffect", "TqSoundManager_AUTO_PlayEffect", 2, 2, 2};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    std::string name;
    // Only a starting value: the count must be exactly 2, so the script's flag always replaces it.
    bool loop = false;
    if (!manager || !readNameAndLoop(cx, args, function, &name, &loop)) return false;
    args.rval().set(jsval_from_uint32_t(cx, manager->PlayEffect(name, loop)));
    return true;
}

bool TqSoundManager_AUTO_StopEffect(JSContext* cx, unsigned argc, JS::Value* vp) {
    const SoundFunction function{"StopEffect", "TqSoundManager_AUTO_StopEffect", 1, 1, 1};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    if (!manager) return false;
    uint32_t id = 0;
    // Read as unsigned to match the id that PlayEffect answered; the manager casts it back to the
    // player's int.
    if (!jsval_to_uint32_t(cx, args[0], &id)) return conversionFailed(cx, function);
    manager->StopEffect(id);
    return true;
}

bool TqSoundManager_AUTO_StopAllEffects(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The message prefix is the bare class name: one argument too many gives "TqSoundManager_AUTO
    // : wrong number of arguments: 1, was expecting 0".
    return withoutArguments(cx, argc, vp, {"StopAllEffects", "TqSoundManager_AUTO", 0, 0, 0},
                            &CTqSoundManager::StopAllEffects);
}

bool TqSoundManager_AUTO_IsPlayingEffect(JSContext* cx, unsigned argc, JS::Value* vp) {
    const SoundFunction function{"IsPlayingEffect", "TqSoundManager_AUTO_IsPlayingEffect", 1, 1, 1};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(cx, args, function);
    if (!manager) return false;
    int32_t id = 0;
    if (!jsval_to_int32_t(cx, args[0], &id)) return conversionFailed(cx, function);
    // True only while the player reports the sound as playing, so a paused one gives false.
    args.rval().setBoolean(manager->IsPlayingEffect(id));
    return true;
}

bool TqSoundManager_AUTO_GetEffectsVolume(JSContext* cx, unsigned argc, JS::Value* vp) {
    return volumeOf(cx, argc, vp, {"GetEffectsVolume", "TqSoundManager_AUTO_GetEffectsVolume", 0, 0, 0},
                    &CTqSoundManager::GetEffectsVolume);
}

bool TqSoundManager_AUTO_SetEffectsVolume(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setVolume(cx, argc, vp, {"SetEffectsVolume", "TqSoundManager_AUTO_SetEffectsVolume", 1, 1, 1},
                     &CTqSoundManager::SetEffectsVolume);
}

bool TqSoundManager_AUTO_GetBackgroundMusicVolume(JSContext* cx, unsigned argc, JS::Value* vp) {
    return volumeOf(cx, argc, vp,
                    {"GetBackgroundMusicVolume", "TqSoundManager_AUTO_getBackgroundMusicVolume", 0, 0, 0},
                    &CTqSoundManager::GetBackgroundMusicVolume);
}

bool TqSoundManager_AUTO_SetBackgroundMusicVolume(JSContext* cx, unsigned argc, JS::Value* vp) {
    return setVolume(cx, argc, vp,
                     {"SetBackgroundMusicVolume", "TqSoundManager_AUTO_SetBackgroundMusicVolume", 1, 1, 1},
                     &CTqSoundManager::SetBackgroundMusicVolume);
}

// Both preload functions end in the same private member, so preloading a file as music or as an
// effect does the same work.
bool TqSoundManager_AUTO_PreloadBackgroundMusic(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withName(cx, argc, vp,
                    {"PreloadBackgroundMusic", "TqSoundManager_AUTO_PreloadBackgroundMusic", 1, 1, 1},
                    &CTqSoundManager::PreloadBackgroundMusic);
}

bool TqSoundManager_AUTO_PreloadEffect(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withName(cx, argc, vp,
                    {"PreloadEffect", "TqSoundManager_AUTO_PreloadEffect", 1, 1, 1,
                     "jTqSoundManager_AUTO_PreloadEffect"},
                    &CTqSoundManager::PreloadEffect);
}

bool TqSoundManager_AUTO_GetCurrentBackgroundMusicID(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    CTqSoundManager* manager = managerForCall(
        cx, args, {"GetCurrentBackgroundMusicID", "jTqSoundManager_AUTO_GetCurrentBackgroundMusicID", 0, 0, 0});
    if (!manager) return false;
    // Answers -1 before the first music and keeps answering the old id after a stop, so it does
    // not tell whether music is playing. Passing the id to IsPlayingEffect does.
    args.rval().set(jsval_from_int32_t(cx, manager->GetCurrentBackgroundMusicID()));
    return true;
}

using ownscriptclass::functionFlags;

// Pairs each script name with its native. The names here are the ones scripts use, while those in
// the SoundFunction values only word the messages, so a renamed function needs both changed.
const JSFunctionSpec functions[] = {
    JS_FN("SetFolderPath", jsb::explained<TqSoundManager_AUTO_SetFolderPath>, 0, functionFlags),
    JS_FN("PlayBackgroundMusic", jsb::explained<TqSoundManager_AUTO_PlayBackgroundMusic>, 0, functionFlags),
    JS_FN("StopBackgroundMusic", jsb::explained<TqSoundManager_AUTO_StopBackgroundMusic>, 0, functionFlags),
    JS_FN("PauseBackgroundMusic", jsb::explained<TqSoundManager_AUTO_PauseBackgroundMusic>, 0, functionFlags),
    JS_FN("ResumeBackgrounMusic", jsb::explained<TqSoundManager_AUTO_ResumeBackgrounMusic>, 0, functionFlags),
    JS_FN("PlayEffect", jsb::explained<TqSoundManager_AUTO_PlayEffect>, 0, functionFlags),
    JS_FN("StopEffect", jsb::explained<TqSoundManager_AUTO_StopEffect>, 0, functionFlags),
    JS_FN("StopAllEffects", jsb::explained<TqSoundManager_AUTO_StopAllEffects>, 0, functionFlags),
    JS_FN("IsPlayingEffect", jsb::explained<TqSoundManager_AUTO_IsPlayingEffect>, 0, functionFlags),
    JS_FN("GetEffectsVolume", jsb::explained<TqSoundManager_AUTO_GetEffectsVolume>, 0, functionFlags),
    JS_FN("SetEffectsVolume", jsb::explained<TqSoundManager_AUTO_SetEffectsVolume>, 0, functionFlags),
    JS_FN("GetBackgroundMusicVolume", jsb::explained<TqSoundManager_AUTO_GetBackgroundMusicVolume>, 0, functionFlags),
    JS_FN("SetBackgroundMusicVolume", jsb::explained<TqSoundManager_AUTO_SetBackgroundMusicVolume>, 0, functionFlags),
    JS_FN("PreloadBackgroundMusic", jsb::explained<TqSoundManager_AUTO_PreloadBackgroundMusic>, 0, functionFlags),
    JS_FN("PreloadEffect", jsb::explained<TqSoundManager_AUTO_PreloadEffect>, 0, functionFlags),
    JS_FN("GetCurrentBackgroundMusicID", jsb::explained<TqSoundManager_AUTO_GetCurrentBackgroundMusicID>, 0,
          functionFlags),
    JS_FS_END};

} // namespace

// Puts the class on the given global, which must happen before a script there constructs a sound
// manager.
void TqSoundManager_AUTO_registerAll(JSContext* cx, JS::HandleObject global) {
    ownscriptclass::initClass(cx, global, &TqSoundManager_AUTO_jsClass, jsb::explained<TqSoundManager_AUTO_constructor>,
                              functions);
}
