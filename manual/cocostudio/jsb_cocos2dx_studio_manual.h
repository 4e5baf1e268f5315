#pragma once

#include "studio/ActionTimeline.h"

#include <jsapi.h>

// Publishes the hand-written studio functions on the generated unit's
// prototypes (so it runs after jsb_cocos2dx_studio_auto_registerAll).
void jsb_cocos2dx_studio_manual_registerAll(JSContext* cx, JS::HandleObject global);

// A frame's easing parameters as an array of numbers, and set from one.
bool js_cocos2dx_studio_Frame_getEasingParams(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_cocos2dx_studio_Frame_setEasingParams(JSContext* cx, unsigned argc, JS::Value* vp);

// A named range of an ActionTimeline as scripts give it: an object whose
// "name" converts as a string (a number gives its text) and whose
// "startIndex" and "endIndex" convert as numbers (not NaN), each truncated
// toward zero and stored as the int32 store gives it. False, with the record
// left as it was, for any other value.
bool jsval_to_AnimationInfo(JSContext* cx, JS::HandleValue value, cocostudio::timeline::AnimationInfo* out);
// A new plain object with "name", "startIndex" and "endIndex" (enumerable,
// permanent, writable); null when it cannot be made.
JS::Value jsval_from_AnimationInfo(JSContext* cx, const cocostudio::timeline::AnimationInfo& info);

// The converters by type, as the generated wrappers pick them.
namespace cocostudio {
namespace timeline {

inline bool jsval_to(JSContext* cx, JS::HandleValue value, AnimationInfo* out) {
    return jsval_to_AnimationInfo(cx, value, out);
}
inline JS::Value jsval_from(JSContext* cx, const AnimationInfo& info) { return jsval_from_AnimationInfo(cx, info); }

} // namespace timeline
} // namespace cocostudio
