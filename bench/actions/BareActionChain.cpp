/*
 * Times the stepping of one chain of linked objects per node. A frame's seconds enter at Forever
 * and reach Eased, which turns them into a fraction of progress; Pair then hands that fraction to
 * Move or Turn, which write to the node. All links of a chain share that node, and start values
 * are read from it when a part begins.
 */
#include "BareActionChain.h"

#include "2d/Node.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using cocos2d::Node;
using cocos2d::Vec2;

namespace barechain {

namespace {

class Link {
public:
    virtual ~Link() = default;
    virtual void begin() {}
    virtual void step(float) {}
    virtual void update(float) {}
    virtual bool done() const { return false; }

    Node* node = nullptr;
};

// x = start + 100 t
class Move : public Link {
public:
    void begin() override { start = previous = node->getPosition().x; }
    void update(float t) override {
        // Takes in any shift of x made elsewhere since the last update, so the move adds to it
        // instead of overwriting it.
        start += node->getPosition().x - previous;
        previous = start + 100.0f * t;
        node->setPosition(Vec2(previous, 0));
    }

private:
    float start = 0, previous = 0;
};

// rotation += 90 t - what was applied
class Turn : public Link {
public:
    void begin() override { applied = 0; }
    void update(float t) override {
        // Going from t 0.5 to 0.6 takes off 45 and adds 54, so the node turns by 9.
        node->setRotation(node->getRotation() + 90.0f * t - applied);
        applied = 90.0f * t;
    }

private:
    float applied = 0;
};

// The move over the first half, the turn over the second.
class Pair : public Link {
public:
    // -1 matches neither part, so the next update begins one afresh.
    void begin() override { last = -1; }
    void update(float t) override {
        const int found = t < 0.5f ? 0 : 1;
        if (found != last) {
            // A step can leap past the midpoint; this brings the move to its full 100 before the
            // turn begins.
            if (found == 1 && last == 0) parts[0]->update(1);
            parts[found]->begin();
            last = found;
        }
        parts[found]->update(found == 0 ? t * 2 : t * 2 - 1);
    }

    Link* parts[2] = {nullptr, nullptr};

private:
    int last = -1;
};

// Two seconds eased in and out.
class Eased : public Link {
public:
    void begin() override {
        elapsed = 0;
        inner->begin();
    }
    void step(float dt) override {
        elapsed += dt;
        // Progress stops at 1, while elapsed keeps the overshoot for Forever.
        update(elapsed >= 2.0f ? 1.0f : elapsed / 2.0f);
    }
    void update(float t) override { inner->update(-0.5f * (std::cos(3.14159265f * t) - 1)); }
    bool done() const override { return elapsed >= 2.0f; }

    Link* inner = nullptr;
    float elapsed = 0;
};

class Forever : public Link {
public:
    void step(float dt) override {
        inner->step(dt);
        if (!inner->done()) return;
        // Read before begin() zeroes elapsed: at 2.01 the new round starts 0.01 in, so no time is
        // lost.
        const float excess = inner->elapsed - 2.0f;
        inner->begin();
        inner->step(excess);
    }

    Eased* inner = nullptr;
};

// The links point at one another inside the object, so a copied or moved Chain would still refer
// to the old one.
struct Chain {
    Move move;
    Turn turn;
    Pair pair;
    Eased eased;
    Forever forever;

    explicit Chain(Node* node) {
        move.node = turn.node = pair.node = eased.node = forever.node = node;
        pair.parts[0] = &move;
        pair.parts[1] = &turn;
        eased.inner = &pair;
        forever.inner = &eased;
        eased.begin();
    }
};

} // namespace

// Needs a count of at least 1, as the first node is read at the end.
double run(int count, int frames, float frameTime, float* firstX) {
    std::vector<Node*> nodes;
    std::vector<std::unique_ptr<Chain>> chains;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(new Node());
        chains.push_back(std::make_unique<Chain>(nodes.back()));
    }
    std::vector<Link*> roots;
    for (auto& chain : chains) roots.push_back(&chain->forever);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (Link* root : roots) root->step(frameTime);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    *firstX = nodes.front()->getPositionX();
    for (Node* node : nodes) node->release();
    return seconds;
}

} // namespace barechain
