// The manager keeps its targets and actions safe while actions change them
// mid-step, and a node's actions follow its life on stage.
#include "ActionsFixture.h"

#include <algorithm>
#include <string>
#include <vector>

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

// An action of the middle of three targets changes the others in its first
// step: what it removes or pauses does not step again, in that update or
// later, what it adds steps with the rest, and every target is let go once
// it has no actions left.
TEST_F(ActionsFixture, AnActionMayChangeOtherTargetsMidUpdate) {
    struct Case {
        const char* name;
        int action;
        Vec2 at[3];
        int running[3];
    };
    enum { kRemoveLater, kRemoveEarlier, kRemoveAll, kPauseLater, kReplaceLater };
    const Case cases[] = {
        {"removes a later target's", kRemoveLater, {{5, 0}, {5, 0}, {0, 0}}, {1, 1, 0}},
        {"removes an earlier target's", kRemoveEarlier, {{0, 0}, {5, 0}, {5, 0}}, {0, 1, 1}},
        {"removes them all", kRemoveAll, {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}},
        {"pauses a later target", kPauseLater, {{5, 0}, {5, 0}, {0, 0}}, {1, 1, 1}},
        {"replaces a later target's", kReplaceLater, {{5, 0}, {5, 0}, {0, 5}}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* nodes[3];
        unsigned held[3];
        for (int i = 0; i < 3; ++i) {
            nodes[i] = Node::create();
            held[i] = nodes[i]->getReferenceCount();
            run(MoveBy::create(1, Vec2(10, 0)), {}, nodes[i]);
        }
        ActionManager* own = manager;
        run(CallFunc::create([&] {
                switch (c.action) {
                case kRemoveLater: own->removeAllActionsFromTarget(nodes[2]); break;
                case kRemoveEarlier: own->removeAllActionsFromTarget(nodes[0]); break;
                case kRemoveAll: own->removeAllActions(); break;
                case kPauseLater: own->pauseTarget(nodes[2]); break;
                case kReplaceLater:
                    own->removeAllActionsFromTarget(nodes[2]);
                    own->addAction(MoveBy::create(1, Vec2(0, 10)), nodes[2], false);
                    break;
                }
            }),
            {0, 0.5f}, nodes[1]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), c.at[i].x) << i;
            EXPECT_FLOAT_EQ(nodes[i]->getPositionY(), c.at[i].y) << i;
            EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(nodes[i]), c.running[i]) << i;
        }
        manager->removeAllActions();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(nodes[i]->getReferenceCount(), held[i]) << i;
    }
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

// A target's actions by tag, few or many, whatever came, went or changed
// its tag meanwhile: the first of a tag is the earliest to arrive of those
// that still run, and removing by tag takes that one, or every one of the
// tag, leaving the rest in their order.
TEST_F(ActionsFixture, TagsFindTheEarliestOfTheirActions) {
    for (int count : {6, 40}) {
        SCOPED_TRACE(count);
        std::vector<Action*> model;
        for (int i = 0; i < count; ++i) {
            auto* action = MoveBy::create(100, Vec2(1, 0));
            action->setTag(i % 3);
            run(action, {});
            model.push_back(action);
        }
        const auto firstOf = [&model](int tag) -> Action* {
            for (Action* action : model) {
                if (action->getTag() == tag) return action;
            }
            return nullptr;
        };
        const auto expectAsModelled = [&] {
            for (int tag = 0; tag < 4; ++tag) EXPECT_EQ(manager->getActionByTag(tag, node), firstOf(tag)) << tag;
            EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), static_cast<ssize_t>(model.size()));
        };
        expectAsModelled();
        manager->removeActionByTag(0, node);
        model.erase(std::find(model.begin(), model.end(), firstOf(0)));
        expectAsModelled();
        Action* retagged = model[model.size() / 2];
        retagged->setTag(3);
        expectAsModelled();
        model.front()->setTag(3);
        expectAsModelled();
        manager->removeAction(model[1]);
        model.erase(model.begin() + 1);
        manager->removeAllActionsByTag(1, node);
        model.erase(std::remove_if(model.begin(), model.end(), [](Action* a) { return a->getTag() == 1; }),
                    model.end());
        expectAsModelled();
        retagged->setTag(1);
        expectAsModelled();
        manager->removeAllActionsFromTarget(node);
    }
}

// An action run on several targets is taken from the one that first had
// actions in the manager, whatever order it was run on them in.
TEST_F(ActionsFixture, AnActionRunOnSeveralTargetsLeavesTheEarliestFirst) {
    Vector<Node*> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.pushBack(Node::create());
        run(DelayTime::create(100), {}, nodes.at(i));
    }
    auto* shared = MoveBy::create(100, Vec2(1, 0));
    for (int i : {2, 0, 1}) run(shared, {}, nodes.at(i));
    for (int expectedGone : {0, 1, 2}) {
        manager->removeAction(shared);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(nodes.at(i)), i <= expectedGone ? 1 : 2) << i;
        }
    }
    manager->removeAllActions();
}

// Among few actions or many, one may remove itself, its target's others or
// every action of its target while it steps: nothing removed steps again,
// what it adds steps in that update, and each action and the target are
// let go once.
TEST_F(ActionsFixture, AnActionAmongManyMayRemoveItselfAndOthersMidUpdate) {
    enum { kItself, kByItsTag, kAllOfItsTarget, kAllOfItsTag };
    for (int count : {4, 40}) {
        for (int what : {kItself, kByItsTag, kAllOfItsTarget, kAllOfItsTag}) {
            SCOPED_TRACE(std::to_string(count) + " actions, case " + std::to_string(what));
            auto* target = new Node();
            int stepped = 0;
            for (int i = 0; i < count; ++i) run(MoveBy::create(100, Vec2(1, 0)), {}, target);
            ActionManager* own = manager;
            CallFunc* self = nullptr;
            self = CallFunc::create([&, own, target] {
                switch (what) {
                case kItself: own->removeAction(self); break;
                case kByItsTag: own->removeActionByTag(9, target); break;
                case kAllOfItsTarget: own->removeAllActionsFromTarget(target); break;
                case kAllOfItsTag: own->removeAllActionsByTag(9, target); break;
                }
                own->addAction(CallFunc::create([&stepped] { stepped += 1000; }), target, false);
            });
            self->setTag(9);
            run(self, {}, target);
            manager->update(0);
            manager->update(0);
            const bool allGone = what == kAllOfItsTarget;
            EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(target), allGone ? 0 : count);
            EXPECT_EQ(stepped, 1000);
            target->release(); // the manager let go of its actions, or holds it
            manager->removeAllActions();
            drainPool();
        }
    }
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
