#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "math/AffineTransform.h"
#include "studio/armature/ArmaturePrefetch.h"
#include "studio/armature/ArmatureRecords.h"
#include "studio/armature/LivePtr.h"
#include "studio/armature/Tween.h"

#include <string>
#include <vector>

namespace cocostudio {

class Armature;
class ColliderDetector;
class DisplayManager;

// A bone of an armature: its rest pose from its data, the offset its tween
// sets, and the displays it shows. Its transform in the armature's space is
// its parent bone's followed by its own pose and offset.
class Bone : public cocos2d::Node, public LiveTracked<Bone> {
public:
    static Bone* create();
    static Bone* create(const std::string& name);

    Bone();
    ~Bone() override;

    bool init() override { return init(""); }
    virtual bool init(const std::string& name);
    // Whether init gave it its tween, display manager and data: a bone made
    // by its constructor alone has none of them.
    bool isInitialised() const { return tween_ && displayManager_ && boneData_; }

    // The rest pose and displays of the data (a new display list).
    void setBoneData(BoneData* boneData);
    BoneData* getBoneData() const { return boneData_.get(); }

    void setArmature(Armature* armature);
    Armature* getArmature() const;
    void addChildBone(Bone* child);
    void removeChildBone(Bone* child, bool recursion);
    void setParentBone(Bone* parent);
    Bone* getParentBone() const { return parentBone_.get(); }
    const std::vector<Bone*>& getChildBones() const { return childBones_; }
    // Leaves its parent bone and its armature (with its child bones when
    // `recursion`).
    void removeFromParent(bool recursion);
    using cocos2d::Node::removeFromParent;

    void addDisplay(DisplayData* displayData, int index);
    void addDisplay(cocos2d::Node* display, int index);
    void removeDisplay(int index);
    void changeDisplayWithIndex(int index, bool force);
    void changeDisplayWithName(const std::string& name, bool force);
    cocos2d::Node* getDisplayRenderNode() const;
    DisplayType getDisplayRenderNodeType() const;
    DisplayManager* getDisplayManager() const { return displayManager_.get(); }
    ColliderDetector* getColliderDetector() const;

    // An armature that holds the bone's own is refused (logged).
    void setChildArmature(Armature* armature);
    Armature* getChildArmature() const { return childArmature_.get(); }
    // Whether showing the node would draw the bone's armature inside itself
    // (see Armature::isDrawnBy); logs that `operation` refuses it when so.
    bool refusesDisplay(const cocos2d::Node* display, const char* operation) const;
    // Adds the nodes of its displays, shown or not, to the list.
    void listDisplays(std::vector<const cocos2d::Node*>* nodes) const;

    Tween* getTween() const { return tween_.get(); }
    // The offset from the rest pose that the tween sets.
    BaseData& getTweenData() { return tweenData_; }
    // The pose the bone shows: rest pose and offset together.
    BaseData* getWorldInfo() const { return worldInfo_.get(); }

    // Starts fetching what a frame reads and writes of the bone, its tween,
    // its display manager and its world record (see ArmaturePrefetch.h).
    // Defined here so that the armature's walk over its bones issues the
    // fetches itself in every build, whichever sources compile together.
    void prefetchFrameState() const {
        prefetchArmatureLine(this); // its class pointer, which each virtual call reads
        prefetchArmatureBytes(&tween_, &tweenData_ + 1);
        prefetchArmatureObject(tween_.get());
        // What a frame reads of these two sits at their start.
        prefetchArmatureLine(displayManager_.get());
        prefetchArmatureLine(worldInfo_.get());
    }
    // Recomputes its own transform in the armature's space from its parent
    // bone's (the armature walks the tree, parents first).
    void updateWorldTransform(const cocos2d::AffineTransform& parentToArmature);
    // Grows whenever any bone gains or loses a child bone, so an armature
    // knows when its list of bones in tree order is out of date.
    static unsigned long long treeRevision() { return treeRevision_; }
    static void noteTreeChange() { ++treeRevision_; }
    const cocos2d::AffineTransform& getNodeToArmatureAffine() const { return toArmature_; }
    cocos2d::Mat4 getNodeToArmatureTransform() const;
    // The tween's colour on the display.
    void updateColor();
    // The rest pose's z order and the offset's, as the bone's drawing order.
    void updateZOrder() {
        if (!boneData_) return;
        const int zOrder = boneData_->pose.zOrder + tweenData_.zOrder;
        if (zOrder != getLocalZOrder()) moveToZOrder(zOrder);
    }

    void setBlendFunc(const cocos2d::BlendFunc& blend);
    const cocos2d::BlendFunc& getBlendFunc() const { return blendFunc_; }
    bool isBlendDirty() const { return blendDirty_; }
    void setBlendDirty(bool dirty) { blendDirty_ = dirty; }
    bool isTransformDirty() const { return transformDirty_; }
    void setTransformDirty(bool dirty) { transformDirty_ = dirty; }
    bool isIgnoreMovementBoneData() const { return ignoreMovementBoneData_; }
    void setIgnoreMovementBoneData(bool ignore) { ignoreMovementBoneData_ = ignore; }

    // The display shown draws the bone's picture: the bone shows where it
    // draws (see ShownDrawing). Followed when the display manager shows
    // another, and when the bone draws (a script may give the decoration
    // shown another node).
    void followDisplay();
    // Draws the current display under the armature's transform, for the
    // cameras of the armature's mask (the display takes it).
    void drawDisplay(cocos2d::Renderer* renderer, const cocos2d::Mat4& armatureTransform, uint32_t flags,
                     unsigned short cameraMask);

private:
    void moveToZOrder(int zOrder);

    static unsigned long long treeRevision_;

    // What each frame reads and writes comes first, to share as few cache
    // lines as can be.
    cocos2d::RefPtr<Tween> tween_;
    cocos2d::RefPtr<DisplayManager> displayManager_;
    cocos2d::RefPtr<Armature> childArmature_;
    cocos2d::RefPtr<BoneData> boneData_;
    cocos2d::RefPtr<BaseData> worldInfo_;
    bool transformDirty_ = true;
    bool ignoreMovementBoneData_ = false;
    cocos2d::AffineTransform toArmature_ = cocos2d::AffineTransform::IDENTITY;
    BaseData tweenData_;
    LivePtr<Armature> armature_;
    LivePtr<Bone> parentBone_;
    std::vector<Bone*> childBones_; // held by the armature
    cocos2d::BlendFunc blendFunc_ = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED;
    bool blendDirty_ = false;
    // The display it shows where (see followDisplay), held while followed.
    cocos2d::RefPtr<cocos2d::Node> followedDisplay_;
};

} // namespace cocostudio
