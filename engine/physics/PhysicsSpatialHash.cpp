#include "physics/PhysicsSpatialHash.h"

#include <chipmunk/chipmunk_structs.h>

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace chipmunk62 {

namespace {

// The most cells a box or segment may cover, and the farthest cell index a
// side may have, for the hash to walk it.
constexpr double mostWalkedCells = 1 << 16;
constexpr double farthestWalkedCell = 1 << 30;

// A side or end in cells, not yet rounded down; false for NaN.
bool withinCells(double cell) { return std::fabs(cell) <= farthestWalkedCell; }

// False for NaN, inverted boxes, sides beyond the farthest cell and boxes
// over too many cells. The cells are counted from above: rounding each side
// down may add one.
bool hashWalks(cpBB box, cpFloat cellsPerUnit) {
    const double l = box.l * cellsPerUnit;
    const double r = box.r * cellsPerUnit;
    const double b = box.b * cellsPerUnit;
    const double t = box.t * cellsPerUnit;
    if (!(withinCells(l) && withinCells(r) && withinCells(b) && withinCells(t) && l <= r && b <= t)) return false;
    return (r - l + 2) * (t - b + 2) <= mostWalkedCells;
}

// A segment's walk crosses a cell boundary at a time.
bool hashWalks(cpVect a, cpVect b, cpFloat cellsPerUnit) {
    const double ax = a.x * cellsPerUnit;
    const double ay = a.y * cellsPerUnit;
    const double bx = b.x * cellsPerUnit;
    const double by = b.y * cellsPerUnit;
    if (!(withinCells(ax) && withinCells(ay) && withinCells(bx) && withinCells(by))) return false;
    return std::fabs(bx - ax) + std::fabs(by - ay) + 2 <= mostWalkedCells;
}

struct GuardedHash;

// The class record Chipmunk calls a guarded index through, one per index:
// the index's class pointer is the address of this record, which names the
// hash's own record.
struct GuardedClass {
    cpSpatialIndexClass klass;
    GuardedHash* hash;
};

// What the adapter keeps of one of its hashes.
struct GuardedHash {
    GuardedClass entry;
    cpSpatialIndexClass* hashClass; // Chipmunk's own
    cpFloat cellSize;
    cpFloat cellsPerUnit;
    // The shapes in no cell, in the order of their hash ids.
    std::map<cpHashValue, cpShape*> aside;
};

// Owns the records of the live guarded hashes.
std::unordered_map<const cpSpatialIndex*, std::unique_ptr<GuardedHash>>& guardedHashes() {
    static std::unordered_map<const cpSpatialIndex*, std::unique_ptr<GuardedHash>> hashes;
    return hashes;
}

GuardedHash& guardOf(const cpSpatialIndex* index) {
    return *reinterpret_cast<const GuardedClass*>(index->klass)->hash;
}

// The hash a call of the guard has handed work to, whose box function asks
// it (one thread steps and queries the spaces). Every call of the hash that
// may ask for a box goes through the guard.
GuardedHash* serving = nullptr;

class Serving {
public:
    explicit Serving(GuardedHash& hash) : previous_(serving) { serving = &hash; }
    ~Serving() { serving = previous_; }
    Serving(const Serving&) = delete;
    Serving& operator=(const Serving&) = delete;

private:
    GuardedHash* previous_;
};

// A box over no cell at all, whatever the cell size: its right side is left
// of its left one.
cpBB noCells(cpFloat cellSize) { return cpBBNew(cellSize, cellSize, -cellSize, -cellSize); }

// The box the hash files a shape under: its own, or none when the hash
// cannot walk it, in which case the shape is kept aside.
cpBB hashedBox(void* object) {
    auto* shape = static_cast<cpShape*>(object);
    const cpBB box = shape->bb;
    if (!serving) return box;
    if (hashWalks(box, serving->cellsPerUnit)) {
        if (!serving->aside.empty()) serving->aside.erase(shape->hashid);
        return box;
    }
    serving->aside[shape->hashid] = shape;
    return noCells(serving->cellSize);
}

// Each object a query hands its caller, once, whether the hash found it or
// it was kept aside.
struct Once {
    cpSpatialIndexQueryFunc func;
    cpSpatialIndexSegmentQueryFunc segmentFunc;
    void* data;
    std::unordered_set<void*> seen;

    static cpCollisionID query(void* obj, void* other, cpCollisionID id, void* context) {
        auto* once = static_cast<Once*>(context);
        return once->seen.insert(other).second ? once->func(obj, other, id, once->data) : id;
    }
    static cpFloat segment(void* obj, void* other, void* context) {
        auto* once = static_cast<Once*>(context);
        return once->seen.insert(other).second ? once->segmentFunc(obj, other, once->data) : INFINITY;
    }
};

// The shapes kept aside as a call begins: what the caller's function does
// meanwhile cannot change the list walked.
std::vector<cpShape*> asideShapes(const GuardedHash& hash) {
    std::vector<cpShape*> shapes;
    shapes.reserve(hash.aside.size());
    for (const auto& entry : hash.aside) shapes.push_back(entry.second);
    return shapes;
}

template <class Visit>
void eachObject(cpSpatialIndex* index, const Visit& visit) {
    guardOf(index).hashClass->each(
        index, [](void* object, void* context) { (*static_cast<const Visit*>(context))(object); },
        const_cast<Visit*>(&visit));
}

// Chipmunk's calls of the index, handed on to the hash with the guard's
// additions.
struct Guard {
    static void destroy(cpSpatialIndex* index) {
        cpSpatialIndexClass* hashClass = guardOf(index).hashClass;
        index->klass = hashClass;
        guardedHashes().erase(index);
        hashClass->destroy(index);
    }

    static int count(cpSpatialIndex* index) { return guardOf(index).hashClass->count(index); }

    static void each(cpSpatialIndex* index, cpSpatialIndexIteratorFunc func, void* data) {
        GuardedHash& hash = guardOf(index);
        Serving serving(hash);
        hash.hashClass->each(index, func, data);
    }

    static cpBool contains(cpSpatialIndex* index, void* obj, cpHashValue id) {
        return guardOf(index).hashClass->contains(index, obj, id);
    }

    static void insert(cpSpatialIndex* index, void* obj, cpHashValue id) {
        GuardedHash& hash = guardOf(index);
        Serving serving(hash);
        hash.hashClass->insert(index, obj, id);
    }

    static void remove(cpSpatialIndex* index, void* obj, cpHashValue id) {
        GuardedHash& hash = guardOf(index);
        hash.aside.erase(id);
        Serving serving(hash);
        hash.hashClass->remove(index, obj, id);
    }

    static void reindex(cpSpatialIndex* index) {
        GuardedHash& hash = guardOf(index);
        Serving serving(hash);
        hash.hashClass->reindex(index);
    }

    static void reindexObject(cpSpatialIndex* index, void* obj, cpHashValue id) {
        GuardedHash& hash = guardOf(index);
        Serving serving(hash);
        hash.hashClass->reindexObject(index, obj, id);
    }

    // The hash pairs the shapes it filed, and each shape of the index with
    // the static index (which adds its shapes kept aside; a shape kept aside
    // here reaches it with a box of no cells and meets all of its shapes).
    // Each shape kept aside then meets every other shape of the index, once
    // per pair.
    static void reindexQuery(cpSpatialIndex* index, cpSpatialIndexQueryFunc func, void* data) {
        GuardedHash& hash = guardOf(index);
        Serving serving(hash);
        hash.hashClass->reindexQuery(index, func, data);
        const std::vector<std::pair<cpHashValue, cpShape*>> aside(hash.aside.begin(), hash.aside.end());
        for (const auto& [id, shape] : aside) {
            eachObject(index, [&, id = id, shape = shape](void* object) {
                auto* other = static_cast<cpShape*>(object);
                const bool metAlready = other->hashid <= id && hash.aside.count(other->hashid) != 0;
                if (other != shape && !metAlready) func(shape, other, 0, data);
            });
        }
    }

    static void query(cpSpatialIndex* index, void* obj, cpBB bb, cpSpatialIndexQueryFunc func, void* data) {
        GuardedHash& hash = guardOf(index);
        Serving serving(hash);
        if (!hashWalks(bb, hash.cellsPerUnit)) {
            eachObject(index, [&](void* other) {
                if (other != obj) func(obj, other, 0, data);
            });
            return;
        }
        if (hash.aside.empty()) {
            hash.hashClass->query(index, obj, bb, func, data);
            return;
        }
        Once once{func, nullptr, data, {}};
        hash.hashClass->query(index, obj, bb, Once::query, &once);
        for (cpShape* shape : asideShapes(hash)) {
            if (shape != obj) Once::query(obj, shape, 0, &once);
        }
    }

    static void segmentQuery(cpSpatialIndex* index, void* obj, cpVect a, cpVect b, cpFloat tExit,
                             cpSpatialIndexSegmentQueryFunc func, void* data) {
        GuardedHash& hash = guardOf(index);
        Serving serving(hash);
        if (!hashWalks(a, b, hash.cellsPerUnit)) {
            eachObject(index, [&](void* other) { func(obj, other, data); });
            return;
        }
        if (hash.aside.empty()) {
            hash.hashClass->segmentQuery(index, obj, a, b, tExit, func, data);
            return;
        }
        Once once{nullptr, func, data, {}};
        hash.hashClass->segmentQuery(index, obj, a, b, tExit, Once::segment, &once);
        for (cpShape* shape : asideShapes(hash)) Once::segment(obj, shape, &once);
    }
};

const cpSpatialIndexClass guardClass = {Guard::destroy,       Guard::count,        Guard::each,
                                        Guard::contains,      Guard::insert,       Guard::remove,
                                        Guard::reindex,       Guard::reindexObject, Guard::reindexQuery,
                                        Guard::query,         Guard::segmentQuery};

cpSpatialIndex* guardedHash(cpFloat cellSize, int cells, cpSpatialIndex* staticIndex) {
    cpSpatialIndex* index = cpSpaceHashNew(cellSize, cells, hashedBox, staticIndex);
    auto hash = std::make_unique<GuardedHash>();
    hash->entry = GuardedClass{guardClass, hash.get()};
    hash->hashClass = index->klass;
    hash->cellSize = cellSize;
    hash->cellsPerUnit = 1 / cellSize;
    index->klass = &hash->entry.klass;
    guardedHashes()[index] = std::move(hash);
    return index;
}

void moveShapes(cpSpatialIndex* from, cpSpatialIndex* to) {
    cpSpatialIndexEach(
        from,
        [](void* object, void* target) {
            cpSpatialIndexInsert(static_cast<cpSpatialIndex*>(target), object, static_cast<cpShape*>(object)->hashid);
        },
        to);
}

} // namespace

void useGuardedSpatialHash(cpSpace* space, cpFloat cellSize, int cells) {
    cpSpatialIndex* statics = guardedHash(cellSize, cells, nullptr);
    cpSpatialIndex* dynamics = guardedHash(cellSize, cells, statics);
    moveShapes(space->staticShapes, statics);
    moveShapes(space->dynamicShapes, dynamics);
    cpSpatialIndexFree(space->staticShapes);
    cpSpatialIndexFree(space->dynamicShapes);
    space->staticShapes = statics;
    space->dynamicShapes = dynamics;
}

} // namespace chipmunk62
