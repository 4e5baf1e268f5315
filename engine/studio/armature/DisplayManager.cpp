/*
 * Builds a bone's displays from its data and keeps track of the one shown. Changes by index, by
 * name or through an edit of the list go through setCurrentDecorativeDisplay, which updates the
 * bone's child armature, colour and followed node together. The list owns the displays while
 * current_ is a plain pointer into it, so current_ must not outlive its entry. The geometry
 * queries read the shown node and give empty values when there is none.
 */
#include "studio/armature/DisplayManager.h"

#include "2d/CreateInitialised.h"
#include "studio/armature/Armature.h"
#include "studio/armature/ArmatureDataManager.h"
#include "studio/armature/Bone.h"
#include "studio/armature/ColliderDetector.h"
#include "studio/armature/Skin.h"

namespace cocostudio {

namespace {

constexpr float skinDegreesPerRadian = 57.29577951308232f;

// Drops the last extension only, to make the key for the texture data: "arm.left.png" gives
// "arm.left", and a name without a dot is returned whole.
std::string armatureTextureNameOf(const std::string& displayName) {
    const size_t dot = displayName.rfind('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

// A skin of the display's sprite frame, placed by the skin data and pivoted
// by its texture's data.
Skin* makeSkin(const DisplayData& data, TextureData* texture) {
    Skin* skin = Skin::createWithSpriteFrameName(data.displayName);
    const BaseData& offset = data.skinData;
    skin->setPosition(offset.x, offset.y);
    skin->setScaleX(offset.scaleX);
    skin->setScaleY(offset.scaleY);
    // The data's skews are radians with the opposite sign to the node's degrees: a skewX of 0.5
    // becomes about -28.65.
    skin->setRotationSkewX(-offset.skewX * skinDegreesPerRadian);
    skin->setRotationSkewY(-offset.skewY * skinDegreesPerRadian);
    if (texture) skin->setAnchorPoint(cocos2d::Vec2(texture->pivotX, texture->pivotY));
    return skin;
}

} // namespace

DecorativeDisplay* DecorativeDisplay::create() {
    return cocos2d::createInitialised<DecorativeDisplay>(&DecorativeDisplay::init);
}

void DecorativeDisplay::setColliderDetector(ColliderDetector* detector) { colliderDetector_ = detector; }

ColliderDetector* DecorativeDisplay::getColliderDetector() const {
    return static_cast<ColliderDetector*>(colliderDetector_.get());
}

DisplayManager* DisplayManager::create(Bone* bone) {
    return cocos2d::createInitialised<DisplayManager>(&DisplayManager::init, bone);
}

bool DisplayManager::init(Bone* bone) {
    bone_ = bone;
    return true;
}

// Gives back a display for any type. One that is neither an armature nor a sprite carries its data
// but no node, so positions in the list still match those in the bone's data.
DecorativeDisplay* DisplayManager::makeDisplay(DisplayData* data) const {
    DecorativeDisplay* display = DecorativeDisplay::create();
    display->setDisplayData(data);
    if (data->displayType == CS_DISPLAY_ARMATURE) {
        display->setDisplay(Armature::create(data->displayName, bone_));
        return display;
    }
    if (data->displayType != CS_DISPLAY_SPRITE) return display;
    TextureData* texture = ArmatureDataManager::getInstance()->getTextureData(armatureTextureNameOf(data->displayName));
    Skin* skin = makeSkin(*data, texture);
    skin->setBone(bone_);
    display->setDisplay(skin);
    // A detector is made only when the texture has contours, so callers must expect a null one. It
    // starts inactive and is switched on here.
    if (texture && !texture->contourDataList.empty()) {
        ColliderDetector* detector = ColliderDetector::create(bone_);
        detector->addContourDataList(texture->contourDataList);
        detector->setActive(true);
        display->setColliderDetector(detector);
    }
    return display;
}

void DisplayManager::initDisplayList(BoneData* boneData) {
    // Clearing the list can free the shown display, so current_ and currentIndex_ are reset
    // straight after, before the bone is called.
    displays_.clear();
    current_ = nullptr;
    currentIndex_ = -1;
    // The bone is updated before the null check below, so null data also leaves it without the old
    // child armature.
    if (bone_) bone_->setChildArmature(nullptr);
    if (bone_) bone_->followDisplay();
    if (!boneData) return;
    for (DisplayData* data : boneData->displayDataList) displays_.pushBack(makeDisplay(data));
    // Forced because an empty list asks for -1, which is already the current index and would
    // otherwise be skipped.
    changeDisplayWithIndex(displays_.empty() ? -1 : 0, true);
}

void DisplayManager::addDisplay(DisplayData* displayData, int index) {
    if (!displayData) return;
    putDisplay(makeDisplay(displayData), index);
}

void DisplayManager::addDisplay(cocos2d::Node* node, int index) {
    // Refusal comes before anything is made or changed, so a refused node leaves the list and the
    // shown display as they were.
    if (!node || (bone_ && bone_->refusesDisplay(node, "DisplayManager::addDisplay"))) return;
    DecorativeDisplay* display = DecorativeDisplay::create();
    DisplayData* data = DisplayData::create();
    if (auto* armature = dynamic_cast<Armature*>(node)) {
        data->displayType = CS_DISPLAY_ARMATURE;
        data->displayName = armature->getName();
    } else if (auto* skin = dynamic_cast<Skin*>(node)) {
        // The skin is pointed at this bone because its world transform and blend function are read
        // through it.
        skin->setBone(bone_);
        data->displayName = skin->getDisplayName();
    }
    display->setDisplay(node);
    display->setDisplayData(data);
    putDisplay(display, index);
}

void DisplayManager::putDisplay(DecorativeDisplay* display, int index) {
    if (index >= 0 && static_cast<size_t>(index) < displays_.size()) {
        // The replaced display is hidden first: the new one may be refused.
        const bool shown = index == currentIndex_;
        if (shown) changeDisplayWithIndex(-1, true);
        // Replacing drops the list's reference to the old display. With the shown one hidden
        // above, current_ cannot be left pointing at a freed object.
        displays_.replace(static_cast<size_t>(index), display);
        if (shown) changeDisplayWithIndex(index, true);
    } else {
        // A negative index or one past the end appends, so the display may land elsewhere than
        // asked: index 7 on a list of two puts it at 2. What is shown does not change.
        displays_.pushBack(display);
    }
}

void DisplayManager::removeDisplay(int index) {
    if (index < 0 || static_cast<size_t>(index) >= displays_.size()) return;
    // The shown display is hidden while the list still holds it. This sets the current index to
    // -1, so the shift below does not apply to it.
    if (index == currentIndex_) changeDisplayWithIndex(-1, true);
    displays_.erase(static_cast<size_t>(index));
    // Entries after the removed one move down by one: with display 3 shown, removing 1 makes it
    // display 2. current_ still points at the same object, so nothing needs showing again.
    if (currentIndex_ > index) --currentIndex_;
}

void DisplayManager::showDisplayAt(int index, bool force) {
    // The size is cast to int because -1, compared with an unsigned size, would turn into a huge
    // number and be rejected instead of hiding the display.
    if (index < -1 || index >= static_cast<int>(displays_.size())) return;
    forceChangeDisplay_ = force;
    currentIndex_ = index;
    setCurrentDecorativeDisplay(index < 0 ? nullptr : displays_.at(static_cast<size_t>(index)));
}

void DisplayManager::changeDisplayWithName(const std::string& name, bool force) {
    for (size_t i = 0; i < displays_.size(); ++i) {
        DisplayData* data = displays_.at(i)->getDisplayData();
        // The first match wins when names repeat, and a name not found leaves the display alone.
        if (data && data->displayName == name) return changeDisplayWithIndex(static_cast<int>(i), force);
    }
}

DecorativeDisplay* DisplayManager::getDecorativeDisplayByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= displays_.size()) return nullptr;
    return displays_.at(static_cast<size_t>(index));
}

void DisplayManager::setCurrentDecorativeDisplay(DecorativeDisplay* display) {
    const ptrdiff_t index = display ? displays_.getIndex(display) : -1;
    if (display && index < 0) return; // only a display of the list can be shown
    Bone* bone = bone_.get();
    cocos2d::Node* node = display ? display->getDisplay() : nullptr;
    // Checked before current_ and the bone are touched, since a node accepted into the list
    // earlier may have come to hold the bone's armature since.
    if (bone && bone->refusesDisplay(node, "DisplayManager::setCurrentDecorativeDisplay")) return;
    current_ = display;
    currentIndex_ = static_cast<int>(index);
    if (!bone) return;
    // The cast gives null for a null node or one that is no armature, which also clears the child
    // armature of the display shown before. current_ is already set, so a bone that asks for its
    // display during these calls gets the new one.
    bone->setChildArmature(dynamic_cast<Armature*>(node));
    bone->updateColor();
    bone->followDisplay();
}

cocos2d::Node* DisplayManager::getDisplayRenderNode() const { return current_ ? current_->getDisplay() : nullptr; }

DisplayType DisplayManager::getDisplayRenderNodeType() const {
    DisplayData* data = current_ ? current_->getDisplayData() : nullptr;
    // CS_DISPLAY_MAX is the answer when nothing is shown or the display has no data.
    return data ? data->displayType : CS_DISPLAY_MAX;
}

cocos2d::Rect DisplayManager::getBoundingBox() const {
    cocos2d::Node* node = getDisplayRenderNode();
    if (!node) return cocos2d::Rect();
    return node->getBoundingBox();
}

// Carries the shown node's box into the world and tests the upright rectangle around the result. A
// turned display therefore accepts points beyond its own edges: a 10 by 10 box at 45 degrees is
// tested as about 14.1 by 14.1.
bool DisplayManager::containPoint(const cocos2d::Vec2& point) const {
    cocos2d::Node* node = getDisplayRenderNode();
    Bone* bone = bone_.get();
    if (!node || !visible_ || !bone) return false;
    cocos2d::Mat4 boneToWorld = bone->getNodeToArmatureTransform();
    // The right-hand matrix applies first, so the bone's transform comes before the armature's.
    // Without an armature the box stays in the space of the bone's transform.
    if (Armature* armature = bone->getArmature()) boneToWorld = armature->getNodeToWorldTransform() * boneToWorld;
    cocos2d::AffineTransform toWorld;
    cocos2d::GLToCGAffine(boneToWorld.m, &toWorld);
    const cocos2d::Rect box = cocos2d::RectApplyAffineTransform(getBoundingBox(), toWorld);
    return box.containsPoint(point);
}

cocos2d::Size DisplayManager::getContentSize() const {
    cocos2d::Node* node = getDisplayRenderNode();
    return node ? node->getContentSize() : cocos2d::Size();
}

cocos2d::Vec2 DisplayManager::getAnchorPoint() const {
    cocos2d::Node* node = getDisplayRenderNode();
    return node ? node->getAnchorPoint() : cocos2d::Vec2();
}

cocos2d::Vec2 DisplayManager::getAnchorPointInPoints() const {
    cocos2d::Node* node = getDisplayRenderNode();
    return node ? node->getAnchorPointInPoints() : cocos2d::Vec2();
}

} // namespace cocostudio
