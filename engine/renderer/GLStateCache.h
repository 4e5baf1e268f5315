#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace cocos2d {

// The vertex attributes the engine's programs use, by index, and their bits
// in an attribute set.
enum {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1 << 2,
    VERTEX_ATTRIB_FLAG_NORMAL = 1 << 3,
    VERTEX_ATTRIB_FLAG_BLEND_WEIGHT = 1 << 4,
    VERTEX_ATTRIB_FLAG_BLEND_INDEX = 1 << 5,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX =
        VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD,
};

// The one cache of the GL state the engine sets: the program in use, the
// textures bound per unit, the blend function, the depth test and writes,
// culling and the enabled vertex attributes. Every engine draw goes through it, so unchanged state is not
// set again. GL calls are made only while a context is current.
namespace GL {

constexpr int MAX_TEXTURE_UNITS = 16;

// Whether a GL context is current; the views say so when they make one.
void setContextAvailable(bool available);
bool isContextAvailable();
// Counts the contexts made: GL objects are deleted only in the context
// (generation) they were made in; older names are forgotten.
unsigned int contextGeneration();

// Forgets the cached state (a new context, or GL state set around the cache).
void invalidateStateCache();

void useProgram(GLuint program);
void deleteProgram(GLuint program);
void bindTexture2D(GLuint texture);
void bindTexture2DN(GLuint unit, GLuint texture);
void deleteTexture(GLuint texture);
// Deleting a texture that a queued draw still binds waits: deleteTexture asks
// the check (the renderer's) about each name and keeps those it binds
// (neither deleted nor handed out again) until releaseKeptTextures(), which
// the renderer calls once its queues have been rendered or dropped. A new
// context forgets the names kept in the old one.
void setQueuedTextureCheck(std::function<bool(GLuint)> bindsTexture);
void releaseKeptTextures();
// How many names deleteTexture keeps now.
size_t keptTextureCount();
// GL_ONE, GL_ZERO turns blending off.
void blendFunc(GLenum source, GLenum destination);
void depthTest(bool enabled);
bool isDepthTestEnabled();
void depthWrite(bool enabled);
// Culling on (of the face given: GL_BACK, GL_FRONT) or off.
void cullFace(bool enabled, GLenum face);
// Enables exactly the attributes whose bits are set.
void enableVertexAttribs(uint32_t flags);
void bindVertexBuffer(GLuint buffer);

} // namespace GL
} // namespace cocos2d
