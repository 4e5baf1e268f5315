// "NearestPointQueryInfo": the point of a shape nearest to a query point.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;
using Info = c62::cpNearestPointQueryInfo;

#define JSB_CP_NEARESTPOINTQUERYINFO_PROPERTIES(P)                                                        \
    P("shape", (Field<&Info::shape, JSB_cpNearestPointQueryInfo_class>::get),                             \
      (Field<&Info::shape, JSB_cpNearestPointQueryInfo_class>::set))                                      \
    P("p", (Field<&Info::p, JSB_cpNearestPointQueryInfo_class>::get),                                     \
      (Field<&Info::p, JSB_cpNearestPointQueryInfo_class>::set))                                          \
    P("d", (Field<&Info::d, JSB_cpNearestPointQueryInfo_class>::get),                                     \
      (Field<&Info::d, JSB_cpNearestPointQueryInfo_class>::set))
JSB_CP_DEFINE_CLASS(NearestPointQueryInfo, "NearestPointQueryInfo", nullptr, acceptsAny,
                    releaseNearestPointQueryInfo, nullptr, JSB_CP_NO_ROWS, JSB_CP_NEARESTPOINTQUERYINFO_PROPERTIES)
