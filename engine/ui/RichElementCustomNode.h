#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "ui/RichElement.h"

namespace cocos2d {
namespace ui {

// A node of a rich text (held), shown as it is.
class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* node) {
        auto* element = new RichElementCustomNode();
        element->init(tag, color, opacity, node);
        element->autorelease();
        return element;
    }
    RichElementCustomNode() = default;
    // The node goes later: it may be a rich text holding a long chain of them.
    ~RichElementCustomNode() override { Node::releaseLater(node_); }

    using RichElement::init;
    bool init(int tag, const Color3B& color, uint8_t opacity, Node* node) {
        node_ = node;
        return RichElement::init(tag, color, opacity);
    }
    Node* getCustomNode() const { return node_.get(); }
    Type getType() const override { return Type::CUSTOM; }

private:
    RefPtr<Node> node_;
};

} // namespace ui
} // namespace cocos2d
