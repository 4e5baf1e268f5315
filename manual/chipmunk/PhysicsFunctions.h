#pragma once

#include <jsapi.h>

namespace jsb::physics {

// The 273 plain functions on "cp", in their table order.
extern const JSFunctionSpec generatedFunctions[];

} // namespace jsb::physics

bool JSB_cpSpacePointQueryFirst(JSContext* cx, unsigned argc, JS::Value* vp);
