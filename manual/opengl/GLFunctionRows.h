#pragma once

#include "opengl/GLShapes.h"

#include <cstddef>

namespace jsb::gl {

// The 107 plain "gl" functions (jsb_opengl_functions.cpp), in their order.
extern const FunctionRow generatedFunctionRows[];
extern const size_t generatedFunctionCount;

// The 20 hand-written ones (jsb_opengl_manual.cpp); the first leads the
// registration.
extern const FunctionRow handWrittenFunctionRows[];
extern const size_t handWrittenFunctionCount;

} // namespace jsb::gl
