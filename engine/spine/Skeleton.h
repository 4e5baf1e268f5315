#pragma once

#include "spine/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace spine {

struct spSkeleton;

// A bone's local pose and the world transform derived from it.
struct spBone {
    explicit spBone(spBoneData* boneData, spBone* parentBone) : data(boneData), parent(parentBone) {}

    spBoneData* data;
    spBone* parent;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float m00 = 1, m01 = 0, worldX = 0;
    float m10 = 0, m11 = 1, worldY = 0;
    float worldRotation = 0, worldScaleX = 1, worldScaleY = 1;

    void setToSetupPose();
    // From the parent's world transform (computed first) and the skeleton's flips.
    void updateWorldTransform(bool flipX, bool flipY);
};

// A place in the draw order showing at most one attachment, tinted.
struct spSlot {
    spSlot(spSlotData* slotData, spBone* slotBone) : data(slotData), bone(slotBone) {}

    spSlotData* data;
    spBone* bone;
    float r = 1, g = 1, b = 1, a = 1;
    spAttachment* attachment = nullptr;
    // Deformed vertices of the attachment (empty when none are applied).
    std::vector<float> attachmentVertices;

    void setAttachment(spAttachment* shown);
};

// One posable instance of skeleton data.
struct spSkeleton {
    explicit spSkeleton(std::shared_ptr<spSkeletonData> skeletonData);

    std::shared_ptr<spSkeletonData> data;
    std::vector<std::unique_ptr<spBone>> bones;
    std::vector<std::unique_ptr<spSlot>> slots;
    std::vector<spSlot*> drawOrder;
    spSkin* skin = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    float time = 0;
    int flipX = 0, flipY = 0;
    float x = 0, y = 0;

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    spBone* findBone(const std::string& name) const;
    spSlot* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    // False (nothing changes) when the skin does not exist; an empty name
    // removes the skin.
    bool setSkinByName(const std::string& name);
    void setSkin(spSkin* newSkin);
    // From the skin, else the default skin; null when neither has it.
    spAttachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // A null name clears the slot; false when the slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const char* attachmentName);
    void update(float delta) { time += delta; }
};

} // namespace spine
