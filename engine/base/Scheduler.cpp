#include "base/Scheduler.h"

#include "base/Log.h"

#include <algorithm>

namespace cocos2d {

struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    SEL_SCHEDULE selector = nullptr;
    Callback callback;
    float interval = 0.0f;
    float delay = 0.0f;
    unsigned int repeat = 0;
    float elapsed = -1.0f;
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    bool cancelled = false;
    std::shared_ptr<TargetState> state;
    std::list<Timer>::iterator position; // in timers_

    bool runsForever() const { return repeat == CC_REPEAT_FOREVER; }
    bool finished() const { return !runsForever() && timesExecuted > repeat; }
};

struct Scheduler::PerFrame {
    void* target = nullptr;
    int priority = 0;
    Callback callback;
    UpdateBatcher* batcher = nullptr;
    std::shared_ptr<TargetState> state; // the target's, while the entry is not cancelled
    bool cancelled = false;
    std::list<PerFrame>::iterator position; // in its priority's list
};

// A target's live schedules: its timers in the order scheduled and its one
// per-frame entry. A target with none is forgotten, pause and all.
struct Scheduler::TargetState {
    bool paused = false;
    std::vector<Timer*> timers;
    PerFrame* perFrame = nullptr;

    bool idle() const { return timers.empty() && !perFrame; }
};

namespace {

// The batchers whose batches are running now, outermost first (main thread).
std::vector<Scheduler::UpdateBatcher*> runningBatchers;

// Hands targets to the batcher and answers how many it dealt with.
size_t runBatch(Scheduler::UpdateBatcher* batcher, const std::vector<void*>& targets, float dt) {
    runningBatchers.push_back(batcher);
    const size_t done = batcher->runBatch(targets.data(), targets.size(), dt);
    runningBatchers.pop_back();
    return std::max<size_t>(1, std::min(done, targets.size()));
}

} // namespace

// What a pass over the per-frame entries calls while nothing changes: the
// entries as the pass found them and, in order, each live entry alone or a
// run of live entries of one batcher.
struct Scheduler::PassPlan {
    struct Step {
        size_t first = 0; // in entries
        UpdateBatcher* batcher = nullptr;
        std::vector<void*> targets; // of a batch
    };
    uint64_t revision = 0;
    std::vector<PerFrame*> entries;
    std::vector<Step> steps;
};

// Tells the running batches that what they were handed may have changed.
void Scheduler::noteChange() {
    ++revision_;
    for (UpdateBatcher* batcher : runningBatchers) batcher->scheduleChanged();
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

const std::shared_ptr<Scheduler::TargetState>& Scheduler::stateOf(void* target, bool paused) {
    std::shared_ptr<TargetState>& state = targets_[target];
    if (!state) {
        state = std::make_shared<TargetState>();
        state->paused = paused;
    }
    return state;
}

Scheduler::TargetState* Scheduler::findState(void* target) const {
    auto found = targets_.find(target);
    return found == targets_.end() ? nullptr : found->second.get();
}

void Scheduler::forgetTargetIfIdle(void* target, const TargetState& state) {
    if (!state.idle()) return;
    auto found = targets_.find(target);
    if (found != targets_.end() && found->second.get() == &state) targets_.erase(found);
}

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key, SEL_SCHEDULE selector) const {
    const TargetState* state = findState(target);
    if (!state) return nullptr;
    for (Timer* timer : state->timers) {
        if (timer->key == key && timer->selector == selector) return timer;
    }
    return nullptr;
}

void Scheduler::addTimer(Timer&& timer, bool paused) {
    if (Timer* existing = findTimer(timer.target, timer.key, timer.selector)) {
        existing->interval = timer.interval;
        return;
    }
    timer.useDelay = timer.delay > 0.0f;
    timer.state = stateOf(timer.target, paused);
    Timer& added = timers_.emplace_back(std::move(timer));
    added.position = std::prev(timers_.end());
    added.state->timers.push_back(&added);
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

void Scheduler::schedulePerFrame(const Callback& callback, void* target, int priority, bool paused,
                                 UpdateBatcher* batcher) {
    if (const TargetState* state = findState(target); state && state->perFrame) {
        if (state->perFrame->priority == priority) return;
        unscheduleUpdate(target);
    }
    std::list<PerFrame>& list = perFrame_[priority];
    PerFrame& entry = list.emplace_back();
    entry.position = std::prev(list.end());
    entry.target = target;
    entry.priority = priority;
    entry.callback = callback;
    entry.batcher = batcher;
    entry.state = stateOf(target, paused);
    entry.state->perFrame = &entry;
    ++revision_;
}

// The entry, already gone from its target, leaves its list at once, or once
// no update runs (a running pass may still hold it).
template <class Entry>
void Scheduler::retire(Entry& entry, std::vector<Entry*>& cancelled) {
    entry.cancelled = true;
    forgetTargetIfIdle(entry.target, *entry.state);
    noteChange();
    if (updating_ > 0) {
        cancelled.push_back(&entry);
    } else {
        erase(entry);
    }
}

void Scheduler::cancel(Timer& timer) {
    std::vector<Timer*>& timers = timer.state->timers;
    timers.erase(std::find(timers.begin(), timers.end(), &timer));
    retire(timer, cancelledTimers_);
}

void Scheduler::cancel(PerFrame& entry) {
    entry.state->perFrame = nullptr;
    retire(entry, cancelledPerFrame_);
}

// The callback goes last: what it holds may come back to the scheduler.
void Scheduler::erase(PerFrame& entry) {
    const Callback leaving = std::move(entry.callback);
    auto list = perFrame_.find(entry.priority);
    list->second.erase(entry.position);
    if (list->second.empty()) perFrame_.erase(list);
}

void Scheduler::erase(Timer& timer) {
    const Callback leaving = std::move(timer.callback);
    timers_.erase(timer.position);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(target, key, nullptr)) cancel(*timer);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Timer* timer = findTimer(target, std::string(), selector)) cancel(*timer);
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetState* state = findState(target);
    if (state && state->perFrame) cancel(*state->perFrame);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto found = targets_.find(target);
    if (found == targets_.end()) return;
    const std::shared_ptr<TargetState> state = found->second; // cancelling the last entry forgets it
    const std::vector<Timer*> timers = state->timers;
    for (Timer* timer : timers) cancel(*timer);
    if (state->perFrame) cancel(*state->perFrame);
}

void Scheduler::unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_NON_SYSTEM_MIN); }

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
    std::vector<Timer*> timers;
    for (Timer& timer : timers_) {
        if (!timer.cancelled) timers.push_back(&timer);
    }
    std::vector<PerFrame*> entries;
    for (auto list = perFrame_.lower_bound(minPriority); list != perFrame_.end(); ++list) {
        for (PerFrame& entry : list->second) {
            if (!entry.cancelled) entries.push_back(&entry);
        }
    }
    for (Timer* timer : timers) cancel(*timer);
    for (PerFrame* entry : entries) cancel(*entry);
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

void Scheduler::pauseTarget(void* target) {
    if (TargetState* state = findState(target)) state->paused = true;
    noteChange();
}

void Scheduler::resumeTarget(void* target) {
    if (TargetState* state = findState(target)) state->paused = false;
    noteChange();
}

bool Scheduler::isTargetPaused(void* target) const {
    const TargetState* state = findState(target);
    return state && state->paused;
}

std::set<void*> Scheduler::pauseAllTargets() { return pauseAllTargetsWithMinPriority(PRIORITY_SYSTEM); }

std::set<void*> Scheduler::pauseAllTargetsWithMinPriority(int minPriority) {
    std::set<void*> paused;
    for (auto& entry : targets_) {
        TargetState& state = *entry.second;
        if (!state.timers.empty() || (state.perFrame && state.perFrame->priority >= minPriority)) {
            state.paused = true;
            paused.insert(entry.first);
        }
    }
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

std::shared_ptr<const Scheduler::PassPlan> Scheduler::makePlan() const {
    auto plan = std::make_shared<PassPlan>();
    plan->revision = revision_;
    for (const auto& list : perFrame_) {
        for (const PerFrame& entry : list.second) plan->entries.push_back(const_cast<PerFrame*>(&entry));
    }
    const std::vector<PerFrame*>& entries = plan->entries;
    for (size_t i = 0; i < entries.size();) {
        if (!isLive(*entries[i])) {
            ++i;
            continue;
        }
        PassPlan::Step step;
        step.first = i;
        step.batcher = entries[i]->batcher;
        do {
            if (step.batcher) step.targets.push_back(entries[i]->target);
            ++i;
        } while (step.batcher && i < entries.size() && entries[i]->batcher == step.batcher && isLive(*entries[i]));
        plan->steps.push_back(std::move(step));
    }
    return plan;
}

// Entries stay alive while an update runs (cancelled ones go afterwards), so
// plain pointers serve as the pass's list. The plan of the last pass serves
// again while nothing changed; once something does, the rest of the pass
// looks at each entry again.
void Scheduler::runPerFrame(float dt) {
    if (!plan_ || plan_->revision != revision_) plan_ = makePlan();
    const std::shared_ptr<const PassPlan> plan = plan_; // a nested update may replace it
    const uint64_t start = revision_;
    for (const PassPlan::Step& step : plan->steps) {
        if (revision_ != start) return runChecked(plan->entries, step.first, dt);
        if (!step.batcher) {
            plan->entries[step.first]->callback(dt);
            continue;
        }
        const size_t done = runBatch(step.batcher, step.targets, dt);
        if (done < step.targets.size()) return runChecked(plan->entries, step.first + done, dt);
    }
}

void Scheduler::runChecked(const std::vector<PerFrame*>& entries, size_t first, float dt) {
    for (size_t i = first; i < entries.size();) {
        PerFrame* entry = entries[i];
        if (entry->batcher) {
            i += runBatchAt(entries, i, dt);
            continue;
        }
        if (isLive(*entry)) entry->callback(dt);
        ++i;
    }
}

bool Scheduler::isLive(const PerFrame& entry) const { return !entry.cancelled && !entry.state->paused; }

// Hands the batcher the live entries of its own from `first` on, and answers
// how many entries it dealt with (one for an entry that is not live).
size_t Scheduler::runBatchAt(const std::vector<PerFrame*>& entries, size_t first, float dt) {
    UpdateBatcher* batcher = entries[first]->batcher;
    size_t end = first;
    while (end < entries.size() && entries[end]->batcher == batcher && isLive(*entries[end])) ++end;
    if (end == first) return 1;
    std::vector<void*> targets(end - first);
    for (size_t i = first; i < end; ++i) targets[i - first] = entries[i]->target;
    return runBatch(batcher, targets, dt);
}

// Timers scheduled during the pass wait for the next one. Cancelled timers
// stay in the list until the update ends, so the walk can go on past them.
void Scheduler::runTimers(float dt) {
    if (timers_.empty()) return;
    const auto last = std::prev(timers_.end());
    for (auto timer = timers_.begin();; ++timer) {
        runTimer(*timer, dt);
        if (timer == last) break;
    }
}

void Scheduler::runTimer(Timer& timer, float dt) {
    if (timer.cancelled || timer.state->paused) return;
    if (timer.elapsed < 0.0f) { // the frame it was scheduled in does not count
        timer.elapsed = 0.0f;
        return;
    }
    timer.elapsed += dt;
    auto fire = [&](float step) {
        timer.callback(step);
        ++timer.timesExecuted;
        if (!timer.cancelled && timer.finished()) cancel(timer);
    };
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay) return;
        timer.useDelay = false;
        timer.elapsed -= timer.delay;
        fire(timer.delay);
    }
    const float interval = timer.interval > 0.0f ? timer.interval : timer.elapsed;
    while (!timer.cancelled && timer.elapsed >= interval) {
        timer.elapsed -= interval;
        fire(interval);
        if (timer.elapsed <= 0.0f) break;
    }
}

void Scheduler::runHandedOverFunctions() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> guard(handedOverLock_);
        functions.swap(handedOver_);
    }
    for (auto& function : functions) function();
}

void Scheduler::dropCancelled() {
    std::vector<Timer*> timers;
    timers.swap(cancelledTimers_);
    for (Timer* timer : timers) erase(*timer);
    std::vector<PerFrame*> entries;
    entries.swap(cancelledPerFrame_);
    for (PerFrame* entry : entries) erase(*entry);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    ++updating_; // a callback may run an update of its own
    runPerFrame(dt);
    runTimers(dt);
    --updating_;
    if (updating_ == 0) dropCancelled();
    runHandedOverFunctions();
}

} // namespace cocos2d
