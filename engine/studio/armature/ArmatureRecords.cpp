/*
 * Makes the records an armature file loads into and gives lookups over them. Each create() goes
 * through one helper, so they all share one ownership rule. Lookups by name give null for a name
 * that is not there, and callers have to check for that.
 */
#include "studio/armature/ArmatureRecords.h"

#include <algorithm>

namespace cocostudio {

namespace {

template <class T>
T* newArmatureRecord() {
    // A new record holds one reference, which autorelease hands to the pool. A caller that keeps
    // the record beyond the pool's next clearing must retain it or put it in a retaining
    // container.
    auto* record = new T();
    record->autorelease();
    return record;
}

// Clamping comes before the narrowing to a byte: 300 gives 255, where a bare cast would wrap to
// 44, and -20 gives 0.
int armatureColourChannel(int value) { return std::clamp(value, 0, 255); }

} // namespace

BaseData* BaseData::create() { return newArmatureRecord<BaseData>(); }
FrameData* FrameData::create() { return newArmatureRecord<FrameData>(); }
DisplayData* DisplayData::create() { return newArmatureRecord<DisplayData>(); }
BoneData* BoneData::create() { return newArmatureRecord<BoneData>(); }
ArmatureData* ArmatureData::create() { return newArmatureRecord<ArmatureData>(); }
MovementBoneData* MovementBoneData::create() { return newArmatureRecord<MovementBoneData>(); }
MovementData* MovementData::create() { return newArmatureRecord<MovementData>(); }
AnimationData* AnimationData::create() { return newArmatureRecord<AnimationData>(); }
ContourData* ContourData::create() { return newArmatureRecord<ContourData>(); }
TextureData* TextureData::create() { return newArmatureRecord<TextureData>(); }

void BaseData::setColor(const cocos2d::Color4B& color) {
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

cocos2d::Color4B BaseData::getColor() const {
    return cocos2d::Color4B(static_cast<uint8_t>(armatureColourChannel(r)), static_cast<uint8_t>(armatureColourChannel(g)),
                            static_cast<uint8_t>(armatureColourChannel(b)), static_cast<uint8_t>(armatureColourChannel(a)));
}

BoneData* ArmatureData::getBoneData(const std::string& boneName) const {
    // A linear search in file order, so the first of two bones with the same name is the one
    // found.
    for (BoneData* bone : boneList) {
        if (bone->name == boneName) return bone;
    }
    return nullptr;
}

void MovementData::addMovementBoneData(MovementBoneData* data) {
    if (data) movBoneDataDic.insert(data->name, data);
}

MovementBoneData* MovementData::getMovementBoneData(const std::string& boneName) const {
    return movBoneDataDic.at(boneName);
}

void AnimationData::addMovement(MovementData* movement) {
    if (!movement) return;
    // This test has to run before the insert, which would make the name present. Adding "run",
    // "walk", "run" lists "run" and "walk" once each, in that order.
    if (!movementDataDic.at(movement->name)) movementNames.push_back(movement->name);
    movementDataDic.insert(movement->name, movement);
}

MovementData* AnimationData::getMovement(const std::string& movementName) const {
    return movementDataDic.at(movementName);
}

ContourData* TextureData::getContourData(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= contourDataList.size()) return nullptr;
    return contourDataList.at(static_cast<size_t>(index));
}

} // namespace cocostudio
