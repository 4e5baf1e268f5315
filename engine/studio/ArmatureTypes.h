#pragma once

// The classes of the armature module as far as scripts can reach them so
// far: each exists, so that scripts find its class, make the ones they may
// make and tell them apart. Their behaviour comes with the armature module.

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/Ref.h"

namespace cocostudio {

class BaseData : public cocos2d::Ref {};
class ContourData : public cocos2d::Ref {};
class TextureData : public cocos2d::Ref {};
class MovementData : public cocos2d::Ref {};
class AnimationData : public cocos2d::Ref {};

class ProcessBase : public cocos2d::Ref {};
class Tween : public ProcessBase {};
class ArmatureAnimation : public ProcessBase {};

class DecorativeDisplay : public cocos2d::Ref {};
class DisplayManager : public cocos2d::Ref {};
class ColliderBody : public cocos2d::Ref {};
class ColliderDetector : public cocos2d::Ref {};
class ColliderFilter {};
class ArmatureDataManager : public cocos2d::Ref {};

class Armature : public cocos2d::Node {};
class Bone : public cocos2d::Node {};
class BatchNode : public cocos2d::Node {};
class Skin : public cocos2d::Sprite {};

} // namespace cocostudio
