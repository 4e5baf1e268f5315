/*
 * Mirrors GL state in one record: a setter whose value matches the mirror returns without a GL
 * call, otherwise it updates both. Without a context the setters change nothing. Invalidating only
 * raises a flag, which the next program, texture, blend, attribute or buffer call acts on before
 * it compares. Deleting a texture first consults the queued-texture check; names still needed wait
 * in a list until releaseKeptTextures tries them again.
 */
#include "renderer/GLStateCache.h"

#include "renderer/GLNames.h"

#include <utility>
#include <vector>

namespace cocos2d {
namespace GL {

namespace {

constexpr int MAX_VERTEX_ATTRIBS = 16;

struct CachedState {
    bool contextAvailable = false;
    // The largest GLuint marks an unknown value, so the first real request differs from it and
    // reaches GL. 0 could not serve: it is a valid argument for the program, unit, texture and
    // buffer calls.
    GLuint program = static_cast<GLuint>(-1);
    GLuint activeUnit = static_cast<GLuint>(-1);
    GLuint textures[MAX_TEXTURE_UNITS];
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
    // Needed because the default factors above are real ones: a first request for GL_ONE, GL_ZERO
    // would otherwise match and be skipped.
    bool blendKnown = false;
    uint32_t attributes = 0;
    bool attributesKnown = false;
    GLuint vertexBuffer = static_cast<GLuint>(-1);
    // -1 unknown, else 0 or 1; the cull face 0 when unknown.
    int depthTest = -1;
    int depthWrite = -1;
    int culling = -1;
    GLenum cullFace = 0;

    CachedState() { forgetTextures(); }
    void forgetTextures() {
        for (GLuint& texture : textures) texture = static_cast<GLuint>(-1);
    }
};

CachedState state;
unsigned int generation = 0;
std::function<bool(GLuint)> queuedTextureCheck;
std::vector<GLuint> keptTextures;
// Set by invalidateStateCache: the cache is emptied when next used, so
// that code calling GL around it often (script GL calls) pays one store.
bool cacheIsStale = false;

void forgetIfStale() {
    if (!cacheIsStale) return;
    cacheIsStale = false;
    // Whether a context exists is not part of what is forgotten. If the reset cleared it, the
    // setters would return early from then on.
    const bool available = state.contextAvailable;
    state = CachedState();
    state.contextAvailable = available;
}

void activateUnit(GLuint unit) {
    if (state.activeUnit == unit) return;
    state.activeUnit = unit;
    glActiveTexture(GL_TEXTURE0 + unit);
}

} // namespace

void setContextAvailable(bool available) {
    if (available) ++generation;
    // The names are dropped without a GL delete, since in a new context the same numbers may name
    // other textures.
    keptTextures.clear();
    state.contextAvailable = available;
    invalidateStateCache();
}

bool isContextAvailable() { return state.contextAvailable; }

unsigned int contextGeneration() { return generation; }

void invalidateStateCache() { cacheIsStale = true; }

void useProgram(GLuint program) {
    forgetIfStale();
    if (!state.contextAvailable || program == state.program) return;
    state.program = program;
    glUseProgram(program);
}

void deleteProgram(GLuint program) {
    forgetIfStale();
    if (!state.contextAvailable) return;
    // GL may hand the deleted name out again, and useProgram would skip the new program if the old
    // one were still remembered.
    if (program == state.program) state.program = static_cast<GLuint>(-1);
    glDeleteProgram(program);
}

void bindTexture2D(GLuint texture) { bindTexture2DN(0, texture); }

void bindTexture2DN(GLuint unit, GLuint texture) {
    forgetIfStale();
    // On a match the active unit stays as it was, so this call does not guarantee that the unit is
    // the active one afterwards.
    if (!state.contextAvailable || unit >= MAX_TEXTURE_UNITS || state.textures[unit] == texture) return;
    state.textures[unit] = texture;
    // glBindTexture acts on the active unit, so the switch has to come first.
    activateUnit(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void deleteTexture(GLuint texture) {
    forgetIfStale();
    if (!state.contextAvailable) return;
    if (queuedTextureCheck && queuedTextureCheck(texture)) {
        keptTextures.push_back(texture);
        return;
    }
    // One texture may be bound on several units, and a reused name must not match on one of them.
    for (GLuint& bound : state.textures) {
        if (bound == texture) bound = static_cast<GLuint>(-1);
    }
    deleteName(NameKind::TEXTURE, texture);
}

void setQueuedTextureCheck(std::function<bool(GLuint)> bindsTexture) { queuedTextureCheck = std::move(bindsTexture); }

void releaseKeptTextures() {
    std::vector<GLuint> names;
    // The list is emptied before the loop because deleteTexture may push a name that is still
    // queued back onto it, which would invalidate an iteration over it.
    names.swap(keptTextures);
    for (GLuint name : names) deleteTexture(name);
}

size_t keptTextureCount() { return keptTextures.size(); }

void blendFunc(GLenum source, GLenum destination) {
    forgetIfStale();
    if (!state.contextAvailable) return;
    if (state.blendKnown && source == state.blendSource && destination == state.blendDestination) return;
    state.blendKnown = true;
    state.blendSource = source;
    state.blendDestination = destination;
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
}

void depthTest(bool enabled) {
    // The unknown value -1 equals neither 0 nor 1, so the first call goes through either way.
    if (!state.contextAvailable || state.depthTest == static_cast<int>(enabled)) return;
    state.depthTest = enabled;
    if (enabled) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

bool isDepthTestEnabled() { return state.depthTest == 1; }

void depthWrite(bool enabled) {
    if (!state.contextAvailable || state.depthWrite == static_cast<int>(enabled)) return;
    state.depthWrite = enabled;
    glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

void cullFace(bool enabled, GLenum face) {
    if (!state.contextAvailable) return;
    if (state.culling != static_cast<int>(enabled)) {
        state.culling = enabled;
        if (enabled) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    // The face is set only while culling is on. Turning culling off keeps the remembered face, so
    // turning it on again with the same face needs only glEnable.
    if (enabled && state.cullFace != face) {
        state.cullFace = face;
        glCullFace(face);
    }
}

void enableVertexAttribs(uint32_t flags) {
    forgetIfStale();
    if (!state.contextAvailable) return;
    for (int index = 0; index < MAX_VERTEX_ATTRIBS; ++index) {
        const uint32_t bit = 1u << index;
        const bool wanted = (flags & bit) != 0;
        // Going from flags 3 to 5 leaves index 0 alone, disables 1 and enables 2. While the set is
        // unknown, each of the 16 indices is set explicitly.
        if (state.attributesKnown && wanted == ((state.attributes & bit) != 0)) continue;
        if (wanted) {
            glEnableVertexAttribArray(static_cast<GLuint>(index));
        } else {
            glDisableVertexAttribArray(static_cast<GLuint>(index));
        }
    }
    state.attributes = flags;
    state.attributesKnown = true;
}

void bindVertexBuffer(GLuint buffer) {
    forgetIfStale();
    if (!state.contextAvailable || buffer == state.vertexBuffer) return;
    state.vertexBuffer = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

} // namespace GL
} // namespace cocos2d
