#pragma once

#include "base/Ref.h"

#include <string>

namespace cocostudio {

// What the editor adds to a node, kept as the node's user object: an action
// tag (timelines bind by it, like ActionTimelineData's) and a custom text.
class ObjectExtensionData : public cocos2d::Ref {
public:
    static ObjectExtensionData* create();

    bool init() { return true; }
    int getActionTag() const { return actionTag_; }
    void setActionTag(int actionTag) { actionTag_ = actionTag; }
    const std::string& getCustomProperty() const { return customProperty_; }
    void setCustomProperty(const std::string& property) { customProperty_ = property; }

private:
    int actionTag_ = 0;
    std::string customProperty_;
};

} // namespace cocostudio
