/*
 * Builds an offscreen framebuffer from a colour attachment and a combined depth and stencil
 * renderbuffer, and switches drawing to it and back. A successful create() comes first; begin()
 * then binds the framebuffer and hands back the earlier binding, which the caller gives to
 * restore(). The object keeps no record of that binding.
 */
#include "renderer/FrameBuffer.h"

#include "renderer/GLNames.h"

namespace cocos2d {

bool FrameBuffer::create(int width, int height, GLuint colourTexture) {
    release();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    framebuffer_ = GL::makeName(GL::NameKind::FRAMEBUFFER);
    depthStencil_ = GL::makeName(GL::NameKind::RENDERBUFFER);
    // With a caller's texture colour_ stays 0, so release() has no colour buffer of its own to
    // delete and never touches the texture.
    if (!colourTexture) {
        colour_ = GL::makeName(GL::NameKind::RENDERBUFFER);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (colourTexture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Rebinds the earlier framebuffer before the completeness result is acted on, so success and
    // failure both leave through it.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        release();
        return false;
    }
    // Recorded only on success; after a failure the size stays 0 by 0, as release() left it.
    width_ = width;
    height_ = height;
    return true;
}

void FrameBuffer::release() {
    GL::deleteName(GL::NameKind::FRAMEBUFFER, framebuffer_);
    GL::deleteName(GL::NameKind::RENDERBUFFER, colour_);
    GL::deleteName(GL::NameKind::RENDERBUFFER, depthStencil_);
    framebuffer_ = colour_ = depthStencil_ = 0;
    width_ = height_ = 0;
}

void FrameBuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

GLuint FrameBuffer::begin() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    bind();
    return static_cast<GLuint>(previous);
}

void FrameBuffer::restore(GLuint previous) { glBindFramebuffer(GL_FRAMEBUFFER, previous); }

} // namespace cocos2d
