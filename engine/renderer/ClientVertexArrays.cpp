/*
 * Walks the context's vertex attributes and switches off those that are enabled with no buffer
 * bound, leaving arrays backed by buffers as they are.
 */
#include "renderer/ClientVertexArrays.h"

#include "renderer/GLStateCache.h"

#include <epoxy/gl.h>

namespace cocos2d {
namespace GL {

namespace {

GLuint vertexAttributeCount() {
    // Stays 0 if the query writes nothing, and then no attribute is visited.
    GLint count = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
    return count > 0 ? static_cast<GLuint>(count) : 0;
}

bool readsClientMemory(GLuint index) {
    GLint enabled = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    if (!enabled) return false;
    GLint buffer = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    return buffer == 0;
}

} // namespace

void disableClientVertexArrays() {
    if (!isContextAvailable()) return;
    const GLuint count = vertexAttributeCount();
    bool disabled = false;
    for (GLuint index = 0; index < count; ++index) {
        if (!readsClientMemory(index)) continue;
        glDisableVertexAttribArray(index);
        disabled = true;
    }
    // The arrays were disabled by direct GL calls, which the state cache did not see.
    if (disabled) invalidateStateCache();
}

} // namespace GL
} // namespace cocos2d
