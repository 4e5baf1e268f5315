// "AudioEngine": the simple audio engine's singleton, its music and effects.
// The script names drop "Background" from the engine's music members.
#include "auto/cocos2dx/CoreUnit.h"

#include "ScriptingCore.h"
#include "audio/SimpleAudioEngine.h"

namespace {

using CocosDenshion::SimpleAudioEngine;
using namespace jsb;
using defaults::no;
using defaults::oneFloat;
using defaults::zeroFloat;

// Destroys the singleton and unties its script object first, so that calls
// on that object are refused and the next "getInstance" makes a new one.
void endSimpleAudioEngine() {
    // Asks before calling getInstance, because getInstance makes the engine when there is none.
    // Without this check, a script calling "end" twice, or before using any sound, would start an
    // engine only to unbind and destroy it.
    if (SimpleAudioEngine::hasInstance()) {
        // Has to run while the engine still exists, as the script object is found by the engine's
        // address. After SimpleAudioEngine::end() that address is stale, and getInstance would
        // return a new engine at an address with no script object tied to it, leaving the old
        // object bound to freed memory.
        jsb_unbind_native(ScriptingCore::getInstance()->getContext(), SimpleAudioEngine::getInstance());
    }
    // Stands outside the check, so the engine's own end is called in either case. A script that
    // wants sound afterwards must call "getInstance" again, not reuse the object it kept.
    SimpleAudioEngine::end();
}

} // namespace

// The first column is the script's name and the second keeps the engine's: "playMusic" is
// playBackgroundMusic, so look for a wrapper under the longer name. Values after a member stand in
// for trailing arguments that a script leaves out, in parameter order. playEffect("hit.wav") thus
// plays without looping, at pitch 1, pan 0 and gain 1. They must match the parameter types and the
// engine's declared defaults, since a member pointer doesn't carry those. "playEffect" returns the
// id that "pauseEffect", "resumeEffect" and "stopEffect" take, whereas "preloadEffect" and
// "unloadEffect" take the file path.
#define JSB_SIMPLE_AUDIO_ENGINE_FUNCTIONS(F)                                                                        \
    F("preloadMusic", js_cocos2dx_SimpleAudioEngine_preloadBackgroundMusic,                                          \
      (Method<&SimpleAudioEngine::preloadBackgroundMusic>))                                                          \
    F("stopMusic", js_cocos2dx_SimpleAudioEngine_stopBackgroundMusic,                                                \
      (Method<&SimpleAudioEngine::stopBackgroundMusic, no>))                                                         \
    F("stopAllEffects", js_cocos2dx_SimpleAudioEngine_stopAllEffects, (Method<&SimpleAudioEngine::stopAllEffects>)) \
    F("getMusicVolume", js_cocos2dx_SimpleAudioEngine_getBackgroundMusicVolume,                                      \
      (Method<&SimpleAudioEngine::getBackgroundMusicVolume>))                                                        \
    F("resumeMusic", js_cocos2dx_SimpleAudioEngine_resumeBackgroundMusic,                                            \
      (Method<&SimpleAudioEngine::resumeBackgroundMusic>))                                                           \
    F("setMusicVolume", js_cocos2dx_SimpleAudioEngine_setBackgroundMusicVolume,                                      \
      (Method<&SimpleAudioEngine::setBackgroundMusicVolume>))                                                        \
    F("preloadEffect", js_cocos2dx_SimpleAudioEngine_preloadEffect, (Method<&SimpleAudioEngine::preloadEffect>))    \
    F("isMusicPlaying", js_cocos2dx_SimpleAudioEngine_isBackgroundMusicPlaying,                                      \
      (Method<&SimpleAudioEngine::isBackgroundMusicPlaying>))                                                        \
    F("getEffectsVolume", js_cocos2dx_SimpleAudioEngine_getEffectsVolume,                                            \
      (Method<&SimpleAudioEngine::getEffectsVolume>))                                                                \
    F("willPlayMusic", js_cocos2dx_SimpleAudioEngine_willPlayBackgroundMusic,                                        \
      (Method<&SimpleAudioEngine::willPlayBackgroundMusic>))                                                         \
    F("pauseEffect", js_cocos2dx_SimpleAudioEngine_pauseEffect, (Method<&SimpleAudioEngine::pauseEffect>))          \
    F("playEffect", js_cocos2dx_SimpleAudioEngine_playEffect,                                                        \
      (Method<&SimpleAudioEngine::playEffect, no, oneFloat, zeroFloat, oneFloat>))                                   \
    F("rewindMusic", js_cocos2dx_SimpleAudioEngine_rewindBackgroundMusic,                                            \
      (Method<&SimpleAudioEngine::rewindBackgroundMusic>))                                                           \
    F("playMusic", js_cocos2dx_SimpleAudioEngine_playBackgroundMusic,                                                \
      (Method<&SimpleAudioEngine::playBackgroundMusic, no>))                                                         \
    F("resumeAllEffects", js_cocos2dx_SimpleAudioEngine_resumeAllEffects,                                            \
      (Method<&SimpleAudioEngine::resumeAllEffects>))                                                                \
    F("setEffectsVolume", js_cocos2dx_SimpleAudioEngine_setEffectsVolume,                                            \
      (Method<&SimpleAudioEngine::setEffectsVolume>))                                                                \
    F("stopEffect", js_cocos2dx_SimpleAudioEngine_stopEffect, (Method<&SimpleAudioEngine::stopEffect>))             \
    F("pauseMusic", js_cocos2dx_SimpleAudioEngine_pauseBackgroundMusic,                                              \
      (Method<&SimpleAudioEngine::pauseBackgroundMusic>))                                                            \
    F("pauseAllEffects", js_cocos2dx_SimpleAudioEngine_pauseAllEffects,                                              \
      (Method<&SimpleAudioEngine::pauseAllEffects>))                                                                 \
    F("unloadEffect", js_cocos2dx_SimpleAudioEngine_unloadEffect, (Method<&SimpleAudioEngine::unloadEffect>))       \
    F("resumeEffect", js_cocos2dx_SimpleAudioEngine_resumeEffect, (Method<&SimpleAudioEngine::resumeEffect>))

// "end" is bound to the local function and not to SimpleAudioEngine::end, which knows nothing of
// script objects and would leave one tied to a destroyed engine. Both rows are static, so "end"
// can be called from script without first fetching the instance.
#define JSB_SIMPLE_AUDIO_ENGINE_STATICS(F)                                                                          \
    F("end", js_cocos2dx_SimpleAudioEngine_end, (Static<&endSimpleAudioEngine>))                                    \
    F("getInstance", js_cocos2dx_SimpleAudioEngine_getInstance, (Static<&SimpleAudioEngine::getInstance>))

// The engine is a singleton, so construction from script is refused and "getInstance" is the way
// to the object. That is why this unit has neither a JSB_DEFINE_CONSTRUCTOR nor a root name.
JSB_DEFINE_CLASS(js_cocos2dx, SimpleAudioEngine, "AudioEngine", SimpleAudioEngine, "CocosDenshion::SimpleAudioEngine",
                 jsb::noParent, refusingConstructor, JSB_SIMPLE_AUDIO_ENGINE_FUNCTIONS,
                 JSB_SIMPLE_AUDIO_ENGINE_STATICS)
