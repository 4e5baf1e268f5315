#pragma once

#include <chipmunk/chipmunk.h>
#include <jsapi.h>

namespace jsb::physics {

// The 273 plain functions on "cp", in their table order.
extern const JSFunctionSpec generatedFunctions[];

// A shape's destroy (the method and cp.shapeDestroy): a polygon is freed,
// and every object that stood for it stands for nothing; other shapes stay.
void destroyShape(cpShape* shape);

} // namespace jsb::physics

bool JSB_cpSpacePointQueryFirst(JSContext* cx, unsigned argc, JS::Value* vp);
