#pragma once

#include "2d/Node.h"
#include "renderer/CustomCommand.h"

namespace cocos2d {

// A node whose content is drawn by GL calls of its own (a script's): each
// frame it is drawn it queues one custom command at its global z, and when
// the renderer runs that command the installed painter draws the node with
// its transform. It draws nothing by itself. The state cache is forgotten
// around the painter, so the engine binds what it needs again.
class GLNode : public Node {
public:
    // What draws a node's content when its command runs.
    using Painter = void (*)(GLNode* node, const Mat4& transform, uint32_t flags);

    static GLNode* create();
    // The painter of every GLNode (null: nothing is drawn).
    static void setPainter(Painter painter);

    using Node::draw;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // The command's work: the painter, between the GL state guards.
    void onDraw(const Mat4& transform, uint32_t flags);

private:
    CustomCommand command_;
};

} // namespace cocos2d
