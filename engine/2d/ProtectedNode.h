#pragma once

#include "2d/Node.h"

namespace cocos2d {

// A node with a second list of children that its owner keeps for itself
// (the parts of a widget), linked as its own drawing (see Node::linkNode):
// they count in the tree's depth and take its camera mask. Protected
// children enter, exit and are cleaned up with the node; they draw in this
// order: children of negative local z,
// protected children of negative local z, the node, the other protected
// children, the other children.
class ProtectedNode : public Node {
public:
    static ProtectedNode* create();
    ~ProtectedNode() override;

    using Node::draw;
    using Node::visit;

    virtual void addProtectedChild(Node* child);
    virtual void addProtectedChild(Node* child, int localZOrder);
    virtual void addProtectedChild(Node* child, int localZOrder, int tag);
    virtual Node* getProtectedChildByTag(int tag);
    virtual void removeProtectedChild(Node* child, bool cleanup = true);
    virtual void removeProtectedChildByTag(int tag, bool cleanup = true);
    virtual void removeAllProtectedChildren();
    virtual void removeAllProtectedChildrenWithCleanup(bool cleanup);
    virtual void reorderProtectedChild(Node* child, int localZOrder);
    // Puts getProtectedChildren() in order; the drawing walks need no call.
    virtual void sortAllProtectedChildren();
    const Vector<Node*>& getProtectedChildren() const { return protectedChildren_.inOrder(); }

    // Both lists back to white and full opacity, no longer following this node.
    virtual void disableCascadeColor();
    virtual void disableCascadeOpacity();

    // A cascading node passes its displayed colour and opacity to both lists.
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    void passToOtherChildren(NodeScriptAction action) override;
    void reorderListedChild(Node* child, int localZOrder) override;

private:
    void detachProtected(Node* child, bool cleanup);

    ChildList protectedChildren_{this};
};

} // namespace cocos2d
