#pragma once

#include "spine/SkeletonData.h"

#include <memory>
#include <string>

namespace spine {

// Reads skeleton data in the JSON format of the editor's 2.x exports: bones,
// slots, skins of region, mesh, weighted mesh and bounding-box attachments,
// events and animations. Positions, lengths and attachment geometry are
// multiplied by the scale. Features of later exports (IK, flips, transform
// and path constraints) are skipped and named in `skipped`.
class SkeletonJson {
public:
    // Caps on the counts a file may declare; larger files are refused.
    static constexpr size_t kMaxBones = 4096;
    static constexpr size_t kMaxSlots = 4096;
    static constexpr size_t kMaxVertices = 65535;
    static constexpr size_t kMaxKeys = 1 << 16;
    static constexpr size_t kMaxEntries = 1 << 16;

    // Null with `error` set when the text is malformed; regions are looked
    // up in the atlas (without one, attachments get no region). `skipped`
    // (when given) lists the features of later exports that were left out.
    static std::shared_ptr<spSkeletonData> read(const std::string& json, std::shared_ptr<Atlas> atlas, float scale,
                                                std::string* error, std::string* skipped = nullptr);
};

} // namespace spine
