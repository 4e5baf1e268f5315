// What taking children out of one parent costs per child among N siblings
// and among 10 N, and the ratio of the two: about 1 when a removal costs in
// proportion to itself, about 10 when it sorts, searches or shifts all the
// siblings. Target: at most 1.5 for every row but the reference row, which
// touches two random children without changing a list.
//
// In the engine, without the script host: one parent on a running stage,
// its children in eight layers of z order. The rows that remove at random
// change one child's local z order before each removal (so that the order
// has changed since the last one, as in a game that moves units while
// bullets come and go); the batch rows draw nothing while measured.
// Command line: see runRows.
#include "BenchMode.h"
#include "HeadlessView.h"
#include "OrderRows.h"
#include "OrderScene.h"

#include "2d/Node.h"
#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/ProtectedNode.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cocos2d;
using orderbench::Scene;
using orderbench::Clock;
using orderbench::layerOf;
using orderbench::secondsSince;
using orderbench::viewReady;

// Removals a round among the children given: at most half of them, so that
// any size given on the command line leaves children to pick.
int removals(size_t children) {
    return std::max(1, std::min(benchmode::count(1000, 5), static_cast<int>(children / 2)));
}
int frames() { return benchmode::count(5, 1); }

// Children still listed, picked at random and taken out of the picks.
class Picks {
public:
    explicit Picks(const std::vector<RefPtr<Node>>& children) {
        for (const RefPtr<Node>& child : children) nodes_.push_back(child.get());
    }
    Node* any() { return nodes_[random_() % nodes_.size()]; }
    Node* take() {
        const size_t picked = random_() % nodes_.size();
        Node* node = nodes_[picked];
        nodes_[picked] = nodes_.back();
        nodes_.pop_back();
        return node;
    }
    void put(Node* node) { nodes_.push_back(node); }
    bool empty() const { return nodes_.empty(); }

private:
    std::vector<Node*> nodes_;
    std::mt19937 random_{12345};
};

// The scene's children added at layered z, tagged and named by their number.
template <class Parent, class Add>
void addAll(Scene<Parent>& scene, Add add) {
    for (size_t i = 0; i < scene.children().size(); ++i) {
        Node* child = scene.children()[i].get();
        child->setTag(static_cast<int>(i));
        child->setName("c" + std::to_string(i));
        add(scene.parent(), child, layerOf(static_cast<int>(i)));
    }
}

// Removals of children picked at random, each after one child's local z
// order changed; the seconds a removal. `prepare` runs before the time
// starts.
template <class Parent, class Add, class Remove, class Prepare = void (*)(Parent*)>
double removedAtRandom(Scene<Parent>& scene, Add add, Remove remove, Prepare prepare = [](Parent*) {}) {
    addAll(scene, add);
    prepare(scene.parent());
    Picks picks(scene.children());
    const int count = removals(scene.children().size());
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        Node* moved = picks.any();
        moved->setLocalZOrder(moved->getLocalZOrder() + (i % 2 ? -1 : 1));
        remove(scene.parent(), picks.take());
    }
    return secondsSince(start) / count;
}

void addPlain(Node* parent, Node* child, int z) { parent->addChild(child, z); }

template <class Remove>
double plainRemovedAtRandom(int count, Remove remove) {
    Scene<Node> scene;
    scene.makeChildren(count);
    return removedAtRandom(scene, addPlain, remove);
}

// The first search of a list by tag, or by name, files its children by
// that key; the rows that remove by tag or name have it made beforehand,
// and this row measures it.
void searchedByTagAndName(Node* parent) {
    parent->getChildByTag(-1);
    parent->getChildByName("");
}

double firstSearches(int count) {
    Scene<Node> scene;
    scene.makeChildren(count);
    addAll(scene, addPlain);
    const auto start = Clock::now();
    searchedByTagAndName(scene.parent());
    return secondsSince(start) / count;
}

double removeChild(int count) {
    return plainRemovedAtRandom(count, [](Node* parent, Node* child) { parent->removeChild(child); });
}

double removeChildKept(int count) {
    return plainRemovedAtRandom(count, [](Node* parent, Node* child) { parent->removeChild(child, false); });
}

double removeFromParent(int count) {
    return plainRemovedAtRandom(count, [](Node*, Node* child) { child->removeFromParent(); });
}

template <class Remove>
double plainRemovedAtRandomSearched(int count, Remove remove) {
    Scene<Node> scene;
    scene.makeChildren(count);
    return removedAtRandom(scene, addPlain, remove, searchedByTagAndName);
}

double removeChildByTag(int count) {
    return plainRemovedAtRandomSearched(count,
                                        [](Node* parent, Node* child) { parent->removeChildByTag(child->getTag()); });
}

double removeChildByName(int count) {
    return plainRemovedAtRandomSearched(
        count, [](Node* parent, Node* child) { parent->removeChildByName(child->getName()); });
}

double removeProtectedChild(int count) {
    Scene<ProtectedNode> scene;
    scene.makeChildren(count);
    return removedAtRandom(
        scene, [](ProtectedNode* parent, Node* child, int z) { parent->addProtectedChild(child, z); },
        [](ProtectedNode* parent, Node* child) { parent->removeProtectedChild(child, true); });
}

// One z order changed, then a new child added on top and taken out again.
double bulletRound(int count) {
    Scene<Node> scene;
    scene.makeChildren(count);
    addAll(scene, addPlain);
    Picks picks(scene.children());
    const int rounds = removals(scene.children().size());
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        Node* moved = picks.any();
        moved->setLocalZOrder(moved->getLocalZOrder() + (i % 2 ? -1 : 1));
        Node* bullet = Node::create();
        scene.parent()->addChild(bullet, 5);
        scene.parent()->removeChild(bullet);
    }
    return secondsSince(start) / rounds;
}

// Frames of 200 children added at random z and 200 taken out at random.
double busyFrames(int count) {
    Scene<Node> scene;
    scene.makeChildren(count);
    addAll(scene, addPlain);
    Picks picks(scene.children());
    std::mt19937 random(777);
    const int changes = benchmode::count(200, 5);
    std::vector<RefPtr<Node>> added;
    added.reserve(static_cast<size_t>(changes * frames()));
    for (int i = 0; i < changes * frames(); ++i) added.emplace_back(Node::create());
    size_t next = 0;
    const auto start = Clock::now();
    for (int frame = 0; frame < frames(); ++frame) {
        for (int i = 0; i < changes; ++i) {
            Node* child = added[next++].get();
            scene.parent()->addChild(child, static_cast<int>(random() % 8) - 3);
            picks.put(child);
        }
        for (int i = 0; i < changes; ++i) scene.parent()->removeChild(picks.take());
    }
    return secondsSince(start) / (2.0 * changes * frames());
}

double removeAllChildren(int count) {
    Scene<Node> scene;
    scene.makeChildren(count);
    addAll(scene, addPlain);
    scene.children()[0]->setLocalZOrder(9);
    const auto start = Clock::now();
    scene.parent()->removeAllChildren();
    return secondsSince(start) / count;
}

double spriteBatchChild(int count) {
    Texture2D* texture = getDefaultParticleTexture();
    Scene<SpriteBatchNode> scene(SpriteBatchNode::createWithTexture(texture));
    scene.makeChildren(count, [texture] { return Sprite::createWithTexture(texture); });
    return removedAtRandom(scene, addPlain, [](Node* parent, Node* child) { parent->removeChild(child, true); });
}

double particleBatchChild(int count) {
    Texture2D* texture = getDefaultParticleTexture();
    Scene<ParticleBatchNode> scene(ParticleBatchNode::createWithTexture(texture));
    scene.makeChildren(count, [texture] {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(1);
        system->setTexture(texture);
        return system;
    });
    return removedAtRandom(scene, addPlain, [](Node* parent, Node* child) { parent->removeChild(child, true); });
}

// What the rows above cost apart from the lists: two children picked at
// random among the N read and written (a cold node costs more among 10 N,
// which no longer fit in the caches), a figure a pair.
double randomChildrenTouched(int count) {
    Scene<Node> scene;
    scene.makeChildren(count);
    addAll(scene, addPlain);
    Picks picks(scene.children());
    const int pairs = removals(scene.children().size());
    const auto start = Clock::now();
    for (int i = 0; i < pairs; ++i) {
        Node* moved = picks.any();
        moved->setTag(moved->getTag() + moved->getLocalZOrder());
        Node* taken = picks.take();
        taken->setTag(taken->getTag() + 1);
    }
    return secondsSince(start) / pairs;
}

const orderbench::Row rows[] = {
    {"z change, bullet added and removed, a round", bulletRound, 10000, 100000},
    {"removeChild at random, a removal", removeChild, 10000, 100000},
    {"removeChild without cleanup, a removal", removeChildKept, 10000, 100000},
    {"removeFromParent at random, a removal", removeFromParent, 10000, 100000},
    {"removeChildByTag at random, a removal", removeChildByTag, 10000, 100000},
    {"removeChildByName at random, a removal", removeChildByName, 10000, 100000},
    {"first search by tag and by name, a child", firstSearches, 10000, 100000},
    {"removeProtectedChild at random, a removal", removeProtectedChild, 10000, 100000},
    {"200 adds and 200 removals a frame, a change", busyFrames, 10000, 100000},
    {"removeAllChildren, a child", removeAllChildren, 10000, 100000},
    {"reference: two random children touched", randomChildrenTouched, 10000, 100000, false},
    {"sprite batch removeChild, a removal", spriteBatchChild, 10000, 100000, true, viewReady},
    {"particle batch removeChild, a removal", particleBatchChild, 2000, 20000, true, viewReady},
};

} // namespace

int main(int argc, char** argv) {
    const int status = orderbench::runRows(argc, argv, rows);
    orderbench::endView();
    return status;
}
