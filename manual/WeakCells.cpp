#include "WeakCells.h"

#include <js/GCAPI.h>
#include <js/SweepingAPI.h>

struct WeakCells::Bucket {
    struct Slot {
        JS::Heap<JSObject*>* cell = nullptr;
        // Counts the cells the slot held, so that a death found for one is
        // never told of the next.
        uint32_t generation = 0;
        bool tellsDeath = false;
    };
    struct Death {
        uint32_t slot;
        uint32_t generation;
    };

    Bucket(WeakCells& cells, JS::Zone* zone);

    // The collector found the cell's object dead (the cell is empty now).
    void died(uint32_t index) {
        if (!slots[index].tellsDeath) return;
        deaths.push_back(Death{index, slots[index].generation});
        ++owner.deathsWaiting_;
    }

    // Empties the cells of dead objects and follows those that moved; the
    // collector's steps, one a cell, so that it looks at its clock after
    // every bucket.
    size_t sweep(JSTracer* tracer) {
        for (uint32_t index = 0; index < bucketCells; ++index) {
            JS::Heap<JSObject*>* cell = slots[index].cell;
            if (cell && cell->unbarrieredGet() && !JS_UpdateWeakPointerAfterGC(tracer, cell)) died(index);
        }
        return bucketCells;
    }

    WeakCells& owner;
    Slot slots[bucketCells];
    uint32_t filed = 0;
    std::vector<Death> deaths;
    // Set from the start of a collection's sweeping until the bucket's
    // sweep: the collector's test of which objects it found dead.
    JSTracer* deadTest = nullptr;
    std::unique_ptr<CollectorHook> hook;
};

// The bucket as one of the collector's weak caches of the zone: swept in the
// collector's sweeping of weak caches, which comes before it finalizes the
// zone's objects and yields between caches when its slice's time is up.
class WeakCells::CollectorHook final : public JS::detail::WeakCacheBase {
public:
    CollectorHook(JS::Zone* zone, Bucket& bucket) : WeakCacheBase(zone), bucket_(bucket) {}

    size_t traceWeak(JSTracer* tracer, js::gc::StoreBuffer*) override { return bucket_.sweep(tracer); }
    bool empty() override { return bucket_.filed == 0; }
    bool setIncrementalBarrierTracer(JSTracer* tracer) override {
        if (!bucket_.deadTest && tracer) ++bucket_.owner.unsweptBuckets_;
        if (bucket_.deadTest && !tracer) --bucket_.owner.unsweptBuckets_;
        bucket_.deadTest = tracer;
        return true;
    }
    bool needsIncrementalBarrier() const override { return bucket_.deadTest != nullptr; }

private:
    Bucket& bucket_;
};

WeakCells::Bucket::Bucket(WeakCells& cells, JS::Zone* zone)
    : owner(cells), hook(std::make_unique<CollectorHook>(zone, *this)) {}

WeakCells::WeakCells() = default;
WeakCells::~WeakCells() = default;

void WeakCells::attach(JSContext* cx, JS::Zone* zone) {
    zone_ = zone;
    JS_AddWeakPointerZonesCallback(cx, sweepOtherZones, this);
}

void WeakCells::detach(JSContext* cx) {
    JS_RemoveWeakPointerZonesCallback(cx, sweepOtherZones);
    buckets_.clear();
    free_.clear();
    otherZones_.clear();
    filed_ = 0;
    unsweptBuckets_ = 0;
    deathsWaiting_ = 0;
    zone_ = nullptr;
}

void WeakCells::grow() {
    const auto first = static_cast<Id>(buckets_.size() * bucketCells);
    buckets_.push_back(std::make_unique<Bucket>(*this, zone_));
    for (Id id = first + bucketCells; id-- > first;) free_.push_back(id);
}

WeakCells::Id WeakCells::add(JS::Heap<JSObject*>* cell, bool tellsDeath) {
    if (!zone_) return none;
    if (free_.empty()) grow();
    const Id id = free_.back();
    free_.pop_back();
    Bucket& bucket = bucketOf(id);
    Bucket::Slot& slot = bucket.slots[id % bucketCells];
    slot.cell = cell;
    slot.tellsDeath = tellsDeath;
    ++bucket.filed;
    ++filed_;
    JSObject* object = cell->unbarrieredGet();
    if (object && JS::GetObjectZone(object) != zone_) otherZones_.insert(id);
    return id;
}

void WeakCells::remove(Id id) {
    if (id == none || !zone_) return;
    Bucket& bucket = bucketOf(id);
    Bucket::Slot& slot = bucket.slots[id % bucketCells];
    if (!slot.cell) return;
    slot.cell = nullptr;
    ++slot.generation;
    --bucket.filed;
    --filed_;
    otherZones_.erase(id);
    free_.push_back(id);
}

bool WeakCells::isAlive(Id id) {
    if (id == none || !zone_) return false;
    Bucket& bucket = bucketOf(id);
    const uint32_t index = id % bucketCells;
    JS::Heap<JSObject*>* cell = bucket.slots[index].cell;
    if (!cell || !cell->unbarrieredGet()) return false;
    if (!bucket.deadTest || JS_UpdateWeakPointerAfterGC(bucket.deadTest, cell)) return true;
    bucket.died(index);
    return false;
}

std::vector<WeakCells::Id> WeakCells::takeDeaths() {
    std::vector<Id> dead;
    if (deathsWaiting_.exchange(0) == 0) return dead;
    for (size_t b = 0; b < buckets_.size(); ++b) {
        Bucket& bucket = *buckets_[b];
        for (const Bucket::Death& death : bucket.deaths) {
            if (bucket.slots[death.slot].cell && bucket.slots[death.slot].generation == death.generation) {
                dead.push_back(static_cast<Id>(b * bucketCells + death.slot));
            }
        }
        bucket.deaths.clear();
    }
    return dead;
}

// Cells of other zones' objects, swept as those zones are: the zone's own
// buckets may be swept after the objects are finalized.
void WeakCells::sweepOtherZones(JSTracer* tracer, void* data) {
    auto* cells = static_cast<WeakCells*>(data);
    for (Id id : cells->otherZones_) {
        Bucket& bucket = cells->bucketOf(id);
        const uint32_t index = id % bucketCells;
        JS::Heap<JSObject*>* cell = bucket.slots[index].cell;
        if (cell && cell->unbarrieredGet() && !JS_UpdateWeakPointerAfterGC(tracer, cell)) bucket.died(index);
    }
}
