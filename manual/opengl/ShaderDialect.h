#pragma once

// Script shaders are written for OpenGL ES 2.0 drivers (and Windows drivers
// that took ES precision qualifiers in desktop GLSL). Mesa compiles a
// source without a #version directive as desktop GLSL 1.10 and refuses
// those qualifiers, but accepts the same source as GLSL ES 1.00. So:
//
// - a source without #version that fails to compile is compiled once more
//   as GLSL ES 1.00 ("#version 100" put in front); if that fails too, the
//   script's own source is compiled again, so its log and source are the
//   script's;
// - Mesa links no program whose shaders mix GLSL ES and desktop GLSL: a
//   link that fails while some of the program's unversioned shaders went
//   to GLSL ES and others stayed desktop GLSL compiles the desktop ones as
//   GLSL ES too and links again; if that fails, those shaders get their
//   own sources back and the program is linked once more, so its log tells
//   of the shaders as they were.
//
// Both need a current GL context.

#include <epoxy/gl.h>

namespace jsb::gl {

void compileScriptShader(GLuint shader);
void linkScriptProgram(GLuint program);

} // namespace jsb::gl
