/*
 * Poses a skeleton from keyed timelines and gathers the events crossed on the way.
 * spAnimation::mix wraps the times for a loop and runs the timelines in stored order, so a later
 * one works on what an earlier one wrote. The curve timelines blend two neighbouring keys and move
 * the bone or slot towards the result by alpha, while attachments and draw order switch at a key
 * and ignore alpha. Before its first key a timeline leaves the skeleton untouched.
 */
#include "spine/Animation.h"

#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spine {
namespace {

// An angle brought into -180..180 degrees.
float wrappedDegrees(float degrees) {
    // fmod keeps the sign and leaves less than one full turn, so a single correction is enough:
    // 350 becomes -10 and -190 becomes 170.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

// The last key at or before `time` (times[0] <= time).
size_t keyAtOrBefore(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than `time`, and the one before it is wanted. A time
    // before times[0] would wrap the index below zero, so callers return early in that case. Of
    // keys with equal times the last wins.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<size_t>(after - times.begin()) - 1;
}

} // namespace

void CurveTimeline::valuesAt(float time, float* out) const {
    const size_t key = keyAtOrBefore(times, time);
    const float* from = &values[key * width];
    // From the last key on there is nothing to blend towards, so its values hold.
    if (key + 1 >= times.size()) {
        std::copy(from, from + width, out);
        return;
    }
    const float* to = from + width;
    const float span = times[key + 1] - times[key];
    const float percent = curves.curvePercent(key, span > 0 ? (time - times[key]) / span : 1.0f);
    for (size_t i = 0; i < width; ++i) out[i] = from[i] + (to[i] - from[i]) * percent;
}

void RotateTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<spEvent*>*, float alpha) const {
    if (times.empty() || time < times[0]) return;
    spBone& bone = *skeleton.bones[target];
    const size_t key = keyAtOrBefore(times, time);
    float angle = values[key];
    if (key + 1 < times.size()) {
        const float span = times[key + 1] - times[key];
        const float percent = curves.curvePercent(key, span > 0 ? (time - times[key]) / span : 1.0f);
        // The turn between keys takes the shorter way, which valuesAt would not do: from 170 to
        // -170 is +20 rather than -340, so halfway gives 180.
        angle += wrappedDegrees(values[key + 1] - values[key]) * percent;
    }
    // Key angles are offsets from the setup rotation. The mix also turns the shorter way, so the
    // bone may end on an equal angle outside -180..180.
    bone.rotation += wrappedDegrees(bone.data->rotation + angle - bone.rotation) * alpha;
}

void TranslateTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<spEvent*>*, float alpha) const {
    if (times.empty() || time < times[0]) return;
    spBone& bone = *skeleton.bones[target];
    float value[2];
    valuesAt(time, value);
    // Setup x 10, key value 4 and current x 10 give 12 at alpha 0.5.
    bone.x += (bone.data->x + value[0] - bone.x) * alpha;
    bone.y += (bone.data->y + value[1] - bone.y) * alpha;
}

void ScaleTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<spEvent*>*, float alpha) const {
    if (times.empty() || time < times[0]) return;
    spBone& bone = *skeleton.bones[target];
    float value[2];
    valuesAt(time, value);
    // Scale keys multiply the setup scale instead of adding to it.
    bone.scaleX += (bone.data->scaleX * value[0] - bone.scaleX) * alpha;
    bone.scaleY += (bone.data->scaleY * value[1] - bone.scaleY) * alpha;
}

void ColorTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<spEvent*>*, float alpha) const {
    if (times.empty() || time < times[0]) return;
    spSlot& slot = *skeleton.slots[target];
    float value[4];
    valuesAt(time, value);
    slot.r += (value[0] - slot.r) * alpha;
    slot.g += (value[1] - slot.g) * alpha;
    slot.b += (value[2] - slot.b) * alpha;
    slot.a += (value[3] - slot.a) * alpha;
}

void FFDTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<spEvent*>*, float alpha) const {
    if (times.empty() || time < times[0]) return;
    spSlot& slot = *skeleton.slots[target];
    // The vertices belong to one attachment and mean nothing for another.
    if (slot.attachment != attachment) return;
    std::vector<float> deformed(width);
    valuesAt(time, deformed.data());
    // Without a current deform of the same length there is nothing to mix with, so the new
    // vertices replace it outright, even at a low alpha.
    if (alpha < 1 && slot.attachmentVertices.size() == width) {
        for (size_t i = 0; i < width; ++i) {
            slot.attachmentVertices[i] += (deformed[i] - slot.attachmentVertices[i]) * alpha;
        }
    } else {
        slot.attachmentVertices = std::move(deformed);
    }
}

void AttachmentTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<spEvent*>*, float) const {
    if (times.empty() || time < times[0]) return;
    const std::optional<std::string>& name = names[keyAtOrBefore(times, time)];
    skeleton.slots[slot]->setAttachment(name ? skeleton.getAttachment(slot, *name) : nullptr);
}

void EventTimeline::collect(float from, float to, std::vector<spEvent*>& events) const {
    for (size_t key = 0; key < times.size(); ++key) {
        // Leaving out `from` keeps a key that falls exactly on a frame's time from firing again in
        // the next frame.
        if (times[key] > from && times[key] <= to) events.push_back(keyEvents[key].get());
    }
}

void EventTimeline::apply(spSkeleton&, float lastTime, float time, std::vector<spEvent*>* events, float) const {
    if (!events || times.empty()) return;
    if (lastTime > time) {
        // The time wrapped round a loop: the rest of the old pass, then the new one from its start.
        collect(lastTime, std::numeric_limits<float>::infinity(), *events);
        // A start below zero lets a key at time 0 through the excluded lower bound.
        lastTime = -1;
    }
    collect(lastTime, time, *events);
}

void DrawOrderTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<spEvent*>*, float) const {
    if (times.empty() || time < times[0]) return;
    const std::vector<int>& order = orders[keyAtOrBefore(times, time)];
    for (size_t i = 0; i < skeleton.drawOrder.size(); ++i) {
        skeleton.drawOrder[i] = skeleton.slots[order.empty() ? i : static_cast<size_t>(order[i])].get();
    }
}

void spAnimation::mix(spSkeleton& skeleton, float lastTime, float time, bool loop, std::vector<spEvent*>* events,
                      float alpha) const {
    if (loop && duration > 0) {
        time = std::fmod(time, duration);
        // A negative lastTime marks a first pass and stays as it is, so events at time 0 still
        // fire.
        if (lastTime > 0) lastTime = std::fmod(lastTime, duration);
    }
    for (const auto& timeline : timelines) timeline->apply(skeleton, lastTime, time, events, alpha);
}

} // namespace spine
