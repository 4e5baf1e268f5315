#include "base/Scheduler.h"

#include "base/FlatHashIndex.h"
#include "base/Log.h"
#include "base/RefPtr.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace cocos2d {

struct Scheduler::Timer {
    enum class Place { out, walk, resumed };

    void* target = nullptr;
    std::string key;
    SEL_SCHEDULE selector = nullptr;
    Callback callback;
    float interval = 0.0f;
    float delay = 0.0f;
    unsigned int repeat = 0;
    float elapsed = -1.0f; // while out of the walk; in it, its slot holds the time
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    bool cancelled = false;
    std::shared_ptr<TargetState> state;
    uint64_t order = 0; // when it was scheduled, among all timers
    Place where = Place::out;
    size_t place = 0;     // in walk_
    size_t inTarget = 0;  // in its target's timers
    size_t nameHash = 0;  // of its key and selector
    int running = 0;      // calls of its callback under way

    static bool earlier(const Timer* a, const Timer* b) { return a->order < b->order; }
    bool runsForever() const { return repeat == CC_REPEAT_FOREVER; }
    bool finished() const { return !runsForever() && timesExecuted > repeat; }
    // The call under way is the timer's last: it ends when the call returns.
    bool inLastCall() const { return running > 0 && !runsForever() && timesExecuted >= repeat; }
    // Below this time so far, a frame only adds to it.
    float threshold() const {
        if (useDelay) return delay;
        return interval > 0.0f ? interval : -std::numeric_limits<float>::infinity();
    }
};

// A timer's place in the walk, with what a pass needs to pass it by.
struct Scheduler::TimerSlot {
    Timer* timer = nullptr; // not to be followed once cancelled
    uint64_t order = 0;
    float elapsed = -1.0f;
    float threshold = 0.0f;
    bool cancelled = false;
    bool paused = false;

    bool dead() const { return cancelled || paused; }
};

struct Scheduler::PerFrame {
    // Where its call is kept: in its group's list (at `place`, running or
    // not), beside the list (running), or nowhere (not running).
    enum class Where { out, listed, joined };

    void* target = nullptr;
    Callback callback;
    UpdateBatcher* batcher = nullptr;
    std::shared_ptr<TargetState> state; // the target's, until the entry is erased
    FrameGroup* group = nullptr;        // of its priority
    int priority = 0;
    bool cancelled = false;
    bool keptThroughUnscheduleAll = false;
    bool live = false; // neither cancelled nor paused
    int running = 0;   // calls of its callback under way
    std::list<PerFrame>::iterator position; // in its group's entries
    uint64_t order = 0; // when it was scheduled, among all entries
    Where where = Where::out;
    size_t place = 0;
};

// The per-frame entries of one priority.
struct Scheduler::FrameGroup {
    std::list<PerFrame> entries;
    std::shared_ptr<FrameList> list = std::make_shared<FrameList>();
    size_t emptyPlaces = 0;
    // Running entries that the list lacks, by their order: those resumed
    // after a new list left them out, earlier than its last.
    std::map<uint64_t, PerFrame*> joined;
    // Its own place among the priorities: it goes from there without a
    // search, at the same cost however many priorities there are.
    std::map<int, FrameGroup>::iterator self;
};

namespace {

size_t timerNameHash(const std::string& key, SEL_SCHEDULE selector) {
    size_t hash = std::hash<std::string>()(key);
    unsigned char bytes[sizeof selector];
    std::memcpy(bytes, &selector, sizeof selector);
    for (unsigned char byte : bytes) hash = hash * 131 + byte;
    return hash;
}

} // namespace

// A target's live timers, each knowing its place among them, and found by
// its key or selector: by a search while they are few, through a table by
// the name's hash once they are more.
struct Scheduler::TargetTimers {
    static constexpr size_t fewTimers = 8;

    std::vector<Timer*> list;
    FlatHashIndex<Timer> byName; // used once `indexed`
    bool indexed = false;

    bool empty() const { return list.empty(); }

    Timer* find(const std::string& key, SEL_SCHEDULE selector) const {
        auto named = [&](const Timer& timer) { return timer.selector == selector && timer.key == key; };
        if (indexed) return byName.find(timerNameHash(key, selector), named);
        for (Timer* timer : list) {
            if (named(*timer)) return timer;
        }
        return nullptr;
    }

    void add(Timer* timer) {
        timer->inTarget = list.size();
        list.push_back(timer);
        if (indexed) {
            byName.add(timer->nameHash, timer);
        } else if (list.size() > fewTimers) {
            for (Timer* listed : list) byName.add(listed->nameHash, listed);
            indexed = true;
        }
    }

    // The last timer takes the place of the one that goes.
    void remove(Timer* timer) {
        const size_t at = timer->inTarget;
        list[at] = list.back();
        list[at]->inTarget = at;
        list.pop_back();
        if (indexed) byName.remove(timer->nameHash, timer);
        if (list.empty()) indexed = false;
    }

    // In the order they were scheduled.
    std::vector<Timer*> inOrder() const {
        std::vector<Timer*> timers = list;
        std::sort(timers.begin(), timers.end(), Timer::earlier);
        return timers;
    }
};

// A target's live schedules: its timers and its one per-frame entry. A
// target with none is forgotten, pause and all, once nothing holds it and
// its pause is not kept.
struct Scheduler::TargetState {
    bool paused = false;
    // Paused when a call of its own ended its last schedule: the pause
    // stays, until a resume or unscheduleAllForTarget.
    bool pauseKept = false;
    // unscheduleAllForTarget took its schedules off: a call under way that
    // schedules nothing for it again leaves nothing of it, pause and all.
    bool leaving = false;
    TargetTimers timers;
    PerFrame* perFrame = nullptr;
    // Its entries that ended during their own call, until the call returns,
    // and a move of its update under way: the target is kept meanwhile.
    int holds = 0;

    bool unscheduled() const { return timers.empty() && !perFrame; }
    bool idle() const { return unscheduled() && holds == 0 && !pauseKept; }
};

namespace {

// The batchers whose batches are running now, outermost first (main thread).
std::vector<Scheduler::UpdateBatcher*> runningBatchers;

} // namespace

// Tells the running batches that what they were handed may have changed.
void Scheduler::noteChange() {
    for (UpdateBatcher* batcher : runningBatchers) batcher->scheduleChanged();
}

Scheduler::Scheduler() = default;

// The tables are emptied before the callbacks go: what these held may come
// back to the scheduler (a target that ends takes itself off), which then
// holds nothing, and finds the scheduler's lifetime over.
Scheduler::~Scheduler() {
    lifetime_.reset();
    std::vector<Callback> leaving;
    leaving.swap(departing_);
    std::vector<Timer*> timers = liveTimersInOrder();
    timers.insert(timers.end(), cancelledTimers_.begin(), cancelledTimers_.end());
    for (Timer* timer : timers) {
        if (timer->callback) leaving.push_back(std::move(timer->callback));
        delete timer;
    }
    for (auto& group : frames_) {
        for (PerFrame& entry : group.second.entries) {
            if (entry.callback) leaving.push_back(std::move(entry.callback));
        }
    }
    walk_.clear();
    resumed_.clear();
    cancelledTimers_.clear();
    cancelledPerFrame_.clear();
    frames_.clear();
    targets_.clear();
}

// A target without schedules takes the pause asked for; one kept through a
// call after its schedules ended, or whose pause is kept, stays paused if
// it was.
const std::shared_ptr<Scheduler::TargetState>& Scheduler::stateOf(void* target, bool paused) {
    if (const std::shared_ptr<TargetState>* found = targets_.find(target)) {
        if (paused && (*found)->unscheduled()) (*found)->paused = true;
        (*found)->leaving = false;
        return *found;
    }
    auto state = std::make_shared<TargetState>();
    state->paused = paused;
    targets_.put(target, std::move(state));
    return *targets_.find(target);
}

Scheduler::TargetState* Scheduler::findState(void* target) const {
    const std::shared_ptr<TargetState>* found = targets_.find(target);
    return found ? found->get() : nullptr;
}

void Scheduler::forgetTargetIfIdle(void* target, const TargetState& state) {
    if (state.idle() && findState(target) == &state) targets_.remove(target);
}

// A call of the target's returned after one of its schedules ended: a
// target that it left paused without schedules keeps its pause, unless its
// schedules were all taken off.
void Scheduler::afterOwnCall(void* target, TargetState& state) {
    if (state.holds == 0 && state.unscheduled() && state.paused && !state.leaving) state.pauseKept = true;
    forgetTargetIfIdle(target, state);
}

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key, SEL_SCHEDULE selector) const {
    const TargetState* state = findState(target);
    return state ? state->timers.find(key, selector) : nullptr;
}

// The same timer scheduled again only takes the new interval; asked for
// during its last call, it is a new schedule ("again in a second").
void Scheduler::addTimer(Timer&& timer, bool paused) {
    if (Timer* existing = findTimer(timer.target, timer.key, timer.selector)) {
        if (!existing->inLastCall()) {
            existing->interval = timer.interval;
            refreshThreshold(*existing);
            return;
        }
        cancel(*existing);
    }
    timer.useDelay = timer.delay > 0.0f;
    timer.nameHash = timerNameHash(timer.key, timer.selector);
    auto* added = new Timer(std::move(timer));
    added->state = stateOf(added->target, paused);
    added->order = nextTimerOrder_++;
    added->state->timers.add(added);
    if (added->state->paused) return; // out of the walk until its target resumes
    added->where = Timer::Place::walk;
    added->place = walk_.size();
    walk_.push_back(TimerSlot{added, added->order, added->elapsed, added->threshold()});
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = callback;
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    Timer timer;
    timer.target = target;
    timer.selector = selector;
    timer.callback = [target, selector](float dt) { (target->*selector)(dt); };
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

// An update moved to another priority keeps its target's pause, as one
// scheduled again at the same priority does.
void Scheduler::schedulePerFrame(const Callback& callback, void* target, int priority, bool paused,
                                 UpdateBatcher* batcher) {
    const std::shared_ptr<TargetState> state = stateOf(target, paused);
    if (state->perFrame && state->perFrame->priority == priority) return;
    if (state->perFrame) {
        ++state->holds;
        cancel(*state->perFrame); // its callback goes once this one is in
        --state->holds;
    }
    const auto [at, made] = frames_.try_emplace(priority);
    FrameGroup& group = at->second;
    if (made) group.self = at;
    PerFrame& entry = group.entries.emplace_back();
    entry.position = std::prev(group.entries.end());
    entry.group = &group;
    entry.target = target;
    entry.priority = priority;
    entry.callback = callback;
    entry.batcher = batcher;
    entry.order = nextPerFrameOrder_++;
    entry.state = state;
    state->perFrame = &entry;
    setLive(entry, !entry.state->paused);
    letGoOfEnded();
}

// The entry, already gone from its target, leaves its list at once, or once
// no update runs (a running pass may still hold it). Its callback departs
// now, or after its own call returns; the target is kept until then.
template <class Entry>
void Scheduler::retire(Entry& entry, std::vector<Entry*>& cancelled) {
    entry.cancelled = true;
    if (entry.running > 0) {
        ++entry.state->holds;
    } else {
        forgetTargetIfIdle(entry.target, *entry.state);
        departing_.push_back(std::move(entry.callback));
    }
    noteChange();
    if (updating_ > 0) {
        cancelled.push_back(&entry);
    } else {
        erase(entry);
    }
}

// Calls out through the entry's callback: the callback stays whole while
// its call runs, and departs after it when the entry ended meanwhile; its
// target, pause and all, is then let go of only if it has no schedules
// left. Entries outlive their calls (one that ends goes once no update
// runs).
template <class Entry, class Call>
void Scheduler::callOut(Entry& entry, Call call) {
    ++entry.running;
    call();
    callReturned(entry);
    if (!departing_.empty()) letGoOfEnded();
}

template <class Entry>
void Scheduler::callReturned(Entry& entry) {
    --entry.running;
    if (entry.cancelled && entry.running == 0) {
        --entry.state->holds;
        afterOwnCall(entry.target, *entry.state);
        departing_.push_back(std::move(entry.callback));
    }
}

// A batch calls the entries at its places itself: the scheduler learns from
// its batcher whether the entry's call is under way.
bool Scheduler::inBatchedCall(const PerFrame& entry) const {
    return entry.running == 0 && entry.batcher && entry.where == PerFrame::Where::listed &&
           entry.batcher->isCalling(*entry.group->list, entry.place);
}

// The entries that ended during their own call in a batch, whose call has
// returned, go as callOut lets them go; those whose call runs on (an outer
// batch's) stay held. No list is made anew while a batch runs, so each
// entry's place still names its call.
void Scheduler::endBatchedCalls() {
    for (size_t at = 0; at < endedInBatches_.size();) {
        PerFrame* entry = endedInBatches_[at];
        if (entry->batcher->isCalling(*entry->group->list, entry->place)) {
            ++at;
            continue;
        }
        endedInBatches_[at] = endedInBatches_.back();
        endedInBatches_.pop_back();
        callReturned(*entry);
    }
}

// Each round lets go of what the last one's callbacks ended as they went.
void Scheduler::letGoOfEnded() {
    while (!departing_.empty()) {
        std::vector<Callback> leaving;
        leaving.swap(departing_);
    }
}

void Scheduler::cancel(Timer& timer) {
    timer.state->timers.remove(&timer);
    if (timer.where == Timer::Place::walk) {
        markSlot(timer, true, walk_[timer.place].paused);
        timer.where = Timer::Place::out;
    } else if (timer.where == Timer::Place::resumed && walking_ == 0) {
        takeOutOfResumed(timer);
    }
    retire(timer, cancelledTimers_);
    tidyTimers(false);
}

void Scheduler::cancel(PerFrame& entry) {
    entry.state->perFrame = nullptr;
    if (inBatchedCall(entry)) { // held as callOut holds the entries it calls
        ++entry.running;
        endedInBatches_.push_back(&entry);
    }
    setLive(entry, false);
    retire(entry, cancelledPerFrame_);
}

// Its callback has departed already, and no pass runs. A group goes with
// its last entry.
void Scheduler::erase(PerFrame& entry) {
    FrameGroup& group = *entry.group;
    if (entry.where == PerFrame::Where::listed) group.list->slots_[entry.place].entry = nullptr;
    group.entries.erase(entry.position);
    if (group.entries.empty()) frames_.erase(group.self);
}

void Scheduler::erase(Timer& timer) {
    if (timer.where == Timer::Place::resumed) takeOutOfResumed(timer);
    delete &timer;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(target, key, nullptr)) cancel(*timer);
    letGoOfEnded();
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Timer* timer = findTimer(target, std::string(), selector)) cancel(*timer);
    letGoOfEnded();
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetState* state = findState(target);
    if (state && state->perFrame) cancel(*state->perFrame);
    letGoOfEnded();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    const std::shared_ptr<TargetState>* found = targets_.find(target);
    if (!found) return;
    const std::shared_ptr<TargetState> state = *found; // cancelling the last entry forgets it
    state->pauseKept = false;
    state->leaving = true;
    for (Timer* timer : state->timers.inOrder()) cancel(*timer);
    if (state->perFrame) cancel(*state->perFrame);
    forgetTargetIfIdle(target, *state); // a kept pause with no schedules
    letGoOfEnded();
}

void Scheduler::unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_NON_SYSTEM_MIN); }

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
    const std::vector<Timer*> timers = liveTimersInOrder();
    std::vector<PerFrame*> entries;
    for (auto group = frames_.lower_bound(minPriority); group != frames_.end(); ++group) {
        for (PerFrame& entry : group->second.entries) {
            if (!entry.cancelled && !entry.keptThroughUnscheduleAll) entries.push_back(&entry);
        }
    }
    for (Timer* timer : timers) cancel(*timer);
    for (PerFrame* entry : entries) cancel(*entry);
    letGoOfEnded();
}

void Scheduler::keepUpdateThroughUnscheduleAll(void* target) {
    if (TargetState* state = findState(target); state && state->perFrame) {
        state->perFrame->keptThroughUnscheduleAll = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    return findTimer(target, std::string(), selector) != nullptr;
}

bool Scheduler::isUpdateScheduled(void* target) const {
    const TargetState* state = findState(target);
    return state && state->perFrame;
}

// A target with no schedules, or already as asked, changes nothing: one
// kept through a call of its own after its last schedule ended (whichever
// way it ended) included.
void Scheduler::pauseTarget(void* target) {
    TargetState* state = findState(target);
    if (!state || state->unscheduled() || !setPaused(*state, true)) return;
    tidyTimers(false);
    noteChange();
}

// A target whose pause was kept without schedules is forgotten.
void Scheduler::resumeTarget(void* target) {
    TargetState* state = findState(target);
    if (!state) return;
    state->pauseKept = false;
    if (setPaused(*state, false)) noteChange();
    forgetTargetIfIdle(target, *state);
}

bool Scheduler::isTargetPaused(void* target) const {
    const TargetState* state = findState(target);
    return state && state->paused;
}

std::set<void*> Scheduler::pauseAllTargets() { return pauseAllTargetsWithMinPriority(PRIORITY_SYSTEM); }

std::set<void*> Scheduler::pauseAllTargetsWithMinPriority(int minPriority) {
    std::set<void*> paused;
    for (const auto& entry : targets_.entries()) {
        TargetState& state = *entry.item;
        if (!state.timers.empty() || (state.perFrame && state.perFrame->priority >= minPriority)) {
            setPaused(state, true);
            paused.insert(const_cast<void*>(entry.key));
        }
    }
    tidyTimers(false);
    noteChange();
    return paused;
}

void Scheduler::resumeTargets(const std::set<void*>& targets) {
    for (void* target : targets) resumeTarget(target);
}

void Scheduler::performFunctionInCocosThread(std::function<void()> function) {
    if (!function) return;
    {
        std::lock_guard<std::mutex> guard(handedOverLock_);
        handedOver_.push_back(std::move(function));
    }
    handedOverArrived_.notify_one();
}

void Scheduler::waitForHandedOverFunction(std::chrono::milliseconds atMost) {
    std::unique_lock<std::mutex> guard(handedOverLock_);
    handedOverArrived_.wait_for(guard, atMost, [this] { return !handedOver_.empty(); });
}

// ---- the per-frame lists ----

Scheduler::FrameList::~FrameList() {
    for (UpdateBatcher* batcher : watchers_) batcher->listGone(*this);
}

void Scheduler::FrameList::watch(UpdateBatcher* batcher) const {
    if (std::find(watchers_.begin(), watchers_.end(), batcher) == watchers_.end()) watchers_.push_back(batcher);
}

// A new list keeps a batch of places of one batcher running for as long as
// calls wait beside it, each of which costs a call of its own: it is made
// once they are a sixteenth of it (or its empty places a quarter), so that
// making it costs about the changes since the last.
constexpr size_t joinedShare = 16;
constexpr size_t emptyShare = 4;

// An entry starts or stops running: its place is marked, or it is put
// beside the list or taken from there (a new or resumed entry later than
// all of the list joins its end).
void Scheduler::setLive(PerFrame& entry, bool live) {
    if (entry.live == live) return;
    entry.live = live;
    FrameGroup& group = *entry.group;
    switch (entry.where) {
    case PerFrame::Where::listed: markPlace(group, entry.place, live); break;
    case PerFrame::Where::out: join(group, entry); break;
    case PerFrame::Where::joined:
        group.joined.erase(entry.order);
        entry.where = PerFrame::Where::out;
        ++joinedRevision_;
        break;
    }
}

void Scheduler::join(FrameGroup& group, PerFrame& entry) {
    const FrameList& list = *group.list;
    if (list.slots_.empty() || list.slots_.back().order < entry.order) {
        addToList(*group.list, entry);
        return;
    }
    group.joined.emplace(entry.order, &entry);
    entry.where = PerFrame::Where::joined;
    ++joinedRevision_;
}

// At the end of the list, in its batcher's last run when that one ends it.
void Scheduler::addToList(FrameList& list, PerFrame& entry) {
    const bool extendsRun = entry.batcher && !list.slots_.empty() && list.slots_.back().batcher == entry.batcher;
    if (!extendsRun) list.runEnds_.push_back(0);
    entry.where = PerFrame::Where::listed;
    entry.place = list.slots_.size();
    list.slots_.push_back(FrameList::Slot{&entry, entry.target, entry.batcher, entry.order,
                                          list.runEnds_.size() - 1, entry.live});
    list.runEnds_.back() = list.slots_.size();
}

// The batcher of the place hears of it at once; the list is made anew
// without its empty places only while no pass runs.
void Scheduler::markPlace(FrameGroup& group, size_t place, bool running) {
    FrameList::Slot& slot = group.list->slots_[place];
    slot.running = running;
    running ? --group.emptyPlaces : ++group.emptyPlaces;
    if (slot.batcher) slot.batcher->targetChanged(*group.list, place);
    if (!running) tidyFrames(group, false);
}

// Makes a new list without the empty places once they are a quarter of it
// and, at the start of a pass, with the entries beside it in their places
// once they are a sixteenth of it. Never while a pass runs: a pass holds its
// place in the list.
void Scheduler::tidyFrames(FrameGroup& group, bool atPassStart) {
    if (framePasses_ > 0) return;
    const FrameList& old = *group.list;
    const bool compact = group.emptyPlaces * emptyShare > old.size();
    const bool merge = atPassStart && !group.joined.empty() && group.joined.size() * joinedShare >= old.size();
    if (!compact && !merge) return;
    auto list = std::make_shared<FrameList>();
    list->slots_.reserve(old.size() - group.emptyPlaces + (merge ? group.joined.size() : 0));
    auto next = group.joined.begin();
    auto joinUpTo = [&](uint64_t order) {
        for (; merge && next != group.joined.end() && next->first < order; ++next) addToList(*list, *next->second);
    };
    for (const FrameList::Slot& slot : old.slots_) {
        joinUpTo(slot.order);
        if (slot.running) {
            addToList(*list, *slot.entry);
        } else if (slot.entry) {
            slot.entry->where = PerFrame::Where::out;
        }
    }
    joinUpTo(std::numeric_limits<uint64_t>::max());
    if (merge) {
        group.joined.clear();
        ++joinedRevision_;
    }
    group.list = std::move(list);
    group.emptyPlaces = 0;
}

// Entries stay alive while an update runs (cancelled ones go afterwards).
// Each priority's calls: its list and the entries beside it, side by side
// in their order. A pass calls the entries that run when it reaches them
// and were scheduled before it began.
void Scheduler::runPerFrame(float dt) {
    const uint64_t last = nextPerFrameOrder_ - 1;
    const bool outermost = framePasses_ == 0;
    for (auto group = frames_.begin(); group != frames_.end();) {
        const int priority = group->first;
        if (outermost) tidyFrames(group->second, true);
        ++framePasses_;
        runGroup(group->second, last, dt);
        --framePasses_;
        group = frames_.upper_bound(priority); // a callback may have added groups
    }
}

// The list's places go in runs up to the next entry beside the list. The
// entries beside it join the pass only while it runs, so the pass's place
// among them is found again, past what it passed, only after a change to
// them; the places that join the end of the list behind the pass (resumed
// by an entry beside it that comes later) wait for the next pass.
void Scheduler::runGroup(FrameGroup& group, uint64_t last, float dt) {
    const std::shared_ptr<const FrameList> list = group.list; // made anew only between passes
    const std::vector<FrameList::Slot>& slots = list->slots_;
    size_t at = 0;
    uint64_t passed = 0;
    uint64_t seenRevision = joinedRevision_;
    auto next = group.joined.cbegin();
    for (;;) {
        if (seenRevision != joinedRevision_) {
            seenRevision = joinedRevision_;
            next = group.joined.upper_bound(passed);
        }
        PerFrame* joined = next != group.joined.cend() && next->first <= last ? next->second : nullptr;
        const uint64_t bound = joined ? joined->order : last + 1;
        const size_t from = at;
        while (at < slots.size() && slots[at].order < bound && seenRevision == joinedRevision_) {
            const FrameList::Slot& slot = slots[at];
            if (slot.batcher) {
                at += runBatchFrom(*list, at, bound, dt);
            } else {
                PerFrame* entry = slot.running ? slot.entry : nullptr;
                ++at; // the call may add places, and move them
                if (entry) callOut(*entry, [&] { entry->callback(dt); });
            }
        }
        if (at > from) passed = slots[at - 1].order;
        if (seenRevision != joinedRevision_) continue;
        if (!joined) return;
        passed = joined->order;
        ++next;
        callOut(*joined, [&] { joined->callback(dt); });
        while (at < slots.size() && slots[at].order <= passed) ++at;
    }
}

// Hands the batcher the run of its places from the one given on, before
// the order given, and answers how many places it dealt with.
size_t Scheduler::runBatchFrom(const FrameList& list, size_t at, uint64_t bound, float dt) {
    const FrameList::Slot& slot = list.slots_[at];
    const auto first = list.slots_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto runEnd = list.slots_.begin() + static_cast<std::ptrdiff_t>(list.runEnds_[slot.run]);
    const auto end = std::partition_point(first, runEnd, [&](const FrameList::Slot& s) { return s.order < bound; });
    return runBatch(slot.batcher, list, at, static_cast<size_t>(end - list.slots_.begin()), dt);
}

// Hands places to the batcher and answers how many it dealt with.
size_t Scheduler::runBatch(UpdateBatcher* batcher, const FrameList& list, size_t first, size_t end, float dt) {
    runningBatchers.push_back(batcher);
    const size_t done = batcher->runBatch(list, first, end, dt);
    runningBatchers.pop_back();
    if (!endedInBatches_.empty()) endBatchedCalls();
    letGoOfEnded();
    return std::max<size_t>(1, std::min(done, end - first));
}

// ---- the timers' walk ----

// A target paused or resumed: its timers in the walk are marked, those out
// of it join the resumed ones (a pass goes through them in order beside the
// walk, at once if one runs); its per-frame entry stops or starts running.
// Answers whether anything changed.
bool Scheduler::setPaused(TargetState& state, bool paused) {
    if (state.paused == paused) return false;
    state.paused = paused;
    if (state.perFrame) setLive(*state.perFrame, !paused);
    for (Timer* timer : state.timers.list) {
        if (timer->where == Timer::Place::walk) {
            markSlot(*timer, false, paused);
        } else if (timer->where == Timer::Place::out && !paused) {
            timer->where = Timer::Place::resumed;
            resumed_.emplace(timer->order, timer);
            ++resumedRevision_;
        }
    }
    return true;
}

// Marks the slot of a timer in the walk, counting the slots that a pass
// skips.
void Scheduler::markSlot(Timer& timer, bool cancelled, bool paused) {
    TimerSlot& slot = walk_[timer.place];
    const bool wasDead = slot.dead();
    slot.cancelled = cancelled;
    slot.paused = paused;
    if (wasDead != slot.dead()) slot.dead() ? ++deadSlots_ : --deadSlots_;
}

// Only while no pass runs: a pass holds its place among the resumed timers.
void Scheduler::takeOutOfResumed(Timer& timer) {
    resumed_.erase(timer.order);
    timer.where = Timer::Place::out;
}

// Rebuilds the walk without its skipped slots once they are a quarter of it
// and, at the start of a pass, with the resumed timers in their places once
// they are an eighth of it: each rebuild costs about what was left or
// joined since the last, and a timer looked at itself moves.
void Scheduler::tidyTimers(bool atPassStart) {
    if (walking_ > 0) return;
    const bool compact = deadSlots_ * 4 > walk_.size();
    const bool merge = atPassStart && !resumed_.empty() && resumed_.size() * 8 >= walk_.size();
    if (!compact && !merge) return;
    std::vector<TimerSlot> rebuilt;
    rebuilt.reserve(walk_.size() - deadSlots_ + (merge ? resumed_.size() : 0));
    auto join = [&](Timer* timer) { // a resumed timer; one paused again stays out
        timer->where = Timer::Place::out;
        if (timer->cancelled || timer->state->paused) return;
        timer->where = Timer::Place::walk;
        timer->place = rebuilt.size();
        rebuilt.push_back(TimerSlot{timer, timer->order, timer->elapsed, timer->threshold()});
    };
    auto next = resumed_.begin();
    for (size_t at = 0; at < walk_.size(); ++at) {
        const TimerSlot& slot = walk_[at];
        while (merge && next != resumed_.end() && next->first < slot.order) join((next++)->second);
        if (slot.cancelled) continue;
        if (slot.paused) {
            slot.timer->elapsed = slot.elapsed;
            slot.timer->where = Timer::Place::out;
            continue;
        }
        if (at != rebuilt.size()) slot.timer->place = rebuilt.size();
        rebuilt.push_back(slot);
    }
    while (merge && next != resumed_.end()) join((next++)->second);
    if (merge) resumed_.clear();
    walk_.swap(rebuilt);
    deadSlots_ = 0;
}

std::vector<Scheduler::Timer*> Scheduler::liveTimersInOrder() const {
    std::vector<Timer*> timers;
    for (const auto& entry : targets_.entries()) {
        const std::vector<Timer*>& own = entry.item->timers.list;
        timers.insert(timers.end(), own.begin(), own.end());
    }
    std::sort(timers.begin(), timers.end(), Timer::earlier);
    return timers;
}

float& Scheduler::elapsedOf(Timer& timer) {
    return timer.where == Timer::Place::walk ? walk_[timer.place].elapsed : timer.elapsed;
}

void Scheduler::refreshThreshold(Timer& timer) {
    if (timer.where == Timer::Place::walk) walk_[timer.place].threshold = timer.threshold();
}

// Timers in the order scheduled: the walk and the resumed ones side by
// side. Timers scheduled during the pass wait for the next one. Skipped and
// cancelled slots stay while a pass runs, so the walk can go on past them;
// resumed timers only join while it runs (none leaves), so the pass's place
// among them holds, and is found again, past what it has passed, only after
// a callback resumed some.
void Scheduler::runTimers(float dt) {
    tidyTimers(true);
    const uint64_t last = nextTimerOrder_ - 1;
    ++walking_;
    size_t at = 0; // in walk_
    auto next = resumed_.cbegin();
    uint64_t passed = 0;
    uint64_t seenRevision = resumedRevision_;
    for (;;) {
        if (seenRevision != resumedRevision_) {
            seenRevision = resumedRevision_;
            next = resumed_.upper_bound(passed);
        }
        Timer* resumed = next != resumed_.cend() && next->first <= last ? next->second : nullptr;
        const bool walked = at < walk_.size() && walk_[at].order <= last;
        if (resumed && (!walked || resumed->order < walk_[at].order)) {
            passed = resumed->order;
            ++next;
            runTimer(*resumed, dt);
            continue;
        }
        if (!walked) break;
        passed = walk_[at].order;
        visitSlot(at++, dt);
    }
    --walking_;
}

// A timer that is not due only adds the frame's time to its slot: the same
// sum and comparison that running it would make.
void Scheduler::visitSlot(size_t at, float dt) {
    TimerSlot& slot = walk_[at];
    if (slot.dead()) return;
    if (slot.elapsed >= 0.0f) {
        const float elapsed = slot.elapsed + dt;
        if (elapsed < slot.threshold) {
            slot.elapsed = elapsed;
            return;
        }
    }
    runTimer(*slot.timer, dt);
}

// The time so far is read where the timer keeps it after every callback: a
// callback may add timers, and the walk grows. A frame longer than the
// interval calls the timer again for each interval it holds, until a call
// ends the timer or pauses its target: what it asked for holds at once,
// and the time left waits in the timer for its target to resume.
void Scheduler::runTimer(Timer& timer, float dt) {
    const auto stopped = [&timer] { return timer.cancelled || timer.state->paused; };
    if (stopped()) return;
    if (elapsedOf(timer) < 0.0f) { // the frame it was scheduled in does not count
        elapsedOf(timer) = 0.0f;
        return;
    }
    elapsedOf(timer) += dt;
    auto fire = [&](float step) {
        callOut(timer, [&] {
            timer.callback(step);
            ++timer.timesExecuted;
            if (!timer.cancelled && timer.finished()) cancel(timer);
        });
    };
    if (timer.useDelay) {
        if (elapsedOf(timer) < timer.delay) return;
        timer.useDelay = false;
        refreshThreshold(timer);
        elapsedOf(timer) -= timer.delay;
        fire(timer.delay);
    }
    const float interval = timer.interval > 0.0f ? timer.interval : elapsedOf(timer);
    while (!stopped() && elapsedOf(timer) >= interval) {
        elapsedOf(timer) -= interval;
        fire(interval);
        if (stopped() || elapsedOf(timer) <= 0.0f) break;
    }
}

size_t Scheduler::runHandedOverFunctions() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> guard(handedOverLock_);
        functions.swap(handedOver_);
    }
    for (auto& function : functions) function();
    std::lock_guard<std::mutex> guard(handedOverLock_);
    return handedOver_.size();
}

void Scheduler::dropCancelled() {
    std::vector<Timer*> timers;
    timers.swap(cancelledTimers_);
    for (Timer* timer : timers) erase(*timer);
    std::vector<PerFrame*> entries;
    entries.swap(cancelledPerFrame_);
    for (PerFrame* entry : entries) erase(*entry);
}

// The scheduler is held through its update: a callback may let go of it.
void Scheduler::update(float dt) {
    const RefPtr<Scheduler> hold(this);
    dt *= timeScale_;
    ++updating_; // a callback may run an update of its own
    runPerFrame(dt);
    runTimers(dt);
    --updating_;
    if (updating_ == 0) dropCancelled();
    runHandedOverFunctions();
}

} // namespace cocos2d
