#include "physics/PhysicsIndexGuard.h"

#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace chipmunk62 {

bool inSomePlace(cpBB box) {
    return std::isfinite(box.l) && std::isfinite(box.b) && std::isfinite(box.r) && std::isfinite(box.t);
}

cpBB indexedBox(const cpShape* shape) {
    const LiveObject* object = liveObject(shape);
    return object ? object->indexedBox : shape->bb;
}

namespace {

// The box an index files the shape under as it asks for it: the shape's
// own, kept as the one it was last filed under.
cpBB fileUnder(void* object) {
    auto* shape = static_cast<cpShape*>(object);
    if (LiveObject* live = liveObject(shape)) live->indexedBox = shape->bb;
    return shape->bb;
}

// ---- the default indexes ----

// The box a tree holds a shape in no place under: every merge leaves it out,
// and no finite box meets it (a query over the whole plane does).
const cpBB nowhere = {INFINITY, INFINITY, -INFINITY, -INFINITY};

cpBB treeBox(void* object) {
    const cpBB box = fileUnder(object);
    return inSomePlace(box) ? box : nowhere;
}

// A dynamic tree widens each box by what it estimates of its shape's
// velocity (Chipmunk takes the body's), which a velocity that is not finite
// would make NaN: such a body is taken as still.
cpVect finiteVelocity(void* object) {
    const cpBody* body = static_cast<cpShape*>(object)->body;
    if (!body || !std::isfinite(body->v.x) || !std::isfinite(body->v.y)) return cpvzero;
    return body->v;
}

// ---- the spatial hashes ----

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

// Where a shape filed under the box is met: where the box meets the query's
// or the other shape's, as in a tree; a shape in no place nowhere.
bool meets(cpBB filed, cpBB box) { return inSomePlace(filed) && cpBBIntersects(filed, box); }
cpFloat entered(cpBB filed, cpVect a, cpVect b) {
    return inSomePlace(filed) ? cpBBSegmentQuery(filed, a, b) : INFINITY;
}
bool meets(void* shape, cpBB box) { return meets(indexedBox(static_cast<cpShape*>(shape)), box); }

struct GuardedHash;

// The class record Chipmunk calls a guarded hash through, one per hash: the
// index's class pointer is the address of this record, which names the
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
    const cpBB box = fileUnder(shape);
    if (!serving) return box;
    if (hashWalks(box, serving->cellsPerUnit)) {
        if (!serving->aside.empty()) serving->aside.erase(shape->hashid);
        return box;
    }
    serving->aside[shape->hashid] = shape;
    return noCells(serving->cellSize);
}

// The objects a walk of the hash meets, in the order met: each once, also
// when the walk adds the shapes kept aside. A walk gathers them without
// calling any function of the caller's, which is handed them once the walk
// is over: the hash marks what a walk has met with a stamp that any other
// walk moves on, and rebuilds its cells as it searches for pairs, so a
// function that queried the hash during a walk (a collision call-out, a
// query's own function) would find cells half filled and make the walk
// hand out objects again.
class Met {
public:
    explicit Met(bool withAside) : once_(withAside) {}

    void add(void* object) {
        if (!once_ || seen_.insert(object).second) objects_.push_back(object);
    }
    const std::vector<void*>& objects() const { return objects_; }

    static cpCollisionID byQuery(void*, void* other, cpCollisionID id, void* met) {
        static_cast<Met*>(met)->add(other);
        return id;
    }
    // The walk goes on to the segment's end.
    static cpFloat bySegment(void*, void* other, void* met) {
        static_cast<Met*>(met)->add(other);
        return INFINITY;
    }

private:
    bool once_;
    std::unordered_set<void*> seen_;
    std::vector<void*> objects_;
};

// The pairs a search for colliding pairs finds, in the order found.
struct Pairs {
    std::vector<std::pair<void*, void*>> found;

    static cpCollisionID note(void* object, void* other, cpCollisionID id, void* pairs) {
        static_cast<Pairs*>(pairs)->found.emplace_back(object, other);
        return id;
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

// Every object of the index but obj that the hash files under the box's
// cells, and those kept aside; every object of the index when the hash
// cannot walk the box.
Met metInBox(cpSpatialIndex* index, void* obj, cpBB bb) {
    GuardedHash& hash = guardOf(index);
    Serving serving(hash);
    Met met(!hash.aside.empty());
    if (!hashWalks(bb, hash.cellsPerUnit)) {
        eachObject(index, [&](void* other) {
            if (other != obj) met.add(other);
        });
        return met;
    }
    hash.hashClass->query(index, obj, bb, Met::byQuery, &met);
    for (cpShape* shape : asideShapes(hash)) {
        if (shape != obj) met.add(shape);
    }
    return met;
}

// Chipmunk's walk of a segment takes its first cell line to lie a whole
// cell ahead of a start that is on one: a segment that starts on a cell line
// and runs toward lower coordinates is walked one cell too high all along,
// and misses the shapes of the cells it crosses. The walk starts from a
// hair above such a line instead (2^-40 of a cell, or more where that
// rounds away), which it then crosses at once. The coordinate in cells is
// finite and within 2^30 (the hash walks the segment).
cpFloat offCellLine(cpFloat start, cpFloat end, cpFloat cellsPerUnit) {
    if (!(end < start)) return start;
    cpFloat by = std::ldexp(std::max(1.0, std::fabs(start * cellsPerUnit)), -40) / cellsPerUnit;
    cpFloat moved = start;
    while (std::floor(moved * cellsPerUnit) == moved * cellsPerUnit) {
        moved = start + by;
        by *= 2;
    }
    return moved;
}

// Every object the hash files under the cells the segment crosses, and
// those kept aside; every object of the index when the hash cannot walk the
// segment.
Met metAlong(cpSpatialIndex* index, void* obj, cpVect a, cpVect b, cpFloat tExit) {
    GuardedHash& hash = guardOf(index);
    Serving serving(hash);
    Met met(!hash.aside.empty());
    if (!hashWalks(a, b, hash.cellsPerUnit)) {
        eachObject(index, [&](void* other) { met.add(other); });
        return met;
    }
    const cpVect start = cpv(offCellLine(a.x, b.x, hash.cellsPerUnit), offCellLine(a.y, b.y, hash.cellsPerUnit));
    hash.hashClass->segmentQuery(index, obj, start, b, tExit, Met::bySegment, &met);
    for (cpShape* shape : asideShapes(hash)) met.add(shape);
    return met;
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
    // the static index (which adds its shapes kept aside). Each shape kept
    // aside then meets every other shape of both indexes whose box meets
    // its own, once per pair. The caller's function meets the pairs once
    // all are found.
    static void reindexQuery(cpSpatialIndex* index, cpSpatialIndexQueryFunc func, void* data) {
        Pairs pairs;
        findPairs(index, pairs);
        for (const auto& [object, other] : pairs.found) func(object, other, 0, data);
    }

    // A shape is handed over where the box it was filed under meets the
    // query's, as on the default index; NaN meets nothing. The static index,
    // asked about a shape by a search for pairs, is asked with the box the
    // shape was filed under.
    static void query(cpSpatialIndex* index, void* obj, cpBB bb, cpSpatialIndexQueryFunc func, void* data) {
        const bool pairSearch = func == Pairs::note;
        if (pairSearch && isAsideBeside(index, obj)) return;
        const Met met = metInBox(index, obj, bb);
        for (void* other : met.objects()) {
            if (meets(other, bb)) func(obj, other, 0, data);
        }
    }

    // A shape is handed over where the segment enters the box it was filed
    // under before the time the query has come to (which the caller's
    // function may bring nearer), as on the default index; NaN enters no box.
    static void segmentQuery(cpSpatialIndex* index, void* obj, cpVect a, cpVect b, cpFloat tExit,
                             cpSpatialIndexSegmentQueryFunc func, void* data) {
        const Met met = metAlong(index, obj, a, b, tExit);
        for (void* other : met.objects()) {
            if (entered(indexedBox(static_cast<cpShape*>(other)), a, b) < tExit)
                tExit = cpfmin(tExit, func(obj, other, data));
        }
    }

private:
    // Whether the static index's dynamic one keeps the shape aside: such a
    // shape meets the static shapes in its own index's search.
    static bool isAsideBeside(cpSpatialIndex* statics, void* shape) {
        const cpSpatialIndex* dynamics = statics->dynamicIndex;
        return dynamics && guardOf(dynamics).aside.count(static_cast<cpShape*>(shape)->hashid) != 0;
    }

    static void findPairs(cpSpatialIndex* index, Pairs& pairs) {
        GuardedHash& hash = guardOf(index);
        {
            Serving serving(hash);
            hash.hashClass->reindexQuery(index, Pairs::note, &pairs);
        }
        const std::vector<std::pair<cpHashValue, cpShape*>> aside(hash.aside.begin(), hash.aside.end());
        for (const auto& [id, shape] : aside) {
            const cpBB box = indexedBox(shape);
            if (!inSomePlace(box)) continue;
            eachObject(index, [&, id = id, shape = shape](void* object) {
                auto* other = static_cast<cpShape*>(object);
                const bool metAlready = other->hashid <= id && hash.aside.count(other->hashid) != 0;
                if (!metAlready && meets(other, box)) pairs.found.emplace_back(shape, other);
            });
            if (!index->staticIndex) continue;
            eachObject(index->staticIndex, [&, shape = shape](void* other) {
                if (meets(other, box)) pairs.found.emplace_back(shape, other);
            });
        }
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

void guardDefaultIndexes(cpSpace* space) {
    space->staticShapes->bbfunc = treeBox;
    space->dynamicShapes->bbfunc = treeBox;
    cpBBTreeSetVelocityFunc(space->dynamicShapes, finiteVelocity);
}

// A hash reindexed as a whole files its shapes anew. A tree reindexed as a
// whole forgets the pairs of each static shape that moved, so that the
// shapes resting on it would part from it until they moved themselves; each
// shape reindexed on its own keeps them (a hash would keep the cells it
// leaves until a walk met them).
void reindexStaticShapes(cpSpace* space) {
    if (guardedHashes().count(space->staticShapes)) {
        ::cpSpaceReindexStatic(space);
        return;
    }
    std::vector<cpShape*> shapes;
    cpSpatialIndexEach(
        space->staticShapes,
        [](void* shape, void* list) {
            static_cast<std::vector<cpShape*>*>(list)->push_back(static_cast<cpShape*>(shape));
        },
        &shapes);
    for (cpShape* shape : shapes) ::cpSpaceReindexShape(space, shape);
}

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
