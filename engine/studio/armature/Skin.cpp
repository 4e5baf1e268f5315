#include "studio/armature/Skin.h"

#include "2d/SpriteFrameCache.h"
#include "studio/armature/Armature.h"
#include "studio/armature/Bone.h"

namespace cocostudio {

Skin* Skin::create() {
    auto* skin = new Skin();
    skin->init();
    skin->autorelease();
    return skin;
}

Skin* Skin::create(const std::string& fileName) {
    Skin* skin = create();
    if (!fileName.empty() && !skin->initWithFile(fileName)) return nullptr;
    skin->displayName_ = fileName;
    return skin;
}

Skin* Skin::createWithSpriteFrameName(const std::string& frameName) {
    Skin* skin = create();
    skin->displayName_ = frameName;
    // The frame cache logs a name it lacks.
    if (cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        skin->initWithSpriteFrameName(frameName);
    }
    return skin;
}

cocos2d::Mat4 Skin::getNodeToWorldTransformAR() const {
    cocos2d::Mat4 transform = getNodeToParentTransform();
    if (!bone_) return transform;
    transform = bone_->getNodeToArmatureTransform() * transform;
    if (Armature* armature = bone_->getArmature()) transform = armature->getNodeToWorldTransform() * transform;
    return transform;
}

void Skin::updateArmatureTransform() {
    if (!bone_) return;
    Armature* armature = bone_->getArmature();
    if (bone_->isBlendDirty()) {
        setBlendFunc(bone_->getBlendFunc());
    } else if (armature && armature->hasBlendFunc()) {
        setBlendFunc(armature->getBlendFunc());
    }
}

} // namespace cocostudio
