// "Configuration": the engine's settings store and what the GPU can do.
#include "auto/cocos2dx/CoreUnit.h"

#include "base/Configuration.h"

namespace {

using cocos2d::Configuration;
using namespace jsb;

} // namespace

// Binds the engine's configuration object, which scripts reach through the static "getInstance"
// and then query, fill or load. Most rows are built by this helper from a single word, used for
// the script name, the wrapper's identifier and the engine member alike. For example, the word
// init gives the script name "init", the identifier js_cocos2dx_Configuration_init and a wrapper
// of Configuration::init.
#define JSB_CONFIGURATION_MEMBER(F, name) F(#name, js_cocos2dx_Configuration_##name, (Method<&Configuration::name>))

// The last two rows are written out because the helper cannot express them. "dumpInfo" is the
// script name of the engine's "getInfo", so its names differ. "getValue" also hands its wrapper
// Value::Null for the fallback argument a script leaves out: default arguments are not part of a
// function's type, so they are lost when it is reached by address.
#define JSB_CONFIGURATION_FUNCTIONS(F)                                                                              \
    JSB_CONFIGURATION_MEMBER(F, supportsPVRTC) JSB_CONFIGURATION_MEMBER(F, supportsETC)                                   \
    JSB_CONFIGURATION_MEMBER(F, supportsS3TC) JSB_CONFIGURATION_MEMBER(F, supportsATITC)                                  \
    JSB_CONFIGURATION_MEMBER(F, supportsNPOT) JSB_CONFIGURATION_MEMBER(F, supportsBGRA8888)                               \
    JSB_CONFIGURATION_MEMBER(F, supportsDiscardFramebuffer) JSB_CONFIGURATION_MEMBER(F, supportsShareableVAO)             \
    JSB_CONFIGURATION_MEMBER(F, getMaxTextureSize) JSB_CONFIGURATION_MEMBER(F, getMaxModelviewStackDepth)                 \
    JSB_CONFIGURATION_MEMBER(F, getMaxTextureUnits) JSB_CONFIGURATION_MEMBER(F, getMaxSupportDirLightInShader)            \
    JSB_CONFIGURATION_MEMBER(F, getMaxSupportPointLightInShader)                                                       \
    JSB_CONFIGURATION_MEMBER(F, getMaxSupportSpotLightInShader) JSB_CONFIGURATION_MEMBER(F, getAnimate3DQuality)          \
    JSB_CONFIGURATION_MEMBER(F, checkForGLExtension) JSB_CONFIGURATION_MEMBER(F, init)                                    \
    JSB_CONFIGURATION_MEMBER(F, gatherGPUInfo) JSB_CONFIGURATION_MEMBER(F, loadConfigFile)                                \
    JSB_CONFIGURATION_MEMBER(F, setValue)                                                                              \
    F("dumpInfo", js_cocos2dx_Configuration_getInfo, (Method<&Configuration::getInfo>))                            \
    F("getValue", js_cocos2dx_Configuration_getValue, (Method<&Configuration::getValue, cocos2d::Value::Null>))

// Both functions act on the one shared configuration, so destroying it from a script affects
// native users of it as well.
#define JSB_CONFIGURATION_STATICS(F)                                                                                \
    F("getInstance", js_cocos2dx_Configuration_getInstance, (Static<&Configuration::getInstance>))                \
    F("destroyInstance", js_cocos2dx_Configuration_destroyInstance, (Static<&Configuration::destroyInstance>))

// Since refusingConstructor is used, "getInstance" is the way for a script to get this object.
JSB_DEFINE_CLASS(js_cocos2dx, Configuration, "Configuration", Configuration, "cocos2d::Configuration", jsb::noParent,
                 refusingConstructor, JSB_CONFIGURATION_FUNCTIONS, JSB_CONFIGURATION_STATICS)
