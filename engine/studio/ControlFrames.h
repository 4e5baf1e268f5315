#pragma once

#include "studio/Frame.h"

#include <string>

namespace cocostudio {
namespace timeline {

// An event: when the playhead passes it, the timeline's player hands the
// frame to its frame-event callback.
class EventFrame : public Frame {
public:
    static EventFrame* create();
    EventFrame() { enterWhenPassed_ = true; }
    EventFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    void init() { event_.clear(); }
    const std::string& getEvent() const { return event_; }
    void setEvent(const std::string& event) { event_ = event; }

private:
    std::string event_;
};

// Drives the node's own timeline (the ActionTimeline that runs on the node
// under the node's tag): plays a range in a loop or once, or shows one frame;
// with enter-with-name the range is the named animation's. Timelines that
// drive each other in a ring stop after a few rounds.
class ActionTimeline;

class InnerActionFrame : public Frame {
public:
    static InnerActionFrame* create() { return createFrame<InnerActionFrame>(); }
    InnerActionFrame* clone() override;
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;

    InnerActionType getInnerActionType() const { return innerActionType_; }
    void setInnerActionType(InnerActionType type) { innerActionType_ = type; }
    int getStartFrameIndex() const { return startFrameIndex_; }
    void setStartFrameIndex(int index) { startFrameIndex_ = index; }
    int getEndFrameIndex() const { return endFrameIndex_; }
    void setEndFrameIndex(int index) { endFrameIndex_ = index; }
    int getSingleFrameIndex() const { return singleFrameIndex_; }
    void setSingleFrameIndex(int index) { singleFrameIndex_ = index; }
    bool isEnterWithName() const { return enterWithName_; }
    void setEnterWithName(bool enterWithName) { enterWithName_ = enterWithName; }
    const std::string& getAnimationName() const { return animationName_; }
    void setAnimationName(const std::string& name) { animationName_ = name; }

private:
    void drive(ActionTimeline* inner);

    InnerActionType innerActionType_ = LoopAction;
    int startFrameIndex_ = 0;
    int endFrameIndex_ = 0;
    int singleFrameIndex_ = 0;
    bool enterWithName_ = false;
    std::string animationName_;
};

} // namespace timeline
} // namespace cocostudio
