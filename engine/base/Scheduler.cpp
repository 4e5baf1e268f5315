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
};

struct Scheduler::TargetState {
    bool paused = false;
    int minPriority = INT_MAX; // lowest per-frame priority of the target, for the min-priority operations
    size_t scheduleCount = 0;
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
    auto found = targets_.find(target);
    if (found != targets_.end()) return found->second;
    std::shared_ptr<TargetState>& state = targets_[target];
    state = std::make_shared<TargetState>();
    state->paused = paused;
    return state;
}

void Scheduler::forgetTargetIfIdle(void* target) {
    auto found = targets_.find(target);
    if (found != targets_.end() && found->second->scheduleCount == 0) targets_.erase(found);
}

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key, SEL_SCHEDULE selector) const {
    for (const auto& timer : timers_) {
        if (!timer->cancelled && timer->target == target && timer->key == key && timer->selector == selector) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::addTimer(std::shared_ptr<Timer> timer, bool paused) {
    if (Timer* existing = findTimer(timer->target, timer->key, timer->selector)) {
        existing->interval = timer->interval;
        return;
    }
    timer->useDelay = timer->delay > 0.0f;
    TargetState& state = *stateOf(timer->target, paused);
    ++state.scheduleCount;
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->selector = selector;
    timer->callback = [target, selector](float dt) { (target->*selector)(dt); };
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::schedulePerFrame(const Callback& callback, void* target, int priority, bool paused,
                                 UpdateBatcher* batcher) {
    for (const auto& entry : perFrame_) {
        if (!entry->cancelled && entry->target == target) {
            if (entry->priority == priority) return;
            unscheduleUpdate(target);
            break;
        }
    }
    auto entry = std::make_shared<PerFrame>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = callback;
    entry->batcher = batcher;
    entry->state = stateOf(target, paused);
    TargetState& state = *entry->state;
    ++state.scheduleCount;
    state.minPriority = std::min(state.minPriority, priority);
    // Stable: equal priorities run in the order they were scheduled.
    auto position = std::upper_bound(perFrame_.begin(), perFrame_.end(), priority,
                                     [](int p, const std::shared_ptr<PerFrame>& e) { return p < e->priority; });
    perFrame_.insert(position, std::move(entry));
    ++revision_;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(target, key, nullptr)) {
        timer->cancelled = true;
        noteCancel();
        --stateOf(target, false)->scheduleCount;
        forgetTargetIfIdle(target);
        if (updating_ == 0) dropCancelled();
    }
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Timer* timer = findTimer(target, std::string(), selector)) {
        timer->cancelled = true;
        noteCancel();
        --stateOf(target, false)->scheduleCount;
        forgetTargetIfIdle(target);
        if (updating_ == 0) dropCancelled();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (const auto& entry : perFrame_) {
        if (!entry->cancelled && entry->target == target) {
            entry->cancelled = true;
            noteCancel();
            TargetState& state = *stateOf(target, false);
            --state.scheduleCount;
            state.minPriority = INT_MAX;
            forgetTargetIfIdle(target);
        }
    }
    if (updating_ == 0) dropCancelled();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (const auto& timer : timers_) {
        if (timer->target == target) timer->cancelled = true;
    }
    for (const auto& entry : perFrame_) {
        if (entry->target == target) entry->cancelled = true;
    }
    targets_.erase(target);
    noteCancel();
    if (updating_ == 0) dropCancelled();
}

void Scheduler::unscheduleAll() { unscheduleAllWithMinPriority(PRIORITY_NON_SYSTEM_MIN); }

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
    for (const auto& timer : timers_) timer->cancelled = true;
    for (const auto& entry : perFrame_) {
        if (entry->priority >= minPriority) entry->cancelled = true;
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        size_t alive = 0;
        for (const auto& entry : perFrame_) alive += (!entry->cancelled && entry->target == it->first);
        it->second->scheduleCount = alive;
        it = alive == 0 ? targets_.erase(it) : std::next(it);
    }
    noteCancel();
    if (updating_ == 0) dropCancelled();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    return findTimer(target, std::string(), selector) != nullptr;
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return std::any_of(perFrame_.begin(), perFrame_.end(),
                       [target](const auto& e) { return !e->cancelled && e->target == target; });
}

void Scheduler::pauseTarget(void* target) {
    auto found = targets_.find(target);
    if (found != targets_.end()) found->second->paused = true;
    noteChange();
}

void Scheduler::resumeTarget(void* target) {
    auto found = targets_.find(target);
    if (found != targets_.end()) found->second->paused = false;
    noteChange();
}

bool Scheduler::isTargetPaused(void* target) const {
    auto found = targets_.find(target);
    return found != targets_.end() && found->second->paused;
}

std::set<void*> Scheduler::pauseAllTargets() { return pauseAllTargetsWithMinPriority(PRIORITY_SYSTEM); }

std::set<void*> Scheduler::pauseAllTargetsWithMinPriority(int minPriority) {
    std::set<void*> paused;
    for (auto& entry : targets_) {
        const bool hasTimers = std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
            return !t->cancelled && t->target == entry.first;
        });
        if (hasTimers || entry.second->minPriority >= minPriority) {
            entry.second->paused = true;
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
    plan->entries.reserve(perFrame_.size());
    for (const auto& entry : perFrame_) plan->entries.push_back(entry.get());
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

void Scheduler::runTimers(float dt) {
    const auto snapshot = timers_;
    for (const auto& timer : snapshot) {
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        if (timer->elapsed < 0.0f) { // the frame it was scheduled in does not count
            timer->elapsed = 0.0f;
            continue;
        }
        timer->elapsed += dt;
        auto fire = [&](float step) {
            const auto keepAlive = timer; // the callback may unschedule it
            timer->callback(step);
            ++timer->timesExecuted;
            if (!timer->cancelled && timer->finished()) {
                if (timer->selector) {
                    unschedule(timer->selector, static_cast<Ref*>(timer->target));
                } else {
                    unschedule(timer->key, timer->target);
                }
            }
        };
        if (timer->useDelay) {
            if (timer->elapsed < timer->delay) continue;
            timer->useDelay = false;
            timer->elapsed -= timer->delay;
            fire(timer->delay);
        }
        const float interval = timer->interval > 0.0f ? timer->interval : timer->elapsed;
        while (!timer->cancelled && timer->elapsed >= interval) {
            timer->elapsed -= interval;
            fire(interval);
            if (timer->elapsed <= 0.0f) break;
        }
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

void Scheduler::noteCancel() {
    cancelledSome_ = true;
    noteChange();
}

void Scheduler::dropCancelled() {
    if (!cancelledSome_) return;
    cancelledSome_ = false;
    perFrame_.erase(std::remove_if(perFrame_.begin(), perFrame_.end(), [](const auto& e) { return e->cancelled; }),
                    perFrame_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled; }),
                  timers_.end());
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
