// Spaces: stepping, membership with 6.2's checks made before Chipmunk's own
// (which end the process), and taking a space apart.
#include "physics/Chipmunk62.h"
#include "physics/PhysicsMembership.h"
#include "physics/PhysicsPutOffCalls.h"
#include "physics/PhysicsIndexGuard.h"
#include "physics/PhysicsStepGuard.h"

#include <chipmunk/chipmunk_structs.h>
// Chipmunk's own lock of a space, which runs its post-step calls as it ends.
extern "C" {
#include <chipmunk/chipmunk_private.h>
}

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace chipmunk62 {

namespace {

constexpr char lockedMessage[] =
    "This operation cannot be done safely during a call to cpSpaceStep() or during a query. "
    "Put these calls into a post-step callback.";

bool unlocked(cpSpace* space) { return space->locked == 0 || refuse(lockedMessage); }

// The time a body has been idle grows by each step's length: an infinite
// one would make it static to Chipmunk, which then fails to put it to sleep.
constexpr cpFloat longestSleepingStep = 1e300;

// Sleeping bodies wake when sleeping is switched off: a space that no
// longer sleeps never wakes them, and a body touching one then would fail
// Chipmunk's contact graph.
void wakeAll(cpSpace* space) {
    const cpArray* components = space->sleepingComponents;
    const std::vector<cpBody*> roots(reinterpret_cast<cpBody**>(components->arr),
                                     reinterpret_cast<cpBody**>(components->arr) + components->num);
    for (cpBody* root : roots) wake(root);
}

// Any idle body has passed a threshold of zero or less: Chipmunk is given
// the least positive time for it, so that a body sleeps once it was idle
// for a step. Given the threshold itself, 7 puts every body to sleep at
// each step, moving or not, and ends the process on a body of infinite
// mass, whose idle time stays zero, or on a body outside the space that
// holds its neighbours awake (see StepGuard): they sleep beside it.
cpFloat thresholdForChipmunk(cpFloat threshold) {
    return threshold > 0.0 ? threshold : std::numeric_limits<cpFloat>::min();
}

void sleepAfter(cpSpace* space, cpFloat threshold) {
    liveObject(space)->sleepTimeThreshold = threshold;
    space->sleepTimeThreshold = thresholdForChipmunk(threshold);
    if (!sleepingOn(space)) wakeAll(space);
}

// A body of negative mass or moment could touch one whose inverse mass or
// moment cancels its own: Chipmunk would find no solution for the contact.
bool nonNegative(cpBody* body) {
    if (body->m < 0.0) return refuse("Body's mass is negative.");
    if (body->i < 0.0) return refuse("Body's moment is negative.");
    return true;
}

template <class Member>
bool addable(cpSpace* space, Member* member, const char* again, const char* elsewhere) {
    if (!unlocked(space)) return false;
    if (member->space == space) return refuse(again);
    if (member->space) return refuse(elsewhere);
    return true;
}

template <class Member>
bool removable(cpSpace* space, Member* member, const char* missing) {
    if (!unlocked(space)) return false;
    return member->space == space || refuse(missing);
}

// Lets go of the handlers, takes the members out all at once and frees the
// space; it is neither locked nor used. The members are all that the space
// holds as the adapter lists them, whether Chipmunk's own lists reach them
// or not (a sleeping body's joints are in none) and whether scripts know
// them by objects or by handles. What waits on the space to run as a call
// ends never runs: neither while it is taken apart nor with a later space
// at its address.
void takeApart(cpSpace* space) {
    dropPutOffCalls(space);
    detachCollisionHandlers(space);
    leaveAll(space);
    orphanMembersOf(space->staticBody);
    endArbitersOf(space);
    untrack(space->staticBody);
    untrack(space);
    ::cpSpaceFree(space);
}

} // namespace

cpSpace* cpSpaceNew() {
    cpSpace* space = ::cpSpaceNew();
    guardDefaultIndexes(space);
    hearPairsOf(space);
    track(space, Kind::Space);
    track(space->staticBody, Kind::Body);
    liveObject(space->staticBody)->isStatic = true;
    return space;
}

SpaceUse::SpaceUse(cpSpace* space, PostSteps postSteps) : space_(space) {
    LiveObject* object = liveObject(space);
    if (!object || object->kind != Kind::Space) {
        space_ = nullptr;
        return;
    }
    ++object->uses;
    // Inside a step or while Chipmunk runs the post-step calls, they run
    // after the current call anyway.
    if (postSteps == PostSteps::AfterTheUse && !space->locked && !space->skipPostStep) {
        space->skipPostStep = cpTrue;
        heldPostSteps_ = true;
    }
}

SpaceUse::~SpaceUse() {
    if (!space_) return;
    if (heldPostSteps_) {
        space_->skipPostStep = cpFalse;
        ::cpSpaceLock(space_);
        ::cpSpaceUnlock(space_, cpTrue);
    }
    LiveObject* object = liveObject(space_);
    if (--object->uses == 0 && object->going && !space_->locked) takeApart(space_);
}

SpaceLock::SpaceLock(cpSpace* space) : space_(space) { ::cpSpaceLock(space); }

SpaceLock::~SpaceLock() { ::cpSpaceUnlock(space_, cpTrue); }

bool disposeSpace(cpSpace* space) {
    LiveObject* object = liveObject(space);
    if (!object || object->going) return false;
    if (object->uses > 0 || space->locked) {
        object->going = true;
        return false;
    }
    takeApart(space);
    return true;
}

bool spaceInUse(cpSpace* space) {
    const LiveObject* object = liveObject(space);
    return space->locked || (object && object->uses > 0);
}

bool cpSpaceStep(cpSpace* space, cpFloat dt) {
    if (space->locked) return refuse("A space cannot be stepped during its own step, query or iteration.");
    if (sleepingOn(space) && !(std::fabs(dt) <= longestSleepingStep))
        return refuse("A space that lets bodies sleep can only be stepped by a finite time.");
    SpaceUse use(space);
    ArbiterScope scope;
    StepGuard guard(space);
    ::cpSpaceStep(space, dt);
    return true;
}

cpBool cpSpaceIsLocked(cpSpace* space) { return space->locked != 0; }

cpBody* cpSpaceGetStaticBody(cpSpace* space) { return space->staticBody; }

cpVect cpSpaceGetGravity(cpSpace* space) { return space->gravity; }

void cpSpaceSetGravity(cpSpace* space, cpVect gravity) { space->gravity = gravity; }

int cpSpaceGetIterations(cpSpace* space) { return space->iterations; }
void cpSpaceSetIterations(cpSpace* space, int iterations) { space->iterations = iterations; }
cpFloat cpSpaceGetDamping(cpSpace* space) { return space->damping; }
void cpSpaceSetDamping(cpSpace* space, cpFloat damping) { space->damping = damping; }
cpFloat cpSpaceGetIdleSpeedThreshold(cpSpace* space) { return space->idleSpeedThreshold; }
void cpSpaceSetIdleSpeedThreshold(cpSpace* space, cpFloat threshold) { space->idleSpeedThreshold = threshold; }
cpFloat cpSpaceGetSleepTimeThreshold(cpSpace* space) { return liveObject(space)->sleepTimeThreshold; }
bool cpSpaceSetSleepTimeThreshold(cpSpace* space, cpFloat threshold) {
    if (std::isnan(threshold))
        return refuse("A sleep time threshold of NaN has no meaning: give a time in seconds, or Infinity to let no "
                      "body sleep.");
    // Set inside a step, the threshold changes as the step ends: switched
    // off, its sleeping bodies cannot wake before then; switched on, the
    // step would put bodies to sleep beside bodies outside the space that
    // it does not hold as immovable (see StepGuard).
    if (isStepping(space)) {
        static_assert(sizeof(cpFloat) <= sizeof(void*), "the threshold travels as the call's data");
        void* data = nullptr;
        std::memcpy(&data, &threshold, sizeof threshold);
        putOff(space, [](cpSpace* stepped, void*, void* held) {
            cpFloat later = 0.0;
            std::memcpy(&later, &held, sizeof later);
            sleepAfter(stepped, later);
        }, nullptr, data);
        return true;
    }
    sleepAfter(space, threshold);
    return true;
}
cpFloat cpSpaceGetCollisionSlop(cpSpace* space) { return space->collisionSlop; }
void cpSpaceSetCollisionSlop(cpSpace* space, cpFloat slop) { space->collisionSlop = slop; }
cpFloat cpSpaceGetCollisionBias(cpSpace* space) { return space->collisionBias; }
void cpSpaceSetCollisionBias(cpSpace* space, cpFloat bias) { space->collisionBias = bias; }
unsigned int cpSpaceGetCollisionPersistence(cpSpace* space) { return space->collisionPersistence; }
void cpSpaceSetCollisionPersistence(cpSpace* space, unsigned int persistence) {
    space->collisionPersistence = persistence;
}
cpFloat cpSpaceGetCurrentTimeStep(cpSpace* space) { return space->curr_dt; }
cpBool cpSpaceGetEnableContactGraph(cpSpace* space) { return liveObject(space)->contactGraph; }
void cpSpaceSetEnableContactGraph(cpSpace* space, int enable) { liveObject(space)->contactGraph = enable != 0; }

cpSpace* cpSpaceInit(cpSpace* space) {
    if (!unlocked(space)) return nullptr;
    const bool empty = shapesIn(space).empty() && bodiesIn(space).empty() && constraintsIn(space).empty();
    if (!empty) return refuse("A space that holds bodies, shapes or constraints cannot be initialised again."), nullptr;
    detachCollisionHandlers(space);
    space->iterations = 10;
    space->gravity = cpvzero;
    space->damping = 1.0;
    space->idleSpeedThreshold = 0.0;
    sleepAfter(space, INFINITY);
    space->collisionSlop = 0.1;
    space->collisionBias = cpfpow(0.9, 60.0);
    space->collisionPersistence = 3;
    liveObject(space)->contactGraph = false;
    return space;
}

void cpSpaceDestroy(cpSpace* space) { disposeSpace(space); }

cpShape* cpSpacePointQueryFirst(cpSpace* space, cpVect point, cpLayers layers, cpGroup group) {
    cpShape* first = nullptr;
    chipmunk62::cpSpacePointQuery(
        space, point, layers, group,
        [](cpShape* shape, void* found) {
            auto& slot = *static_cast<cpShape**>(found);
            if (!slot) slot = shape;
        },
        &first);
    return first;
}

void cpSpaceActivateShapesTouchingShape(cpSpace* space, cpShape* shape) {
    if (shape->space != space) return;
    SpaceUse use(space);
    ::cpSpaceShapeQuery(
        space, shape, [](cpShape* touching, cpContactPointSet*, void*) { wake(touching->body); }, nullptr);
}

bool cpSpaceReindexShape(cpSpace* space, cpShape* shape) {
    if (!unlocked(space)) return false;
    if (shape->space != space) return refuse("The shape is not in this space.");
    ::cpSpaceReindexShape(space, shape);
    return true;
}

bool cpSpaceReindexShapesForBody(cpSpace* space, cpBody* body) {
    if (!unlocked(space)) return false;
    if (body->space != space && body->space) return refuse("The body is in another space.");
    ::cpSpaceReindexShapesForBody(space, body);
    return true;
}

bool cpSpaceReindexStatic(cpSpace* space) {
    if (!unlocked(space)) return false;
    reindexStaticShapes(space);
    return true;
}

// A cell size that is not finite or below 1e-300 (whose cells no number
// tells apart), a cell count beyond any real scene's or a locked space
// leaves the indexes as they are.
void cpSpaceUseSpatialHash(cpSpace* space, cpFloat dim, int count) {
    constexpr cpFloat smallestCell = 1e-300;
    constexpr int mostCells = 1 << 20;
    if (dim >= smallestCell && std::isfinite(dim) && count > 0 && count <= mostCells && !space->locked)
        useGuardedSpatialHash(space, dim, count);
}

cpBody* cpSpaceAddBody(cpSpace* space, cpBody* body) {
    if (!addable(space, body, "You have already added this body to this space. You must not add it a second time.",
                 "You have already added this body to another space. You cannot add it to a second."))
        return nullptr;
    if (cpBodyIsStatic(body)) return refuse("Static bodies cannot be added to a space."), nullptr;
    if (!mayJoin(space, body))
        return refuse("The body's shapes or constraints belong to another space."), nullptr;
    if (!nonNegative(body)) return nullptr;
    enter(space, body);
    return body;
}

cpShape* cpSpaceAddShape(cpSpace* space, cpShape* shape) {
    if (!addable(space, shape, "You have already added this shape to this space. You must not add it a second time.",
                 "You have already added this shape to another space. You cannot add it to a second."))
        return nullptr;
    if (!shape->body) return refuse("The shape has no body."), nullptr;
    if (shape->body->space && shape->body->space != space)
        return refuse("The shape's body belongs to another space."), nullptr;
    if (!nonNegative(shape->body)) return nullptr;
    enter(space, shape);
    return shape;
}

cpShape* cpSpaceAddStaticShape(cpSpace* space, cpShape* shape) { return chipmunk62::cpSpaceAddShape(space, shape); }

cpConstraint* cpSpaceAddConstraint(cpSpace* space, cpConstraint* constraint) {
    if (!addable(space, constraint,
                 "You have already added this constraint to this space. You must not add it a second time.",
                 "You have already added this constraint to another space. You cannot add it to a second."))
        return nullptr;
    if (!constraint->a || !constraint->b) return refuse("Constraint is attached to a NULL body."), nullptr;
    for (cpBody* body : {constraint->a, constraint->b}) {
        if (body->space && body->space != space)
            return refuse("The constraint's bodies belong to another space."), nullptr;
    }
    enter(space, constraint);
    return constraint;
}

bool cpSpaceRemoveBody(cpSpace* space, cpBody* body) {
    if (body == space->staticBody) return refuse("Cannot remove the designated static body for the space.");
    if (!removable(space, body, "Cannot remove a body that was not added to the space. (Removed twice maybe?)"))
        return false;
    SpaceUse use(space);
    leave(space, body);
    return true;
}

bool cpSpaceRemoveShape(cpSpace* space, cpShape* shape) {
    if (!removable(space, shape, "Cannot remove a shape that was not added to the space. (Removed twice maybe?)"))
        return false;
    SpaceUse use(space, SpaceUse::PostSteps::AfterTheUse);
    leave(space, shape);
    return true;
}

bool cpSpaceRemoveStaticShape(cpSpace* space, cpShape* shape) { return chipmunk62::cpSpaceRemoveShape(space, shape); }

bool cpSpaceRemoveConstraint(cpSpace* space, cpConstraint* constraint) {
    if (!removable(space, constraint,
                   "Cannot remove a constraint that was not added to the space. (Removed twice maybe?)"))
        return false;
    leave(space, constraint);
    return true;
}

cpBool cpSpaceContainsBody(cpSpace* space, cpBody* body) { return body->space == space; }

cpBool cpSpaceContainsShape(cpSpace* space, cpShape* shape) { return shape->space == space; }

cpBool cpSpaceContainsConstraint(cpSpace* space, cpConstraint* constraint) { return constraint->space == space; }

cpBool cpSpaceAddPostStepCallback(cpSpace* space, cpPostStepFunc func, void* key, void* data) {
    putOff(space, func, key, data);
    return cpTrue;
}

void cpSpaceEachBody(cpSpace* space, cpSpaceBodyIteratorFunc func, void* data) {
    SpaceUse use(space);
    ::cpSpaceEachBody(space, func, data);
}

void cpSpaceEachShape(cpSpace* space, cpSpaceShapeIteratorFunc func, void* data) {
    SpaceUse use(space);
    ::cpSpaceEachShape(space, func, data);
}

void cpSpaceEachConstraint(cpSpace* space, cpSpaceConstraintIteratorFunc func, void* data) {
    SpaceUse use(space);
    ::cpSpaceEachConstraint(space, func, data);
}

} // namespace chipmunk62
