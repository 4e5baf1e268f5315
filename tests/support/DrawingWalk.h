#pragma once

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/ParticleBatchNode.h"
#include "2d/SpriteBatchNode.h"
#include "renderer/CustomCommand.h"
#include "renderer/Renderer.h"

#include <algorithm>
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

// The nodes of `among` that drew since the list was last cleared, the last
// drawn first: a batch's sprites draw in its own draw, right after it, in
// the order of its atlas; a particle batch's systems in the order of its
// children.
inline std::vector<const cocos2d::Node*> frontFirst(const std::vector<cocos2d::Node*>& among) {
    std::vector<const cocos2d::Node*> walk;
    for (const cocos2d::Node* node : drawn) {
        walk.push_back(node);
        if (auto* batch = dynamic_cast<cocos2d::SpriteBatchNode*>(const_cast<cocos2d::Node*>(node))) {
            walk.insert(walk.end(), batch->getDescendants().begin(), batch->getDescendants().end());
        } else if (auto* systems = dynamic_cast<const cocos2d::ParticleBatchNode*>(node)) {
            walk.insert(walk.end(), systems->getChildren().begin(), systems->getChildren().end());
        }
    }
    std::vector<const cocos2d::Node*> front;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        if (std::find(among.begin(), among.end(), *it) != among.end()) front.push_back(*it);
    }
    return front;
}

// A new node of the kind that notes its draws, autoreleased.
template <class Kind>
Kind* recorded() {
    auto* node = new Recorded<Kind>();
    node->autorelease();
    return node;
}

} // namespace drawingwalk
