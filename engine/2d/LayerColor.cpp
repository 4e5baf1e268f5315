/*
 * Fills a layer's rectangle with colour through a custom render command. The init overloads all
 * end in the one taking a width and height, which stores the colour in the node's own colour and
 * opacity. Draw only queues a command; drawRectangle runs when the renderer executes it, and asks
 * cornerColors for the four colours, the hook through which a subclass changes the fill.
 */
#include "2d/LayerColor.h"

#include "2d/CreateInitialised.h"
#include "app/Director.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

LayerColor* LayerColor::create() { return createInitialised<LayerColor>(&LayerColor::init); }

LayerColor* LayerColor::create(const Color4B& color) {
    return createInitialised<LayerColor>(static_cast<bool (LayerColor::*)(const Color4B&)>(&LayerColor::initWithColor),
                                         color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createInitialised<LayerColor>(
        static_cast<bool (LayerColor::*)(const Color4B&, float, float)>(&LayerColor::initWithColor), color, width,
        height);
}

bool LayerColor::init() {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would be virtual and lead back into this method
    // without end.
    if (!Layer::init()) return false;
    blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::cornerColors(Color4F corners[4]) const {
    const Color3B& color = getDisplayedColor();
    const Color4F fill(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, getDisplayedOpacity() / 255.0f);
    for (int i = 0; i < 4; ++i) corners[i] = fill;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer) return;
    command_.init(getGlobalZOrder());
    // The transform is captured by value because the reference may be gone when the command runs.
    // The layer is captured by pointer, so it must still exist then; its size, colours and blend
    // function are read at that time.
    command_.func = [this, transform] { drawRectangle(transform); };
    renderer->addCommand(&command_);
}

void LayerColor::drawRectangle(const Mat4& modelView) {
    GLProgram* program = getGLProgram();
    // A program set on the node wins; otherwise the built-in position and colour program is used.
    if (!program) program = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_COLOR)->getGLProgram();
    if (!program) return;
    const Size& size = getContentSize();
    // Bottom left, bottom right, top left, top right: the order of cornerColors, and the one in
    // which a strip of four vertices covers the rectangle with two triangles.
    const GLfloat vertices[] = {0, 0, size.width, 0, 0, size.height, size.width, size.height};
    Color4F colors[4];
    cornerColors(colors);
    program->use();
    program->setUniformsForBuiltins(modelView);
    GL::blendFunc(blendFunc_.src, blendFunc_.dst);
    // With no buffer bound, OpenGL takes the attribute pointers below as addresses in client
    // memory. The arrays are locals, which is enough because glDrawArrays reads them before this
    // method returns.
    GL::bindVertexBuffer(0);
    GL::enableVertexAttribs((1u << GLProgram::VERTEX_ATTRIB_POSITION) | (1u << GLProgram::VERTEX_ATTRIB_COLOR));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace cocos2d
