#pragma once

#include "2d/Node.h"
#include "renderer/CustomCommand.h"
#include "renderer/Renderer.h"

#include <vector>

// Nodes that note each of their draws, so that a test can set an order
// beside the drawing's own: drawn through a renderer, a node notes its draw
// when the renderer runs it (a command queued at the node's global z, in the
// groups the drawing forms); drawn without one, at once, in the walk's order.
namespace drawingwalk {

// The nodes in the order they drew since the list was last cleared.
inline std::vector<const cocos2d::Node*> drawn;

template <class Kind>
class Recorded : public Kind {
public:
    using Kind::draw;
    void draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) override {
        if (renderer) {
            cocos2d::CustomCommand note;
            note.init(this->getGlobalZOrder());
            note.func = [this] { drawn.push_back(this); };
            renderer->addCommand(&note);
        } else {
            drawn.push_back(this);
        }
        Kind::draw(renderer, transform, flags);
    }
};

// A new node of the kind that notes its draws, autoreleased.
template <class Kind>
Kind* recorded() {
    auto* node = new Recorded<Kind>();
    node->autorelease();
    return node;
}

} // namespace drawingwalk
