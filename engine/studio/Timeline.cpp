/*
 * Keeps a node's key frames sorted by index and applies them as the playhead moves. gotoFrame
 * jumps without entering the frames in between, while stepToFrame first enters the passed ones
 * that ask for it; both end in applyAround, which enters a key frame once and then tweens from it.
 * currentKeyFrame_ remembers that frame, and clearing it makes the next apply enter afresh. The
 * binary searches need the order that insertFrame and reorderFrame keep.
 */
#include "studio/Timeline.h"

#include "base/RefPtr.h"
#include "studio/ActionTimeline.h"

#include <algorithm>

namespace cocostudio {
namespace timeline {

namespace {

bool timelineFrameBefore(const Frame* frame, unsigned int index) { return frame->getFrameIndex() < index; }
bool timelineFrameAfter(unsigned int index, const Frame* frame) { return index < frame->getFrameIndex(); }

} // namespace

Timeline* Timeline::create() {
    auto* timeline = new Timeline();
    timeline->autorelease();
    return timeline;
}

Timeline::~Timeline() {
    // Frames can outlive the timeline through other references, so their plain back pointer is
    // cleared.
    for (Frame* frame : frames_) frame->timeline_ = nullptr;
}

Timeline* Timeline::clone() {
    Timeline* copy = create();
    copy->actionTag_ = actionTag_;
    for (Frame* frame : frames_) copy->addFrame(frame->clone());
    return copy;
}

// Gives the place behind frames of equal index.
size_t Timeline::orderedPosition(const Frame* frame) const {
    const auto& frames = frames_.asStdVector();
    return static_cast<size_t>(
        std::upper_bound(frames.begin(), frames.end(), frame->getFrameIndex(), timelineFrameAfter) - frames.begin());
}

void Timeline::addFrame(Frame* frame) { insertFrame(frame, static_cast<int>(frames_.size())); }

void Timeline::insertFrame(Frame* frame, int index) {
    if (!frame) return;
    // Leaving the old timeline may drop the last other reference to the frame.
    const cocos2d::RefPtr<Frame> held(frame);
    if (Timeline* owner = frame->getTimeline()) owner->removeFrame(frame);
    const auto& frames = frames_.asStdVector();
    const size_t first = static_cast<size_t>(
        std::lower_bound(frames.begin(), frames.end(), frame->getFrameIndex(), timelineFrameBefore) - frames.begin());
    const size_t last = orderedPosition(frame);
    const size_t wanted = index < 0 ? 0 : static_cast<size_t>(index);
    // The wanted place only decides among equal indices. With frames at 0, 10, 10, 20, a new 10
    // may go from 1 to 3: a wanted 0 becomes 1, a wanted 4 becomes 3.
    frames_.insert(std::clamp(wanted, first, last), frame);
    frame->timeline_ = this;
    frame->setNode(node_.get());
}

void Timeline::removeFrame(Frame* frame) {
    if (!frame || frame->getTimeline() != this) return;
    const cocos2d::RefPtr<Frame> held(frame);
    detach(frame);
    frame->timeline_ = nullptr;
}

void Timeline::detach(Frame* frame) {
    // A plain pointer, so it must not outlast the frame's place in the list.
    if (currentKeyFrame_ == frame) currentKeyFrame_ = nullptr;
    frames_.eraseObject(frame);
}

void Timeline::reorderFrame(Frame* frame) {
    if (!frame || frame->getTimeline() != this) return;
    const cocos2d::RefPtr<Frame> held(frame);
    detach(frame);
    frames_.insert(orderedPosition(frame), frame);
}

void Timeline::setActionTimeline(ActionTimeline* action) {
    if (action == actionTimeline_) return;
    if (action) {
        action->addTimeline(this);
    } else {
        actionTimeline_->removeTimeline(this);
    }
}

void Timeline::setNode(cocos2d::Node* node) {
    node_.set(node);
    // The new node has received no values yet, so the key frame must be entered again.
    currentKeyFrame_ = nullptr;
    for (Frame* frame : frames_) frame->setNode(node);
}

void Timeline::gotoFrame(int frameIndex) {
    playhead_ = frameIndex;
    currentKeyFrame_ = nullptr;
    applyAround(frameIndex);
}

// Stepping from 5 to 8 enters passed frames at 6, 7 and 8. A step back from 8 to 2 counts as
// coming from 1, so only those at 2 are entered.
void Timeline::stepToFrame(int frameIndex) {
    // The frame before the step, widened: below the lowest int there is no
    // frame either.
    const long long after = frameIndex > playhead_ ? playhead_ : static_cast<long long>(frameIndex) - 1;
    playhead_ = frameIndex;
    enterPassedFrames(after, frameIndex);
    applyAround(frameIndex);
}

void Timeline::enterPassedFrames(long long after, int upTo) {
    // What a frame does when passed may reach a script that changes the
    // timeline: the frames passed are taken first and held.
    cocos2d::Vector<Frame*> passed;
    for (Frame* frame : frames_) {
        const long long index = frame->getFrameIndex();
        if (frame->isEnterWhenPassed() && index > after && index <= upTo) passed.pushBack(frame);
    }
    for (Frame* frame : passed) frame->onEnter(nullptr, upTo);
}

void Timeline::applyAround(int frameIndex) {
    if (frames_.empty()) return;
    const auto& frames = frames_.asStdVector();
    const unsigned int index = frameIndex < 0 ? 0u : static_cast<unsigned int>(frameIndex);
    auto next = std::upper_bound(frames.begin(), frames.end(), index, timelineFrameAfter);
    // Before the first key frame, that frame is used already; the list is not empty here, so the
    // step is valid.
    if (next == frames.begin()) ++next;
    const cocos2d::RefPtr<Frame> from(*(next - 1));
    const cocos2d::RefPtr<Frame> to(next == frames.end() ? nullptr : *next);
    if (from.get() != currentKeyFrame_) {
        currentKeyFrame_ = from.get();
        // Frames entered when passed are left to enterPassedFrames, so a step does not fire an
        // event twice.
        if (!from->isEnterWhenPassed()) from->onEnter(to.get(), frameIndex);
    }
    float percent = 0.0f;
    // Equal indices would divide by zero, and an index before the first frame would wrap around.
    // Between 10 and 20, index 13 gives 0.3.
    if (to && to->getFrameIndex() > from->getFrameIndex() && index > from->getFrameIndex()) {
        percent = static_cast<float>(index - from->getFrameIndex()) /
                  static_cast<float>(to->getFrameIndex() - from->getFrameIndex());
    }
    from->apply(percent);
}

} // namespace timeline
} // namespace cocostudio
