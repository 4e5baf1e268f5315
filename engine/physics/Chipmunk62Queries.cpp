// 6.2's queries over 7's: layers and group become a filter, a point query is
// a nearest-point query at distance 0, segment queries have no radius. A
// shape in no place (its box not finite) is found by none of them.
#include "physics/Chipmunk62.h"
#include "physics/PhysicsIndexGuard.h"

#include <chipmunk/chipmunk_structs.h>

namespace chipmunk62 {

namespace {

cpShapeFilter filterOf(cpLayers layers, cpGroup group) { return cpShapeFilterNew(group, layers, layers); }

template <class Func>
struct Forward {
    Func func;
    void* data;
};

} // namespace

void cpSpacePointQuery(cpSpace* space, cpVect point, cpLayers layers, cpGroup group, cpSpacePointQueryFunc func,
                       void* data) {
    SpaceUse use(space);
    Forward<cpSpacePointQueryFunc> forward{func, data};
    ::cpSpacePointQuery(
        space, point, 0.0, filterOf(layers, group),
        [](cpShape* shape, cpVect, cpFloat distance, cpVect, void* context) {
            auto* target = static_cast<Forward<cpSpacePointQueryFunc>*>(context);
            if (distance <= 0.0 && inSomePlace(shape->bb)) target->func(shape, target->data);
        },
        &forward);
}

void cpSpaceBBQuery(cpSpace* space, cpBB bb, cpLayers layers, cpGroup group, cpSpaceBBQueryFunc func, void* data) {
    SpaceUse use(space);
    Forward<cpSpaceBBQueryFunc> forward{func, data};
    ::cpSpaceBBQuery(
        space, bb, filterOf(layers, group),
        [](cpShape* shape, void* context) {
            auto* target = static_cast<Forward<cpSpaceBBQueryFunc>*>(context);
            if (inSomePlace(shape->bb)) target->func(shape, target->data);
        },
        &forward);
}

void cpSpaceNearestPointQuery(cpSpace* space, cpVect point, cpFloat maxDistance, cpLayers layers, cpGroup group,
                              cpSpaceNearestPointQueryFunc func, void* data) {
    SpaceUse use(space);
    Forward<cpSpaceNearestPointQueryFunc> forward{func, data};
    ::cpSpacePointQuery(
        space, point, maxDistance, filterOf(layers, group),
        [](cpShape* shape, cpVect nearest, cpFloat distance, cpVect, void* context) {
            auto* target = static_cast<Forward<cpSpaceNearestPointQueryFunc>*>(context);
            if (inSomePlace(shape->bb)) target->func(shape, distance, nearest, target->data);
        },
        &forward);
}

void cpSpaceSegmentQuery(cpSpace* space, cpVect start, cpVect end, cpLayers layers, cpGroup group,
                         cpSpaceSegmentQueryFunc func, void* data) {
    SpaceUse use(space);
    Forward<cpSpaceSegmentQueryFunc> forward{func, data};
    ::cpSpaceSegmentQuery(
        space, start, end, 0.0, filterOf(layers, group),
        [](cpShape* shape, cpVect, cpVect normal, cpFloat alpha, void* context) {
            auto* target = static_cast<Forward<cpSpaceSegmentQueryFunc>*>(context);
            if (inSomePlace(shape->bb)) target->func(shape, alpha, normal, target->data);
        },
        &forward);
}

cpShape* cpSpaceSegmentQueryFirst(cpSpace* space, cpVect start, cpVect end, cpLayers layers, cpGroup group,
                                  cpSegmentQueryInfo* out) {
    ::cpSegmentQueryInfo info{};
    cpShape* shape = ::cpSpaceSegmentQueryFirst(space, start, end, 0.0, filterOf(layers, group), &info);
    if (out && shape) *out = cpSegmentQueryInfo{shape, info.alpha, info.normal};
    return shape;
}

cpShape* cpSpaceNearestPointQueryNearest(cpSpace* space, cpVect point, cpFloat maxDistance, cpLayers layers,
                                         cpGroup group, cpNearestPointQueryInfo* out) {
    ::cpPointQueryInfo info{};
    cpShape* shape = ::cpSpacePointQueryNearest(space, point, maxDistance, filterOf(layers, group), &info);
    if (out && shape) *out = cpNearestPointQueryInfo{shape, info.point, info.distance};
    return shape;
}

} // namespace chipmunk62
