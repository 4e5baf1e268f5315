// Shapes, constraints and the polygon formulas of 6.2. A 6.2 polygon is
// convex and clockwise; 7 keeps its vertices counter-clockwise, so the raw
// polygon is the caller's list reversed, with the offset added.
#include "physics/Chipmunk62.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <vector>

namespace chipmunk62 {

namespace {

template <class T>
T* tracked(T* object, Kind kind) {
    track(object, kind);
    return object;
}

} // namespace

cpShape* cpCircleShapeNew(cpBody* body, cpFloat radius, cpVect offset) {
    return tracked(::cpCircleShapeNew(body, radius, offset), Kind::CircleShape);
}

cpShape* cpSegmentShapeNew(cpBody* body, cpVect a, cpVect b, cpFloat radius) {
    return tracked(::cpSegmentShapeNew(body, a, b, radius), Kind::SegmentShape);
}

cpShape* cpPolyShapeNew(cpBody* body, int numVerts, const cpVect* verts, cpVect offset) {
    if (numVerts < 1) return refuse("Polygons require some vertexes."), nullptr;
    if (!cpPolyValidate(verts, numVerts)) {
        refuse("Polygon is concave or has a reversed winding. Consider using cpConvexHull() or CP_CONVEX_HULL().");
        return nullptr;
    }
    std::vector<cpVect> raw(verts, verts + numVerts);
    std::reverse(raw.begin(), raw.end());
    for (cpVect& vert : raw) vert = cpvadd(vert, offset);
    cpShape* shape = tracked(::cpPolyShapeNewRaw(body, numVerts, raw.data(), 0.0), Kind::PolyShape);
    liveObject(shape)->verts.assign(verts, verts + numVerts);
    return shape;
}

cpShape* cpBoxShapeNew(cpBody* body, cpFloat width, cpFloat height) {
    const cpFloat hw = width / 2.0, hh = height / 2.0;
    const cpVect verts[] = {cpv(-hw, -hh), cpv(-hw, hh), cpv(hw, hh), cpv(hw, -hh)};
    return cpPolyShapeNew(body, 4, verts, cpvzero);
}

cpBody* cpShapeGetBody(cpShape* shape) { return shape->body; }

cpSpace* cpShapeGetSpace(cpShape* shape) { return shape->space; }

cpCollisionType cpShapeGetCollisionType(cpShape* shape) { return shape->type; }

void cpShapeSetCollisionType(cpShape* shape, cpCollisionType type) {
    ::cpBodyActivate(shape->body);
    shape->type = type;
}

void cpShapeSetLayers(cpShape* shape, cpLayers layers) {
    ::cpBodyActivate(shape->body);
    shape->filter.categories = layers;
    shape->filter.mask = layers;
}

void cpShapeSetGroup(cpShape* shape, cpGroup group) {
    ::cpBodyActivate(shape->body);
    shape->filter.group = group;
}

void cpShapeSetElasticity(cpShape* shape, cpFloat elasticity) {
    ::cpBodyActivate(shape->body);
    shape->e = elasticity;
}

void cpShapeSetFriction(cpShape* shape, cpFloat friction) {
    ::cpBodyActivate(shape->body);
    shape->u = friction;
}

cpConstraint* cpPinJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2) {
    return tracked(::cpPinJointNew(a, b, anchr1, anchr2), Kind::PinJoint);
}

cpConstraint* cpSlideJointNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat min, cpFloat max) {
    return tracked(::cpSlideJointNew(a, b, anchr1, anchr2, min, max), Kind::SlideJoint);
}

cpConstraint* cpPivotJointNew(cpBody* a, cpBody* b, cpVect pivot) {
    return tracked(::cpPivotJointNew(a, b, pivot), Kind::PivotJoint);
}

cpConstraint* cpPivotJointNew2(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2) {
    return tracked(::cpPivotJointNew2(a, b, anchr1, anchr2), Kind::PivotJoint);
}

cpConstraint* cpGrooveJointNew(cpBody* a, cpBody* b, cpVect grooveA, cpVect grooveB, cpVect anchr2) {
    return tracked(::cpGrooveJointNew(a, b, grooveA, grooveB, anchr2), Kind::GrooveJoint);
}

cpConstraint* cpDampedSpringNew(cpBody* a, cpBody* b, cpVect anchr1, cpVect anchr2, cpFloat restLength,
                                cpFloat stiffness, cpFloat damping) {
    return tracked(::cpDampedSpringNew(a, b, anchr1, anchr2, restLength, stiffness, damping), Kind::DampedSpring);
}

cpConstraint* cpDampedRotarySpringNew(cpBody* a, cpBody* b, cpFloat restAngle, cpFloat stiffness, cpFloat damping) {
    return tracked(::cpDampedRotarySpringNew(a, b, restAngle, stiffness, damping), Kind::DampedRotarySpring);
}

cpConstraint* cpRotaryLimitJointNew(cpBody* a, cpBody* b, cpFloat min, cpFloat max) {
    return tracked(::cpRotaryLimitJointNew(a, b, min, max), Kind::RotaryLimitJoint);
}

cpConstraint* cpRatchetJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratchet) {
    return tracked(::cpRatchetJointNew(a, b, phase, ratchet), Kind::RatchetJoint);
}

cpConstraint* cpGearJointNew(cpBody* a, cpBody* b, cpFloat phase, cpFloat ratio) {
    return tracked(::cpGearJointNew(a, b, phase, ratio), Kind::GearJoint);
}

cpConstraint* cpSimpleMotorNew(cpBody* a, cpBody* b, cpFloat rate) {
    return tracked(::cpSimpleMotorNew(a, b, rate), Kind::SimpleMotor);
}

cpBody* cpConstraintGetA(cpConstraint* constraint) { return constraint->a; }

cpBody* cpConstraintGetB(cpConstraint* constraint) { return constraint->b; }

cpSpace* cpConstraintGetSpace(cpConstraint* constraint) { return constraint->space; }

cpFloat cpAreaForPoly(int numVerts, const cpVect* verts) { return -::cpAreaForPoly(numVerts, verts, 0.0); }

cpFloat cpMomentForPoly(cpFloat mass, int numVerts, const cpVect* verts, cpVect offset) {
    return ::cpMomentForPoly(mass, numVerts, verts, offset, 0.0);
}

cpVect cpCentroidForPoly(int numVerts, const cpVect* verts) { return ::cpCentroidForPoly(numVerts, verts); }

cpFloat cpMomentForCircle(cpFloat mass, cpFloat r1, cpFloat r2, cpVect offset) {
    return ::cpMomentForCircle(mass, r1, r2, offset);
}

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
