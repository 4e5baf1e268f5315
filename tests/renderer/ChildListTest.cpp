// The lists of children: seeded random programs of adds, removals (every
// way there is) and reorders on a node's children and a protected node's
// two lists, read and drawn now and then, checked against a plain model of
// the drawing order (local z order, then order of arrival, then the order
// the children took their places).
#include "DrawingWalk.h"
#include "RenderFixture.h"

#include "2d/ProtectedNode.h"
#include "2d/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

} // namespace
