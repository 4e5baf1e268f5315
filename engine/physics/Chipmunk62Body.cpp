// Bodies as 6.2 had them: any mass, forces that stay until changed, velocity
// limits kept per body, state written without 7's sanity checks (a NaN or an
// infinite mass goes on as it did in 6.2).
#include "physics/Chipmunk62.h"

#include <chipmunk/chipmunk_structs.h>

namespace chipmunk62 {

namespace {

void updateTransform(cpBody* body) {
    const cpVect rot = cpvforangle(body->a);
    const cpVect c = body->cog;
    body->transform = cpTransformNewTranspose(rot.x, -rot.y, body->p.x - (c.x * rot.x - c.y * rot.y), rot.y, rot.x,
                                              body->p.y - (c.x * rot.y + c.y * rot.x));
}

void updateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    const LiveObject* state = liveObject(body);
    const cpFloat velocityLimit = state ? state->velocityLimit : INFINITY;
    const cpFloat angularLimit = state ? state->angularVelocityLimit : INFINITY;
    body->v = cpvclamp(cpvadd(cpvmult(body->v, damping), cpvmult(cpvadd(gravity, cpvmult(body->f, body->m_inv)), dt)),
                       velocityLimit);
    body->w = cpfclamp(body->w * damping + body->t * body->i_inv * dt, -angularLimit, angularLimit);
}

void updatePosition(cpBody* body, cpFloat dt) {
    body->p = cpvadd(body->p, cpvmult(cpvadd(body->v, body->v_bias), dt));
    body->a += (body->w + body->w_bias) * dt;
    body->v_bias = cpvzero;
    body->w_bias = 0.0;
    updateTransform(body);
}

// 6.2's setters woke the body, then wrote the field.
template <class T>
void write(cpBody* body, T cpBody::*field, T value) {
    ::cpBodyActivate(body);
    body->*field = value;
}

} // namespace

cpBody* cpBodyNew(cpFloat mass, cpFloat moment) {
    cpBody* body = ::cpBodyNew(1.0, 1.0);
    body->m = mass;
    body->m_inv = 1.0 / mass;
    body->i = moment;
    body->i_inv = 1.0 / moment;
    body->velocity_func = updateVelocity;
    body->position_func = updatePosition;
    track(body, Kind::Body);
    return body;
}

cpBody* cpBodyNewStatic() {
    cpBody* body = ::cpBodyNewStatic();
    track(body, Kind::Body);
    liveObject(body)->isStatic = true;
    return body;
}

cpVect cpBodyGetPos(cpBody* body) { return body->p; }

void cpBodySetPos(cpBody* body, cpVect pos) {
    write(body, &cpBody::p, pos);
    updateTransform(body);
}

cpVect cpBodyGetVel(cpBody* body) { return body->v; }

void cpBodySetVel(cpBody* body, cpVect velocity) { write(body, &cpBody::v, velocity); }

cpFloat cpBodyGetAngle(cpBody* body) { return body->a; }

void cpBodySetAngle(cpBody* body, cpFloat angle) {
    write(body, &cpBody::a, angle);
    updateTransform(body);
}

cpFloat cpBodyGetAngVel(cpBody* body) { return body->w; }

void cpBodySetAngVel(cpBody* body, cpFloat angularVelocity) { write(body, &cpBody::w, angularVelocity); }

cpVect cpBodyGetRot(cpBody* body) { return cpvforangle(body->a); }

cpFloat cpBodyGetMass(cpBody* body) { return body->m; }

cpDataPointer cpBodyGetUserData(cpBody* body) { return body->userData; }

void cpBodySetUserData(cpBody* body, cpDataPointer data) { write(body, &cpBody::userData, data); }

cpSpace* cpBodyGetSpace(cpBody* body) { return body->space; }

cpBool cpBodyIsStatic(cpBody* body) {
    const LiveObject* state = liveObject(body);
    return state && state->isStatic;
}

cpBool cpBodyIsRogue(cpBody* body) { return body->space == nullptr; }

void cpBodyEachShape(cpBody* body, cpBodyShapeIteratorFunc func, void* data) { ::cpBodyEachShape(body, func, data); }

void cpBodyEachConstraint(cpBody* body, cpBodyConstraintIteratorFunc func, void* data) {
    ::cpBodyEachConstraint(body, func, data);
}

void cpBodyEachArbiter(cpBody* body, cpBodyArbiterIteratorFunc func, void* data) {
    struct Forward {
        cpBodyArbiterIteratorFunc func;
        void* data;
    } forward{func, data};
    ArbiterScope scope;
    ::cpBodyEachArbiter(
        body,
        [](cpBody* each, cpArbiter* arbiter, void* context) {
            auto* target = static_cast<Forward*>(context);
            markArbiterLive(arbiter);
            target->func(each, arbiter, target->data);
        },
        &forward);
}

void cpArbiterGetShapes(cpArbiter* arbiter, cpShape** a, cpShape** b) { ::cpArbiterGetShapes(arbiter, a, b); }

void cpArbiterGetBodies(cpArbiter* arbiter, cpBody** a, cpBody** b) { ::cpArbiterGetBodies(arbiter, a, b); }

} // namespace chipmunk62
