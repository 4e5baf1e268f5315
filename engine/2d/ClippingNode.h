#pragma once

#include "2d/Node.h"
#include "renderer/CustomCommand.h"
#include "renderer/WritesAndAlphaTest.h"

#include <epoxy/gl.h>

#include <functional>
#include <vector>

namespace cocos2d {

// Shows its children only where its stencil node draws (or, inverted, only
// where it does not). The stencil is held apart from the children: it
// enters, exits and moves with the clipping node but is never a child. With
// an alpha threshold below 1 only stencil pixels of greater alpha count (the
// node's own threshold only, also inside another's stencil). Each nesting
// level takes one bit of the stencil buffer; past the eighth level children
// draw unclipped (logged once). Without a stencil nothing shows, unless
// inverted. Whatever it draws, clipped or not, forms one group at its
// global z (see ClipGroup). A clipping node (or a node clipping through one) inside
// another's stencil counts there with what it draws within its own clip, as
// its children are drawn on the screen. The stencil is drawn in every
// camera's pass, whatever its camera mask and the node's: the children of
// any mask are clipped by all of it.
class ClippingNode : public Node {
    // Where what is drawn goes: into the colours (level below 0), or, while
    // the stencil of the node at `level` is drawn, into that level's bit:
    // set, or cleared where the node is inverted.
    struct StencilTarget {
        int level = -1;
        bool inverted = false;
    };
    // The visit's place among the clipping nodes drawing: the level the next
    // one takes, and where what is visited now goes.
    struct Nesting {
        int level = 0;
        StencilTarget target;
    };

public:
    static constexpr int maxLevels = 8;

    ClippingNode() { setDrawingGroup(DrawingGroup::kAround); }

    // While one lives, the clipping nodes visited take the stencil levels
    // from the first again and draw into the colours: what they queue draws
    // into a buffer of its own (a render texture's or a grid's), which the
    // clipping around it (the outer levels, a stencil being drawn) does not
    // reach.
    class OwnStencilBuffer {
    public:
        OwnStencilBuffer() : outer_(nesting_) { nesting_ = Nesting(); }
        ~OwnStencilBuffer() { nesting_ = outer_; }
        OwnStencilBuffer(const OwnStencilBuffer&) = delete;
        OwnStencilBuffer& operator=(const OwnStencilBuffer&) = delete;

    private:
        Nesting outer_;
    };

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return stencil_; }
    // The stencil is linked as a source of this node's drawing (see
    // Node::linkNode): one that is this node or holds it, or would reach too
    // deep, is refused (logged).
    void setStencil(Node* stencil);
    virtual bool hasContent() const { return getChildrenCount() > 0; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // Where the stencil does not draw (or, inverted, where it does), read
    // from what it holds: a draw node's triangles (of an alpha above the
    // threshold, when one is set), a sprite's or a colour layer's rectangle
    // (whatever its pixels' alpha), nothing of other kinds but their
    // children, and of a clipping container among them (a clipping node, a
    // clipping layout or scroll view) only what its own clip lets show;
    // without a stencil shown, all (inverted, nothing).
    bool clipsAwayWhereDrawn(const Vec2& worldPoint, const Mat4& nodeToWorld) const override;
    bool clipsItsDrawing() const override { return true; }

    // Draws `clipped` through this node's stencil, drawn with the given
    // transform, taking the next stencil level; draws `unclipped` instead
    // where this node would not clip (no stencil, too deep). Nodes that clip
    // their own content (layouts) use it with a clipping node of their own.
    void visitClipped(Renderer* renderer, const Mat4& stencilTransform, uint32_t flags,
                      const std::function<void()>& clipped, const std::function<void()>& unclipped);

protected:
    void passToOtherChildren(NodeScriptAction action) override;

private:
    void visitGrouped(Renderer* renderer, const std::function<void()>& visit);
    // The state in force before this node's drawing: the stencil's, and what
    // drawing the stencil changes besides (the colour and depth writes, the
    // alpha test), which the children's drawing gets back.
    struct SavedState {
        GLboolean enabled = GL_FALSE;
        GLint mask = 0;
        GLint func = 0;
        GLint ref = 0;
        GLint valueMask = 0;
        GLint fail = 0;
        GLint depthFail = 0;
        GLint pass = 0;
        GLint clearValue = 0;
        WritesAndAlphaTest writes;
    };

    void onBeforeStencil(int level, bool inverted);
    void onAfterStencil(int level, StencilTarget target);
    void onAfterChildren();
    void visitStencil(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // Whether the stencil, drawn through `nodeToWorld` and this node's
    // threshold, sets the stencil where the world point shows.
    bool stencilDrawsAt(const Vec2& worldPoint, const Mat4& nodeToWorld) const;
    void visitChildren(Renderer* renderer, const Mat4& modelView, uint32_t flags);

    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
    CustomCommand beforeStencil_;
    CustomCommand afterStencil_;
    CustomCommand afterChildren_;
    static Nesting nesting_;
    // One for each clipping node's drawing begun and not yet ended, innermost
    // last: a node drawn again inside its own drawing (into a render texture,
    // from a GLNode among its children) puts back what each drawing found.
    static std::vector<SavedState> savedStates_;
};

} // namespace cocos2d
