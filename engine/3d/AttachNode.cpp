/*
 * Visits a node's subtree under the parent transform times its bone's world matrix, or as a plain
 * node without a bone.
 */
#include "3d/AttachNode.h"

namespace cocos2d {

AttachNode* AttachNode::create(Bone3D* bone) {
    auto* node = new AttachNode();
    node->bone_ = bone;
    node->autorelease();
    return node;
}

void AttachNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    Node::visit(renderer, bone_ ? parentTransform * bone_->getWorldMat() : parentTransform, parentFlags);
}

} // namespace cocos2d
