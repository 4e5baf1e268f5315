/*
 * Defines the shared, unposed description of a skeleton, which spSkeleton instances read and point
 * into. Records are owned through unique_ptr, so the raw pointers between them stay valid when a
 * vector grows. The order of bones and slots matters, because their indices are used by skins,
 * skinned meshes and skeleton instances.
 */
#pragma once

#include "spine/Atlas.h"
#include "spine/Attachments.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spine {

struct spAnimation;

struct spBoneData {
    std::string name;
    spBoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Zero turns inheritance off; the bone's position still follows its parent.
    int inheritScale = 1, inheritRotation = 1;
};

struct spSlotData {
    std::string name;
    spBoneData* boneData = nullptr;
    // No value means the slot starts empty.
    std::optional<std::string> attachmentName;
    float r = 1, g = 1, b = 1, a = 1;
    int additiveBlending = 0;
};

struct spEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::optional<std::string> stringValue;
};

// Attachments by slot and name.
class spSkin {
public:
    explicit spSkin(std::string skinName) : name(std::move(skinName)) {}

    void add(int slotIndex, std::unique_ptr<spAttachment> attachment);
    spAttachment* find(int slotIndex, const std::string& attachmentName) const;
    const std::map<std::pair<int, std::string>, std::unique_ptr<spAttachment>>& entries() const { return entries_; }

    std::string name;

private:
    // A slot index and name identify one attachment, so different slots can use the same name.
    std::map<std::pair<int, std::string>, std::unique_ptr<spAttachment>> entries_;
};

// What a skeleton file holds: setup pose, skins, events and animations,
// shared by every skeleton made from the file (with the atlas its regions
// come from).
struct spSkeletonData {
    spSkeletonData();
    ~spSkeletonData();

    // Parents must come before their children.
    std::vector<std::unique_ptr<spBoneData>> bones;
    std::vector<std::unique_ptr<spSlotData>> slots;
    std::vector<std::unique_ptr<spSkin>> skins;
    // Searched when the current skin lacks an attachment; may be null.
    spSkin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<spEventData>> events;
    std::vector<std::unique_ptr<spAnimation>> animations;
    // Attachments point to regions inside the atlas, so it is held as long as the data.
    std::shared_ptr<Atlas> atlas;

    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    spSkin* findSkin(const std::string& name) const;
    spEventData* findEvent(const std::string& name) const;
    spAnimation* findAnimation(const std::string& name) const;
};

} // namespace spine
