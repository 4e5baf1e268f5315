// Nodes entering and leaving the stage while the callbacks they run change
// the tree (remove their parent, give it children, move siblings, put nodes
// back, take themselves elsewhere, give and take stencils): after every
// change each node runs exactly when it is on the stage (listed by a node on
// it, or the stencil of a clipping node on it), each hears its enters and
// exits in turn, and the listener tied to it hears events exactly while it
// runs, as its timer runs. A table of cases, then random programs of changes
// made from every callback over random trees of plain, protected and
// clipping nodes.
#include "2d/ClippingNode.h"
#include "2d/Node.h"
#include "2d/ProtectedNode.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;

// Where in its life a node runs a hook.
enum class When { kBeforeEnter, kEnterCallback, kAfterEnter, kEnterFinished, kExitStarts, kBeforeExit, kExitCallback,
                  kAfterExit, kCleanup };

using Hook = std::function<void(Node* self, When when)>;

// What a node heard of its own life, and the hook it runs from each callback.
struct Life {
    int enters = 0;
    int exits = 0;
    bool outOfTurn = false;
    Hook hook;
};

// A node of a kind that keeps its life: every enter comes when it has not
// entered or has exited since, and every exit after an enter.
template <class Kind>
class Actor : public Kind {
public:
    static RefPtr<Actor> make() {
        RefPtr<Actor> actor(new Actor());
        actor->release();
        actor->setOnEnterCallback([raw = actor.get()] { raw->run(When::kEnterCallback); });
        actor->setOnExitCallback([raw = actor.get()] { raw->run(When::kExitCallback); });
        return actor;
    }
    void onEnter() override {
        if (life.enters != life.exits) life.outOfTurn = true;
        ++life.enters;
        run(When::kBeforeEnter);
        Kind::onEnter();
        run(When::kAfterEnter);
    }
    void onExit() override {
        if (life.enters != life.exits + 1) life.outOfTurn = true;
        ++life.exits;
        run(When::kBeforeExit);
        Kind::onExit();
        run(When::kAfterExit);
    }
    void onEnterTransitionDidFinish() override {
        run(When::kEnterFinished);
        Kind::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        run(When::kExitStarts);
        Kind::onExitTransitionDidStart();
    }
    void cleanup() override {
        run(When::kCleanup);
        Kind::cleanup();
    }

    Life life;

private:
    void run(When when) {
        if (life.hook) life.hook(this, when);
    }
};

Life& lifeOf(Node* node) {
    if (auto* plain = dynamic_cast<Actor<Node>*>(node)) return plain->life;
    if (auto* clip = dynamic_cast<Actor<ClippingNode>*>(node)) return clip->life;
    return dynamic_cast<Actor<ProtectedNode>*>(node)->life;
}

class StageWalks : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Node::create();
        stage->onEnter();
    }
    void TearDown() override {
        stage->onExit();
        stage->cleanup();
        dispatcher.removeAllEventListeners();
    }

    template <class Kind = Node>
    Actor<Kind>* actor(const std::string& name) {
        RefPtr<Actor<Kind>> made = Actor<Kind>::make();
        made->setName(name);
        actors.emplace_back(made.get());
        tieListener(made.get());
        scheduleTick(made.get());
        return made.get();
    }

    void tieListener(Node* node) {
        RefPtr<EventListener> listener(
            EventListenerCustom::create("e", [this, node](EventCustom*) { heard.insert(node->getName()); }));
        dispatcher.addEventListenerWithSceneGraphPriority(listener.get(), node);
        listeners[node] = listener;
    }

    // A timer of the node's, paused as the node is when it is scheduled.
    static void scheduleTick(Node* node) {
        node->getScheduler()->schedule([](float) {}, node, 1.0f, !node->isRunning(), "tick");
    }

    // Whether the stage runs and the node is on it: the stage, or listed
    // by a node on it (as a child or a protected child), or the stencil of
    // a clipping node on it.
    bool onStage(const Node* node) const {
        if (node == stage) return stage->isRunning();
        const Node* parent = node->getParent();
        if (parent && isListedBy(node, parent) && onStage(parent)) return true;
        for (const RefPtr<Node>& actor : actors) {
            auto* clip = dynamic_cast<const ClippingNode*>(actor.get());
            if (clip && clip->getStencil() == node && onStage(clip)) return true;
        }
        return false;
    }

    static bool isListedBy(const Node* node, const Node* parent) {
        if (parent->childList().lists(node)) return true;
        auto* keeper = dynamic_cast<const ProtectedNode*>(parent);
        if (!keeper) return false;
        const Vector<Node*>& kept = keeper->getProtectedChildren();
        return std::find(kept.begin(), kept.end(), node) != kept.end();
    }

    // Ties a new listener to each node whose cleanup dropped its own, and
    // schedules its timer again.
    void renewWhatCleanupDropped() {
        for (const RefPtr<Node>& node : actors) {
            if (!listeners[node.get()]->getAssociatedNode()) tieListener(node.get());
            if (!node->isScheduled("tick")) scheduleTick(node.get());
        }
    }

    // Every node runs exactly when it is on the stage, has heard its enters
    // and exits in turn (one more enter while on it), its listener hears
    // exactly while it runs and its timer waits exactly while it does not.
    void expectSettled(const std::string& after) {
        SCOPED_TRACE(after);
        renewWhatCleanupDropped();
        heard.clear();
        dispatcher.dispatchCustomEvent("e");
        for (const RefPtr<Node>& node : actors) {
            const std::string& name = node->getName();
            const Life& life = lifeOf(node.get());
            const bool on = onStage(node.get());
            EXPECT_EQ(node->isRunning(), on) << name << " running";
            EXPECT_EQ(life.enters - life.exits, on ? 1 : 0) << name << " enters less exits";
            EXPECT_FALSE(life.outOfTurn) << name << " heard an enter or an exit out of turn";
            EXPECT_EQ(heard.count(name) == 1, on) << name << "'s listener hears";
            EXPECT_EQ(node->getScheduler()->isTargetPaused(node.get()), !on) << name << "'s timer waits";
        }
    }

    Node* stage = nullptr;
    EventDispatcher dispatcher;
    std::vector<RefPtr<Node>> actors;
    std::map<Node*, RefPtr<EventListener>> listeners;
    std::set<std::string> heard;
};

// Runs `change` once, from the first of the node's callbacks named `when`.
void once(Node* node, When when, std::function<void()> change) {
    lifeOf(node).hook = [when, change, done = false](Node*, When now) mutable {
        if (now != when || done) return;
        done = true;
        change();
    };
}

// A parent P (plain or protected, its children in its own list or its
// protected one), its children A and B, and a node X apart; R runs on the
// stage. Each case sets hooks, then makes its change.
struct Nodes {
    Node* p;
    Node* a;
    Node* b;
    Node* x;
    Node* r;
    std::function<void(Node* child)> giveP;
    std::function<void(Node* child)> takeFromP;
};

// A change that A's callback `when` makes once, the first time it runs
// with A out of P.
struct OnceOut {
    When when;
    std::function<void(Nodes&)> change;
};

// A's callback `when` makes a change of the tree once (and, when the case
// says so, another once it is out of P); then P enters (from off the stage)
// or leaves (from on it), or A leaves P.
struct Case {
    const char* name;
    When when;
    std::function<void(Nodes&)> fromA;
    std::function<void(Nodes&, Node* stage)> change;
    bool pRunsFirst;
    OnceOut onceOut{};
};

void hookA(Nodes& n, const Case& c) {
    lifeOf(n.a).hook = [&n, &c, first = true, out = true](Node*, When now) mutable {
        if (first && now == c.when) {
            first = false;
            c.fromA(n);
        } else if (out && c.onceOut.change && now == c.onceOut.when && n.a->getParent() != n.p) {
            out = false;
            c.onceOut.change(n);
        }
    };
}

void enterP(Nodes& n, Node* stage) { stage->addChild(n.p); }
void removeP(Nodes& n, Node* stage) { stage->removeChild(n.p, false); }
void removeA(Nodes& n, Node*) { n.takeFromP(n.a); }

void moveOnto(Node* node, Node* parent) {
    node->removeFromParentAndCleanup(false);
    parent->addChild(node);
}

const Case kCases[] = {
    {"a child's enter takes its entering parent off the stage", When::kBeforeEnter,
     [](Nodes& n) { n.p->removeFromParentAndCleanup(false); }, enterP, false},
    {"a child's enter callback takes its entering parent off the stage", When::kEnterCallback,
     [](Nodes& n) { n.p->removeFromParentAndCleanup(false); }, enterP, false},
    {"a child's enter gives its entering parent a child", When::kAfterEnter, [](Nodes& n) { n.giveP(n.x); }, enterP,
     false},
    {"a child's enter removes a sibling not entered yet", When::kAfterEnter,
     [](Nodes& n) { n.b->removeFromParentAndCleanup(false); }, enterP, false},
    {"a child's enter moves a sibling not entered yet onto a running node", When::kAfterEnter,
     [](Nodes& n) { moveOnto(n.b, n.r); }, enterP, false},
    {"a child's enter moves itself onto a running node before it enters", When::kBeforeEnter,
     [](Nodes& n) { moveOnto(n.a, n.r); }, enterP, false},
    {"a child's exit puts its leaving parent back on the stage", When::kBeforeExit,
     [](Nodes& n) { moveOnto(n.p, n.p->getParent()); }, removeP, true},
    {"a child's exit moves a sibling that has not left yet onto a running node", When::kAfterExit,
     [](Nodes& n) { moveOnto(n.b, n.r); }, removeP, true},
    {"a removed child's exit puts it back into its running parent", When::kBeforeExit,
     [](Nodes& n) {
         n.takeFromP(n.a);
         n.giveP(n.a);
     },
     removeA, true},
    {"a removed child's exit puts its parent back on the stage; as its exit starts again, out of its parent, it moves "
     "onto a running node",
     When::kBeforeExit, [](Nodes& n) { moveOnto(n.p, n.p->getParent()); }, removeA, true,
     {When::kExitStarts, [](Nodes& n) { moveOnto(n.a, n.r); }}},
    {"a removed child's exit puts its parent back on the stage; as its exit starts again, out of its parent, a node "
     "off the stage takes it in and comes onto the stage",
     When::kBeforeExit, [](Nodes& n) { moveOnto(n.p, n.p->getParent()); }, removeA, true,
     {When::kExitStarts,
      [](Nodes& n) {
          moveOnto(n.a, n.x);
          n.r->addChild(n.x);
      }}},
};

class StageWalkCases : public StageWalks, public ::testing::WithParamInterface<bool> {};

TEST_P(StageWalkCases, EveryNodeRunsExactlyWhileOnTheStage) {
    const bool protectedChildren = GetParam();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Nodes n{};
        auto* parent = actor<ProtectedNode>("P");
        n.p = parent;
        n.a = actor("A");
        n.b = actor("B");
        n.x = actor("X");
        n.r = actor("R");
        stage->addChild(n.r);
        n.giveP = [parent, protectedChildren](Node* child) {
            if (protectedChildren) {
                parent->addProtectedChild(child);
            } else {
                parent->addChild(child);
            }
        };
        n.takeFromP = [parent, protectedChildren](Node* child) {
            if (protectedChildren) {
                parent->removeProtectedChild(child, false);
            } else {
                parent->removeChild(child, false);
            }
        };
        n.giveP(n.a);
        n.giveP(n.b);
        if (c.pRunsFirst) stage->addChild(n.p);
        hookA(n, c);
        c.change(n, stage);
        expectSettled(c.name);
        for (const RefPtr<Node>& node : actors) lifeOf(node.get()).hook = nullptr;
        for (const RefPtr<Node>& node : actors) node->removeFromParentAndCleanup(false);
        expectSettled("all taken off");
        actors.clear();
        listeners.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, StageWalkCases, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("ProtectedChildren") : std::string("Children");
});

// A clipping node's stencil enters and leaves with it; one that takes the
// clipping node off the stage as it enters leaves both off.
TEST_F(StageWalks, AStencilThatTakesItsClipOffAsItEnters) {
    Node* stencil = actor("stencil");
    RefPtr<ClippingNode> clip(ClippingNode::create(stencil));
    once(stencil, When::kAfterEnter, [&clip] { clip->removeFromParentAndCleanup(false); });
    stage->addChild(clip.get());
    EXPECT_FALSE(clip->isRunning());
    expectSettled("the stencil entered");
    stage->addChild(clip.get());
    EXPECT_TRUE(clip->isRunning());
    EXPECT_TRUE(stencil->isRunning());
    clip->setStencil(nullptr);
    EXPECT_FALSE(stencil->isRunning());
    clip->removeFromParentAndCleanup(false);
}

// A stencil that the clipping node let go of, taken in by a running node as
// it hears that its exit starts, runs there.
TEST_F(StageWalks, AStencilLetGoTakenInByARunningNodeAsItsExitStarts) {
    Node* stencil = actor("stencil");
    Node* taker = actor("taker");
    stage->addChild(taker);
    RefPtr<ClippingNode> clip(ClippingNode::create(stencil));
    stage->addChild(clip.get());
    once(stencil, When::kExitStarts, [taker, stencil] { taker->addChild(stencil); });
    clip->setStencil(nullptr);
    EXPECT_EQ(stencil->getParent(), taker);
    expectSettled("the stencil let go");
    clip->removeFromParentAndCleanup(false);
}

// ---- random programs ----

// What the callbacks change: a random node of the pool; or, besides, the
// place of the node that hears the callback: an ancestor of it taken off and
// given back where it was, or the node itself taken elsewhere (as a child or
// a protected child), whatever its walk has done with it so far. In the
// second form removals take protected children off their keepers too.
enum class Reach { kAnyNode, kAroundTheCaller };

// Changes of the tree, each to a random node of the pool: given to another
// (as a child or a protected child) unless that would make a cycle, taken
// from its parent (with or without cleanup), or moved.
class Program {
public:
    Program(unsigned seed, Reach reach, Node* stage, const std::vector<RefPtr<Node>>& pool)
        : random_(seed), reach_(reach), stage_(stage), pool_(pool) {}

    void changeOnce() {
        Node* node = pick();
        switch (below(5)) {
        case 0: give(node); break;
        case 1: takeOff(node, below(4) == 0); break;
        case 2:
            takeOff(node, false);
            give(node);
            break;
        case 3:
            if (auto* clip = dynamic_cast<ClippingNode*>(pick())) clip->setStencil(below(4) == 0 ? nullptr : node);
            break;
        default:
            if (Node* parent = node->getParent()) parent->reorderChild(node, static_cast<int>(below(3)) - 1);
            break;
        }
    }

    // From a callback of `caller`: a change now and then, a few at most for
    // each change made from outside.
    void fromCallback(Node* caller) {
        if (budget_ == 0 || below(3) != 0) return;
        --budget_;
        switch (reach_ == Reach::kAnyNode ? 0 : below(3)) {
        case 0: changeOnce(); break;
        case 1: giveBack(ancestorOf(caller)); break;
        default:
            takeOff(caller, false);
            give(caller);
            break;
        }
    }

    void newBudget() { budget_ = 6; }
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

private:
    Node* pick() { return pool_[below(pool_.size())].get(); }

    void give(Node* node) {
        if (node->getParent()) return;
        Node* parent = below(4) == 0 ? stage_ : pick();
        for (Node* up = parent; up; up = up->getParent()) {
            if (up == node) return;
        }
        auto* keeper = dynamic_cast<ProtectedNode*>(parent);
        giveTo(parent, node, keeper && below(2) == 0);
    }

    static void giveTo(Node* parent, Node* node, bool asProtected) {
        auto* keeper = dynamic_cast<ProtectedNode*>(parent);
        if (keeper && asProtected) {
            keeper->addProtectedChild(node);
        } else {
            parent->addChild(node);
        }
    }

    static bool isProtectedChild(Node* node) {
        auto* keeper = dynamic_cast<ProtectedNode*>(node->getParent());
        if (!keeper) return false;
        const Vector<Node*>& kept = keeper->getProtectedChildren();
        return std::find(kept.begin(), kept.end(), node) != kept.end();
    }

    void takeOff(Node* node, bool cleanup) {
        if (reach_ == Reach::kAroundTheCaller && isProtectedChild(node)) {
            static_cast<ProtectedNode*>(node->getParent())->removeProtectedChild(node, cleanup);
        } else {
            node->removeFromParentAndCleanup(cleanup);
        }
    }

    // The node or one of the nodes above it, below the stage; null for none.
    Node* ancestorOf(Node* node) {
        std::vector<Node*> line;
        for (Node* up = node; up && up != stage_; up = up->getParent()) line.push_back(up);
        return line.empty() ? nullptr : line[below(line.size())];
    }

    // Takes the node off its parent and gives it back, into the same list.
    void giveBack(Node* node) {
        Node* parent = node ? node->getParent() : nullptr;
        if (!parent) return;
        const RefPtr<Node> keepParent(parent);
        const bool asProtected = isProtectedChild(node);
        takeOff(node, false);
        if (!node->getParent()) giveTo(parent, node, asProtected);
    }

    std::mt19937 random_;
    Reach reach_;
    Node* stage_;
    const std::vector<RefPtr<Node>>& pool_;
    size_t budget_ = 0;
};

class StageWalkPrograms : public StageWalks, public ::testing::WithParamInterface<Reach> {};

TEST_P(StageWalkPrograms, RandomChangesFromEveryCallbackLeaveEveryNodeSettled) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (int i = 0; i < 12; ++i) {
            const std::string name = "n" + std::to_string(i);
            if (i % 3 == 0) {
                actor(name);
            } else if (i % 3 == 1) {
                actor<ProtectedNode>(name);
            } else {
                actor<ClippingNode>(name);
            }
        }
        Program program(seed, GetParam(), stage, actors);
        for (const RefPtr<Node>& node : actors) {
            lifeOf(node.get()).hook = [&program](Node* self, When) { program.fromCallback(self); };
        }
        for (int step = 0; step < 150 && !HasFailure(); ++step) {
            program.newBudget();
            if (program.below(10) == 0) {
                stage->onExit();
                expectSettled("the stage left at step " + std::to_string(step));
                program.newBudget();
                stage->onEnter();
            } else {
                program.changeOnce();
            }
            expectSettled("step " + std::to_string(step));
        }
        for (const RefPtr<Node>& node : actors) lifeOf(node.get()).hook = nullptr;
        for (const RefPtr<Node>& node : actors) node->removeFromParentAndCleanup(false);
        actors.clear();
        listeners.clear();
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Reaches, StageWalkPrograms, ::testing::Values(Reach::kAnyNode, Reach::kAroundTheCaller),
                         [](const auto& info) {
                             return info.param == Reach::kAnyNode ? std::string("AnyNode")
                                                                  : std::string("AroundTheCaller");
                         });

} // namespace
