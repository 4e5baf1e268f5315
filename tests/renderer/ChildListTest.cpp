// The lists of children: seeded random programs of adds, removals (every
// way there is), reorders and changes of tags and names on a node's children
// and a protected node's two lists, read, drawn and searched by tag and name
// now and then, checked against a plain model of the drawing order (local z
// order, then order of arrival, then the order the children took their
// places; a search finds the first in that order); a node in one list at most, whichever
// way it is listed and whichever way it is then taken elsewhere; and the
// atlas indices of batch nodes' children right after every kind of change.
#include "DrawingWalk.h"
#include "RenderFixture.h"

#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/ProtectedNode.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "base/RefPtr.h"
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace cocos2d;
using drawingwalk::drawn;
using drawingwalk::recorded;

namespace {

// One child as the model knows it. Its z order and arrival are not copied here but read from the
// node whenever the model sorts.
struct Listed {
    Node* node;
    bool apart; // a protected child
    // Serial number of the latest placing, unique within a model; it decides between children of
    // equal z and arrival.
    uint64_t placed;
};

// The expected state of one parent. It holds membership and placings only, unsorted, and sorts
// afresh on each read from what the nodes report at that moment. So a change of arrival, tag or
// name needs no call here, while an add, a removal or a placing must be told to the model as well
// as to the parent. It holds plain pointers and keeps no node alive.
class Model {
public:
    void add(Node* node, bool apart) { listed_.push_back(Listed{node, apart, ++placings_}); }
    // The node must be listed, here and in remove, since the result of find is used unchecked.
    void placed(Node* node) { find(node)->placed = ++placings_; }
    void remove(Node* node) { listed_.erase(find(node)); }
    void clear(bool apart) {
        listed_.erase(std::remove_if(listed_.begin(), listed_.end(), [apart](const Listed& l) { return l.apart == apart; }),
                      listed_.end());
    }
    bool empty() const { return listed_.empty(); }
    // The list must not be empty, as its size is the divisor. The reference points into the
    // vector, so a caller that goes on to change the model has to copy it first.
    const Listed& any(std::mt19937& random) const { return listed_[random() % listed_.size()]; }

    // One list in its order.
    std::vector<Node*> inOrder(bool apart) const {
        std::vector<Listed> list;
        for (const Listed& l : listed_) {
            if (l.apart == apart) list.push_back(l);
        }
        // Tuples compare field by field: z -1 with arrival 9 comes before z 0 with arrival 3, and
        // a placing counts only when both z and arrival are equal. As placings are unique there
        // are no full ties, so it does not matter that std::sort is not stable.
        std::sort(list.begin(), list.end(), [](const Listed& a, const Listed& b) {
            return std::make_tuple(a.node->getLocalZOrder(), a.node->getOrderOfArrival(), a.placed) <
                   std::make_tuple(b.node->getLocalZOrder(), b.node->getOrderOfArrival(), b.placed);
        });
        std::vector<Node*> nodes;
        for (const Listed& l : list) nodes.push_back(l.node);
        return nodes;
    }

    // The parent's frame: the children below z 0, the protected ones below
    // z 0, the parent, the other protected ones, the other children.
    std::vector<const Node*> drawing(const Node* parent) const {
        // With children at z -1 and 2 and protected ones at -2 and 0, the walk is child -1,
        // protected -2, parent, protected 0, child 2. Z orders are not merged across the two
        // lists, and z 0 counts as after the parent.
        const std::vector<Node*> children = inOrder(false);
        const std::vector<Node*> parts = inOrder(true);
        std::vector<const Node*> walk;
        const auto below = [](const Node* n) { return n->getLocalZOrder() < 0; };
        for (Node* n : children) if (below(n)) walk.push_back(n);
        for (Node* n : parts) if (below(n)) walk.push_back(n);
        walk.push_back(parent);
        for (Node* n : parts) if (!below(n)) walk.push_back(n);
        for (Node* n : children) if (!below(n)) walk.push_back(n);
        return walk;
    }

private:
    // Compares addresses without reading through them, so a node can be taken out of the model
    // after its parent has let go of it.
    std::vector<Listed>::iterator find(Node* node) {
        return std::find_if(listed_.begin(), listed_.end(), [node](const Listed& l) { return l.node == node; });
    }

    std::vector<Listed> listed_;
    uint64_t placings_ = 0;
};

class ChildListTest : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
    }

    Scene* scene = nullptr;
};

// Copies the engine's list into the type the model returns, so that the two can be compared
// directly.
std::vector<Node*> nodesOf(const Vector<Node*>& list) { return std::vector<Node*>(list.begin(), list.end()); }

// Tags and names come from a few keys, so that many children share each.
constexpr int keys = 6;
std::string nameOf(int key) { return "n" + std::to_string(key); }

// Relies on the nodes being in drawing order already. Gives nullptr when none matches, which is
// also what the parent's searches are expected to return then.
template <class Match>
Node* firstWith(const std::vector<Node*>& nodes, Match matches) {
    const auto found = std::find_if(nodes.begin(), nodes.end(), matches);
    return found == nodes.end() ? nullptr : *found;
}

// Each seed gets its own parent and model and runs 1500 steps against both. Of 100 values of `op`,
// 30 add, 15 set z, 7 reorder, 4 set an arrival, 4 change a tag or name, 25 remove one child, 1
// clears a list, 11 compare lists and searches, and 3 draw. With the seed and step in the trace, a
// failing program can be run again exactly.
TEST_F(ChildListTest, RandomProgramsKeepTheOrderOfTheModel) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto* parent = recorded<ProtectedNode>();
        scene->addChild(parent);
        drawFrame();
        Model model;
        // Seven values, -3 to 3, so that many children share a z and the tie rules are put to use.
        const auto z = [&random] { return static_cast<int>(random() % 7) - 3; };
        const auto key = [&random] { return static_cast<int>(random() % keys); };
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE(step);
            const unsigned op = random() % 100;
            // An empty model forces an add, because the other branches need a child to pick or a
            // divisor above zero.
            if (op < 30 || model.empty()) {
                Node* child = recorded<Node>();
                child->setTag(key());
                child->setName(nameOf(key()));
                const bool apart = random() % 4 == 0;
                if (apart) {
                    parent->addProtectedChild(child, z());
                } else {
                    parent->addChild(child, z());
                }
                model.add(child, apart);
                continue;
            }
            // A copy, not a reference: the branches below may erase this entry from the model
            // while still using it.
            const Listed picked = model.any(random);
            Node* child = picked.node;
            if (op < 45) {
                child->setLocalZOrder(z());
                // Counts as a new placing even if the z drawn equals the old one, so the child
                // goes behind those of the same z and arrival.
                model.placed(child);
            } else if (op < 52) {
                if (picked.apart) {
                    parent->reorderProtectedChild(child, z());
                } else {
                    parent->reorderChild(child, z());
                }
                model.placed(child);
            } else if (op < 56) {
                // Lands on or next to the arrival of a random child, so that ties come up often.
                // The model is not told of a placing: among children that now tie, the earlier
                // placings still decide.
                child->setOrderOfArrival(model.any(random).node->getOrderOfArrival() + static_cast<int>(random() % 3) - 1);
            } else if (op < 60) {
                if (random() % 2 == 0) {
                    child->setTag(key());
                } else {
                    child->setName(nameOf(key()));
                }
            } else if (op < 85) {
                if (picked.apart) {
                    // Taken out of the model here, followed by `continue`, because the removal at
                    // the end of this branch would look for an entry that is already gone.
                    model.remove(child);
                    parent->removeProtectedChild(child, random() % 2 == 0);
                    continue;
                }
                // By tag or name, the first in order with the child's goes.
                const std::vector<Node*> children = model.inOrder(false);
                switch (random() % 5) {
                case 0: parent->removeChild(child); break;
                case 1: parent->removeChild(child, false); break;
                case 2: child->removeFromParent(); break;
                case 3:
                    // `child` now means the match, so the model drops the same node as the parent
                    // does. If the picked child has tag 3 but an earlier one has it too, the
                    // earlier one goes. The match is never null, since the picked child itself
                    // fits.
                    child = firstWith(children, [tag = child->getTag()](Node* n) { return n->getTag() == tag; });
                    parent->removeChildByTag(child->getTag());
                    break;
                default:
                    child = firstWith(children, [name = child->getName()](Node* n) { return n->getName() == name; });
                    parent->removeChildByName(child->getName());
                    break;
                }
                model.remove(child);
            } else if (op < 86) {
                const bool apart = random() % 2 == 0;
                if (apart) {
                    parent->removeAllProtectedChildren();
                } else {
                    parent->removeAllChildren();
                }
                model.clear(apart);
            } else if (op < 97) {
                // Nothing is drawn just before this, so the getters themselves have to hand out
                // sorted lists, whatever changes came since the last read.
                ASSERT_EQ(nodesOf(parent->getChildren()), model.inOrder(false));
                ASSERT_EQ(nodesOf(parent->getProtectedChildren()), model.inOrder(true));
                for (int k = 0; k < keys; ++k) {
                    SCOPED_TRACE(k);
                    const auto tagged = [k](Node* n) { return n->getTag() == k; };
                    const auto named = [k](Node* n) { return n->getName() == nameOf(k); };
                    EXPECT_EQ(parent->getChildByTag(k), firstWith(model.inOrder(false), tagged));
                    EXPECT_EQ(parent->getChildByName(nameOf(k)), firstWith(model.inOrder(false), named));
                    // Protected children are searched apart from the plain ones: a tag found only
                    // in the other list must give nullptr here.
                    EXPECT_EQ(parent->getProtectedChildByTag(k), firstWith(model.inOrder(true), tagged));
                }
            } else {
                // The record is shared and outlives a frame, so what earlier frames left in it has
                // to go before the comparison.
                drawn.clear();
                drawFrame();
                ASSERT_EQ(drawn, model.drawing(parent));
            }
        }
        // Without this, the next seed's frames would draw this parent too, and the record would
        // hold more than one model describes.
        parent->removeFromParent();
    }
}

// ---- one list at most ----

Sprite* batchSprite() { return Sprite::createWithTexture(getDefaultParticleTexture()); }

// Uses the same texture as the batches in these tests, as a particle batch requires of its
// systems.
ParticleSystemQuad* batchSystem(int particles) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(particles);
    system->setTexture(getDefaultParticleTexture());
    return system;
}

// True only for exactly one entry, so a node listed twice fails the checks that expect it to be
// held.
bool inList(const Vector<Node*>& list, const Node* node) {
    return std::count(list.begin(), list.end(), node) == 1;
}

// A way of listing a node: the parent, a child it takes, how it takes it
// and whether its list holds it.
struct Listing {
    // Parent and child are given as functions rather than nodes, so that each pairing with a way
    // of moving starts from fresh ones.
    const char* name;
    std::function<Node*()> parent;
    std::function<Node*()> child;
    std::function<void(Node* parent, Node* child)> add;
    std::function<bool(Node* parent, Node* child)> holds;
};

void addPlain(Node* parent, Node* child) { parent->addChild(child, 1); }
// The cast is unchecked, so this and holdsApart may only be paired with parents that are
// ProtectedNodes, as a Layout is.
void addApart(Node* parent, Node* child) { static_cast<ProtectedNode*>(parent)->addProtectedChild(child, 1); }
bool holdsPlain(Node* parent, Node* child) { return inList(parent->getChildren(), child); }
bool holdsApart(Node* parent, Node* child) {
    return inList(static_cast<ProtectedNode*>(parent)->getProtectedChildren(), child);
}

// A way of taking a listed node elsewhere, to `other` (whose two lists
// must not take it).
struct Elsewhere {
    const char* name;
    std::function<void(Node* child, ProtectedNode* other, const Listing& listing, Node* parent)> take;
};

// Tries seven ways of listing a child against seven ways of taking it elsewhere, 49 pairs in all.
// After each attempt the first list must still hold the child once and neither list of `other` may
// hold it. Then the first list is emptied, and an ordinary add to `other` has to work.
TEST_F(ChildListTest, ANodeIsInOneListAtMost) {
    const auto node = [] { return static_cast<Node*>(Node::create()); };
    const Listing listings[] = {
        {"children of a node", node, node, addPlain, holdsPlain},
        {"protected children", [] { return ProtectedNode::create(); }, node, addApart, holdsApart},
        {"sprites of a batch", [] { return SpriteBatchNode::createWithTexture(getDefaultParticleTexture()); },
         [] { return batchSprite(); }, addPlain, holdsPlain},
        {"systems of a particle batch",
         [] { return ParticleBatchNode::createWithTexture(getDefaultParticleTexture()); },
         [] { return batchSystem(2); }, addPlain, holdsPlain},
        {"items of a menu", [] { return Menu::create(); }, [] { return MenuItem::create(); }, addPlain, holdsPlain},
        {"children of a layout", [] { return ui::Layout::create(); }, node, addPlain, holdsPlain},
        {"protected children of a layout", [] { return ui::Layout::create(); }, node, addApart, holdsApart},
    };
    // Several ways call setParent on a child that is still listed, so the parent it reports and
    // the list that holds it could come apart. That is why the checks after `take` look at the
    // lists themselves.
    const Elsewhere ways[] = {
        {"another parent set", [](Node* child, ProtectedNode* other, const Listing&, Node*) { child->setParent(other); }},
        {"no parent set, then added elsewhere",
         [](Node* child, ProtectedNode* other, const Listing&, Node*) {
             child->setParent(nullptr);
             other->addChild(child);
         }},
        {"no parent set, then added elsewhere as protected",
         [](Node* child, ProtectedNode* other, const Listing&, Node*) {
             child->setParent(nullptr);
             other->addProtectedChild(child);
         }},
        {"no parent set, then added to its list again",
         [](Node* child, ProtectedNode*, const Listing& listing, Node* parent) {
             child->setParent(nullptr);
             listing.add(parent, child);
         }},
        {"a parent set that then dies, then added elsewhere",
         [](Node* child, ProtectedNode* other, const Listing&, Node*) {
             // Made with new rather than create, so that the release drops the one reference taken
             // here at once instead of leaving it to the autorelease pool. The child is then added
             // while the parent it was last given is gone.
             auto* standIn = new Node();
             child->setParent(standIn);
             standIn->release();
             other->addChild(child);
         }},
        {"added elsewhere", [](Node* child, ProtectedNode* other, const Listing&, Node*) { other->addChild(child); }},
        {"added elsewhere as protected",
         [](Node* child, ProtectedNode* other, const Listing&, Node*) { other->addProtectedChild(child); }},
    };
    for (const Listing& listing : listings) {
        for (const Elsewhere& way : ways) {
            SCOPED_TRACE(std::string(listing.name) + ", " + way.name);
            Node* parent = listing.parent();
            ASSERT_NE(parent, nullptr);
            scene->addChild(parent);
            auto* other = ProtectedNode::create();
            scene->addChild(other);
            Node* child = listing.child();
            listing.add(parent, child);
            // The checks below mean nothing unless the child was listed to begin with, hence an
            // assertion that ends the test.
            ASSERT_TRUE(listing.holds(parent, child));
            way.take(child, other, listing, parent);
            EXPECT_TRUE(listing.holds(parent, child));
            EXPECT_FALSE(holdsPlain(other, child));
            EXPECT_FALSE(holdsApart(other, child));
            EXPECT_TRUE(child->getParent() == nullptr || child->getParent() == parent);
            // Draws while the child may be listed under a parent it no longer reports.
            drawFrame();
            // Its list lets go of it; then it goes elsewhere, and the lists
            // it never joined take others as before.
            parent->removeAllChildren();
            // The protected list has a call of its own to empty it. The cast gives null for
            // parents that have no such list.
            if (auto* apart = dynamic_cast<ProtectedNode*>(parent)) apart->removeAllProtectedChildren();
            EXPECT_EQ(child->getParent(), nullptr);
            other->addChild(child);
            other->addChild(Node::create());
            other->addProtectedChild(Node::create());
            EXPECT_TRUE(holdsPlain(other, child));
            // Two are the child and the new plain node, and one below is the new protected node. A
            // higher count would mean that the refused attempt had left an entry behind.
            EXPECT_EQ(other->getChildrenCount(), 2);
            EXPECT_EQ(other->getProtectedChildren().size(), 1u);
            drawFrame();
            other->removeAllChildren();
            other->removeAllProtectedChildren();
            other->removeFromParent();
            parent->removeFromParent();
        }
    }
}

// ---- batch indices ----

// The sprites' atlas indices as read now, beside the places the batch draws
// them at (-1 for one it does not draw).
void expectIndicesAsDrawn(SpriteBatchNode* batch, const std::vector<Sprite*>& sprites) {
    // Indices are read before the batch is asked for its descendants. If that call brought
    // anything up to date, reading afterwards would hide an index that was stale right after the
    // change. For a batch drawing a, b, c and sprites {c, a, x}, the expected list is {2, 0, -1}.
    std::vector<ssize_t> read;
    for (Sprite* sprite : sprites) read.push_back(sprite->getAtlasIndex());
    const std::vector<Sprite*>& drawnOrder = batch->getDescendants();
    std::vector<ssize_t> drawnAt;
    for (Sprite* sprite : sprites) {
        const auto found = std::find(drawnOrder.begin(), drawnOrder.end(), sprite);
        drawnAt.push_back(found == drawnOrder.end() ? -1 : found - drawnOrder.begin());
    }
    EXPECT_EQ(read, drawnAt);
}

struct SpriteChange {
    const char* name;
    // On the batch, its sprites s[0..3] (z 0) and s[4], a child of s[1] of
    // z 1; a sprite it makes joins `s`.
    std::function<void(SpriteBatchNode* batch, std::vector<Sprite*>& s)> change;
};

// Each change gets a new batch, so none builds on what another left behind.
TEST_F(ChildListTest, SpriteBatchIndicesFollowEveryChange) {
    const SpriteChange changes[] = {
        {"local z order", [](SpriteBatchNode*, std::vector<Sprite*>& s) { s[2]->setLocalZOrder(-1); }},
        {"order of arrival",
         [](SpriteBatchNode*, std::vector<Sprite*>& s) { s[2]->setOrderOfArrival(s[1]->getOrderOfArrival() - 1); }},
        {"reorderChild", [](SpriteBatchNode* batch, std::vector<Sprite*>& s) { batch->reorderChild(s[3], -2); }},
        {"a sprite added",
         [](SpriteBatchNode* batch, std::vector<Sprite*>& s) {
             s.push_back(batchSprite());
             batch->addChild(s.back(), -1);
         }},
        {"a sprite removed", [](SpriteBatchNode* batch, std::vector<Sprite*>& s) { batch->removeChild(s[0], true); }},
        {"a nested sprite added",
         [](SpriteBatchNode*, std::vector<Sprite*>& s) {
             s.push_back(batchSprite());
             s[2]->addChild(s.back(), -1);
         }},
        {"a nested sprite with its own added",
         [](SpriteBatchNode*, std::vector<Sprite*>& s) {
             s.push_back(batchSprite());
             s.push_back(batchSprite());
             // The inner sprite is attached before the outer one joins the batch, so a subtree of
             // two has to get its indices in a single add.
             s[5]->addChild(s[6], 1);
             s[0]->addChild(s[5], 1);
         }},
        {"a nested sprite removed", [](SpriteBatchNode*, std::vector<Sprite*>& s) { s[1]->removeChild(s[4], true); }},
        {"a nested sprite's local z order", [](SpriteBatchNode*, std::vector<Sprite*>& s) { s[4]->setLocalZOrder(-1); }},
        {"a nested sprite reordered", [](SpriteBatchNode*, std::vector<Sprite*>& s) { s[1]->reorderChild(s[4], -3); }},
        {"a nested sprite's order of arrival",
         [](SpriteBatchNode*, std::vector<Sprite*>& s) {
             s.push_back(batchSprite());
             s[1]->addChild(s.back(), 1);
             // Reads an index between the add and the change, so that any sorting the add calls
             // for is done by then and the new arrival alone has to prompt the next.
             s[0]->getAtlasIndex();
             // Both nested sprites have z 1, so the arrival decides, and this moves the newer one
             // in front of s[4].
             s.back()->setOrderOfArrival(s[4]->getOrderOfArrival() - 1);
         }},
        {"a sprite with a nested one removed",
         [](SpriteBatchNode* batch, std::vector<Sprite*>& s) { batch->removeChild(s[1], true); }},
    };
    for (const SpriteChange& change : changes) {
        SCOPED_TRACE(change.name);
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(getDefaultParticleTexture());
        scene->addChild(batch);
        std::vector<Sprite*> s;
        for (int i = 0; i < 4; ++i) {
            s.push_back(batchSprite());
            batch->addChild(s.back(), 0);
        }
        s.push_back(batchSprite());
        s[1]->addChild(s.back(), 1);
        // Settles the indices first, so that the change has something to make stale. The drawing
        // is s[0], s[1], s[4], s[2], s[3], which gives s the indices 0, 1, 3, 4, 2. Moving s[2] to
        // z -1 puts it in front and makes them 1, 2, 0, 4, 3.
        drawFrame();
        expectIndicesAsDrawn(batch, s);
        change.change(batch, s);
        // No frame comes in between. Sprites the change removed are still in `s` and must now read
        // -1, including one that left along with its parent.
        expectIndicesAsDrawn(batch, s);
        batch->removeFromParent();
    }
}

// The subtree's least and greatest place in the drawing, -1 when it has none.
std::pair<ssize_t, ssize_t> drawnSpan(const std::vector<Sprite*>& drawnOrder, const Node* root) {
    std::pair<ssize_t, ssize_t> span{-1, -1};
    for (size_t i = 0; i < drawnOrder.size(); ++i) {
        // Climbs from each drawn sprite to see whether `root` is above it or is the sprite itself,
        // which also works through nodes that are not sprites. The first hit sets both ends, later
        // hits move only the second. In the drawing s[0], s[1], s[4], s[2], s[3], the span of s[1]
        // is 1 to 2.
        for (const Node* at = drawnOrder[i]; at; at = at->getParent()) {
            if (at != root) continue;
            if (span.first < 0) span.first = static_cast<ssize_t>(i);
            span.second = static_cast<ssize_t>(i);
        }
    }
    return span;
}

// A sprite of the batch picked at random, or the batch itself when `orBatch`
// comes up or none is there.
Node* anyHolder(SpriteBatchNode* batch, const std::vector<RefPtr<Sprite>>& sprites, std::mt19937& random) {
    std::vector<Sprite*> inBatch;
    for (const RefPtr<Sprite>& sprite : sprites) {
        // Sprites that were removed, or not added yet, are left out, so that what is added under
        // the holder does end up in this batch.
        if (sprite->getBatchNode() == batch) inBatch.push_back(sprite.get());
    }
    if (inBatch.empty() || random() % 3 == 0) return batch;
    return inBatch[random() % inBatch.size()];
}

// Seeded programs of every change a batch's sprites take (added at any z,
// to the batch or nested, removed, moved to another holder, reordered,
// hidden, with nodes that are not sprites among them), the indices and the
// spans of subtrees read after each one beside the drawing.
TEST_F(ChildListTest, SpriteBatchIndicesFollowRandomChanges) {
    // Eight programs of 250 steps each. The expected values come from the batch's own drawing
    // order, not from a separate model, so this shows that indices and drawing agree rather than
    // that the order itself is right.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(getDefaultParticleTexture());
        scene->addChild(batch);
        // Holds a reference to each sprite ever made, so a removed one stays alive to be checked
        // for -1 and perhaps added again.
        std::vector<RefPtr<Sprite>> sprites;
        for (int step = 0; step < 250; ++step) {
            const int z = static_cast<int>(random() % 5) - 2;
            Sprite* picked = sprites.empty() ? nullptr : sprites[random() % sprites.size()].get();
            switch (random() % 8) {
            case 0:
            case 1:
                sprites.emplace_back(batchSprite());
                // The new sprite is already in `sprites`, but not yet in the batch, so anyHolder
                // cannot pick it as its own parent.
                anyHolder(batch, sprites, random)->addChild(sprites.back().get(), z);
                break;
            case 2:
                // Sprites nested in the picked one leave the batch with it but stay attached to
                // it.
                if (picked) picked->removeFromParent();
                break;
            case 3:
                // Only a sprite without a parent is added, since a node can have just one. It
                // brings back whatever is still nested in it.
                if (picked && !picked->getParent()) anyHolder(batch, sprites, random)->addChild(picked, z);
                break;
            case 4:
                if (picked) picked->setLocalZOrder(z);
                break;
            case 5:
                if (picked && picked->getParent()) picked->getParent()->reorderChild(picked, z);
                break;
            case 6:
                if (picked) picked->setVisible(!picked->isVisible());
                break;
            case 7: {
                Node* apart = Node::create();
                sprites.emplace_back(batchSprite());
                apart->addChild(sprites.back().get(), z);
                anyHolder(batch, sprites, random)->addChild(apart, z);
                break;
            }
            }
            std::vector<Sprite*> all;
            for (const RefPtr<Sprite>& sprite : sprites) all.push_back(sprite.get());
            expectIndicesAsDrawn(batch, all);
            for (Sprite* sprite : all) {
                // Spans are asked only of sprites in the batch, whereas the indices above are
                // checked for those outside it too.
                if (sprite->getBatchNode() != batch) continue;
                const auto span = drawnSpan(batch->getDescendants(), sprite);
                ASSERT_EQ(batch->lowestAtlasIndexInChild(sprite), span.first);
                ASSERT_EQ(batch->highestAtlasIndexInChild(sprite), span.second);
            }
            // The helper's EXPECT does not end the test, so this stops at the first bad step,
            // before later ones bury it in follow-on failures.
            if (HasFailure()) return;
            // Frames are rare on purpose here: in the other steps the reads have to be right
            // without a drawing to refresh anything.
            if (step % 50 == 0) drawFrame();
        }
        batch->removeFromParent();
    }
}

// The systems' atlas indices as read now, beside where the batch puts their
// quads: one after the other, in the children's order.
void expectIndicesAsDrawn(ParticleBatchNode* batch, const std::vector<ParticleSystem*>& systems) {
    // Read first, before getChildren can sort the batch, for the same reason as with sprites.
    std::vector<int> read;
    for (ParticleSystem* system : systems) read.push_back(system->getAtlasIndex());
    std::vector<int> drawnAt;
    for (ParticleSystem* system : systems) {
        // An index is the sum of the totals in front: 30, 20 and 10 in that order give 0, 30 and
        // 50. A system that is not in the batch would never end the loop and would get the sum of
        // them all, so callers must pass only the batch's own children.
        int index = 0;
        for (Node* child : batch->getChildren()) {
            if (child == system) break;
            index += static_cast<ParticleSystem*>(child)->getTotalParticles();
        }
        drawnAt.push_back(index);
    }
    EXPECT_EQ(read, drawnAt);
}

struct SystemChange {
    const char* name;
    // On the batch and its systems p[0..2] (z 0, of 30, 20 and 10 particles).
    std::function<void(ParticleBatchNode* batch, std::vector<ParticleSystem*>& p)> change;
};

TEST_F(ChildListTest, ParticleBatchIndicesFollowEveryChange) {
    const SystemChange changes[] = {
        {"local z order", [](ParticleBatchNode*, std::vector<ParticleSystem*>& p) { p[1]->setLocalZOrder(-1); }},
        {"order of arrival",
         [](ParticleBatchNode*, std::vector<ParticleSystem*>& p) {
             p[1]->setOrderOfArrival(p[0]->getOrderOfArrival() - 1);
         }},
        {"reorderChild", [](ParticleBatchNode* batch, std::vector<ParticleSystem*>& p) { batch->reorderChild(p[0], 2); }},
        {"a system added",
         [](ParticleBatchNode* batch, std::vector<ParticleSystem*>& p) {
             p.push_back(batchSystem(5));
             batch->addChild(p.back(), -1);
         }},
        {"a system removed",
         [](ParticleBatchNode* batch, std::vector<ParticleSystem*>& p) {
             batch->removeChild(p[0], true);
             // Unlike a removed sprite, a removed system has no place the helper could compare, so
             // it leaves the list. The two left are then expected at 0 and 20.
             p.erase(p.begin());
         }},
    };
    for (const SystemChange& change : changes) {
        SCOPED_TRACE(change.name);
        ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(getDefaultParticleTexture());
        scene->addChild(batch);
        std::vector<ParticleSystem*> p;
        // The totals differ, so systems changing places show in the indices. With p[1] moved to z
        // -1 they go from 0, 30, 50 to 20, 0, 50.
        for (int particles : {30, 20, 10}) {
            p.push_back(batchSystem(particles));
            batch->addChild(p.back(), 0);
        }
        drawFrame();
        expectIndicesAsDrawn(batch, p);
        change.change(batch, p);
        expectIndicesAsDrawn(batch, p);
        batch->removeFromParent();
    }
}

// Seeded programs of systems added, removed, reordered and given other
// totals, the indices read after each one beside the batch's order.
TEST_F(ChildListTest, ParticleBatchIndicesFollowRandomChanges) {
    std::mt19937 random(5);
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(getDefaultParticleTexture());
    scene->addChild(batch);
    std::vector<RefPtr<ParticleSystem>> systems;
    for (int step = 0; step < 300; ++step) {
        ParticleSystem* picked = systems.empty() ? nullptr : systems[random() % systems.size()].get();
        const int z = static_cast<int>(random() % 5) - 2;
        switch (random() % 6) {
        case 0:
        case 1:
            // A total may be 0. Such a system takes up no room, so the next one has the same
            // index.
            systems.emplace_back(batchSystem(static_cast<int>(random() % 40)));
            batch->addChild(systems.back().get(), z);
            break;
        case 2:
            if (picked) picked->removeFromParent();
            break;
        case 3:
            // Called on the batch directly, as no other node takes systems in this test.
            if (picked && picked->getParent()) batch->reorderChild(picked, z);
            break;
        case 4:
            // A new total leaves the system's own index alone but shifts those behind it. Removed
            // systems, which `systems` keeps alive, get new totals too.
            if (picked) picked->setTotalParticles(static_cast<int>(random() % 40));
            break;
        case 5:
            // Arrivals from 0 to 99 can tie with one another and fall far from those given on
            // adding. The expected values follow the batch's own list, so ties need no rule here.
            if (picked) picked->setOrderOfArrival(static_cast<int>(random() % 100));
            break;
        }
        std::vector<ParticleSystem*> listed;
        for (const RefPtr<ParticleSystem>& system : systems) {
            // Leaves out removed systems, for which the helper has no meaningful place.
            if (system->getParent() == batch) listed.push_back(system.get());
        }
        expectIndicesAsDrawn(batch, listed);
        if (HasFailure()) return;
    }
    batch->removeFromParent();
}

} // namespace
