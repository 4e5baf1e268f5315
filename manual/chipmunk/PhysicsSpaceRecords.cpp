#include "chipmunk/PhysicsSpaceRecords.h"

#include "chipmunk/PhysicsClass.h"
#include "chipmunk/PhysicsKeptValue.h"

#include "ScriptingCore.h"
#include "base/KeyedList.h"

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

namespace jsb::physics {

namespace {

// The tables are never destroyed: heap cells must not be torn down after
// the engine ends. The members are kept by space, so that a space's records
// are let go of together at a cost in their number alone.
using MemberRecords = cocos2d::KeyedList<std::unique_ptr<KeptObject>>;
std::unordered_map<cpSpace*, MemberRecords>& members = *new std::unordered_map<cpSpace*, MemberRecords>();
// The space each kept member is in.
cocos2d::PointerMap<cpSpace*>& spaceOfMember = *new cocos2d::PointerMap<cpSpace*>();

struct PostStep {
    PostStep(JSContext* cx, JS::HandleValue value, bool traced)
        : function(cx, value, traced, "cpSpace post-step"), context(cx) {}
    KeptFunction function;
    JSContext* context;
};
// The pending post-step calls of each space, by record: keeping one and
// finding it as it runs cost the same however many wait.
using PostStepRecords = std::unordered_map<PostStep*, std::unique_ptr<PostStep>>;
std::unordered_map<cpSpace*, PostStepRecords>& postSteps = *new std::unordered_map<cpSpace*, PostStepRecords>();

// The arbiters of each space that have had objects.
std::set<std::pair<cpSpace*, cpArbiter*>>& arbiterObjects = *new std::set<std::pair<cpSpace*, cpArbiter*>>();

void runPostStep(cpSpace* space, void* key, void*) {
    auto records = postSteps.find(space);
    if (records == postSteps.end()) return;
    auto found = records->second.find(static_cast<PostStep*>(key));
    if (found == records->second.end()) return;
    std::unique_ptr<PostStep> record = std::move(found->second);
    records->second.erase(found);
    if (records->second.empty()) postSteps.erase(records);
    // Run by the space's own clean-up, inside a collection or a free that
    // waited for it, or by a space withdrawn for its dead owner (whose
    // finalizer has yet to drop the record): the call goes.
    JSContext* cx = record->context;
    if (!mayCallScripts(cx) || !isLiveSpace(space)) return;
    JS::RootedValue function(cx, record->function.get());
    record.reset();
    JS::RootedValue result(cx);
    if (!callScript(cx, JS::NullHandleValue, function, JS::HandleValueArray::empty(), &result))
        reportOrClearPendingException(cx);
}

} // namespace

void keepMember(JSContext* cx, void* member, JSObject* object, cpSpace* space, const char* label) {
    releaseMember(member);
    members[space].put(member, std::make_unique<KeptObject>(cx, object, hasOwner(space), label));
    spaceOfMember[member] = space;
}

void releaseMember(void* member) {
    cpSpace** space = spaceOfMember.find(member);
    if (!space) return;
    auto records = members.find(*space);
    records->second.remove(member);
    if (records->second.empty()) members.erase(records);
    spaceOfMember.erase(member);
}

void releaseMembersOf(cpSpace* space) {
    auto records = members.find(space);
    if (records == members.end()) return;
    for (const auto& record : records->second.entries()) spaceOfMember.erase(record.key);
    members.erase(records);
}

bool addPostStep(JSContext* cx, cpSpace* space, JS::HandleValue function) {
    auto record = std::make_unique<PostStep>(cx, function, hasOwner(space));
    PostStep* key = record.get();
    postSteps[space].emplace(key, std::move(record));
    return chipmunk62::cpSpaceAddPostStepCallback(space, runPostStep, key, nullptr);
}

void dropPostStepsOf(cpSpace* space) { postSteps.erase(space); }

void noteArbiterObject(cpSpace* space, cpArbiter* arbiter) { arbiterObjects.emplace(space, arbiter); }

void endArbiterObjects(cpSpace* space, cpArbiter* arbiter) {
    jsb_forget_c_handle(arbiter);
    arbiterObjects.erase({space, arbiter});
}

void forgetArbiterObjectsOf(cpSpace* space) {
    auto it = arbiterObjects.lower_bound({space, nullptr});
    while (it != arbiterObjects.end() && it->first == space) {
        jsb_forget_c_handle(it->second);
        it = arbiterObjects.erase(it);
    }
}

void traceMembersAndPostSteps(JSTracer* trc, cpSpace* space) {
    auto kept = members.find(space);
    if (kept != members.end()) {
        for (const auto& record : kept->second.entries()) record.item->trace(trc);
    }
    auto records = postSteps.find(space);
    if (records == postSteps.end()) return;
    for (auto& entry : records->second) entry.second->function.trace(trc);
}

void forgetMembers() {
    members.clear();
    spaceOfMember = cocos2d::PointerMap<cpSpace*>();
}

void forgetPostSteps() { postSteps.clear(); }

void forgetArbiterObjects() { arbiterObjects.clear(); }

} // namespace jsb::physics
