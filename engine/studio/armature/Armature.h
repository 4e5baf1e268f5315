#pragma once

#include "2d/Node.h"
#include "base/Map.h"
#include "base/RefPtr.h"
#include "studio/armature/ArmatureRecords.h"
#include "studio/armature/Bone.h"
#include "studio/armature/LivePtr.h"

#include <string>
#include <vector>

namespace cocostudio {

class ArmatureAnimation;
class BatchNode;
class Bone;

// A node that owns a tree of bones built from armature data and plays the
// movements of the animation of the same name. Each bone's display is drawn
// under the bone's transform, in the bones' z order, with the armature's
// blend function; displays that are armatures nest.
class Armature : public cocos2d::Node, public LiveTracked<Armature> {
public:
    static Armature* create();
    // Null (with a log line) for a name the data manager does not hold.
    static Armature* create(const std::string& name);
    static Armature* create(const std::string& name, Bone* parentBone);

    Armature();
    ~Armature() override;

    bool init() override { return init(""); }
    // An empty name makes an empty armature.
    virtual bool init(const std::string& name);
    virtual bool init(const std::string& name, Bone* parentBone);

    // Adds the bone under the named parent bone (top level for ""); a bone
    // that was never initialised is not taken, and one with a display that
    // holds this armature is refused (logged).
    void addBone(Bone* bone, const std::string& parentName);
    Bone* getBone(const std::string& name) const { return boneDic_.at(name); }
    void changeBoneParent(Bone* bone, const std::string& parentName);
    void removeBone(Bone* bone, bool recursion);
    const cocos2d::Map<std::string, Bone*>& getBoneDic() const { return boneDic_; }
    // The bones in the order the dictionary walks them, as a flat list that
    // each frame walks (listed again after the dictionary changes).
    const std::vector<Bone*>& getBones() const {
        if (!bonesListed_) listBones();
        return bones_;
    }
    // The topmost bone whose display contains the point (world coordinates).
    Bone* getBoneAtPoint(float x, float y) const;
    // Whether drawing the node draws this armature: the node is this
    // armature, or holds it as a child or as a display of a bone of an
    // armature it holds, at any depth.
    bool isDrawnBy(const cocos2d::Node* node) const;

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    void setAnimation(ArmatureAnimation* animation);
    ArmatureData* getArmatureData() const { return armatureData_.get(); }
    void setArmatureData(ArmatureData* data) { armatureData_ = data; }
    Bone* getParentBone() const { return parentBone_.get(); }
    void setParentBone(Bone* bone) { parentBone_ = bone; }
    BatchNode* getBatchNode() const;
    void setBatchNode(BatchNode* batchNode);
    float getVersion() const { return version_; }
    void setVersion(float version) { version_ = version; }
    // Once set, the skins draw with it; until then each with its texture's.
    void setBlendFunc(const cocos2d::BlendFunc& blend);
    const cocos2d::BlendFunc& getBlendFunc() const { return blendFunc_; }
    bool hasBlendFunc() const { return blendSet_; }
    bool getArmatureTransformDirty() const { return transformDirty_; }

    // The box of every display, in the parent's space.
    cocos2d::Rect getBoundingBox() const override;
    const cocos2d::Vec2& getOffsetPoints() const { return offsetPoint_; }
    void updateOffsetPoint();

    // Plays the animation and places the bones.
    void update(float dt) override;
    // Places the bones from their poses.
    void updateBoneTransforms();
    void onEnter() override;
    void onExit() override;
    void visit(cocos2d::Renderer* renderer, const cocos2d::Mat4& parentTransform, uint32_t parentFlags) override;

private:
    // A bone in tree order, with the place of its parent in the list (-1 for
    // a top bone).
    struct PlacedBone {
        Bone* bone;
        int parent;
    };

    Bone* createBone(const std::string& name);
    void listBones() const;
    void listTreeOrder();
    void listSubtree(Bone* bone, int parent);

    cocos2d::RefPtr<ArmatureData> armatureData_;
    cocos2d::RefPtr<ArmatureAnimation> animation_;
    cocos2d::Map<std::string, Bone*> boneDic_;
    mutable std::vector<Bone*> bones_;
    mutable bool bonesListed_ = false;
    cocos2d::Vector<Bone*> topBones_;
    std::vector<PlacedBone> treeOrder_;
    unsigned long long treeOrderRevision_ = 0;
    LivePtr<Bone> parentBone_;
    LivePtr<BatchNode> batchNode_;
    float version_ = 0.0f;
    cocos2d::BlendFunc blendFunc_ = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED;
    bool blendSet_ = false;
    bool transformDirty_ = true;
    bool updating_ = false;
    mutable bool measuring_ = false;
    cocos2d::Vec2 offsetPoint_;
};

} // namespace cocostudio
