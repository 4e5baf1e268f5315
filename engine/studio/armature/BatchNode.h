#pragma once

#include "2d/Node.h"
#include "studio/armature/LivePtr.h"

namespace cocostudio {

// A node that gathers armatures: each armature added tells its bones' nested
// armatures whose batch they draw in; drawing is the children's, in order.
class BatchNode : public cocos2d::Node, public LiveTracked<BatchNode> {
public:
    static BatchNode* create();

    using cocos2d::Node::addChild;
    void addChild(cocos2d::Node* child, int localZOrder, int tag) override;
    void addChild(cocos2d::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(cocos2d::Node* child, bool cleanup) override;
};

} // namespace cocostudio
