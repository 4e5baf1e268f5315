#pragma once

// The hand-written skeletal-animation unit: lookups and track calls on the
// skeleton classes of "sp", and the converters that give scripts plain-object
// snapshots of the runtime's records.

#include <jsapi.h>

namespace spine {
struct spAnimation;
struct spAnimationState;
struct spAttachment;
struct spBone;
struct spBoneData;
struct spEvent;
struct spEventData;
struct spSkeleton;
struct spSlot;
struct spSlotData;
struct spTimeline;
struct spTrackEntry;

// The script value of an event handed to a listener (found by the binding
// frame's callback arguments through the record's namespace).
JS::Value resultValue(JSContext* cx, spEvent* event);
} // namespace spine

// Publishes the hand-written skeletal-animation functions.
void jsb_cocos2dx_spine_manual_registerAll(JSContext* cx, JS::HandleObject global);

// Each gives a new plain object of the record's fields (null when it cannot
// be made); the record must not be null.
JS::Value jsval_from_SpineSkeleton(JSContext* cx, spine::spSkeleton* skeleton);
JS::Value jsval_from_SpineBone(JSContext* cx, spine::spBone* bone);
JS::Value jsval_from_SpineBoneData(JSContext* cx, spine::spBoneData* data);
JS::Value jsval_from_SpineSlot(JSContext* cx, spine::spSlot* slot);
JS::Value jsval_from_SpineSlotData(JSContext* cx, spine::spSlotData* data);
JS::Value jsval_from_SpineAttachment(JSContext* cx, spine::spAttachment* attachment);
JS::Value jsval_from_SpineAnimation(JSContext* cx, spine::spAnimation* animation);
JS::Value jsval_from_SpineTimeline(JSContext* cx, spine::spTimeline* timeline);
JS::Value jsval_from_SpineAnimationState(JSContext* cx, spine::spAnimationState* state);
// Entries that lead back to one another are converted once each: a repeat
// is left out (undefined).
JS::Value jsval_from_SpineTrackEntry(JSContext* cx, spine::spTrackEntry* entry);
JS::Value jsval_from_SpineEvent(JSContext* cx, spine::spEvent* event);
JS::Value jsval_from_SpineEventData(JSContext* cx, spine::spEventData* data);
