#include "physics/PhysicsDebugNode.h"

#include "base/Autoreleased.h"
#include "physics/Chipmunk62.h"

#include <vector>

namespace cocos2d {
namespace extension {

namespace c62 = chipmunk62;

namespace {

const Color4B shapeFill(255, 0, 0, 255);
const Color4B shapeOutline(0, 0, 255, 255);
constexpr float outlineWidth = 2.0f;

Vec2 vec(cpVect v) { return Vec2(static_cast<float>(v.x), static_cast<float>(v.y)); }

} // namespace

PhysicsDebugNode* PhysicsDebugNode::create(cpSpace* space) {
    auto* node = new PhysicsDebugNode();
    node->setSpace(space);
    return autoreleasedIf(node, node->init());
}

cpSpace* PhysicsDebugNode::getSpace() const {
    if (space_ && !c62::isLiveKind(space_, c62::Kind::Space)) space_ = nullptr;
    return space_;
}

void PhysicsDebugNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    primitives_.clear();
    cpSpace* space = getSpace();
    if (!space) return;
    c62::cpSpaceEachShape(space, &PhysicsDebugNode::addShape, this);
    primitives_.submit(renderer, getGlobalZOrder(), transform);
}

void PhysicsDebugNode::addShape(cpShape* shape, void* node) { static_cast<PhysicsDebugNode*>(node)->addShape(shape); }

void PhysicsDebugNode::addShape(cpShape* shape) {
    const c62::LiveObject* live = c62::liveObject(shape);
    if (!live) return;
    cpBody* body = c62::cpShapeGetBody(shape);
    if (live->kind == c62::Kind::CircleShape) {
        auto* circle = reinterpret_cast<cpCircleShape*>(shape);
        const Vec2 center = vec(c62::cpBodyLocal2World(body, c62::cpCircleShapeGetOffset(circle)));
        const float radius = static_cast<float>(c62::cpCircleShapeGetRadius(circle));
        primitives_.addDot(center, radius, shapeFill);
        const cpVect rot = c62::cpBodyGetRot(body);
        const Vec2 edge = center + Vec2(static_cast<float>(rot.x), static_cast<float>(rot.y)) * radius;
        primitives_.addSegment(center, edge, outlineWidth / 2, shapeOutline);
    } else if (live->kind == c62::Kind::SegmentShape) {
        auto* segment = reinterpret_cast<cpSegmentShape*>(shape);
        const float radius = static_cast<float>(c62::cpSegmentShapeGetRadius(segment));
        primitives_.addSegment(vec(c62::cpBodyLocal2World(body, c62::cpSegmentShapeGetA(segment))),
                               vec(c62::cpBodyLocal2World(body, c62::cpSegmentShapeGetB(segment))),
                               radius > outlineWidth / 2 ? radius : outlineWidth / 2, shapeOutline);
    } else if (live->kind == c62::Kind::PolyShape) {
        auto* polygon = reinterpret_cast<cpPolyShape*>(shape);
        std::vector<Vec2> points;
        const int count = c62::cpPolyShapeGetNumVerts(polygon);
        for (int i = 0; i < count; ++i) {
            points.push_back(vec(c62::cpBodyLocal2World(body, c62::cpPolyShapeGetVert(polygon, i))));
        }
        primitives_.addPolygon(points, shapeFill, outlineWidth, shapeOutline);
    }
}

} // namespace extension
} // namespace cocos2d
