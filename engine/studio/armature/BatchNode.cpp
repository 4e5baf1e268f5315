/*
 * Keeps an armature's link to its batch in step with its place among this node's children, for
 * both ways of adding and for removal; other nodes pass through as plain children.
 */
#include "studio/armature/BatchNode.h"

#include "2d/CreateInitialised.h"
#include "studio/armature/Armature.h"

namespace cocostudio {

BatchNode* BatchNode::create() {
    return cocos2d::createInitialised<BatchNode>(static_cast<bool (cocos2d::Node::*)()>(&BatchNode::init));
}

void BatchNode::addChild(cocos2d::Node* child, int localZOrder, int tag) {
    cocos2d::Node::addChild(child, localZOrder, tag);
    if (auto* armature = dynamic_cast<Armature*>(child)) armature->setBatchNode(this);
}

void BatchNode::addChild(cocos2d::Node* child, int localZOrder, const std::string& name) {
    cocos2d::Node::addChild(child, localZOrder, name);
    if (auto* armature = dynamic_cast<Armature*>(child)) armature->setBatchNode(this);
}

void BatchNode::removeChild(cocos2d::Node* child, bool cleanup) {
    auto* armature = dynamic_cast<Armature*>(child);
    // The link is cleared before the removal, which may free the child, and only if it still names
    // this batch.
    if (armature && armature->getBatchNode() == this) armature->setBatchNode(nullptr);
    cocos2d::Node::removeChild(child, cleanup);
}

} // namespace cocostudio
