#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace cocos2d {
namespace GL {

// The textures, framebuffers and renderbuffers that the engine's wrappers
// (Texture2D, FrameBuffer, the lent pass targets) make go through here,
// which counts those made in the present context and not deleted yet: a
// test sees an owner's GL objects go with it. A new context starts the
// counts again (the old names are forgotten with it). Main thread, with a
// current context.
enum class NameKind { TEXTURE, FRAMEBUFFER, RENDERBUFFER };

GLuint makeName(NameKind kind);
void deleteName(NameKind kind, GLuint name);
size_t liveNames(NameKind kind);

} // namespace GL
} // namespace cocos2d
