#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "studio/armature/ArmatureRecords.h"
#include "studio/armature/LivePtr.h"

#include <string>

namespace cocostudio {

class Bone;
class ColliderDetector;

// One display of a bone: the node that draws it, the data it came from and
// the collider of its texture's contours.
class DecorativeDisplay : public cocos2d::Ref {
public:
    static DecorativeDisplay* create();
    bool init() { return true; }

    void setDisplay(cocos2d::Node* display) { display_ = display; }
    cocos2d::Node* getDisplay() const { return display_.get(); }
    void setDisplayData(DisplayData* data) { displayData_ = data; }
    DisplayData* getDisplayData() const { return displayData_.get(); }
    void setColliderDetector(ColliderDetector* detector);
    ColliderDetector* getColliderDetector() const;

private:
    cocos2d::RefPtr<cocos2d::Node> display_;
    cocos2d::RefPtr<DisplayData> displayData_;
    cocos2d::RefPtr<cocos2d::Ref> colliderDetector_;
};

// A bone's list of displays and the one it shows.
class DisplayManager : public cocos2d::Ref {
public:
    static DisplayManager* create(Bone* bone);
    bool init(Bone* bone);

    // One display per entry of the bone's data; the first is shown.
    void initDisplayList(BoneData* boneData);
    // Puts a display at the index (appended past the end); the node form
    // shows the node as a skin's replacement, and refuses (logged) a node
    // that holds the bone's armature.
    void addDisplay(DisplayData* displayData, int index);
    void addDisplay(cocos2d::Node* display, int index);
    void removeDisplay(int index);
    // -1 shows nothing; an index out of the list changes nothing.
    void changeDisplayWithIndex(int index, bool force) {
        if (index != currentIndex_ || force) showDisplayAt(index, force);
    }
    void changeDisplayWithName(const std::string& name, bool force);

    const cocos2d::Vector<DecorativeDisplay*>& getDecorativeDisplayList() const { return displays_; }
    DecorativeDisplay* getDecorativeDisplayByIndex(int index) const;
    // A display of the list, or null; any other display, and one whose node
    // has come to hold the bone's armature (logged), changes nothing.
    void setCurrentDecorativeDisplay(DecorativeDisplay* display);
    DecorativeDisplay* getCurrentDecorativeDisplay() const { return current_; }
    int getCurrentDisplayIndex() const { return currentIndex_; }
    cocos2d::Node* getDisplayRenderNode() const;
    DisplayType getDisplayRenderNodeType() const;

    // Whether the point (world coordinates) is inside the shown display.
    bool containPoint(const cocos2d::Vec2& point) const;
    bool containPoint(float x, float y) const { return containPoint(cocos2d::Vec2(x, y)); }
    // The shown display's box in the bone's space.
    cocos2d::Rect getBoundingBox() const;
    cocos2d::Size getContentSize() const;
    cocos2d::Vec2 getAnchorPoint() const;
    cocos2d::Vec2 getAnchorPointInPoints() const;

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setForceChangeDisplay(bool force) { forceChangeDisplay_ = force; }
    bool isForceChangeDisplay() const { return forceChangeDisplay_; }

private:
    DecorativeDisplay* makeDisplay(DisplayData* data) const;
    void putDisplay(DecorativeDisplay* display, int index);
    void showDisplayAt(int index, bool force);

    LivePtr<Bone> bone_; // the owner
    cocos2d::Vector<DecorativeDisplay*> displays_;
    DecorativeDisplay* current_ = nullptr;
    int currentIndex_ = -1;
    bool visible_ = true;
    bool forceChangeDisplay_ = false;
};

} // namespace cocostudio
