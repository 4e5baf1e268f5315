#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spine {

struct AtlasRegion;
struct spBone;
struct spSkeleton;
struct spSlot;

// The kinds of attachment, in the runtime's numbering.
enum spAttachmentType {
    SP_ATTACHMENT_REGION = 0,
    SP_ATTACHMENT_BOUNDING_BOX = 1,
    SP_ATTACHMENT_MESH = 2,
    SP_ATTACHMENT_SKINNED_MESH = 3,
};

// What a slot shows: a name and a kind; the kinds below add their geometry.
struct spAttachment {
    spAttachment(std::string attachmentName, spAttachmentType kind) : name(std::move(attachmentName)), type(kind) {}
    virtual ~spAttachment() = default;

    std::string name;
    spAttachmentType type;
};

// Something drawn with a texture region: its colour and its triangles.
struct TexturedAttachment : spAttachment {
    using spAttachment::spAttachment;

    std::string path;
    float r = 1, g = 1, b = 1, a = 1;
    const AtlasRegion* region = nullptr;
    // Texture coordinates, two per vertex, and the triangles over the vertices.
    std::vector<float> uvs;
    std::vector<uint16_t> triangles;

    // Vertices in the skeleton's space, two floats per vertex.
    virtual void computeWorldVertices(const spSkeleton& skeleton, const spSlot& slot,
                                      std::vector<float>& out) const = 0;
    size_t vertexCount() const { return uvs.size() / 2; }
};

// A rectangle of a region placed on its bone.
struct RegionAttachment : TexturedAttachment {
    explicit RegionAttachment(std::string attachmentName)
        : TexturedAttachment(std::move(attachmentName), SP_ATTACHMENT_REGION) {}

    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;
    // The corners relative to the bone: bottom left, top left, top right, bottom right.
    float offset[8] = {};

    // Takes the region's coordinates and places the corners; done once the
    // region and the geometry are known.
    void attachRegion(const AtlasRegion& atlasRegion);
    void computeWorldVertices(const spSkeleton& skeleton, const spSlot& slot,
                              std::vector<float>& out) const override;
};

// Triangles of a region with vertices on one bone; a slot's deform replaces
// the vertices.
struct MeshAttachment : TexturedAttachment {
    explicit MeshAttachment(std::string attachmentName)
        : TexturedAttachment(std::move(attachmentName), SP_ATTACHMENT_MESH) {}

    std::vector<float> vertices;
    std::vector<float> regionUVs;

    // Maps the mesh's own texture coordinates (0..1 over the unpacked
    // picture) into the page.
    void attachRegion(const AtlasRegion& atlasRegion);
    void computeWorldVertices(const spSkeleton& skeleton, const spSlot& slot,
                              std::vector<float>& out) const override;
};

// A mesh whose vertices are weighted over several bones.
struct SkinnedMeshAttachment : TexturedAttachment {
    explicit SkinnedMeshAttachment(std::string attachmentName)
        : TexturedAttachment(std::move(attachmentName), SP_ATTACHMENT_SKINNED_MESH) {}

    // Per vertex: the bone count, then that many bone indices.
    std::vector<int> bones;
    // Per bone of a vertex: x, y and the weight.
    std::vector<float> weights;
    std::vector<float> regionUVs;

    void attachRegion(const AtlasRegion& atlasRegion);
    void computeWorldVertices(const spSkeleton& skeleton, const spSlot& slot,
                              std::vector<float>& out) const override;
};

// A polygon on a bone for hit tests; never drawn.
struct BoundingBoxAttachment : spAttachment {
    explicit BoundingBoxAttachment(std::string attachmentName)
        : spAttachment(std::move(attachmentName), SP_ATTACHMENT_BOUNDING_BOX) {}

    std::vector<float> vertices;
    void computeWorldVertices(const spBone& bone, float skeletonX, float skeletonY, std::vector<float>& out) const;
};

// Texture coordinates of a mesh's own (0..1) coordinates within a region.
void mapRegionUVs(const AtlasRegion& region, const std::vector<float>& regionUVs, std::vector<float>& out);

} // namespace spine
