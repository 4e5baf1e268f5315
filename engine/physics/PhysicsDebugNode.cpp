/*
 * Rebuilds the debug drawing of a physics space from nothing on each draw call. The draw checks
 * that the watched space is still live, then has Chipmunk hand each shape to a callback that leads
 * back to the node. The shape's registered kind picks the geometry, which is placed through its
 * body's transform and added to the buffer that DrawNode then renders.
 */
#include "physics/PhysicsDebugNode.h"

#include "base/Autoreleased.h"
#include "physics/Chipmunk62.h"

#include <vector>

namespace cocos2d {
namespace extension {

namespace c62 = chipmunk62;

namespace {

const Color4F shapeFill(1, 0, 0, 1);
const Color4F shapeOutline(0, 0, 1, 1);
constexpr float outlineWidth = 2.0f;

Vec2 vec(cpVect v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }

} // namespace

PhysicsDebugNode* PhysicsDebugNode::create(cpSpace* space) {
    auto* node = new PhysicsDebugNode();
    node->setSpace(space);
    return autoreleasedIf(node, node->init());
}

cpSpace* PhysicsDebugNode::getSpace() const {
    // Forgets a dead space for good, even from this const getter, which is why the field is
    // mutable.
    if (space_.handle && !c62::isStillLive(space_, c62::Kind::Space)) space_ = {};
    return static_cast<cpSpace*>(space_.handle);
}

void PhysicsDebugNode::setSpace(cpSpace* space) { space_ = c62::watch(space, c62::Kind::Space); }

void PhysicsDebugNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Clearing comes before the space check, so shapes of a space that has gone do not linger in
    // the buffer.
    clear();
    cpSpace* space = getSpace();
    if (!space) return;
    c62::cpSpaceEachShape(space, &PhysicsDebugNode::addShape, this);
    DrawNode::draw(renderer, transform, flags);
}

// The context pointer is the node that draw passed as this.
void PhysicsDebugNode::addShape(cpShape* shape, void* node) { static_cast<PhysicsDebugNode*>(node)->addShape(shape); }

void PhysicsDebugNode::addShape(cpShape* shape) {
    const c62::LiveObject* live = c62::liveObject(shape);
    // Without a live record there is no kind to choose a cast by, so the shape is skipped.
    if (!live) return;
    cpBody* body = c62::cpShapeGetBody(shape);
    if (live->kind == c62::Kind::CircleShape) {
        auto* circle = reinterpret_cast<cpCircleShape*>(shape);
        const Vec2 center = vec(c62::cpBodyLocal2World(body, c62::cpCircleShapeGetOffset(circle)));
        const float radius = static_cast<float>(c62::cpCircleShapeGetRadius(circle));
        drawDot(center, radius, shapeFill);
        const cpVect rot = c62::cpBodyGetRot(body);
        // The body's rotation is a unit vector, so the line shows its angle: centre (50, 50),
        // radius 10 and rotation (0, 1) end it at (50, 60).
        const Vec2 edge = center + Vec2(static_cast<float>(rot.x), static_cast<float>(rot.y)) * radius;
        drawSegment(center, edge, outlineWidth / 2, shapeOutline);
    } else if (live->kind == c62::Kind::SegmentShape) {
        auto* segment = reinterpret_cast<cpSegmentShape*>(shape);
        const float radius = static_cast<float>(c62::cpSegmentShapeGetRadius(segment));
        // The thickness is a half-width of at least 1: radius 0 is drawn as 1, radius 5 as 5.
        drawSegment(vec(c62::cpBodyLocal2World(body, c62::cpSegmentShapeGetA(segment))),
                    vec(c62::cpBodyLocal2World(body, c62::cpSegmentShapeGetB(segment))),
                    radius > outlineWidth / 2 ? radius : outlineWidth / 2, shapeOutline);
    } else if (live->kind == c62::Kind::PolyShape) {
        auto* polygon = reinterpret_cast<cpPolyShape*>(shape);
        std::vector<Vec2> points;
        const int count = c62::cpPolyShapeGetNumVerts(polygon);
        for (int i = 0; i < count; ++i) {
            points.push_back(vec(c62::cpBodyLocal2World(body, c62::cpPolyShapeGetVert(polygon, i))));
        }
        drawPolygon(points.data(), static_cast<int>(points.size()), shapeFill, outlineWidth / 2, shapeOutline);
    }
}

} // namespace extension
} // namespace cocos2d
