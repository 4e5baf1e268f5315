#pragma once

#include "2d/Sprite.h"
#include "studio/armature/LivePtr.h"

#include <string>

namespace cocostudio {

class Bone;

// A sprite that a bone shows: drawn under the bone's transform, offset by
// the display's own skin data.
class Skin : public cocos2d::Sprite {
public:
    static Skin* create();
    static Skin* create(const std::string& fileName);
    // An empty skin (the cache logs) when the frame cache lacks the frame.
    static Skin* createWithSpriteFrameName(const std::string& frameName);

    void setBone(Bone* bone);
    Bone* getBone() const;
    const std::string& getDisplayName() const { return displayName_; }
    // The skin's transform in the world: its armature's, its bone's and its own.
    cocos2d::Mat4 getNodeToWorldTransformAR() const;
    // Takes the blend function the bone or its armature was given.
    void updateArmatureTransform();

private:
    LivePtr<Bone> bone_;
    std::string displayName_;
};

} // namespace cocostudio
