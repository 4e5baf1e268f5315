/*
 * Plays, queues and cross-fades animations on tracks. In each frame update moves the clocks,
 * brings in queued entries that are due and clears finished tracks; apply then poses the skeleton
 * and notifies listeners. The two depend on each other through lastTime, which apply records and
 * update reads to decide on a switch or an end. Listeners may call back into the state, so entries
 * let go of are only listed while depth_ is above zero and freed when the outermost call ends.
 */
#include "spine/AnimationState.h"

#include "spine/Skeleton.h"

#include "math/SaturatedInt.h"

#include <algorithm>
#include <cmath>

namespace spine {
namespace {

// Calls a copy of a listener, so a listener that replaces itself is safe.
template <class Listener, class... A>
void notifyStateListener(const Listener& listener, A... arguments) {
    // Calling an empty std::function would throw, so an unset listener is skipped.
    if (!listener) return;
    Listener call = listener;
    call(arguments...);
}

// Counts a nested update or apply; the outermost frees what was let go of.
class StateDepth {
public:
    StateDepth(int& depth, std::function<void()> atEnd) : depth_(depth), atEnd_(std::move(atEnd)) { ++depth_; }
    ~StateDepth() {
        if (--depth_ == 0) atEnd_();
    }
    // A copy would count depth_ down a second time and free entries still in use.
    StateDepth(const StateDepth&) = delete;
    StateDepth& operator=(const StateDepth&) = delete;

private:
    int& depth_;
    std::function<void()> atEnd_;
};

} // namespace

spAnimationState::spAnimationState() = default;
spAnimationState::~spAnimationState() = default;

spTrackEntry* spAnimationState::newEntry(spAnimation* animation, bool loop) {
    // entries_ owns the entry through its own pointer, so the raw pointers in tracks and links
    // stay valid when the vector grows.
    entries_.push_back(std::make_unique<spTrackEntry>());
    spTrackEntry* entry = entries_.back().get();
    entry->animation = animation;
    entry->loop = loop;
    entry->endTime = animation->duration;
    return entry;
}

void spAnimationState::dispose(spTrackEntry* entry) {
    if (!entry || isDisposed(entry)) return;
    disposed_.push_back(entry);
    // Links to the entry are cut now, so no surviving entry can reach it after it is freed. Its
    // own next stays readable until then.
    for (auto& other : entries_) {
        if (other->next == entry) other->next = nullptr;
        if (other->previous == entry) other->previous = nullptr;
    }
    if (depth_ == 0) freeDisposed();
}

void spAnimationState::freeDisposed() {
    for (spTrackEntry* entry : disposed_) {
        auto owns = [entry](const std::unique_ptr<spTrackEntry>& owned) { return owned.get() == entry; };
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), owns), entries_.end());
    }
    disposed_.clear();
    // Empty tracks at the end no longer count.
    while (!tracks_.empty() && !tracks_.back()) tracks_.pop_back();
}

void spAnimationState::disposeQueue(spTrackEntry* first) {
    while (first) {
        // dispose may free the entry at once, so its successor is read first.
        spTrackEntry* following = first->next;
        dispose(first);
        first = following;
    }
}

float spAnimationState::getMix(const spAnimation* from, const spAnimation* to) const {
    // The pair is ordered: a mix set from one animation to another does not apply to the way back.
    const auto found = mixes.find(std::make_pair(from, to));
    return found == mixes.end() ? defaultMix : found->second;
}

void spAnimationState::setCurrent(int track, spTrackEntry* entry) {
    // The track holds the new entry before any listener runs: listeners may
    // change the tracks themselves.
    spTrackEntry* current = tracks_[static_cast<size_t>(track)];
    tracks_[static_cast<size_t>(track)] = entry;
    if (current) {
        // The older fade is taken off `current`, as an entry fades out of one other at most;
        // whatever the new entry does not take over is disposed of below.
        spTrackEntry* previous = current->previous;
        current->previous = nullptr;
        entry->mixDuration = getMix(current->animation, entry->animation);
        if (entry->mixDuration > 0) {
            entry->mixTime = 0;
            // Out of a mix less than half done, keep fading the older entry.
            if (previous && current->mixDuration > 0 && current->mixTime / current->mixDuration < 0.5f) {
                // With mixTime 0.1 of 0.4 the older entry still dominates the pose, so the new one
                // fades from it and `current` is dropped through the swap below. At 0.3 of 0.4
                // `current` is kept and the older one goes.
                entry->previous = previous;
                previous = current;
            } else {
                entry->previous = current;
            }
        } else {
            dispose(current);
        }
        if (previous && previous != entry->previous) dispose(previous);
        // This is sent when the entry stops being current, even though it may still be fading out.
        notifyStateListener(listeners.end, track);
    }
    notifyStateListener(listeners.start, track);
}

bool spAnimationState::isDisposed(const spTrackEntry* entry) const {
    return std::find(disposed_.begin(), disposed_.end(), entry) != disposed_.end();
}

spTrackEntry* spAnimationState::setAnimation(int track, spAnimation* animation, bool loop) {
    if (track < 0 || track >= kMaxTracks || !animation) return nullptr;
    StateDepth depth(depth_, [this] { freeDisposed(); });
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
    if (spTrackEntry* current = tracks_[static_cast<size_t>(track)]) {
        // Only the queue is dropped here. The current entry stays, since setCurrent may fade out
        // of it.
        disposeQueue(current->next);
        current->next = nullptr;
    }
    spTrackEntry* entry = newEntry(animation, loop);
    setCurrent(track, entry);
    // A listener may have let go of it already.
    spTrackEntry* const result = isDisposed(entry) ? nullptr : entry;
    // The check against disposed_ has to come before the depth guard ends, because the guard
    // empties that list.
    return result;
}

spTrackEntry* spAnimationState::addAnimation(int track, spAnimation* animation, bool loop, float delay) {
    if (track < 0 || track >= kMaxTracks || !animation) return nullptr;
    StateDepth depth(depth_, [this] { freeDisposed(); });
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
    spTrackEntry* entry = newEntry(animation, loop);
    spTrackEntry* last = tracks_[static_cast<size_t>(track)];
    if (last) {
        while (last->next) last = last->next;
        last->next = entry;
    }
    // With a last entry of 2 seconds and a mix of 0.3, a delay of 0 becomes 1.7 and -0.5 becomes
    // 1.2, so the fade finishes as the last entry ends.
    if (delay <= 0) delay = last ? delay + last->endTime - getMix(last->animation, animation) : 0;
    entry->delay = delay;
    // On an empty track the entry starts at once whatever its delay, which update reads only from
    // queued entries.
    if (!last) setCurrent(track, entry);
    spTrackEntry* const result = isDisposed(entry) ? nullptr : entry;
    return result;
}

spTrackEntry* spAnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

void spAnimationState::clearTrack(int track) {
    spTrackEntry* current = getCurrent(track);
    if (!current) return;
    StateDepth depth(depth_, [this] { freeDisposed(); });
    // The track is emptied before the listener runs, so an animation the listener starts there is
    // not touched by the disposals that follow.
    tracks_[static_cast<size_t>(track)] = nullptr;
    notifyStateListener(listeners.end, track);
    dispose(current->previous);
    disposeQueue(current);
}

void spAnimationState::clearTracks() {
    StateDepth depth(depth_, [this] { freeDisposed(); });
    for (size_t track = 0; track < tracks_.size(); ++track) clearTrack(static_cast<int>(track));
}

void spAnimationState::update(float delta) {
    StateDepth depth(depth_, [this] { freeDisposed(); });
    delta *= timeScale;
    for (size_t track = 0; track < tracks_.size(); ++track) {
        spTrackEntry* current = tracks_[track];
        if (!current) continue;
        current->time += delta * current->timeScale;
        if (spTrackEntry* previous = current->previous) {
            const float previousDelta = delta * previous->timeScale;
            previous->time += previousDelta;
            // The fade runs on the outgoing entry's clock: at a timeScale of 0.5 a mix of 0.2
            // takes 0.4 seconds.
            current->mixTime += previousDelta;
        }
        if (spTrackEntry* next = current->next) {
            // The switch is measured from the time last applied, so events up to it have been
            // sent. With lastTime 1.75 and delay 1.7 the next entry starts at 0.05, keeping the
            // overshoot.
            next->time = current->lastTime - next->delay;
            if (next->time >= 0) setCurrent(static_cast<int>(track), next);
        } else if (!current->loop && current->lastTime >= current->endTime) {
            // lastTime reaches the end only through apply, so the final pose has been shown before
            // the track is cleared.
            clearTrack(static_cast<int>(track));
        }
    }
}

void spAnimationState::apply(spSkeleton& skeleton) {
    StateDepth depth(depth_, [this] { freeDisposed(); });
    for (size_t track = 0; track < tracks_.size(); ++track) {
        if (spTrackEntry* current = tracks_[track]) applyTrack(skeleton, static_cast<int>(track), *current);
    }
}

void spAnimationState::applyTrack(spSkeleton& skeleton, int track, spTrackEntry& current) {
    std::vector<spEvent*> events;
    float time = current.time;
    const float lastTime = current.lastTime;
    const float endTime = current.endTime;
    const bool loop = current.loop;
    if (!loop && time > endTime) time = endTime;
    if (spTrackEntry* previous = current.previous) {
        float previousTime = previous->time;
        if (!previous->loop && previousTime > previous->endTime) previousTime = previous->endTime;
        // The outgoing entry is posed in full as the base to mix onto. With no event list it fires
        // nothing while it fades.
        previous->animation->apply(skeleton, previousTime, previousTime, previous->loop, nullptr);
        float alpha = current.mixDuration > 0 ? current.mixTime / current.mixDuration * current.mix : 1;
        if (alpha >= 1) {
            alpha = 1;
            current.previous = nullptr;
            dispose(previous);
        }
        current.animation->mix(skeleton, lastTime, time, loop, &events, alpha);
    } else if (current.mix >= 1) {
        current.animation->apply(skeleton, lastTime, time, loop, &events);
    } else {
        current.animation->mix(skeleton, lastTime, time, loop, &events, current.mix);
    }
    // The address is still good to compare after a listener replaced the entry, because the depth
    // guard in apply holds back the freeing.
    auto stillCurrent = [&] { return getCurrent(track) == &current; };
    for (spEvent* event : events) {
        notifyStateListener(listeners.event, track, event);
        if (!stillCurrent()) return;
    }
    // A loop ended, or a non-looping entry reached its end.
    const bool completed = loop ? endTime > 0 && std::fmod(lastTime, endTime) > std::fmod(time, endTime)
                                : lastTime < endTime && time >= endTime;
    // With endTime 2, going from 1.9 to 2.1 compares 1.9 with 0.1 and so counts as a finished
    // loop.
    if (completed) {
        // The count is the passes played so far: 4.1 over 2 gives 2. An entry that does not loop
        // was clamped to its end and gives 1.
        const int count = endTime > 0 ? cocos2d::saturatedInt(time / endTime) : 1;
        notifyStateListener(listeners.complete, track, count);
        if (!stillCurrent()) return;
    }
    // The unclamped time is stored, so a queued entry whose delay is longer than this animation
    // still comes due.
    current.lastTime = current.time;
}

} // namespace spine
