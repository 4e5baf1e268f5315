#include "JSScheduleWrapper.h"

#include "KeyedScheduleTarget.h"
#include "PausedScriptTargets.h"
#include "RootRegistry.h"
#include "ScriptUpdateBatcher.h"
#include "ScriptValueTable.h"
#include "StableObjectHash.h"

#include "base/FlatHashIndex.h"

#include <js/CallAndConstruct.h>
#include <algorithm>
#include <string>
#include <utility>

namespace {

using TargetTable = ScriptValueTable<std::unique_ptr<JSScheduleListing>>;

// The wrappers by the script object they were made for. Never destroyed: a
// schedule may end after the program's static objects.
TargetTable& targetTable() {
    static auto* table = new TargetTable("schedule wrapper table key");
    return *table;
}

// The engine's name of a wrapper's timer: each wrapper is a target of its
// own, with one timer.
const std::string timerKey;

// The id of "update", pinned (never collected) in each context that asks.
jsid updateName(JSContext* cx, unsigned int generation) {
    static unsigned int pinnedIn = 0;
    static jsid pinned = JS::PropertyKey::Void();
    if (pinned.isVoid() || pinnedIn != generation) {
        JSString* atom = JS_AtomizeAndPinString(cx, "update");
        pinned = atom ? JS::PropertyKey::NonIntAtom(atom) : JS::PropertyKey::Void();
        pinnedIn = generation;
    }
    return pinned;
}

// Anything else scheduled as a callback is an empty one: never called.
bool isCallable(const JS::Value& value) { return value.isObject() && JS::IsCallable(&value.toObject()); }

} // namespace

// The wrappers listed under one target object: all of them in the order
// listed (each links to its neighbours), the timers by their function's
// stable hash, and the updates (one a scheduler, so few). Those taken off
// during a call of their own stay in the entry until the call returns, and
// each scheduler's are counted, listed or not: the target's pause there
// lasts while it has one (a target is on few schedulers).
struct JSScheduleListing {
    JSScheduleWrapper* first = nullptr;
    JSScheduleWrapper* last = nullptr;
    cocos2d::FlatHashIndex<JSScheduleWrapper> timers;
    std::vector<JSScheduleWrapper*> updates;
    std::vector<JSScheduleWrapper*> takenOff;
    std::vector<std::pair<cocos2d::Scheduler*, size_t>> countsOn;
    TargetTable::Entry* entry = nullptr;

    std::vector<std::pair<cocos2d::Scheduler*, size_t>>::iterator countOf(const cocos2d::Scheduler* scheduler) {
        return std::find_if(countsOn.begin(), countsOn.end(),
                            [scheduler](const auto& count) { return count.first == scheduler; });
    }
    size_t countOn(const cocos2d::Scheduler* scheduler) {
        const auto found = countOf(scheduler);
        return found == countsOn.end() ? 0 : found->second;
    }
    void join(cocos2d::Scheduler* scheduler) {
        const auto found = countOf(scheduler);
        if (found == countsOn.end()) {
            countsOn.emplace_back(scheduler, 1);
        } else {
            ++found->second;
        }
    }
    void leave(const cocos2d::Scheduler* scheduler) {
        const auto found = countOf(scheduler);
        if (found == countsOn.end() || --found->second > 0) return;
        *found = countsOn.back();
        countsOn.pop_back();
    }
};

// The scheduler's hold on a wrapper, shared by every copy of the wrapper's
// engine callback: when the scheduler lets go of the last, the wrapper's
// schedule has ended.
class JSScheduleWrapper::Lease {
public:
    explicit Lease(JSScheduleWrapper* wrapper) : wrapper_(wrapper) {}
    ~Lease() { wrapper_->scheduleEnded(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    JSScheduleWrapper& wrapper() const { return *wrapper_.get(); }

private:
    cocos2d::RefPtr<JSScheduleWrapper> wrapper_;
};

JSScheduleWrapper::~JSScheduleWrapper() {
    leaveListing(scheduler_ ? scheduler_ : endsOn_);
    releaseCell(pureJSTarget_);
}

cocos2d::RefPtr<JSScheduleWrapper> JSScheduleWrapper::create(JS::HandleObject target, JS::HandleValue function,
                                                             JS::HandleValue thisValue, cocos2d::Scheduler* scheduler,
                                                             bool isUpdate) {
    cocos2d::RefPtr<JSScheduleWrapper> wrapper(new JSScheduleWrapper());
    wrapper->release(); // the holder's reference is the only one
    wrapper->setCallbackThis(thisValue);
    wrapper->setCallbackFunc(function);
    wrapper->isUpdateSchedule_ = isUpdate;
    wrapper->scheduler_ = scheduler;
    TargetTable::Entry& entry = targetTable().findOrAdd(JS::ObjectOrNullValue(target));
    std::unique_ptr<JSScheduleListing>& listing = entry.item;
    if (!listing) {
        listing = std::make_unique<JSScheduleListing>();
        listing->entry = &entry;
    }
    JSScheduleWrapper* added = wrapper.get();
    added->listing_ = listing.get();
    added->listed_ = true;
    listing->join(scheduler);
    added->previous_ = listing->last;
    (listing->last ? listing->last->next_ : listing->first) = added;
    listing->last = added;
    if (isUpdate) {
        listing->updates.push_back(added);
    } else {
        added->functionHash_ = jsb::stableHashOf(function);
        listing->timers.add(added->functionHash_, added);
    }
    return wrapper;
}

// Out of its target's order and index: later calls do not find it.
void JSScheduleWrapper::unlist() {
    if (!std::exchange(listed_, false)) return;
    JSScheduleListing* listing = listing_;
    (previous_ ? previous_->next_ : listing->first) = next_;
    (next_ ? next_->previous_ : listing->last) = previous_;
    previous_ = next_ = nullptr;
    if (isUpdateSchedule_) {
        listing->updates.erase(std::find(listing->updates.begin(), listing->updates.end(), this));
    } else {
        listing->timers.remove(functionHash_, this);
    }
}

// Out of its target's entry (counted on the scheduler it was made for),
// which goes with the last wrapper in it.
void JSScheduleWrapper::leaveListing(cocos2d::Scheduler* madeFor) {
    unlist();
    JSScheduleListing* listing = std::exchange(listing_, nullptr);
    if (!listing) return;
    std::vector<JSScheduleWrapper*>& takenOff = listing->takenOff;
    const auto found = std::find(takenOff.begin(), takenOff.end(), this);
    if (found != takenOff.end()) {
        *found = takenOff.back();
        takenOff.pop_back();
    }
    listing->leave(madeFor);
    if (listing->countsOn.empty()) targetTable().erase(*listing->entry);
}

std::shared_ptr<JSScheduleWrapper::Lease> JSScheduleWrapper::lease() {
    std::shared_ptr<Lease> held = lease_.lock();
    if (!held) {
        held = std::make_shared<Lease>(this);
        lease_ = held;
    }
    return held;
}

// The scheduler let go of the wrapper: its schedule ran out, every schedule
// of the scheduler was taken off, the scheduler goes, or the wrapper was
// taken off (let go of at once, or once its own call under way returned).
// The scheduler keeps the pause of a wrapper whose own call ended it and
// left it paused; a wrapper taken off during its own call ended in it.
// Either way the wrapper, a target of the scheduler's, goes now: the
// scheduler forgets it, pause kept or not, so that nothing of it is left
// there for whatever is made later at its address (a schedule ended by
// the scheduler alone in its own call, and found so, comes here with its
// scheduler's kept pause still on it).
void JSScheduleWrapper::scheduleEnded() {
    if (cocos2d::Scheduler* scheduler = std::exchange(scheduler_, nullptr)) {
        const bool ownCall = scheduler->isTargetPaused(this);
        scheduler->unscheduleAllForTarget(this);
        settleEnd(scheduler, ownCall);
    } else if (cocos2d::Scheduler* scheduler = std::exchange(endsOn_, nullptr)) {
        scheduler->unscheduleAllForTarget(this);
        settleEnd(scheduler, !takingOff_);
    }
    if (isUpdateSchedule_) ScriptUpdateBatcher::getInstance()->updateEnded();
}

// The one place where an end settles the target's pause on the scheduler:
// the wrapper leaves its target's entry, and the pause stays with the
// target's wrappers left there; once none is left, it outlives them when a
// call of the target's own ended the last, and goes with them otherwise. A
// scheduler that is going takes its pauses with it.
void JSScheduleWrapper::settleEnd(cocos2d::Scheduler* scheduler, bool ownCall) {
    JSObject* object = listing_ ? listing_->entry->key.unbarrieredGet().toObjectOrNull() : nullptr;
    leaveListing(scheduler); // nothing here moves the object
    JSContext* cx = ScriptingCore::getInstance()->getContext();
    if (!object || !cx || scheduler->lifetime().expired()) return;
    JS::RootedObject target(cx, object);
    if (holdsPause(target, scheduler)) return;
    if (ownCall) {
        PausedScriptTargets::keep(target, scheduler);
    } else {
        PausedScriptTargets::resume(target, scheduler);
    }
}

void JSScheduleWrapper::scheduleTimer(float interval, unsigned int repeat, float delay, bool paused) {
    if (!scheduler_) return;
    std::shared_ptr<Lease> held = lease();
    scheduler_->schedule([held](float dt) { held->wrapper().onScheduleTick(dt); }, this, interval, repeat, delay,
                         paused, timerKey);
}

void JSScheduleWrapper::scheduleUpdate(int32_t priority, bool paused) {
    if (!scheduler_) return;
    priority_ = priority;
    std::shared_ptr<Lease> held = lease();
    scheduler_->schedulePerFrame([held](float dt) { held->wrapper().update(dt); }, this, priority, paused,
                                 ScriptUpdateBatcher::getInstance());
}

// Out of the target's order at once, even while its own callback runs, but
// in its entry until its end: the scheduler lets go of it now, or once its
// own call under way returns. One never scheduled ends here.
void JSScheduleWrapper::unscheduleAll() {
    cocos2d::Scheduler* scheduler = std::exchange(scheduler_, nullptr);
    if (!scheduler) return;
    const cocos2d::RefPtr<JSScheduleWrapper> hold(this); // the scheduler may hold its last reference
    unlist();
    if (listing_) listing_->takenOff.push_back(this);
    endsOn_ = scheduler;
    takingOff_ = true;
    scheduler->unscheduleAllForTarget(this);
    takingOff_ = false;
    if (endsOn_ && lease_.expired()) settleEnd(std::exchange(endsOn_, nullptr), false);
}

// The scheduler holds the callbacks of a schedule that ended during its own
// call until the call returns: a listed wrapper whose lease lives on while
// the scheduler has no schedule of it any more was ended in its own call,
// by an end that did not come through it (the scheduler's unscheduleAll or
// unscheduleAllWithMinPriority). One not scheduled yet has no lease.
bool JSScheduleWrapper::endedInItsCall() const {
    if (!scheduler_ || lease_.expired()) return false;
    auto* self = const_cast<JSScheduleWrapper*>(this);
    return isUpdateSchedule_ ? !scheduler_->isUpdateScheduled(self) : !scheduler_->isScheduled(timerKey, self);
}

// A listed wrapper found ended in its own call leaves the order as
// unscheduleAll takes it off there, its end still to settle its target's
// pause when the call returns; null then.
JSScheduleWrapper* JSScheduleWrapper::live(JSScheduleWrapper* wrapper) {
    if (!wrapper || !wrapper->endedInItsCall()) return wrapper;
    wrapper->endsOn_ = std::exchange(wrapper->scheduler_, nullptr);
    wrapper->unlist();
    if (wrapper->listing_) wrapper->listing_->takenOff.push_back(wrapper);
    return nullptr;
}

void JSScheduleWrapper::holdScriptTarget(JSObject* target) {
    if (isStale()) return;
    pureJSTarget_ = target;
    addNamedObjectRoot(ScriptingCore::getInstance()->getContext(), &pureJSTarget_, "Pure JS target");
}

JSObject* JSScheduleWrapper::getPureJSTarget() const { return isStale() ? nullptr : pureJSTarget_.get(); }

// A throw is reported here and goes no further: neither the scheduler's
// other callbacks nor a script that runs the scheduler's update see it.
void JSScheduleWrapper::onScheduleTick(float dt) {
    if (isStale()) return;
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedValue function(cx, getCallbackFunc());
    JS::RootedObject global(cx, host->getGlobal());
    if (!isCallable(function) || !global) return;
    JSAutoRealm realm(cx, global);
    JS::RootedValue thisValue(cx, getCallbackThis());
    JS::RootedObject thisObject(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
    JS::RootedValue argument(cx, JS::DoubleValue(JS::CanonicalizeNaN(dt)));
    JS::RootedValue ignored(cx);
    if (!JS_CallFunctionValue(cx, thisObject, function, JS::HandleValueArray(argument), &ignored)) {
        reportOrClearPendingException(cx);
    }
}

void JSScheduleWrapper::update(float dt) {
    if (isStale()) return;
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedValue owner(cx, getCallbackThis());
    if (!owner.isObject()) return;
    // Every frame of every update passes here: the name is looked up once
    // per context, and the method is read once per call.
    JS::RootedObject object(cx, &owner.toObject());
    JSAutoRealm realm(cx, object);
    JS::RootedId name(cx, updateName(cx, host->getContextGeneration()));
    JS::RootedValue function(cx);
    if (!JS_GetPropertyById(cx, object, name, &function)) {
        reportOrClearPendingException(cx);
        return;
    }
    if (!isCallable(function)) return;
    JS::RootedValue argument(cx, JS::DoubleValue(JS::CanonicalizeNaN(dt)));
    JS::RootedValue ignored(cx);
    if (!JS_CallFunctionValue(cx, object, function, JS::HandleValueArray(argument), &ignored)) {
        reportOrClearPendingException(cx);
    }
}

namespace {

JSScheduleListing* listingOf(JS::HandleObject target) {
    TargetTable::Entry* entry = targetTable().find(JS::ObjectOrNullValue(target));
    return entry ? entry->item.get() : nullptr;
}

} // namespace

JSScheduleWrapper* JSScheduleWrapper::findTimer(JS::HandleObject target, cocos2d::Scheduler* scheduler,
                                                JS::HandleValue function) {
    JSScheduleListing* listing = listingOf(target);
    uint32_t hash = 0;
    if (!listing || !jsb::findStableHash(function, &hash)) return nullptr;
    return live(listing->timers.find(hash, [&](const JSScheduleWrapper& wrapper) {
        return wrapper.scheduler_ == scheduler && wrapper.getCallbackFunc() == function.get();
    }));
}

JSScheduleWrapper* JSScheduleWrapper::findUpdate(JS::HandleObject target, cocos2d::Scheduler* scheduler) {
    JSScheduleListing* listing = listingOf(target);
    if (!listing) return nullptr;
    for (JSScheduleWrapper* wrapper : listing->updates) {
        if (wrapper->scheduler_ == scheduler) return live(wrapper); // a target has one update a scheduler
    }
    return nullptr;
}

JSScheduleWrapper* JSScheduleWrapper::findFirst(JS::HandleObject target, cocos2d::Scheduler* scheduler) {
    JSScheduleListing* listing = listingOf(target);
    for (JSScheduleWrapper* wrapper = listing ? listing->first : nullptr; wrapper;) {
        JSScheduleWrapper* next = wrapper->next_;
        if (wrapper->scheduler_ == scheduler && live(wrapper)) return wrapper;
        wrapper = next;
    }
    return nullptr;
}

std::vector<JSScheduleWrapper*> JSScheduleWrapper::listedUnder(JS::HandleObject target) {
    std::vector<JSScheduleWrapper*> wrappers;
    JSScheduleListing* listing = listingOf(target);
    for (JSScheduleWrapper* wrapper = listing ? listing->first : nullptr; wrapper;) {
        JSScheduleWrapper* next = wrapper->next_;
        if (live(wrapper)) wrappers.push_back(wrapper);
        wrapper = next;
    }
    return wrappers;
}

void JSScheduleWrapper::dropWrappers(JS::HandleObject target, const Pick& picked) {
    std::vector<cocos2d::RefPtr<JSScheduleWrapper>> leaving;
    for (JSScheduleWrapper* wrapper : listedUnder(target)) {
        if (picked(*wrapper)) leaving.emplace_back(wrapper);
    }
    // Each settles the pause as it ends: the last to end on a scheduler
    // does, after its own call when it was taken off in one.
    for (const cocos2d::RefPtr<JSScheduleWrapper>& wrapper : leaving) wrapper->unscheduleAll();
}

// Each wrapper is held through its operation, which may end schedules.
void JSScheduleWrapper::setTargetPaused(JS::HandleObject target, cocos2d::Scheduler* only, bool paused) {
    std::vector<cocos2d::RefPtr<JSScheduleWrapper>> wrappers;
    for (JSScheduleWrapper* wrapper : listedUnder(target)) {
        if (!only || wrapper->scheduler_ == only) wrappers.emplace_back(wrapper);
    }
    if (!paused) PausedScriptTargets::resume(target, only);
    for (const cocos2d::RefPtr<JSScheduleWrapper>& wrapper : wrappers) {
        cocos2d::Scheduler* own = wrapper->getScheduler();
        if (!own) continue;
        if (paused) {
            PausedScriptTargets::pause(target, own);
            own->pauseTarget(wrapper.get());
        } else {
            own->resumeTarget(wrapper.get());
        }
    }
}

bool JSScheduleWrapper::isTargetPaused(JS::HandleObject target, cocos2d::Scheduler* scheduler) {
    JSScheduleWrapper* first = findFirst(target, scheduler);
    return PausedScriptTargets::isPaused(target, scheduler, holdsPause(target, scheduler)) ||
           (first && scheduler->isTargetPaused(first));
}

// A wrapper listed there, or one taken off during its own call still under
// way.
bool JSScheduleWrapper::holdsPause(JS::HandleObject target, cocos2d::Scheduler* scheduler) {
    JSScheduleListing* listing = listingOf(target);
    return listing && listing->countOn(scheduler) > 0;
}

void JSScheduleWrapper::dropAllSchedules(JS::HandleObject target) {
    dropWrappers(target, [](const JSScheduleWrapper&) { return true; });
    KeyedScheduleTarget::unscheduleAll(target);
    PausedScriptTargets::resume(target, nullptr);
}

// The listings go first, so that no schedule ending afterwards looks for
// its place in them (one taken off during a call under way included).
void JSScheduleWrapper::clearWrapperTables() {
    std::vector<cocos2d::RefPtr<JSScheduleWrapper>> listed;
    targetTable().eraseIf([&](TargetTable::Entry& entry) {
        for (JSScheduleWrapper* wrapper = entry.item->first; wrapper;) {
            JSScheduleWrapper* next = wrapper->next_;
            listed.emplace_back(wrapper);
            wrapper->listing_ = nullptr;
            wrapper->listed_ = false;
            wrapper->previous_ = wrapper->next_ = nullptr;
            wrapper = next;
        }
        for (JSScheduleWrapper* wrapper : entry.item->takenOff) wrapper->listing_ = nullptr;
        return true;
    });
    for (const cocos2d::RefPtr<JSScheduleWrapper>& wrapper : listed) wrapper->unscheduleAll();
}
