// "NearestPointQueryInfo": the point of a shape nearest to a query point.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

namespace c62 = chipmunk62;
using namespace jsb::physics;
using NearestInfo = c62::cpNearestPointQueryInfo;

// Gives scripts the result of a nearest point query as an object with three readable and writable
// fields, each reached through a pointer to a struct member. The parentheses around each Field
// keep the comma between its template arguments from splitting the macro argument.
#define JSB_CP_NEARESTPOINTQUERYINFO_PROPERTIES(P)                                                        \
    P("shape", (Field<&NearestInfo::shape, JSB_cpNearestPointQueryInfo_class>::get),                             \
      (Field<&NearestInfo::shape, JSB_cpNearestPointQueryInfo_class>::set))                                      \
    P("p", (Field<&NearestInfo::p, JSB_cpNearestPointQueryInfo_class>::get),                                     \
      (Field<&NearestInfo::p, JSB_cpNearestPointQueryInfo_class>::set))                                          \
    P("d", (Field<&NearestInfo::d, JSB_cpNearestPointQueryInfo_class>::get),                                     \
      (Field<&NearestInfo::d, JSB_cpNearestPointQueryInfo_class>::set))
// The null before acceptsAny means no parent class, and the null after the release function means
// no script constructor.
JSB_CP_DEFINE_CLASS(NearestPointQueryInfo, "NearestPointQueryInfo", nullptr, acceptsAny,
                    releaseNearestPointQueryInfo, nullptr, JSB_CP_NO_ROWS, JSB_CP_NEARESTPOINTQUERYINFO_PROPERTIES)
