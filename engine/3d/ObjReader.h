#pragma once

#include "base/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

// What a Wavefront material ("newmtl" block) gives a mesh.
struct ObjMaterial {
    std::string name;
    Color4F diffuse{1.0f, 1.0f, 1.0f, 1.0f}; // "Kd" and "d"
    std::string texturePath;                 // "map_Kd", relative to the model's folder
};

// One mesh of a model: the faces of one material, as indexed triangles over
// interleaved vertices (position, then normal and texture coordinate when the
// model has them).
struct ObjMesh {
    std::string name;
    ObjMaterial material;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    bool hasNormals = false;
    bool hasTexCoords = false;

    unsigned int floatsPerVertex() const { return 3u + (hasNormals ? 3u : 0u) + (hasTexCoords ? 2u : 0u); }
};

struct ObjModel {
    std::vector<ObjMesh> meshes;
};

// Reads Wavefront OBJ text: "v", "vt", "vn", faces of three or more corners
// (cut into triangles in their own plane, see FaceTriangulator; indices from
// 1, negative ones counted back from the last element), "usemtl" groups (one
// mesh per material) and "mtllib" materials. A face line without corners is
// skipped with a log line; everything else unknown is skipped. Every count
// and index is checked before it is used: a malformed file fails with a
// message naming its line.
class ObjReader {
public:
    // Text of a material library by its name in the model; false when it is
    // missing (the default materials), or, with `unreadable` saying why, when
    // it is there but cannot be read (the model fails).
    using MaterialSource = std::function<bool(const std::string& name, std::string* text, std::string* unreadable)>;

    static constexpr size_t maxElements = 4u * 1024u * 1024u;  // per kind (v, vt, vn) and per model's corners
    static constexpr size_t maxFaceCorners = 65535;
    // Corner tests that cutting the concave faces of one model may take.
    static constexpr uint64_t maxClippingWork = uint64_t(1) << 24;

    static bool read(const std::string& text, const MaterialSource& materials, ObjModel* model, std::string* error);
    // Material library text into the list; false with a message when malformed.
    static bool readMaterials(const std::string& text, std::vector<ObjMaterial>* materials, std::string* error);
};

} // namespace cocos2d
