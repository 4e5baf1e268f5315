// What a change to a batch node's children followed by one read of an
// atlas index costs per round among N sprites (or particle systems) and
// among 10 N, and the ratio of the two: about 1 when the read after a
// change costs what the change does, about 10 when it settles the whole
// batch. Target: at most 1.5 for every row but the reference row, which
// reads an index after touching a sprite without changing the batch.
//
// In the engine, without the script host: one batch on a running stage,
// its children in eight layers of z order, nothing drawn while measured. A
// round changes one child (brings it to another layer, or adds one and
// takes one out) and reads the index of another, as a game that places
// its sprites by their atlas indices does. Command line: see runRows.
#include "BenchMode.h"
#include "HeadlessView.h"
#include "OrderRows.h"
#include "OrderScene.h"

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using namespace cocos2d;
using orderbench::Clock;
using orderbench::layerOf;
using orderbench::Scene;
using orderbench::secondsSince;
using orderbench::viewReady;

int rounds() { return benchmode::count(2000, 5); }

Node* makeSprite() { return Sprite::createWithTexture(getDefaultParticleTexture()); }

Node* makeSystem() {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(4);
    system->setTexture(getDefaultParticleTexture());
    return system;
}

ssize_t indexOf(Node* child) {
    if (auto* sprite = dynamic_cast<Sprite*>(child)) return sprite->getAtlasIndex();
    return static_cast<ParticleSystem*>(child)->getAtlasIndex();
}

// N children of the batch, then rounds of `change` (given the scene, a
// child picked at random and a layer) each followed by the read of another
// child's index.
template <class Batch, class Change>
double changeThenRead(Batch* batch, int count, Node* (*make)(), Change change) {
    Scene<Batch> scene(batch);
    scene.makeChildren(count, make);
    for (int i = 0; i < count; ++i) batch->addChild(scene.children()[i].get(), layerOf(i));
    std::mt19937 random(3);
    const auto any = [&] { return scene.children()[random() % scene.children().size()].get(); };
    indexOf(any()); // what setting up left to do
    ssize_t sum = 0;
    const auto start = Clock::now();
    for (int round = 0; round < rounds(); ++round) {
        change(scene, any(), layerOf(round) + round % 2);
        sum += indexOf(any());
    }
    const double seconds = secondsSince(start);
    if (sum < 0) std::abort(); // every child read is in the batch
    return seconds / rounds();
}

// A child brought to another layer.
template <class Batch>
void reordered(Scene<Batch>&, Node* child, int z) { child->setLocalZOrder(z); }

// A new child added in a layer, and the picked one taken out and put back
// (held by the scene, it stays among those read).
template <class Batch>
void addedAndRemoved(Scene<Batch>& scene, Node* child, int z, Node* (*make)()) {
    Node* added = make();
    scene.parent()->addChild(added, z);
    scene.parent()->removeChild(added, true);
    scene.parent()->removeChild(child, false);
    scene.parent()->addChild(child, z);
}

double spriteReorder(int count) {
    return changeThenRead(SpriteBatchNode::createWithTexture(getDefaultParticleTexture()), count, makeSprite,
                          reordered<SpriteBatchNode>);
}

double spriteAddRemove(int count) {
    return changeThenRead(SpriteBatchNode::createWithTexture(getDefaultParticleTexture()), count, makeSprite,
                          [](Scene<SpriteBatchNode>& scene, Node* child, int z) {
                              addedAndRemoved(scene, child, z, makeSprite);
                          });
}

// A sprite holding three nested ones, one of them below it.
Node* makeHolder() {
    Node* holder = makeSprite();
    for (int z = -1; z <= 1; ++z) holder->addChild(makeSprite(), z);
    return holder;
}

// N sprites as N / 4 children of the batch that hold three each; the first
// nested sprite of one moved within its holder.
double nestedReorder(int count) {
    return changeThenRead(SpriteBatchNode::createWithTexture(getDefaultParticleTexture()), count / 4, makeHolder,
                          [](Scene<SpriteBatchNode>&, Node* holder, int z) {
                              holder->childList().first()->setLocalZOrder(z);
                          });
}

double systemReorder(int count) {
    return changeThenRead(ParticleBatchNode::createWithTexture(getDefaultParticleTexture()), count, makeSystem,
                          reordered<ParticleBatchNode>);
}

double systemAddRemove(int count) {
    return changeThenRead(ParticleBatchNode::createWithTexture(getDefaultParticleTexture()), count, makeSystem,
                          [](Scene<ParticleBatchNode>& scene, Node* child, int z) {
                              addedAndRemoved(scene, child, z, makeSystem);
                          });
}

// What the rows above cost apart from the batch's changes: a child picked
// at random written and another's index read (a cold node costs more among
// 10 N, which no longer fit in the caches).
double childrenTouched(int count) {
    return changeThenRead(SpriteBatchNode::createWithTexture(getDefaultParticleTexture()), count, makeSprite,
                          [](Scene<SpriteBatchNode>&, Node* child, int z) { child->setTag(child->getTag() + z); });
}

const orderbench::Row rows[] = {
    {"sprite batch: a reorder, then a read", spriteReorder, 2000, 20000, true, viewReady},
    {"sprite batch: adds and removals, then a read", spriteAddRemove, 2000, 20000, true, viewReady},
    {"sprite batch: a nested reorder, then a read", nestedReorder, 2000, 20000, true, viewReady},
    {"particle batch: a reorder, then a read", systemReorder, 2000, 20000, true, viewReady},
    {"particle batch: adds and removals, then a read", systemAddRemove, 2000, 20000, true, viewReady},
    {"reference: a sprite touched, then a read", childrenTouched, 2000, 20000, false, viewReady},
};

} // namespace

int main(int argc, char** argv) {
    const int status = orderbench::runRows(argc, argv, rows);
    orderbench::endView();
    return status;
}
