#pragma once

#include "base/Ref.h"

namespace cocostudio {
namespace timeline {

// The action tag of a node, kept as the node's user object: a timeline
// without a node binds to the node whose record has its tag.
class ActionTimelineData : public cocos2d::Ref {
public:
    static ActionTimelineData* create(int actionTag);

    bool init(int actionTag);
    int getActionTag() const { return actionTag_; }
    void setActionTag(int actionTag) { actionTag_ = actionTag; }

private:
    int actionTag_ = 0;
};

} // namespace timeline
} // namespace cocostudio
