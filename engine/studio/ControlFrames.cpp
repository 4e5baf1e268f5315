/*
 * Key frames that act on players instead of on a node's look. An event frame goes up through its
 * timeline to the player that owns it; an inner-action frame goes down to the player running on
 * its node and starts or pauses it. Driving that player may enter further inner-action frames, so
 * the nesting is counted and limited.
 */
#include "studio/ControlFrames.h"

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "studio/ActionTimeline.h"
#include "studio/Timeline.h"

namespace cocostudio {
namespace timeline {

namespace {

// How deep inner actions may drive each other (a node's timeline driving
// another's that drives the first again would never end).
constexpr int maxInnerActionDepth = 8;
// Shared by all frames, it counts the drive calls now in progress; with eight nested, a ninth is
// dropped silently.
int innerActionDepth = 0;

} // namespace

EventFrame* EventFrame::create() { return createFrame<EventFrame>(); }

EventFrame* EventFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->event_ = event_;
    return copy;
}

void EventFrame::onEnter(Frame*, int) {
    Timeline* timeline = getTimeline();
    ActionTimeline* player = timeline ? timeline->getActionTimeline() : nullptr;
    if (player) player->emitFrameEvent(this);
}

InnerActionFrame* InnerActionFrame::clone() {
    auto* copy = create();
    copyFrameProperties(copy);
    copy->innerActionType_ = innerActionType_;
    copy->startFrameIndex_ = startFrameIndex_;
    copy->endFrameIndex_ = endFrameIndex_;
    copy->singleFrameIndex_ = singleFrameIndex_;
    copy->enterWithName_ = enterWithName_;
    copy->animationName_ = animationName_;
    return copy;
}

void InnerActionFrame::onEnter(Frame*, int) {
    cocos2d::Node* node = getNode();
    // The cast gives null when the action under that tag is of another kind, and the frame then
    // does nothing.
    auto* inner = node ? dynamic_cast<ActionTimeline*>(node->getActionByTag(node->getTag())) : nullptr;
    // A frame never drives the player it belongs to.
    if (!inner || (getTimeline() && getTimeline()->getActionTimeline() == inner)) return;
    if (innerActionDepth >= maxInnerActionDepth) return;
    // Keeps the player alive until drive returns, even if what it triggers removes it from the
    // node.
    const cocos2d::RefPtr<ActionTimeline> held(inner);
    ++innerActionDepth;
    drive(inner);
    --innerActionDepth;
}

void InnerActionFrame::drive(ActionTimeline* inner) {
    // A single frame wins over enterWithName_: the name is not looked at.
    if (innerActionType_ == SingleFrame) {
        inner->gotoFrameAndPause(singleFrameIndex_);
        return;
    }
    const bool loop = innerActionType_ == LoopAction;
    if (enterWithName_) {
        inner->play(animationName_, loop);
    } else {
        inner->gotoFrameAndPlay(startFrameIndex_, endFrameIndex_, loop);
    }
}

} // namespace timeline
} // namespace cocostudio
