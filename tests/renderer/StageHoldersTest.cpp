// A node runs exactly while it is on the stage, whoever holds it: the
// director (its running scene, a running transition's scenes), or a holder
// on the stage of any kind (a child, a protected child, a stencil, a view's
// child, item, page or container, a multiplex's shown layer). A node held
// by two holders runs until both let go, whichever goes first and however
// (letting go of it, or leaving the stage); a scene the director runs stays
// running whatever holder off the stage takes it and lets it go, or holds
// it across a scene change; a node taken in during its own last exit by a
// holder that comes onto the stage in the same callback runs there. Its
// timer and its listener run exactly then, through frames of the director.
#include "NodeKinds.h"
#include "RenderFixture.h"

#include "2d/ClippingNode.h"
#include "2d/Layer.h"
#include "2d/LayerMultiplex.h"
#include "2d/ProtectedNode.h"
#include "2d/Scene.h"
#include "2d/TransitionScene.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "extension/ScrollView.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

// Named: the test files of the target share a build unit.
namespace stageholders {

// A kind of holder: whether it takes a node, a new holder, how the holder
// takes a node and how it lets go of it.
struct Kind {
    const char* name;
    std::function<bool(const Node* node)> takes;
    std::function<Node*()> holder;
    std::function<void(Node* holder, Node* node)> take;
    std::function<void(Node* holder, Node* node)> letGo;
};

bool anyNode(const Node*) { return true; }
Node* plainHolder() { return Node::create(); }
void removeFromParent(Node*, Node* node) { node->removeFromParent(); }

Node* multiplex() { return LayerMultiplex::createWithLayer(Layer::create()); }
void showLayer(Node* holder, Node* node) {
    auto* layers = as<LayerMultiplex>(holder);
    layers->addLayer(as<Layer>(node));
    layers->switchTo(static_cast<int>(layers->getLayerCount()) - 1);
}

const Kind kKinds[] = {
    {"a child", anyNode, plainHolder, [](Node* h, Node* n) { h->addChild(n); }, removeFromParent},
    {"a protected child", anyNode, [] { return ProtectedNode::create(); },
     [](Node* h, Node* n) { as<ProtectedNode>(h)->addProtectedChild(n); },
     [](Node* h, Node* n) { as<ProtectedNode>(h)->removeProtectedChild(n); }},
    {"a stencil", anyNode, [] { return ClippingNode::create(); },
     [](Node* h, Node* n) { as<ClippingNode>(h)->setStencil(n); },
     [](Node* h, Node*) { as<ClippingNode>(h)->setStencil(nullptr); }},
    {"a child of a widget scroll view", anyNode, [] { return ui::ScrollView::create(); },
     [](Node* h, Node* n) { h->addChild(n); }, [](Node* h, Node* n) { h->removeChild(n); }},
    {"an item of a list view", isA<ui::Widget>, [] { return ui::ListView::create(); },
     [](Node* h, Node* n) { as<ui::ListView>(h)->pushBackCustomItem(as<ui::Widget>(n)); },
     [](Node* h, Node* n) { as<ui::ListView>(h)->removeItem(as<ui::ListView>(h)->getIndex(as<ui::Widget>(n))); }},
    {"a page of a page view", isA<ui::Layout>, [] { return ui::PageView::create(); },
     [](Node* h, Node* n) { as<ui::PageView>(h)->addPage(as<ui::Layout>(n)); },
     [](Node* h, Node* n) { as<ui::PageView>(h)->removePage(as<ui::Layout>(n)); }},
    {"a scroll view's container", anyNode, [] { return extension::ScrollView::create(); },
     [](Node* h, Node* n) { as<extension::ScrollView>(h)->setContainer(n); },
     [](Node* h, Node*) { as<extension::ScrollView>(h)->setContainer(Node::create()); }},
    {"a child of a scroll view", anyNode, [] { return extension::ScrollView::create(); },
     [](Node* h, Node* n) { h->addChild(n); }, removeFromParent},
    {"a layer a multiplex shows", isA<Layer>, multiplex, showLayer,
     [](Node* h, Node*) { as<LayerMultiplex>(h)->switchTo(0); }},
};

// A node every kind but the multiplex takes, or one the multiplex takes.
Node* nodeFor(const Kind& kind) {
    if (kind.takes(ui::Layout::create())) return ui::Layout::create();
    return Layer::create();
}

// A holder of the kind that holds the node.
struct Holding {
    const Kind& kind;
    Node* holder;
    Node* node;
    void letGo() const { kind.letGo(holder, node); }
    // The holder leaves the stage, or lets the node go.
    void release(bool holderLeaves) const {
        if (holderLeaves) {
            holder->removeFromParent();
        } else {
            letGo();
        }
    }
};

Holding hold(const Kind& kind, Node* node) {
    Node* holder = kind.holder();
    kind.take(holder, node);
    return {kind, holder, node};
}

const Kind& stencilKind() { return kKinds[2]; }

class StageHolders : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        newScene();
    }

    void TearDown() override {
        director->getEventDispatcher()->removeAllEventListeners();
        RenderFixture::TearDown();
    }

    // A scene of its own runs, with a root node in it for the holders.
    void newScene() {
        scene = Scene::create();
        director->replaceScene(scene);
        drawFrame();
        root = Node::create();
        scene->addChild(root);
    }

    // A transition from the running scene to a new one runs (it never ends
    // by itself); the in-scene or the out-scene.
    Scene* runTransition(bool inScene) {
        Scene* out = scene;
        Scene* in = Scene::create();
        director->replaceScene(TransitionScene::create(60.0f, in));
        drawFrame();
        return inScene ? in : out;
    }

    // A timer of the node's counts its ticks; a listener tied to it hears.
    void watch(Node* node) {
        node->getScheduler()->schedule([this, node](float) { ++ticks[node]; }, node, 0.0f, !node->isRunning(),
                                       "tick");
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            EventListenerCustom::create("ping", [this, node](EventCustom*) { heard.insert(node); }), node);
    }

    // The node runs, its timer ticks in the frames that follow (the first
    // update of a new timer starts its count) and its listener hears (the
    // dispatcher, which waits while a transition runs, let through), or
    // none of them.
    void expectRuns(Node* node, bool runs, const std::string& which) {
        SCOPED_TRACE(which);
        EXPECT_EQ(node->isRunning(), runs) << "running";
        ticks.clear();
        drawFrame();
        drawFrame();
        EXPECT_EQ(ticks[node] > 0, runs) << "its timer ticks";
        heard.clear();
        EventDispatcher* dispatcher = director->getEventDispatcher();
        const bool enabled = dispatcher->isEnabled();
        dispatcher->setEnabled(true);
        dispatcher->dispatchCustomEvent("ping");
        dispatcher->setEnabled(enabled);
        EXPECT_EQ(heard.count(node) == 1, runs) << "its listener hears";
    }

    Scene* scene = nullptr;
    Node* root = nullptr;
    std::map<Node*, int> ticks;
    std::set<Node*> heard;
};

// ---- a node held twice ----

// Of two holders on the stage (one of them a stencil), the first lets go
// of the node or leaves the stage holding it (its cleanup passes the node
// over): the node runs on, with the node below it; then the second does.
TEST_F(StageHolders, ANodeHeldTwiceRunsUntilBothLetGo) {
    for (const Kind& kind : kKinds) {
        for (const bool stencilFirst : {false, true}) {
            for (const bool holderLeaves : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + (stencilFirst ? ", the stencil's holder first" : ", it first") +
                             (holderLeaves ? ", leaving the stage" : ", letting go"));
                const RefPtr<Node> node(nodeFor(kind));
                Node* below = Node::create();
                node->addChild(below);
                const Holding byKind = hold(kind, node.get());
                root->addChild(byKind.holder);
                const Holding byStencil = hold(stencilKind(), node.get());
                root->addChild(byStencil.holder);
                watch(node.get());
                watch(below);
                expectRuns(node.get(), true, "held twice");
                const Holding& first = stencilFirst ? byStencil : byKind;
                const Holding& second = stencilFirst ? byKind : byStencil;
                first.release(holderLeaves);
                expectRuns(node.get(), true, "one holder left");
                expectRuns(below, true, "below it, one holder left");
                if (!stencilFirst) EXPECT_EQ(as<ClippingNode>(byStencil.holder)->getStencil(), node.get());
                second.release(holderLeaves);
                expectRuns(node.get(), false, "both left");
                expectRuns(below, false, "below it, both left");
                root->removeAllChildren();
            }
        }
    }
}

// ---- the director's scenes ----

// A scene that the director holds on the stage: what runs it, and what
// ends that afterwards.
struct DirectorHold {
    const char* name;
    std::function<Scene*(StageHolders& test)> run;
};

const DirectorHold kDirectorHolds[] = {
    {"the running scene", [](StageHolders& test) { return test.scene; }},
    {"a running transition's in-scene", [](StageHolders& test) { return test.runTransition(true); }},
    {"a running transition's out-scene", [](StageHolders& test) { return test.runTransition(false); }},
};

// A holder off the stage takes the scene and lets go of it (with cleanup):
// the scene runs on, with the nodes below it.
TEST_F(StageHolders, ASceneTheDirectorRunsRunsOnWhateverHolderOffTheStageLetsGo) {
    for (const DirectorHold& running : kDirectorHolds) {
        for (const Kind& kind : kKinds) {
            Node* probe = Scene::create();
            if (!kind.takes(probe)) continue;
            SCOPED_TRACE(std::string(running.name) + " held as " + kind.name);
            Scene* held = running.run(*this);
            Node* below = Node::create();
            held->addChild(below);
            watch(held);
            watch(below);
            const Holding holding = hold(kind, held);
            ASSERT_EQ(holding.holder->getParent(), nullptr);
            holding.letGo();
            expectRuns(held, true, "let go");
            expectRuns(below, true, "below it");
            newScene();
        }
    }
}

// A scene handed to replaceScene and given meanwhile to a holder in the
// scene it replaces runs once it is the running scene, with the nodes below
// it; and the scene replaced runs on where the next one holds it.
TEST_F(StageHolders, ASceneHeldAcrossAChangeRunsWhereItIsOnTheStage) {
    for (const Kind& kind : kKinds) {
        Node* probe = Scene::create();
        if (!kind.takes(probe)) continue;
        SCOPED_TRACE(kind.name);
        {
            SCOPED_TRACE("the next scene held in the one it replaces");
            Scene* next = Scene::create();
            Node* below = Node::create();
            next->addChild(below);
            watch(next);
            watch(below);
            director->replaceScene(next);
            root->addChild(hold(kind, next).holder);
            drawFrame();
            ASSERT_EQ(director->getRunningScene(), next);
            expectRuns(next, true, "running");
            expectRuns(below, true, "below it");
            newScene();
        }
        {
            SCOPED_TRACE("the scene replaced held in the next one");
            Scene* old = scene;
            Node* below = Node::create();
            old->addChild(below);
            watch(old);
            watch(below);
            Scene* next = Scene::create();
            next->addChild(hold(kind, old).holder);
            director->replaceScene(next);
            drawFrame();
            expectRuns(old, true, "held by the running scene");
            expectRuns(below, true, "below it");
            newScene();
        }
    }
}

// ---- taken in during the last exit ----

// A stencil that its clipping node lets go of is taken in, as it hears that
// its exit starts, by a holder of any kind that is on the stage already,
// that comes onto it in the same callback (added, or shown by a
// multiplex), or that stays off: it runs exactly where its taker is on the
// stage.
enum class Taker { kOnTheStage, kComingOnto, kShownByAMultiplex, kStayingOff };

TEST_F(StageHolders, ANodeTakenInDuringItsLastExitRunsWhereItsTakerIs) {
    const std::pair<Taker, const char*> takers[] = {{Taker::kOnTheStage, "on the stage"},
                                                    {Taker::kComingOnto, "coming onto the stage"},
                                                    {Taker::kShownByAMultiplex, "shown by a multiplex"},
                                                    {Taker::kStayingOff, "off the stage"}};
    for (const Kind& kind : kKinds) {
        for (const auto& [taker, takerName] : takers) {
            SCOPED_TRACE(std::string("taken in as ") + kind.name + " by a holder " + takerName);
            const RefPtr<Node> node(nodeFor(kind));
            auto* clip = ClippingNode::create(node.get());
            root->addChild(clip);
            watch(node.get());
            Node* holder = kind.holder();
            if (taker == Taker::kOnTheStage) root->addChild(holder);
            Layer* layer = Layer::create();
            auto* layers = as<LayerMultiplex>(multiplex());
            layers->addLayer(layer);
            root->addChild(layers);
            if (taker == Taker::kShownByAMultiplex) layer->addChild(holder);
            bool taken = false;
            node->setonExitTransitionDidStartCallback([&]() {
                if (std::exchange(taken, true)) return;
                kind.take(holder, node.get());
                if (taker == Taker::kComingOnto) root->addChild(holder);
                if (taker == Taker::kShownByAMultiplex) layers->switchTo(1);
            });
            clip->setStencil(nullptr);
            ASSERT_TRUE(taken);
            node->setonExitTransitionDidStartCallback(nullptr);
            expectRuns(node.get(), taker != Taker::kStayingOff, "taken in");
            root->removeAllChildren();
        }
    }
}

// ---- the transition calls ----

// What a node and the node below it hear of their transitions, in order.
class TransitionsHeard {
public:
    void listen(Node* node, const std::string& name) {
        node->setonExitTransitionDidStartCallback([this, name] { heard_.push_back("exit starts " + name); });
        node->setonEnterTransitionDidFinishCallback([this, name] { heard_.push_back("enter finishes " + name); });
    }
    std::vector<std::string> take() { return std::exchange(heard_, {}); }

private:
    std::vector<std::string> heard_;
};

const std::vector<std::string> kNothing;
const std::vector<std::string> kExitStarts{"exit starts node", "exit starts below"};
const std::vector<std::string> kEnterFinishes{"enter finishes node", "enter finishes below"};

// A node held by a holder of any kind and by a stencil, with a node below
// it, hears that its exit starts only as the last holder on the stage lets
// go of it or leaves the stage, and that its enter finishes only as it
// comes onto the stage (not as a second holder brings it there again),
// once each, and so does the node below it; also when both holders come
// onto the stage or leave it together, under one parent.
TEST_F(StageHolders, ANodeHeldTwiceHearsItsTransitionsOnlyAsItComesAndGoes) {
    for (const Kind& kind : kKinds) {
        for (const bool stencilFirst : {false, true}) {
            for (const bool holderLeaves : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + (stencilFirst ? ", the stencil's holder first" : ", it first") +
                             (holderLeaves ? ", leaving the stage" : ", letting go"));
                TransitionsHeard heard;
                const RefPtr<Node> node(nodeFor(kind));
                Node* below = Node::create();
                node->addChild(below);
                heard.listen(node.get(), "node");
                heard.listen(below, "below");
                const Holding byKind = hold(kind, node.get());
                const Holding byStencil = hold(stencilKind(), node.get());
                const Holding& first = stencilFirst ? byStencil : byKind;
                const Holding& second = stencilFirst ? byKind : byStencil;
                root->addChild(first.holder);
                EXPECT_EQ(heard.take(), kEnterFinishes) << "the first holder comes onto the stage";
                root->addChild(second.holder);
                EXPECT_EQ(heard.take(), kNothing) << "the second holder comes onto the stage";
                first.release(holderLeaves);
                EXPECT_EQ(heard.take(), kNothing) << "one holder left";
                second.release(holderLeaves);
                EXPECT_EQ(heard.take(), kExitStarts) << "both left";
                root->removeAllChildren();
            }
            SCOPED_TRACE(std::string(kind.name) + (stencilFirst ? ", the stencil's holder first" : ", it first") +
                         ", both under one parent");
            TransitionsHeard heard;
            const RefPtr<Node> node(nodeFor(kind));
            Node* below = Node::create();
            node->addChild(below);
            heard.listen(node.get(), "node");
            heard.listen(below, "below");
            const Holding byKind = hold(kind, node.get());
            const Holding byStencil = hold(stencilKind(), node.get());
            Node* parent = Node::create();
            parent->addChild((stencilFirst ? byStencil : byKind).holder);
            parent->addChild((stencilFirst ? byKind : byStencil).holder);
            root->addChild(parent);
            EXPECT_EQ(heard.take(), kEnterFinishes) << "both come onto the stage";
            parent->removeFromParent();
            EXPECT_EQ(heard.take(), kExitStarts) << "both leave the stage";
        }
    }
}

// Across a scene change, plain or through a transition that ends: the
// scene replaced that a holder in the next scene keeps on the stage, and
// the next scene that a holder in the scene it replaces brought onto the
// stage before, hear nothing of their transitions, nor the nodes below
// them: neither leaves the stage or comes onto it.
TEST_F(StageHolders, AScenesHeldAcrossAChangeHearNoTransitions) {
    for (const Kind& kind : kKinds) {
        Node* probe = Scene::create();
        if (!kind.takes(probe)) continue;
        for (const bool throughTransition : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (throughTransition ? ", through a transition" : ""));
            const auto change = [this, throughTransition](Scene* next) {
                director->replaceScene(throughTransition ? TransitionScene::create(60.0f, next) : next);
                drawFrame();
                if (auto* transition = dynamic_cast<TransitionScene*>(director->getRunningScene())) {
                    transition->finish();
                    drawFrame();
                }
                ASSERT_EQ(director->getRunningScene(), next);
            };
            {
                SCOPED_TRACE("the scene replaced held in the next one");
                TransitionsHeard heard;
                Scene* old = scene;
                Node* below = Node::create();
                old->addChild(below);
                heard.listen(old, "node");
                heard.listen(below, "below");
                Scene* next = Scene::create();
                next->addChild(hold(kind, old).holder);
                change(next);
                EXPECT_EQ(heard.take(), kNothing);
                newScene();
            }
            {
                SCOPED_TRACE("the next scene held in the one it replaces");
                TransitionsHeard heard;
                Scene* next = Scene::create();
                Node* below = Node::create();
                next->addChild(below);
                heard.listen(next, "node");
                heard.listen(below, "below");
                root->addChild(hold(kind, next).holder);
                EXPECT_EQ(heard.take(), kEnterFinishes) << "brought onto the stage";
                change(next);
                EXPECT_EQ(heard.take(), kNothing) << "made the running scene";
                newScene();
            }
        }
    }
}

} // namespace stageholders
