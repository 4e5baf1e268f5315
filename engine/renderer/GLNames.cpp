/*
 * Creates and deletes GL names while keeping a tally per kind, tied to the current context
 * generation. Every access to the tally goes through liveOf, which first drops counts from an
 * earlier context.
 */
#include "renderer/GLNames.h"

#include "renderer/GLStateCache.h"

namespace cocos2d {
namespace GL {

namespace {

constexpr size_t kindCount = 3;

struct Counts {
    unsigned int generation = 0;
    size_t live[kindCount] = {};
};

Counts counts;

size_t& liveOf(NameKind kind) {
    // The reset is lazy: 5 live textures read as 0 at the first access after the context changes.
    if (counts.generation != contextGeneration()) counts = Counts{contextGeneration(), {}};
    return counts.live[static_cast<size_t>(kind)];
}

} // namespace

GLuint makeName(NameKind kind) {
    GLuint name = 0;
    switch (kind) {
    case NameKind::TEXTURE: glGenTextures(1, &name); break;
    case NameKind::FRAMEBUFFER: glGenFramebuffers(1, &name); break;
    case NameKind::RENDERBUFFER: glGenRenderbuffers(1, &name); break;
    }
    if (name) ++liveOf(kind);
    return name;
}

void deleteName(NameKind kind, GLuint name) {
    if (!name) return;
    switch (kind) {
    case NameKind::TEXTURE: glDeleteTextures(1, &name); break;
    case NameKind::FRAMEBUFFER: glDeleteFramebuffers(1, &name); break;
    case NameKind::RENDERBUFFER: glDeleteRenderbuffers(1, &name); break;
    }
    size_t& live = liveOf(kind);
    // The test keeps the unsigned count from wrapping below zero.
    if (live > 0) --live;
}

size_t liveNames(NameKind kind) { return liveOf(kind); }

} // namespace GL
} // namespace cocos2d
