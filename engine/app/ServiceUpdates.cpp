/*
 * Keeps a record of each service's per-frame call beside the scheduler's own, so that the call can
 * be put on another scheduler with the same function and priority. The record can outlast the
 * scheduler's entry when something else unschedules the target, so isUpdateScheduled decides
 * whether a call is still alive.
 */
#include "app/ServiceUpdates.h"

#include "app/Director.h"

#include <list>
#include <unordered_map>

namespace cocos2d {

namespace {

struct Call {
    void* target;
    Scheduler::Callback update;
    int priority;
};

// The calls in the order scheduled, each found by its target.
struct Calls {
    std::list<Call> inOrder;
    // List iterators stay valid while other calls come and go, so the map can hold them.
    std::unordered_map<void*, std::list<Call>::iterator> byTarget;

    void forget(std::list<Call>::iterator call) {
        // The map entry goes first, since its key is read from the list node that the next line
        // destroys.
        byTarget.erase(call->target);
        inOrder.erase(call);
    }
};

// Never destroyed: a service may let go of its call while the process ends.
Calls& calls() {
    static auto* kept = new Calls();
    return *kept;
}

Scheduler* directorScheduler() { return Director::getInstance()->getScheduler(); }

} // namespace

void ServiceUpdates::schedule(void* target, Scheduler::Callback update, int priority) {
    Calls& kept = calls();
    Scheduler* scheduler = directorScheduler();
    auto found = kept.byTarget.find(target);
    if (found != kept.byTarget.end()) {
        if (scheduler->isUpdateScheduled(target)) return;
        // The record is stale: the call was taken off elsewhere. It is made anew and so goes to
        // the end of the order.
        kept.forget(found->second);
    }
    kept.inOrder.push_back(Call{target, std::move(update), priority});
    kept.byTarget.emplace(target, std::prev(kept.inOrder.end()));
    scheduler->schedulePerFrame(kept.inOrder.back().update, target, priority, false);
    scheduler->keepUpdateThroughUnscheduleAll(target);
}

void ServiceUpdates::unschedule(void* target) {
    Calls& kept = calls();
    auto found = kept.byTarget.find(target);
    if (found == kept.byTarget.end()) return;
    kept.forget(found->second);
    directorScheduler()->unscheduleUpdate(target);
}

bool ServiceUpdates::isScheduled(void* target) {
    Calls& kept = calls();
    return kept.byTarget.count(target) != 0 && directorScheduler()->isUpdateScheduled(target);
}

void ServiceUpdates::move(Scheduler* from, Scheduler* to) {
    Calls& kept = calls();
    for (auto call = kept.inOrder.begin(); call != kept.inOrder.end();) {
        // Taken before forget can erase the current node.
        auto next = std::next(call);
        if (!from || !from->isUpdateScheduled(call->target)) {
            kept.forget(call);
            call = next;
            continue;
        }
        // Read before the call is unscheduled, while `from` still knows the target.
        const bool paused = from->isTargetPaused(call->target);
        from->unscheduleUpdate(call->target);
        if (to) {
            to->schedulePerFrame(call->update, call->target, call->priority, paused);
            to->keepUpdateThroughUnscheduleAll(call->target);
        } else {
            kept.forget(call);
        }
        call = next;
    }
}

} // namespace cocos2d
