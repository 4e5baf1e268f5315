#pragma once

#include <jsapi.h>

// The hand-written shader and texture natives: "create", "createWithString",
// "getProgram" and "setUniformLocationF32" of "GLProgram", "setUniformVec4"
// and "setVertexAttribPointer" of "GLProgramState", "setTexParameters" of
// "Texture2D" (once that class is published) and "cc.glEnableVertexAttribs".
void registerShaderNatives(JSContext* cx, JS::HandleObject ns);
