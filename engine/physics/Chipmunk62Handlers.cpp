// 6.2's collision handlers over 7's: 7 hands out a handler record per type
// pair (and one default) to be filled. A null function keeps the default
// for its phase (7's for a pair, one that calls nobody for the default
// handler), and removing a handler puts the defaults back. Whatever the
// handler, every pair's beginning and end is heard (see endArbiter): each
// record the adapter fills, a space's default handler from the start, and a
// pair handler taken back, call out through the adapter's own functions.
#include "physics/Chipmunk62.h"

#include <chipmunk/chipmunk_structs.h>

#include <map>
#include <memory>
#include <tuple>

namespace chipmunk62 {

namespace {

struct Phases {
    cpCollisionBeginFunc begin;
    cpCollisionPreSolveFunc preSolve;
    cpCollisionPostSolveFunc postSolve;
    cpCollisionSeparateFunc separate;
};

// The 6.2 functions of one handler and their data, and the defaults of the
// phases it has no function for.
struct Slot {
    Phases phases;
    void* data;
    const Phases* defaults;
};

// (space, lower type, higher type, whether it is the default handler)
using SlotKey = std::tuple<cpSpace*, cpCollisionType, cpCollisionType, bool>;
std::map<SlotKey, std::unique_ptr<Slot>> slots;

// 7's own functions of a fresh pair handler.
Phases pairDefaults{};

// The phases of a default handler that calls nobody. 7's own call the
// wildcard handlers of the arbiter, which an arbiter made before the space
// had a default handler does not have yet (until its next update): a shape
// leaving, or a contact ending, right after the first default handler came
// would reach through them. Scripts give no wildcard handlers, so 7's
// defaults would call nobody either.
const Phases defaultDefaults{[](cpArbiter*, cpSpace*, cpDataPointer) -> cpBool { return cpTrue; },
                             [](cpArbiter*, cpSpace*, cpDataPointer) -> cpBool { return cpTrue; },
                             [](cpArbiter*, cpSpace*, cpDataPointer) {}, [](cpArbiter*, cpSpace*, cpDataPointer) {}};

// The handlers without a function of the caller's: a pair handler taken
// back, a space's default handler before one is given or once it is reset.
Slot barePair{{}, nullptr, &pairDefaults};
Slot bareDefault{{}, nullptr, &defaultDefaults};

Slot* slotOf(void* data) { return static_cast<Slot*>(data); }

// Whatever pair had the arbiter's memory before has ended. The slot may go
// in the function it calls: nothing of it is read afterwards.
cpBool beginCall(cpArbiter* arbiter, cpSpace* space, void* data) {
    endArbiter(arbiter, space);
    const Slot& slot = *slotOf(data);
    if (!slot.phases.begin) return slot.defaults->begin(arbiter, space, nullptr);
    markArbiterLive(arbiter, space);
    return slot.phases.begin(arbiter, space, slot.data);
}
cpBool preSolveCall(cpArbiter* arbiter, cpSpace* space, void* data) {
    markArbiterLive(arbiter, space);
    return slotOf(data)->phases.preSolve(arbiter, space, slotOf(data)->data);
}
void postSolveCall(cpArbiter* arbiter, cpSpace* space, void* data) {
    markArbiterLive(arbiter, space);
    slotOf(data)->phases.postSolve(arbiter, space, slotOf(data)->data);
}
// The pair ends once the separate function has returned.
void separateCall(cpArbiter* arbiter, cpSpace* space, void* data) {
    const Slot& slot = *slotOf(data);
    if (slot.phases.separate) {
        ArbiterScope scope; // separation also happens outside a step, when a shape leaves
        markArbiterLive(arbiter, space);
        slot.phases.separate(arbiter, space, slot.data);
    } else {
        slot.defaults->separate(arbiter, space, nullptr);
    }
    endArbiter(arbiter, space);
}

Phases phasesOf(const cpCollisionHandler* handler) {
    return {handler->beginFunc, handler->preSolveFunc, handler->postSolveFunc, handler->separateFunc};
}

void fill(cpCollisionHandler* handler, Slot* slot) {
    const Phases& defaults = *slot->defaults;
    handler->beginFunc = beginCall;
    handler->preSolveFunc = slot->phases.preSolve ? preSolveCall : defaults.preSolve;
    handler->postSolveFunc = slot->phases.postSolve ? postSolveCall : defaults.postSolve;
    handler->separateFunc = separateCall;
    handler->userData = slot;
}

cpCollisionHandler* pairHandler(cpSpace* space, cpCollisionType a, cpCollisionType b) {
    const bool fresh = slots.count(SlotKey{space, std::min(a, b), std::max(a, b), false}) == 0;
    cpCollisionHandler* handler = ::cpSpaceAddCollisionHandler(space, a, b);
    if (fresh && !pairDefaults.begin) pairDefaults = phasesOf(handler);
    return handler;
}

cpCollisionHandler* defaultHandler(cpSpace* space) { return ::cpSpaceAddDefaultCollisionHandler(space); }

} // namespace

void cpSpaceAddCollisionHandler(cpSpace* space, cpCollisionType a, cpCollisionType b, cpCollisionBeginFunc begin,
                                cpCollisionPreSolveFunc preSolve, cpCollisionPostSolveFunc postSolve,
                                cpCollisionSeparateFunc separate, void* data) {
    cpCollisionHandler* handler = pairHandler(space, a, b);
    // The call-outs see the shapes in the order of this registration.
    const_cast<cpCollisionType&>(handler->typeA) = a;
    const_cast<cpCollisionType&>(handler->typeB) = b;
    auto& slot = slots[SlotKey{space, std::min(a, b), std::max(a, b), false}];
    slot = std::make_unique<Slot>(Slot{{begin, preSolve, postSolve, separate}, data, &pairDefaults});
    fill(handler, slot.get());
}

void cpSpaceRemoveCollisionHandler(cpSpace* space, cpCollisionType a, cpCollisionType b) {
    auto found = slots.find(SlotKey{space, std::min(a, b), std::max(a, b), false});
    if (found == slots.end()) return;
    fill(::cpSpaceAddCollisionHandler(space, a, b), &barePair);
    slots.erase(found);
}

void cpSpaceSetDefaultCollisionHandler(cpSpace* space, cpCollisionBeginFunc begin, cpCollisionPreSolveFunc preSolve,
                                       cpCollisionPostSolveFunc postSolve, cpCollisionSeparateFunc separate,
                                       void* data) {
    cpCollisionHandler* handler = defaultHandler(space);
    auto& slot = slots[SlotKey{space, 0, 0, true}];
    slot = std::make_unique<Slot>(Slot{{begin, preSolve, postSolve, separate}, data, &defaultDefaults});
    fill(handler, slot.get());
}

void hearPairsOf(cpSpace* space) { fill(&space->defaultHandler, &bareDefault); }

void detachCollisionHandlers(cpSpace* space) {
    for (auto it = slots.lower_bound(SlotKey{space, 0, 0, false}); it != slots.end() && std::get<0>(it->first) == space;) {
        const auto& [owner, a, b, isDefault] = it->first;
        fill(isDefault ? ::cpSpaceAddDefaultCollisionHandler(space) : ::cpSpaceAddCollisionHandler(space, a, b),
             isDefault ? &bareDefault : &barePair);
        it = slots.erase(it);
    }
}

} // namespace chipmunk62
