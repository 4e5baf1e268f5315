// "SegmentQueryInfo": where a segment query met a shape.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapeCalls.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;
using SegmentInfo = c62::cpSegmentQueryInfo;

// Gives scripts the result of a segment query: the shape, the position along the segment and the
// surface normal, plus two calls that work out the hit.
#define JSB_CP_SEGMENTQUERYINFO_FUNCTIONS(F, H)                                     \
    F("hitPoint", JSB_cpSegmentQueryInfo_hitPoint, (Method<&hitPoint>))              \
    F("hitDist", JSB_cpSegmentQueryInfo_hitDist, (Method<&hitDist>))
#define JSB_CP_SEGMENTQUERYINFO_PROPERTIES(P)                                                                     \
    P("shape", (Field<&SegmentInfo::shape, JSB_cpSegmentQueryInfo_class>::get),                                          \
      (Field<&SegmentInfo::shape, JSB_cpSegmentQueryInfo_class>::set))                                                   \
    P("t", (Field<&SegmentInfo::t, JSB_cpSegmentQueryInfo_class>::get), (Field<&SegmentInfo::t, JSB_cpSegmentQueryInfo_class>::set)) \
    P("n", (Field<&SegmentInfo::n, JSB_cpSegmentQueryInfo_class>::get), (Field<&SegmentInfo::n, JSB_cpSegmentQueryInfo_class>::set))
// There is no parent class and no script constructor, and the release function is this type's own.
JSB_CP_DEFINE_CLASS(SegmentQueryInfo, "SegmentQueryInfo", nullptr, acceptsAny, releaseSegmentQueryInfo, nullptr,
                    JSB_CP_SEGMENTQUERYINFO_FUNCTIONS, JSB_CP_SEGMENTQUERYINFO_PROPERTIES)
