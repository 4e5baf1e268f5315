#pragma once

#include "base/Types.h"
#include "math/Vec2.h"
#include "renderer/TrianglesCommand.h"
#include "renderer/VertexTypes.h"

#include <vector>

namespace cocos2d {

class Renderer;

// Flat-coloured shapes gathered as triangles in model space (filled circles,
// thick segments, convex polygons with an outline) and handed to the
// renderer as one triangles command with the position-colour program.
// Clear, add the shapes, then submit once per frame; the triangles stay
// here until the next clear, so the frame can draw them.
class PrimitiveTriangles {
public:
    void clear();
    void addDot(const Vec2& center, float radius, const Color4B& color);
    // A segment of the given half thickness with round ends.
    void addSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color);
    // A convex polygon, filled, with an outline of the given width (0: none).
    void addPolygon(const std::vector<Vec2>& points, const Color4B& fill, float outlineWidth,
                    const Color4B& outline);
    bool empty() const { return indices_.empty(); }
    void submit(Renderer* renderer, float globalOrder, const Mat4& modelView);

private:
    unsigned short addVertex(const Vec2& point, const Color4B& color);
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);

    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<unsigned short> indices_;
    TrianglesCommand command_;
};

} // namespace cocos2d
