#include "2d/ClippingNode.h"

#include "2d/ClipVerdicts.h"
#include "2d/DrawNode.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "renderer/ClipGroup.h"
#include "renderer/Renderer.h"

#include <algorithm>

namespace cocos2d {

ClippingNode::Nesting ClippingNode::nesting_;
std::vector<ClippingNode::SavedState> ClippingNode::savedStates_;

namespace {

// The bits of the levels from `first` to `last`.
GLuint levelBits(int first, int last) { return ((2u << last) - 1) & ~((1u << first) - 1); }

// What a stencil's drawing does to its level's bit: sets it, or clears it
// (inverted, from all set).
GLenum stencilWrite(bool inverted) { return inverted ? GL_ZERO : GL_REPLACE; }

// Whether the point lies in the triangle (its edges included), whichever
// way it turns.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    const auto side = [&p](const Vec2& from, const Vec2& to) {
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    };
    const float ab = side(a, b);
    const float bc = side(b, c);
    const float ca = side(c, a);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// Whether a node's own drawing, in a stencil, sets the stencil at a point
// of the node's space: a draw node's triangles (of an alpha above the
// threshold, when one is set), a sprite's or a colour layer's rectangle
// (whatever the alpha of a sprite's pixels); other kinds nothing of their own.
bool drawsInStencilAt(const Node* node, const Vec2& point, float threshold) {
    if (auto* shape = dynamic_cast<const DrawNode*>(node)) {
        const std::vector<DrawNode::Vertex>& triangles = shape->getTriangles();
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const DrawNode::Vertex* corner = &triangles[i];
            if (threshold < 1.0f && std::any_of(corner, corner + 3, [threshold](const DrawNode::Vertex& v) {
                    return static_cast<float>(v.colour.a) / 255.0f <= threshold;
                })) {
                continue;
            }
            if (inTriangle(point, corner[0].position, corner[1].position, corner[2].position)) return true;
        }
        return false;
    }
    if (dynamic_cast<const Sprite*>(node) || dynamic_cast<const LayerColor*>(node)) {
        const Size& size = node->getContentSize();
        return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
    }
    return false;
}

// A point through a transform, in the plane z 0.
Vec2 convertedBy(const Mat4& transform, const Vec2& point) {
    const Vec3 converted = transform.transformPoint(Vec3(point.x, point.y, 0.0f));
    return Vec2(converted.x, converted.y);
}

} // namespace

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    return autoreleasedIf(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return autoreleasedIf(node, node->init(stencil));
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    alphaThreshold_ = 1.0f;
    inverted_ = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // The old stencil stays for its exit.
    const RefPtr<Node> old(stencil_);
    if (!relinkNode(stencil_, stencil, LinkRole::kOwnSource, {"ClippingNode::setStencil", "stencil"},
                    LinkStage::kWithHolder)) {
        return;
    }
    if (old.get() == stencil_) return;
    if (old) exitLeaving(old.get());
    if (stencil_) enterJoined(stencil_);
}

void ClippingNode::passToOtherChildren(NodeScriptAction action) {
    if (stencil_) runLifecycle(RefPtr<Node>(stencil_).get(), action);
}

// ---- where it shows its children ----

void ClippingNode::setAlphaThreshold(float threshold) {
    ClipVerdicts::forget();
    alphaThreshold_ = threshold;
}

void ClippingNode::setInverted(bool inverted) {
    ClipVerdicts::forget();
    inverted_ = inverted;
}

bool ClippingNode::clipsAwayWhereDrawn(const Vec2& worldPoint, const Mat4& nodeToWorld) const {
    const bool covered = stencil_ && stencil_->isVisible() && stencilDrawsAt(worldPoint, nodeToWorld);
    return inverted_ ? covered : !covered;
}

// The stencil is drawn in this node's space, through the stencil's own
// transform; what is hidden draws nothing, nor what it holds, and a
// clipping container draws only what its own clip (judged where the stencil
// draws it) lets show.
bool ClippingNode::stencilDrawsAt(const Vec2& worldPoint, const Mat4& nodeToWorld) const {
    struct Pending {
        const Node* node;
        Vec2 point; // in the node's parent's space
        Mat4 parentToWorld;
    };
    std::vector<Pending> pending{{stencil_, convertedBy(nodeToWorld.getInversed(), worldPoint), nodeToWorld}};
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        if (!at.node->isVisible()) continue;
        const Mat4 toWorld = at.parentToWorld * at.node->getNodeToParentTransform();
        if (at.node->clipsItsDrawing() && at.node->clipsAwayWhereDrawn(worldPoint, toWorld)) continue;
        const Vec2 local = convertedBy(at.node->getParentToNodeTransform(), at.point);
        if (drawsInStencilAt(at.node, local, alphaThreshold_)) return true;
        at.node->childList().forEach(
            [&pending, &local, &toWorld](Node* child) { pending.push_back({child, local, toWorld}); });
    }
    return false;
}

// ---- drawing ----

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    if (!isVisible() || !hasContent()) return;
    const Mat4 modelView = parentTransform * getNodeToParentTransform();
    visitClipped(
        renderer, modelView, parentFlags, [&]() { visitChildren(renderer, modelView, parentFlags); },
        [&]() { visitSubtree(renderer, parentTransform, parentFlags); });
}

void ClippingNode::visitClipped(Renderer* renderer, const Mat4& stencilTransform, uint32_t flags,
                                const std::function<void()>& clipped, const std::function<void()>& unclipped) {
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) visitGrouped(renderer, unclipped);
        return;
    }
    if (nesting_.level >= maxLevels) {
        static bool told = false;
        if (!told) log("ClippingNode: more than %d nested clipping nodes; the deeper ones do not clip", maxLevels);
        told = true;
        visitGrouped(renderer, unclipped);
        return;
    }
    const Nesting outer = nesting_;
    const int level = outer.level;
    const bool inverted = inverted_;
    renderer->holdUntilRendered(this);
    ClipGroup::open(renderer, getGlobalZOrder());
    beforeStencil_.func = [this, level, inverted]() { onBeforeStencil(level, inverted); };
    ClipGroup::addStep(renderer, beforeStencil_);
    nesting_ = Nesting{level + 1, StencilTarget{level, inverted}};
    ClipGroup::openSection(renderer);
    visitStencil(renderer, stencilTransform, flags);
    ClipGroup::close(renderer);
    afterStencil_.func = [this, level, target = outer.target]() { onAfterStencil(level, target); };
    ClipGroup::addStep(renderer, afterStencil_);
    nesting_ = Nesting{level + 1, outer.target};
    ClipGroup::openSection(renderer);
    clipped();
    ClipGroup::close(renderer);
    nesting_ = outer;
    afterChildren_.func = [this]() { onAfterChildren(); };
    ClipGroup::addStep(renderer, afterChildren_);
    ClipGroup::close(renderer);
}

// Unclipped, what the node draws still forms its group.
void ClippingNode::visitGrouped(Renderer* renderer, const std::function<void()>& visit) {
    ClipGroup::open(renderer, getGlobalZOrder());
    visit();
    ClipGroup::close(renderer);
}

// Whichever camera's pass this is and whatever the masks: the children
// drawn in it are clipped by the whole stencil, which shows nothing itself.
void ClippingNode::visitStencil(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const SeenByEveryCamera everyCamera;
    stencil_->visit(renderer, transform, flags);
}

void ClippingNode::visitChildren(Renderer* renderer, const Mat4& modelView, uint32_t flags) {
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    const Vector<Node*> children(childList().held());
    size_t next = 0;
    for (; next < children.size() && children.at(next)->getLocalZOrder() < 0; ++next) {
        children.at(next)->visit(renderer, modelView, flags);
    }
    drawSeen(renderer, modelView, flags);
    for (; next < children.size(); ++next) children.at(next)->visit(renderer, modelView, flags);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// The stencil draws only into this level's bit: set where it draws (or,
// inverted, cleared there from all set), nothing into the colours, through
// this node's alpha threshold alone (none at 1, whatever an outer stencil
// being drawn uses).
void ClippingNode::onBeforeStencil(int level, bool inverted) {
    savedStates_.emplace_back();
    SavedState& saved = savedStates_.back();
    glGetBooleanv(GL_STENCIL_TEST, &saved.enabled);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &saved.mask);
    glGetIntegerv(GL_STENCIL_FUNC, &saved.func);
    glGetIntegerv(GL_STENCIL_REF, &saved.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &saved.valueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &saved.fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &saved.depthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &saved.pass);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &saved.clearValue);
    saved.writes = WritesAndAlphaTest::current();
    const GLuint bit = 1u << level;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(saved.clearValue);
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(stencilWrite(inverted), GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    if (alphaThreshold_ < 1.0f) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, alphaThreshold_);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

// The children draw where this level's bit and those of the levels around
// it in the same drawing are set, with the writes and the alpha test found
// before the stencil (whatever the stencil's drawing did to this node's
// threshold): into the colours, or, inside the stencil of an outer level
// (the target), into that level's bit, as the rest of that stencil does,
// whatever the depth test says. The levels outside that stencil are left
// to the children of the node at the target level.
void ClippingNode::onAfterStencil(int level, StencilTarget target) {
    if (savedStates_.empty()) return;
    savedStates_.back().writes.restore();
    const GLuint tested = levelBits(target.level + 1, level);
    if (target.level < 0) {
        glStencilFunc(GL_EQUAL, static_cast<GLint>(tested), tested);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        return;
    }
    const GLuint written = 1u << target.level;
    glStencilMask(written);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(tested | written), tested);
    glStencilOp(GL_KEEP, stencilWrite(target.inverted), stencilWrite(target.inverted));
}

void ClippingNode::onAfterChildren() {
    if (savedStates_.empty()) return;
    const SavedState saved = savedStates_.back();
    savedStates_.pop_back();
    glStencilFunc(static_cast<GLenum>(saved.func), saved.ref, static_cast<GLuint>(saved.valueMask));
    glStencilOp(static_cast<GLenum>(saved.fail), static_cast<GLenum>(saved.depthFail),
                static_cast<GLenum>(saved.pass));
    glStencilMask(static_cast<GLuint>(saved.mask));
    if (!saved.enabled) glDisable(GL_STENCIL_TEST);
}

} // namespace cocos2d
