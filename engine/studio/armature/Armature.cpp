/*
 * Builds a tree of bones from named armature data, advances its animation and draws the bones'
 * displays. A bone is held in a dictionary by name, in the tree as a top bone or under a parent
 * bone, and as a child node; the methods that add, move or remove bones update these and mark the
 * cached lists stale. Each update plays the animation into the bones, places them parent first,
 * then updates the armatures shown as displays. Updating, measuring and drawing each go through a
 * guard and stop when it refuses entry.
 */
#include "studio/armature/Armature.h"

#include "app/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/ArmatureDataManager.h"
#include "studio/armature/ArmatureWalkGuard.h"
#include "studio/armature/BatchNode.h"
#include "studio/armature/Bone.h"
#include "studio/armature/DisplayManager.h"
#include "studio/armature/Tween.h"

#include <unordered_set>

namespace cocostudio {

namespace {

// Nested armatures beyond this depth, or beyond this many under one
// armature, are not made: a file whose armature shows itself would
// otherwise never end, and one whose bones each show it would grow
// exponentially.
constexpr int maxArmatureNesting = 8;
constexpr int maxNestedArmatures = 256;
// Number of armatures whose bones are being made right now, one inside the other; the count below
// covers the nested ones since the outermost began. Both are plain globals shared by every
// armature, so init relies on running on one thread at a time.
int armatureNesting = 0;
int nestedArmaturesMade = 0;

// Each walk is paired with a flag of the armature itself, updating_ or measuring_, when a guard is
// made.
ArmatureWalk updateWalk{"Armature::update"};
ArmatureWalk measureWalk{"Armature::getBoundingBox"};

} // namespace

Armature* Armature::create() { return create(""); }

Armature* Armature::create(const std::string& name) { return create(name, nullptr); }

Armature* Armature::create(const std::string& name, Bone* parentBone) {
    auto* armature = new Armature();
    if (!armature->init(name, parentBone)) {
        // Not in the autorelease pool yet, so a failed armature is deleted directly.
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

Armature::Armature() = default;

Armature::~Armature() = default;

BatchNode* Armature::getBatchNode() const { return batchNode_.get(); }

void Armature::setBatchNode(BatchNode* batchNode) { batchNode_ = batchNode; }

bool Armature::init(const std::string& name) { return init(name, nullptr); }

bool Armature::init(const std::string& name, Bone* parentBone) {
    parentBone_ = parentBone;
    removeAllChildren();
    boneDic_.clear();
    bonesListed_ = false;
    topBones_.clear();
    // Zero marks the tree order as stale, which needs Bone::treeRevision() to differ from 0.
    treeOrderRevision_ = 0;
    // Made before the return for an empty name, so that an empty armature has an animation too.
    animation_ = ArmatureAnimation::create(this);
    setName(name);
    if (name.empty()) {
        armatureData_ = ArmatureData::create();
        return true;
    }
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    ArmatureData* data = manager->getArmatureData(name);
    if (!data) {
        cocos2d::log("armature \"%s\" has no data", name.c_str());
        return false;
    }
    // An armature made outside any other's bone building starts a new count.
    if (armatureNesting == 0) nestedArmaturesMade = 0;
    // The outermost runs at nesting 0 and is left out of the total. Nesting 0 to 7 passes and 8 is
    // refused; the 256th nested armature passes and the 257th is refused.
    if (armatureNesting >= maxArmatureNesting || (armatureNesting > 0 && ++nestedArmaturesMade > maxNestedArmatures)) {
        cocos2d::log("armature \"%s\" nests too deep", name.c_str());
        return false;
    }
    armatureData_ = data;
    version_ = data->dataVersion;
    if (AnimationData* animation = manager->getAnimationData(name)) animation_->setAnimationData(animation);
    // Raised only while the bones are made, since that is where a nested armature's init can run.
    // The loop has no early return, so the count comes back down even when a bone could not be
    // made.
    ++armatureNesting;
    for (BoneData* boneData : data->boneList) {
        // Gives back the bone already there when an earlier child had it made as its parent, so
        // that bone still gets the animation.
        Bone* bone = createBone(boneData->name);
        if (bone) bone->getTween()->setAnimation(animation_.get());
    }
    --armatureNesting;
    updateBoneTransforms();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Makes the named bone of the data, its parent first.
Bone* Armature::createBone(const std::string& name) {
    if (Bone* existing = boneDic_.at(name)) return existing;
    BoneData* boneData = armatureData_->getBoneData(name);
    if (!boneData) return nullptr;
    Bone* bone = Bone::create(name);
    bone->setArmature(this);
    bone->setBoneData(boneData);
    // The parent must be in the dictionary before addBone looks it up; otherwise the bone would
    // become a top bone. The bone data is set earlier because addBone reads the z order from it.
    if (!boneData->parentName.empty()) createBone(boneData->parentName);
    addBone(bone, boneData->parentName);
    return bone;
}

void Armature::addBone(Bone* bone, const std::string& parentName) {
    // A second bone of the same name is ignored without a log, so the first keeps its place.
    if (!bone || !bone->isInitialised() || boneDic_.at(bone->getName())) return;
    // Tested before anything is changed: a bone whose display holds its own armature would make
    // drawing run in a circle.
    if (isDrawnBy(bone)) {
        cocos2d::log("Armature::addBone: a display of the bone holds the armature; the bone is not added");
        return;
    }
    Bone* parent = parentName.empty() ? nullptr : boneDic_.at(parentName);
    if (parent) {
        parent->addChildBone(bone);
    } else {
        // The list of top bones belongs to the armature, so a change to it is marked here rather
        // than left to the bones' revision.
        topBones_.pushBack(bone);
        treeOrderRevision_ = 0;
    }
    bone->setArmature(this);
    boneDic_.insert(bone->getName(), bone);
    bonesListed_ = false;
    addChild(bone, bone->getBoneData()->pose.zOrder);
    drawAsOwn(bone); // its display is the armature's own drawing
    transformDirty_ = true;
}

// The flat list holds bare pointers and relies on the dictionary to hold the bones, so each change
// of the dictionary must clear bonesListed_.
void Armature::listBones() const {
    bones_.clear();
    for (const auto& entry : boneDic_) bones_.push_back(entry.second);
    bonesListed_ = true;
}

void Armature::removeBone(Bone* bone, bool recursion) {
    // Compared by identity: another bone that merely has the same name is left alone.
    if (!bone || boneDic_.at(bone->getName()) != bone) return;
    // The steps below drop the armature's references one by one; this one keeps the bone alive to
    // the end.
    cocos2d::RefPtr<Bone> keep(bone);
    bone->setArmature(nullptr);
    if (recursion) {
        // A copy, because each removed child is also taken out of this bone's own list.
        const std::vector<Bone*> children = bone->getChildBones();
        for (Bone* child : children) removeBone(child, true);
    }
    if (bone->getParentBone()) bone->getParentBone()->removeChildBone(bone, false);
    topBones_.eraseObject(bone);
    treeOrderRevision_ = 0;
    boneDic_.erase(bone->getName());
    bonesListed_ = false;
    removeChild(bone, true);
}

void Armature::changeBoneParent(Bone* bone, const std::string& parentName) {
    if (!bone || boneDic_.at(bone->getName()) != bone) return;
    cocos2d::RefPtr<Bone> keep(bone);
    if (Bone* old = bone->getParentBone()) old->removeChildBone(bone, false);
    topBones_.eraseObject(bone);
    treeOrderRevision_ = 0;
    Bone* parent = parentName.empty() ? nullptr : boneDic_.at(parentName);
    // Walks from the new parent to the top. With A over B over C, hanging A under C meets A on the
    // way up, so A becomes a top bone instead; an unknown parent name ends the same way.
    for (Bone* up = parent; up; up = up->getParentBone()) {
        if (up == bone) parent = nullptr; // a bone cannot hang under its own child
    }
    if (parent) {
        parent->addChildBone(bone);
    } else {
        topBones_.pushBack(bone);
        treeOrderRevision_ = 0;
    }
    transformDirty_ = true;
}

void Armature::setAnimation(ArmatureAnimation* animation) {
    if (animation) animation_ = animation;
}

void Armature::setBlendFunc(const cocos2d::BlendFunc& blend) {
    blendFunc_ = blend;
    blendSet_ = true;
}

void Armature::update(float dt) {
    if (!animation_) return; // never initialised: nothing to play
    const ArmatureWalkGuard guard(updateWalk, updating_);
    if (!guard.entered()) return;
    for (Bone* bone : getBones()) bone->prefetchFrameState();
    // Held through its update: a callback may give the armature another one.
    const cocos2d::RefPtr<ArmatureAnimation> animation(animation_);
    animation->update(dt);
    // After the animation, so that the bones are placed from the poses it has just set, and before
    // the child armatures run.
    updateBoneTransforms();
    // By index on the list as it is now: a child's callbacks may change the
    // bones, or take the child from its bone (which holds it) and so the
    // child is held through its update.
    for (size_t i = 0; i < getBones().size(); ++i) {
        if (const cocos2d::RefPtr<Armature> child{getBones()[i]->getChildArmature()}) child->update(dt);
    }
}

void Armature::updateBoneTransforms() {
    // The revision is shared by all bones, so a change in another armature can also cause a
    // relisting here; that costs time but gives the same order.
    if (treeOrderRevision_ != Bone::treeRevision()) listTreeOrder();
    // Parents stand before their children in the list, so a parent's transform is already up to
    // date when a child reads it.
    for (const PlacedBone& placed : treeOrder_) {
        placed.bone->updateWorldTransform(placed.parent < 0 ? cocos2d::AffineTransform::IDENTITY
                                                            : treeOrder_[placed.parent].bone->getNodeToArmatureAffine());
    }
    transformDirty_ = false;
}

// The top bones and, after each, its child bones depth first.
void Armature::listTreeOrder() {
    treeOrder_.clear();
    for (Bone* bone : topBones_) listSubtree(bone, -1);
    treeOrderRevision_ = Bone::treeRevision();
}

void Armature::listSubtree(Bone* bone, int parent) {
    // Taken before the push, so it is the index the bone gets. Top bone A with child B and
    // grandchild C, then top bone D, gives the parents -1, 0, 1, -1.
    const int place = static_cast<int>(treeOrder_.size());
    treeOrder_.push_back(PlacedBone{bone, parent});
    for (Bone* child : bone->getChildBones()) listSubtree(child, place);
}

void Armature::onEnter() {
    cocos2d::Node::onEnter();
    // An armature shown by a bone is updated from its parent's update; scheduling it as well would
    // advance it twice a frame.
    if (!parentBone_) getScheduler()->scheduleUpdate(this, 0, false);
}

void Armature::onExit() {
    getScheduler()->unscheduleUpdate(this);
    cocos2d::Node::onExit();
}

void Armature::visit(cocos2d::Renderer* renderer, const cocos2d::Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered() || !isVisible()) return;
    // Covers bones added or moved in the tree since the last placing, which would otherwise be
    // drawn at an old place.
    if (transformDirty_) updateBoneTransforms();
    const cocos2d::Mat4 modelView = parentTransform * getNodeToParentTransform();
    // The bones' displays are the armature's own drawing.
    const bool seen = isSeenByVisitingCamera();
    // Walks a list of its own, as drawing or visiting a child may change the children.
    const cocos2d::Vector<cocos2d::Node*> children(childList().held());
    for (cocos2d::Node* child : children) {
        // A bone is not visited: its display is drawn under the armature's transform, and only if
        // the camera sees the armature. Any other child is visited in either case.
        if (auto* bone = dynamic_cast<Bone*>(child)) {
            if (seen) bone->drawDisplay(renderer, modelView, parentFlags, getCameraMask());
        } else {
            child->visit(renderer, modelView, parentFlags);
        }
    }
}

cocos2d::Rect Armature::getBoundingBox() const {
    bool first = true;
    cocos2d::Rect box;
    const ArmatureWalkGuard guard(measureWalk, measuring_);
    if (!guard.entered()) return box;
    for (const auto& entry : boneDic_) {
        Bone* bone = entry.second;
        cocos2d::Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        const cocos2d::Rect r = cocos2d::RectApplyAffineTransform(display->getBoundingBox(),
                                                                  bone->getNodeToArmatureAffine());
        // The first box replaces the empty one; a union with it would pull the point (0, 0) into
        // the result.
        box = first ? r : box.unionWithRect(r);
        first = false;
    }
    return cocos2d::RectApplyAffineTransform(box, getNodeToParentAffineTransform());
}

void Armature::updateOffsetPoint() {
    const cocos2d::Rect box = getBoundingBox();
    // The box is in the parent's space, so its corner is turned back into the armature's own. An
    // armature with its origin at (100, 50), neither scaled nor rotated, whose box starts at (80,
    // 45) gets the offset (20, 5).
    const cocos2d::Vec2 origin = cocos2d::PointApplyAffineTransform(box.origin, getParentToNodeAffineTransform());
    offsetPoint_ = cocos2d::Vec2(-origin.x, -origin.y);
}

// The children come in z order already: the top-most bone is found first.
Bone* Armature::getBoneAtPoint(float x, float y) const {
    const cocos2d::Vector<cocos2d::Node*>& children = getChildren();
    std::vector<Bone*> bones;
    for (cocos2d::Node* child : children) {
        if (auto* bone = dynamic_cast<Bone*>(child)) bones.push_back(bone);
    }
    for (auto it = bones.rbegin(); it != bones.rend(); ++it) {
        DisplayManager* displays = (*it)->getDisplayManager();
        if (displays && displays->containPoint(x, y)) return *it;
    }
    return nullptr;
}

bool Armature::isDrawnBy(const cocos2d::Node* node) const {
    // A display without children, such as a skin, is settled at once.
    if (!node || node == this) return node == this;
    // A bone is searched even without children, since its displays are listed separately.
    if (node->getChildren().empty() && !dynamic_cast<const Bone*>(node)) return false;
    std::vector<const cocos2d::Node*> pending{node};
    std::unordered_set<const cocos2d::Node*> seen;
    while (!pending.empty()) {
        const cocos2d::Node* next = pending.back();
        pending.pop_back();
        if (next == this) return true;
        // Skips null entries and nodes met before; without the set, nodes that hold each other
        // would keep the loop running for ever.
        if (!next || !seen.insert(next).second) continue;
        pending.insert(pending.end(), next->getChildren().begin(), next->getChildren().end());
        if (auto* bone = dynamic_cast<const Bone*>(next)) bone->listDisplays(&pending);
    }
    return false;
}

} // namespace cocostudio
