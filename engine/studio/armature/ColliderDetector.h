#pragma once

#include "base/RefPtr.h"
#include "math/Mat4.h"
#include "studio/armature/ArmatureRecords.h"
#include "studio/armature/LivePtr.h"

#include <vector>

namespace cocostudio {

class Bone;

// One contour of a display, with its vertices as last placed in the world.
class ColliderBody : public cocos2d::Ref {
public:
    explicit ColliderBody(ContourData* contour) : contour_(contour) {}

    ContourData* getContourData() const { return contour_.get(); }
    const std::vector<cocos2d::Vec2>& getCalculatedVertexList() const { return calculated_; }
    void place(const cocos2d::Mat4& transform);

private:
    cocos2d::RefPtr<ContourData> contour_;
    std::vector<cocos2d::Vec2> calculated_;
};

// Which bodies may collide with which (kept for code that sets one).
class ColliderFilter {
public:
    unsigned short categoryBits = 0x0001;
    unsigned short maskBits = 0xFFFF;
    short groupIndex = 0;
};

// The contours of a bone's display, placed by a transform.
class ColliderDetector : public cocos2d::Ref {
public:
    static ColliderDetector* create();
    static ColliderDetector* create(Bone* bone);
    bool init() { return true; }
    bool init(Bone* bone);

    void addContourData(ContourData* contour);
    void addContourDataList(const cocos2d::Vector<ContourData*>& contours);
    void removeAll() { bodies_.clear(); }
    const cocos2d::Vector<ColliderBody*>& getColliderBodyList() const { return bodies_; }
    // Places every contour's vertices by the transform.
    void updateTransform(cocos2d::Mat4& transform);

    void setActive(bool active) { active_ = active; }
    bool getActive() const { return active_; }
    void setBone(Bone* bone);
    Bone* getBone() const;

private:
    cocos2d::Vector<ColliderBody*> bodies_;
    LivePtr<Bone> bone_;
    bool active_ = false;
};

} // namespace cocostudio
