#pragma once

#include "2d/NodeLink.h"
#include "base/Ref.h"
#include "base/Vector.h"
#include "studio/Frame.h"

namespace cocos2d {
class Node;
}

namespace cocostudio {
namespace timeline {

class ActionTimeline;

// The key frames of one node inside an ActionTimeline, kept in frame-index
// order (frames of one index in order of arrival). The node is found by the
// action tag when the player starts, or set directly; it is held weakly.
//
// gotoFrame jumps: the key frame at or before the index (the first one for
// an index before them all) sets its value and tweens towards the next one.
// stepToFrame moves the playhead on: besides that, every frame that acts
// when passed (events) and lies after the previous playhead, up to the new
// one, acts; a step back (a loop starting again) passes from the new index.
class Timeline : public cocos2d::Ref {
public:
    static Timeline* create();
    ~Timeline() override;

    // An autoreleased copy with copies of the frames, without node or player.
    Timeline* clone();

    const cocos2d::Vector<Frame*>& getFrames() const { return frames_; }
    void addFrame(Frame* frame);
    // At the position given among the frames, moved as little as keeps the
    // order (to the first or last place among frames of its index).
    void insertFrame(Frame* frame, int index);
    void removeFrame(Frame* frame);
    // A frame of this timeline whose index changed takes its place again.
    void reorderFrame(Frame* frame);

    int getActionTag() const { return actionTag_; }
    void setActionTag(int tag) { actionTag_ = tag; }
    cocos2d::Node* getNode() const { return node_.get(); }
    void setNode(cocos2d::Node* node);
    ActionTimeline* getActionTimeline() const { return actionTimeline_; }
    // Moves the timeline into the player (out of its own with null).
    void setActionTimeline(ActionTimeline* action);

    void gotoFrame(int frameIndex);
    void stepToFrame(int frameIndex);

private:
    friend class ActionTimeline;

    void detach(Frame* frame);
    size_t orderedPosition(const Frame* frame) const;
    void enterPassedFrames(long long after, int upTo);
    void applyAround(int frameIndex);

    cocos2d::Vector<Frame*> frames_;
    int actionTag_ = 0;
    cocos2d::NodeLink node_;
    ActionTimeline* actionTimeline_ = nullptr;
    Frame* currentKeyFrame_ = nullptr;
    int playhead_ = -1;
};

} // namespace timeline
} // namespace cocostudio
