/*
 * Plays the key frames of several nodes as one action. play gives each node an engine action under
 * this object's tag, and that tag is how the time is read back and how pause and stop find what to
 * remove. updateToFrameByTime and simulationActionUpdate set the nodes directly, without running
 * anything. currentTime_ holds the position whenever no play is running.
 */
#include "studio/ActionObject.h"

#include "2d/Node.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

#include <cmath>

namespace cocostudio {

namespace {

// The tags of the engine actions that UI actions run, one per object.
constexpr int firstActionObjectTag = 0x5C000000;
constexpr int actionObjectTagCount = 0x01000000;

int nextActionObjectTag() {
    static int serial = 0;
    // The serial wraps, so tags stay between 0x5C000000 and 0x5CFFFFFF and repeat only after
    // 16777216 objects.
    serial = (serial + 1) % actionObjectTagCount;
    return firstActionObjectTag + serial;
}

} // namespace

ActionObject* ActionObject::create() {
    auto* object = new ActionObject();
    object->autorelease();
    return object;
}

ActionObject::ActionObject() : actionTag_(nextActionObjectTag()) {}

void ActionObject::setUnitTime(float unitTime) {
    if (unitTime > 0 && std::isfinite(unitTime)) unitTime_ = unitTime;
}

float ActionObject::getTotalTime() const {
    // Starting at 0 covers nodes without frames, which report -1. Last indices of 10, -1 and 25 at
    // 0.1 s a frame give 2.5 s.
    int last = 0;
    for (ActionNode* node : nodes_) last = std::max(last, node->getLastFrameIndex());
    return static_cast<float>(last) * unitTime_;
}

float ActionObject::getCurrentTime() {
    if (!playing_) return currentTime_;
    for (ActionNode* node : nodes_) {
        cocos2d::Node* target = node->getNode();
        auto* running = target ? dynamic_cast<cocos2d::ActionInterval*>(target->getActionByTag(actionTag_)) : nullptr;
        // The first node found running speaks for the rest, as their passes are equally long. 2.5
        // s elapsed in a 2 s action reads as 0.5. The unit time is positive, so the divisor is
        // never zero, even with key frames only at index 0.
        if (running) return std::fmod(running->getElapsed(), std::max(getTotalTime(), unitTime_));
    }
    return currentTime_;
}

void ActionObject::addActionNode(ActionNode* node) {
    if (node && !nodes_.contains(node)) nodes_.pushBack(node);
}

void ActionObject::removeActionNode(ActionNode* node) { nodes_.eraseObject(node); }

void ActionObject::play() { play(nullptr); }

void ActionObject::play(cocos2d::CallFunc* done) {
    // Takes off an earlier play first, or two runs would drive the same nodes.
    stopNodeActions();
    const float total = getTotalTime();
    const cocos2d::RefPtr<ActionObject> self(this);
    bool first = true;
    for (ActionNode* node : nodes_) {
        cocos2d::Node* target = node->getNode();
        cocos2d::ActionInterval* action = target ? node->createAction(unitTime_) : nullptr;
        if (!action) continue;
        // Every node's pass lasts the whole action, so loops stay in step;
        // the first one ends the play.
        cocos2d::Vector<cocos2d::FiniteTimeAction*> pass{action};
        if (action->getDuration() < total) pass.pushBack(cocos2d::DelayTime::create(total - action->getDuration()));
        // Placed before the caller's function, so isPlaying is already false when that runs and it
        // can start a new play.
        if (first && !loop_) pass.pushBack(cocos2d::CallFunc::create([self] { self->finished(); }));
        if (first && done) pass.pushBack(done->clone());
        cocos2d::ActionInterval* run = cocos2d::Sequence::create(pass);
        if (loop_) run = cocos2d::RepeatForever::create(run);
        run->setTag(actionTag_);
        target->runAction(run);
        first = false;
    }
    // Without a node that has something to run, no play begins and `done` is not called.
    playing_ = !first;
    currentTime_ = 0.0f;
}

void ActionObject::finished() { playing_ = false; }

void ActionObject::pause() {
    // Must be read before the actions are removed, since afterwards there is no running action to
    // ask.
    currentTime_ = getCurrentTime();
    stopNodeActions();
}

void ActionObject::stop() {
    stopNodeActions();
    currentTime_ = 0.0f;
}

void ActionObject::stopNodeActions() {
    playing_ = false;
    for (ActionNode* node : nodes_) {
        if (cocos2d::Node* target = node->getNode()) target->stopAllActionsByTag(actionTag_);
    }
}

void ActionObject::updateToFrameByTime(float time) {
    currentTime_ = time;
    for (ActionNode* node : nodes_) node->updateToFrameByTime(time, unitTime_);
}

void ActionObject::simulationActionUpdate(float dt) {
    const float total = getTotalTime();
    float time = currentTime_ + (dt == dt ? dt : 0.0f);
    // With a total of 2 s, moving on from 1.9 by 0.3 lands at 0.2 in a loop; without a loop the
    // time stops at 2.
    if (loop_ && total > 0) time = std::fmod(time, total);
    updateToFrameByTime(std::min(time, total));
}

} // namespace cocostudio
