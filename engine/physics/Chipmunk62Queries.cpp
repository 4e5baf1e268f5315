// 6.2's queries over 7's: layers and group become a filter, a point query is
// a nearest-point query at distance 0, segment queries have no radius.
//
// Every query finds a shape only where it meets both the box the shape's
// index last filed it under (indexedBox) and the shape as it is now,
// whatever the index hands over: a tree hands over a moving shape where a
// box a little wider than its own meets the query, and the one shape of a
// tree that holds one whatever its box. A shape in no place (its box, now or
// as filed, not finite) is found by none. A query for one shape ("first",
// "nearest") picks it from those its full query finds.
#include "physics/Chipmunk62.h"
#include "physics/PhysicsIndexGuard.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>

namespace chipmunk62 {

namespace {

cpShapeFilter filterOf(cpLayers layers, cpGroup group) { return cpShapeFilterNew(group, layers, layers); }

// Whether a query of the filter passes the shape by, as Chipmunk's queries
// do: a shape of the query's group, or of no layer of the query's. (Its own
// test sits in a header whose declarations clash with the adapter's.)
bool passesBy(const cpShape* shape, cpShapeFilter filter) {
    const cpShapeFilter& own = shape->filter;
    return (own.group != CP_NO_GROUP && own.group == filter.group) || (own.categories & filter.mask) == 0 ||
           (filter.categories & own.mask) == 0;
}

// Whether the shape is in some place and filed under a box that meets the
// query's.
bool filedWithin(const cpShape* shape, cpBB box) {
    const cpBB filed = indexedBox(shape);
    return inSomePlace(shape->bb) && inSomePlace(filed) && cpBBIntersects(filed, box);
}

bool filedAlong(const cpShape* shape, cpVect a, cpVect b) {
    const cpBB filed = indexedBox(shape);
    return inSomePlace(shape->bb) && inSomePlace(filed) && cpBBSegmentQuery(filed, a, b) < 1.0;
}

// The shapes the filter lets through that lie nearer the point than the
// distance, each with its nearest point and distance, as Chipmunk walks its
// indexes (its moving shapes first). The caller locks the space where the
// visit may run scripts.
template <class Visit>
void eachNear(cpSpace* space, cpVect point, cpFloat maxDistance, cpShapeFilter filter, const Visit& visit) {
    struct Query {
        cpVect point;
        cpFloat maxDistance;
        cpShapeFilter filter;
        cpBB box;
        const Visit& visit;
    } query{point, maxDistance, filter, cpBBNewForCircle(point, cpfmax(maxDistance, 0.0)), visit};
    auto near = [](void* context, void* object, cpCollisionID id, void*) -> cpCollisionID {
        const auto& query = *static_cast<const Query*>(context);
        auto* shape = static_cast<cpShape*>(object);
        if (passesBy(shape, query.filter) || !filedWithin(shape, query.box)) return id;
        ::cpPointQueryInfo info{};
        ::cpShapePointQuery(shape, query.point, &info);
        if (info.shape && info.distance < query.maxDistance) query.visit(shape, info.point, info.distance);
        return id;
    };
    cpSpatialIndexQuery(space->dynamicShapes, &query, query.box, near, nullptr);
    cpSpatialIndexQuery(space->staticShapes, &query, query.box, near, nullptr);
}

cpBB grown(cpBB box, cpFloat by) { return cpBBNew(box.l - by, box.b - by, box.r + by, box.t + by); }

// A box around the shape as it is now, from its own outline (a box written
// by a script may be anywhere).
cpBB outlineOf(const cpShape* shape) {
    switch (shape->klass->type) {
    case CP_CIRCLE_SHAPE: {
        const auto* circle = reinterpret_cast<const cpCircleShape*>(shape);
        return cpBBNewForCircle(circle->tc, circle->r);
    }
    case CP_SEGMENT_SHAPE: {
        const auto* segment = reinterpret_cast<const cpSegmentShape*>(shape);
        return grown(cpBBExpand(cpBBNew(segment->ta.x, segment->ta.y, segment->ta.x, segment->ta.y), segment->tb),
                     segment->r);
    }
    default: {
        const auto* poly = reinterpret_cast<const cpPolyShape*>(shape);
        const cpVect first = poly->planes[0].v0;
        cpBB box = cpBBNew(first.x, first.y, first.x, first.y);
        for (int i = 1; i < poly->count; ++i) box = cpBBExpand(box, poly->planes[i].v0);
        return grown(box, poly->r);
    }
    }
}

// The part of the segment from a to b inside the box, as fractions of it;
// false where the segment misses the box.
bool clip(cpBB box, cpVect a, cpVect b, cpFloat& from, cpFloat& to) {
    const cpVect d = cpvsub(b, a);
    // Keeps the fractions t with p * t <= q.
    auto keep = [&](cpFloat p, cpFloat q) {
        if (p == 0.0) return q >= 0.0;
        if (p < 0.0) {
            from = cpfmax(from, q / p);
        } else {
            to = cpfmin(to, q / p);
        }
        return true;
    };
    return keep(-d.x, a.x - box.l) && keep(d.x, box.r - a.x) && keep(-d.y, a.y - box.b) && keep(d.y, box.t - a.y) &&
           from <= to;
}

// The first place found so far where a segment enters a shape, as a
// fraction of the segment (none beyond 1).
struct SegmentEntry {
    cpFloat t;
    cpVect normal;
};

// Where the segment from a to b enters the round end of radius r at c, if
// before the entry found so far.
void enterRoundEnd(cpVect c, cpFloat r, cpVect a, cpVect b, SegmentEntry& entry) {
    const cpVect fromEnd = cpvsub(a, c);
    const cpVect along = cpvsub(b, a);
    const cpFloat squared = cpvdot(along, along);
    const cpFloat half = cpvdot(fromEnd, along);
    const cpFloat root = half * half - squared * (cpvdot(fromEnd, fromEnd) - r * r);
    if (!(squared > 0.0 && root >= 0.0)) return;
    const cpFloat t = (-half - std::sqrt(root)) / squared;
    if (t >= 0.0 && t <= 1.0 && t < entry.t) entry = {t, cpvnormalize(cpvsub(cpvlerp(a, b, t), c))};
}

// Where the segment from a to b crosses, from outside, the flat side of the
// segment shape that faces along n, between the shape's ends, if before the
// entry found so far.
void enterFlatSide(const cpSegmentShape* shape, cpVect n, cpVect a, cpVect b, SegmentEntry& entry) {
    const cpFloat atStart = cpvdot(cpvsub(a, shape->ta), n) - shape->r;
    const cpFloat atEnd = cpvdot(cpvsub(b, shape->ta), n) - shape->r;
    if (!(atStart > 0.0 && atEnd <= 0.0)) return;
    const cpFloat t = atStart / (atStart - atEnd);
    const cpVect ends = cpvsub(shape->tb, shape->ta);
    const cpFloat across = cpvdot(cpvsub(cpvlerp(a, b, t), shape->ta), ends);
    if (across >= 0.0 && across <= cpvdot(ends, ends) && t < entry.t) entry = {t, n};
}

// Chipmunk's test of a segment shape looks only at the flat side that faces
// the segment's start, and at the round ends where the segment's line misses
// that side. A segment that starts beside a round end, within the radius of
// the shape's line, enters the round end first: that test then gives where
// it leaves through the flat side, or nothing where it ends inside (and a
// part of a long segment around the shape often starts there). So a segment
// shape is tested here as what it is, its two round ends and the flat sides
// between them, and the segment enters it at the first of these it enters.
// A segment that starts in it is met at once, as Chipmunk meets it.
bool segmentShapeMeets(cpShape* shape, cpVect a, cpVect b, ::cpSegmentQueryInfo& info) {
    const auto* segment = reinterpret_cast<const cpSegmentShape*>(shape);
    ::cpPointQueryInfo nearest{};
    ::cpShapePointQuery(shape, a, &nearest);
    if (nearest.distance <= 0.0) return ::cpShapeSegmentQuery(shape, a, b, 0.0, &info);
    SegmentEntry entry{INFINITY, cpvzero};
    for (const cpVect n : {segment->tn, cpvneg(segment->tn)}) enterFlatSide(segment, n, a, b, entry);
    if (segment->r > 0.0) {
        for (const cpVect end : {segment->ta, segment->tb}) enterRoundEnd(end, segment->r, a, b, entry);
    }
    if (!(entry.t <= 1.0)) return false;
    info = ::cpSegmentQueryInfo{shape, cpvlerp(a, b, entry.t), entry.normal, entry.t};
    return true;
}

// The shape's test against the segment, made on the part of the segment
// around the shape: a segment far longer than the shape would lose it in
// rounding (one from x = -1e9 to 1e9 that passes 0.05 beside a circle may
// hit it). The margin keeps the part's ends, rounded, outside the shape, so
// that the part enters the shape where the segment does. Chipmunk's tests of
// circles and polygons find that entry from any start outside the shape.
bool segmentMeets(cpShape* shape, cpVect a, cpVect b, ::cpSegmentQueryInfo& info) {
    cpFloat from = 0.0;
    cpFloat to = 1.0;
    const cpFloat farthest = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    const cpFloat margin = 1.0 + 1e-12 * farthest;
    if (std::isfinite(margin) && !clip(grown(outlineOf(shape), margin), a, b, from, to)) return false;
    const cpVect start = from > 0.0 ? cpvlerp(a, b, from) : a;
    const cpVect end = to < 1.0 ? cpvlerp(a, b, to) : b;
    const bool met = shape->klass->type == CP_SEGMENT_SHAPE ? segmentShapeMeets(shape, start, end, info)
                                                            : ::cpShapeSegmentQuery(shape, start, end, 0.0, &info);
    if (!met) return false;
    info.alpha = from + info.alpha * (to - from);
    return true;
}

// The shapes the filter lets through that the segment meets, with where, as
// Chipmunk walks its indexes (its static shapes first). The caller locks the
// space where the visit may run scripts.
template <class Visit>
void eachAlong(cpSpace* space, cpVect a, cpVect b, cpShapeFilter filter, const Visit& visit) {
    struct Walk {
        cpVect a;
        cpVect b;
        cpShapeFilter filter;
        const Visit& visit;
    } walk{a, b, filter, visit};
    // The walk goes on to the segment's end: past the nearest hit so far, a
    // shape that update moved nearer than the box it is filed under may
    // still be hit first.
    auto step = [](void* context, void* object, void*) -> cpFloat {
        const auto& walk = *static_cast<const Walk*>(context);
        auto* shape = static_cast<cpShape*>(object);
        ::cpSegmentQueryInfo info{};
        if (!passesBy(shape, walk.filter) && filedAlong(shape, walk.a, walk.b) &&
            segmentMeets(shape, walk.a, walk.b, info))
            walk.visit(shape, info);
        return 1.0;
    };
    cpSpatialIndexSegmentQuery(space->staticShapes, &walk, a, b, 1.0, step, nullptr);
    cpSpatialIndexSegmentQuery(space->dynamicShapes, &walk, a, b, 1.0, step, nullptr);
}

} // namespace

void cpSpacePointQuery(cpSpace* space, cpVect point, cpLayers layers, cpGroup group, cpSpacePointQueryFunc func,
                       void* data) {
    SpaceUse use(space);
    SpaceLock lock(space);
    eachNear(space, point, 0.0, filterOf(layers, group), [&](cpShape* shape, cpVect, cpFloat distance) {
        if (distance <= 0.0) func(shape, data);
    });
}

void cpSpaceBBQuery(cpSpace* space, cpBB bb, cpLayers layers, cpGroup group, cpSpaceBBQueryFunc func, void* data) {
    SpaceUse use(space);
    struct Query {
        cpBB box;
        cpSpaceBBQueryFunc func;
        void* data;
    } query{bb, func, data};
    ::cpSpaceBBQuery(
        space, bb, filterOf(layers, group),
        [](cpShape* shape, void* context) {
            const auto& query = *static_cast<const Query*>(context);
            if (filedWithin(shape, query.box)) query.func(shape, query.data);
        },
        &query);
}

void cpSpaceNearestPointQuery(cpSpace* space, cpVect point, cpFloat maxDistance, cpLayers layers, cpGroup group,
                              cpSpaceNearestPointQueryFunc func, void* data) {
    SpaceUse use(space);
    SpaceLock lock(space);
    eachNear(space, point, maxDistance, filterOf(layers, group),
             [&](cpShape* shape, cpVect nearest, cpFloat distance) { func(shape, distance, nearest, data); });
}

void cpSpaceSegmentQuery(cpSpace* space, cpVect start, cpVect end, cpLayers layers, cpGroup group,
                         cpSpaceSegmentQueryFunc func, void* data) {
    SpaceUse use(space);
    SpaceLock lock(space);
    eachAlong(space, start, end, filterOf(layers, group),
              [&](cpShape* shape, const ::cpSegmentQueryInfo& info) { func(shape, info.alpha, info.normal, data); });
}

// As Chipmunk's: sensors are left out, a shape met at the segment's end is
// not the first, and no script runs.
cpShape* cpSpaceSegmentQueryFirst(cpSpace* space, cpVect start, cpVect end, cpLayers layers, cpGroup group,
                                  cpSegmentQueryInfo* out) {
    cpSegmentQueryInfo first{nullptr, 1.0, cpvzero};
    eachAlong(space, start, end, filterOf(layers, group), [&](cpShape* shape, const ::cpSegmentQueryInfo& info) {
        if (!shape->sensor && info.alpha < first.t) first = cpSegmentQueryInfo{shape, info.alpha, info.normal};
    });
    if (out && first.shape) *out = first;
    return first.shape;
}

// As Chipmunk's: sensors are left out, and no script runs.
cpShape* cpSpaceNearestPointQueryNearest(cpSpace* space, cpVect point, cpFloat maxDistance, cpLayers layers,
                                         cpGroup group, cpNearestPointQueryInfo* out) {
    cpNearestPointQueryInfo nearest{nullptr, cpvzero, maxDistance};
    eachNear(space, point, maxDistance, filterOf(layers, group), [&](cpShape* shape, cpVect at, cpFloat distance) {
        if (!shape->sensor && distance < nearest.d) nearest = cpNearestPointQueryInfo{shape, at, distance};
    });
    if (out && nearest.shape) *out = nearest;
    return nearest.shape;
}

} // namespace chipmunk62
