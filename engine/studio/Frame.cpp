/*
 * Index and timeline changes go through Timeline, which keeps its list sorted and sets timeline_.
 */
#include "studio/Frame.h"

#include "studio/Timeline.h"
#include "studio/TweenCurve.h"

namespace cocostudio {
namespace timeline {

void Frame::setFrameIndex(unsigned int index) {
    if (index == frameIndex_) return;
    // Stored first, since reorderFrame places the frame by its new index.
    frameIndex_ = index;
    if (timeline_) timeline_->reorderFrame(this);
}

void Frame::setTimeline(Timeline* timeline) {
    if (timeline == timeline_) return;
    if (timeline) {
        timeline->addFrame(this);
    } else {
        // timeline_ is not null here, as it differs from the null argument.
        timeline_->removeFrame(this);
    }
}

void Frame::apply(float percent) {
    // Only NaN differs from itself, so it never reaches the curve.
    if (!tween_ || percent != percent) return;
    onApply(tweenAt(tweenType_, percent, easingParams_));
}

void Frame::copyFrameProperties(Frame* copy) const {
    copy->frameIndex_ = frameIndex_;
    copy->tween_ = tween_;
    copy->tweenType_ = tweenType_;
    copy->easingParams_ = easingParams_;
    copy->enterWhenPassed_ = enterWhenPassed_;
}

} // namespace timeline
} // namespace cocostudio
