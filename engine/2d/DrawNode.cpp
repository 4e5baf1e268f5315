/*
 * Turns shapes into three vertex lists (filled triangles, lines and points) and draws each list
 * that is not empty with a render command of its own. Shapes pile up until clear(), so they are
 * given once and not every frame. draw() only queues the commands, triangles first, then lines,
 * then points, whatever order the shapes were given in; the lists are read and uploaded when the
 * commands run. All three share one vertex buffer, which is refilled for each list. A list that
 * has reached maxVertices drops further primitives silently.
 */
#include "2d/DrawNode.h"

#include "2d/ClipVerdicts.h"
#include "actions/ActionMotion.h"
#include "base/Autoreleased.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace cocos2d {

namespace {

// Each disc costs 32 triangles, so 96 vertices of the triangle list.
constexpr int discSegments = 32;
// Segments of a curve or circle are bounded, so a script's count never
// decides an allocation beyond it.
constexpr unsigned int maxSegments = 4096;

// Clamps each channel to 0..1 and rounds it to a byte: 0.5 gives 127.5, stored as 128. The negated
// test also sends NaN to 0, which lround could not convert meaningfully.
Color4B bytes(const Color4F& colour) {
    auto channel = [](float value) {
        if (!(value > 0.0f)) return uint8_t{0};
        return value >= 1.0f ? uint8_t{255} : static_cast<uint8_t>(std::lround(value * 255.0f));
    };
    return Color4B(channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
}

// At least 1, because the callers divide by the result: 0 becomes 1, and 10000 becomes 4096.
unsigned int boundedSegments(unsigned int segments) { return std::min(std::max(segments, 1u), maxSegments); }

// A point on the curve between p1 and p2, with p0 and p3 shaping the tangents there. The four
// weights add up to 1; at t = 0 only p1 counts and at t = 1 only p2, so the curve passes through
// its control points. A tension of 1 makes s zero, which leaves a straight line from p1 to p2.
Vec2 cardinalPoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * ((-t3 + (2 * t2)) - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

} // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    return autoreleasedIf(node, node->init());
}

DrawNode::~DrawNode() {
    // A buffer name means something only in the context that made it. After a context change the
    // same number may belong to another object's buffer, so it is deleted only while the
    // generation still matches.
    if (buffer_ && GL::isContextAvailable() && bufferGeneration_ == GL::contextGeneration()) {
        glDeleteBuffers(1, &buffer_);
    }
}

// ---- buffers ----

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& colour) {
    // All three vertices or none: the list stays a multiple of three, so later triangles are not
    // put together from the wrong corners.
    if (triangles_.size() + 3 > maxVertices) return;
    ClipVerdicts::forget(); // a stencil's shape may change
    for (const Vec2* point : {&a, &b, &c}) triangles_.push_back(Vertex{*point, colour, 1.0f});
}

void DrawNode::addLine(const Vec2& a, const Vec2& b, const Color4B& colour) {
    // Both ends or neither, for the same reason as in addTriangle: GL_LINES pairs the vertices by
    // position.
    if (lines_.size() + 2 > maxVertices) return;
    lines_.push_back(Vertex{a, colour, 1.0f});
    lines_.push_back(Vertex{b, colour, 1.0f});
}

// Starts from the second point, so an empty list or a single point adds nothing. With two points
// the closing line would only cover the first again, hence the test for more than two.
void DrawNode::addLineStrip(const std::vector<Vec2>& points, bool closed, const Color4B& colour) {
    for (size_t i = 1; i < points.size(); ++i) addLine(points[i - 1], points[i], colour);
    if (closed && points.size() > 2) addLine(points.back(), points.front(), colour);
}

// A fan of equal slices around the centre, each 11.25 degrees wide, whose outer corners are worked
// out from the slice's index so that neighbours meet in the same points.
void DrawNode::addDisc(const Vec2& center, float radius, const Color4B& colour) {
    const float step = 2 * static_cast<float>(M_PI) / discSegments;
    for (int i = 0; i < discSegments; ++i) {
        const Vec2 a(center.x + radius * std::cos(i * step), center.y + radius * std::sin(i * step));
        const Vec2 b(center.x + radius * std::cos((i + 1) * step), center.y + radius * std::sin((i + 1) * step));
        addTriangle(center, a, b, colour);
    }
}

void DrawNode::clear() {
    ClipVerdicts::forget();
    triangles_.clear();
    lines_.clear();
    points_.clear();
}

// ---- primitives ----

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    addDisc(position, radius, bytes(color));
}

// The size travels with the point because GL takes it as state and not from this vertex layout;
// drawBuffer groups the points by it.
void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color) {
    if (points_.size() + 1 > maxVertices) return;
    points_.push_back(Vertex{position, bytes(color), pointSize});
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color) {
    drawPoints(position, numberOfPoints, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color) {
    if (!position) return;
    for (unsigned int i = 0; i < numberOfPoints; ++i) drawPoint(position[i], pointSize, color);
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addLine(origin, destination, bytes(color));
}

// A thick line with round ends: a rectangle of two triangles between two discs. The radius is half
// the thickness. With both ends in one place there is no direction to divide by, and only the
// discs are drawn, as a dot.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Color4B colour = bytes(color);
    const Vec2 along = to - from;
    const float length = along.length();
    if (length > 0) {
        // At right angles to the line and as long as the radius: from (0,0) to (10,0) with radius
        // 2 it is (0,10) * 0.2 = (0,2), so the rectangle spans y from -2 to 2.
        const Vec2 side = Vec2(-along.y, along.x) * (radius / length);
        addTriangle(from + side, from - side, to - side, colour);
        addTriangle(from + side, to - side, to + side, colour);
    }
    addDisc(from, radius, colour);
    addDisc(to, radius, colour);
}

// Any two opposite corners will do. The four are listed in order round the edge, so (1,1) and
// (5,3) give (1,1), (5,1), (5,3), (1,3) and the outline does not cross itself.
void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color) {
    addLineStrip({p1, p2, p3, p4}, true, bytes(color));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, bytes(color));
}

void DrawNode::drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color) {
    if (!poli) return;
    addLineStrip(std::vector<Vec2>(poli, poli + numberOfPoints), closePolygon, bytes(color));
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color) {
    // Bounded before the cast, so a huge count does not turn into a negative int. A null pointer
    // is left to drawPolygon, which refuses it.
    drawPolygon(poli, static_cast<int>(std::min<unsigned int>(numberOfPoints, maxVertices)), color, 0, color);
}

// Fills with a fan from the first vertex, count - 2 triangles in all, so five vertices give three.
// The fan matches the outline when the polygon is convex; a concave one may be filled beyond its
// edges.
void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!verts || count < 3) return;
    const Color4B fill = bytes(fillColor);
    for (int i = 2; i < count; ++i) addTriangle(verts[0], verts[i - 1], verts[i], fill);
    if (!(borderWidth > 0)) return;
    // The width is passed as the segment's radius, so the border reaches that far to either side
    // of the edge. The modulo joins the last vertex to the first. Coming after the fill in the
    // same list, the border is drawn over it.
    for (int i = 0; i < count; ++i) drawSegment(verts[i], verts[(i + 1) % count], borderWidth, borderColor);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color) {
    segments = boundedSegments(segments);
    const float step = 2 * static_cast<float>(M_PI) / segments;
    std::vector<Vec2> points;
    // One point more than there are segments: the last repeats the first and closes the ring, so
    // the strip is passed as open. Four segments give five points and four lines. The centre, when
    // wanted, follows that last point, which draws the radius at the starting angle.
    for (unsigned int i = 0; i <= segments; ++i) {
        const float a = i * step + angle;
        points.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    if (drawLineToCenter) points.push_back(center);
    addLineStrip(points, false, bytes(color));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
    segments = boundedSegments(segments);
    const float step = 2 * static_cast<float>(M_PI) / segments;
    std::vector<Vec2> points;
    // Stops before the repeated point, unlike the outline, since a filled polygon closes itself.
    // One or two segments leave too few vertices, and drawPolygon then draws nothing.
    for (unsigned int i = 0; i < segments; ++i) {
        const float a = i * step + angle;
        points.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    drawPolygon(points.data(), static_cast<int>(points.size()), color, 0, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                              unsigned int segments, const Color4F& color) {
    segments = boundedSegments(segments);
    std::vector<Vec2> points;
    // Both ends are included, so the curve starts exactly at the origin and ends exactly at the
    // destination. Halfway, the weights are 1/4, 1/2 and 1/4: (0,0), control (10,20) and (20,0)
    // give (10,10).
    for (unsigned int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float u = 1 - t;
        points.emplace_back(u * u * origin.x + 2 * u * t * control.x + t * t * destination.x,
                            u * u * origin.y + 2 * u * t * control.y + t * t * destination.y);
    }
    addLineStrip(points, false, bytes(color));
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                               const Vec2& destination, unsigned int segments, const Color4F& color) {
    segments = boundedSegments(segments);
    std::vector<Vec2> points;
    for (unsigned int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float u = 1 - t;
        // The four weights add up to 1; halfway they are 1/8, 3/8, 3/8 and 1/8.
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        points.emplace_back(a * origin.x + b * control1.x + c * control2.x + d * destination.x,
                            a * origin.y + b * control1.y + c * control2.y + d * destination.y);
    }
    addLineStrip(points, false, bytes(color));
}

void DrawNode::drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color) {
    if (!config || config->count() == 0) return;
    segments = boundedSegments(segments);
    const size_t count = config->count();
    // The share of the whole curve that one span between neighbouring points takes: five points
    // make four spans of 0.25 each. A single point counts as one span, which avoids a division by
    // zero.
    const float deltaT = 1.0f / static_cast<float>(count - (count > 1 ? 1 : 0));
    // Indices outside the list give the nearest end point, because the first and last spans lack a
    // neighbour on one side.
    auto at = [&](long index) {
        return config->getControlPointAtIndex(static_cast<size_t>(std::clamp<long>(index, 0, long(count) - 1)));
    };
    std::vector<Vec2> points;
    for (unsigned int i = 0; i <= segments; ++i) {
        const float dt = static_cast<float>(i) / segments;
        long p = 0;
        float lt = 0;
        // The end is handled apart: every index from the last point on clamps to it, so the curve
        // finishes exactly there.
        if (dt >= 1.0f) {
            p = long(count) - 1;
            lt = 1;
        } else {
            // The span and the place within it: with spans of 0.25, dt = 0.6 gives p = 2 and lt =
            // (0.6 - 0.5) / 0.25 = 0.4, between the points at indices 2 and 3.
            p = static_cast<long>(dt / deltaT);
            lt = (dt - deltaT * p) / deltaT;
        }
        points.push_back(cardinalPoint(at(p - 1), at(p), at(p + 1), at(p + 2), tension, lt));
    }
    addLineStrip(points, false, bytes(color));
}

void DrawNode::drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color) {
    drawCardinalSpline(points, 0.5f, segments, color);
}

// ---- drawing ----

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Kept in the node because the commands run after this call has returned. They also hold a
    // bare pointer to the node, which must therefore outlive them.
    transform_ = transform;
    const auto queue = [&](CustomCommand& command, const std::vector<Vertex>& buffer,
                           void (DrawNode::*member)(const Mat4&, uint32_t)) {
        if (buffer.empty()) return;
        command.init(getGlobalZOrder());
        command.func = [this, member, flags]() { (this->*member)(transform_, flags); };
        renderer->addCommand(&command);
    };
    queue(trianglesCommand_, triangles_, &DrawNode::onDraw);
    queue(linesCommand_, lines_, &DrawNode::onDrawGLLine);
    queue(pointsCommand_, points_, &DrawNode::onDrawGLPoint);
}

void DrawNode::onDraw(const Mat4& transform, uint32_t) { drawBuffer(triangles_, GL_TRIANGLES, transform); }

void DrawNode::onDrawGLLine(const Mat4& transform, uint32_t) { drawBuffer(lines_, GL_LINES, transform); }

void DrawNode::onDrawGLPoint(const Mat4& transform, uint32_t) { drawBuffer(points_, GL_POINTS, transform); }

void DrawNode::drawBuffer(const std::vector<Vertex>& buffer, GLenum mode, const Mat4& transform) {
    if (buffer.empty() || !GL::isContextAvailable()) return;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_COLOR);
    if (!state) return;
    // The old name is dropped without being deleted, as its buffer belonged to the earlier
    // context; a new one is made below.
    if (bufferGeneration_ != GL::contextGeneration()) {
        buffer_ = 0; // made in an earlier context
        bufferGeneration_ = GL::contextGeneration();
    }
    if (!buffer_) glGenBuffers(1, &buffer_);
    state->applyGLProgram(transform);
    state->applyUniforms();
    GL::blendFunc(blendFunc_.src, blendFunc_.dst);
    GL::bindVertexBuffer(buffer_);
    // The whole list is uploaded at every draw, so shapes added or cleared since the last one need
    // no separate mark.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * buffer.size()), buffer.data(),
                 GL_STREAM_DRAW);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR);
    // The offsets count from the start of the buffer bound above, so the binding has to come
    // first. GL_TRUE for the colour maps its bytes from 0..255 to 0..1.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<GLvoid*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<GLvoid*>(offsetof(Vertex, colour)));
    if (mode == GL_POINTS) {
        // One draw per run of points of one size.
        size_t start = 0;
        // Only neighbours are joined, which keeps the points in the order given: sizes 4, 4, 8
        // take two draws, and sizes that alternate take one per point.
        while (start < buffer.size()) {
            size_t end = start + 1;
            while (end < buffer.size() && buffer[end].size == buffer[start].size) ++end;
            // GL rejects a size of zero or less, so anything under 1 is drawn at 1.
            glPointSize(std::max(buffer[start].size, 1.0f));
            glDrawArrays(GL_POINTS, static_cast<GLint>(start), static_cast<GLsizei>(end - start));
            start = end;
        }
        // Back to GL's default, so the last run's size does not carry over to points drawn by
        // others.
        glPointSize(1.0f);
    } else {
        glDrawArrays(mode, 0, static_cast<GLsizei>(buffer.size()));
    }
    GL::bindVertexBuffer(0);
}

} // namespace cocos2d
