#pragma once

#include "base/AutoreleasePool.h"
#include "cocos2d.h"

#include <gtest/gtest.h>

#include <initializer_list>

// The actions of a Sequence or Spawn, in order.
inline cocos2d::Vector<cocos2d::FiniteTimeAction*> actionList(std::initializer_list<cocos2d::FiniteTimeAction*> actions) {
    cocos2d::Vector<cocos2d::FiniteTimeAction*> out;
    for (auto* a : actions) out.pushBack(a);
    return out;
}

// A node driven by an action manager of the test's own, stepped by hand.
class ActionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new cocos2d::ActionManager();
        node = cocos2d::Node::create();
        node->retain();
    }
    void TearDown() override {
        manager->release();
        node->release();
        drainPool();
    }
    static void drainPool() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }

    // Runs the action on the node and steps the manager by each dt in turn.
    void run(cocos2d::Action* action, std::initializer_list<float> steps, cocos2d::Node* target = nullptr) {
        manager->addAction(action, target ? target : node, false);
        for (float dt : steps) manager->update(dt);
    }

    cocos2d::ActionManager* manager = nullptr;
    cocos2d::Node* node = nullptr;
};
