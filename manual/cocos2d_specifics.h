#pragma once

#include <jsapi.h>

// Publishes the hand-written additions to "cc", its classes, "cc.math",
// "console" and the global object, in one ordered table of rows. A row
// whose class the core registration did not make is skipped.
void cocos2d_specifics_registerAll(JSContext* cx, JS::HandleObject global);

// Evaluates the text in the scope object (file name "(string)", line 1); the
// result, or undefined when it fails (no exception is left pending).
JS::Value evaluateInScope(JSContext* cx, JS::HandleObject scope, const char* source);
// The parent's property of that name as an object; null (reported) when it
// cannot be read or converted.
JSObject* getObjectFromNamespace(JSContext* cx, JS::HandleObject ns, const char* name);

// The lifecycle methods of the Node and Component prototypes, which scripts
// reach from their own overrides: each runs the native method of `this`.
// The host compares an object's methods with them to tell a script's own.
bool nodeOnEnterBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool nodeOnExitBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool nodeOnEnterTransitionDidFinishBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool nodeOnExitTransitionDidStartBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool componentOnEnterBase(JSContext* cx, unsigned argc, JS::Value* vp);
bool componentOnExitBase(JSContext* cx, unsigned argc, JS::Value* vp);

// Reference counting of `this`, on the prototypes of the engine's shared objects.
bool js_cocos2dx_retain(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_release(JSContext* cx, unsigned argc, JS::Value* vp);
// A full collection of the script heap.
bool js_cocos2dx_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp);

// "console.log": the text through the engine's log, without a prefix.
bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp);

// The node, layer and scene natives that replace or join the generated ones.
bool js_cocos2dx_CCNode_setAnchorPoint(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCNode_setContentSize(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCNode_setPosition(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCNode_setColor(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_NodeGrid_setGrid(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCNode_convertToWorldSpace(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCNode_convertToWorldSpaceAR(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_Node_setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCLayer_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCScene_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCLayerMultiplex_create(JSContext* cx, unsigned argc, JS::Value* vp);
// Whether the sprite has its texture.
bool js_cocos2dx_CCSprite_textureLoaded(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_SpriteBatchNode_getDescendants(JSContext* cx, unsigned argc, JS::Value* vp);

// The camera's unprojection and frustum test.
bool js_cocos2dx_Camera_unproject(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_Camera_isVisibleInFrustum(JSContext* cx, unsigned argc, JS::Value* vp);

// "PlistParser.getInstance" and "PlistParser.prototype.parse".
bool js_PlistParser_getInstance(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_PlistParser_parse(JSContext* cx, unsigned argc, JS::Value* vp);
// A tile layer's flip bits at a position and a copy of its tile array.
bool js_cocos2dx_CCTMXLayer_getTileFlagsAt(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCTMXLayer_getTiles(JSContext* cx, unsigned argc, JS::Value* vp);

// The menu natives: item, toggle and menu creation with script callbacks,
// row and column layouts, and an item's callback.
bool js_cocos2dx_CCMenuItem_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenuItemLabel_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenuItemFont_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenuItemAtlasFont_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenuItemSprite_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenuItemToggle_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenu_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenu_alignItemsInColumns(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCMenu_alignItemsInRows(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_MenuItem_setCallback(JSContext* cx, unsigned argc, JS::Value* vp);

// The script class "EventKeyboard" (made again on each registration) and
// the touch list of "EventTouch".
void registerEventKeyboardClass(JSContext* cx, JS::HandleObject cc);
bool js_cocos2dx_EventKeyboard_constructor(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_EventTouch_getTouches(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_EventTouch_setTouches(JSContext* cx, unsigned argc, JS::Value* vp);

// The file-utility natives that replace or join the generated ones.
bool js_cocos2dx_CCFileUtils_setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCFileUtils_setSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCFileUtils_getSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCFileUtils_getSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_CCFileUtils_getDataFromFile(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_FileUtils_createDictionaryWithContentsOfFile(JSContext* cx, unsigned argc, JS::Value* vp);

// Scheduling of script functions on nodes and schedulers.
#define JSB_SCHEDULE_NATIVES(F)                                                                                 \
    F(js_CCNode_schedule) F(js_CCNode_scheduleOnce) F(js_CCNode_unschedule)                                   \
    F(js_cocos2dx_CCNode_scheduleUpdate) F(js_cocos2dx_CCNode_scheduleUpdateWithPriority)                     \
    F(js_cocos2dx_CCNode_unscheduleUpdate) F(js_cocos2dx_CCNode_unscheduleAllCallbacks)                      \
    F(js_cocos2dx_CCNode_pause) F(js_cocos2dx_CCNode_resume) F(js_CCScheduler_schedule)                      \
    F(js_CCScheduler_scheduleCallbackForTarget) F(js_CCScheduler_scheduleUpdateForTarget)                     \
    F(js_CCScheduler_unscheduleCallbackForTarget) F(js_CCScheduler_unscheduleUpdate)                          \
    F(js_CCScheduler_unscheduleAllForTarget) F(js_CCScheduler_pauseTarget) F(js_CCScheduler_resumeTarget)    \
    F(js_cocos2dx_CCScheduler_isTargetPaused) F(js_cocos2dx_CCScheduler_unscheduleAll)                       \
    F(js_cocos2dx_CCScheduler_unscheduleAllCallbacksWithMinPriority)

// The point natives of "cc" and the geometry natives of "cc.math".
#define JSB_MATH_NATIVES(F)                                                                                     \
    F(js_cocos2dx_ccpAdd) F(js_cocos2dx_ccpSub) F(js_cocos2dx_ccpNeg) F(js_cocos2dx_ccpMult)                  \
    F(js_cocos2dx_ccpMidpoint) F(js_cocos2dx_ccpDot) F(js_cocos2dx_ccpCross) F(js_cocos2dx_ccpPerp)           \
    F(js_cocos2dx_ccpRPerp) F(js_cocos2dx_ccpProject) F(js_cocos2dx_ccpRotate) F(js_cocos2dx_ccpNormalize)    \
    F(js_cocos2dx_ccpClamp) F(js_cocos2dx_ccpLengthSQ) F(js_cocos2dx_ccpLength) F(js_cocos2dx_ccpDistanceSQ)  \
    F(js_cocos2dx_ccpDistance) F(js_cocos2dx_ccobbGetCorners) F(js_cocos2dx_ccobbIntersects)                 \
    F(js_cocos2dx_ccrayIntersectsObb) F(js_cocos2dx_ccmat4CreateTranslation)                                  \
    F(js_cocos2dx_ccmat4CreateRotation) F(js_cocos2dx_ccmat4Multiply) F(js_cocos2dx_ccmat4MultiplyVec3)      \
    F(js_cocos2dx_ccquatMultiply)

#define JSB_DECLARE_NATIVE(name) bool name(JSContext* cx, unsigned argc, JS::Value* vp);
JSB_MATH_NATIVES(JSB_DECLARE_NATIVE)
JSB_SCHEDULE_NATIVES(JSB_DECLARE_NATIVE)
#undef JSB_DECLARE_NATIVE
