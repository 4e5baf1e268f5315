// The manager keeps its targets and actions safe while actions change them
// mid-step, and a node's actions follow its life on stage.
#include "ActionsFixture.h"

using namespace cocos2d;

namespace {

TEST_F(ActionsFixture, ActionsRunInArrivalOrderAndFinishedOnesGo) {
    std::string order;
    run(CallFunc::create([&order] { order += "a"; }), {});
    run(MoveBy::create(1, Vec2(1, 0)), {});
    run(CallFunc::create([&order] { order += "b"; }), {});
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 3);
    manager->update(0);
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1);
}

TEST_F(ActionsFixture, TagsPauseAndResume) {
    auto* move = MoveBy::create(1, Vec2(100, 0));
    move->setTag(7);
    run(move, {0});
    EXPECT_EQ(manager->getActionByTag(7, node), move);
    EXPECT_EQ(manager->getActionByTag(8, node), nullptr);
    manager->pauseTarget(node);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    Vector<Node*> paused = manager->pauseAllRunningActions();
    EXPECT_TRUE(paused.empty());
    manager->resumeTarget(node);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    manager->removeActionByTag(7, node);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
}

TEST_F(ActionsFixture, TheManagerHoldsItsTargetWhileItHasActions) {
    auto* held = Node::create();
    const unsigned before = held->getReferenceCount();
    run(MoveBy::create(1, Vec2(1, 0)), {}, held);
    EXPECT_EQ(held->getReferenceCount(), before + 1);
    manager->update(0);
    manager->update(2);
    EXPECT_EQ(held->getReferenceCount(), before);
}

TEST_F(ActionsFixture, ACallFuncNMayRemoveItsNodeMidSequence) {
    auto* parent = Node::create();
    auto* child = new Node();
    parent->addChild(child);
    child->release(); // only the parent holds it
    auto* remove = CallFuncN::create([](Node* target) { target->removeFromParentAndCleanup(true); });
    manager->addAction(Sequence::create(actionList({remove, MoveBy::create(1, Vec2(5, 0))})), child, false);
    manager->update(0);
    manager->update(0.5f);
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST_F(ActionsFixture, StopAllActionsInsideAnAction) {
    ActionManager* own = manager;
    Node* target = node;
    auto* stopper = CallFunc::create([own, target] { own->removeAllActionsFromTarget(target); });
    run(Sequence::create(actionList({stopper, MoveBy::create(1, Vec2(5, 0))})), {});
    run(MoveBy::create(1, Vec2(0, 5)), {0, 0.5f});
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
}

TEST_F(ActionsFixture, AnActionMayRemoveItselfAndAddAnother) {
    ActionManager* own = manager;
    Node* target = node;
    CallFunc* self = nullptr;
    self = CallFunc::create([&] {
        own->removeAction(self);
        own->addAction(MoveBy::create(1, Vec2(10, 0)), target, false);
    });
    run(self, {0, 0.5f});
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
}

// Targets are found by hash and step in order of arrival, whatever came and
// went in between; one that comes back joins the end.
TEST_F(ActionsFixture, TargetsStepInArrivalOrderWhileOthersComeAndGo) {
    Vector<Node*> nodes;
    for (int i = 0; i < 12; ++i) {
        nodes.pushBack(Node::create());
        run(MoveBy::create(100, Vec2(1, 0)), {}, nodes.at(i));
    }
    for (int i : {0, 1, 3, 5, 7, 9, 11}) manager->removeAllActionsFromTarget(nodes.at(i));
    run(MoveBy::create(100, Vec2(1, 0)), {}, nodes.at(1));
    std::vector<int> order;
    for (int i = 0; i < 12; ++i) {
        run(CallFunc::create([&order, i] { order.push_back(i); }), {}, nodes.at(i));
    }
    manager->update(0);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 6, 8, 10, 1, 0, 3, 5, 7, 9, 11}));
}

// An action is found by hash too: removing it takes it from the target that
// runs it, and leaves that target's other actions.
TEST_F(ActionsFixture, RemovingAnActionFindsItsTarget) {
    Vector<Node*> nodes;
    for (int i = 0; i < 3; ++i) nodes.pushBack(Node::create());
    auto* move = MoveBy::create(1, Vec2(10, 0));
    run(MoveBy::create(1, Vec2(0, 10)), {}, nodes.at(0));
    run(move, {}, nodes.at(1));
    run(MoveBy::create(1, Vec2(0, 10)), {}, nodes.at(1));
    manager->removeAction(move);
    manager->removeAction(move); // no longer run: nothing happens
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(nodes.at(0)), 1);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(nodes.at(1)), 1);
    manager->update(0);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(nodes.at(1)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(nodes.at(1)->getPositionY(), 5);
}

TEST_F(ActionsFixture, AnUninitialisedCompositeRunsAsFinished) {
    auto* sequence = new Sequence();
    sequence->autorelease();
    auto* repeat = new Repeat();
    repeat->autorelease();
    auto* forever = new RepeatForever();
    forever->autorelease();
    run(sequence, {});
    run(repeat, {});
    run(forever, {});
    manager->update(1);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    EXPECT_EQ(repeat->getInnerAction(), nullptr);
}

TEST_F(ActionsFixture, TheTargetIsHeldWeakly) {
    auto* move = MoveBy::create(1, Vec2(1, 0));
    move->retain();
    auto* gone = new Node();
    move->startWithTarget(gone);
    EXPECT_EQ(move->getTarget(), gone);
    gone->release();
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(move->getOriginalTarget(), nullptr);
    move->step(0);
    move->step(0.5f); // an unmanaged action whose target went away
    move->release();
}

TEST_F(ActionsFixture, ANodesActionsPauseOffStageAndStopAtCleanup) {
    auto* actor = Node::create();
    actor->setActionManager(manager);
    actor->runAction(MoveBy::create(1, Vec2(100, 0)));
    manager->update(0);
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(actor->getPositionX(), 0); // never entered the stage
    actor->onEnter();
    manager->update(0); // its starting step
    manager->update(0.5f);
    EXPECT_FLOAT_EQ(actor->getPositionX(), 50);
    actor->onExit();
    manager->update(0.25f);
    EXPECT_FLOAT_EQ(actor->getPositionX(), 50);
    EXPECT_EQ(actor->getNumberOfRunningActions(), 1);
    actor->cleanup();
    EXPECT_EQ(actor->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsFixture, TheDirectorStepsItsManagerOnItsScheduler) {
    auto* actor = Node::create();
    actor->onEnter();
    EXPECT_EQ(actor->getActionManager(), Director::getInstance()->getActionManager());
    actor->runAction(MoveBy::create(1, Vec2(100, 0)));
    Director::getInstance()->getScheduler()->update(0);
    Director::getInstance()->getScheduler()->update(0.25f);
    EXPECT_FLOAT_EQ(actor->getPositionX(), 25);
    actor->onExit();
    actor->cleanup();
}

} // namespace

namespace {

TEST_F(ActionsFixture, TheDirectorStepsTheManagerItIsGiven) {
    Director* director = Director::getInstance();
    ActionManager* original = director->getActionManager();
    original->retain();
    director->setActionManager(manager);
    run(MoveBy::create(1, Vec2(100, 0)), {});
    director->getScheduler()->update(0);
    director->getScheduler()->update(0.5f);
    director->setActionManager(original);
    director->getScheduler()->update(0.25f);
    original->release();
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

} // namespace
