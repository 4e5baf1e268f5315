/*
 * Gives scripts lookups, debug switches and track calls on the skeleton prototypes, and turns the
 * runtime's records into plain objects. A native resolves its receiver, then checks the argument
 * count, then converts the arguments and calls the runtime; a failure at one of these steps is
 * reported and returns false, while a record that is not found gives null and success. The
 * converters copy fields at the moment of the call and call one another for nested records, so
 * what a script writes to a result does not reach the runtime.
 */
#include "jsb_cocos2dx_spine_manual.h"

#include "BindingArguments.h"
#include "BindingReport.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_spine_auto.h"
#include "js_manual_conversions.h"

#include "spine/SkeletonAnimation.h"
#include "FailedCalls.h"

#include <js/Conversions.h>

#include <optional>
#include <set>
#include <string>

namespace {

constexpr char unitSourcePath[] = "..\\manual\\spine\\jsb_cocos2dx_spine_manual.cpp";

using spine::SkeletonAnimation;
using spine::SkeletonRenderer;

// A plain object filled property by property (enumerable, permanent); any
// failure makes the whole result null.
class SpineRecordObject {
public:
    // The object is held by a JS::Rooted, so instances belong on the stack, and the object stays
    // alive while nested converters allocate. ok_ is declared after object_ because it is
    // initialised from it.
    explicit SpineRecordObject(JSContext* cx) : cx_(cx), object_(cx, JS_NewPlainObject(cx)), ok_(object_ != nullptr) {}

    SpineRecordObject& value(const char* name, JS::HandleValue value) {
        // Once ok_ is false no further property is defined, so a null object never reaches
        // JS_DefineProperty. Callers can chain without checking each step and learn of the failure
        // from result().
        ok_ = ok_ && JS_DefineProperty(cx_, object_, name, value, JSPROP_ENUMERATE | JSPROP_PERMANENT);
        return *this;
    }
    SpineRecordObject& number(const char* name, double number) {
        // JS::Value can keep its type tags in NaN bit patterns, so a NaN from the runtime has to
        // be made canonical before it is boxed.
        JS::RootedValue held(cx_, JS::CanonicalizedDoubleValue(number));
        return value(name, held);
    }
    SpineRecordObject& integer(const char* name, int number) {
        JS::RootedValue held(cx_, jsval_from_int32_t(cx_, number));
        return value(name, held);
    }
    SpineRecordObject& text(const char* name, const std::string& text) {
        JS::RootedValue held(cx_, jsval_from_c_string(cx_, text.c_str()));
        return value(name, held);
    }
    SpineRecordObject& text(const char* name, const std::optional<std::string>& text) {
        // An absent text becomes null, which a script can tell from an empty string.
        if (!text) {
            JS::RootedValue held(cx_, JS::NullValue());
            return value(name, held);
        }
        return this->text(name, *text);
    }
    SpineRecordObject& record(const char* name, JS::Value converted) {
        // The value arrives unrooted and is rooted here first, because defining a property can
        // allocate and start a collection. A null from a nested converter is stored like any other
        // value and does not clear ok_.
        JS::RootedValue held(cx_, converted);
        return value(name, held);
    }
    // The returned value is no longer rooted once this object is gone, so the caller must root or
    // store it before anything else allocates.
    JS::Value result() const { return ok_ ? JS::ObjectValue(*object_) : JS::NullValue(); }

private:
    JSContext* cx_;
    JS::RootedObject object_;
    bool ok_;
};

JS::Value trackEntryValue(JSContext* cx, spine::spTrackEntry* entry, std::set<const spine::spTrackEntry*>& seen) {
    // Marked before the links are followed, which is what ends the recursion: if A's next is B and
    // B's previous is A, the result is A holding B under "next", and that B has no "previous". The
    // set is shared by the whole walk, so an entry appears once in the result.
    seen.insert(entry);
    SpineRecordObject object(cx);
    // The entry's animation must not be null, since its converter reads the timelines without a
    // test.
    object.number("delay", entry->delay)
        .number("time", entry->time)
        .number("lastTime", entry->lastTime)
        .number("endTime", entry->endTime)
        .number("timeScale", entry->timeScale)
        .number("mixTime", entry->mixTime)
        .number("mixDuration", entry->mixDuration)
        .record("animation", jsval_from_SpineAnimation(cx, entry->animation));
    // The chain under next is walked in full before previous is looked at, so an entry that can be
    // reached both ways ends up under next.
    if (entry->next && !seen.count(entry->next)) object.record("next", trackEntryValue(cx, entry->next, seen));
    if (entry->previous && !seen.count(entry->previous)) {
        object.record("previous", trackEntryValue(cx, entry->previous, seen));
    }
    return object.result();
}

// The renderer or animation behind the computed this value, else null after
// the log lines and "Invalid Native Object".
template <class T>
T* spineNativeOfThis(JSContext* cx, const JS::CallArgs& args, const char* nativeName) {
    JS::RootedObject self(cx);
    T* native = nullptr;
    // A this that cannot be computed and an object with no T behind it both leave native null, so
    // the one report below serves both cases.
    if (args.computeThis(cx, &self) && self) {
        JS::RootedValue value(cx, JS::ObjectValue(*self));
        native = nativeOfValue<T>(value);
    }
    if (!native) jsbReportError(cx, unitSourcePath, __LINE__, nativeName, "Invalid Native Object");
    return native;
}

bool spineWrongCount(JSContext* cx, unsigned given, unsigned expected) {
    // Returns false, like spineBadArguments, so that a native can report and leave in one
    // statement; false tells the engine that the call failed.
    jsbRaiseError(cx, "wrong number of arguments: %u, was expecting %u", given, expected);
    return false;
}

bool spineBadArguments(JSContext* cx, const char* nativeName) {
    jsbReportError(cx, unitSourcePath, __LINE__, nativeName, "Error processing arguments");
    return false;
}

// The shape of the lookups by one or two names on "Skeleton".
template <class Record, Record* (*Lookup)(SkeletonRenderer&, const std::string&, const std::string&),
          JS::Value (*Convert)(JSContext*, Record*), unsigned NameCount>
bool spineLookup(JSContext* cx, unsigned argc, JS::Value* vp, const char* nativeName) {
    // Lookup, Convert and NameCount are template arguments, so each use becomes a native of its
    // own and only the name for the log is passed at run time.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonRenderer* renderer = spineNativeOfThis<SkeletonRenderer>(cx, args, nativeName);
    if (!renderer) return false;
    if (argc != NameCount) return spineWrongCount(cx, argc, NameCount);
    // Two slots whatever NameCount is: Lookup takes two names, and for a lookup by one name the
    // second stays empty and its adapter ignores it. The exact count check above keeps args[i] in
    // range.
    std::string names[2];
    for (unsigned i = 0; i < NameCount; ++i) {
        if (!jsval_to_string(cx, args[i], &names[i])) return spineBadArguments(cx, nativeName);
    }
    Record* record = Lookup(*renderer, names[0], names[1]);
    // A name that finds nothing is no error: the script gets null and the call succeeds. The
    // converters need a real record, so null is sorted out here.
    args.rval().set(record ? Convert(cx, record) : JS::NullValue());
    return true;
}

// The unnamed last parameter is there only to fit the Lookup signature that spineLookup shares
// with attachmentNamed.
spine::spBone* boneNamed(SkeletonRenderer& renderer, const std::string& name, const std::string&) {
    return renderer.findBone(name);
}
spine::spSlot* slotNamed(SkeletonRenderer& renderer, const std::string& name, const std::string&) {
    return renderer.findSlot(name);
}
// The order follows the script's arguments: the slot's name first, then the attachment's.
spine::spAttachment* attachmentNamed(SkeletonRenderer& renderer, const std::string& slot, const std::string& name) {
    return renderer.getAttachment(slot, name);
}

// The shape of the two debug switches.
template <void (SkeletonRenderer::*Setter)(bool)>
bool spineDebugSwitch(JSContext* cx, unsigned argc, JS::Value* vp, const char* nativeName) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonRenderer* renderer = spineNativeOfThis<SkeletonRenderer>(cx, args, nativeName);
    if (!renderer) return false;
    // The exact count is needed before args[0] is read. The value itself goes by JavaScript
    // truthiness and cannot fail: 0 switches off, while the string "0" switches on.
    if (argc != 1) return spineWrongCount(cx, argc, 1);
    (renderer->*Setter)(JS::ToBoolean(args[0]));
    args.rval().setUndefined();
    return true;
}

// Track, name and loop of setAnimation and addAnimation; false after a report.
bool spineTrackArguments(JSContext* cx, const JS::CallArgs& args, const char* nativeName, int32_t* track,
                         std::string* name, bool* loop) {
    // Reads args[0] to args[2], so callers must have checked the count. Conversion stops at the
    // first failure, leaving the later outputs as the caller set them; loop goes by truthiness and
    // has no failure case.
    if (!jsval_to_int32_t(cx, args[0], track) || !jsval_to_string(cx, args[1], name)) {
        return spineBadArguments(cx, nativeName);
    }
    *loop = JS::ToBoolean(args[2]);
    return true;
}

// The entry a track call gave, converted (null for none).
bool spineEntryResult(JSContext* cx, const JS::CallArgs& args, spine::spTrackEntry* entry) {
    // A null entry is a normal outcome and still counts as success, so a script has to test for
    // null rather than expect an exception.
    args.rval().set(entry ? jsval_from_SpineTrackEntry(cx, entry) : JS::NullValue());
    return true;
}

} // namespace

JS::Value spine::resultValue(JSContext* cx, spEvent* event) {
    // Unlike the converters below, this one accepts a null record.
    return event ? jsval_from_SpineEvent(cx, event) : JS::NullValue();
}

JS::Value jsval_from_SpineSkeleton(JSContext* cx, spine::spSkeleton* skeleton) {
    // The flips go out as numbers, not booleans, and bones and slots only as counts; a script
    // reaches single ones by name through findBone and findSlot.
    return SpineRecordObject(cx)
        .number("x", skeleton->x)
        .number("y", skeleton->y)
        .integer("flipX", skeleton->flipX)
        .integer("flipY", skeleton->flipY)
        .number("time", skeleton->time)
        .integer("boneCount", static_cast<int>(skeleton->bones.size()))
        .integer("slotCount", static_cast<int>(skeleton->slots.size()))
        .result();
}

JS::Value jsval_from_SpineBone(JSContext* cx, spine::spBone* bone) {
    SpineRecordObject object(cx);
    object.record("data", jsval_from_SpineBoneData(cx, bone->data));
    // Each bone carries its whole chain of parents. The chain ends at a bone named "root", even if
    // that one has a parent, or at a bone without a parent; there the property is left undefined,
    // not null. Every level also converts its own data chain, so the result grows quickly: for
    // hand, arm and root, with data linked the same way, it holds 3 bone objects and 3 + 2 + 1 = 6
    // data objects.
    if (bone->data->name != "root" && bone->parent) object.record("parent", jsval_from_SpineBone(cx, bone->parent));
    return object.number("x", bone->x)
        .number("y", bone->y)
        .number("rotation", bone->rotation)
        .number("scaleX", bone->scaleX)
        .number("scaleY", bone->scaleY)
        .number("m00", bone->m00)
        .number("m01", bone->m01)
        .number("worldX", bone->worldX)
        .number("m10", bone->m10)
        .number("m11", bone->m11)
        .number("worldY", bone->worldY)
        .number("worldRotation", bone->worldRotation)
        .number("worldScaleX", bone->worldScaleX)
        .number("worldScaleY", bone->worldScaleY)
        .result();
}

JS::Value jsval_from_SpineBoneData(JSContext* cx, spine::spBoneData* data) {
    SpineRecordObject object(cx);
    object.text("name", data->name);
    // Ends by the same rule as the bone chain, but follows the links and names of the data
    // records, not those of the bones.
    if (data->name != "root" && data->parent) object.record("parent", jsval_from_SpineBoneData(cx, data->parent));
    return object.number("length", data->length)
        .number("x", data->x)
        .number("y", data->y)
        .number("rotation", data->rotation)
        .number("scaleX", data->scaleX)
        .number("scaleY", data->scaleY)
        .integer("inheritScale", data->inheritScale)
        .integer("inheritRotation", data->inheritRotation)
        .result();
}

JS::Value jsval_from_SpineSlot(JSContext* cx, spine::spSlot* slot) {
    // The slot's bone and data must not be null; only the attachment may be missing, and it then
    // shows as null. The bone data is converted separately under "bone" and under "data", so a
    // script gets distinct objects there and cannot compare them by identity.
    return SpineRecordObject(cx)
        .number("r", slot->r)
        .number("g", slot->g)
        .number("b", slot->b)
        .number("a", slot->a)
        .record("bone", jsval_from_SpineBone(cx, slot->bone))
        .record("attachment", slot->attachment ? jsval_from_SpineAttachment(cx, slot->attachment) : JS::NullValue())
        .record("data", jsval_from_SpineSlotData(cx, slot->data))
        .result();
}

JS::Value jsval_from_SpineSlotData(JSContext* cx, spine::spSlotData* data) {
    return SpineRecordObject(cx)
        .text("name", data->name)
        .text("attachmentName", data->attachmentName)
        .number("r", data->r)
        .number("g", data->g)
        .number("b", data->b)
        .number("a", data->a)
        .integer("additiveBlending", data->additiveBlending)
        .record("boneData", jsval_from_SpineBoneData(cx, data->boneData))
        .result();
}

JS::Value jsval_from_SpineAttachment(JSContext* cx, spine::spAttachment* attachment) {
    return SpineRecordObject(cx).text("name", attachment->name).integer("type", attachment->type).result();
}

JS::Value jsval_from_SpineAnimation(JSContext* cx, spine::spAnimation* animation) {
    // "timelines" holds a single record, the first one, or null when there are none; it is not an
    // array. An animation with 3 timelines gives timelineCount 3 and one object.
    spine::spTimeline* first = animation->timelines.empty() ? nullptr : animation->timelines.front().get();
    return SpineRecordObject(cx)
        .number("duration", animation->duration)
        .integer("timelineCount", static_cast<int>(animation->timelines.size()))
        .text("name", animation->name)
        .record("timelines", first ? jsval_from_SpineTimeline(cx, first) : JS::NullValue())
        .result();
}

JS::Value jsval_from_SpineTimeline(JSContext* cx, spine::spTimeline* timeline) {
    return SpineRecordObject(cx).integer("type", timeline->type).result();
}

JS::Value jsval_from_SpineAnimationState(JSContext* cx, spine::spAnimationState* state) {
    return SpineRecordObject(cx)
        .number("timeScale", state->timeScale)
        .integer("trackCount", state->trackCount())
        .result();
}

JS::Value jsval_from_SpineTrackEntry(JSContext* cx, spine::spTrackEntry* entry) {
    // A new set for each call: repeats are left out within one result only, and converting the
    // same entry again gives a complete new object.
    std::set<const spine::spTrackEntry*> seen;
    return trackEntryValue(cx, entry, seen);
}

JS::Value jsval_from_SpineEvent(JSContext* cx, spine::spEvent* event) {
    // Both levels have intValue, floatValue and stringValue: those here are the event's own, those
    // under "data" belong to its data record, and the two may differ. The event's data must not be
    // null.
    return SpineRecordObject(cx)
        .record("data", jsval_from_SpineEventData(cx, event->data))
        .integer("intValue", event->intValue)
        .number("floatValue", event->floatValue)
        .text("stringValue", event->stringValue)
        .result();
}

JS::Value jsval_from_SpineEventData(JSContext* cx, spine::spEventData* data) {
    return SpineRecordObject(cx)
        .text("name", data->name)
        .integer("intValue", data->intValue)
        .number("floatValue", data->floatValue)
        .text("stringValue", data->stringValue)
        .result();
}

bool jsb_cocos2dx_spine_findBone(JSContext* cx, unsigned argc, JS::Value* vp) {
    return spineLookup<spine::spBone, boneNamed, jsval_from_SpineBone, 1>(cx, argc, vp, "jsb_cocos2dx_spine_findBone");
}

bool jsb_cocos2dx_spine_findSlot(JSContext* cx, unsigned argc, JS::Value* vp) {
    return spineLookup<spine::spSlot, slotNamed, jsval_from_SpineSlot, 1>(cx, argc, vp, "jsb_cocos2dx_spine_findSlot");
}

bool jsb_cocos2dx_spine_getAttachment(JSContext* cx, unsigned argc, JS::Value* vp) {
    return spineLookup<spine::spAttachment, attachmentNamed, jsval_from_SpineAttachment, 2>(
        cx, argc, vp, "jsb_cocos2dx_spine_getAttachment");
}

bool jsb_cocos2dx_spine_setDebugBones(JSContext* cx, unsigned argc, JS::Value* vp) {
    return spineDebugSwitch<&SkeletonRenderer::setDebugBonesEnabled>(cx, argc, vp, "jsb_cocos2dx_spine_setDebugBones");
}

// The odd spelling is also the property name registered below, so scripts have to call it this way
// and correcting it would break them.
bool jsb_cocos2dx_spine_setDebugSolots(JSContext* cx, unsigned argc, JS::Value* vp) {
    return spineDebugSwitch<&SkeletonRenderer::setDebugSlotsEnabled>(cx, argc, vp, "jsb_cocos2dx_spine_setDebugSolots");
}

bool jsb_cocos2dx_spine_getCurrent(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "jsb_cocos2dx_spine_getCurrent";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonAnimation* animation = spineNativeOfThis<SkeletonAnimation>(cx, args, name);
    if (!animation) return false;
    // The track is optional and stays 0 when left out, so getCurrent() and getCurrent(0) ask for
    // the same entry.
    if (argc > 1) return spineWrongCount(cx, argc, 1);
    int32_t track = 0;
    if (argc == 1 && !jsval_to_int32_t(cx, args[0], &track)) return spineBadArguments(cx, name);
    return spineEntryResult(cx, args, animation->getCurrent(track));
}

bool jsb_cocos2dx_spine_setAnimation(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "jsb_cocos2dx_spine_setAnimation";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // RefPtr retains the animation until the native returns, so a release during argument
    // conversion or the track call cannot destroy it in use. The resulting entry is also converted
    // while that reference is held.
    cocos2d::RefPtr<SkeletonAnimation> animation = spineNativeOfThis<SkeletonAnimation>(cx, args, name);
    if (!animation) return false;
    if (argc != 3) return spineWrongCount(cx, argc, 3);
    int32_t track = 0;
    std::string animationName;
    bool loop = false;
    if (!spineTrackArguments(cx, args, name, &track, &animationName, &loop)) return false;
    return spineEntryResult(cx, args, animation->setAnimation(track, animationName, loop));
}

bool jsb_cocos2dx_spine_addAnimation(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char name[] = "jsb_cocos2dx_spine_addAnimation";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cocos2d::RefPtr<SkeletonAnimation> animation = spineNativeOfThis<SkeletonAnimation>(cx, args, name);
    if (!animation) return false;
    // Accepts 3 or 4 arguments, though the error message names 3 for any other count.
    if (argc != 3 && argc != 4) return spineWrongCount(cx, argc, 3);
    int32_t track = 0;
    std::string animationName;
    bool loop = false;
    if (!spineTrackArguments(cx, args, name, &track, &animationName, &loop)) return false;
    double delay = 0;
    // args[3] is read only when it was passed; otherwise the delay stays 0. It is converted as a
    // double and narrowed to float for the runtime.
    if (argc == 4 && jsb::toNumber(cx, args[3], &delay) != jsb::Converted::Ok) return spineBadArguments(cx, name);
    return spineEntryResult(cx, args, animation->addAnimation(track, animationName, loop, static_cast<float>(delay)));
}

void jsb_cocos2dx_spine_manual_registerAll(JSContext* cx, JS::HandleObject) {
    constexpr unsigned attributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    // The prototypes must already be set when this runs: a null one skips its group of functions
    // without a report, and scripts would then find the methods missing.
    JS::RootedObject skeleton(cx, js_cocos2dx_spine_SkeletonRenderer_prototype.get());
    JS::RootedObject animation(cx, js_cocos2dx_spine_SkeletonAnimation_prototype.get());
    if (skeleton) {
        // The number after each native is only the function's length property as scripts see it,
        // not a limit: getAttachment declares 1 and requires 2, and setAnimation is held to 3 by
        // its own check. The attributes keep the functions from being deleted, but a script can
        // still assign over them.
        JS_DefineFunction(cx, skeleton, "findBone", jsb::explained<jsb_cocos2dx_spine_findBone>, 1, attributes);
        JS_DefineFunction(cx, skeleton, "findSlot", jsb::explained<jsb_cocos2dx_spine_findSlot>, 1, attributes);
        JS_DefineFunction(cx, skeleton, "setDebugBones", jsb::explained<jsb_cocos2dx_spine_setDebugBones>, 1,
                          attributes);
        JS_DefineFunction(cx, skeleton, "setDebugSolots", jsb::explained<jsb_cocos2dx_spine_setDebugSolots>, 1,
                          attributes);
        JS_DefineFunction(cx, skeleton, "getAttachment", jsb::explained<jsb_cocos2dx_spine_getAttachment>, 1,
                          attributes);
    }
    if (animation) {
        JS_DefineFunction(cx, animation, "getCurrent", jsb::explained<jsb_cocos2dx_spine_getCurrent>, 1, attributes);
        JS_DefineFunction(cx, animation, "setAnimation", jsb::explained<jsb_cocos2dx_spine_setAnimation>, 3,
                          attributes);
        JS_DefineFunction(cx, animation, "addAnimation", jsb::explained<jsb_cocos2dx_spine_addAnimation>, 4,
                          attributes);
    }
}
