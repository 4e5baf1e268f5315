#include "chipmunk/PhysicsSpaceRecords.h"

#include "chipmunk/PhysicsClass.h"

#include "RootRegistry.h"
#include "ScriptingCore.h"

#include <memory>
#include <unordered_map>

namespace jsb::physics {

namespace {

struct MemberRoot {
    JS::Heap<JSObject*> object;
    cpSpace* space;
};
// The tables are never destroyed: heap cells must not be torn down after
// the engine ends.
std::unordered_map<void*, std::unique_ptr<MemberRoot>>& memberRoots =
    *new std::unordered_map<void*, std::unique_ptr<MemberRoot>>();

struct PostStep {
    JS::Heap<JS::Value> function;
    JSContext* context;
    cpSpace* space;
};
std::unordered_map<PostStep*, std::unique_ptr<PostStep>>& postSteps =
    *new std::unordered_map<PostStep*, std::unique_ptr<PostStep>>();

void letGo(MemberRoot& root) { removeObjectRoot(ScriptingCore::getInstance()->getContext(), &root.object); }
void letGo(PostStep& record) { removeValueRoot(ScriptingCore::getInstance()->getContext(), &record.function); }

void runPostStep(cpSpace*, void* key, void*) {
    auto found = postSteps.find(static_cast<PostStep*>(key));
    if (found == postSteps.end()) return;
    std::unique_ptr<PostStep> record = std::move(found->second);
    postSteps.erase(found);
    JSContext* cx = record->context;
    if (!mayCallScripts(cx)) {
        // Run by the space's own clean-up, inside a collection: the call goes.
        letGo(*record);
        return;
    }
    JS::RootedValue function(cx, record->function);
    letGo(*record);
    JS::RootedValue result(cx);
    if (!callScript(cx, JS::NullHandleValue, function, JS::HandleValueArray::empty(), &result))
        reportOrClearPendingException(cx);
}

// Lets go of the records of one space.
template <class Table>
void dropRecordsOf(Table& table, cpSpace* space) {
    for (auto it = table.begin(); it != table.end();) {
        if (it->second->space != space) {
            ++it;
            continue;
        }
        letGo(*it->second);
        it = table.erase(it);
    }
}

template <class Table>
void forgetAll(Table& table) {
    for (auto& entry : table) {
        if constexpr (std::is_same<typename Table::mapped_type, std::unique_ptr<PostStep>>::value) {
            forgetHeapCell(entry.second->function);
        } else {
            forgetHeapCell(entry.second->object);
        }
    }
    table.clear();
}

} // namespace

void rootMember(JSContext* cx, void* member, JSObject* object, cpSpace* space, const char* label) {
    auto& root = memberRoots[member];
    if (root) letGo(*root);
    root = std::make_unique<MemberRoot>(MemberRoot{JS::Heap<JSObject*>(object), space});
    addNamedObjectRoot(cx, &root->object, label);
}

void unrootMember(JSContext*, void* member) {
    auto found = memberRoots.find(member);
    if (found == memberRoots.end()) return;
    letGo(*found->second);
    memberRoots.erase(found);
}

void unrootMembersOf(cpSpace* space) { dropRecordsOf(memberRoots, space); }

bool addPostStep(JSContext* cx, cpSpace* space, JS::HandleValue function) {
    auto record = std::make_unique<PostStep>(PostStep{JS::Heap<JS::Value>(function), cx, space});
    PostStep* key = record.get();
    addNamedValueRoot(cx, &record->function, "cpSpace post-step");
    postSteps.emplace(key, std::move(record));
    return chipmunk62::cpSpaceAddPostStepCallback(space, runPostStep, key, nullptr);
}

void dropPostStepsOf(cpSpace* space) { dropRecordsOf(postSteps, space); }

void forgetMemberRoots() { forgetAll(memberRoots); }
void forgetPostSteps() { forgetAll(postSteps); }

} // namespace jsb::physics
