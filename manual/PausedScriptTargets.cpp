#include "PausedScriptTargets.h"

#include "StableObjectHash.h"

#include "base/Scheduler.h"

#include <memory>
#include <tuple>
#include <unordered_map>

namespace {

// A paused object on one scheduler. The object is held weakly: its pointer
// is followed as the collector moves it, and the entry goes when it dies.
struct Pause {
    Pause(JSObject* object, cocos2d::Scheduler* on) : target(object), scheduler(on), alive(on->lifetime()) {}
    JS::Heap<JSObject*> target;
    cocos2d::Scheduler* scheduler;
    std::weak_ptr<const void> alive; // of the scheduler
    bool kept = false;               // outlives the object's schedules there
};

// By the objects' stable hashes; the entries never move while they live.
using PauseTable = std::unordered_multimap<uint32_t, Pause>;

PauseTable& pauses() {
    static auto* table = new PauseTable();
    return *table;
}

// Takes out the object's pauses that the test picks (on the scheduler, or on
// any when it is null) and answers the one it leaves there, if any; those
// of schedulers that went go on the way.
template <class Pick>
Pause* sortPauses(JSObject* target, cocos2d::Scheduler* scheduler, Pick takeOut) {
    uint32_t hash = 0;
    if (!target || !jsb::findStableHash(target, &hash)) return nullptr;
    Pause* left = nullptr;
    auto range = pauses().equal_range(hash);
    for (auto it = range.first; it != range.second;) {
        Pause& pause = it->second;
        const bool gone = pause.alive.expired();
        const bool match =
            !gone && pause.target.unbarrieredGet() == target && (!scheduler || pause.scheduler == scheduler);
        if (gone || (match && takeOut(pause))) {
            it = pauses().erase(it);
            continue;
        }
        if (match) left = &pause;
        ++it;
    }
    return left;
}

Pause* findPause(JSObject* target, cocos2d::Scheduler* scheduler) {
    return sortPauses(target, scheduler, [](const Pause&) { return false; });
}

// Objects that moved are followed; the pauses of dead ones, and of
// schedulers that went, go.
void updateAfterCollection(JSTracer* tracer, void*) {
    for (auto it = pauses().begin(); it != pauses().end();) {
        const bool dead = !JS_UpdateWeakPointerAfterGC(tracer, &it->second.target) || it->second.alive.expired();
        it = dead ? pauses().erase(it) : std::next(it);
    }
}

} // namespace

void PausedScriptTargets::attach(JSContext* cx) { JS_AddWeakPointerZonesCallback(cx, updateAfterCollection, nullptr); }

void PausedScriptTargets::detach(JSContext* cx) {
    JS_RemoveWeakPointerZonesCallback(cx, updateAfterCollection);
    pauses().clear();
}

void PausedScriptTargets::pause(JSObject* target, cocos2d::Scheduler* scheduler) {
    if (!target || !scheduler || findPause(target, scheduler)) return;
    pauses().emplace(std::piecewise_construct, std::forward_as_tuple(jsb::stableHashOf(target)),
                     std::forward_as_tuple(target, scheduler));
}

void PausedScriptTargets::keep(JSObject* target, cocos2d::Scheduler* scheduler) {
    if (Pause* pause = findPause(target, scheduler)) pause->kept = true;
}

void PausedScriptTargets::resume(JSObject* target, cocos2d::Scheduler* scheduler) {
    sortPauses(target, scheduler, [](const Pause&) { return true; });
}

bool PausedScriptTargets::isPaused(JSObject* target, cocos2d::Scheduler* scheduler, bool scheduled) {
    return sortPauses(target, scheduler, [scheduled](const Pause& pause) { return !pause.kept && !scheduled; }) !=
           nullptr;
}

size_t PausedScriptTargets::count() { return pauses().size(); }
