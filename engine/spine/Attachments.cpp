/*
 * Turns attachments into drawable geometry: texture coordinates on an atlas page and vertices in
 * the skeleton's space. For textured kinds attachRegion comes first and fills uvs;
 * computeWorldVertices can then run for each new pose, reading the bones' current matrices.
 * Region, mesh and bounding box vertices follow a single bone through placeOnBone, while skinned
 * meshes blend several bones themselves. The bones' world transforms must be up to date before
 * vertices are computed.
 */
#include "spine/Attachments.h"

#include "spine/Atlas.h"
#include "spine/Skeleton.h"

#include <cmath>

namespace spine {

// `out` must not be the same vector as `regionUVs`: the rotated branch overwrites out[i] before it
// reads regionUVs[i].
void mapRegionUVs(const AtlasRegion& region, const std::vector<float>& regionUVs, std::vector<float>& out) {
    out.resize(regionUVs.size());
    const float width = region.u2 - region.u;
    const float height = region.v2 - region.v;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (region.rotate) {
            // Packed a quarter turn anticlockwise: the picture's x runs down the page.
            out[i] = region.u + regionUVs[i + 1] * width;
            // x = 0 lands on the v2 edge and x = 1 on the v edge. With u 0.5 to 0.75 and v 0.25 to
            // 0.5, the picture's bottom left (0, 1) maps to (0.75, 0.5), the corner
            // RegionAttachment gives it too.
            out[i + 1] = region.v + height - regionUVs[i] * height;
        } else {
            out[i] = region.u + regionUVs[i] * width;
            out[i + 1] = region.v + regionUVs[i + 1] * height;
        }
    }
}

void RegionAttachment::attachRegion(const AtlasRegion& atlasRegion) {
    // Only the address is kept, so the atlas has to outlive this attachment.
    region = &atlasRegion;
    // Corners bottom left, top left, top right, bottom right; v grows downwards.
    if (atlasRegion.rotate) {
        uvs = {atlasRegion.u2, atlasRegion.v2, atlasRegion.u, atlasRegion.v2,
               atlasRegion.u,  atlasRegion.v,  atlasRegion.u2, atlasRegion.v};
    } else {
        uvs = {atlasRegion.u,  atlasRegion.v2, atlasRegion.u,  atlasRegion.v,
               atlasRegion.u2, atlasRegion.v,  atlasRegion.u2, atlasRegion.v2};
    }
    triangles = {0, 1, 2, 2, 3, 0};
    // An original size of zero or less counts as 1, so the scales below never divide by zero.
    const float originalWidth = atlasRegion.originalWidth > 0 ? static_cast<float>(atlasRegion.originalWidth) : 1.0f;
    const float originalHeight = atlasRegion.originalHeight > 0 ? static_cast<float>(atlasRegion.originalHeight) : 1.0f;
    const float regionScaleX = width / originalWidth * scaleX;
    const float regionScaleY = height / originalHeight * scaleY;
    // The full picture is centred on the origin and the trimmed part placed inside it. With width
    // 100, originalWidth 50, offsetX 5, a packed width of 40 and scaleX 1, the scale is 2, left is
    // -50 + 10 = -40 and right is -40 + 80 = 40.
    const float left = -width / 2 * scaleX + atlasRegion.offsetX * regionScaleX;
    const float bottom = -height / 2 * scaleY + atlasRegion.offsetY * regionScaleY;
    const float right = left + atlasRegion.width * regionScaleX;
    const float top = bottom + atlasRegion.height * regionScaleY;
    const double radians = rotation * M_PI / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        // The corners are already scaled, so they are rotated first and then moved by x and y.
        offset[i] = corners[i] * cosine - corners[i + 1] * sine + x;
        offset[i + 1] = corners[i] * sine + corners[i + 1] * cosine + y;
    }
}

namespace {

// Applies the bone's 2x2 matrix to each x, y pair, then adds the bone's and the skeleton's
// positions.
void placeOnBone(const spBone& bone, float skeletonX, float skeletonY, const float* local, size_t floats,
                 std::vector<float>& out) {
    out.resize(floats);
    const float originX = skeletonX + bone.worldX;
    const float originY = skeletonY + bone.worldY;
    for (size_t i = 0; i + 1 < floats; i += 2) {
        out[i] = local[i] * bone.m00 + local[i + 1] * bone.m01 + originX;
        out[i + 1] = local[i] * bone.m10 + local[i + 1] * bone.m11 + originY;
    }
}

} // namespace

void RegionAttachment::computeWorldVertices(const spSkeleton& skeleton, const spSlot& slot,
                                            std::vector<float>& out) const {
    placeOnBone(*slot.bone, skeleton.x, skeleton.y, offset, 8, out);
}

void MeshAttachment::attachRegion(const AtlasRegion& atlasRegion) {
    region = &atlasRegion;
    mapRegionUVs(atlasRegion, regionUVs, uvs);
}

void MeshAttachment::computeWorldVertices(const spSkeleton& skeleton, const spSlot& slot,
                                          std::vector<float>& out) const {
    // A deform counts only if it has as many floats as the mesh; otherwise, as when it is empty,
    // the setup vertices are used.
    const bool deformed = slot.attachmentVertices.size() == vertices.size();
    const float* local = deformed ? slot.attachmentVertices.data() : vertices.data();
    placeOnBone(*slot.bone, skeleton.x, skeleton.y, local, vertices.size(), out);
}

void SkinnedMeshAttachment::attachRegion(const AtlasRegion& atlasRegion) {
    region = &atlasRegion;
    mapRegionUVs(atlasRegion, regionUVs, uvs);
}

void SkinnedMeshAttachment::computeWorldVertices(const spSkeleton& skeleton, const spSlot& slot,
                                                 std::vector<float>& out) const {
    out.assign(uvs.size(), 0.0f);
    // A deform holds one x, y pair per bone influence, not per vertex, and is added to the
    // weighted positions instead of replacing them.
    const bool deformed = slot.attachmentVertices.size() == weights.size() / 3 * 2;
    size_t weight = 0;
    size_t cursor = 0;
    // `cursor` walks the bone list and `weight` the x, y, weight triples in step. Bones {2, 0, 3,
    // 1, 0} mean a vertex on bones 0 and 3, then one on bone 0.
    for (size_t vertex = 0; vertex < out.size() / 2 && cursor < bones.size(); ++vertex) {
        float worldX = 0, worldY = 0;
        const int count = bones[cursor++];
        for (int n = 0; n < count; ++n, ++cursor, weight += 3) {
            const spBone& bone = *skeleton.bones[static_cast<size_t>(bones[cursor])];
            float vx = weights[weight], vy = weights[weight + 1];
            if (deformed) {
                // The third influence has weight = 6, so its deform pair sits at 4 and 5.
                vx += slot.attachmentVertices[weight / 3 * 2];
                vy += slot.attachmentVertices[weight / 3 * 2 + 1];
            }
            const float w = weights[weight + 2];
            worldX += (vx * bone.m00 + vy * bone.m01 + bone.worldX) * w;
            worldY += (vx * bone.m10 + vy * bone.m11 + bone.worldY) * w;
        }
        // The skeleton's position is added once, outside the weighted sum, so the weights do not
        // scale it.
        out[vertex * 2] = worldX + skeleton.x;
        out[vertex * 2 + 1] = worldY + skeleton.y;
    }
}

void BoundingBoxAttachment::computeWorldVertices(const spBone& bone, float skeletonX, float skeletonY,
                                                 std::vector<float>& out) const {
    placeOnBone(bone, skeletonX, skeletonY, vertices.data(), vertices.size(), out);
}

} // namespace spine
