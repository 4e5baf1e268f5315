#pragma once

#include <jsapi.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

// Native cells that hold script objects weakly (the entries of a table that
// must not keep their objects alive), filed in buckets that the collector
// sweeps among its own weak caches: in parts, with scripts running between
// the slices, so that no slice walks every cell however many there are.
// From the moment a collection finds an object dead until the collector
// sweeps its bucket, asking about the cell (isAlive) finds it dead all the
// same, and empties it as the sweep does. A cell may ask to have its
// object's death told (takeDeaths): its owner then learns of it whichever
// found it. Cells follow objects that the collector moves.
//
// Cells hold objects of the zone given at attach (every object the bindings
// make is made in the host global's zone); a cell of another zone's object
// is swept whole as its zone is. Main thread only, but for the collector's
// sweeps, which may run on its helper threads, each bucket on one of them,
// while the main thread waits.
class WeakCells {
public:
    using Id = uint32_t;
    static constexpr Id none = UINT32_MAX;

    WeakCells();
    ~WeakCells();
    WeakCells(const WeakCells&) = delete;
    WeakCells& operator=(const WeakCells&) = delete;

    // Starts with a context's zone, and ends with every cell forgotten
    // (before the context goes, with no collection under way).
    void attach(JSContext* cx, JS::Zone* zone);
    void detach(JSContext* cx);

    // Files a cell that holds an object; the cell stays where it is until
    // it is removed.
    Id add(JS::Heap<JSObject*>* cell, bool tellsDeath);
    void remove(Id id);
    // Whether the cell's object lives: false once a collection found it
    // dead (the cell then holds null), and for a cell emptied otherwise.
    bool isAlive(Id id);
    // The cells whose deaths were found since the last call, each once; a
    // cell stays filed until its owner removes it.
    std::vector<Id> takeDeaths();
    // Whether a collection found objects dead whose buckets are not swept
    // yet, or deaths wait to be told: whether a lookup must ask first.
    bool mayHoldDeadCells() const { return unsweptBuckets_.load() > 0 || deathsWaiting_.load() > 0; }
    size_t size() const { return filed_; }

    struct Bucket;

private:
    class CollectorHook;

    Bucket& bucketOf(Id id) const { return *buckets_[id / bucketCells]; }
    void grow();
    static void sweepOtherZones(JSTracer* tracer, void* cells);

    static constexpr uint32_t bucketCells = 1024;

    JS::Zone* zone_ = nullptr;
    std::vector<std::unique_ptr<Bucket>> buckets_;
    std::vector<Id> free_;
    std::unordered_set<Id> otherZones_;
    size_t filed_ = 0;
    std::atomic<int> unsweptBuckets_{0};
    std::atomic<int> deathsWaiting_{0};
};
