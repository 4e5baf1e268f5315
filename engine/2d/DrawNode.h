#pragma once

#include "2d/Node.h"
#include "base/Types.h"
#include "renderer/CustomCommand.h"

#include <epoxy/gl.h>

#include <vector>

namespace cocos2d {

class PointArray;

// Collects primitives in the node's space, each in a colour of its own, and
// draws them with the node's transform and blend function: filled shapes as
// triangles, outlines and curves as GL lines, points as GL points. The
// buffers hold what was added until clear().
class DrawNode : public Node {
public:
    // A vertex of the buffers: position, colour, and the point size of a
    // point (unused by triangles and lines).
    struct Vertex {
        Vec2 position;
        Color4B colour;
        float size = 1.0f;
    };

    static DrawNode* create();
    ~DrawNode() override;

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawPoint(const Vec2& position, float pointSize, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A line of thickness 2 * radius with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    // Filled (a fan from the first point) with a border line of the width
    // (none at 0). Fewer than three points fill nothing.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments,
                        const Color4F& color);
    void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                         unsigned int segments, const Color4F& color);
    void drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color);
    void drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color);

    void clear();
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }

    // Draw the triangles, the lines or the points now, under the matrix.
    void onDraw(const Mat4& transform, uint32_t flags);
    void onDrawGLLine(const Mat4& transform, uint32_t flags);
    void onDrawGLPoint(const Mat4& transform, uint32_t flags);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    const std::vector<Vertex>& getTriangles() const { return triangles_; }
    const std::vector<Vertex>& getLines() const { return lines_; }
    const std::vector<Vertex>& getPoints() const { return points_; }

    // Vertices a buffer holds at most; shapes past it are left out.
    static constexpr size_t maxVertices = 1 << 20;

protected:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& colour);
    void addLine(const Vec2& a, const Vec2& b, const Color4B& colour);
    void addLineStrip(const std::vector<Vec2>& points, bool closed, const Color4B& colour);
    void addDisc(const Vec2& center, float radius, const Color4B& colour);

private:
    void drawBuffer(const std::vector<Vertex>& buffer, GLenum mode, const Mat4& transform);

    std::vector<Vertex> triangles_;
    std::vector<Vertex> lines_;
    std::vector<Vertex> points_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    CustomCommand trianglesCommand_;
    CustomCommand linesCommand_;
    CustomCommand pointsCommand_;
    Mat4 transform_;
    GLuint buffer_ = 0;
    unsigned int bufferGeneration_ = 0;
};

} // namespace cocos2d
