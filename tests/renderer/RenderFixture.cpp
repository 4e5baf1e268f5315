/*
 * Gives each test a director with a 64 x 64 headless view, and supplies a quad node and a white
 * texture to draw with. A visited quad queues its own command in the renderer, and the pixels
 * appear when the frame is drawn.
 */
#include "RenderFixture.h"

#include "2d/Scene.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <cstdlib>

using namespace cocos2d;

void RenderFixture::SetUp() {
    setenv("ENGINE_HEADLESS", "1", 1);
    openView(64, 64);
}

void RenderFixture::TearDown() {
    Director::destroyInstance();
    // Both pointers would dangle once the director is gone, so they are cleared.
    director = nullptr;
    view = nullptr;
}

void RenderFixture::openView(float width, float height) {
    director = Director::getInstance();
    view = GLViewImpl::createWithRect("test", Rect(0, 0, width, height));
    director->setOpenGLView(view);
    ASSERT_TRUE(view->hasGLContext()) << "no offscreen GL context on this machine";
}

void RenderFixture::drawFrame() { director->drawScene(); }

// Corners are in the node's own space with y up, while texture v runs from 0 at the top to 1 at
// the bottom. The node is autoreleased: add it to a parent or retain it.
ColourQuad* ColourQuad::create(const Rect& rect, const Color4B& colour, const BlendFunc& blend, GLuint texture) {
    auto* node = new ColourQuad();
    node->autorelease();
    node->setPosition(rect.origin);
    node->setContentSize(rect.size);
    node->blend_ = blend;
    node->texture = texture;
    const float w = rect.size.width;
    const float h = rect.size.height;
    node->quad_.tl = {Vec3(0, h, 0), colour, {0, 0}};
    node->quad_.bl = {Vec3(0, 0, 0), colour, {0, 1}};
    node->quad_.tr = {Vec3(w, h, 0), colour, {1, 0}};
    node->quad_.br = {Vec3(w, 0, 0), colour, {1, 1}};
    return node;
}

void ColourQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    GLProgramState* drawnWith =
        state ? state : GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    // The renderer is handed a pointer to this member, so the node must live until the draw runs.
    command_.init(getGlobalZOrder(), texture ? texture : whiteTexture(), drawnWith, blend_, &quad_, 1, transform);
    renderer->addCommand(&command_);
}

GLuint whiteTexture() {
    static Texture2D* texture = nullptr;
    static unsigned int generation = 0;
    // The texture outlives single tests but a GL name does not outlive its context, so a new
    // context generation calls for a new texture.
    if (!texture || generation != GL::contextGeneration()) {
        if (texture) texture->release();
        texture = new Texture2D();
        const uint8_t white[4] = {255, 255, 255, 255};
        texture->initWithData(white, sizeof white, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1));
        generation = GL::contextGeneration();
    }
    return texture->getName();
}
