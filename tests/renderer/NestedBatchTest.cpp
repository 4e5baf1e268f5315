// Batches nested in batches: a batch below a sprite of another batch (as
// that sprite's child or further down, or moved there inside a sprite)
// keeps its own sprites, whatever the scripts do to either: every sprite's
// atlas index is its place in the drawing of the batch holding it, and its
// batch node that batch (-1 and null outside any batch), right after each
// change; what the outer batch draws of the nested one; and seeded random
// programs over batches, sprites and plain nodes nested in one another.
#include "QuarterPicture.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/Label.h"
#include "2d/ParticleExamples.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "app/Director.h"
#include "base/RefPtr.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

class NestedBatchTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
    }

    Scene* scene = nullptr;
};

Sprite* nestedSprite() { return Sprite::createWithTexture(getDefaultParticleTexture()); }

using Place = std::pair<ssize_t, SpriteBatchNode*>;

// The order in which a batch draws the subtree of one of its children: a
// sprite, with its children below z 0 before it and the others after it,
// down through sprites only.
void addDrawing(Node* node, std::vector<Sprite*>& order) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    const Vector<Node*>& children = sprite->getChildren();
    size_t next = 0;
    for (; next < children.size() && children.at(next)->getLocalZOrder() < 0; ++next) {
        addDrawing(children.at(next), order);
    }
    order.push_back(sprite);
    for (; next < children.size(); ++next) addDrawing(children.at(next), order);
}

// Every sprite's atlas index and batch node as read now, beside where the
// batches draw it (its place in the drawing of the batch holding it, -1 and
// null where none draws it); false when they differ. Each batch lists its
// sprites in that order; a label draws its children as any node does, and
// none in a batch.
bool placesAsDrawn(const std::vector<SpriteBatchNode*>& batches, const std::vector<Sprite*>& sprites) {
    std::vector<Place> read;
    for (Sprite* sprite : sprites) read.emplace_back(sprite->getAtlasIndex(), sprite->getBatchNode());
    std::map<const Sprite*, Place> drawing;
    for (SpriteBatchNode* batch : batches) {
        std::vector<Sprite*> order;
        if (!dynamic_cast<Label*>(batch)) {
            for (Node* child : batch->getChildren()) addDrawing(child, order);
        }
        EXPECT_EQ(batch->getDescendants(), order);
        for (size_t i = 0; i < order.size(); ++i) drawing[order[i]] = Place(static_cast<ssize_t>(i), batch);
    }
    std::vector<Place> drawn;
    for (Sprite* sprite : sprites) {
        const auto found = drawing.find(sprite);
        drawn.push_back(found == drawing.end() ? Place(-1, nullptr) : found->second);
    }
    EXPECT_EQ(read, drawn);
    return read == drawn;
}

// A kind of batch node: a sprite batch, or a label (which takes any child,
// and draws its letter sprites and its children outside any batch).
struct BatchKind {
    const char* name;
    std::function<SpriteBatchNode*()> make;
};

const BatchKind batchKinds[] = {
    {"a sprite batch", [] { return SpriteBatchNode::createWithTexture(getDefaultParticleTexture()); }},
    {"a label",
     [] {
         Label* label = Label::createWithSystemFont("ab", "DejaVu Sans", 20);
         label->getLetter(0);
         return label;
     }},
};

// The nodes of a case: `outer` on the scene holding the sprite `holder`;
// `inner`, a batch on no stage holding `a` and `b`; a sprite `carrier` and
// a plain node `plain`, on none.
struct Nest {
    Nest(Scene* stage, const BatchKind& outerKind, const BatchKind& innerKind)
        : scene(stage), outer(outerKind.make()), inner(innerKind.make()), holder(nestedSprite()), a(nestedSprite()),
          b(nestedSprite()), carrier(nestedSprite()), plain(Node::create()) {
        scene->addChild(outer.get());
        outer->addChild(holder.get());
        inner->addChild(a.get());
        inner->addChild(b.get());
        for (SpriteBatchNode* batch : {outer.get(), inner.get()}) {
            for (Node* child : batch->getChildren()) {
                if (auto* sprite = dynamic_cast<Sprite*>(child)) sprites.emplace_back(sprite);
            }
        }
        sprites.emplace_back(carrier);
    }

    Sprite* made() {
        sprites.emplace_back(nestedSprite());
        return sprites.back().get();
    }
    bool placesAsDrawn() const {
        std::vector<Sprite*> all;
        for (const RefPtr<Sprite>& sprite : sprites) all.push_back(sprite.get());
        return ::placesAsDrawn({outer.get(), inner.get()}, all);
    }

    Scene* scene;
    RefPtr<SpriteBatchNode> outer, inner;
    RefPtr<Sprite> holder, a, b, carrier;
    RefPtr<Node> plain;
    std::vector<RefPtr<Sprite>> sprites;
};

using Step = std::function<void(Nest&)>;

struct NestCase {
    const char* name;
    std::vector<Step> steps;
};

// Removes the node from its parent, running `during` once from its onExit.
void removeRunningOnExit(Node* node, const std::function<void()>& during) {
    Node* parent = node->getParent();
    if (!parent) return;
    auto done = std::make_shared<bool>(false);
    node->setOnExitCallback([during, done] {
        if (*done) return;
        *done = true;
        during();
    });
    parent->removeChild(node, false);
    node->setOnExitCallback(nullptr);
}

// Moves `node` under `taker` (out of its own list first).
void moveUnder(Node* node, Node* taker) {
    node->removeFromParentAndCleanup(false);
    taker->addChild(node);
}

TEST_F(NestedBatchTest, ANestedBatchKeepsItsSpritesThroughEveryChange) {
    const Step giveInner = [](Nest& n) { n.inner->addChild(n.made()); };
    const NestCase cases[] = {
        {"put under a batched sprite, then given a sprite",
         {[](Nest& n) { n.holder->addChild(n.inner.get()); }, giveInner}},
        {"inside a sprite moved into a batch and out",
         {[](Nest& n) { n.carrier->addChild(n.inner.get()); }, [](Nest& n) { n.outer->addChild(n.carrier.get()); },
          giveInner, [](Nest& n) { n.outer->removeChild(n.carrier.get(), true); }, giveInner}},
        {"moved under a batched sprite and back out",
         {[](Nest& n) { n.holder->addChild(n.inner.get()); },
          [](Nest& n) { n.holder->removeChild(n.inner.get(), true); }, [](Nest& n) { n.scene->addChild(n.inner.get()); },
          giveInner}},
        {"reorders around it and inside it",
         {[](Nest& n) { n.holder->addChild(n.inner.get()); }, [](Nest& n) { n.holder->addChild(n.made(), 1); },
          [](Nest& n) { n.holder->reorderChild(n.inner.get(), 2); },
          [](Nest& n) { n.outer->reorderChild(n.holder.get(), -1); },
          [](Nest& n) { n.inner->reorderChild(n.a.get(), 3); }, [](Nest& n) { n.inner->setLocalZOrder(-3); },
          [](Nest& n) { n.a->addChild(n.made(), -1); }, [](Nest& n) { n.b->setLocalZOrder(5); }, giveInner}},
        {"removals around it and inside it",
         {[](Nest& n) { n.holder->addChild(n.inner.get()); },
          [](Nest& n) { n.outer->removeChild(n.holder.get(), true); },
          [](Nest& n) { n.inner->removeChild(n.a.get(), true); }, [](Nest& n) { n.outer->addChild(n.holder.get()); },
          giveInner, [](Nest& n) { n.holder->removeAllChildren(); }, [](Nest& n) { n.inner->addChild(n.a.get()); }}},
        {"below a plain node under a batched sprite",
         {[](Nest& n) { n.plain->addChild(n.inner.get()); }, [](Nest& n) { n.holder->addChild(n.plain.get()); },
          giveInner, [](Nest& n) { n.holder->reorderChild(n.plain.get(), -1); },
          [](Nest& n) { n.holder->removeChild(n.plain.get(), true); }, giveInner}},
        {"offered to the outer batch itself (a label takes it)",
         {[](Nest& n) { n.outer->addChild(n.inner.get()); }, giveInner,
          [](Nest& n) { n.outer->reorderChild(n.inner.get(), -2); }, [](Nest& n) { n.inner->removeFromParent(); },
          giveInner}},
        {"batch nodes named by hand",
         {[](Nest& n) { n.a->setBatchNode(n.outer.get()); }, [](Nest& n) { n.b->setBatchNode(nullptr); },
          [](Nest& n) { n.b->addChild(n.made()); }, [](Nest& n) { n.inner->addChild(n.made(), 9); },
          [](Nest& n) { n.holder->addChild(n.inner.get()); }, [](Nest& n) { n.a->setBatchNode(n.outer.get()); },
          [](Nest& n) { n.a->addChild(n.made()); }, [](Nest& n) { n.holder->setBatchNode(n.inner.get()); },
          [](Nest& n) { n.holder->addChild(n.made()); }, giveInner}},
        {"under a batched sprite that names no parent",
         {[](Nest& n) { n.holder->setParent(nullptr); }, [](Nest& n) { n.holder->addChild(n.made()); },
          [](Nest& n) { n.holder->addChild(n.inner.get()); }, giveInner,
          [](Nest& n) { n.outer->removeSpriteFromAtlas(n.holder.get()); },
          [](Nest& n) {
              EXPECT_EQ(n.outer->atlasIndexForChild(n.carrier.get(), 0),
                        n.outer->highestAtlasIndexInChild(n.holder.get()) + 1)
                  << "a new sprite of z 0 comes after the holder's subtree";
          }}},
        {"taken in by a batched sprite during that sprite's exit",
         {[](Nest& n) { n.scene->addChild(n.inner.get()); },
          [](Nest& n) { removeRunningOnExit(n.holder.get(), [&n] { moveUnder(n.inner.get(), n.holder.get()); }); },
          giveInner, [](Nest& n) { n.outer->addChild(n.holder.get()); }, giveInner}},
        {"taken in by a batched sprite during its own exit",
         {[](Nest& n) { n.scene->addChild(n.inner.get()); },
          [](Nest& n) { removeRunningOnExit(n.inner.get(), [&n] { moveUnder(n.inner.get(), n.holder.get()); }); },
          giveInner, [](Nest& n) { n.inner->reorderChild(n.b.get(), -1); }}},
    };
    for (const BatchKind& outerKind : batchKinds) {
        for (const BatchKind& innerKind : batchKinds) {
            for (const NestCase& nestCase : cases) {
                SCOPED_TRACE(std::string(innerKind.name) + " in " + outerKind.name + ": " + nestCase.name);
                Nest nest(scene, outerKind, innerKind);
                bool kept = nest.placesAsDrawn();
                for (size_t step = 0; kept && step < nestCase.steps.size(); ++step) {
                    SCOPED_TRACE(step);
                    nestCase.steps[step](nest);
                    kept = nest.placesAsDrawn();
                    if (kept && step % 2 == 1) drawFrame();
                }
                nest.outer->removeFromParent();
                nest.inner->removeFromParent();
            }
        }
    }
}

// The view sampled every 4 pixels.
std::vector<std::string> sampledView() {
    std::vector<std::string> samples;
    for (int y = 2; y < 64; y += 4) {
        for (int x = 2; x < 64; x += 4) samples.push_back(pixels::describe(pixels::readFramebuffer(x, y)));
    }
    return samples;
}

// What a batch draws below its sprites stops at the first node of another
// kind: a nested batch, or a plain node holding a sprite, under a batched
// sprite draws nothing, and draws again once it is out from under it.
TEST_F(NestedBatchTest, ANodeOfAnotherKindBelowABatchedSpriteIsNotDrawnUntilItComesOut) {
    TempFolder folder;
    ASSERT_TRUE(writeQuarterPicture(folder.path() + "/quarters.png"));
    Texture2D* texture = director->getTextureCache()->addImage(folder.path() + "/quarters.png");
    ASSERT_NE(texture, nullptr);
    texture->setAliasTexParameters();
    const struct {
        const char* name;
        std::function<Node*()> make;
    } nodes[] = {
        {"a batch", [texture] { return SpriteBatchNode::createWithTexture(texture); }},
        {"a plain node", [] { return Node::create(); }},
    };
    for (const auto& kind : nodes) {
        SCOPED_TRACE(kind.name);
        SpriteBatchNode* outer = SpriteBatchNode::createWithTexture(texture);
        Sprite* holder = Sprite::createWithTexture(texture);
        holder->setPosition(16, 16);
        holder->setScale(8);
        outer->addChild(holder);
        scene->addChild(outer);
        drawFrame();
        const std::vector<std::string> alone = sampledView();
        // Where the holder's space puts (5, 5): (48, 48) in the view.
        Node* nested = kind.make();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(5, 5);
        nested->addChild(sprite);
        holder->addChild(nested);
        drawFrame();
        EXPECT_EQ(sampledView(), alone) << "nothing of it is drawn";
        EXPECT_PIXEL(pixel(12, 20), 255, 0, 0, 255, 2) << "the outer batch draws its sprite";
        nested->retain();
        holder->removeChild(nested, true);
        nested->setPosition(8, 8);
        nested->setScale(8);
        scene->addChild(nested);
        nested->release();
        drawFrame();
        EXPECT_PIXEL(pixel(44, 52), 255, 0, 0, 255, 2) << "out from under the sprite, it draws";
        EXPECT_PIXEL(pixel(52, 44), 128, 128, 128, 255, 2);
        scene->removeAllChildren();
    }
}

} // namespace

namespace {

// A seeded program over a few batches (sprite batches and a label), a few
// plain nodes and sprites made as it goes, put in one another at random:
// added (refused where a batch takes no such child, or a loop would close),
// removed, reordered, named by hand as a sprite's batch, and moved from
// exits (taken in elsewhere during its own exit, or any change made during
// a node's exit).
class NestingProgram {
public:
    NestingProgram(Scene* scene, unsigned seed) : scene_(scene), random_(seed) {
        for (int i = 0; i < 3; ++i) batches_.emplace_back(batchKinds[0].make());
        batches_.emplace_back(batchKinds[1].make());
        for (int i = 0; i < 2; ++i) plains_.emplace_back(Node::create());
        for (const RefPtr<SpriteBatchNode>& batch : batches_) {
            for (Node* child : batch->getChildren()) sprites_.emplace_back(static_cast<Sprite*>(child));
            scene_->addChild(batch.get());
        }
    }
    ~NestingProgram() {
        for (Node* node : nodes()) node->setOnExitCallback(nullptr);
        scene_->removeAllChildren();
    }

    void change(bool fromExit) {
        Node* node = anyNode();
        const int z = static_cast<int>(random_() % 5) - 2;
        switch (random_() % (fromExit ? 9 : 11)) {
        case 0:
        case 1:
            if (sprites_.size() < kMostSprites) {
                sprites_.emplace_back(nestedSprite());
                anyHolder()->addChild(sprites_.back().get(), z);
            }
            break;
        case 2: node->removeFromParentAndCleanup(random_() % 2 == 0); break;
        case 3:
        case 4:
            if (!node->getParent()) anyHolder()->addChild(node, z);
            break;
        case 5: node->setLocalZOrder(z); break;
        case 6:
            if (Node* parent = node->getParent()) parent->reorderChild(node, z);
            break;
        case 7:
            if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setBatchNode(anyBatch());
            break;
        case 8:
            if (Node* holder = anyHolder(); holder->getParent()) holder->removeAllChildrenWithCleanup(false);
            break;
        case 9: {
            Node* taker = anyHolder();
            removeRunningOnExit(node, [node, taker] { moveUnder(node, taker); });
            break;
        }
        case 10: removeRunningOnExit(node, [this] { change(true); }); break;
        }
    }

    bool placesAsDrawn() const {
        std::vector<SpriteBatchNode*> batches;
        for (const RefPtr<SpriteBatchNode>& batch : batches_) batches.push_back(batch.get());
        std::vector<Sprite*> sprites;
        for (const RefPtr<Sprite>& sprite : sprites_) sprites.push_back(sprite.get());
        return ::placesAsDrawn(batches, sprites);
    }

private:
    static constexpr size_t kMostSprites = 48;

    std::vector<Node*> nodes() const {
        std::vector<Node*> all;
        for (const RefPtr<SpriteBatchNode>& batch : batches_) all.push_back(batch.get());
        for (const RefPtr<Node>& plain : plains_) all.push_back(plain.get());
        for (const RefPtr<Sprite>& sprite : sprites_) all.push_back(sprite.get());
        return all;
    }
    Node* anyNode() {
        const std::vector<Node*> all = nodes();
        return all[random_() % all.size()];
    }
    Node* anyHolder() { return random_() % 6 == 0 ? scene_ : anyNode(); }
    SpriteBatchNode* anyBatch() {
        const size_t pick = random_() % (batches_.size() + 1);
        return pick < batches_.size() ? batches_[pick].get() : nullptr;
    }

    Scene* scene_;
    std::mt19937 random_;
    std::vector<RefPtr<SpriteBatchNode>> batches_;
    std::vector<RefPtr<Node>> plains_;
    std::vector<RefPtr<Sprite>> sprites_;
};

TEST_F(NestedBatchTest, RandomProgramsOverNestedBatchesKeepEverySpriteInItsOwnBatch) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        NestingProgram program(scene, seed);
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(step);
            program.change(false);
            if (!program.placesAsDrawn()) return;
            if (step % 25 == 0) drawFrame();
        }
    }
}

} // namespace
