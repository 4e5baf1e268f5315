// The scene transitions: "TransitionScene", "TransitionSceneOriented", the
// interface "TransitionEaseScene" and the kinds under them.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TransitionClasses.h"

#include "2d/TransitionsFlip.h"
#include "2d/TransitionsGrid.h"
#include "2d/TransitionsMotion.h"
#include "2d/TransitionsTexture.h"
#include "actions/ActionInterval.h"

namespace {

// Publishes the scene transitions to scripts as a tree of classes under Scene. Row macros describe
// the functions, JSB_TRANSITION turns a class name, a parent and a row macro into constructor,
// prototype table and create, and the register function at the end installs the classes. A script
// class has one parent here, so the second native base, TransitionEaseScene, is published apart
// and its function is repeated in the families that ease. A script subclass may stand for a plain
// TransitionScene, which is why the rows of the kinds go through OwnClassOnly.
constexpr char js_cocos2dx_TransitionScene_rootName[] = "cocos2d::TransitionScene";

using cocos2d::ActionInterval;
using cocos2d::Color3B;
using cocos2d::Scene;
using cocos2d::Size;
using cocos2d::TransitionEaseScene;
using cocos2d::TransitionScene;
using namespace jsb;
using Orientation = TransitionScene::Orientation;

// The interface is a second base: it is reached from the object by a
// checked cast, never by reading the object as the interface.
ActionInterval* easeThroughInterface(cocos2d::Ref* self, ActionInterval* action) {
    // Ref and TransitionEaseScene are unrelated bases of the same object, so only a run-time cast
    // can cross between them: static_cast would not compile, and reading the pointer as the
    // interface would use the wrong address. The result is used at once, so self has to implement
    // the interface; the row that binds this function asks for that through OwnClassOnly.
    return dynamic_cast<TransitionEaseScene*>(self)->easeActionWithAction(action);
}

} // namespace

// A function of a kind that a script subclass's object reaches only while
// it stands for a native of that kind ("ctor" ties a plain TransitionScene).
#define JSB_OWN_METHOD(Class, member, F)                                                                           \
    F(#member, js_cocos2dx_##Class##_##member,                                                                      \
      (OwnClassOnly<cocos2d::Class, Method<&cocos2d::Class::member>>))
// The row is repeated per family because TransitionEaseScene's table is in no transition's
// prototype chain; without it easeActionWithAction would not be found on, say, a
// TransitionMoveInL.
#define JSB_EASE_ROW(Class, F) JSB_OWN_METHOD(Class, easeActionWithAction, F)
// Takes the address of create without a signature, so it suits classes with a single create.
// TransitionFade and the flips have two forms and use StaticOverloaded instead.
#define JSB_CREATE_ROW(Class, F) F("create", js_cocos2dx_##Class##_create, (jsb::Static<&cocos2d::Class::create>))

// The ctor row is the only one among the transitions, and the kinds inherit it. A script subclass
// of TransitionMoveInL that calls ctor therefore gets a plain TransitionScene as its native;
// getDuration and finish work on it, while action and easeActionWithAction are held back by
// OwnClassOnly.
#define JSB_TRANSITION_SCENE_FUNCTIONS(F)                                                                          \
    F("initWithDuration", js_cocos2dx_TransitionScene_initWithDuration,                                            \
      (Method<JSB_MEMBER(TransitionScene, initWithDuration, bool(float, Scene*))>))                                 \
    F("getInScene", js_cocos2dx_TransitionScene_getInScene, (Method<&TransitionScene::getInScene>))               \
    F("getDuration", js_cocos2dx_TransitionScene_getDuration, (Method<&TransitionScene::getDuration>))            \
    F("finish", js_cocos2dx_TransitionScene_finish, (Method<&TransitionScene::finish>))                           \
    F("hideOutShowIn", js_cocos2dx_TransitionScene_hideOutShowIn, (Method<&TransitionScene::hideOutShowIn>))      \
    F("ctor", js_cocos2dx_TransitionScene_ctor, (CtorMethod<TransitionScene, js_cocos2dx_TransitionScene_rootName>))
#define JSB_TRANSITION_SCENE_STATICS(F) JSB_CREATE_ROW(TransitionScene, F)

// Takes three arguments and lies nearer in the prototype chain than TransitionScene's two-argument
// row, so on an oriented scene or a flip the name initWithDuration finds this one, and the
// orientation has to be given.
#define JSB_TRANSITION_SCENE_ORIENTED_FUNCTIONS(F)                                                                 \
    F("initWithDuration", js_cocos2dx_TransitionSceneOriented_initWithDuration,                                    \
      (Method<JSB_MEMBER(cocos2d::TransitionSceneOriented, initWithDuration, bool(float, Scene*, Orientation))>))
#define JSB_TRANSITION_SCENE_ORIENTED_STATICS(F) JSB_CREATE_ROW(TransitionSceneOriented, F)

// Binds the local function and not the member itself, since the object arrives as a Ref and needs
// the cast. Scripts cannot build the interface, which is defined with refusingConstructor.
#define JSB_TRANSITION_EASE_SCENE_FUNCTIONS(F)                                                                     \
    F("easeActionWithAction", js_cocos2dx_TransitionEaseScene_easeActionWithAction,                                \
      (OwnClassOnly<TransitionEaseScene, Method<&easeThroughInterface>>))

// A script lookup stops at the first initWithDuration it meets, so this row has to offer the
// base's (duration, scene) form as well as its own with a colour. initWithDuration(1, scene) fits
// the first candidate, and initWithDuration(1, scene, color) the second. OwnClassOnly encloses the
// whole list, so the native is checked for both forms.
#define JSB_TRANSITION_FADE_FUNCTIONS(F)                                                                           \
    F("initWithDuration", js_cocos2dx_TransitionFade_initWithDuration,                                             \
      (OwnClassOnly<cocos2d::TransitionFade,                                                                        \
                    Overloaded<Candidate<JSB_MEMBER(cocos2d::TransitionFade, initWithDuration, bool(float, Scene*))>, \
                               Candidate<JSB_MEMBER(cocos2d::TransitionFade, initWithDuration,                     \
                                                    bool(float, Scene*, const Color3B&))>>>))
#define JSB_TRANSITION_FADE_STATICS(F)                                                                             \
    F("create", js_cocos2dx_TransitionFade_create,                                                                 \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(cocos2d::TransitionFade, create, cocos2d::TransitionFade*(float, Scene*))>,   \
          Candidate<JSB_STATIC_MEMBER(cocos2d::TransitionFade, create,                                             \
                                      cocos2d::TransitionFade*(float, Scene*, const Color3B&))>>))

// TransitionFadeBL, TransitionFadeDown and TransitionFadeUp have no rows of their own and find
// these through their parent's prototype. The two rows stand side by side with no comma, since
// each expands to its own F(...) call.
#define JSB_TRANSITION_FADE_TR_FUNCTIONS(F)                                                                        \
    JSB_EASE_ROW(TransitionFadeTR, F) JSB_OWN_METHOD(TransitionFadeTR, actionWithSize, F)
// For the families that show both an action and easing: TransitionMoveInL, TransitionSlideInL and
// TransitionSplitCols. Here action is a member name, which JSB_OWN_METHOD both pastes into the
// callback's name and turns into the script name.
#define JSB_ACTION_AND_EASE(Class, F) JSB_OWN_METHOD(Class, action, F) JSB_EASE_ROW(Class, F)
// Serves the B, R and T directions too, whose tables are empty and whose parent is
// TransitionMoveInL.
#define JSB_TRANSITION_MOVE_IN_L_FUNCTIONS(F) JSB_ACTION_AND_EASE(TransitionMoveInL, F)
#define JSB_TRANSITION_SLIDE_IN_L_FUNCTIONS(F) JSB_ACTION_AND_EASE(TransitionSlideInL, F)
#define JSB_TRANSITION_SPLIT_COLS_FUNCTIONS(F) JSB_ACTION_AND_EASE(TransitionSplitCols, F)
// Easing is the only function of its own that this kind shows; the rest comes from
// TransitionScene.
#define JSB_TRANSITION_TURN_OFF_TILES_FUNCTIONS(F) JSB_EASE_ROW(TransitionTurnOffTiles, F)
#define JSB_TRANSITION_SHRINK_GROW_FUNCTIONS(F) JSB_EASE_ROW(TransitionShrinkGrow, F)
// The page turn's three-argument "initWithDuration" hides the base's.
#define JSB_TRANSITION_PAGE_TURN_FUNCTIONS(F)                                                                      \
    JSB_OWN_METHOD(TransitionPageTurn, actionWithSize, F)                                                          \
    F("initWithDuration", js_cocos2dx_TransitionPageTurn_initWithDuration,                                         \
      (OwnClassOnly<cocos2d::TransitionPageTurn,                                                                   \
                    Method<JSB_MEMBER(cocos2d::TransitionPageTurn, initWithDuration, bool(float, Scene*, bool))>>))

// A flip's "create": (duration, scene), then (duration, scene, orientation).
#define JSB_FLIP_CREATE(Class, F)                                                                                  \
    F("create", js_cocos2dx_##Class##_create,                                                                      \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(cocos2d::Class, create, cocos2d::Class*(float, Scene*))>,                    \
          Candidate<JSB_STATIC_MEMBER(cocos2d::Class, create, cocos2d::Class*(float, Scene*, Orientation))>>))
// These wrappers exist for their names: JSB_TRANSITION forms JSB_CREATE_ plus the class name, so
// JSB_TRANSITION(TransitionFlipX, ...) picks up this one. They give the flips both the two and
// three argument create; a flip left to JSB_CREATE_ROW would have no way to say which overload it
// means.
#define JSB_CREATE_TransitionFlipX(F) JSB_FLIP_CREATE(TransitionFlipX, F)
#define JSB_CREATE_TransitionFlipY(F) JSB_FLIP_CREATE(TransitionFlipY, F)
#define JSB_CREATE_TransitionFlipAngular(F) JSB_FLIP_CREATE(TransitionFlipAngular, F)
#define JSB_CREATE_TransitionZoomFlipX(F) JSB_FLIP_CREATE(TransitionZoomFlipX, F)
#define JSB_CREATE_TransitionZoomFlipY(F) JSB_FLIP_CREATE(TransitionZoomFlipY, F)
#define JSB_CREATE_TransitionZoomFlipAngular(F) JSB_FLIP_CREATE(TransitionZoomFlipAngular, F)

// A kind: its script constructor, its prototype table and its "create".
#define JSB_TRANSITION(Class, Parent, FUNCTIONS)                                                                   \
    constexpr char js_cocos2dx_##Class##_rootName[] = "cocos2d::" #Class;                                          \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Class, cocos2d::Class)                                                     \
    JSB_DEFINE_CLASS(js_cocos2dx, Class, #Class, cocos2d::Class, "cocos2d::" #Class, js_cocos2dx_##Parent##_prototype, \
                     js_cocos2dx_##Class##_constructor, FUNCTIONS, JSB_CREATE_##Class)
// From here to TransitionShrinkGrow one macro per kind answers the JSB_CREATE_ name formed in
// JSB_TRANSITION. A new kind needs an entry here, a JSB_TRANSITION line below and a place in the
// class list. Without the entry the pasted name stays undefined and the file does not compile;
// without the place in the list the class is defined but not registered here.
#define JSB_CREATE_TransitionFade(F) JSB_TRANSITION_FADE_STATICS(F)
#define JSB_CREATE_TransitionCrossFade(F) JSB_CREATE_ROW(TransitionCrossFade, F)
#define JSB_CREATE_TransitionProgress(F) JSB_CREATE_ROW(TransitionProgress, F)
#define JSB_CREATE_TransitionProgressHorizontal(F) JSB_CREATE_ROW(TransitionProgressHorizontal, F)
#define JSB_CREATE_TransitionProgressVertical(F) JSB_CREATE_ROW(TransitionProgressVertical, F)
#define JSB_CREATE_TransitionProgressInOut(F) JSB_CREATE_ROW(TransitionProgressInOut, F)
#define JSB_CREATE_TransitionProgressOutIn(F) JSB_CREATE_ROW(TransitionProgressOutIn, F)
#define JSB_CREATE_TransitionProgressRadialCCW(F) JSB_CREATE_ROW(TransitionProgressRadialCCW, F)
#define JSB_CREATE_TransitionProgressRadialCW(F) JSB_CREATE_ROW(TransitionProgressRadialCW, F)
#define JSB_CREATE_TransitionFadeTR(F) JSB_CREATE_ROW(TransitionFadeTR, F)
#define JSB_CREATE_TransitionFadeBL(F) JSB_CREATE_ROW(TransitionFadeBL, F)
#define JSB_CREATE_TransitionFadeDown(F) JSB_CREATE_ROW(TransitionFadeDown, F)
#define JSB_CREATE_TransitionFadeUp(F) JSB_CREATE_ROW(TransitionFadeUp, F)
#define JSB_CREATE_TransitionMoveInL(F) JSB_CREATE_ROW(TransitionMoveInL, F)
#define JSB_CREATE_TransitionMoveInB(F) JSB_CREATE_ROW(TransitionMoveInB, F)
#define JSB_CREATE_TransitionMoveInR(F) JSB_CREATE_ROW(TransitionMoveInR, F)
#define JSB_CREATE_TransitionMoveInT(F) JSB_CREATE_ROW(TransitionMoveInT, F)
#define JSB_CREATE_TransitionSlideInL(F) JSB_CREATE_ROW(TransitionSlideInL, F)
#define JSB_CREATE_TransitionSlideInB(F) JSB_CREATE_ROW(TransitionSlideInB, F)
#define JSB_CREATE_TransitionSlideInR(F) JSB_CREATE_ROW(TransitionSlideInR, F)
#define JSB_CREATE_TransitionSlideInT(F) JSB_CREATE_ROW(TransitionSlideInT, F)
#define JSB_CREATE_TransitionPageTurn(F) JSB_CREATE_ROW(TransitionPageTurn, F)
#define JSB_CREATE_TransitionSplitCols(F) JSB_CREATE_ROW(TransitionSplitCols, F)
#define JSB_CREATE_TransitionSplitRows(F) JSB_CREATE_ROW(TransitionSplitRows, F)
#define JSB_CREATE_TransitionTurnOffTiles(F) JSB_CREATE_ROW(TransitionTurnOffTiles, F)
#define JSB_CREATE_TransitionJumpZoom(F) JSB_CREATE_ROW(TransitionJumpZoom, F)
#define JSB_CREATE_TransitionRotoZoom(F) JSB_CREATE_ROW(TransitionRotoZoom, F)
#define JSB_CREATE_TransitionShrinkGrow(F) JSB_CREATE_ROW(TransitionShrinkGrow, F)

// Parents come before children from here down: this class before the kinds,
// TransitionSceneOriented before the flips, and TransitionFadeTR, TransitionMoveInL,
// TransitionSlideInL, TransitionSplitCols and TransitionProgress before theirs, since a child's
// definition names its parent's prototype.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TransitionScene, TransitionScene)
JSB_DEFINE_CLASS(js_cocos2dx, TransitionScene, "TransitionScene", TransitionScene, "cocos2d::TransitionScene",
                 js_cocos2dx_Scene_prototype, js_cocos2dx_TransitionScene_constructor, JSB_TRANSITION_SCENE_FUNCTIONS,
                 JSB_TRANSITION_SCENE_STATICS)
constexpr char js_cocos2dx_TransitionSceneOriented_rootName[] = "cocos2d::TransitionSceneOriented";
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TransitionSceneOriented, cocos2d::TransitionSceneOriented)
JSB_DEFINE_CLASS(js_cocos2dx, TransitionSceneOriented, "TransitionSceneOriented", cocos2d::TransitionSceneOriented,
                 "cocos2d::TransitionSceneOriented", js_cocos2dx_TransitionScene_prototype,
                 js_cocos2dx_TransitionSceneOriented_constructor, JSB_TRANSITION_SCENE_ORIENTED_FUNCTIONS,
                 JSB_TRANSITION_SCENE_ORIENTED_STATICS)
JSB_DEFINE_CLASS(js_cocos2dx, TransitionEaseScene, "TransitionEaseScene", TransitionEaseScene,
                 "cocos2d::TransitionEaseScene", jsb::noParent, refusingConstructor,
                 JSB_TRANSITION_EASE_SCENE_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionFade, TransitionScene, JSB_TRANSITION_FADE_FUNCTIONS)
JSB_TRANSITION(TransitionCrossFade, TransitionScene, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionFadeTR, TransitionScene, JSB_TRANSITION_FADE_TR_FUNCTIONS)
JSB_TRANSITION(TransitionFadeBL, TransitionFadeTR, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionFadeDown, TransitionFadeTR, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionFadeUp, TransitionFadeTR, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionFlipX, TransitionSceneOriented, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionFlipY, TransitionSceneOriented, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionFlipAngular, TransitionSceneOriented, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionZoomFlipX, TransitionSceneOriented, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionZoomFlipY, TransitionSceneOriented, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionZoomFlipAngular, TransitionSceneOriented, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionMoveInL, TransitionScene, JSB_TRANSITION_MOVE_IN_L_FUNCTIONS)
JSB_TRANSITION(TransitionMoveInB, TransitionMoveInL, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionMoveInR, TransitionMoveInL, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionMoveInT, TransitionMoveInL, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionSlideInL, TransitionScene, JSB_TRANSITION_SLIDE_IN_L_FUNCTIONS)
JSB_TRANSITION(TransitionSlideInB, TransitionSlideInL, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionSlideInR, TransitionSlideInL, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionSlideInT, TransitionSlideInL, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionPageTurn, TransitionScene, JSB_TRANSITION_PAGE_TURN_FUNCTIONS)
JSB_TRANSITION(TransitionSplitCols, TransitionScene, JSB_TRANSITION_SPLIT_COLS_FUNCTIONS)
JSB_TRANSITION(TransitionSplitRows, TransitionSplitCols, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionTurnOffTiles, TransitionScene, JSB_TRANSITION_TURN_OFF_TILES_FUNCTIONS)
JSB_TRANSITION(TransitionJumpZoom, TransitionScene, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionRotoZoom, TransitionScene, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionShrinkGrow, TransitionScene, JSB_TRANSITION_SHRINK_GROW_FUNCTIONS)
JSB_TRANSITION(TransitionProgress, TransitionScene, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionProgressHorizontal, TransitionProgress, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionProgressVertical, TransitionProgress, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionProgressInOut, TransitionProgress, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionProgressOutIn, TransitionProgress, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionProgressRadialCCW, TransitionProgress, JSB_NO_FUNCTIONS)
JSB_TRANSITION(TransitionProgressRadialCW, TransitionProgress, JSB_NO_FUNCTIONS)

#define JSB_REGISTER_TRANSITION_CLASS(Class) js_cocos2dx_##Class##_register(cx, ns);

void js_cocos2dx_transitions_register(JSContext* cx, JS::HandleObject ns) {
    // Expands to one register call per class in the list, in list order. The helper macro uses the
    // names cx and ns as they stand, so renaming either parameter breaks the expansion. A class
    // hangs on its parent's prototype, so a parent belongs ahead of its children in the list, and
    // Scene has to be registered before this function runs.
    JSB_TRANSITION_CLASS_LIST(JSB_REGISTER_TRANSITION_CLASS)
}
