/*
 * A sprite that finds its world transform and blend function through the bone it points at. The
 * bone is not kept alive, so a skin that outlives it behaves like one that never had a bone.
 */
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
    // An empty name gives a skin with no picture, while a file that fails to load gives null.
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

void Skin::setBone(Bone* bone) { bone_ = bone; }

Bone* Skin::getBone() const { return bone_.get(); }

cocos2d::Mat4 Skin::getNodeToWorldTransformAR() const {
    cocos2d::Mat4 transform = getNodeToParentTransform();
    Bone* bone = bone_.get();
    if (!bone) return transform;
    // Each matrix goes on the left, so the skin's own transform applies first, then the bone's,
    // then the armature's.
    transform = bone->getNodeToArmatureTransform() * transform;
    if (Armature* armature = bone->getArmature()) transform = armature->getNodeToWorldTransform() * transform;
    return transform;
}

void Skin::updateArmatureTransform() {
    Bone* bone = bone_.get();
    if (!bone) return;
    Armature* armature = bone->getArmature();
    // The bone's blend function wins over the armature's; with neither set, the skin keeps its
    // own.
    if (bone->isBlendDirty()) {
        setBlendFunc(bone->getBlendFunc());
    } else if (armature && armature->hasBlendFunc()) {
        setBlendFunc(armature->getBlendFunc());
    }
}

} // namespace cocostudio
