#pragma once

// What the Chipmunk adapter knows of the physics objects it made: every live
// object with its kind, and the state that Chipmunk 6.2 kept per object and
// 7 no longer does. A handle that names no live object of the kind a call
// takes never reaches Chipmunk.

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

namespace chipmunk62 {

enum class Kind {
    Space,
    Body,
    CircleShape,
    SegmentShape,
    PolyShape,
    PinJoint,
    SlideJoint,
    PivotJoint,
    GrooveJoint,
    DampedSpring,
    DampedRotarySpring,
    RotaryLimitJoint,
    RatchetJoint,
    GearJoint,
    SimpleMotor,
    Arbiter,
};

enum class Family { Space, Body, Shape, Constraint, Arbiter };

Family familyOf(Kind kind);

struct LiveObject {
    Kind kind;
    // Body: the velocity limits that 6.2 kept on the body.
    cpFloat velocityLimit = INFINITY;
    cpFloat angularVelocityLimit = INFINITY;
    // Body: whether the body was made static.
    bool isStatic = false;
    // Body: its mass while a step holds it (see StepGuard).
    cpFloat heldMass = 0.0;
    bool massHeld = false;
    // Shape: the box its space's index last filed it under (the box the
    // shape had then; see PhysicsIndexGuard).
    cpBB indexedBox = {0.0, 0.0, 0.0, 0.0};
    // Polygon: the vertices in the caller's order, offset added.
    std::vector<cpVect> verts;
    // Space: 6.2's contact graph flag.
    bool contactGraph = false;
    // Space: the sleep time threshold as it was set (Chipmunk is given the
    // one it can take, see cpSpaceSetSleepTimeThreshold).
    cpFloat sleepTimeThreshold = INFINITY;
    // Space: how many calls that may run scripts use it now, and whether it
    // goes when the last of them ends (it is no longer live meanwhile).
    int uses = 0;
    bool going = false;
    // Whoever owned it let go of it and it waits to be freed (see withdraw).
    bool withdrawn = false;
};

void track(const void* handle, Kind kind);
void untrack(const void* handle);
// The object of the handle while the adapter keeps it (a space that is
// going too), or null.
LiveObject* liveObject(const void* handle);
// Whether a call may name the object: kept, neither going nor withdrawn
// (an arbiter: handed out, and its space not withdrawn).
bool isLive(const void* handle, Family family);
bool isLiveKind(const void* handle, Kind kind);
// Whether the adapter keeps the object and it is not going, withdrawn or
// not: what its own walks and the frees of its owners go by.
bool isKept(const void* handle, Family family);
// Every object of the family that the adapter keeps (withdrawn ones too,
// until they are freed).
std::vector<void*> liveOf(Family family);

// The object's owner let go of it before freeing it: from now on no call
// names it (isLive is false, and so is isStillLive for its watchers), while
// its memory and its place in Chipmunk stay as they are until it is freed.
// A space's static body and the arbiters it hands out go with it. Nothing
// for a handle the adapter does not keep.
void withdraw(const void* handle);
bool isWithdrawn(const void* handle);

// Asked about the handle before isLive, isLiveKind and isWithdrawn answer:
// whoever owns objects may withdraw one there whose owner it learned is
// gone (the bindings, whose script objects the collector finds dead in
// slices between which calls run). Not asked again while it runs.
using LivenessProbe = void (*)(const void* handle);
void probeLivenessWith(LivenessProbe probe);

// One object the adapter made, as a holder outside the physics bindings (a
// sprite, a debug node) keeps it: its handle and the number the adapter
// gave it when it made it. An object made later at the same address has
// another number, so the holder lets go of a freed object even when its
// address is taken again.
struct WatchedObject {
    void* handle = nullptr;
    std::uint64_t serial = 0;
};
// The live object of the kind at the handle, or none for a handle that names
// no live object of the kind.
WatchedObject watch(void* handle, Kind kind);
// Whether the watched object is still live as the kind.
bool isStillLive(const WatchedObject& watched, Kind kind);

// Arbiters are handed out inside a step, a query or an iteration and live
// until the outermost of them ends, or their space goes.
class ArbiterScope {
public:
    ArbiterScope();
    ~ArbiterScope();
    ArbiterScope(const ArbiterScope&) = delete;
    ArbiterScope& operator=(const ArbiterScope&) = delete;
};
void markArbiterLive(cpArbiter* arbiter, cpSpace* space);
// The space goes, and its arbiters' memory with it: every pair of it ends,
// and the watcher hears of those handed out since they began.
void endArbitersOf(cpSpace* space);
// A pair of shapes ended (its shapes parted, or one left its space or was
// freed: after the separate call-out), or a new pair begins on the
// arbiter's memory (before the begin call-out), whatever handler the pair
// had, none included: the arbiter stands for nothing, and the watcher (the
// bindings, whose objects for it stand for nothing then) hears of it.
using EndedArbiterWatcher = void (*)(cpSpace* space, cpArbiter* arbiter);
void watchEndedArbiters(EndedArbiterWatcher watcher);
void endArbiter(cpArbiter* arbiter, cpSpace* space);

// Held by a call of the adapter that may run scripts while it uses the space
// (a step, a query, an iteration, a member leaving it): a space disposed
// meanwhile is taken apart when the outermost such call ends, never under it.
// A member leaving also holds back the space's post-step calls until it has
// left: Chipmunk would run them when the separate call-outs of its leaving
// unlock the space, in the middle of the removal.
class SpaceUse {
public:
    enum class PostSteps { AsUsual, AfterTheUse };
    explicit SpaceUse(cpSpace* space, PostSteps postSteps = PostSteps::AsUsual);
    ~SpaceUse();
    SpaceUse(const SpaceUse&) = delete;
    SpaceUse& operator=(const SpaceUse&) = delete;

private:
    cpSpace* space_;
    bool heldPostSteps_ = false;
};

// Holds the space locked, as Chipmunk's own queries do: what is added to it
// or taken out meanwhile waits, and its post-step calls run as the last lock
// ends.
class SpaceLock {
public:
    explicit SpaceLock(cpSpace* space);
    ~SpaceLock();
    SpaceLock(const SpaceLock&) = delete;
    SpaceLock& operator=(const SpaceLock&) = delete;

private:
    cpSpace* space_;
};

// A SpaceUse of each of several spaces, once each (a null space is none);
// more may join while it is held, and all are let go together.
class SpaceUses {
public:
    explicit SpaceUses(const std::vector<cpSpace*>& spaces,
                       SpaceUse::PostSteps postSteps = SpaceUse::PostSteps::AsUsual);
    void add(cpSpace* space);

private:
    SpaceUse::PostSteps postSteps_;
    std::vector<cpSpace*> spaces_;
    std::deque<SpaceUse> uses_;
};

// Why the last refused call was refused (a call that 6.2 would have ended
// the process with); the message is taken, so a second read gives null.
const char* takeRefusal();
// Records a refusal; returns false for the caller's convenience.
bool refuse(const char* message);

} // namespace chipmunk62
