/*
 * Draws by queueing a command whose callback runs the one painter shared by all nodes, looked up
 * when the command runs.
 */
#include "2d/GLNode.h"

#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

GLNode::Painter installedPainter = nullptr;

} // namespace

GLNode* GLNode::create() {
    auto* node = new GLNode();
    node->autorelease();
    return node;
}

void GLNode::setPainter(Painter painter) { installedPainter = painter; }

void GLNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer) return;
    command_.init(getGlobalZOrder());
    // The callback holds a bare this, so the node must still exist when the renderer runs it.
    command_.func = [this, transform, flags] { onDraw(transform, flags); };
    renderer->addCommand(&command_);
}

void GLNode::onDraw(const Mat4& transform, uint32_t flags) {
    GL::invalidateStateCache();
    if (installedPainter) installedPainter(this, transform, flags);
    GL::invalidateStateCache();
}

} // namespace cocos2d
