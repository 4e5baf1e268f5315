/*
 * Builds larger actions out of finite ones: one after another, side by side, repeated, with time
 * turned round, or on another node. Lists are folded into a tree of pairs, so a sequence or spawn
 * handles just two actions when it runs. Calls to start, update or step, and stop are passed down
 * to the held actions, with the time turned into each one's own. Sequence, Spawn and Repeat also
 * keep track of which held action is under way, so that stop reaches only that. A held action may
 * stop its holder or remove the node during a call, which is why the target is asked for again
 * between calls.
 */
#include "actions/ActionComposite.h"

#include "actions/ActionCreation.h"
#include "actions/ActionInstant.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// The empty partner of a lone action in a sequence or spawn.
class ExtraAction : public ActionInstant {
public:
    static ExtraAction* create() {
        return createAction<ExtraAction>([](ExtraAction*) { return true; });
    }
    // It has no state of its own, so a new one serves as both copy and reverse.
    ExtraAction* clone() const override { return create(); }
    ExtraAction* reverse() const override { return create(); }
};

// The actions [begin, end) paired in halves, in order: ((a, b), (c, d)) ...
// Null when a pair is refused.
template <class T>
FiniteTimeAction* pairHalves(const Vector<FiniteTimeAction*>& actions, size_t begin, size_t end) {
    // Needs at least one action in the range; an empty one would split into itself without end.
    // pairUp returns early for an empty list.
    if (end - begin == 1) return actions.at(static_cast<ssize_t>(begin));
    // Five actions become ((a, b), (c, (d, e))). Halving keeps the tree shallow: 1000 actions make
    // 10 levels of pairs, where a chain of pairs would make 999 and run into kMaxNesting.
    const size_t middle = begin + (end - begin) / 2;
    FiniteTimeAction* first = pairHalves<T>(actions, begin, middle);
    FiniteTimeAction* second = first ? pairHalves<T>(actions, middle, end) : nullptr;
    return second ? T::createWithTwoActions(first, second) : nullptr;
}

template <class T>
T* pairUp(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    // Both slots have to be filled, so a lone action gets a partner that does nothing. This also
    // keeps the cast below right: with two or more actions the top of the tree is a T, while a
    // single one would come back from pairHalves as itself.
    if (actions.size() == 1) return T::createWithTwoActions(actions.at(0), ExtraAction::create());
    return static_cast<T*>(pairHalves<T>(actions, 0, actions.size()));
}

} // namespace

// ---- Sequence ----

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) { return pairUp<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createAction<Sequence>([&](Sequence* made) { return made->initWithTwoActions(first, second); });
}

Sequence::~Sequence() {
    releaseInner(actions_[0]);
    releaseInner(actions_[1]);
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    // Both are asked about together, before either is held, so a refusal leaves the sequence as it
    // was.
    if (!first || !second || !acceptsInners({first, second}, {"Sequence::initWithTwoActions", "pair of actions"})) {
        return false;
    }
    const float d1 = first->getDuration();
    const float d2 = second->getDuration();
    ActionInterval::initWithDuration(d1 + d2);
    holdInner(actions_[0], first);
    holdInner(actions_[1], second);
    refreshLevels();
    // The share of the time that belongs to the first action: 1 s then 3 s gives 0.25. With no
    // duration at all it is 0, so the first update goes straight to the second action, finishing
    // the first on the way.
    split_ = duration_ > 0.0f ? d1 / duration_ : 0.0f;
    last_ = -1;
    return true;
}

void Sequence::appendInners(std::vector<const Action*>& inners) const {
    inners.insert(inners.end(), std::begin(actions_), std::end(actions_));
}

Sequence* Sequence::clone() const {
    // Testing one slot is enough, as initWithTwoActions fills both or neither.
    if (!actions_[0]) return nullptr;
    return createWithTwoActions(cloneAs<FiniteTimeAction>(actions_[0]), cloneAs<FiniteTimeAction>(actions_[1]));
}

Sequence* Sequence::reverse() const {
    if (!actions_[0]) return nullptr;
    // Both the order and the actions themselves are reversed. An inner action with no reverse
    // gives null, which initWithTwoActions turns down.
    return createWithTwoActions(reverseAs<FiniteTimeAction>(actions_[1]), reverseAs<FiniteTimeAction>(actions_[0]));
}

bool Sequence::isDone() const { return !actions_[0] || ActionInterval::isDone(); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means neither action has started. They are started by switchTo when their part of the
    // time comes, not here.
    last_ = -1;
}

void Sequence::stop() {
    // Only the action under way is stopped: the first was already stopped when the second took
    // over. The second is still running at time 1, since update does not stop it.
    if (last_ >= 0 && actions_[last_]) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::finishFirst(Node* target) {
    // A step can jump over the whole first action, which then has to be started here so that its
    // end state still takes effect.
    if (last_ == -1) actions_[0]->startWithTarget(target);
    actions_[0]->update(1.0f);
    actions_[0]->stop();
}

// first at t / split while t < split, then second at (t - split) / (1 - split)
void Sequence::update(float time) {
    if (!actions_[0] || !getTarget()) return;
    // A time equal to split_ already belongs to the second action.
    const int found = time < split_ ? 0 : 1;
    if (found != last_) {
        switchTo(found, time);
        return;
    }
    FiniteTimeAction* current = actions_[found];
    // An action that reports done gets no further updates, though the sequence's time goes on.
    if (!current->isDone()) current->update(localTime(found, time));
}

float Sequence::localTime(int found, float time) const {
    // With a split of 0.25, time 0.1 is 0.4 of the first action and time 0.625 is 0.5 of the
    // second. An action with no share of the time is taken as finished, which also avoids dividing
    // by zero.
    const float local = found == 0 ? (split_ > 0 ? time / split_ : 1.0f)
                                   : (split_ < 1 ? (time - split_) / (1 - split_) : 1.0f);
    return std::clamp(local, 0.0f, 1.0f);
}

void Sequence::switchTo(int found, float time) {
    if (found == 1) {
        finishFirst(getTarget());
    } else if (last_ == 1) {
        // Time has run backwards over the split, as under a ReverseTime. The second action is
        // taken back to its start before the first begins again.
        actions_[1]->update(0.0f);
        actions_[1]->stop();
    }
    // The first action may have stopped this sequence or removed its target.
    Node* target = getTarget();
    if (!target) return;
    FiniteTimeAction* current = actions_[found];
    current->startWithTarget(target);
    // Set before the update, so that if the update stops this sequence, stop finds the action now
    // running and ends it too.
    last_ = found;
    current->update(localTime(found, time));
}

// ---- Spawn ----

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) { return pairUp<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithLanes(first, second, false);
}

// Keeps the side on which the shorter action lies, which clone and reverse have to pass on and
// createWithTwoActions has no argument for.
Spawn* Spawn::createWithLanes(FiniteTimeAction* first, FiniteTimeAction* second, bool shorterLast) {
    return createAction<Spawn>([&](Spawn* made) { return made->initWithLanes(first, second, shorterLast); });
}

Spawn::~Spawn() {
    releaseInner(lanes_[0].action);
    releaseInner(lanes_[1].action);
}

bool Spawn::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return initWithLanes(first, second, false);
}

bool Spawn::initWithLanes(FiniteTimeAction* first, FiniteTimeAction* second, bool shorterLast) {
    if (!first || !second || !acceptsInners({first, second}, {"Spawn::initWithTwoActions", "pair of actions"})) {
        return false;
    }
    const float duration = std::max(first->getDuration(), second->getDuration());
    ActionInterval::initWithDuration(duration);
    holdInner(lanes_[0].action, first);
    holdInner(lanes_[1].action, second);
    refreshLevels();
    shorterLast_ = shorterLast;
    // Comes after both actions are held, as placeIn reads each lane's duration from its action.
    for (Lane& lane : lanes_) lane.placeIn(duration, shorterLast);
    return true;
}

void Spawn::Lane::placeIn(float duration, bool atTheEnd) {
    // Beside an action of 4 s, one of 1 s has a share of 0.25: it runs over 0..0.25, or over
    // 0.75..1 when placed at the end. The longer one has a share of 1 and fills 0..1, as do both
    // when there is no duration.
    const float share = duration > 0.0f ? action->getDuration() / duration : 1.0f;
    begin = share < 1.0f && atTheEnd ? 1.0f - share : 0.0f;
    end = share < 1.0f && !atTheEnd ? share : 1.0f;
    phase = Phase::NotBegun;
}

Spawn::Phase Spawn::Lane::phaseAt(float time) const {
    if (begin > 0.0f && time < begin) return Phase::Before;
    // The end is not part of the share, so an action ending early is finished at that very time. A
    // share reaching to 1 has no After: its action is still Within at time 1, and Spawn::stop ends
    // it.
    if (end < 1.0f && time >= end) return Phase::After;
    return Phase::Within;
}

float Spawn::Lane::localTime(float time) const {
    const float share = end - begin;
    // In a share of 0.75..1, time 0.875 is 0.5. An action without duration has a share of 0 and is
    // taken at its end.
    return share > 0.0f ? std::clamp((time - begin) / share, 0.0f, 1.0f) : 1.0f;
}

void Spawn::appendInners(std::vector<const Action*>& inners) const {
    inners.push_back(lanes_[0].action);
    inners.push_back(lanes_[1].action);
}

Spawn* Spawn::clone() const {
    if (!lanes_[0].action) return nullptr;
    return createWithLanes(cloneAs<FiniteTimeAction>(lanes_[0].action), cloneAs<FiniteTimeAction>(lanes_[1].action),
                           shorterLast_);
}

Spawn* Spawn::reverse() const {
    if (!lanes_[0].action) return nullptr;
    // The side is flipped because what ended early must begin late on the way back: a 1 s action
    // beside one of 4 s runs in the first second forwards and in the last second reversed.
    return createWithLanes(reverseAs<FiniteTimeAction>(lanes_[0].action),
                           reverseAs<FiniteTimeAction>(lanes_[1].action), !shorterLast_);
}

bool Spawn::isDone() const { return !lanes_[0].action || ActionInterval::isDone(); }

// The longer action starts with the spawn, the shorter when its share begins.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!lanes_[0].action || !target) return;
    for (Lane& lane : lanes_) {
        lane.phase = Phase::NotBegun;
        if (lane.whole()) lane.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Lane& lane : lanes_) {
        // A lane outside its share has not started or has already been stopped by updateShare, so
        // stopping it here would be one stop too many.
        if (lane.action && (lane.whole() || lane.phase == Phase::Within)) lane.action->stop();
    }
    ActionInterval::stop();
}

// both at t, each within its share
void Spawn::update(float time) {
    for (Lane& lane : lanes_) {
        // Asked for every lane, since the first lane's action may have stopped the spawn or
        // removed the node.
        if (!lane.action || !getTarget()) return;
        if (lane.whole()) {
            lane.action->update(time);
        } else {
            updateShare(lane, time);
        }
    }
}

// Entering its share starts the action; leaving it ends the action at 0 or 1
// (started first when a step passed the whole share).
void Spawn::updateShare(Lane& lane, float time) {
    const Phase next = lane.phaseAt(time);
    const Phase was = lane.phase;
    FiniteTimeAction* action = lane.action;
    if (next == was) {
        if (next == Phase::Within && !action->isDone()) action->update(lane.localTime(time));
        return;
    }
    // Stored before the action is called. If its last update stops the spawn, Spawn::stop no
    // longer sees this lane as Within and leaves the one stop to the code below.
    lane.phase = next;
    if (was == Phase::Within || next == Phase::After) {
        if (was != Phase::Within) action->startWithTarget(getTarget());
        // Leaving forwards ends the action at 1. Leaving backwards, from Within to Before, takes
        // it back to 0.
        action->update(next == Phase::After ? 1.0f : 0.0f);
        action->stop();
    }
    // The action may have stopped this spawn or removed its target.
    Node* target = getTarget();
    if (next != Phase::Within || !target) return;
    action->startWithTarget(target);
    action->update(lane.localTime(time));
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAction<Repeat>([&](Repeat* made) { return made->initWithAction(action, times); });
}

Repeat::~Repeat() { releaseInner(inner_); }

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action || !takeInner(action, "Repeat::initWithAction")) return false;
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    times_ = times;
    total_ = 0;
    return true;
}

void Repeat::setInnerAction(FiniteTimeAction* action) { takeInner(action, "Repeat::setInnerAction"); }

bool Repeat::takeInner(FiniteTimeAction* action, const char* caller) {
    if (!setInner(inner_, action, {caller, "inner action"})) return false;
    // Worked out again with each change of the inner action. One without length is run whole by
    // runOnce and is never left started between updates.
    instant_ = inner_ && (dynamic_cast<ActionInstant*>(inner_) || inner_->getDuration() <= 0.0f);
    return true;
}

void Repeat::appendInners(std::vector<const Action*>& inners) const { inners.push_back(inner_); }

Repeat* Repeat::clone() const { return inner_ ? create(cloneAs<FiniteTimeAction>(inner_), times_) : nullptr; }

Repeat* Repeat::reverse() const { return inner_ ? create(reverseAs<FiniteTimeAction>(inner_), times_) : nullptr; }

// Counts finished runs, not elapsed time, so a repeat of 0 times is done at once.
bool Repeat::isDone() const { return !inner_ || total_ >= times_; }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    if (inner_ && !instant_ && target) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // update has already stopped the inner action after its last run, so a stop is due only while
    // runs are left.
    if (inner_ && !instant_ && total_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::runOnce(Node* target) {
    inner_->startWithTarget(target);
    inner_->update(1.0f);
    inner_->stop();
}

// runs completed = floor(t × times); the current run at t × times - completed
void Repeat::update(float time) {
    if (!inner_) return;
    // At the end the position is exactly times_, so rounding in the product can't leave the last
    // run unfinished.
    const double position = time >= 1.0f ? times_ : static_cast<double>(time) * times_;
    // One step may pass several runs, and each is brought to its end. With 4 times at time 0.6 the
    // position is 2.4: two runs are completed and the third is then updated to 0.4.
    while (total_ < times_ && position >= total_ + 1.0) {
        Node* target = getTarget();
        if (!target) return;
        if (instant_) {
            runOnce(target);
        } else {
            inner_->update(1.0f);
            inner_->stop();
        }
        ++total_;
        // Starts the next run only when one is left, so the inner action stays stopped after the
        // last.
        if (!instant_ && total_ < times_ && getTarget()) inner_->startWithTarget(getTarget());
    }
    if (!instant_ && total_ < times_ && getTarget()) inner_->update(static_cast<float>(position - total_));
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAction<RepeatForever>([&](RepeatForever* made) { return made->initWithAction(action); });
}

RepeatForever::~RepeatForever() { releaseInner(inner_); }

bool RepeatForever::initWithAction(ActionInterval* action) {
    return action && setInner(inner_, action, {"RepeatForever::initWithAction", "inner action"});
}

void RepeatForever::setInnerAction(ActionInterval* action) {
    setInner(inner_, action, {"RepeatForever::setInnerAction", "inner action"});
}

void RepeatForever::appendInners(std::vector<const Action*>& inners) const { inners.push_back(inner_); }

RepeatForever* RepeatForever::clone() const { return inner_ ? create(cloneAs<ActionInterval>(inner_)) : nullptr; }

RepeatForever* RepeatForever::reverse() const {
    return inner_ ? create(reverseAs<ActionInterval>(inner_)) : nullptr;
}

// Ends by itself only when it holds nothing to repeat; otherwise it runs until it is stopped.
bool RepeatForever::isDone() const { return !inner_; }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_ && target) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

// inner.step(dt); each time it ends it starts again with the time past its end
void RepeatForever::step(float dt) {
    if (!inner_ || !getTarget()) return;
    inner_->step(dt);
    if (!inner_->isDone()) return;
    Node* target = getTarget();
    if (!target) return;
    // Taken before the restart, while the elapsed time is still that of the run just ended: 1.2 s
    // into an action of 1 s leaves 0.2 s for the next run.
    const float excess = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target);
    // The new run is first stepped by no time, then by what was left over. An excess that is NaN,
    // infinite or negative counts as 0.
    inner_->step(0.0f);
    inner_->step(std::isfinite(excess) && excess > 0.0f ? excess : 0.0f);
}

// ---- ReverseTime ----

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    return createAction<ReverseTime>([&](ReverseTime* made) { return made->initWithAction(action); });
}

ReverseTime::~ReverseTime() { releaseInner(inner_); }

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
    if (!action || !setInner(inner_, action, {"ReverseTime::initWithAction", "action"})) return false;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

void ReverseTime::appendInners(std::vector<const Action*>& inners) const { inners.push_back(inner_); }

ReverseTime* ReverseTime::clone() const { return inner_ ? create(cloneAs<FiniteTimeAction>(inner_)) : nullptr; }

ReverseTime* ReverseTime::reverse() const { return clone(); }

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_ && target) inner_->startWithTarget(target);
}

void ReverseTime::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

// inner at 1 - t
void ReverseTime::update(float time) {
    // The inner action is started normally and only its time is turned: at 0.25 it is shown at
    // 0.75, and at the end it is back at 0.
    if (inner_ && getTarget()) inner_->update(1.0f - time);
}

// ---- TargetedAction ----

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAction<TargetedAction>([&](TargetedAction* made) { return made->initWithTarget(target, action); });
}

TargetedAction::~TargetedAction() {
    releaseInner(inner_);
    // Unlike the weakly held target, the forced node is kept by a counted reference that this
    // action has to give back.
    if (forced_) forced_->release();
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    if (!target || !action || !setInner(inner_, action, {"TargetedAction::initWithTarget", "action"})) return false;
    ActionInterval::initWithDuration(action->getDuration());
    hold(forced_, target);
    return true;
}

void TargetedAction::appendInners(std::vector<const Action*>& inners) const { inners.push_back(inner_); }

// An inner action already running stays on the node it was started on; the new one is handed over
// at the next start.
void TargetedAction::setForcedTarget(Node* target) { hold(forced_, target); }

TargetedAction* TargetedAction::clone() const {
    return inner_ ? create(forced_, cloneAs<FiniteTimeAction>(inner_)) : nullptr;
}

TargetedAction* TargetedAction::reverse() const {
    return inner_ ? create(forced_, reverseAs<FiniteTimeAction>(inner_)) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The action keeps the node it was started on as its own target, while the inner one runs on
    // the forced node.
    if (inner_ && forced_) inner_->startWithTarget(forced_);
}

void TargetedAction::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

// inner on the forced target at t
void TargetedAction::update(float time) {
    if (inner_ && forced_) inner_->update(time);
}

} // namespace cocos2d
