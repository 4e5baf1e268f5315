/*
 * Looks up the parts of loaded skeleton data by name and stores a skin's attachments. Skins use an
 * ordered map keyed by slot and name, while the other records are searched in file-independent
 * vectors from front to back. Returned pointers are borrowed: the data or the skin keeps
 * ownership.
 */
#include "spine/SkeletonData.h"

#include "spine/Animation.h"

namespace spine {

void spSkin::add(int slotIndex, std::unique_ptr<spAttachment> attachment) {
    // `attachment` must not be null, as its name forms the key. Adding the same slot and name
    // again destroys the earlier attachment.
    std::pair<int, std::string> key(slotIndex, attachment->name);
    entries_[std::move(key)] = std::move(attachment);
}

spAttachment* spSkin::find(int slotIndex, const std::string& attachmentName) const {
    const auto found = entries_.find(std::make_pair(slotIndex, attachmentName));
    return found == entries_.end() ? nullptr : found->second.get();
}

// Defined here, where Animation.h makes spAnimation complete; the unique_ptr members need that to
// delete it.
spSkeletonData::spSkeletonData() = default;
spSkeletonData::~spSkeletonData() = default;

namespace {

template <class Records>
auto* skeletonRecordNamed(const Records& records, const std::string& name) {
    for (const auto& record : records) {
        if (record->name == name) return record.get();
    }
    // The cast gives both returns the same pointer type; decltype does not evaluate front(), so an
    // empty vector is fine.
    return static_cast<decltype(records.front().get())>(nullptr);
}

template <class Records>
int skeletonRecordIndex(const Records& records, const std::string& name) {
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]->name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int spSkeletonData::findBoneIndex(const std::string& name) const { return skeletonRecordIndex(bones, name); }
int spSkeletonData::findSlotIndex(const std::string& name) const { return skeletonRecordIndex(slots, name); }
spSkin* spSkeletonData::findSkin(const std::string& name) const { return skeletonRecordNamed(skins, name); }
spEventData* spSkeletonData::findEvent(const std::string& name) const { return skeletonRecordNamed(events, name); }
spAnimation* spSkeletonData::findAnimation(const std::string& name) const {
    return skeletonRecordNamed(animations, name);
}

} // namespace spine
