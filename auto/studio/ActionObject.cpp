// "ActionObject": one UI action of a scene-editor file, played on its nodes.
// Its action nodes have no script class, so no script object stands for one.
#include "auto/studio/StudioClasses.h"

#include "actions/ActionInstant.h"
#include "studio/ActionObject.h"

using cocostudio::ActionObject;
using namespace jsb;

// Publishes a single UI action to scripts: its name, timing and loop settings, its playback, and
// the nodes it drives. The rows are gathered in one macro table, and the class macro on the last
// line expands it into the native functions and the class. Most rows come from the helper below,
// which takes parameter and return types from the member pointer, so a changed C++ signature
// changes what the script call accepts without an edit here.
#define JSB_STUDIO_ACTIONOBJECT_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ActionObject_##member, (Method<&ActionObject::member>))

// play has two overloads, so its row spells out both signatures; a plain `&ActionObject::play`
// would be ambiguous. The count separates them: `play()` matches the version without parameters
// and `play(callback)` the one that takes a CallFunc. initWithBinary does not use a Method over
// the member but a refusal type, whose template arguments differ from those in the ActionManagerEx
// table, so the two rows cannot be copied from one another.
#define JSB_STUDIO_ACTIONOBJECT_FUNCTIONS(F)                                                                      \
    JSB_STUDIO_ACTIONOBJECT_METHOD(setCurrentTime, F)                                                             \
    JSB_STUDIO_ACTIONOBJECT_METHOD(pause, F)                                                                      \
    JSB_STUDIO_ACTIONOBJECT_METHOD(setName, F)                                                                    \
    JSB_STUDIO_ACTIONOBJECT_METHOD(setUnitTime, F)                                                                \
    JSB_STUDIO_ACTIONOBJECT_METHOD(getTotalTime, F)                                                               \
    JSB_STUDIO_ACTIONOBJECT_METHOD(getName, F)                                                                    \
    JSB_STUDIO_ACTIONOBJECT_METHOD(stop, F)                                                                       \
    F("play", js_cocos2dx_studio_ActionObject_play,                                                               \
      (Overloaded<Candidate<JSB_MEMBER(ActionObject, play, void(cocos2d::CallFunc*))>,                            \
                  Candidate<JSB_MEMBER(ActionObject, play, void())>>))                                            \
    JSB_STUDIO_ACTIONOBJECT_METHOD(getCurrentTime, F)                                                             \
    JSB_STUDIO_ACTIONOBJECT_METHOD(removeActionNode, F)                                                           \
    JSB_STUDIO_ACTIONOBJECT_METHOD(getLoop, F)                                                                    \
    F("initWithBinary", js_cocos2dx_studio_ActionObject_initWithBinary,                                           \
      (BinaryReaderRefusal<ActionObject, 3, false, 0, 2>))                                                        \
    JSB_STUDIO_ACTIONOBJECT_METHOD(addActionNode, F)                                                              \
    JSB_STUDIO_ACTIONOBJECT_METHOD(getUnitTime, F)                                                                \
    JSB_STUDIO_ACTIONOBJECT_METHOD(isPlaying, F)                                                                  \
    JSB_STUDIO_ACTIONOBJECT_METHOD(updateToFrameByTime, F)                                                        \
    JSB_STUDIO_ACTIONOBJECT_METHOD(setLoop, F)                                                                    \
    JSB_STUDIO_ACTIONOBJECT_METHOD(simulationActionUpdate, F)

// JSB_NO_FUNCTIONS fills the place of the statics table, so this class declares no create function
// of its own, and jsb::noParent means that it inherits from no other script class.
JSB_STUDIO_COCOSTUDIO_CLASS(ActionObject, jsb::noParent, JSB_STUDIO_ACTIONOBJECT_FUNCTIONS, JSB_NO_FUNCTIONS)
