#pragma once

#include "base/Types.h"
#include "math/Vec3.h"

namespace cocos2d {

struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;
};

// A vertex of the engine's quads and triangles: position, colour, texture
// coordinates.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// A quad's four corners in the order top left, bottom left, top right,
// bottom right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

} // namespace cocos2d
