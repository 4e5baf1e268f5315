#pragma once

// The records that an armature file loads into: armatures made of bones
// with their displays, animations made of movements with per-bone key
// frames, and the textures' sizes, pivots and contours. Every record is an
// engine object, so the data manager, armatures and scripts share them.

#include "base/Map.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Vec2.h"
#include "studio/StudioEnumerations.h"

#include <string>
#include <vector>

namespace cocostudio {

// A transform (position, skews in radians, scales) with a z order and a
// colour. A bone's rest pose, a key frame's offset from it, a skin's offset.
class BaseData : public cocos2d::Ref {
public:
    static BaseData* create();

    float x = 0.0f;
    float y = 0.0f;
    int zOrder = 0;
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float tweenRotate = 0.0f;
    bool isUseColorInfo = false;
    int a = 255;
    int r = 255;
    int g = 255;
    int b = 255;

    // Every field but the object's own (a bone copies poses each frame).
    void copy(const BaseData& other) {
        x = other.x;
        y = other.y;
        zOrder = other.zOrder;
        skewX = other.skewX;
        skewY = other.skewY;
        scaleX = other.scaleX;
        scaleY = other.scaleY;
        tweenRotate = other.tweenRotate;
        isUseColorInfo = other.isUseColorInfo;
        a = other.a;
        r = other.r;
        g = other.g;
        b = other.b;
    }
    void setColor(const cocos2d::Color4B& color);
    cocos2d::Color4B getColor() const;
};

// A key frame of one bone in one movement: an offset from the bone's rest
// pose, where the frame sits, how it eases to the next, what it shows.
class FrameData : public BaseData {
public:
    static FrameData* create();

    int frameID = 0;  // the frame's index in the movement
    int duration = 1; // frames until the next key frame
    cocos2d::tweenfunc::TweenType tweenEasing = cocos2d::tweenfunc::Linear;
    std::vector<float> easingParams;
    bool isTween = true; // false: the values hold until the next key frame
    int displayIndex = 0; // -1 shows nothing
    std::string strEvent; // the frame event's name, when it has one
    cocos2d::BlendFunc blendFunc = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED;
};

// One display of a bone: a sprite frame's name (with the skin's offset), or
// an armature's name.
class DisplayData : public cocos2d::Ref {
public:
    static DisplayData* create();

    DisplayType displayType = CS_DISPLAY_SPRITE;
    std::string displayName;
    BaseData skinData; // the skin's offset from its bone
};

// A bone of an armature: its rest pose, its parent's name and its displays.
class BoneData : public cocos2d::Ref {
public:
    static BoneData* create();

    std::string name;
    std::string parentName;
    BaseData pose;
    cocos2d::Vector<DisplayData*> displayDataList;

    void addDisplayData(DisplayData* display) { displayDataList.pushBack(display); }
};

// An armature: its bones, in file order (parents before children).
class ArmatureData : public cocos2d::Ref {
public:
    static ArmatureData* create();

    std::string name;
    float dataVersion = 0.1f;
    cocos2d::Vector<BoneData*> boneList;

    void addBoneData(BoneData* bone) { boneList.pushBack(bone); }
    BoneData* getBoneData(const std::string& boneName) const;
};

// One bone's key frames in a movement, in frame order.
class MovementBoneData : public cocos2d::Ref {
public:
    static MovementBoneData* create();

    std::string name;
    float delay = 0.0f;
    float scale = 1.0f;
    int duration = 0;
    cocos2d::Vector<FrameData*> frameList;

    void addFrameData(FrameData* frame) { frameList.pushBack(frame); }
};

// A movement: its length in frames, how it is entered and repeated, and its
// bones' frames.
class MovementData : public cocos2d::Ref {
public:
    static MovementData* create();

    std::string name;
    int duration = 0;      // frames
    float scale = 1.0f;    // speed
    int durationTo = 0;    // frames of blending into the movement
    int durationTween = 0; // frames of the whole tween
    bool loop = true;
    cocos2d::tweenfunc::TweenType tweenEasing = cocos2d::tweenfunc::Linear;
    cocos2d::Map<std::string, MovementBoneData*> movBoneDataDic;

    void addMovementBoneData(MovementBoneData* data);
    MovementBoneData* getMovementBoneData(const std::string& boneName) const;
};

// The movements of an armature, by name and in file order.
class AnimationData : public cocos2d::Ref {
public:
    static AnimationData* create();

    std::string name;
    cocos2d::Map<std::string, MovementData*> movementDataDic;
    std::vector<std::string> movementNames;

    void addMovement(MovementData* movement);
    MovementData* getMovement(const std::string& movementName) const;
    ssize_t getMovementCount() const { return static_cast<ssize_t>(movementDataDic.size()); }
};

// A closed outline, in the texture's own space.
class ContourData : public cocos2d::Ref {
public:
    static ContourData* create();
    bool init() { return true; }

    std::vector<cocos2d::Vec2> vertexList;

    void addVertex(const cocos2d::Vec2& vertex) { vertexList.push_back(vertex); }
};

// A texture's size, pivot and contours.
class TextureData : public cocos2d::Ref {
public:
    static TextureData* create();
    bool init() { return true; }

    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    cocos2d::Vector<ContourData*> contourDataList;

    void addContourData(ContourData* contour) { contourDataList.pushBack(contour); }
    // Null for an index out of the list.
    ContourData* getContourData(int index) const;
};

} // namespace cocostudio
