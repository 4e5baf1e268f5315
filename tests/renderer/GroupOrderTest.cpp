// Listeners tied to nodes hear an event in the reverse of the frame's own
// drawing, drawing groups included (clipping nodes, clipping layouts of
// both kinds, scroll views, sprite and particle batches, render textures,
// node grids, groups inside groups): a global z orders a node within its
// group, and the group's global z places the whole group. A node drawn by
// renderers of its own (protected children, children drawn as its own, a
// render texture's sprite) is heard where they draw, and what a render
// texture draws where its sprite shows it. Compared with the order in which
// the renderer ran the nodes' draws, for each kind and as the groups, the
// renderers and the tree change.
#include "DrawingWalk.h"
#include "RenderFixture.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Grid.h"
#include "2d/Layer.h"
#include "2d/NodeGrid.h"
#include "2d/ParticleBatchNode.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/ProtectedNode.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "extension/ScrollView.h"
#include "ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace cocos2d;
using drawingwalk::drawn;
using drawingwalk::recorded;

namespace {

// Checks the order in which node listeners hear an event against the order in which a frame drew
// the nodes. A test builds a tree, hands its nodes to listen() and then calls heardAndDrawn(),
// which draws a frame, sends one event and gives two lists to compare. The builder functions
// supply the containers, and drawingwalk notes their draws. Where a node is shown by other nodes,
// the builder must also enter them in drawingwalk::renderersOf, a map the whole file shares.
// ChangingGroups drives the same cycle with random edits, keeping that map in step with the tree.
class GroupOrderTest : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        // The map outlives a single test and is keyed by node pointers, so it is emptied before
        // this test's nodes are made.
        drawingwalk::renderersOf.clear();
        scene = Scene::create();
        director->runWithScene(scene);
        const unsigned char white[4] = {255, 255, 255, 255};
        texture = new Texture2D();
        // The new texture starts with one reference and the RefPtr has added its own; giving up
        // the first leaves the RefPtr as the one holder.
        texture->release();
        ASSERT_TRUE(texture->initWithData(white, sizeof white, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    }
    void TearDown() override {
        drawingwalk::renderersOf.clear();
        // Let go here, before the base TearDown, so that the texture's release comes while what
        // the fixture set up is still in place.
        texture = nullptr;
        RenderFixture::TearDown();
    }

    // Ties a listener to each node; the nodes listened to before are forgotten.
    void listen(const std::vector<Node*>& nodes) {
        // A node must stand in the list once: given twice it would get two listeners and be noted
        // twice in heard_ for one event.
        listened_ = nodes;
        for (Node* node : nodes) {
            // The callback keeps a bare node pointer, which serves as an identity to compare, and
            // writes into this fixture's heard_, so the fixture has to outlive the listeners.
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                EventListenerCustom::create("order", [this, node](EventCustom*) { heard_.push_back(node); }), node);
        }
    }

    // Draws a frame. The nodes listened to that it drew, as they heard an
    // event and in the reverse of the frame's drawing (a batch's sprites
    // draw in its own draw, in the order of its atlas).
    std::pair<std::vector<const Node*>, std::vector<const Node*>> heardAndDrawn() {
        // Emptied just before the frame, so that the draws noted are those of this frame alone.
        drawn.clear();
        drawFrame();
        const std::vector<const Node*> frontFirst = drawingwalk::frontFirst(listened_);
        // Cleared right before the event, which is dispatched within the call: once it returns,
        // heard_ holds the answer to this one event.
        heard_.clear();
        director->getEventDispatcher()->dispatchCustomEvent("order");
        std::vector<const Node*> heard;
        // Listeners of nodes that the frame did not draw, such as a hidden renderer, are left out.
        // With C, X, A heard and X not drawn, the result is C, A. A drawn node whose listener
        // stayed silent still shows up, as the list is then shorter than frontFirst.
        for (const Node* node : heard_) {
            if (std::find(frontFirst.begin(), frontFirst.end(), node) != frontFirst.end()) heard.push_back(node);
        }
        return {heard, frontFirst};
    }

    // Sprites made here share the fixture's texture, which is also the one given to the batches; a
    // batch takes children of its own texture only.
    Sprite* sprite() { return Sprite::createWithTexture(texture.get()); }

    Scene* scene = nullptr;
    RefPtr<Texture2D> texture;

private:
    std::vector<const Node*> heard_;
    std::vector<Node*> listened_;
};

// ---- the kinds ----

Node* withGlobalZ(Node* node, float globalZ) {
    node->setGlobalZOrder(globalZ);
    return node;
}

// Matches the signature that around() expects of its child maker, so it can be passed there by
// name.
Node* plain(float globalZ) { return withGlobalZ(recorded<Node>(), globalZ); }

DrawNode* square() {
    auto* shape = DrawNode::create();
    shape->drawSolidRect(Vec2::ZERO, Vec2(80, 80), Color4F(1, 1, 1, 1));
    return shape;
}

ClippingNode* clippingNode() {
    auto* clip = recorded<ClippingNode>();
    // The stencil is an ordinary DrawNode that is not recorded and not listened to, so it has no
    // place in the lists compared.
    clip->init(square());
    return clip;
}

ui::Layout* clippingLayout(ui::Layout::ClippingType type) {
    auto* layout = recorded<ui::Layout>();
    layout->init();
    layout->setContentSize(Size(80, 80));
    layout->setClippingEnabled(true);
    layout->setClippingType(type);
    return layout;
}

// Its container is drawn as its own.
extension::ScrollView* scrollView(Node* container) {
    auto* view = recorded<extension::ScrollView>();
    view->initWithViewSize(Size(80, 80), container);
    // The container is read back from the view instead of taken from the argument, which may be
    // null, as in the kind whose view does not clip.
    drawingwalk::renderersOf[view] = {view->getContainer()};
    return view;
}

// Shown through a sprite that notes its draws.
RenderTexture* renderTexture() {
    auto* texture = recorded<RenderTexture>();
    texture->initWithWidthAndHeight(16, 16, Texture2D::PixelFormat::RGBA8888);
    // With auto draw on, the children are drawn into the texture as the node is visited, with no
    // begin and end calls from the test.
    texture->setAutoDraw(true);
    auto* sprite = recorded<Sprite>();
    // The recorded sprite takes the texture from the sprite it replaces, so this has to come
    // before setSprite.
    sprite->initWithTexture(texture->getSprite()->getTexture());
    texture->setSprite(sprite);
    return texture;
}

// Shown by protected children of these global z (the first of a negative
// local z, drawn before the node, the others after it).
ProtectedNode* protectedNode(const std::vector<float>& globalZ) {
    auto* node = recorded<ProtectedNode>();
    // For {3, -2} the part of global z 3 gets local z -1 and the part of global z -2 gets local z
    // 1. An empty list gives a node without parts, to which ChangingGroups adds its own.
    for (size_t i = 0; i < globalZ.size(); ++i) node->addProtectedChild(plain(globalZ[i]), i == 0 ? -1 : 1);
    return node;
}

// Shown by a child of this global z that it draws as its own.
Node* drawingThroughChild(float globalZ) {
    Node* node = recorded<Node>();
    Node* child = plain(globalZ);
    node->addChild(child);
    // The node has to be a child already when it is drawn as its own; ChangingGroups keeps the
    // same order by moving a node under the drawer first.
    node->drawAsOwn(child);
    drawingwalk::renderersOf[node] = {child};
    return node;
}

NodeGrid* nodeGrid(bool active) {
    auto* node = recorded<NodeGrid>();
    node->init();
    GridBase* grid = GridBase::create(Size(2, 2));
    grid->setActive(active);
    node->setGrid(grid);
    return node;
}

// The container on the scene at global z 0 with children of global z 5, 0
// and -5 (made by `child`), between siblings of global z -1 and 1: in a
// group, the siblings draw over the first child and under the last, which
// the frame's global z would put the other way round. The nodes made.
std::vector<Node*> around(Node* scene, Node* container, const std::function<Node*(float)>& child) {
    // Callers count on the order of the result: index 0 is the sibling of -1, 1 the container, 2
    // to 4 the children of 5, 0 and -5, and 5 the sibling of 1.
    std::vector<Node*> nodes{plain(-1), container};
    scene->addChild(nodes[0]);
    scene->addChild(container);
    for (float z : {5.0f, 0.0f, -5.0f}) {
        // The global z is set here as well as passed to the maker, because the makers of sprites
        // and particle systems ignore their argument.
        nodes.push_back(withGlobalZ(child(z), z));
        container->addChild(nodes.back());
    }
    nodes.push_back(plain(1));
    scene->addChild(nodes.back());
    return nodes;
}

std::vector<Node*> aroundPlain(Node* scene, Node* container) { return around(scene, container, plain); }

struct Kind {
    const char* name;
    // Builds the nodes, attaches them to the scene and returns those to listen to. Each returned
    // node has to draw in the next frame, since the test checks the number drawn against the
    // number returned.
    std::function<std::vector<Node*>(GroupOrderTest& test, Node* scene)> build;
};

TEST_F(GroupOrderTest, EachKindOfGroupIsHeardInTheReverseOfItsDrawing) {
    using ClippingType = ui::Layout::ClippingType;
    const Kind kinds[] = {
        {"a clipping node", [](GroupOrderTest&, Node* scene) { return aroundPlain(scene, clippingNode()); }},
        {"an inverted clipping node without a stencil, which draws unclipped",
         [](GroupOrderTest&, Node* scene) {
             auto* clip = recorded<ClippingNode>();
             clip->init();
             clip->setInverted(true);
             return aroundPlain(scene, clip);
         }},
        {"a stencil layout",
         [](GroupOrderTest&, Node* scene) { return aroundPlain(scene, clippingLayout(ClippingType::STENCIL)); }},
        {"a scissor layout",
         [](GroupOrderTest&, Node* scene) { return aroundPlain(scene, clippingLayout(ClippingType::SCISSOR)); }},
        {"a scroll view, and its container",
         [](GroupOrderTest&, Node* scene) {
             Node* container = recorded<Layer>();
             std::vector<Node*> nodes = aroundPlain(scene, scrollView(container));
             // The container draws for the view and is listened to in its own right, which makes
             // seven nodes instead of six.
             nodes.push_back(container);
             return nodes;
         }},
        {"a sprite batch",
         [](GroupOrderTest& test, Node* scene) {
             auto* batch = recorded<SpriteBatchNode>();
             batch->initWithTexture(test.texture.get(), 8);
             return around(scene, batch, [&test](float) { return test.sprite(); });
         }},
        {"a particle batch",
         [](GroupOrderTest& test, Node* scene) {
             auto* batch = recorded<ParticleBatchNode>();
             batch->initWithTexture(test.texture.get(), 8);
             return around(scene, batch, [&test](float) {
                 ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(1);
                 // Set before the system goes into the batch, which expects its children to use
                 // the same texture as itself.
                 system->setTexture(test.texture.get());
                 return system;
             });
         }},
        {"a render texture", [](GroupOrderTest&, Node* scene) { return aroundPlain(scene, renderTexture()); }},
        {"a node grid with an active grid",
         [](GroupOrderTest&, Node* scene) { return aroundPlain(scene, nodeGrid(true)); }},
        {"groups inside groups: a scissor layout of global z 3 in a clipping node, beside a child of global z 2",
         [](GroupOrderTest&, Node* scene) {
             ClippingNode* clip = clippingNode();
             std::vector<Node*> nodes = aroundPlain(scene, clippingLayout(ClippingType::SCISSOR));
             Node* layout = nodes[1];
             // The layout was put on the scene by aroundPlain and now moves into the clipping
             // node, keeping its three children and its place in the list. Inside the clip it
             // draws at 3, over the plain child of 2 that is added after it.
             layout->removeFromParentAndCleanup(false);
             clip->addChild(withGlobalZ(layout, 3));
             clip->addChild(nodes.emplace_back(plain(2)));
             scene->addChild(nodes.emplace_back(clip));
             return nodes;
         }},
        {"groups inside groups: a render texture in a node grid in a scroll view, a sprite batch in a stencil layout",
         [](GroupOrderTest& test, Node* scene) {
             std::vector<Node*> nodes = aroundPlain(scene, renderTexture());
             Node* texture = nodes[1];
             Node* grid = nodeGrid(true);
             Node* container = recorded<Layer>();
             Node* view = scrollView(container);
             Node* layout = clippingLayout(ClippingType::STENCIL);
             auto* batch = recorded<SpriteBatchNode>();
             batch->initWithTexture(test.texture.get(), 8);
             texture->removeFromParentAndCleanup(false);
             grid->addChild(withGlobalZ(texture, -2));
             grid->addChild(nodes.emplace_back(plain(-1)));
             view->addChild(withGlobalZ(grid, 4));
             view->addChild(nodes.emplace_back(plain(2)));
             scene->addChild(view);
             layout->addChild(withGlobalZ(batch, -3));
             layout->addChild(nodes.emplace_back(plain(-2)));
             batch->addChild(nodes.emplace_back(withGlobalZ(test.sprite(), 6)));
             // Global z counts within the group that holds the node. In this layout the batch of
             // -3 draws under the plain child of -2, although the sprite in the batch has 6. On
             // the scene the layout of 2 draws over the siblings of -1 and 1 and over the view at
             // 0.
             scene->addChild(withGlobalZ(layout, 2));
             for (Node* node : {grid, container, view, layout, static_cast<Node*>(batch)}) nodes.push_back(node);
             return nodes;
         }},
        {"no group: a layout and a scroll view that do not clip, a node grid whose grid is not active",
         [](GroupOrderTest&, Node* scene) {
             auto* view = scrollView(nullptr);
             view->setClippingToBounds(false);
             auto* layout = clippingLayout(ClippingType::SCISSOR);
             layout->setClippingEnabled(false);
             std::vector<Node*> nodes = aroundPlain(scene, nodeGrid(false));
             for (Node* container : std::vector<Node*>{view, layout}) {
                 // Each container comes with siblings of its own, so the list grows to three times
                 // six nodes. Without a group, a child of 5 competes across the whole scene and
                 // draws over the siblings of 1.
                 const std::vector<Node*> more = aroundPlain(scene, container);
                 nodes.insert(nodes.end(), more.begin(), more.end());
             }
             return nodes;
         }},
        {"a render texture of global z 2 shown by its sprite at 0, under a sibling of global z 0 drawn after it",
         [](GroupOrderTest&, Node* scene) {
             std::vector<Node*> nodes = aroundPlain(scene, renderTexture());
             // Placed by its own 2, the texture would be heard before the siblings of 1 and 0.
             // Placed by its sprite at 0, it is heard after both, the sibling of 0 having been
             // added later.
             nodes[1]->setGlobalZOrder(2);
             scene->addChild(nodes.emplace_back(plain(0)));
             return nodes;
         }},
        {"a render texture of global z -2 shown by its sprite at 0, over a sibling of global z -1 drawn after it",
         [](GroupOrderTest&, Node* scene) {
             std::vector<Node*> nodes = aroundPlain(scene, renderTexture());
             // Placed by its own -2, the texture would be heard after both siblings of -1; its
             // sprite at 0 puts it before them.
             nodes[1]->setGlobalZOrder(-2);
             scene->addChild(nodes.emplace_back(plain(-1)));
             return nodes;
         }},
        {"a render texture whose sprite draws at global z 3",
         [](GroupOrderTest&, Node* scene) {
             std::vector<Node*> nodes = aroundPlain(scene, renderTexture());
             static_cast<RenderTexture*>(nodes[1])->getSprite()->setGlobalZOrder(3);
             return nodes;
         }},
        {"a layout of global z -1 whose background draws at 0, over a sibling of global z 0 drawn before it",
         [](GroupOrderTest&, Node* scene) {
             auto* layout = recorded<ui::Layout>();
             layout->init();
             layout->setContentSize(Size(80, 80));
             layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
             // Both draw at 0 and the layout is added second, so its background lands on top and
             // the layout is heard first. Its own -1 would put it last.
             std::vector<Node*> nodes{plain(0), withGlobalZ(layout, -1)};
             for (Node* node : nodes) scene->addChild(node);
             return nodes;
         }},
        {"a protected node of global z -4 shown by protected children of global z 3 and -2: the highest counts",
         [](GroupOrderTest&, Node* scene) {
             std::vector<Node*> nodes = aroundPlain(scene, protectedNode({3, -2}));
             nodes[1]->setGlobalZOrder(-4);
             const Vector<Node*>& parts = static_cast<ProtectedNode*>(nodes[1])->getProtectedChildren();
             nodes.insert(nodes.end(), parts.begin(), parts.end());
             // The protected node counts as standing at 3, the higher of its parts' 3 and -2. This
             // sibling has 3 as well and wins by being added later, so it is heard before the
             // protected node.
             scene->addChild(nodes.emplace_back(plain(3)));
             return nodes;
         }},
        {"a node of global z 2 shown by a child of global z -1 that it draws as its own",
         [](GroupOrderTest&, Node* scene) {
             std::vector<Node*> nodes = aroundPlain(scene, drawingThroughChild(-1));
             nodes[1]->setGlobalZOrder(2);
             // The child drawn as the node's own was added before around() added its three, so it
             // is still at the front of the children.
             nodes.push_back(nodes[1]->getChildren().front());
             return nodes;
         }},
        {"renderers of renderers: a protected child shown by its own of global z 4, and a clipping node that "
         "stands at its own global z -3 whatever its child's (6)",
         [](GroupOrderTest&, Node* scene) {
             ProtectedNode* inner = protectedNode({4});
             ClippingNode* clip = clippingNode();
             Node* clipped = plain(6);
             clip->addChild(clipped);
             withGlobalZ(clip, -3);
             auto* outer = recorded<ProtectedNode>();
             outer->addProtectedChild(inner, -1);
             outer->addProtectedChild(clip, 1);
             // The outer node stands at 4, the higher of the inner node's 4 and the clip's -3.
             // That puts it under its own child of 5 and over the sibling of 3 added last. Were
             // the clipped child's 6 counted, it would rise above the child of 5.
             std::vector<Node*> nodes = aroundPlain(scene, withGlobalZ(outer, -6));
             for (Node* node : {static_cast<Node*>(inner), inner->getProtectedChildren().front(),
                                static_cast<Node*>(clip), clipped}) {
                 nodes.push_back(node);
             }
             scene->addChild(nodes.emplace_back(plain(3)));
             return nodes;
         }},
        {"a clipping layout shown by a protected child of global z 4: the group stands at its own global z",
         [](GroupOrderTest&, Node* scene) {
             ui::Layout* layout = clippingLayout(ClippingType::SCISSOR);
             Node* part = plain(4);
             // The layout keeps its place at 0, so the sibling of 1 draws over it. Counting the
             // part's 4 would turn the two round.
             layout->addProtectedChild(part, -1);
             std::vector<Node*> nodes = aroundPlain(scene, layout);
             nodes.push_back(part);
             return nodes;
         }},
        {"a sprite batch shows at its own global z, whatever it draws as its own",
         [](GroupOrderTest& test, Node* scene) {
             auto* batch = recorded<SpriteBatchNode>();
             batch->initWithTexture(test.texture.get(), 8);
             std::vector<Node*> nodes = around(scene, batch, [&test](float) { return test.sprite(); });
             // nodes[2] is the sprite of global z 5. The batch still stands at 0, under the
             // sibling of 1.
             batch->drawAsOwn(nodes[2]);
             drawingwalk::renderersOf[batch] = {nodes[2]};
             return nodes;
         }},
        {"global z as the renderer queues it: NaN and -0 among the 0s, in the order drawn",
         [](GroupOrderTest&, Node* scene) {
             std::vector<Node*> nodes;
             // Drawn order: -1 first, then the five that count as 0 as they were added (NaN, -0,
             // 0, NaN, 0), then 1. The listeners hear the reverse.
             for (float z : {std::nanf(""), 1.0f, -0.0f, 0.0f, std::nanf(""), -1.0f, 0.0f}) {
                 scene->addChild(nodes.emplace_back(plain(z)));
             }
             return nodes;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        scene->removeAllChildren();
        // Must come before build, which enters the renderers of the new nodes.
        drawingwalk::renderersOf.clear();
        const std::vector<Node*> nodes = kind.build(*this, scene);
        listen(nodes);
        const auto [heard, frontFirst] = heardAndDrawn();
        // Without this count, a node that failed to draw would drop out of both lists and the
        // comparison below would still pass.
        EXPECT_EQ(frontFirst.size(), nodes.size()) << "every node drew";
        EXPECT_EQ(heard, frontFirst);
    }
}

// Where it does not clip (inverted without a stencil, or nested deeper
// than the stencil's levels), a clipping node's drawing is a group still:
// its child of global z 5 draws under its sibling of global z 1.
TEST_F(GroupOrderTest, AClippingNodeThatDoesNotClipStillDrawsAGroup) {
    auto* inverted = recorded<ClippingNode>();
    inverted->init();
    inverted->setInverted(true);
    Node* deep = clippingNode();
    Node* deepest = deep;
    // Adds maxLevels nodes inside the first one, so the innermost stands one level deeper than the
    // stencil has levels.
    for (int level = 0; level < ClippingNode::maxLevels; ++level) {
        Node* inner = clippingNode();
        deepest->addChild(inner);
        deepest = inner;
    }
    for (Node* container : {static_cast<Node*>(inverted), deep}) {
        scene->removeAllChildren();
        scene->addChild(container);
        Node* holder = container == deep ? deepest : container;
        Node* child = plain(5);
        holder->addChild(child);
        Node* sibling = plain(1);
        // The sibling goes beside the holder: on the scene for the inverted node, and in the next
        // clipping node up for the deepest one.
        holder->getParent()->addChild(sibling);
        listen({child, sibling});
        const auto [heard, frontFirst] = heardAndDrawn();
        // The order is also checked against a fixed list, so the grouping itself is tested and not
        // just the agreement of hearing and drawing.
        EXPECT_EQ(frontFirst, (std::vector<const Node*>{sibling, child}));
        EXPECT_EQ(heard, frontFirst);
    }
}

// ---- changes ----

// A scene of every kind of group and of nodes drawn by renderers of their
// own, in and around each other, and random changes to them: after each,
// the listeners hear the next event in the reverse of the next frame's
// drawing (each placed again only as far as the change moves it).
class ChangingGroups {
public:
    ChangingGroups(GroupOrderTest& test, unsigned seed) : random_(seed) {
        using ClippingType = ui::Layout::ClippingType;
        stencilLayout_ = clippingLayout(ClippingType::STENCIL);
        scissorLayout_ = clippingLayout(ClippingType::SCISSOR);
        Node* container = recorded<Layer>();
        view_ = scrollView(container);
        grid_ = nodeGrid(true);
        batch_ = recorded<SpriteBatchNode>();
        batch_->initWithTexture(test.texture.get(), 8);
        texture_ = renderTexture();
        // Both sprites show the same texture, so swapping them changes who draws but not what is
        // shown. The first is the one in use at the start.
        sprites_ = {texture_->getSprite(), recorded<Sprite>()};
        sprites_[1]->initWithTexture(sprites_[0]->getTexture());
        holder_ = protectedNode({});
        for (int i = 0; i < 3; ++i) {
            renderers_.emplace_back(plain(static_cast<float>(z())));
            holder_->addProtectedChild(renderers_.back().get(), z());
        }
        drawer_ = recorded<Node>();
        parents_ = {test.scene, clippingNode(), stencilLayout_, scissorLayout_, view_, grid_, texture_, holder_, drawer_};
        // Group i goes under one of the groups 0 to i-1, so no loop can form and each group hangs
        // from the scene in the end; the first, i = 1, goes straight onto it.
        for (size_t i = 1; i < parents_.size(); ++i) parents_[pick(i)]->addChild(parents_[i]);
        // The batch is left out of parents_, because it takes sprites of its texture and not the
        // plain nodes that are moved about.
        parents_[pick(parents_.size())]->addChild(batch_);
        for (int i = 0; i < 12; ++i) {
            parents_.push_back(plain(0));
            // The node is already the last entry, so the choice stops one short of it and it
            // cannot become its own parent.
            parents_[pick(parents_.size() - 1)]->addChild(parents_.back());
        }
        nodes_ = parents_;
        // Drops the scene, which is not listened to. Of the 21 parents 20 remain; the container,
        // the batch, three renderers and four sprites bring the list to 29.
        nodes_.erase(nodes_.begin());
        nodes_.push_back(container);
        nodes_.push_back(batch_);
        for (const RefPtr<Node>& renderer : renderers_) nodes_.push_back(renderer.get());
        for (int i = 0; i < 4; ++i) {
            nodes_.push_back(test.sprite());
            batch_->addChild(nodes_.back(), z());
        }
    }

    const std::vector<Node*>& nodes() const { return nodes_; }

    // Makes one random change, updates the map of renderers to match and returns a text for the
    // failure message. Tests call this and not makeChange(), which can leave a moved child listed
    // under the drawer.
    std::string change() {
        const std::string made = makeChange();
        // A child that left the node drawing it as its own no longer draws for it.
        std::vector<const Node*>& drawing = drawingwalk::renderersOf[drawer_];
        drawing.erase(std::remove_if(drawing.begin(), drawing.end(),
                                     [this](const Node* node) { return node->getParent() != drawer_; }),
                      drawing.end());
        return made;
    }

private:
    std::string makeChange() {
        // The numbers 0 to 10 pick the cases below, and 11 falls to the default, which moves a
        // node.
        switch (pick(12)) {
        case 0: {
            Node* node = nodes_[pick(nodes_.size())];
            node->setGlobalZOrder(static_cast<float>(z()));
            return "a global z order";
        }
        case 1: {
            ui::Layout* layout = pick(2) == 1 ? stencilLayout_ : scissorLayout_;
            layout->setClippingEnabled(!layout->isClippingEnabled());
            return "a layout's clipping";
        }
        case 2: view_->setClippingToBounds(!view_->isClippingToBounds()); return "a scroll view's clipping";
        case 3:
            // The node may have no grid, as case 4 can take it away; the step then changes
            // nothing.
            if (GridBase* grid = grid_->getGrid()) grid->setActive(!grid->isActive());
            return "a grid made active or not";
        case 4: {
            GridBase* grid = pick(2) == 1 ? GridBase::create(Size(2, 2)) : nullptr;
            if (grid) grid->setActive(pick(2) == 1);
            grid_->setGrid(grid);
            return "a node grid's grid";
        }
        case 5: {
            Node* node = plainNode();
            node->getParent()->reorderChild(node, z());
            return "a local z order";
        }
        case 6: {
            Node* renderer = renderers_[pick(renderers_.size())].get();
            // Having a parent tells whether the renderer is in. While it is out, its RefPtr in
            // renderers_ keeps it alive.
            if (renderer->getParent()) {
                holder_->removeProtectedChild(renderer, false);
            } else {
                holder_->addProtectedChild(renderer, z());
            }
            return "a protected child taken out or put back";
        }
        case 7: {
            const size_t which = pick(3);
            // 0 and 1 pick a sprite, 2 leaves the texture with none.
            texture_->setSprite(which < sprites_.size() ? sprites_[which].get() : nullptr);
            return "a render texture's sprite";
        }
        case 8: sprites_[pick(sprites_.size())]->setGlobalZOrder(static_cast<float>(z())); return "a sprite's global z";
        case 9: {
            Node* node = plainNode();
            // A node that already is the drawer's child stays where it is. Otherwise it is moved
            // there, which fails when the drawer hangs somewhere below it.
            if (node->getParent() != drawer_ && !moveTo(node, drawer_)) return "nothing (the node holds the drawer)";
            drawer_->drawAsOwn(node);
            std::vector<const Node*>& drawing = drawingwalk::renderersOf[drawer_];
            // Listed once even when the same child is picked again.
            if (std::find(drawing.begin(), drawing.end(), node) == drawing.end()) drawing.push_back(node);
            return "a child drawn as its own";
        }
        case 10: {
            const std::vector<const Node*>& drawing = drawingwalk::renderersOf[drawer_];
            const size_t which = pick(renderers_.size() + drawing.size());
            // Numbers below the count of protected renderers pick one of those, the rest a child
            // of the drawer: with three renderers, 4 means drawing[1]. The cast is needed as the
            // map holds const pointers.
            Node* renderer = which < renderers_.size() ? renderers_[which].get()
                                                       : const_cast<Node*>(drawing[which - renderers_.size()]);
            renderer->setVisible(!renderer->isVisible());
            return "a renderer hidden or shown";
        }
        default: moveNode(); return "a node moved";
        }
    }

    // Gives 0 to count - 1. The count must be at least 1, since 0 would wrap round to the largest
    // size_t. A seed repeats its changes with the same standard library; another library may
    // spread the numbers differently.
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    // One of -1, 0 and 1: so few values make ties frequent, and ties are settled by the order of
    // drawing.
    int z() { return static_cast<int>(pick(3)) - 1; }
    // The 12 plain nodes are the last entries of parents_, at 9 to 20 of 21, so nothing may be
    // appended after them.
    Node* plainNode() { return parents_[parents_.size() - 1 - pick(12)]; }
    // To a parent that is not the node nor below it.
    void moveNode() {
        Node* node = plainNode();
        // Tries again until a parent fits. One does exist: the scene, at index 0, is not below any
        // node.
        while (!moveTo(node, parents_[pick(parents_.size())])) {
        }
    }
    // False, moving nothing, when the parent is the node or below it.
    bool moveTo(Node* node, Node* parent) {
        // Walks from the new parent up to the root; meeting the node on the way means that the
        // move would close a loop.
        for (const Node* above = parent; above; above = above->getParent()) {
            if (above == node) return false;
        }
        // Holds the node between its removal and its return, when the old parent's reference is
        // gone.
        const RefPtr<Node> held(node);
        node->removeFromParentAndCleanup(false);
        parent->addChild(node, z());
        return true;
    }

    std::mt19937 random_;
    ui::Layout* stencilLayout_;
    ui::Layout* scissorLayout_;
    extension::ScrollView* view_;
    NodeGrid* grid_;
    SpriteBatchNode* batch_;
    RenderTexture* texture_;
    // The texture's sprites, and the protected node's renderers, in or out.
    std::vector<RefPtr<Sprite>> sprites_;
    // The bare pointers here and above rely on the tree to keep their nodes alive, so the object
    // is of use only while its nodes hang from the scene.
    ProtectedNode* holder_;
    std::vector<RefPtr<Node>> renderers_;
    Node* drawer_;
    // The scene, then the groups that take children, then plain nodes.
    std::vector<Node*> parents_;
    std::vector<Node*> nodes_;
};

TEST_F(GroupOrderTest, ChangesToGroupsAndTheTreeKeepTheReverseOfTheDrawing) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        scene->removeAllChildren();
        ChangingGroups game(*this, seed);
        // Once per seed is enough: the changes move, hide and reorder these nodes but make no new
        // ones.
        listen(game.nodes());
        for (int step = 0; step < 60; ++step) {
            const std::string change = game.change();
            const auto [heard, frontFirst] = heardAndDrawn();
            // Stops at the first mismatch, as the later steps build on the same tree; the seed,
            // the step and the change lead back to it.
            ASSERT_EQ(heard, frontFirst) << "step " << step << ", after " << change;
        }
    }
}

// Several changes before each event: groups moved as one while what they
// hold, and the groups around and inside them, change too.
TEST_F(GroupOrderTest, ChangesPiledUpBeforeAnEventKeepTheReverseOfTheDrawing) {
    for (unsigned seed = 11; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        scene->removeAllChildren();
        ChangingGroups game(*this, seed);
        listen(game.nodes());
        for (int step = 0; step < 40; ++step) {
            std::string changes;
            // Steps 0, 1, 2 and 3 make 1, 2, 3 and 4 changes, and step 4 starts again at 1. No
            // frame is drawn and no event sent between the changes of one step.
            for (int i = 0; i < 1 + step % 4; ++i) changes += game.change() + "; ";
            const auto [heard, frontFirst] = heardAndDrawn();
            ASSERT_EQ(heard, frontFirst) << "step " << step << ", after " << changes;
        }
    }
}

} // namespace
