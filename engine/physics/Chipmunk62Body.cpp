// Bodies as 6.2 had them: any mass, forces that stay until changed, velocity
// limits kept per body, state written without 7's sanity checks (a NaN or an
// infinite mass goes on as it did in 6.2).
#include "physics/Chipmunk62.h"
#include "physics/PhysicsMembership.h"
#include "physics/PhysicsStepGuard.h"

#include <chipmunk/chipmunk_structs.h>
extern "C" {
#include <chipmunk/chipmunk_private.h>
}

#include <vector>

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

// Whether the shape or constraint is still the body's in a space (Chipmunk
// lists it on the body then), read only while the adapter keeps it.
bool listedOn(cpBody* body, cpShape* shape) {
    return isKept(shape, Family::Shape) && shape->body == body && shape->space;
}
bool listedOn(cpBody* body, cpConstraint* constraint) {
    return isKept(constraint, Family::Constraint) && (constraint->a == body || constraint->b == body) &&
           constraint->space;
}

// Calls the function for each member that Chipmunk listed on the body when
// the iteration began and that is still listed when its turn comes. Every
// space the body's members were in is in use meanwhile, and so is the space
// of each member as it is visited.
template <class Member>
void eachListed(cpBody* body, void (*each)(cpBody*, void (*)(cpBody*, Member*, void*), void*),
                void (*func)(cpBody*, Member*, void*), void* data) {
    std::vector<Member*> members;
    each(body, [](cpBody*, Member* member, void* list) { static_cast<std::vector<Member*>*>(list)->push_back(member); },
         &members);
    SpaceUses uses(spacesOf(body));
    for (Member* member : members) {
        if (!listedOn(body, member)) continue;
        uses.add(member->space);
        func(body, member, data);
    }
}

// The arbiters Chipmunk threads on a body: a threaded one is the head of the
// body's list or has one before it (taking one off clears both links).
cpArbiterThread& threadOf(cpArbiter* arbiter, cpBody* body) {
    return arbiter->body_a == body ? arbiter->thread_a : arbiter->thread_b;
}
bool threadedOn(cpArbiter* arbiter, cpBody* body) {
    return (arbiter->body_a == body || arbiter->body_b == body) &&
           (body->arbiterList == arbiter || threadOf(arbiter, body).prev != nullptr);
}
std::vector<cpArbiter*> arbitersOn(cpBody* body) {
    std::vector<cpArbiter*> arbiters;
    for (cpArbiter* each = body->arbiterList; each; each = threadOf(each, body).next) arbiters.push_back(each);
    return arbiters;
}

// Chipmunk's initialisation checks the state the body had (its angle and
// moment are read before they are set, and a body of infinite mass counts
// as one whose mass cannot be set): the body is made a plain one first.
void settle(cpBody* body) {
    body->m = body->m_inv = body->i = body->i_inv = 1.0;
    body->a = body->w = body->t = 0.0;
    body->sleeping.idleTime = 0.0;
}

// Chipmunk keeps a sleeping body's contacts in its contact graph for when
// it wakes; a contact with a body that stays awake would be found again
// there, still in the graph, when the awake body touches it next (which
// wakes it), and end the process. Such contacts leave the graph first.
void letGoOfAwakeContacts(cpBody* body) {
    std::vector<cpArbiter*> awake;
    ::cpBodyEachArbiter(
        body,
        [](cpBody* self, cpArbiter* arbiter, void* list) {
            cpBody* other = arbiter->body_a == self ? arbiter->body_b : arbiter->body_a;
            if (::cpBodyGetType(other) != CP_BODY_TYPE_STATIC && !other->sleeping.root)
                static_cast<std::vector<cpArbiter*>*>(list)->push_back(arbiter);
        },
        &awake);
    for (cpArbiter* arbiter : awake) ::cpArbiterUnthread(arbiter);
}

// 6.2's setters woke the body, then wrote the field.
template <class T>
void write(cpBody* body, T cpBody::*field, T value) {
    wake(body);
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

cpFloat cpBodyGetMass(cpBody* body) { return massOf(body); }

cpDataPointer cpBodyGetUserData(cpBody* body) { return body->userData; }

void cpBodySetUserData(cpBody* body, cpDataPointer data) { write(body, &cpBody::userData, data); }

cpSpace* cpBodyGetSpace(cpBody* body) { return body->space; }

cpBool cpBodyIsStatic(cpBody* body) {
    const LiveObject* state = liveObject(body);
    return state && state->isStatic;
}

cpBool cpBodyIsRogue(cpBody* body) { return body->space == nullptr; }

void cpBodyEachShape(cpBody* body, cpBodyShapeIteratorFunc func, void* data) {
    eachListed(body, ::cpBodyEachShape, func, data);
}

void cpBodyEachConstraint(cpBody* body, cpBodyConstraintIteratorFunc func, void* data) {
    eachListed(body, ::cpBodyEachConstraint, func, data);
}

// Chipmunk's walk would go on from an arbiter that the function let go of
// (its pair ended, its space freed): the arbiters are taken first, and each
// is visited only while the adapter keeps the body and still has it. An arbiter's
// memory stays with its space's, which is in use until the walk ends.
void cpBodyEachArbiter(cpBody* body, cpBodyArbiterIteratorFunc func, void* data) {
    const std::vector<cpArbiter*> arbiters = arbitersOn(body);
    SpaceUses uses(spacesOf(body));
    ArbiterScope scope;
    for (cpArbiter* arbiter : arbiters) {
        if (!isKept(body, Family::Body) || !threadedOn(arbiter, body)) continue;
        cpSpace* space = arbiter->a->space;
        uses.add(space);
        arbiter->swapped = body == arbiter->body_b;
        markArbiterLive(arbiter, space);
        func(body, arbiter, data);
    }
}

cpFloat cpBodyGetAngVelLimit(cpBody* body) { return liveObject(body)->angularVelocityLimit; }

void cpBodySetAngVelLimit(cpBody* body, cpFloat limit) {
    wake(body);
    liveObject(body)->angularVelocityLimit = limit;
}

cpFloat cpBodyGetVelLimit(cpBody* body) { return liveObject(body)->velocityLimit; }

void cpBodySetVelLimit(cpBody* body, cpFloat limit) {
    wake(body);
    liveObject(body)->velocityLimit = limit;
}

cpVect cpBodyGetForce(cpBody* body) { return body->f; }

void cpBodySetForce(cpBody* body, cpVect force) { write(body, &cpBody::f, force); }

cpFloat cpBodyGetTorque(cpBody* body) { return body->t; }

void cpBodySetTorque(cpBody* body, cpFloat torque) { write(body, &cpBody::t, torque); }

cpFloat cpBodyGetMoment(cpBody* body) { return body->i; }

cpFloat cpBodyGetMassInverse(cpBody* body) { return body->m_inv; }

cpFloat cpBodyGetMomentInverse(cpBody* body) { return body->i_inv; }

bool cpBodySetMass(cpBody* body, cpFloat mass) {
    if (!(mass > 0.0)) return refuse("Mass must be positive and non-zero.");
    // A contact between two such bodies, already found in the step, would
    // have no solution.
    if (mass == INFINITY && inSteppingSpace(body))
        return refuse("A body's mass cannot be made infinite during a step. Put these calls into a post-step "
                      "callback.");
    // Its wake waits for the lock to end, and 7 wakes no body of infinite mass.
    if (mass == INFINITY && cpBodyIsSleeping(body) && body->space->locked)
        return refuse("A sleeping body's mass cannot be made infinite during a query, an iteration or a call-out "
                      "of its space. Put these calls into a post-step callback.");
    wake(body);
    setMassOf(body, mass);
    body->m_inv = 1.0 / mass;
    return true;
}

bool cpBodySetMoment(cpBody* body, cpFloat moment) {
    if (!(moment > 0.0)) return refuse("Moment of Inertia must be positive and non-zero.");
    write(body, &cpBody::i, moment);
    body->i_inv = 1.0 / moment;
    return true;
}

cpBool cpBodyIsSleeping(cpBody* body) { return body->space && body->sleeping.root; }

cpFloat cpBodyKineticEnergy(cpBody* body) {
    const cpFloat vsq = cpvdot(body->v, body->v);
    const cpFloat wsq = body->w * body->w;
    return (vsq ? vsq * massOf(body) : 0.0) + (wsq ? wsq * body->i : 0.0);
}

void cpBodyActivate(cpBody* body) { wake(body); }

// The bodies touching the static body (through the filter shape when one
// is given) wake as wake() wakes them.
void cpBodyActivateStatic(cpBody* body, cpShape* filter) {
    if (!cpBodyIsStatic(body) || !body->space) return;
    struct Touching {
        cpShape* filter;
        std::vector<cpBody*> bodies;
    } touching{filter, {}};
    ::cpBodyEachArbiter(
        body,
        [](cpBody* self, cpArbiter* arbiter, void* context) {
            auto* found = static_cast<Touching*>(context);
            if (found->filter && found->filter != arbiter->a && found->filter != arbiter->b) return;
            found->bodies.push_back(arbiter->body_a == self ? arbiter->body_b : arbiter->body_a);
        },
        &touching);
    for (cpBody* other : touching.bodies) wake(other);
}

void cpBodyApplyForce(cpBody* body, cpVect force, cpVect offset) {
    wake(body);
    body->f = cpvadd(body->f, force);
    body->t += cpvcross(offset, force);
}

void cpBodyApplyImpulse(cpBody* body, cpVect impulse, cpVect offset) {
    wake(body);
    body->v = cpvadd(body->v, cpvmult(impulse, body->m_inv));
    body->w += body->i_inv * cpvcross(offset, impulse);
}

void cpBodyResetForces(cpBody* body) {
    wake(body);
    body->f = cpvzero;
    body->t = 0.0;
}

void cpBodyDestroy(cpBody*) {}

cpVect cpBodyGetVelAtWorldPoint(cpBody* body, cpVect point) {
    const cpVect r = cpvsub(point, body->p);
    return cpvadd(body->v, cpvmult(cpvperp(r), body->w));
}

cpVect cpBodyGetVelAtLocalPoint(cpBody* body, cpVect point) {
    return cpvadd(body->v, cpvmult(cpvperp(cpvrotate(point, cpBodyGetRot(body))), body->w));
}

cpVect cpBodyLocal2World(cpBody* body, cpVect point) { return cpvadd(body->p, cpvrotate(point, cpBodyGetRot(body))); }

cpVect cpBodyWorld2Local(cpBody* body, cpVect point) {
    return cpvunrotate(cpvsub(point, body->p), cpBodyGetRot(body));
}

cpBody* cpBodyInit(cpBody* body, cpFloat mass, cpFloat moment) {
    if (body->space || body->shapeList || body->constraintList)
        return refuse("A body can be initialised again only while nothing uses it."), nullptr;
    const cpDataPointer data = body->userData;
    settle(body);
    ::cpBodyInit(body, 1.0, 1.0);
    body->userData = data;
    body->m = mass;
    body->m_inv = 1.0 / mass;
    body->i = moment;
    body->i_inv = 1.0 / moment;
    body->velocity_func = updateVelocity;
    body->position_func = updatePosition;
    *liveObject(body) = LiveObject{Kind::Body};
    return body;
}

cpBody* cpBodyInitStatic(cpBody* body) {
    if (!chipmunk62::cpBodyInit(body, INFINITY, INFINITY)) return nullptr;
    ::cpBodySetType(body, CP_BODY_TYPE_STATIC);
    liveObject(body)->isStatic = true;
    return body;
}

bool cpBodySleep(cpBody* body) { return chipmunk62::cpBodySleepWithGroup(body, nullptr); }

bool cpBodySleepWithGroup(cpBody* body, cpBody* group) {
    if (!body->space) return refuse("Cannot put a rogue body to sleep.");
    if (cpBodyIsStatic(body) || ::cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC)
        return refuse("Non-dynamic bodies cannot be put to sleep.");
    if (body->space->locked)
        return refuse("Bodies cannot be put to sleep during a query or a call to cpSpaceStep(). "
                      "Put these calls into a post-step callback.");
    if (!(body->space->sleepTimeThreshold < INFINITY))
        return refuse("Sleeping is not enabled on the space. You cannot sleep a body without setting a sleep time "
                      "threshold on the space.");
    if (group && (!cpBodyIsSleeping(group) || group->space != body->space))
        return refuse("Cannot use a non-sleeping body as a group identifier.");
    if (cpBodyIsSleeping(body)) {
        const cpBody* groupRoot = group ? group->sleeping.root : nullptr;
        return body->sleeping.root == groupRoot ||
               refuse("The body is already sleeping and it's group cannot be reassigned.");
    }
    letGoOfAwakeContacts(body);
    ::cpBodySleepWithGroup(body, group);
    return true;
}

void cpBodyUpdatePosition(cpBody* body, cpFloat dt) { updatePosition(body, dt); }

void cpBodyUpdateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    updateVelocity(body, gravity, damping, dt);
}

} // namespace chipmunk62
