#pragma once

#include "2d/DrawNode.h"

#include "physics/PhysicsObjects.h"

#include <chipmunk/chipmunk.h>

namespace cocos2d {
namespace extension {

// A draw node that draws every shape of a physics space each frame, in the
// space's coordinates: circles as dots with a radius line, segments as thick
// lines, polygons filled with an outline. A space freed under it is dropped;
// a space made later at the same address is not drawn.
class PhysicsDebugNode : public DrawNode {
public:
    static PhysicsDebugNode* create(cpSpace* space);

    cpSpace* getSpace() const;
    void setSpace(cpSpace* space);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    static void addShape(cpShape* shape, void* node);
    void addShape(cpShape* shape);

    mutable chipmunk62::WatchedObject space_;
};

} // namespace extension
} // namespace cocos2d
