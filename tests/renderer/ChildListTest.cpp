// The lists of children: seeded random programs of adds, removals (every
// way there is) and reorders on a node's children and a protected node's
// two lists, read and drawn now and then, checked against a plain model of
// the drawing order (local z order, then order of arrival, then the order
// the children took their places); a node in one list at most, whichever
// way it is listed and whichever way it is then taken elsewhere.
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
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace cocos2d;
using drawingwalk::drawn;
using drawingwalk::recorded;

namespace {

struct Listed {
    Node* node;
    bool apart; // a protected child
    uint64_t placed;
};

class Model {
public:
    void add(Node* node, bool apart) { listed_.push_back(Listed{node, apart, ++placings_}); }
    void placed(Node* node) { find(node)->placed = ++placings_; }
    void remove(Node* node) { listed_.erase(find(node)); }
    void clear(bool apart) {
        listed_.erase(std::remove_if(listed_.begin(), listed_.end(), [apart](const Listed& l) { return l.apart == apart; }),
                      listed_.end());
    }
    bool empty() const { return listed_.empty(); }
    const Listed& any(std::mt19937& random) const { return listed_[random() % listed_.size()]; }

    // One list in its order.
    std::vector<Node*> inOrder(bool apart) const {
        std::vector<Listed> list;
        for (const Listed& l : listed_) {
            if (l.apart == apart) list.push_back(l);
        }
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

std::vector<Node*> nodesOf(const Vector<Node*>& list) { return std::vector<Node*>(list.begin(), list.end()); }

TEST_F(ChildListTest, RandomProgramsKeepTheOrderOfTheModel) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto* parent = recorded<ProtectedNode>();
        scene->addChild(parent);
        drawFrame();
        Model model;
        int made = 0;
        const auto z = [&random] { return static_cast<int>(random() % 7) - 3; };
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE(step);
            const unsigned op = random() % 100;
            if (op < 30 || model.empty()) {
                Node* child = recorded<Node>();
                child->setTag(made);
                child->setName("n" + std::to_string(made++));
                const bool apart = random() % 4 == 0;
                if (apart) {
                    parent->addProtectedChild(child, z());
                } else {
                    parent->addChild(child, z());
                }
                model.add(child, apart);
                continue;
            }
            const Listed picked = model.any(random);
            Node* child = picked.node;
            if (op < 45) {
                child->setLocalZOrder(z());
                model.placed(child);
            } else if (op < 52) {
                if (picked.apart) {
                    parent->reorderProtectedChild(child, z());
                } else {
                    parent->reorderChild(child, z());
                }
                model.placed(child);
            } else if (op < 60) {
                child->setOrderOfArrival(model.any(random).node->getOrderOfArrival() + static_cast<int>(random() % 3) - 1);
            } else if (op < 85) {
                model.remove(child);
                if (picked.apart) {
                    parent->removeProtectedChild(child, random() % 2 == 0);
                    continue;
                }
                switch (random() % 5) {
                case 0: parent->removeChild(child); break;
                case 1: parent->removeChild(child, false); break;
                case 2: child->removeFromParent(); break;
                case 3: parent->removeChildByTag(child->getTag()); break;
                default: parent->removeChildByName(child->getName()); break;
                }
            } else if (op < 86) {
                const bool apart = random() % 2 == 0;
                if (apart) {
                    parent->removeAllProtectedChildren();
                } else {
                    parent->removeAllChildren();
                }
                model.clear(apart);
            } else if (op < 97) {
                ASSERT_EQ(nodesOf(parent->getChildren()), model.inOrder(false));
                ASSERT_EQ(nodesOf(parent->getProtectedChildren()), model.inOrder(true));
            } else {
                drawn.clear();
                drawFrame();
                ASSERT_EQ(drawn, model.drawing(parent));
            }
        }
        parent->removeFromParent();
    }
}

// ---- one list at most ----

Sprite* batchSprite() { return Sprite::createWithTexture(getDefaultParticleTexture()); }

ParticleSystemQuad* batchSystem(int particles) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(particles);
    system->setTexture(getDefaultParticleTexture());
    return system;
}

bool inList(const Vector<Node*>& list, const Node* node) {
    return std::count(list.begin(), list.end(), node) == 1;
}

// A way of listing a node: the parent, a child it takes, how it takes it
// and whether its list holds it.
struct Listing {
    const char* name;
    std::function<Node*()> parent;
    std::function<Node*()> child;
    std::function<void(Node* parent, Node* child)> add;
    std::function<bool(Node* parent, Node* child)> holds;
};

void addPlain(Node* parent, Node* child) { parent->addChild(child, 1); }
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
            ASSERT_TRUE(listing.holds(parent, child));
            way.take(child, other, listing, parent);
            EXPECT_TRUE(listing.holds(parent, child));
            EXPECT_FALSE(holdsPlain(other, child));
            EXPECT_FALSE(holdsApart(other, child));
            EXPECT_TRUE(child->getParent() == nullptr || child->getParent() == parent);
            drawFrame();
            // Its list lets go of it; then it goes elsewhere, and the lists
            // it never joined take others as before.
            parent->removeAllChildren();
            if (auto* apart = dynamic_cast<ProtectedNode*>(parent)) apart->removeAllProtectedChildren();
            EXPECT_EQ(child->getParent(), nullptr);
            other->addChild(child);
            other->addChild(Node::create());
            other->addProtectedChild(Node::create());
            EXPECT_TRUE(holdsPlain(other, child));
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

} // namespace
