#include "PausedScriptTargets.h"

#include "StableObjectHash.h"
#include "WeakCells.h"

#include "base/Scheduler.h"

#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// A paused object on one scheduler. The object is held weakly: its pointer
// is followed as the collector moves it, and the entry goes when it dies.
struct Pause {
    Pause(JSObject* object, cocos2d::Scheduler* on) : target(object), scheduler(on), alive(on->lifetime()) {}
    JS::Heap<JSObject*> target;
    uint32_t hash = 0; // the target's, under which the pause is filed
    WeakCells::Id cell = WeakCells::none;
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

// The targets' cells, which the collector sweeps in parts, and the pause of
// each cell.
WeakCells pauseCells;
std::vector<Pause*> pauseOfCell;

PauseTable::iterator erasePause(PauseTable::iterator it) {
    pauseCells.remove(it->second.cell);
    if (it->second.cell != WeakCells::none) pauseOfCell[it->second.cell] = nullptr;
    return pauses().erase(it);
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
        const bool gone = pause.alive.expired() || !pauseCells.isAlive(pause.cell);
        const bool match =
            !gone && pause.target.unbarrieredGet() == target && (!scheduler || pause.scheduler == scheduler);
        if (gone || (match && takeOut(pause))) {
            it = erasePause(it);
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

} // namespace

void PausedScriptTargets::attach(JSContext* cx, JS::HandleObject global) {
    pauseCells.attach(cx, JS::GetObjectZone(global));
}

void PausedScriptTargets::detach(JSContext* cx) {
    pauses().clear();
    pauseOfCell.clear();
    pauseCells.detach(cx);
}

void PausedScriptTargets::settle() {
    for (WeakCells::Id id : pauseCells.takeDeaths()) {
        Pause* dead = pauseOfCell[id];
        if (!dead) continue;
        auto range = pauses().equal_range(dead->hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (&it->second != dead) continue;
            erasePause(it);
            break;
        }
    }
}

void PausedScriptTargets::pause(JSObject* target, cocos2d::Scheduler* scheduler) {
    if (!target || !scheduler || findPause(target, scheduler)) return;
    const uint32_t hash = jsb::stableHashOf(target);
    Pause& pause = pauses()
                       .emplace(std::piecewise_construct, std::forward_as_tuple(hash),
                                std::forward_as_tuple(target, scheduler))
                       ->second;
    pause.hash = hash;
    pause.cell = pauseCells.add(&pause.target, true);
    if (pause.cell == WeakCells::none) return;
    if (pauseOfCell.size() <= pause.cell) pauseOfCell.resize(pause.cell + 1, nullptr);
    pauseOfCell[pause.cell] = &pause;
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

size_t PausedScriptTargets::count() {
    settle();
    for (auto it = pauses().begin(); it != pauses().end();) {
        it = it->second.alive.expired() ? erasePause(it) : std::next(it);
    }
    return pauses().size();
}
