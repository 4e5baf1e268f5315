/*
 * Tests services that nodes offer beyond drawing: components, a replaced scheduler, enter and exit
 * callbacks, protected children, camera masks, retained objects, and containers that show one node
 * of a list. Small component and node subclasses write a line into the shared `journal` when they
 * enter, exit, update or are cleaned up, and the tests compare it with exact lists, so order
 * counts as much as content. The fixture starts a test with its scene running and the journal
 * empty. Lines pile up until a test clears the journal or takes them with `frame()`, so leftovers
 * from one step would show up in the next comparison.
 */
#include "JournalScene.h"
#include "RenderFixture.h"

#include "2d/Component.h"
#include "2d/Layer.h"
#include "2d/LayerMultiplex.h"
#include "2d/MenuItem.h"
#include "2d/MenuItemToggle.h"
#include "2d/ProtectedNode.h"
#include "base/Scheduler.h"
#include "physics/PhysicsBody.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

using Lines = std::vector<std::string>;

// Writes its enter, exit and updates into the journal.
class JournalComponent : public Component {
public:
    static JournalComponent* create(const std::string& name) {
        auto* component = new JournalComponent();
        component->autorelease();
        component->setName(name);
        return component;
    }
    void onEnter() override { journal.push_back("enter " + getName()); }
    void onExit() override { journal.push_back("exit " + getName()); }
    void update(float) override { journal.push_back("update " + getName()); }
};

// Writes its enter and exit into the journal.
class JournalNode : public Node {
public:
    static JournalNode* create(const std::string& name) {
        auto* node = new JournalNode();
        node->autorelease();
        node->setName(name);
        return node;
    }
    // The line is written before the base call, which enters the children and runs the callback,
    // so a parent's line comes ahead of its children's. Exit and cleanup keep the same order.
    void onEnter() override {
        journal.push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        journal.push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        journal.push_back("cleanup " + getName());
        Node::cleanup();
    }
};

class NodeServicesTest : public RenderFixture {
protected:
    // The journal outlives the fixture, so it is first emptied of lines from an earlier test.
    // `runWithScene` only queues the scene; the frame drawn here makes it run, and the second
    // clear drops what that entry wrote.
    void SetUp() override {
        RenderFixture::SetUp();
        journal.clear();
        scene = JournalScene::create("scene");
        director->runWithScene(scene);
        drawFrame();
        journal.clear();
    }
    // Draws one frame and hands over the journal, leaving it empty. Lines written before the call
    // are returned too, so a test clears them first when it wants the frame's lines alone.
    Lines frame() {
        drawFrame();
        Lines seen;
        seen.swap(journal);
        return seen;
    }
    JournalScene* scene = nullptr;
};

TEST_F(NodeServicesTest, ComponentsAreFoundByNameEnterExitAndUpdateWithARunningOwner) {
    Node* node = Node::create();
    JournalComponent* a = JournalComponent::create("a");
    EXPECT_TRUE(node->addComponent(a));
    EXPECT_EQ(a->getOwner(), node);
    EXPECT_FALSE(node->addComponent(JournalComponent::create("a"))) << "a taken name";
    EXPECT_FALSE(node->addComponent(JournalComponent::create(""))) << "an empty name";
    EXPECT_FALSE(Node::create()->addComponent(a)) << "a component with an owner";
    EXPECT_EQ(node->getComponent("a"), a);
    EXPECT_EQ(node->getComponent("b"), nullptr);
    EXPECT_EQ(frame(), Lines{}) << "no update while the owner is not running";

    // The scene is already running, so adding the node enters it and its component at once,
    // without waiting for a frame.
    scene->addChild(node);
    EXPECT_EQ(journal, Lines{"enter a"});
    journal.clear();
    EXPECT_EQ(frame(), Lines{"update a"});
    a->setEnabled(false);
    EXPECT_EQ(frame(), Lines{});
    a->setEnabled(true);

    // The owner is running, so "enter b" is written on adding and "exit a" on removal. The refused
    // second removal writes nothing.
    EXPECT_TRUE(node->addComponent(JournalComponent::create("b")));
    EXPECT_TRUE(node->removeComponent(a));
    EXPECT_EQ(a->getOwner(), nullptr);
    EXPECT_FALSE(node->removeComponent(a));
    EXPECT_EQ(journal, (Lines{"enter b", "exit a"}));
    journal.clear();
    EXPECT_TRUE(node->removeComponent("b"));
    EXPECT_FALSE(node->removeComponent("b"));
    // A removed component has no owner and can be added again, here under a name that is free once
    // more. Leaving the scene then exits it while the node still holds it.
    node->addComponent(a);
    node->removeFromParent();
    EXPECT_EQ(journal, (Lines{"exit b", "enter a", "exit a"}));
    node->removeAllComponents();
    EXPECT_EQ(node->getComponent("a"), nullptr);
}

TEST_F(NodeServicesTest, ComponentsFollowTheNodeToAnotherScheduler) {
    auto* scheduler = new Scheduler();
    {
        Node* node = Node::create();
        node->addComponent(JournalComponent::create("a"));
        scene->addChild(node);
        node->setScheduler(scheduler);
        // Drops "enter a", so the frame below must yield an empty list.
        journal.clear();
        EXPECT_EQ(frame(), Lines{}) << "the director's scheduler no longer updates them";
        scheduler->update(0.1f);
        EXPECT_EQ(journal, Lines{"update a"});
        node->removeFromParent();
    }
    // Both schedulers run once more after the node has left, so an update registration left behind
    // in either would be reached here. The release then matches the `new` above.
    drawFrame();
    scheduler->update(0.1f);
    scheduler->release();
}

TEST_F(NodeServicesTest, CallbacksRunBeforeTheChildrenAndCanBeCleared) {
    Node* parent = Node::create();
    parent->addChild(JournalNode::create("child"));
    parent->setOnEnterCallback([] { journal.push_back("entered"); });
    parent->setOnExitCallback([] { journal.push_back("exited"); });
    scene->addChild(parent);
    // Passing false skips cleanup, which would otherwise add "cleanup child" to the expected
    // lines.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (Lines{"entered", "enter child", "exited", "exit child"}));
    journal.clear();
    parent->setOnEnterCallback(nullptr);
    scene->addChild(parent);
    EXPECT_EQ(journal, Lines{"enter child"});
}

TEST_F(NodeServicesTest, ProtectedChildrenEnterExitAndAreCleanedUpWithTheNode) {
    ProtectedNode* node = ProtectedNode::create();
    JournalNode* part = JournalNode::create("part");
    node->addProtectedChild(part, 1, 2);
    EXPECT_EQ(part->getLocalZOrder(), 1);
    EXPECT_EQ(node->getProtectedChildByTag(2), part);
    EXPECT_EQ(node->getProtectedChildByTag(3), nullptr);
    EXPECT_EQ(part->getParent(), node);
    EXPECT_EQ(node->getChildrenCount(), 0);
    scene->addChild(node);
    EXPECT_TRUE(part->isRunning());
    node->removeFromParent();
    EXPECT_EQ(journal, (Lines{"enter part", "exit part", "cleanup part"}));
    journal.clear();
    // Leaving the scene took the node out but left `part` under it, so this add meets a child that
    // still has a parent, and the count stays 1.
    node->addProtectedChild(part);
    EXPECT_EQ(node->getProtectedChildren().size(), 1u) << "a child with a parent is refused";
    ProtectedNode* inner = ProtectedNode::create();
    node->addChild(inner);
    // `node` has no parent at this point, so it is refused because it is the parent of `inner`,
    // not because it is taken.
    inner->addProtectedChild(node);
    inner->addProtectedChild(inner);
    EXPECT_EQ(inner->getProtectedChildren().size(), 0u) << "no cycle";
    // The tag is still 2 from the first add; the refused one did not reset it.
    node->removeProtectedChildByTag(2, false);
    EXPECT_EQ(part->getParent(), nullptr);
    EXPECT_EQ(node->getProtectedChildren().size(), 0u);
}

TEST_F(NodeServicesTest, TheCameraMaskReachesTheSubtreeWhenAsked) {
    ProtectedNode* node = ProtectedNode::create();
    Node* child = Node::create();
    Node* part = Node::create();
    node->addChild(child);
    node->addProtectedChild(part);
    EXPECT_EQ(node->getCameraMask(), 1);
    // With false the mask stops at the node, so the child keeps 1. The default below passes 4 on
    // to ordinary and protected children alike.
    node->setCameraMask(6, false);
    EXPECT_EQ(child->getCameraMask(), 1);
    node->setCameraMask(4);
    EXPECT_EQ(child->getCameraMask(), 4);
    EXPECT_EQ(part->getCameraMask(), 4);
}

TEST_F(NodeServicesTest, BodiesAndProgramStatesAreRetainedAndTheDispatcherIsTheDirectors) {
    Node* node = Node::create();
    EXPECT_EQ(node->getEventDispatcher(), director->getEventDispatcher());
    // The count goes from 1 on creation to 2 while the node holds the body, and back to 1 when
    // null replaces it, which leaves the test's own reference to release.
    auto* body = new PhysicsBody();
    node->setPhysicsBody(body);
    EXPECT_EQ(body->getReferenceCount(), 2u);
    node->setPhysicsBody(nullptr);
    EXPECT_EQ(body->getReferenceCount(), 1u);
    body->release();

    EXPECT_EQ(node->getGLProgram(), nullptr);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_COLOR);
    node->setGLProgramState(state);
    EXPECT_EQ(node->getGLProgram(), state->getGLProgram());
}

TEST_F(NodeServicesTest, AMultiplexShowsOneLayerAndRefusesIndicesOutsideItsLayers) {
    Vector<Layer*> layers;
    layers.pushBack(Layer::create());
    layers.pushBack(Layer::create());
    LayerMultiplex* multiplex = LayerMultiplex::createWithArray(layers);
    EXPECT_EQ(multiplex->getChildren().at(0), layers.at(0));
    multiplex->switchTo(1);
    EXPECT_EQ(multiplex->getChildren().at(0), layers.at(1));
    // Valid indices are 0 and 1, so both calls leave layer 1 enabled.
    multiplex->switchTo(99);
    multiplex->switchTo(-1);
    EXPECT_EQ(multiplex->getEnabledLayer(), 1);
    // Shows layer 0 and empties slot 1, the one shown until now. The local `layers` still holds
    // that layer, so the list can be used again below.
    multiplex->switchToAndReleaseMe(0);
    EXPECT_EQ(multiplex->getChildren().at(0), layers.at(0));
    multiplex->switchTo(1);
    EXPECT_EQ(multiplex->getEnabledLayer(), 0) << "the released slot is empty";
    EXPECT_EQ(multiplex->getChildrenCount(), 1);

    EXPECT_TRUE(multiplex->initWithArray(layers));
    EXPECT_EQ(multiplex->getChildrenCount(), 1) << "a second init shows only its first layer";
    EXPECT_EQ(multiplex->getChildren().at(0), layers.at(0));
}

// A multiplex or a toggle holds a node that its list names several times
// until the last name goes: until then, putting the holder under the node
// would make a loop, and is refused.
TEST_F(NodeServicesTest, ANodeNamedSeveralTimesStaysHeldUntilItsLastNameGoes) {
    Layer* layer = Layer::create();
    LayerMultiplex* multiplex = LayerMultiplex::createWithArray(Vector<Layer*>{layer, layer});
    // The list goes from two names to one, so one hold must remain. Were it dropped with the first
    // name, the add below would be accepted and close a loop.
    multiplex->initWithArray(Vector<Layer*>{layer});
    layer->addChild(multiplex);
    EXPECT_EQ(multiplex->getParent(), nullptr) << "the layer is still held";
    multiplex->initWithArray(Vector<Layer*>());
    layer->addChild(multiplex);
    EXPECT_EQ(multiplex->getParent(), layer);

    MenuItem* item = MenuItem::create();
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(nullptr, Vector<MenuItem*>{item, item});
    // The same count for a toggle: two names become one and `item` is still held, then the empty
    // list frees it to take the toggle as its child.
    toggle->setSubItems(Vector<MenuItem*>{item});
    item->addChild(toggle);
    EXPECT_EQ(toggle->getParent(), nullptr) << "the item is still held";
    toggle->setSubItems(Vector<MenuItem*>());
    item->addChild(toggle);
    EXPECT_EQ(toggle->getParent(), item);
}

} // namespace
