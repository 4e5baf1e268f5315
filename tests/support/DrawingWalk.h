#pragma once

#include "2d/Node.h"
#include "2d/ParticleBatchNode.h"
#include "2d/ProtectedNode.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "renderer/CustomCommand.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <vector>

// Nodes that note each of their draws, so that a test can set an order
// beside the drawing's own: drawn through a renderer, a node notes its draw
// when the renderer runs it (a command queued at the global z where the
// node shows, in the groups the drawing forms); drawn without one, at once,
// in the walk's order. A render texture notes its draw around its pass (at
// its own global z, where the pass is queued), so that what it draws can be
// shown where its sprite draws.
namespace drawingwalk {

// The nodes in the order they drew since the list was last cleared.
inline std::vector<const cocos2d::Node*> drawn;

// The nodes a test made draw a node's picture besides those read from the
// node itself (a protected node's protected children, a render texture's
// sprite): the children it draws as its own, an inner label.
inline std::map<const cocos2d::Node*, std::vector<const cocos2d::Node*>> renderersOf;

inline float queued(float globalZ) { return globalZ < 0.0f || globalZ > 0.0f ? globalZ : 0.0f; }

inline std::vector<const cocos2d::Node*> renderersOfNode(const cocos2d::Node* node) {
    std::vector<const cocos2d::Node*> renderers;
    if (auto* holder = dynamic_cast<const cocos2d::ProtectedNode*>(node)) {
        renderers.assign(holder->getProtectedChildren().begin(), holder->getProtectedChildren().end());
    } else if (auto* texture = dynamic_cast<const cocos2d::RenderTexture*>(node)) {
        if (texture->getSprite()) renderers.push_back(texture->getSprite());
    }
    const auto listed = renderersOf.find(node);
    if (listed != renderersOf.end()) renderers.insert(renderers.end(), listed->second.begin(), listed->second.end());
    return renderers;
}

inline float shownAt(const cocos2d::Node* node);

// Where what a node draws stands among the drawing around it: a clipping or
// grid group and a batch at their own global z, the rest where they show.
inline float standingAt(const cocos2d::Node* node) {
    using Group = cocos2d::Node::DrawingGroup;
    const Group group = node->getDrawingGroup();
    if (group == Group::kAround || group == Group::kBatch) return queued(node->getGlobalZOrder());
    return shownAt(node);
}

// Where a node's own drawing shows: a node drawn by renderers of its own
// where the highest of those shown stands (a hidden one draws nothing), a
// batch and any other node at its own global z.
inline float shownAt(const cocos2d::Node* node) {
    std::vector<const cocos2d::Node*> renderers = renderersOfNode(node);
    renderers.erase(std::remove_if(renderers.begin(), renderers.end(),
                                   [](const cocos2d::Node* renderer) { return !renderer->isVisible(); }),
                    renderers.end());
    if (renderers.empty() || node->getDrawingGroup() == cocos2d::Node::DrawingGroup::kBatch) {
        return queued(node->getGlobalZOrder());
    }
    float highest = standingAt(renderers.front());
    for (const cocos2d::Node* renderer : renderers) highest = std::max(highest, standingAt(renderer));
    return highest;
}

template <class Kind>
class Recorded : public Kind {
public:
    using Kind::draw;
    void draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) override {
        constexpr bool texture = std::is_base_of_v<cocos2d::RenderTexture, Kind>;
        if (!renderer) {
            drawn.push_back(this);
            Kind::draw(renderer, transform, flags);
            return;
        }
        cocos2d::CustomCommand note;
        note.init(texture ? this->getGlobalZOrder() : shownAt(this));
        note.func = [this] { drawn.push_back(this); };
        renderer->addCommand(&note);
        Kind::draw(renderer, transform, flags);
        if (!texture) return;
        cocos2d::CustomCommand passEnd;
        passEnd.init(this->getGlobalZOrder());
        passEnd.func = [this] { drawn.push_back(this); };
        renderer->addCommand(&passEnd);
    }
};

// The nodes of `among` that drew since the list was last cleared, the last
// drawn first: a batch's sprites draw in its own draw, right after it, in
// the order of its atlas; a particle batch's systems in the order of its
// children; a render texture, with what it draws into its texture, shows
// right after its sprite.
inline std::vector<const cocos2d::Node*> frontFirst(const std::vector<cocos2d::Node*>& among) {
    // The walk of the drawing outside render textures, and each texture's pass.
    std::vector<const cocos2d::Node*> walk;
    std::map<const cocos2d::Node*, std::vector<const cocos2d::Node*>> passes;
    std::vector<const cocos2d::Node*> open;
    for (const cocos2d::Node* node : drawn) {
        if (dynamic_cast<const cocos2d::RenderTexture*>(node)) {
            if (!open.empty() && open.back() == node) {
                open.pop_back();
                continue;
            }
            open.push_back(node);
        }
        std::vector<const cocos2d::Node*>& into = open.empty() ? walk : passes[open.back()];
        into.push_back(node);
        if (auto* batch = dynamic_cast<cocos2d::SpriteBatchNode*>(const_cast<cocos2d::Node*>(node))) {
            into.insert(into.end(), batch->getDescendants().begin(), batch->getDescendants().end());
        } else if (auto* systems = dynamic_cast<const cocos2d::ParticleBatchNode*>(node)) {
            into.insert(into.end(), systems->getChildren().begin(), systems->getChildren().end());
        }
    }
    std::map<const cocos2d::Node*, const cocos2d::Node*> textureOfSprite;
    for (const auto& [texture, pass] : passes) {
        textureOfSprite[static_cast<const cocos2d::RenderTexture*>(texture)->getSprite()] = texture;
    }
    // The walk with each texture's pass after its sprite (passes inside passes too).
    std::vector<const cocos2d::Node*> shown;
    std::vector<std::pair<const std::vector<const cocos2d::Node*>*, size_t>> reading{{&walk, 0}};
    while (!reading.empty()) {
        auto& [list, next] = reading.back();
        if (next == list->size()) {
            reading.pop_back();
            continue;
        }
        const cocos2d::Node* node = (*list)[next++];
        shown.push_back(node);
        const auto texture = textureOfSprite.find(node);
        if (texture != textureOfSprite.end()) reading.emplace_back(&passes[texture->second], 0);
    }
    std::vector<const cocos2d::Node*> front;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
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
