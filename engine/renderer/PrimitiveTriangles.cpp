/*
 * Breaks circles, thick segments and convex polygons into flat-coloured triangles, kept in a
 * vertex list and an index list until clear(). The shapes all end in addTriangle(), which gives
 * each triangle three vertices of its own. submit() only points the command at the two lists; the
 * copy is made inside addCommand(), so every shape has to be added before it.
 */
#include "renderer/PrimitiveTriangles.h"

#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <limits>

namespace cocos2d {

namespace {

// A dot is 24 thin triangles of 15 degrees each, 72 vertices in all.
constexpr int circleSegments = 24;

Vec2 around(const Vec2& center, float radius, float angle) {
    return Vec2(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
}

} // namespace

void PrimitiveTriangles::clear() {
    vertices_.clear();
    indices_.clear();
}

unsigned short PrimitiveTriangles::addVertex(const Vec2& point, const Color4B& color) {
    V3F_C4B_T2F vertex;
    vertex.vertices = Vec3(point.x, point.y, 0);
    vertex.colors = color;
    vertices_.push_back(vertex);
    return static_cast<unsigned short>(vertices_.size() - 1);
}

void PrimitiveTriangles::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    // Indices are 16 bits: shapes past that many vertices are left out.
    if (vertices_.size() + 3 > std::numeric_limits<unsigned short>::max()) return;
    // The room was checked for all three corners, so a triangle is kept whole or not at all: with
    // 65532 vertices stored it still fits and takes the indices 65532 to 65534.
    indices_.push_back(addVertex(a, color));
    indices_.push_back(addVertex(b, color));
    indices_.push_back(addVertex(c, color));
}

void PrimitiveTriangles::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void PrimitiveTriangles::addDot(const Vec2& center, float radius, const Color4B& color) {
    const float step = 2 * static_cast<float>(M_PI) / circleSegments;
    for (int i = 0; i < circleSegments; ++i) {
        addTriangle(center, around(center, radius, i * step), around(center, radius, (i + 1) * step), color);
    }
}

void PrimitiveTriangles::addSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color) {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length > 0) {
        // The direction turned a quarter and scaled to the radius: from (0, 0) to (10, 0) with
        // radius 2 it is (0, 2), so the quad spans y from -2 to 2. A segment of no length would
        // divide by zero here; it is drawn as its dots alone.
        const Vec2 side = Vec2(-along.y, along.x) * (radius / length);
        addQuad(from + side, from - side, to - side, to + side, color);
    }
    addDot(from, radius, color);
    addDot(to, radius, color);
}

void PrimitiveTriangles::addPolygon(const std::vector<Vec2>& points, const Color4B& fill, float outlineWidth,
                                   const Color4B& outline) {
    // A fan from the first point: five points give three triangles, fewer than three give no fill.
    for (size_t i = 2; i < points.size(); ++i) addTriangle(points[0], points[i - 1], points[i], fill);
    if (outlineWidth <= 0) return;
    for (size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last point to the first. The outline comes after the fill, so it
        // lies on top, half its width to each side of the edge.
        addSegment(points[i], points[(i + 1) % points.size()], outlineWidth / 2, outline);
    }
}

void PrimitiveTriangles::submit(Renderer* renderer, float globalOrder, const Mat4& modelView) {
    if (!renderer || empty()) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_COLOR);
    if (!state) return;
    TrianglesCommand::Triangles triangles;
    triangles.verts = vertices_.data();
    triangles.indices = indices_.data();
    triangles.vertCount = static_cast<unsigned int>(vertices_.size());
    triangles.indexCount = static_cast<unsigned int>(indices_.size());
    command_.init(globalOrder, 0, state, BlendFunc::ALPHA_NON_PREMULTIPLIED, triangles, modelView);
    renderer->addCommand(&command_);
}

} // namespace cocos2d
