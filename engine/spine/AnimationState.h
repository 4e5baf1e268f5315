#pragma once

#include "spine/Animation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace spine {

// An animation playing (or queued) on a track.
struct spTrackEntry {
    spAnimation* animation = nullptr;
    spTrackEntry* next = nullptr;
    // The entry being mixed out while this one mixes in.
    spTrackEntry* previous = nullptr;
    bool loop = false;
    float delay = 0, time = 0, lastTime = -1, endTime = 0, timeScale = 1;
    float mixTime = 0, mixDuration = 0, mix = 1;
};

// Plays animations on numbered tracks: each track has a current entry, a
// queue of next ones, and the entry it is fading out of. Listeners hear of
// starts, ends, completed loops and events.
struct spAnimationState {
    struct Listeners {
        std::function<void(int)> start;
        std::function<void(int)> end;
        std::function<void(int, int)> complete;
        std::function<void(int, spEvent*)> event;
    };

    // Tracks a state may use at most.
    static constexpr int kMaxTracks = 64;

    spAnimationState();
    ~spAnimationState();

    float timeScale = 1;
    // Cross-fade durations by (from, to) animation.
    std::map<std::pair<const spAnimation*, const spAnimation*>, float> mixes;
    float defaultMix = 0;
    Listeners listeners;

    void update(float delta);
    void apply(spSkeleton& skeleton);

    // Null when the track is out of range.
    spTrackEntry* setAnimation(int track, spAnimation* animation, bool loop);
    // Queued after the track's last entry; a delay of 0 or less counts back
    // from that entry's end (less its mix into the new one).
    spTrackEntry* addAnimation(int track, spAnimation* animation, bool loop, float delay);
    spTrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    float getMix(const spAnimation* from, const spAnimation* to) const;

private:
    spTrackEntry* newEntry(spAnimation* animation, bool loop);
    void dispose(spTrackEntry* entry);
    void disposeQueue(spTrackEntry* first);
    void setCurrent(int track, spTrackEntry* entry);
    void applyTrack(spSkeleton& skeleton, int track, spTrackEntry& current);

    bool isDisposed(const spTrackEntry* entry) const;
    // Frees the entries let go of and drops empty tracks at the end.
    void freeDisposed();

    std::vector<spTrackEntry*> tracks_;
    std::vector<std::unique_ptr<spTrackEntry>> entries_;
    // Entries let go of while a listener may still be on the stack; freed
    // when the outermost update or apply ends.
    std::vector<spTrackEntry*> disposed_;
    int depth_ = 0;
};

} // namespace spine
