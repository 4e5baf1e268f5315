// Shapes, constraints and the polygon formulas of 6.2. A 6.2 polygon is
// convex and clockwise; 7 keeps its vertices counter-clockwise, so the raw
// polygon is the caller's list reversed, with the offset added.
#include "physics/Chipmunk62.h"
#include "physics/PhysicsJointSolvability.h"
#include "physics/PhysicsMembership.h"
#include "physics/PhysicsStepGuard.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace chipmunk62 {

namespace {

// Builds Chipmunk 7 shapes and joints behind 6.2's calls, and reads or changes them through 7's
// own structs. A constructor checks its input, lets Chipmunk make the object, lists it through
// putOn and records it under its Kind with track; refused input is reported through refuse and
// gives a null pointer. A polygon is kept twice: counter-clockwise inside Chipmunk, and in the
// caller's order on its live object, which the vertex and plane getters read. Setters for a
// shape's filter and material and for a joint's values wake the bodies concerned before they
// write.
template <class T>
T* tracked(T* object, Kind kind) {
    track(object, kind);
    return object;
}

// 6.2 computed a new shape's box (and its world-space data) at once.
cpShape* trackedShape(cpShape* shape, Kind kind) {
    ::cpShapeCacheBB(shape);
    // The body must not be null here: the box above is computed from the body's transform, and the
    // shape is then listed on that body.
    putOn(shape->body, shape);
    return tracked(shape, kind);
}

// A new joint of the kind between two bodies, made by `make`; refused on one body.
template <class Make>
cpConstraint* newJoint(cpBody* a, cpBody* b, Kind kind, Make make) {
    // The comma drops refuse's result, so the caller gets a null pointer. As make has not run yet,
    // a refused pair leaves nothing to free.
    if (!joinsTwoBodies(a, b)) return refuse("A joint cannot join a body to itself."), nullptr;
    cpConstraint* constraint = make();
    // Chipmunk calls preSolve at each step before it prepares the joint for solving, so the check
    // chosen by kind sees the joint's current values, including those set after it was made.
    constraint->preSolve = solvabilityCheckOf(kind);
    putOn(constraint);
    return tracked(constraint, kind);
}

// Chipmunk's collision code takes no infinite or NaN geometry, and loses the
// digits of a small shape beside a large one: from about 1e17 on, a polygon
// touching one of unit size ends the process in its search for the depth of
// the contact. A shape's radius, offset, ends and vertices lie within this
// of zero, far beyond any scene and far below where the digits run out.
constexpr cpFloat largestGeometry = 1e9;

// A NaN fails this comparison as an infinity does. Turned round into a test for too large a value,
// it would let NaN through.
bool bounded(cpFloat value) { return std::fabs(value) <= largestGeometry; }
bool bounded(cpVect v) { return bounded(v.x) && bounded(v.y); }
bool bounded(int count, const cpVect* verts) {
    return std::all_of(verts, verts + count, [](cpVect v) { return bounded(v); });
}

} // namespace

cpShape* cpCircleShapeNew(cpBody* body, cpFloat radius, cpVect offset) {
    if (!bounded(radius) || !bounded(offset))
        return refuse("cpCircleShapeNew: the radius and the offset must be finite and within 1e9 of zero."), nullptr;
    return trackedShape(::cpCircleShapeNew(body, radius, offset), Kind::CircleShape);
}

cpShape* cpSegmentShapeNew(cpBody* body, cpVect a, cpVect b, cpFloat radius) {
    if (!bounded(a) || !bounded(b) || !bounded(radius))
        return refuse("cpSegmentShapeNew: the ends and the radius must be finite and within 1e9 of zero."), nullptr;
    return trackedShape(::cpSegmentShapeNew(body, a, b, radius), Kind::SegmentShape);
}

cpShape* cpPolyShapeNew(cpBody* body, int numVerts, const cpVect* verts, cpVect offset) {
    // Must stay ahead of the check of the vertices: a negative count would give that loop a range
    // that ends before it starts.
    if (numVerts < 1) return refuse("Polygons require some vertexes."), nullptr;
    // Comes before cpPolyValidate, which a NaN vertex would pass because no comparison with NaN
    // holds.
    if (!bounded(numVerts, verts) || !bounded(offset))
        return refuse("cpPolyShapeNew: the vertices and the offset must be finite and within 1e9 of zero."), nullptr;
    if (!cpPolyValidate(verts, numVerts)) {
        refuse("Polygon is concave or has a reversed winding. Consider using cpConvexHull() or CP_CONVEX_HULL().");
        return nullptr;
    }
    std::vector<cpVect> raw(verts, verts + numVerts);
    std::reverse(raw.begin(), raw.end());
    for (cpVect& vert : raw) vert = cpvadd(vert, offset);
    // The raw constructor takes the vertices as given, where Chipmunk's own cpPolyShapeNew would
    // build a convex hull and could drop or reorder some. The shape is tracked here first, because
    // the vertex list is stored on its live object.
    cpShape* shape = trackedShape(::cpPolyShapeNewRaw(body, numVerts, raw.data(), 0.0), Kind::PolyShape);
    // 6.2 kept the vertices with the offset added, in the caller's order.
    liveObject(shape)->verts.assign(raw.rbegin(), raw.rend());
    return shape;
}

cpShape* cpBoxShapeNew(cpBody* body, cpFloat width, cpFloat height) {
    if (!bounded(width) || !bounded(height))
        return refuse("cpBoxShapeNew: the width and the height must be finite and within 1e9 of zero."), nullptr;
    const cpFloat hw = width / 2.0, hh = height / 2.0;
    // Clockwise from the lower left: 4 by 2 gives (-2,-1), (-2,1), (2,1), (2,-1). One negative
    // side reverses the winding and is refused as a polygon; two negative sides cancel out.
    const cpVect verts[] = {cpv(-hw, -hh), cpv(-hw, hh), cpv(hw, hh), cpv(hw, -hh)};
    // The namespace is spelled out because cpBody is a global type, so a bare call would also
    // consider Chipmunk's own function of this name.
    return chipmunk62::cpPolyShapeNew(body, 4, verts, cpvzero);
}

cpBody* cpShapeGetBody(cpShape* shape) { return shape->body; }

cpSpace* cpShapeGetSpace(cpShape* shape) { return shape->space; }

cpCollisionType cpShapeGetCollisionType(cpShape* shape) { return shape->type; }

void cpShapeSetCollisionType(cpShape* shape, cpCollisionType type) {
    // The step leaves sleeping bodies out, so a value written without waking the body could go
    // unnoticed until something else woke it.
    wake(shape->body);
    shape->type = type;
}

// 6.2 lets two shapes collide when their layers share a bit, while 7 tests the categories of each
// against the mask of the other. With both fields equal the two tests become that one: layers 6
// and 3 share bit 2 and collide, 4 and 3 share none.
void cpShapeSetLayers(cpShape* shape, cpLayers layers) {
    wake(shape->body);
    shape->filter.categories = layers;
    shape->filter.mask = layers;
}

void cpShapeSetGroup(cpShape* shape, cpGroup group) {
    wake(shape->body);
    shape->filter.group = group;
}

void cpShapeSetElasticity(cpShape* shape, cpFloat elasticity) {
    wake(shape->body);
    shape->e = elasticity;
}

void cpShapeSetFriction(cpShape* shape, cpFloat friction) {
    wake(shape->body);
    shape->u = friction;
}

cpFloat cpShapeGetElasticity(cpShape* shape) { return shape->e; }

cpFloat cpShapeGetFriction(cpShape* shape) { return shape->u; }

cpGroup cpShapeGetGroup(cpShape* shape) { return shape->filter.group; }

cpLayers cpShapeGetLayers(cpShape* shape) { return shape->filter.categories; }

cpBool cpShapeGetSensor(cpShape* shape) { return shape->sensor; }

void cpShapeSetSensor(cpShape* shape, int sensor) {
    wake(shape->body);
    // cpBool can be a single byte, in which a plain copy of 256 would turn into zero; the
    // comparison stores 1 for every nonzero value.
    shape->sensor = sensor != 0;
}

cpVect cpShapeGetSurfaceVelocity(cpShape* shape) { return shape->surfaceV; }

void cpShapeSetSurfaceVelocity(cpShape* shape, cpVect velocity) {
    wake(shape->body);
    shape->surfaceV = velocity;
}

cpBB cpShapeGetBB(cpShape* shape) { return shape->bb; }

// The given box lasts only until the next update of the shape computes it again.
void cpShapeSetBB(cpShape* shape, cpBB box) { shape->bb = box; }

// Chipmunk places a shape by its body's transform, so a shape without a body keeps the box it last
// had.
cpBB cpShapeCacheBB(cpShape* shape) { return shape->body ? ::cpShapeCacheBB(shape) : shape->bb; }

cpBB cpShapeUpdate(cpShape* shape, cpVect pos, cpVect rot) {
    // Moves the shape, not its place in its space's index (see
    // PhysicsIndexGuard): the next step puts a shape on a moving body back
    // on it, and a reindex any shape.
    if (!bounded(pos) || !(std::fabs(rot.x) <= 1.0 && std::fabs(rot.y) <= 1.0)) {
        refuse("cpShapeUpdate: the position must be finite and within 1e9 of zero, and the rotation's parts "
               "between -1 and 1.");
        return shape->bb;
    }
    // rot holds the cosine and sine of the angle, and the arguments fill the matrix row by row.
    // With rot (0,1) and pos (5,0), the local point (1,0) lands on (5,1).
    return ::cpShapeUpdate(shape, cpTransformNewTranspose(rot.x, -rot.y, pos.x, rot.y, rot.x, pos.y));
}

bool cpShapeSetBody(cpShape* shape, cpBody* body) {
    if (shape->space)
        return refuse("You cannot change the body on an active shape. You must remove the shape from the space "
                      "before changing the body.");
    // The old body is read from the shape, so the shape has to leave that body's list before the
    // pointer is overwritten.
    takeOff(shape->body, shape);
    shape->body = body;
    putOn(body, shape);
    return true;
}

cpBool cpShapePointQuery(cpShape* shape, cpVect point) {
    ::cpPointQueryInfo info{};
    // The distance is negative inside the shape and zero on its edge, so a point on the edge
    // counts as a hit. It is measured to the shape as last updated, not to where its body may have
    // been moved since.
    return ::cpShapePointQuery(shape, point, &info) <= 0.0;
}

void cpShapeNearestPointQuery(cpShape* shape, cpVect point, cpNearestPointQueryInfo* out) {
    ::cpPointQueryInfo info{};
    ::cpShapePointQuery(shape, point, &info);
    *out = cpNearestPointQueryInfo{const_cast<cpShape*>(info.shape), info.point, info.distance};
}

cpBool cpShapeSegmentQuery(cpShape* shape, cpVect a, cpVect b, cpSegmentQueryInfo* out) {
    ::cpSegmentQueryInfo info{};
    // The radius of zero makes the query a thin line. On a miss out is left untouched, so callers
    // must look at the result before reading it.
    if (!::cpShapeSegmentQuery(shape, a, b, 0.0, &info)) return cpFalse;
    *out = cpSegmentQueryInfo{shape, info.alpha, info.normal};
    return cpTrue;
}

bool cpShapeActive(cpShape* shape) { return shape->space != nullptr; }

cpVect cpCircleShapeGetOffset(cpCircleShape* shape) { return shape->c; }

cpFloat cpCircleShapeGetRadius(cpCircleShape* shape) { return shape->r; }

cpVect cpSegmentShapeGetA(cpSegmentShape* shape) { return shape->a; }

cpVect cpSegmentShapeGetB(cpSegmentShape* shape) { return shape->b; }

cpVect cpSegmentShapeGetNormal(cpSegmentShape* shape) { return shape->n; }

cpFloat cpSegmentShapeGetRadius(cpSegmentShape* shape) { return shape->r; }

// The tangents are stored relative to the segment's own ends, so prev and next must be in the same
// body coordinates as a and b. With a at (0,0), a prev of (-1,0) gives (-1,0).
void cpSegmentShapeSetNeighbors(cpSegmentShape* shape, cpVect prev, cpVect next) {
    shape->a_tangent = cpvsub(prev, shape->a);
    shape->b_tangent = cpvsub(next, shape->b);
}

cpVect cpSegmentShapeGetATangent(cpSegmentShape* shape) { return shape->a_tangent; }

cpVect cpSegmentShapeGetBTangent(cpSegmentShape* shape) { return shape->b_tangent; }

int cpPolyShapeGetNumVerts(cpPolyShape* shape) { return static_cast<int>(liveObject(shape)->verts.size()); }

// An index outside the list is reported and gives false: with four vertices, 3 passes while 4 and
// -1 do not.
bool cpPolyShapeCheckVert(cpPolyShape* shape, int index) {
    return (index >= 0 && index < cpPolyShapeGetNumVerts(shape)) || refuse("Index out of range.");
}

// A refused index gives the zero vector, which a real vertex may equal too; a caller that must
// tell them apart asks cpPolyShapeCheckVert.
cpVect cpPolyShapeGetVert(cpPolyShape* shape, int index) {
    return cpPolyShapeCheckVert(shape, index) ? liveObject(shape)->verts[index] : cpvzero;
}

// Computed afresh on each call, in the body's coordinates. Plane i belongs to the edge from vertex
// i to the next one, and the last edge wraps round to vertex 0.
std::vector<cpSplittingPlane62> cpPolyShapeGetPlanes(cpPolyShape* shape) {
    const std::vector<cpVect>& verts = liveObject(shape)->verts;
    std::vector<cpSplittingPlane62> planes;
    for (size_t i = 0; i < verts.size(); ++i) {
        const cpVect a = verts[i];
        const cpVect b = verts[(i + 1) % verts.size()];
        // cpvperp turns the edge a quarter turn to the left, which points outward on a clockwise
        // polygon. The edge (-2,-1) to (-2,1) gives the normal (-1,0) and the distance 2.
        const cpVect n = cpvnormalize(cpvperp(cpvsub(b, a)));
        planes.push_back({n, cpvdot(n, a)});
    }
    return planes;
}

cpShape* cpBoxShapeNew2(cpBody* body, cpBB box) {
    if (!bounded(cpv(box.l, box.b)) || !bounded(cpv(box.r, box.t)))
        return refuse("cpBoxShapeNew2: the box's sides must be finite and within 1e9 of zero."), nullptr;
    // Clockwise as long as l is below r and b below t. If just one pair is swapped, the winding
    // reverses and cpPolyValidate refuses the box.
    const cpVect verts[] = {cpv(box.l, box.b), cpv(box.l, box.t), cpv(box.r, box.t), cpv(box.r, box.b)};
    return chipmunk62::cpPolyShapeNew(body, 4, verts, cpvzero);
}

bool joinsTwoBodies(const cpBody* a, const cpBody* b) { return a != b; }

// The lambda may capture by reference because newJoint runs it before returning. Chipmunk takes
// the pin's length from the distance between the anchors at this moment, so the bodies should
// already be in place.
cpConstraint* cpPinJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2) {
    return newJoint(a, b, Kind::PinJoint, [&] { return ::cpPinJointNew(a, b, anchr1, anchr2); });
}

cpConstraint* cpSlideJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat min, cpFloat max) {
    return newJoint(a, b, Kind::SlideJoint, [&] { return ::cpSlideJointNew(a, b, anchr1, anchr2, min, max); });
}

// The pivot is a world point, turned at once into an anchor on each body from where the bodies now
// stand. cpPivotJointNew2 takes the two anchors in body coordinates instead; both share one Kind
// and so one solvability check.
cpConstraint* cpPivotJointNew(cpBody* a, cpBody* b, cpVect pivot) {
    return newJoint(a, b, Kind::PivotJoint, [&] { return ::cpPivotJointNew(a, b, pivot); });
}

cpConstraint* cpPivotJointNew2(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2) {
    return newJoint(a, b, Kind::PivotJoint, [&] { return ::cpPivotJointNew2(a, b, anchr1, anchr2); });
}

cpConstraint* cpGrooveJointNew(cpBody* a, cpBody* b, cpVect grooveA, cpVect grooveB, cpVect anchr2) {
    return newJoint(a, b, Kind::GrooveJoint, [&] { return ::cpGrooveJointNew(a, b, grooveA, grooveB, anchr2); });
}

cpConstraint* cpDampedSpringNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat restLength,
                                cpFloat stiffness, cpFloat damping) {
    return newJoint(a, b, Kind::DampedSpring,
                    [&] { return ::cpDampedSpringNew(a, b, anchr1, anchr2, restLength, stiffness, damping); });
}

cpConstraint* cpDampedRotarySpringNew(cpBody* a, cpBody* b, cpFloat restAngle, cpFloat stiffness, cpFloat damping) {
    return newJoint(a, b, Kind::DampedRotarySpring,
                    [&] { return ::cpDampedRotarySpringNew(a, b, restAngle, stiffness, damping); });
}

cpConstraint* cpRotaryLimitJointNew(cpBody* a, cpBody* b, cpFloat min, cpFloat max) {
    return newJoint(a, b, Kind::RotaryLimitJoint, [&] { return ::cpRotaryLimitJointNew(a, b, min, max); });
}

cpConstraint* cpRatchetJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratchet) {
    return newJoint(a, b, Kind::RatchetJoint, [&] { return ::cpRatchetJointNew(a, b, phase, ratchet); });
}

cpConstraint* cpGearJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratio) {
    return newJoint(a, b, Kind::GearJoint, [&] { return ::cpGearJointNew(a, b, phase, ratio); });
}

cpConstraint* cpSimpleMotorNew(cpBody* a, cpBody* b, cpFloat rate) {
    return newJoint(a, b, Kind::SimpleMotor, [&] { return ::cpSimpleMotorNew(a, b, rate); });
}

void cpConstraintActivateBodies(cpConstraint* constraint) {
    wake(constraint->a);
    wake(constraint->b);
}

// Frees and untracks nothing: the joint stays listed as before the call.
void cpConstraintDestroy(cpConstraint*) {}

cpFloat cpConstraintGetErrorBias(cpConstraint* constraint) { return constraint->errorBias; }

cpFloat cpConstraintGetImpulse(cpConstraint* constraint) { return ::cpConstraintGetImpulse(constraint); }

cpFloat cpConstraintGetMaxBias(cpConstraint* constraint) { return constraint->maxBias; }

cpFloat cpConstraintGetMaxForce(cpConstraint* constraint) { return constraint->maxForce; }

void cpConstraintSetErrorBias(cpConstraint* constraint, cpFloat value) {
    cpConstraintActivateBodies(constraint);
    constraint->errorBias = value;
}

void cpConstraintSetMaxBias(cpConstraint* constraint, cpFloat value) {
    cpConstraintActivateBodies(constraint);
    constraint->maxBias = value;
}

void cpConstraintSetMaxForce(cpConstraint* constraint, cpFloat value) {
    cpConstraintActivateBodies(constraint);
    constraint->maxForce = value;
}

// Makes a getter and a waking setter for each entry of the list: an entry (PinJoint, Dist,
// cpFloat, dist) would give cpPinJointGetDist and cpPinJointSetDist. The cast holds because
// Chipmunk's joint structs begin with their cpConstraint. A field from which another value is
// derived needs its own setter, as the gear's ratio does.
#define CHIPMUNK62_DEFINE_JOINT_FIELD(Joint, Name, Type, field)                   \
    Type cp##Joint##Get##Name(cp##Joint* joint) { return joint->field; }          \
    void cp##Joint##Set##Name(cp##Joint* joint, Type value) {                     \
        cpConstraintActivateBodies(reinterpret_cast<cpConstraint*>(joint));       \
        joint->field = value;                                                     \
    }
CHIPMUNK62_JOINT_FIELDS(CHIPMUNK62_DEFINE_JOINT_FIELD)

cpFloat cpGearJointGetRatio(cpGearJoint* joint) { return joint->ratio; }

void cpGearJointSetRatio(cpGearJoint* joint, cpFloat ratio) {
    cpConstraintActivateBodies(reinterpret_cast<cpConstraint*>(joint));
    joint->ratio = ratio;
    // Chipmunk's solver reads both the ratio and its inverse, so they must change together: a
    // ratio of 4 needs 0.25 here.
    joint->ratio_inv = 1.0 / ratio;
}

cpBody* cpConstraintGetA(cpConstraint* constraint) { return constraint->a; }

cpBody* cpConstraintGetB(cpConstraint* constraint) { return constraint->b; }

cpSpace* cpConstraintGetSpace(cpConstraint* constraint) { return constraint->space; }

// Chipmunk 7 counts a counter-clockwise area as positive. A clockwise unit square gives -1 there,
// and the minus sign makes it 1 for 6.2's winding.
cpFloat cpAreaForPoly(int numVerts, const cpVect* verts) { return -::cpAreaForPoly(numVerts, verts, 0.0); }

// Needs no change of sign, and neither does cpCentroidForPoly: each divides one sum of cross
// products by another, so the winding cancels out.
cpFloat cpMomentForPoly(cpFloat mass, int numVerts, const cpVect* verts, cpVect offset) {
    return ::cpMomentForPoly(mass, numVerts, verts, offset, 0.0);
}

cpVect cpCentroidForPoly(int numVerts, const cpVect* verts) { return ::cpCentroidForPoly(numVerts, verts); }

cpFloat cpMomentForCircle(cpFloat mass, cpFloat r1, cpFloat r2, cpVect offset) {
    return ::cpMomentForCircle(mass, r1, r2, offset);
}

cpFloat cpMomentForSegment(cpFloat mass, cpVect a, cpVect b) { return ::cpMomentForSegment(mass, a, b, 0.0); }

cpFloat cpAreaForSegment(cpVect a, cpVect b, cpFloat radius) { return ::cpAreaForSegment(a, b, radius); }

// Chipmunk 7 adds the least positive number to the length before dividing, so a zero vector gives
// zero and not NaN.
cpVect cpvnormalize_safe(cpVect v) { return ::cpvnormalize(v); }

void cpInitChipmunk() {}

void cpResetShapeIdCounter() {}

// Refuses a left turn at any three successive vertices. From (0,0), (0,1), (1,1) the cross product
// is -1 and passes; (0,0), (1,0), (1,1) gives 1 and fails. Vertices in line give zero and are
// allowed, and so are lists of one or two, whose indices wrap onto themselves.
cpBool cpPolyValidate(const cpVect* verts, int numVerts) {
    for (int i = 0; i < numVerts; ++i) {
        const cpVect a = verts[i];
        const cpVect b = verts[(i + 1) % numVerts];
        const cpVect c = verts[(i + 2) % numVerts];
        if (cpvcross(cpvsub(b, a), cpvsub(c, a)) > 0.0) return cpFalse;
    }
    return cpTrue;
}

} // namespace chipmunk62
