// The order in which each kind of node keeps its children, read right after
// each change, and what keeping it costs a batch of many children; the
// listeners tied to the nodes of each kind whose drawing differs from the
// plain node's, heard in the reverse of the frame's own drawing.
#include "DrawingWalk.h"
#include "QuarterPicture.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/ProtectedNode.h"
#include "2d/Scene.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"
#include "ui/Layout.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Gives each test a scene and a four-quarter picture loaded as a texture. The scene is handed over
// with runWithScene, which takes effect only as the next frame starts, so a test that has drawn no
// frame yet works on nodes that have not entered.
class ChildOrderTest : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        // The picture has to be on disk before the cache is asked for it. A failed ASSERT in SetUp
        // also keeps the test body from running, so the tests can use texture without checking it.
        ASSERT_TRUE(writeQuarterPicture(folder.path() + "/quarters.png"));
        texture = director->getTextureCache()->addImage(folder.path() + "/quarters.png");
        ASSERT_NE(texture, nullptr);
    }

    TempFolder folder;
    Scene* scene = nullptr;
    Texture2D* texture = nullptr;
};

// A sprite that counts how often its place in its parent is read (as a
// batch node does for each sprite it puts in its atlas).
class CountedSprite : public Sprite {
public:
    // Built in two steps, since the static create of Sprite would make a plain Sprite. The new
    // sprite belongs to the autorelease pool, so it has to join a parent before the pool is
    // drained.
    static CountedSprite* create(Texture2D* texture) {
        auto* sprite = new CountedSprite();
        sprite->initWithTexture(texture);
        sprite->autorelease();
        return sprite;
    }
    const Mat4& getNodeToParentTransform() const override {
        ++reads;
        return Sprite::getNodeToParentTransform();
    }
    // Mutable because the getter that counts is const in Sprite and has to stay so to override it.
    mutable int reads = 0;
};

// One kind of list: how a child joins it, takes a new z order, and how the
// list reads in order.
struct Kind {
    const char* name;
    // The factories take the fixture as an argument instead of capturing it, so that those needing
    // the texture can reach it.
    std::function<Node*(ChildOrderTest&)> parent;
    std::function<Node*(ChildOrderTest&)> child;
    std::function<void(Node* parent, Node* child, int z)> add;
    // Gives the children back as plain pointers, so that each kind can be held against the same
    // expected vectors, whatever it keeps its order in.
    std::function<std::vector<Node*>(Node* parent)> read;
};

// Copies the pointers without retaining the nodes; the result is good for a comparison made at
// once, not for keeping.
std::vector<Node*> nodesOf(const Vector<Node*>& list) { return std::vector<Node*>(list.begin(), list.end()); }

// Puts each kind through the same steps, each followed by a read with no frame drawn in between,
// so an order brought up to date only by drawing would fail here.
TEST_F(ChildOrderTest, EachKindReadsItsChildrenInOrderRightAfterAChange) {
    const auto plainChild = [](ChildOrderTest&) { return Node::create(); };
    const auto sprite = [](ChildOrderTest& test) { return Sprite::createWithTexture(test.texture); };
    const Kind kinds[] = {
        {"children", [](ChildOrderTest&) { return Node::create(); }, plainChild,
         [](Node* parent, Node* child, int z) { parent->addChild(child, z); },
         [](Node* parent) { return nodesOf(parent->getChildren()); }},
        {"protected children", [](ChildOrderTest&) { return ProtectedNode::create(); }, plainChild,
         [](Node* parent, Node* child, int z) { static_cast<ProtectedNode*>(parent)->addProtectedChild(child, z); },
         [](Node* parent) { return nodesOf(static_cast<ProtectedNode*>(parent)->getProtectedChildren()); }},
        {"sprites of a batch in its atlas",
         [](ChildOrderTest& test) { return SpriteBatchNode::createWithTexture(test.texture); }, sprite,
         [](Node* parent, Node* child, int z) { parent->addChild(child, z); },
         [](Node* parent) {
             // Turns atlas indexes back into an order: each sprite goes into the slot its index
             // names. An index given twice leaves another slot null, and the comparison then
             // fails.
             std::vector<Node*> byIndex(static_cast<size_t>(parent->getChildrenCount()));
             for (Node* child : parent->getChildren()) {
                 // The checked at() turns an index beyond the child count into an exception the
                 // test reports, where [] would write outside the vector.
                 byIndex.at(static_cast<size_t>(static_cast<Sprite*>(child)->getAtlasIndex())) = child;
             }
             return byIndex;
         }},
        {"particle systems of a batch by their atlas places",
         [](ChildOrderTest&) { return ParticleBatchNode::createWithTexture(getDefaultParticleTexture()); },
         [](ChildOrderTest&) {
             // A system takes as many quads as it has particles, three here, so its atlas index is
             // not its rank among the systems. That is why the reader below sorts by the index
             // instead of using it as a slot.
             ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(3);
             // Matches the texture the batch was made with, as a particle batch draws its systems
             // from a single texture.
             system->setTexture(getDefaultParticleTexture());
             return system;
         },
         [](Node* parent, Node* child, int z) { parent->addChild(child, z); },
         [](Node* parent) {
             std::vector<Node*> systems = nodesOf(parent->getChildren());
             std::sort(systems.begin(), systems.end(), [](Node* a, Node* b) {
                 return static_cast<ParticleSystem*>(a)->getAtlasIndex() < static_cast<ParticleSystem*>(b)->getAtlasIndex();
             });
             return systems;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Node* parent = kind.parent(*this);
        ASSERT_NE(parent, nullptr);
        scene->addChild(parent);
        std::vector<Node*> c;
        // All five are made up front, but c[4] stays without a parent until the later add, which
        // comes before the first drawn frame.
        for (int i = 0; i < 5; ++i) c.push_back(kind.child(*this));
        kind.add(parent, c[0], 0);
        kind.add(parent, c[1], -1);
        kind.add(parent, c[2], 2);
        kind.add(parent, c[3], 0);
        // The z orders are c0 0, c1 -1, c2 2 and c3 0. Sorted they give c1, c0, c3, c2, with c0
        // before c3 because it came first.
        EXPECT_EQ(kind.read(parent), (std::vector<Node*>{c[1], c[0], c[3], c[2]}));
        // Now c0 shares z 2 with c2. It counts as the later arrival although it was added first,
        // so it goes behind c2.
        c[0]->setLocalZOrder(2);
        EXPECT_EQ(kind.read(parent), (std::vector<Node*>{c[1], c[3], c[2], c[0]})) << "last among its new equals";
        // Two changes before one read: c2 moves to the front at -5, and c4 joins at -1 behind c1,
        // which already had that z. The orders read -5, -1, -1, 0, 2.
        c[2]->setLocalZOrder(-5);
        kind.add(parent, c[4], -1);
        EXPECT_EQ(kind.read(parent), (std::vector<Node*>{c[2], c[1], c[4], c[3], c[0]}));
        // Draws once so that the next changes meet a list the drawing has already gone through,
        // not just one fresh from adding.
        drawFrame();
        // Two new orders with no read between them: only the last may count, so c4 ends in front
        // at -9 and the 9 leaves no trace.
        c[4]->setLocalZOrder(9);
        c[4]->setLocalZOrder(-9);
        EXPECT_EQ(kind.read(parent), (std::vector<Node*>{c[4], c[2], c[1], c[3], c[0]}));
        parent->removeFromParent();
    }
}

// Adding many sprites rebuilds the atlas once, when it is next read, not
// once a sprite.
TEST_F(ChildOrderTest, ABatchPlacesManyNewSpritesOnceWhenItsAtlasIsRead) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    std::vector<CountedSprite*> sprites;
    for (int i = 0; i < 40; ++i) {
        // The z orders fall from 40 to 1, so each new sprite belongs before all those already
        // added. This is the costly case for a batch that places at once, as every add would shift
        // the whole atlas.
        sprites.push_back(CountedSprite::create(texture));
        batch->addChild(sprites.back(), 40 - i);
    }
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 40);
    // The first sprite has the highest z, 40, and so takes the last of the places 0 to 39.
    EXPECT_EQ(sprites.front()->getAtlasIndex(), 39);
    for (CountedSprite* sprite : sprites) EXPECT_LE(sprite->reads, 1);
}

// ---- the drawing's own walk ----

using drawingwalk::drawn;
using drawingwalk::recorded;

// One kind and the nodes under it: the nodes to listen to.
struct Drawing {
    const char* name;
    // Adds the kind to the scene and returns its own node first, which the test relies on when it
    // removes the kind again. An empty result means the setup failed.
    std::function<std::vector<Node*>(ChildOrderTest& test, Node* scene)> build;
};

// Draws a frame, takes the front-first order from it, then compares that with the order in which
// one event reaches the nodes' listeners. The listeners are added in the order the nodes were
// built, which is not the expected one, so a match cannot come from registration.
TEST_F(ChildOrderTest, EachKindIsHeardInTheReverseOfItsDrawing) {
    const Drawing drawings[] = {
        {"a render texture draws its children inside its own drawing, shown where its sprite draws",
         [](ChildOrderTest&, Node* scene) -> std::vector<Node*> {
             auto* texture = recorded<RenderTexture>();
             if (!texture->initWithWidthAndHeight(16, 16, Texture2D::PixelFormat::RGBA8888)) return {};
             texture->setAutoDraw(true);
             // Replaces the render texture's sprite with a recorded one on the same texture. The
             // sprite is left out of the returned nodes, so it gets no listener of its own.
             auto* sprite = recorded<Sprite>();
             sprite->initWithTexture(texture->getSprite()->getTexture());
             texture->setSprite(sprite);
             scene->addChild(texture);
             std::vector<Node*> nodes{texture};
             for (int z : {1, -1, 0}) {
                 nodes.push_back(recorded<Node>());
                 texture->addChild(nodes.back(), z);
             }
             return nodes;
         }},
        {"a batch draws its sprites inside its own drawing, in its atlas",
         [](ChildOrderTest& test, Node* scene) -> std::vector<Node*> {
             auto* batch = recorded<SpriteBatchNode>();
             if (!batch->initWithTexture(test.texture, 29)) return {};
             scene->addChild(batch);
             std::vector<Node*> nodes{batch};
             for (int z : {1, -1, 0}) {
                 nodes.push_back(Sprite::createWithTexture(test.texture));
                 batch->addChild(nodes.back(), z);
             }
             nodes.push_back(Sprite::createWithTexture(test.texture));
             // Hangs the last sprite under the one at z -1, itself at -1 and so behind its parent.
             // Among the sprites the atlas order is then this grandchild, its parent, and the
             // sprites at 0 and 1.
             nodes[2]->addChild(nodes.back(), -1);
             return nodes;
         }},
        {"a widget draws its protected children nearest to itself",
         [](ChildOrderTest&, Node* scene) -> std::vector<Node*> {
             auto* widget = recorded<ui::Layout>();
             scene->addChild(widget);
             std::vector<Node*> nodes{widget};
             for (int z : {1, -2, 0}) {
                 nodes.push_back(recorded<Node>());
                 widget->addProtectedChild(nodes.back(), z);
             }
             // The z orders overlap those of the protected children on purpose. Drawing runs child
             // -3, child -1, protected -2, the widget, protected 0, protected 1, child 0, so the
             // listeners are to be heard from child 0 back to child -3.
             for (int z : {-1, 0, -3}) {
                 nodes.push_back(recorded<Node>());
                 widget->addChild(nodes.back(), z);
             }
             return nodes;
         }},
    };
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        const std::vector<Node*> nodes = drawing.build(*this, scene);
        ASSERT_FALSE(nodes.empty());
        // The record is shared by all kinds, so it is emptied to hold this frame alone.
        drawn.clear();
        drawFrame();
        const std::vector<const Node*> expected = drawingwalk::frontFirst(nodes);
        ASSERT_EQ(expected.size(), nodes.size()) << "every node drew";

        EventDispatcher* dispatcher = director->getEventDispatcher();
        std::vector<const Node*> heard;
        for (Node* node : nodes) {
            // Each listener keeps a reference to heard, which lives for one pass of the loop.
            dispatcher->addEventListenerWithSceneGraphPriority(
                EventListenerCustom::create("order", [&heard, node](EventCustom*) { heard.push_back(node); }), node);
        }
        dispatcher->dispatchCustomEvent("order");
        EXPECT_EQ(heard, expected);
        // Takes the whole kind out of the running scene, so that its listeners do not hear the
        // event sent for the next kind.
        nodes.front()->removeFromParent();
    }
}

} // namespace
