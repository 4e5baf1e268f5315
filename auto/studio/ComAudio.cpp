// "ComAudio": music and effects for a node, over the one audio engine, with
// a file and loop flag of its own for the plays without a file.
#include "auto/studio/StudioClasses.h"

#include "ScriptingCore.h"
#include "audio/SimpleAudioEngine.h"
#include "studio/ComAudio.h"

using cocostudio::ComAudio;
using namespace jsb;

namespace {

// Ends the audio engine after untying its script object ("cc.AudioEngine"),
// which would otherwise stand for an engine that is gone.
void endComAudio(ComAudio* component) {
    // getInstance makes the engine when there is none, so without this check ending a component
    // would start an engine merely to untie it.
    if (CocosDenshion::SimpleAudioEngine::hasInstance()) {
        // This must come before end: the tie is found by the engine's address, and after end that
        // engine is gone, so getInstance would make a new one at which no script object is tied.
        jsb_unbind_native(ScriptingCore::getInstance()->getContext(),
                          CocosDenshion::SimpleAudioEngine::getInstance());
    }
    // Runs whether or not an engine was found. The engine is shared, so this ends the sound of all
    // components, not just this one.
    component->end();
}

} // namespace

// Serves members with one signature, using the name for script, wrapper and engine alike. The
// overloaded ones go through the signature macro below, since their bare address would be
// ambiguous.
#define JSB_STUDIO_COMAUDIO_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ComAudio_##member, (Method<&ComAudio::member>))
// One overload, chosen by its return and argument types.
#define JSB_STUDIO_COMAUDIO_SIGNATURE(member, ...) Candidate<JSB_MEMBER(ComAudio, member, __VA_ARGS__)>
// A play with the component's own file, with a file, or with a file and loop flag.
#define JSB_STUDIO_COMAUDIO_PLAY(member, Result, F)                                                               \
    F(#member, js_cocos2dx_studio_ComAudio_##member,                                                              \
      (Overloaded<JSB_STUDIO_COMAUDIO_SIGNATURE(member, Result(const std::string&)),                              \
                  JSB_STUDIO_COMAUDIO_SIGNATURE(member, Result(const std::string&, bool)),                        \
                  JSB_STUDIO_COMAUDIO_SIGNATURE(member, Result())>))

// "end" is bound to the free function endComAudio, whose first parameter takes the place of the
// object, so scripts still write component.end(); bound to the member directly it would skip the
// untying. The three forms of a play differ in argument count, 0, 1 or 2, so no call fits two of
// them; the form without arguments relies on setFile and setLoop having been called before. Their
// results differ as well: playEffect returns the number of the sound, which a script keeps for
// stopEffect, pauseEffect and resumeEffect, whereas playBackgroundMusic returns nothing because
// there is one music track.
#define JSB_STUDIO_COMAUDIO_FUNCTIONS(F)                                                                          \
    JSB_STUDIO_COMAUDIO_METHOD(stopAllEffects, F)                                                                 \
    JSB_STUDIO_COMAUDIO_METHOD(getEffectsVolume, F)                                                               \
    JSB_STUDIO_COMAUDIO_METHOD(stopEffect, F)                                                                     \
    JSB_STUDIO_COMAUDIO_METHOD(getBackgroundMusicVolume, F)                                                       \
    JSB_STUDIO_COMAUDIO_METHOD(willPlayBackgroundMusic, F)                                                        \
    JSB_STUDIO_COMAUDIO_METHOD(setBackgroundMusicVolume, F)                                                       \
    F("end", js_cocos2dx_studio_ComAudio_end, (Method<&endComAudio>))                                             \
    F("stopBackgroundMusic", js_cocos2dx_studio_ComAudio_stopBackgroundMusic,                                     \
      (Overloaded<JSB_STUDIO_COMAUDIO_SIGNATURE(stopBackgroundMusic, void()),                                     \
                  JSB_STUDIO_COMAUDIO_SIGNATURE(stopBackgroundMusic, void(bool))>))                               \
    JSB_STUDIO_COMAUDIO_METHOD(pauseBackgroundMusic, F)                                                           \
    JSB_STUDIO_COMAUDIO_METHOD(isBackgroundMusicPlaying, F)                                                       \
    JSB_STUDIO_COMAUDIO_METHOD(isLoop, F)                                                                         \
    JSB_STUDIO_COMAUDIO_METHOD(resumeAllEffects, F)                                                               \
    JSB_STUDIO_COMAUDIO_METHOD(pauseAllEffects, F)                                                                \
    JSB_STUDIO_COMAUDIO_METHOD(preloadBackgroundMusic, F)                                                         \
    JSB_STUDIO_COMAUDIO_PLAY(playBackgroundMusic, void, F)                                                        \
    JSB_STUDIO_COMAUDIO_PLAY(playEffect, unsigned int, F)                                                         \
    JSB_STUDIO_COMAUDIO_METHOD(preloadEffect, F)                                                                  \
    JSB_STUDIO_COMAUDIO_METHOD(setLoop, F)                                                                        \
    JSB_STUDIO_COMAUDIO_METHOD(unloadEffect, F)                                                                   \
    JSB_STUDIO_COMAUDIO_METHOD(rewindBackgroundMusic, F)                                                          \
    JSB_STUDIO_COMAUDIO_METHOD(pauseEffect, F)                                                                    \
    JSB_STUDIO_COMAUDIO_METHOD(resumeBackgroundMusic, F)                                                          \
    JSB_STUDIO_COMAUDIO_METHOD(setFile, F)                                                                        \
    JSB_STUDIO_COMAUDIO_METHOD(setEffectsVolume, F)                                                               \
    JSB_STUDIO_COMAUDIO_METHOD(getFile, F)                                                                        \
    JSB_STUDIO_COMAUDIO_METHOD(resumeEffect, F)
#define JSB_STUDIO_COMAUDIO_STATICS(F) JSB_STUDIO_CREATE(ComAudio, ComAudio, F)

// Playing, volume and pausing act on the shared engine, so setEffectsVolume on one component is
// heard on the others too; the file and the loop flag belong to the component.
JSB_STUDIO_COCOSTUDIO_CLASS(ComAudio, js_cocos2dx_Component_prototype, JSB_STUDIO_COMAUDIO_FUNCTIONS,
                            JSB_STUDIO_COMAUDIO_STATICS)
