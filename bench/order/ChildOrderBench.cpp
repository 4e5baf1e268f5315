// What adding children of varied local z orders, and changing the local z
// order of some of them, cost per child or per change among N siblings and
// among 10 N, and the ratio of the two: about 1 when a change costs in
// proportion to itself, about 10 when it sorts or walks all the siblings.
// Target: at most 1.5 for every row.
//
// In the engine, without the script host: one parent on a running stage,
// its children in eight layers of z order, as cards, tiles and units of a
// game are. An operation is what a script's calls do (the rows that add
// children make each and add it, then read the order once at the end, as
// the next frame does; the reordering rows make theirs first). The sizes take turns,
// the best of the rounds a size. Command line: [SMALL LARGE [WORD]] gives
// every row those two sizes (each row has its own by default) and runs only
// the rows whose name holds WORD.
#include "BenchMode.h"
#include "OrderRows.h"
#include "OrderScene.h"

#include "2d/Node.h"
#include "2d/ProtectedNode.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using orderbench::Scene;

using namespace cocos2d;
using orderbench::Clock;
using orderbench::layerOf;
using orderbench::secondsSince;

// The changes a frame makes in the reordering rows.
int changesAFrame() { return benchmode::count(500, 5); }
int frames() { return benchmode::count(8, 1); }

// ---- the rows: each gives the seconds a child or a change took ----

// N children made and added at varied z, as a script makes and adds
// them, then the order read once.
template <class Parent, class Add, class Read>
double childrenAdded(int count, Add add, Read read) {
    Scene<Parent> scene;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) add(scene.parent(), Node::create(), layerOf(i));
    const size_t listed = read(scene.parent()).size();
    const double seconds = secondsSince(start);
    if (listed != static_cast<size_t>(count)) std::abort();
    return seconds / count;
}

double plainChildrenAdded(int count) {
    return childrenAdded<Node>(
        count, [](Node* parent, Node* child, int z) { parent->addChild(child, z); },
        [](Node* parent) -> const Vector<Node*>& { return parent->getChildren(); });
}

double protectedChildrenAdded(int count) {
    return childrenAdded<ProtectedNode>(
        count, [](ProtectedNode* parent, Node* child, int z) { parent->addProtectedChild(child, z); },
        [](ProtectedNode* parent) -> const Vector<Node*>& { return parent->getProtectedChildren(); });
}

// Frames of changes to the z order of children spread over the N (the
// same ones every frame, each brought to the front of its layer and back).
template <class Parent, class Add, class Change>
double changesAmong(int count, Add add, Change change) {
    Scene<Parent> scene;
    scene.makeChildren(count);
    for (int i = 0; i < count; ++i) add(scene.parent(), scene.children()[i].get(), layerOf(i));
    const int changes = changesAFrame();
    const int stride = count / changes > 0 ? count / changes : 1;
    const auto frame = [&](int round) {
        for (int i = 0; i < changes; ++i) {
            const int picked = (i * stride) % count;
            change(scene.parent(), scene.children()[picked].get(), layerOf(picked) + round % 2);
        }
    };
    frame(1); // what setting up left to do
    const auto start = Clock::now();
    for (int round = 0; round < frames(); ++round) frame(round);
    return secondsSince(start) / (static_cast<double>(frames()) * changes);
}

double localZOrderChanged(int count) {
    return changesAmong<Node>(
        count, [](Node* parent, Node* child, int z) { parent->addChild(child, z); },
        [](Node*, Node* child, int z) { child->setLocalZOrder(z); });
}

double protectedChildReordered(int count) {
    return changesAmong<ProtectedNode>(
        count, [](ProtectedNode* parent, Node* child, int z) { parent->addProtectedChild(child, z); },
        [](ProtectedNode* parent, Node* child, int z) { parent->reorderProtectedChild(child, z); });
}

const orderbench::Row rows[] = {
    {"addChild at varied z, a child", plainChildrenAdded, 2000, 20000},
    {"setLocalZOrder, 500 a frame, a change", localZOrderChanged, 10000, 100000},
    {"addProtectedChild at varied z, a child", protectedChildrenAdded, 2000, 20000},
    {"reorderProtectedChild, a change", protectedChildReordered, 10000, 100000},
};

} // namespace

int main(int argc, char** argv) { return orderbench::runRows(argc, argv, rows); }
