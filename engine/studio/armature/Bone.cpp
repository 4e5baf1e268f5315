/*
 * Links bones into a tree, works out where each one stands in its armature, and draws what it
 * shows. updateWorldTransform combines the rest pose, the tween's offset and the parent's matrix,
 * so a parent has to be placed before its children. It leaves the result in toArmature_, which the
 * collider update and drawDisplay read. addChildBone and removeChildBone change a child list and
 * the matching parent link together, and the other tree calls go through them. The tween and
 * display manager are made by init, so calls that use the manager check for it.
 */
#include "studio/armature/Bone.h"

#include "2d/CreateInitialised.h"
#include "2d/ShownDrawing.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "studio/armature/Armature.h"
#include "studio/armature/ColliderDetector.h"
#include "studio/armature/DisplayManager.h"
#include "studio/armature/Skin.h"
#include "studio/armature/Tween.h"

#include <algorithm>
#include <cmath>

namespace cocostudio {

namespace {

// The affine transform of a pose: scales, then skews (radians,
// counter-clockwise), then the position.
inline cocos2d::AffineTransform armaturePoseTransform(const BaseData& pose) {
    float sinY = 0.0f;
    float cosY = 1.0f;
    ::sincosf(pose.skewY, &sinY, &cosY);
    float sinX = sinY;
    float cosX = cosY;
    if (pose.skewX != pose.skewY) ::sincosf(pose.skewX, &sinX, &cosX); // a turn has equal skews
    // The x axis is turned by skewY and the y axis by skewX. With both a quarter turn and scales
    // of 1, (1, 0) goes to (0, 1) and (0, 1) to (-1, 0), a plain counter-clockwise turn.
    return cocos2d::AffineTransformMake(pose.scaleX * cosY, pose.scaleX * sinY, -pose.scaleY * sinX,
                                        pose.scaleY * cosX, pose.x, pose.y);
}

} // namespace

unsigned long long Bone::treeRevision_ = 1;

Bone* Bone::create() { return create(""); }

Bone* Bone::create(const std::string& name) {
    return cocos2d::createInitialised<Bone>(static_cast<bool (Bone::*)(const std::string&)>(&Bone::init), name);
}

Bone::Bone() : worldInfo_(BaseData::create()) {}

Bone::~Bone() {
    if (followedDisplay_) cocos2d::ShownDrawing::holderGone(this, followedDisplay_.get());
    // Children and the tween may outlive this bone, so their pointers back to it are cleared. The
    // parent is told with recursion off, because recursion would ask the armature to remove a bone
    // already being destroyed.
    for (Bone* child : childBones_) child->parentBone_ = nullptr;
    if (tween_) tween_->setOwnerBone(nullptr);
    if (Bone* parent = parentBone_.get()) parent->removeChildBone(this, false);
    noteTreeChange();
}

Armature* Bone::getArmature() const { return armature_.get(); }

bool Bone::init(const std::string& name) {
    setName(name);
    // On a second init the old tween is about to be replaced, and it must not go on naming this
    // bone as its owner if something else holds it.
    if (tween_) tween_->setOwnerBone(nullptr);
    tween_ = Tween::create(this);
    if (tween_) tween_->setOwnerBone(this);
    displayManager_ = DisplayManager::create(this);
    boneData_ = BoneData::create();
    boneData_->name = name;
    return tween_ && displayManager_;
}

void Bone::setBoneData(BoneData* boneData) {
    if (!boneData) return;
    boneData_ = boneData;
    setName(boneData->name);
    if (displayManager_) displayManager_->initDisplayList(boneData);
    updateZOrder();
    transformDirty_ = true;
}

void Bone::setArmature(Armature* armature) {
    armature_ = armature;
    if (tween_ && armature) tween_->setAnimation(armature->getAnimation());
}

void Bone::addChildBone(Bone* child) {
    if (!child || child == this || std::find(childBones_.begin(), childBones_.end(), child) != childBones_.end()) return;
    // Both refusals come before the child leaves its old parent, so a refused call changes
    // nothing. With A above B above C, hanging A under C climbs from B to A, finds the child and
    // returns.
    for (Bone* up = parentBone_; up; up = up->parentBone_) {
        if (up == child) return; // a bone cannot hang under its own child
    }
    if (child->parentBone_) child->parentBone_->removeChildBone(child, false);
    childBones_.push_back(child);
    child->parentBone_ = this;
    noteTreeChange();
}

void Bone::removeChildBone(Bone* child, bool recursion) {
    auto found = child ? std::find(childBones_.begin(), childBones_.end(), child) : childBones_.end();
    if (found == childBones_.end()) return;
    childBones_.erase(found);
    child->parentBone_ = nullptr;
    noteTreeChange();
    // The bone is already unlinked here, so whatever the armature does to the tree starts from a
    // consistent state. Without recursion the child stays in its armature and only loses its
    // parent.
    if (recursion && child->armature_) child->armature_->removeBone(child, true);
}

void Bone::setParentBone(Bone* parent) {
    if (parent == parentBone_ || parent == this) return;
    if (parent) {
        // addChildBone also takes this bone from its old parent. If it refuses because of a loop,
        // the old parent stays.
        parent->addChildBone(this);
    } else if (parentBone_) {
        parentBone_->removeChildBone(this, false);
    }
}

void Bone::removeFromParent(bool recursion) {
    // The armature may hold the last reference to this bone, so one is kept until the function
    // returns.
    cocos2d::RefPtr<Bone> keep(this);
    if (parentBone_) parentBone_->removeChildBone(this, false);
    if (armature_) armature_->removeBone(this, recursion);
}

// A bone that was never initialised has no display manager: it shows nothing
// and takes no display.
void Bone::addDisplay(DisplayData* displayData, int index) {
    if (displayManager_) displayManager_->addDisplay(displayData, index);
}
void Bone::addDisplay(cocos2d::Node* display, int index) {
    if (displayManager_) displayManager_->addDisplay(display, index);
}
void Bone::removeDisplay(int index) {
    if (displayManager_) displayManager_->removeDisplay(index);
}
void Bone::changeDisplayWithIndex(int index, bool force) {
    if (displayManager_) displayManager_->changeDisplayWithIndex(index, force);
}
void Bone::changeDisplayWithName(const std::string& name, bool force) {
    if (displayManager_) displayManager_->changeDisplayWithName(name, force);
}
cocos2d::Node* Bone::getDisplayRenderNode() const {
    return displayManager_ ? displayManager_->getDisplayRenderNode() : nullptr;
}
DisplayType Bone::getDisplayRenderNodeType() const {
    return displayManager_ ? displayManager_->getDisplayRenderNodeType() : CS_DISPLAY_MAX;
}

ColliderDetector* Bone::getColliderDetector() const {
    DecorativeDisplay* display = displayManager_ ? displayManager_->getCurrentDecorativeDisplay() : nullptr;
    return display ? display->getColliderDetector() : nullptr;
}

bool Bone::refusesDisplay(const cocos2d::Node* display, const char* operation) const {
    const Armature* armature = getArmature();
    // A display that draws this bone's own armature would make drawing re-enter it. A null display
    // or a bone without an armature cannot form such a loop and is accepted.
    if (!display || !armature || !armature->isDrawnBy(display)) return false;
    cocos2d::log("%s: the display holds the bone's armature; it is refused", operation);
    return true;
}

void Bone::listDisplays(std::vector<const cocos2d::Node*>* nodes) const {
    if (!displayManager_) return;
    for (DecorativeDisplay* display : displayManager_->getDecorativeDisplayList()) nodes->push_back(display->getDisplay());
}

void Bone::setChildArmature(Armature* armature) {
    if (childArmature_.get() == armature || refusesDisplay(armature, "Bone::setChildArmature")) return;
    // The old armature is released from this bone before the new one is linked, so two armatures
    // never both name it as parent through this call.
    if (childArmature_) childArmature_->setParentBone(nullptr);
    childArmature_ = armature;
    if (armature) armature->setParentBone(this);
}

void Bone::updateWorldTransform(const cocos2d::AffineTransform& parentToArmature) {
    if (!boneData_) return; // never initialised: no pose to place
    const BaseData& pose = boneData_->pose;
    BaseData& world = *worldInfo_.get();
    // The copy brings the fields that are not combined below, such as the colour. Offsets add and
    // scales multiply: a rest x of 10 with a tween x of 5 gives 15, and a rest scale of 2 with a
    // tween scale of 0.5 gives 1.
    world.copy(pose);
    world.x = pose.x + tweenData_.x;
    world.y = pose.y + tweenData_.y;
    world.skewX = pose.skewX + tweenData_.skewX;
    world.skewY = pose.skewY + tweenData_.skewY;
    world.scaleX = pose.scaleX * tweenData_.scaleX;
    world.scaleY = pose.scaleY * tweenData_.scaleY;
    world.zOrder = pose.zOrder + tweenData_.zOrder;
    toArmature_ = cocos2d::AffineTransformConcat(armaturePoseTransform(world), parentToArmature);
    transformDirty_ = false;
    if (ColliderDetector* detector = getColliderDetector()) {
        // The world matrix is worked out only for an active detector. It needs the toArmature_ set
        // just above, so this step cannot move earlier.
        if (detector->getActive()) {
            cocos2d::Mat4 transform = getNodeToArmatureTransform();
            if (armature_) transform = armature_->getNodeToWorldTransform() * transform;
            detector->updateTransform(transform);
        }
    }
}

cocos2d::Mat4 Bone::getNodeToArmatureTransform() const {
    cocos2d::Mat4 matrix;
    cocos2d::CGAffineToGL(toArmature_, matrix.m);
    return matrix;
}

void Bone::updateColor() {
    cocos2d::Node* display = getDisplayRenderNode();
    if (!display) return;
    const BaseData& colour = tweenData_;
    // A frame without colour resets the display to opaque white, or the tint of an earlier frame
    // would stay on it.
    if (!colour.isUseColorInfo) {
        display->setColor(cocos2d::Color3B(255, 255, 255));
        display->setOpacity(255);
        return;
    }
    const cocos2d::Color4B c = colour.getColor();
    display->setColor(cocos2d::Color3B(c.r, c.g, c.b));
    display->setOpacity(c.a);
}

void Bone::moveToZOrder(int zOrder) {
    if (getParent()) {
        getParent()->reorderChild(this, zOrder);
    } else {
        setLocalZOrder(zOrder);
    }
}

void Bone::setBlendFunc(const cocos2d::BlendFunc& blend) {
    if (blendFunc_ != blend) blendDirty_ = true;
    blendFunc_ = blend;
}

void Bone::followDisplay() {
    cocos2d::Node* display = getDisplayRenderNode();
    if (display == followedDisplay_.get()) return;
    // Held locally because the assignment below may drop the last reference to the old display,
    // which rendererLeft still needs.
    const cocos2d::RefPtr<cocos2d::Node> old = followedDisplay_;
    followedDisplay_ = display;
    if (old) cocos2d::ShownDrawing::rendererLeft(this, old.get());
    if (display) cocos2d::ShownDrawing::rendererJoined(this, display);
}

void Bone::drawDisplay(cocos2d::Renderer* renderer, const cocos2d::Mat4& armatureTransform, uint32_t flags,
                       unsigned short cameraMask) {
    // Runs before the visibility checks, so a hidden bone also stops following a display it no
    // longer shows.
    followDisplay();
    if (!isVisible() || !displayManager_ || !displayManager_->isVisible()) return;
    // Held for its visit: a render inside it (an auto-drawing render
    // texture's) runs GLNodes' draws, which may take the display away.
    const cocos2d::RefPtr<cocos2d::Node> display(getDisplayRenderNode());
    if (!display) return;
    if (auto* skin = dynamic_cast<Skin*>(display.get())) skin->updateArmatureTransform();
    if (display->getCameraMask() != cameraMask) display->setCameraMask(cameraMask);
    // The right-hand matrix applies first: display to armature space, then on through the
    // armature's own transform.
    display->visit(renderer, armatureTransform * getNodeToArmatureTransform(), flags);
}

} // namespace cocostudio
