#pragma once

#include "spine/Curves.h"
#include "spine/SkeletonData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spine {

struct spSkeleton;

// An event fired by an animation: its data and the values of its key.
struct spEvent {
    explicit spEvent(spEventData* eventData) : data(eventData) {}

    spEventData* data;
    int intValue = 0;
    float floatValue = 0;
    std::optional<std::string> stringValue;
};

// The kinds of timeline, in the runtime's numbering.
enum spTimelineType {
    SP_TIMELINE_SCALE = 0,
    SP_TIMELINE_ROTATE = 1,
    SP_TIMELINE_TRANSLATE = 2,
    SP_TIMELINE_COLOR = 3,
    SP_TIMELINE_ATTACHMENT = 4,
    SP_TIMELINE_EVENT = 5,
    SP_TIMELINE_DRAWORDER = 6,
    SP_TIMELINE_FFD = 7,
};

// Keys of one property over time. Applying poses the skeleton at `time`
// (mixed into the current pose by `alpha`); events between lastTime
// (excluded) and time (included) are collected.
struct spTimeline {
    explicit spTimeline(spTimelineType kind) : type(kind) {}
    virtual ~spTimeline() = default;

    virtual void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
                       float alpha) const = 0;
    virtual float duration() const = 0;

    spTimelineType type;
};

// Keys with values of `width` floats each, eased by a curve table.
struct CurveTimeline : spTimeline {
    CurveTimeline(spTimelineType kind, size_t keyCount, size_t valueWidth)
        : spTimeline(kind), times(keyCount), values(keyCount * valueWidth), curves(keyCount), width(valueWidth) {}

    std::vector<float> times;
    std::vector<float> values;
    CurveTable curves;
    size_t width;
    // For bone timelines the bone, for colour and deform the slot.
    int target = 0;

    float duration() const override { return times.empty() ? 0 : times.back(); }
    // The values at `time` interpolated between the keys around it.
    void valuesAt(float time, float* out) const;
};

struct RotateTimeline : CurveTimeline {
    explicit RotateTimeline(size_t keyCount) : CurveTimeline(SP_TIMELINE_ROTATE, keyCount, 1) {}
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;
};

struct TranslateTimeline : CurveTimeline {
    explicit TranslateTimeline(size_t keyCount) : CurveTimeline(SP_TIMELINE_TRANSLATE, keyCount, 2) {}
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;
};

struct ScaleTimeline : CurveTimeline {
    explicit ScaleTimeline(size_t keyCount) : CurveTimeline(SP_TIMELINE_SCALE, keyCount, 2) {}
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;
};

struct ColorTimeline : CurveTimeline {
    explicit ColorTimeline(size_t keyCount) : CurveTimeline(SP_TIMELINE_COLOR, keyCount, 4) {}
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;
};

// Deformed vertices of one attachment of a slot.
struct FFDTimeline : CurveTimeline {
    FFDTimeline(size_t keyCount, size_t vertexFloats) : CurveTimeline(SP_TIMELINE_FFD, keyCount, vertexFloats) {}
    const spAttachment* attachment = nullptr;
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;
};

struct AttachmentTimeline : spTimeline {
    AttachmentTimeline() : spTimeline(SP_TIMELINE_ATTACHMENT) {}
    int slot = 0;
    std::vector<float> times;
    std::vector<std::optional<std::string>> names;
    float duration() const override { return times.empty() ? 0 : times.back(); }
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;
};

struct EventTimeline : spTimeline {
    EventTimeline() : spTimeline(SP_TIMELINE_EVENT) {}
    std::vector<float> times;
    std::vector<std::unique_ptr<spEvent>> keyEvents;
    float duration() const override { return times.empty() ? 0 : times.back(); }
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;

private:
    void collect(float from, float to, std::vector<spEvent*>& events) const;
};

struct DrawOrderTimeline : spTimeline {
    DrawOrderTimeline() : spTimeline(SP_TIMELINE_DRAWORDER) {}
    std::vector<float> times;
    // Per key the slot indices in draw order; empty for the setup order.
    std::vector<std::vector<int>> orders;
    float duration() const override { return times.empty() ? 0 : times.back(); }
    void apply(spSkeleton& skeleton, float lastTime, float time, std::vector<spEvent*>* events,
               float alpha) const override;
};

// Timelines over a duration.
struct spAnimation {
    std::string name;
    float duration = 0;
    std::vector<std::unique_ptr<spTimeline>> timelines;

    // Poses the skeleton fully at `time` (wrapped into the duration when
    // looping), collecting the events crossed since lastTime.
    void apply(spSkeleton& skeleton, float lastTime, float time, bool loop, std::vector<spEvent*>* events) const {
        mix(skeleton, lastTime, time, loop, events, 1);
    }
    // The same, mixed into the current pose by alpha.
    void mix(spSkeleton& skeleton, float lastTime, float time, bool loop, std::vector<spEvent*>* events,
             float alpha) const;
};

} // namespace spine
