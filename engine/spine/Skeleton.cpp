/*
 * Poses one skeleton instance over shared skeleton data. The constructor mirrors the data's bones
 * and slots in the same order, so an index found in the data also addresses the instance's
 * vectors. Local bone values are set first, and updateWorldTransform then derives the matrices
 * that attachments are placed with. Slots borrow their attachments from the current skin or the
 * default skin, and every change of attachment goes through spSlot::setAttachment so that stale
 * deforms are dropped.
 */
#include "spine/Skeleton.h"

#include <cmath>
#include <map>

namespace spine {

// Resets the local pose only; the world values stay as they were until updateWorldTransform runs.
void spBone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

void spBone::updateWorldTransform(bool flipX, bool flipY) {
    if (parent) {
        // The parent's matrix already contains the flips, so a child's position is not flipped
        // again. With flipX, an unrotated root at x = 10 goes to -10 and its child at x = 5 to
        // -15.
        worldX = x * parent->m00 + y * parent->m01 + parent->worldX;
        worldY = x * parent->m10 + y * parent->m11 + parent->worldY;
        // Without inheritance only the bone's own scale or rotation counts, yet its position above
        // still follows the parent's full matrix.
        worldScaleX = data->inheritScale ? parent->worldScaleX * scaleX : scaleX;
        worldScaleY = data->inheritScale ? parent->worldScaleY * scaleY : scaleY;
        worldRotation = data->inheritRotation ? parent->worldRotation + rotation : rotation;
    } else {
        worldX = flipX ? -x : x;
        worldY = flipY ? -y : y;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
        worldRotation = rotation;
    }
    const double radians = worldRotation * M_PI / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    m00 = cosine * worldScaleX;
    m10 = sine * worldScaleX;
    m01 = -sine * worldScaleY;
    m11 = cosine * worldScaleY;
    // worldRotation and worldScale are kept unflipped down the chain, so each bone has to negate
    // its own matrix rows here.
    if (flipX) {
        m00 = -m00;
        m01 = -m01;
    }
    if (flipY) {
        m10 = -m10;
        m11 = -m11;
    }
}

void spSlot::setAttachment(spAttachment* shown) {
    // Deformed vertices belong to one attachment's geometry, so they are dropped on a change but
    // kept when the same attachment is set again.
    if (shown != attachment) attachmentVertices.clear();
    attachment = shown;
}

spSkeleton::spSkeleton(std::shared_ptr<spSkeletonData> skeletonData) : data(std::move(skeletonData)) {
    // Parents come before their children in the data.
    std::map<const spBoneData*, spBone*> boneOf;
    // at() throws std::out_of_range if a parent is listed after its child or is absent from the
    // data.
    for (const auto& boneData : data->bones) {
        spBone* parent = boneData->parent ? boneOf.at(boneData->parent) : nullptr;
        bones.push_back(std::make_unique<spBone>(boneData.get(), parent));
        boneOf[boneData.get()] = bones.back().get();
    }
    for (const auto& slotData : data->slots) {
        slots.push_back(std::make_unique<spSlot>(slotData.get(), boneOf.at(slotData->boneData)));
        // drawOrder must reach the size of slots before setToSetupPose, which writes to it by
        // index.
        drawOrder.push_back(slots.back().get());
    }
    setToSetupPose();
}

void spSkeleton::updateWorldTransform() {
    // Relies on the parents-first order: each bone reads its parent's finished world values.
    for (const auto& bone : bones) bone->updateWorldTransform(flipX != 0, flipY != 0);
}

void spSkeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void spSkeleton::setBonesToSetupPose() {
    for (const auto& bone : bones) bone->setToSetupPose();
}

void spSkeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots.size(); ++i) {
        spSlot& slot = *slots[i];
        // Undoes any reordering, so the slots are drawn in the data's order again.
        drawOrder[i] = &slot;
        slot.r = slot.data->r;
        slot.g = slot.data->g;
        slot.b = slot.data->b;
        slot.a = slot.data->a;
        const auto& name = slot.data->attachmentName;
        slot.setAttachment(name ? getAttachment(static_cast<int>(i), *name) : nullptr);
        // setAttachment keeps the deform when the attachment is unchanged, so it is cleared
        // explicitly here.
        slot.attachmentVertices.clear();
    }
}

spBone* spSkeleton::findBone(const std::string& name) const {
    const int index = data->findBoneIndex(name);
    return index < 0 ? nullptr : bones[static_cast<size_t>(index)].get();
}

spSlot* spSkeleton::findSlot(const std::string& name) const {
    const int index = data->findSlotIndex(name);
    return index < 0 ? nullptr : slots[static_cast<size_t>(index)].get();
}

int spSkeleton::findSlotIndex(const std::string& name) const { return data->findSlotIndex(name); }

bool spSkeleton::setSkinByName(const std::string& name) {
    if (name.empty()) {
        setSkin(nullptr);
        return true;
    }
    spSkin* found = data->findSkin(name);
    if (!found) return false;
    setSkin(found);
    return true;
}

// Removing the skin, or setting the current one again, leaves the slots as they are. The new skin
// is searched directly, without falling back to the default skin.
void spSkeleton::setSkin(spSkin* newSkin) {
    if (newSkin && newSkin != skin) {
        // Slots keep showing what they showed, now from the new skin: the
        // setup attachment without an earlier skin, else the attachment of
        // the same name.
        for (size_t i = 0; i < slots.size(); ++i) {
            spSlot& slot = *slots[i];
            const int index = static_cast<int>(i);
            // With a first skin, a slot gets its setup attachment if the skin has it, even when
            // the slot was showing something else or nothing.
            if (!skin) {
                const auto& name = slot.data->attachmentName;
                spAttachment* attachment = name ? newSkin->find(index, *name) : nullptr;
                if (attachment) slot.setAttachment(attachment);
            } else if (slot.attachment && skin->find(index, slot.attachment->name) == slot.attachment) {
                spAttachment* attachment = newSkin->find(index, slot.attachment->name);
                if (attachment) slot.setAttachment(attachment);
            }
        }
    }
    // Assigned last, because the loop still needs the old skin for its comparison.
    skin = newSkin;
}

spAttachment* spSkeleton::getAttachment(int slotIndex, const std::string& attachmentName) const {
    if (skin) {
        if (spAttachment* attachment = skin->find(slotIndex, attachmentName)) return attachment;
    }
    return data->defaultSkin ? data->defaultSkin->find(slotIndex, attachmentName) : nullptr;
}

spAttachment* spSkeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    const int index = findSlotIndex(slotName);
    return index < 0 ? nullptr : getAttachment(index, attachmentName);
}

bool spSkeleton::setAttachment(const std::string& slotName, const char* attachmentName) {
    const int index = findSlotIndex(slotName);
    if (index < 0) return false;
    spSlot& slot = *slots[static_cast<size_t>(index)];
    if (!attachmentName) {
        slot.setAttachment(nullptr);
        return true;
    }
    spAttachment* attachment = getAttachment(index, attachmentName);
    // An unknown name leaves the slot showing what it did before.
    if (!attachment) return false;
    slot.setAttachment(attachment);
    return true;
}

} // namespace spine
