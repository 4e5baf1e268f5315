// "ActionManager" (the engine's ActionManagerEx): the singleton that keeps
// the UI actions of scene-editor files by file and action name.
#include "auto/studio/StudioClasses.h"

#include "actions/ActionInstant.h"
#include "studio/ActionManagerEx.h"

using cocostudio::ActionManagerEx;
using cocostudio::ActionObject;
using namespace jsb;

// Publishes the action manager to scripts through two macro tables, one for calls on the object
// and one for calls on the class, which the class macro at the end turns into code. A script gets
// the object from getInstance and then looks up, plays or stops actions on it. The helper below
// uses one token for the script name, the native function's suffix and the member, so renaming the
// member renames the script function too.
#define JSB_STUDIO_ACTIONMANAGEREX_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ActionManagerEx_##member, (Method<&ActionManagerEx::member>))

// The playActionByName overloads differ in count: two strings start the action alone, and a third
// argument supplies the CallFunc, whose type comes from ActionInstant.h. initWithBinary is served
// by a refusal type, not by a Method over the member.
#define JSB_STUDIO_ACTIONMANAGEREX_FUNCTIONS(F)                                                                   \
    JSB_STUDIO_ACTIONMANAGEREX_METHOD(stopActionByName, F)                                                        \
    JSB_STUDIO_ACTIONMANAGEREX_METHOD(getActionByName, F)                                                         \
    F("initWithBinary", js_cocos2dx_studio_ActionManagerEx_initWithBinary,                                        \
      (BinaryReaderRefusal<ActionManagerEx, 4, true, 1, 2>))                                                      \
    F("playActionByName", js_cocos2dx_studio_ActionManagerEx_playActionByName,                                    \
      (Overloaded<Candidate<JSB_MEMBER(ActionManagerEx, playActionByName,                                         \
                                       ActionObject*(const char*, const char*, cocos2d::CallFunc*))>,             \
                  Candidate<JSB_MEMBER(ActionManagerEx, playActionByName,                                         \
                                       ActionObject*(const char*, const char*))>>))                               \
    JSB_STUDIO_ACTIONMANAGEREX_METHOD(releaseActions, F)

#define JSB_STUDIO_ACTIONMANAGEREX_STATICS(F)                                                                     \
    F("destroyInstance", js_cocos2dx_studio_ActionManagerEx_destroyInstance,                                      \
      (Static<&ActionManagerEx::destroyInstance>))                                                                \
    F("getInstance", js_cocos2dx_studio_ActionManagerEx_getInstance, (Static<&ActionManagerEx::getInstance>))

// The C++ class and its script name differ here, so the name is passed as a separate argument.
JSB_STUDIO_REFUSING_CLASS(ActionManagerEx, "ActionManager", jsb::noParent, JSB_STUDIO_ACTIONMANAGEREX_FUNCTIONS,
                          JSB_STUDIO_ACTIONMANAGEREX_STATICS)
