#pragma once

#include "2d/Node.h"
#include "3d/Skeleton3D.h"
#include "base/RefPtr.h"

namespace cocos2d {

// A node that follows a bone of a model: it draws under the bone's world
// transform.
class AttachNode : public Node {
public:
    static AttachNode* create(Bone3D* bone);
    Bone3D* getBone() const { return bone_.get(); }
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    RefPtr<Bone3D> bone_;
};

} // namespace cocos2d
