#include "chipmunk/PhysicsSpaceRecords.h"

#include "chipmunk/PhysicsClass.h"
#include "chipmunk/PhysicsKeptValue.h"

#include "ScriptingCore.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

namespace jsb::physics {

namespace {

// The tables are never destroyed: heap cells must not be torn down after
// the engine ends. The members are ordered by space first, so that the
// records of one space lie together.
using MemberKey = std::pair<cpSpace*, void*>;
std::map<MemberKey, std::unique_ptr<KeptObject>>& members = *new std::map<MemberKey, std::unique_ptr<KeptObject>>();
// The space each kept member is in.
std::unordered_map<void*, cpSpace*>& spaceOfMember = *new std::unordered_map<void*, cpSpace*>();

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

// The entries of one space.
template <class Table>
auto firstOf(Table& table, cpSpace* space) {
    return table.lower_bound({space, nullptr});
}

template <class Table>
void dropAllOf(Table& table, cpSpace* space) {
    auto first = firstOf(table, space);
    auto last = first;
    while (last != table.end() && last->first.first == space) ++last;
    table.erase(first, last);
}

void runPostStep(cpSpace* space, void* key, void*) {
    auto records = postSteps.find(space);
    if (records == postSteps.end()) return;
    auto found = records->second.find(static_cast<PostStep*>(key));
    if (found == records->second.end()) return;
    std::unique_ptr<PostStep> record = std::move(found->second);
    records->second.erase(found);
    if (records->second.empty()) postSteps.erase(records);
    // Run by the space's own clean-up, inside a collection: the call goes.
    JSContext* cx = record->context;
    if (!mayCallScripts(cx)) return;
    JS::RootedValue function(cx, record->function.get());
    record.reset();
    JS::RootedValue result(cx);
    if (!callScript(cx, JS::NullHandleValue, function, JS::HandleValueArray::empty(), &result))
        reportOrClearPendingException(cx);
}

} // namespace

void keepMember(JSContext* cx, void* member, JSObject* object, cpSpace* space, const char* label) {
    releaseMember(member);
    members[{space, member}] = std::make_unique<KeptObject>(cx, object, hasOwner(space), label);
    spaceOfMember[member] = space;
}

void releaseMember(void* member) {
    auto found = spaceOfMember.find(member);
    if (found == spaceOfMember.end()) return;
    members.erase({found->second, member});
    spaceOfMember.erase(found);
}

void releaseMembersOf(cpSpace* space) {
    for (auto it = firstOf(members, space); it != members.end() && it->first.first == space; ++it)
        spaceOfMember.erase(it->first.second);
    dropAllOf(members, space);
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
    for (auto it = firstOf(members, space); it != members.end() && it->first.first == space; ++it)
        it->second->trace(trc);
    auto records = postSteps.find(space);
    if (records == postSteps.end()) return;
    for (auto& entry : records->second) entry.second->function.trace(trc);
}

void forgetMembers() {
    members.clear();
    spaceOfMember.clear();
}

void forgetPostSteps() { postSteps.clear(); }

void forgetArbiterObjects() { arbiterObjects.clear(); }

} // namespace jsb::physics
