// "ArmatureDataManager": the store of loaded armature files (one instance).
#include "auto/studio/ArmatureBinding.h"

using cocostudio::ArmatureDataManager;
using namespace jsb;

// One word supplies the script name, the end of the wrapper name and the engine member, so the
// three cannot drift apart: getTextureData becomes "getTextureData",
// js_cocos2dx_studio_ArmatureDataManager_getTextureData and &ArmatureDataManager::getTextureData.
// This works for members with a single signature; the bare address of an overloaded member would
// be ambiguous.
#define JSB_ARMATUREDATAMANAGER_METHOD(member, F)                                                                 \
    F(#member, js_cocos2dx_studio_ArmatureDataManager_##member, (Method<&ArmatureDataManager::member>))
// The functions whose third argument (the config file) defaults to "".
#define JSB_ARMATUREDATAMANAGER_ADD(member, F)                                                                    \
    F(#member, js_cocos2dx_studio_ArmatureDataManager_##member,                                                   \
      (Method<&ArmatureDataManager::member, defaults::emptyText>))
// Picks one overload of addArmatureFileInfo by its full signature, since the name alone does not
// say which function is meant.
#define JSB_ARMATUREDATAMANAGER_FILE_INFO(...) Candidate<JSB_MEMBER(ArmatureDataManager, addArmatureFileInfo, __VA_ARGS__)>

// The two forms of addArmatureFileInfo are separate candidates, not one function with defaults:
// one string is the config file alone, three are image, plist and config file, and two strings
// match neither. The functions added with a default accept the shorter call because emptyText is
// spelled out in their binding; a C++ default argument is not part of a member pointer's type and
// would be lost. The config file given there groups the added data, so that removeArmatureFileInfo
// can drop it by that file.
#define JSB_ARMATUREDATAMANAGER_FUNCTIONS(F)                                                                      \
    JSB_ARMATUREDATAMANAGER_ADD(addAnimationData, F)                                                              \
    JSB_ARMATUREDATAMANAGER_ADD(addArmatureData, F)                                                               \
    F("addArmatureFileInfo", js_cocos2dx_studio_ArmatureDataManager_addArmatureFileInfo,                          \
      (Overloaded<JSB_ARMATUREDATAMANAGER_FILE_INFO(void(const std::string&, const std::string&,                  \
                                                         const std::string&)),                                    \
                  JSB_ARMATUREDATAMANAGER_FILE_INFO(void(const std::string&))>))                                  \
    JSB_ARMATUREDATAMANAGER_ADD(addSpriteFrameFromFile, F)                                                        \
    JSB_ARMATUREDATAMANAGER_ADD(addTextureData, F)                                                                \
    JSB_ARMATUREDATAMANAGER_METHOD(getAnimationData, F)                                                           \
    JSB_ARMATUREDATAMANAGER_METHOD(getAnimationDatas, F)                                                          \
    JSB_ARMATUREDATAMANAGER_METHOD(getArmatureData, F)                                                            \
    JSB_ARMATUREDATAMANAGER_METHOD(getArmatureDatas, F)                                                           \
    JSB_ARMATUREDATAMANAGER_METHOD(getTextureData, F)                                                             \
    JSB_ARMATUREDATAMANAGER_METHOD(init, F)                                                                       \
    JSB_ARMATUREDATAMANAGER_METHOD(isAutoLoadSpriteFile, F)                                                       \
    JSB_ARMATUREDATAMANAGER_METHOD(removeAnimationData, F)                                                        \
    JSB_ARMATUREDATAMANAGER_METHOD(removeArmatureData, F)                                                         \
    JSB_ARMATUREDATAMANAGER_METHOD(removeArmatureFileInfo, F)                                                     \
    JSB_ARMATUREDATAMANAGER_METHOD(removeTextureData, F)
// These are called on the class itself, without an object. After destroyInstance the next
// getInstance makes a new store, so armature files loaded before have to be added again.
#define JSB_ARMATUREDATAMANAGER_STATICS(F)                                                                        \
    F("destroyInstance", js_cocos2dx_studio_ArmatureDataManager_destroyInstance,                                  \
      (Static<&ArmatureDataManager::destroyInstance>))                                                            \
    F("getInstance", js_cocos2dx_studio_ArmatureDataManager_getInstance, (Static<&ArmatureDataManager::getInstance>))

// The third argument holds the functions called on the instance, the fourth those called on the
// class; an entry moved between the tables also needs the other binding, Method or Static.
JSB_STUDIO_REFUSING_CLASS(ArmatureDataManager, "ArmatureDataManager", jsb::noParent,
                          JSB_ARMATUREDATAMANAGER_FUNCTIONS, JSB_ARMATUREDATAMANAGER_STATICS)
