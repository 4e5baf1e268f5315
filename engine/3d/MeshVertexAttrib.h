#pragma once

#include <cstdint>

namespace cocos2d {

// One attribute of a mesh's vertex layout: its component count, its GL
// component type, which attribute it feeds, and its size in bytes.
struct MeshVertexAttrib {
    int32_t size = 0;
    uint32_t type = 0;
    int32_t vertexAttrib = 0;
    int32_t attribSizeBytes = 0;
};

} // namespace cocos2d
