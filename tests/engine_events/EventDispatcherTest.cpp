// The order in which listeners hear an event, their life with their nodes,
// and what handlers may do to the dispatcher while it hands an event out.
#include "2d/Node.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Event.h"
#include "events/EventTouch.h"
#include "events/Touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cocos2d;

// Gives each test its own dispatcher and a stage node that is entered by hand, so that children
// added to it count as running. Handlers made by recorder() write their names into heard, and
// send() hands out one event and returns that list.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Node::create();
        // create() gives a node that the autorelease pool will let go, so the fixture takes a
        // reference of its own and gives it back in TearDown.
        stage->retain();
        stage->onEnter();
    }
    void TearDown() override {
        // The listeners go first, while the stage and its nodes still exist; the stage then leaves
        // in the order exit, cleanup, release.
        dispatcher.removeAllEventListeners();
        stage->onExit();
        stage->cleanup();
        stage->release();
    }

    // A listener of the "e" event that records its name.
    EventListenerCustom* recorder(const std::string& name, std::function<void(EventCustom*)> also = nullptr) {
        // The name and the extra handler are captured by value, because the listener outlives this
        // call.
        return EventListenerCustom::create("e", [this, name, also](EventCustom* event) {
            // The name is written before the extra handler runs. When that handler dispatches
            // again, the outer name therefore stands ahead of the inner ones.
            heard.push_back(name);
            if (also) also(event);
        });
    }

    std::vector<std::string> send() {
        // Clearing first makes the result cover one event only. Handlers that dispatch from inside
        // call the dispatcher directly, since send() would wipe the names heard so far.
        heard.clear();
        dispatcher.dispatchCustomEvent("e");
        return heard;
    }

    // The parent holds the node, and the caller gets a plain pointer without a reference of its
    // own.
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    EventDispatcher dispatcher;
    Node* stage = nullptr;
    std::vector<std::string> heard;
};

using Names = std::vector<std::string>;

// The listeners are added in a mixed order, so only the sorting can produce the expected list. The
// fixed ones run from low to high, with the two at -1 in order of arrival. Among the nodes the one
// drawn last hears first: a child at z 0 is drawn over its parent and comes before it, a child at
// -1 is drawn under it and comes after.
TEST_F(Dispatcher, NegativeFixedThenFrontMostNodesThenZeroAndPositive) {
    Node* back = child(stage, 0);
    Node* front = child(stage, 1);
    Node* inFrontOfBack = child(back, 0);
    Node* behindBack = child(back, -1);
    dispatcher.addEventListenerWithFixedPriority(recorder("fixed 3"), 3);
    dispatcher.addEventListenerWithFixedPriority(recorder("fixed 0"), 0);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("back"), back);
    dispatcher.addEventListenerWithFixedPriority(recorder("fixed -1 first"), -1);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("front"), front);
    dispatcher.addEventListenerWithFixedPriority(recorder("fixed -7"), -7);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("behind back"), behindBack);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("in front of back"), inFrontOfBack);
    dispatcher.addEventListenerWithFixedPriority(recorder("fixed -1 second"), -1);
    EXPECT_EQ(send(), (Names{"fixed -7", "fixed -1 first", "fixed -1 second", "front", "in front of back", "back",
                             "behind back", "fixed 0", "fixed 3"}));
    // The global z order outranks the place in the tree. Index 3 is the first place after the
    // three negative priorities, so back has now passed front and its own child.
    back->setGlobalZOrder(5);
    EXPECT_EQ(send()[3], "back");
}

TEST_F(Dispatcher, SetPriorityMovesAFixedListener) {
    auto* a = recorder("a");
    dispatcher.addEventListenerWithFixedPriority(a, 1);
    dispatcher.addEventListenerWithFixedPriority(recorder("b"), 2);
    // Moves a from 1 to 3, past b at 2, without taking it off the dispatcher.
    dispatcher.setPriority(a, 3);
    EXPECT_EQ(send(), (Names{"b", "a"}));
}

TEST_F(Dispatcher, NodeListenersFollowTheStageLife) {
    Node* offStage = Node::create();
    // The node leaves its parent several times below, so the test holds a reference to keep it
    // alive between two parents.
    offStage->retain();
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("node"), offStage);
    // The node is not on a running stage yet, so its listener is registered but stays silent.
    EXPECT_EQ(send(), Names{});
    stage->addChild(offStage);
    EXPECT_EQ(send(), Names{"node"});
    // Without cleanup the listener is only paused, and it is heard again as soon as the node is
    // back on the stage.
    offStage->removeFromParentAndCleanup(false);
    EXPECT_EQ(send(), Names{});
    stage->addChild(offStage);
    EXPECT_EQ(send(), Names{"node"});
    offStage->removeFromParent(); // with cleanup: the listener goes
    EXPECT_FALSE(dispatcher.hasEventListener("e"));
    // Putting the node back shows the difference to the pause above: the listener was removed, so
    // nothing wakes up.
    stage->addChild(offStage);
    EXPECT_EQ(send(), Names{});
    offStage->removeFromParent();
    offStage->release();
}

TEST_F(Dispatcher, PauseAndRemoveForATargetWithOrWithoutItsChildren) {
    Node* parent = child(stage, 0);
    Node* kid = child(parent, 0);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("parent"), parent);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("kid"), kid);
    dispatcher.pauseEventListenersForTarget(parent, true);
    EXPECT_EQ(send(), Names{});
    // Without the flag only the node itself is resumed. The kid was paused together with its
    // parent and stays silent.
    dispatcher.resumeEventListenersForTarget(parent);
    EXPECT_EQ(send(), Names{"parent"});
    dispatcher.resumeEventListenersForTarget(parent, true);
    // The removal follows the same rule: without the flag the kid's listener stays, and with it,
    // further down, both go.
    dispatcher.removeEventListenersForTarget(parent);
    EXPECT_EQ(send(), Names{"kid"});
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("parent"), parent);
    dispatcher.removeEventListenersForTarget(parent, true);
    EXPECT_EQ(send(), Names{});
}

TEST_F(Dispatcher, RemovalDuringADispatch) {
    // Here expected lists the names heard during the event in which the removal happens, and
    // afterwards those of the next event. When a removes b, for example, b loses its turn in the
    // very event under way.
    struct Case {
        const char* name;
        int action; // 0 removes itself, 1 removes the next, 2 removes all
        Names expected;
        Names afterwards;
    };
    const Case cases[] = {
        {"itself", 0, {"a", "b"}, {"b"}},
        {"another", 1, {"a"}, {"a"}},
        {"all", 2, {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventListenerCustom* b = recorder("b");
        // Declared before the handler is made, because the handler refers to this variable and
        // reads it only when the event arrives.
        EventListenerCustom* a = nullptr;
        a = recorder("a", [&](EventCustom*) {
            if (c.action == 0) dispatcher.removeEventListener(a);
            if (c.action == 1) dispatcher.removeEventListener(b);
            if (c.action == 2) dispatcher.removeAllEventListeners();
        });
        dispatcher.addEventListenerWithFixedPriority(a, 1);
        dispatcher.addEventListenerWithFixedPriority(b, 2);
        EXPECT_EQ(send(), c.expected);
        EXPECT_EQ(send(), c.afterwards);
        // Whatever a case has left registered must go, or it would be heard in the next case.
        dispatcher.removeAllEventListeners();
    }
}

// Listeners are listed in no order and found by hash: what decides the
// order is the priority, then the node, then the arrival, whatever came and
// went in between.
TEST_F(Dispatcher, TheOrderHoldsWhileListenersComeAndGo) {
    Node* node = child(stage, 0);
    std::vector<EventListenerCustom*> fixed;
    std::vector<EventListenerCustom*> ofNode;
    // The six fixed listeners share one priority and the six others one node, so within each group
    // only the order of arrival can decide.
    for (int i = 0; i < 6; ++i) {
        fixed.push_back(recorder("f" + std::to_string(i)));
        dispatcher.addEventListenerWithFixedPriority(fixed.back(), 1);
        ofNode.push_back(recorder("n" + std::to_string(i)));
        dispatcher.addEventListenerWithSceneGraphPriority(ofNode.back(), node);
    }
    // Takes away the first and two from the middle, leaving 1, 4 and 5. Filling the gaps with
    // later entries must not show in the order heard.
    for (int i : {0, 2, 3}) {
        dispatcher.removeEventListener(fixed[i]);
        dispatcher.removeEventListener(ofNode[i]);
    }
    dispatcher.addEventListenerWithFixedPriority(recorder("late fixed"), 1);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("late of node"), node);
    // The node's listeners come before priority 1, and each late one comes last in its own group.
    EXPECT_EQ(send(), (Names{"n1", "n4", "n5", "late of node", "f1", "f4", "f5", "late fixed"}));
    dispatcher.removeEventListenersForTarget(node);
    EXPECT_EQ(send(), (Names{"f1", "f4", "f5", "late fixed"}));
}

// A listener removed during a dispatch is let go once the dispatch is done;
// one added again meanwhile stays, with its node and one reference.
TEST_F(Dispatcher, AListenerRemovedAndAddedAgainDuringADispatchStays) {
    Node* node = child(stage, 0);
    EventListenerCustom* again = recorder("again");
    // The test's own reference keeps the listener readable after the dispatcher has let go of it.
    again->retain();
    dispatcher.addEventListenerWithFixedPriority(again, 2);
    // Taken after the registration, so it includes the dispatcher's reference and can be compared
    // with the count once the listener has moved.
    const unsigned held = again->getReferenceCount();
    dispatcher.addEventListenerWithFixedPriority(recorder("first",
                                                          [&](EventCustom*) {
                                                              // The listener leaves as a fixed one and comes back
                                                              // tied to a node within the same handler, so the
                                                              // clearing up after the dispatch meets a listener
                                                              // that is in use again.
                                                              dispatcher.removeEventListener(again);
                                                              dispatcher.addEventListenerWithSceneGraphPriority(again, node);
                                                          }),
                                                 -1);
    send();
    EXPECT_EQ(again->getAssociatedNode(), node);
    // One reference was given up and one taken, so the count is the same. A lower one would mean
    // that the clearing up had let go of a listener still registered.
    EXPECT_EQ(again->getReferenceCount(), held);
    EXPECT_EQ(send(), (Names{"first", "again"}));
    dispatcher.removeEventListenersForTarget(node);
    EXPECT_EQ(again->getAssociatedNode(), nullptr);
    // Now the dispatcher's reference is gone as well as the tie to the node, which leaves one less
    // than before.
    EXPECT_EQ(again->getReferenceCount(), held - 1);
    again->release();
}

// A listener is listed under the name and node it was added with: when
// either changes afterwards, it still leaves cleanly, by itself or with its
// node, and the listeners it meets under its new name or node stay.
TEST_F(Dispatcher, AListenerLeavesCleanlyAfterItsNameOrNodeChanged) {
    struct Case {
        const char* name;
        bool renamed;       // else tied to another node
        bool withItsNode;   // removed with the node it was added with, else by itself
    };
    const Case cases[] = {
        {"renamed, removed by itself", true, false},
        {"renamed, removed with its node", true, true},
        {"another node, removed by itself", false, false},
        {"another node, removed with its node", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // moved starts under "e" and the first node. The second node has one listener for "f" and
        // one for "e", so after a new name or a new node moved shares its key with a listener that
        // must not be taken out in its place.
        Node* first = child(stage, 0);
        Node* second = child(stage, 1);
        EventListenerCustom* moved = recorder("moved");
        dispatcher.addEventListenerWithSceneGraphPriority(moved, first);
        auto* stays = EventListenerCustom::create("f", [this](EventCustom*) { heard.push_back("stays"); });
        dispatcher.addEventListenerWithSceneGraphPriority(stays, second);
        dispatcher.addEventListenerWithSceneGraphPriority(recorder("second's"), second);
        if (c.renamed) {
            // A second init gives the listener another name while the dispatcher still lists it
            // under "e".
            moved->init("f", [this](EventCustom*) { heard.push_back("renamed"); });
        } else {
            // Ties the listener to the second node while the dispatcher still lists it under the
            // first.
            moved->setAssociatedNode(second);
        }
        if (c.withItsNode) {
            dispatcher.removeEventListenersForTarget(first);
        } else {
            dispatcher.removeEventListener(moved);
        }
        EXPECT_FALSE(moved->isRegistered());
        EXPECT_EQ(send(), Names{"second's"});
        // send() only sends "e", so the event "f" is dispatched by hand, on a list cleared first.
        heard.clear();
        dispatcher.dispatchCustomEvent("f");
        EXPECT_EQ(heard, Names{"stays"});
        // Once the second node's listeners are gone nothing may be left under either name. An
        // entry that moved had left behind would show here.
        dispatcher.removeEventListenersForTarget(second);
        EXPECT_FALSE(dispatcher.hasEventListener("e"));
        EXPECT_FALSE(dispatcher.hasEventListener("f"));
        stage->removeAllChildren();
    }
}

TEST_F(Dispatcher, ANodeDestroyedInAHandlerTakesItsListenersAlong) {
    auto* doomed = new Node(); // the stage holds the only reference
    stage->addChild(doomed);
    // addChild took a reference, so this gives up the one from new. Removing the node from the
    // stage then drops its last owner.
    doomed->release();
    Node* other = child(stage, -1);
    dispatcher.addEventListenerWithFixedPriority(recorder("killer",
                                                          [&](EventCustom*) {
                                                              // The killer hears the second event too, by which
                                                              // time the node is gone. Setting the pointer to null
                                                              // keeps it from being used again.
                                                              if (doomed) doomed->removeFromParent();
                                                              doomed = nullptr;
                                                          }),
                                                 -1);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("doomed"), doomed);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("other"), other);
    // The killer runs at -1, ahead of the node listeners. The doomed one was still due in this
    // event and must be skipped without stopping the one after it.
    EXPECT_EQ(send(), (Names{"killer", "other"}));
    EXPECT_EQ(send(), (Names{"killer", "other"}));
}

TEST_F(Dispatcher, NestedDispatchAndListenersAddedMidDispatch) {
    int depth = 0;
    dispatcher.addEventListenerWithFixedPriority(recorder("outer",
                                                          [&](EventCustom*) {
                                                              // Only the first run dispatches again; without the
                                                              // counter each inner event would start another.
                                                              if (depth++ == 0) {
                                                                  dispatcher.dispatchCustomEvent("e");
                                                                  dispatcher.addEventListenerWithFixedPriority(
                                                                      recorder("late"), 5);
                                                              }
                                                          }),
                                                 1);
    dispatcher.addEventListenerWithFixedPriority(recorder("next"), 2);
    // The first outer starts the inner event, which hears outer and next, and after that the outer
    // event goes on to its own next. The late listener was added while this event was under way,
    // so it has to wait for the following one.
    EXPECT_EQ(send(), (Names{"outer", "outer", "next", "next"}));
    EXPECT_EQ(send(), (Names{"outer", "next", "late"}));
}

TEST_F(Dispatcher, StopPropagationAndTheCurrentTarget) {
    Node* node = child(stage, 0);
    Node* seen = nullptr;
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("node", [&](EventCustom* event) {
                                                          seen = event->getCurrentTarget();
                                                          // Stopping the event among the node listeners also
                                                          // keeps it from the fixed ones with a positive
                                                          // priority, which come later.
                                                          event->stopPropagation();
                                                      }),
                                                      node);
    dispatcher.addEventListenerWithFixedPriority(recorder("after"), 1);
    EXPECT_EQ(send(), Names{"node"});
    EXPECT_EQ(seen, node);
}

TEST_F(Dispatcher, RemovalByTypeAndByNameAndClone) {
    dispatcher.addEventListenerWithFixedPriority(recorder("a"), 1);
    // The original is not registered. The copy has to carry over the name "e" and the handler to
    // be heard as "b".
    EventListener* copy = recorder("b")->clone();
    ASSERT_NE(dynamic_cast<EventListenerCustom*>(copy), nullptr);
    dispatcher.addEventListenerWithFixedPriority(copy, 2);
    EXPECT_EQ(send(), (Names{"a", "b"}));
    // Removing another type must leave the custom listeners alone, so both are still heard.
    dispatcher.removeEventListenersForType(EventListener::Type::KEYBOARD);
    EXPECT_EQ(send().size(), 2u);
    dispatcher.removeCustomEventListeners("e");
    EXPECT_EQ(send(), Names{});
}

// The order is kept between events and sorted again after whatever can
// change it: each change below comes after an event heard in the old order.
TEST_F(Dispatcher, TheOrderFollowsEveryChangeBetweenEvents) {
    // The change to make on two sibling nodes and a fixed listener, and the order it must lead to.
    // Each case starts from b, a, fixed.
    struct Case {
        const char* name;
        std::function<void(Node* a, Node* b, EventListener* fixed)> change;
        Names expected;
    };
    // b starts in front with z 1 against 0 for a. Raising a to 2 or 3, or giving it a global z of
    // 1, brings it forward. Under b, a is drawn after its parent and hears first; b put under a at
    // -1 is drawn before it and hears second. A fixed priority of -1 moves that listener ahead of
    // both nodes.
    const Case cases[] = {
        {"a local z order", [](Node* a, Node*, EventListener*) { a->setLocalZOrder(2); }, {"a", "b", "fixed"}},
        {"a reordered child", [](Node* a, Node*, EventListener*) { a->getParent()->reorderChild(a, 3); },
         {"a", "b", "fixed"}},
        {"a global z order", [](Node* a, Node*, EventListener*) { a->setGlobalZOrder(1); }, {"a", "b", "fixed"}},
        {"a node moved under another",
         [](Node* a, Node* b, EventListener*) {
             // Without cleanup the node keeps its listener across the move; with it the listener
             // would be gone and the case would test nothing.
             a->removeFromParentAndCleanup(false);
             b->addChild(a);
         },
         {"a", "b", "fixed"}},
        {"a node moved behind its new parent",
         [](Node* a, Node* b, EventListener*) {
             b->removeFromParentAndCleanup(false);
             a->addChild(b, -1);
         },
         {"a", "b", "fixed"}},
        {"a node put back with another z order",
         [](Node* a, Node*, EventListener*) {
             Node* parent = a->getParent();
             a->removeFromParentAndCleanup(false);
             // The z order changes while the node has no parent, and addChild without a z order
             // then uses the node's own. The new order has to come from the return to the stage.
             a->setLocalZOrder(5);
             parent->addChild(a);
         },
         {"a", "b", "fixed"}},
        {"a fixed priority", [this](Node*, Node*, EventListener* fixed) { dispatcher.setPriority(fixed, -1); },
         {"fixed", "b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* a = child(stage, 0);
        Node* b = child(stage, 1);
        EventListenerCustom* fixed = recorder("fixed");
        dispatcher.addEventListenerWithSceneGraphPriority(recorder("a"), a);
        dispatcher.addEventListenerWithSceneGraphPriority(recorder("b"), b);
        dispatcher.addEventListenerWithFixedPriority(fixed, 1);
        // This event makes the dispatcher sort and keep its order, so the change that follows has
        // to undo a kept order and not merely come before the first sort.
        ASSERT_EQ(send(), (Names{"b", "a", "fixed"}));
        c.change(a, b, fixed);
        EXPECT_EQ(send(), c.expected);
        dispatcher.removeAllEventListeners();
        stage->removeAllChildren();
    }
}

// A dispatch hears the listeners in the order it began with, while one
// inside it meets the listeners added meanwhile and another order.
TEST_F(Dispatcher, ADispatchKeepsItsOrderWhileAnInnerOneSortsAgain) {
    Node* back = child(stage, 0);
    Node* front = child(stage, 1);
    int depth = 0;
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("front",
                                                               [&](EventCustom*) {
                                                                   // The inner event calls this handler as well. It
                                                                   // stops here on that second run, which ends the
                                                                   // nesting.
                                                                   if (depth++ > 0) return;
                                                                   dispatcher.addEventListenerWithFixedPriority(
                                                                       recorder("late"), -1);
                                                                   back->setLocalZOrder(2);
                                                                   dispatcher.dispatchCustomEvent("e");
                                                               }),
                                                      front);
    dispatcher.addEventListenerWithSceneGraphPriority(recorder("back"), back);
    // The outer event hears front, whose handler starts the inner one: late at -1, then back, now
    // at z 2, then front. After that the outer event goes on with back, the one listener left in
    // the order it started with, and does not hear late.
    EXPECT_EQ(send(), (Names{"front", "late", "back", "front", "back"}));
    EXPECT_EQ(send(), (Names{"late", "back", "front"}));
}

// Priorities set and a listener removed by a handler leave the dispatch
// under way in its order, without the removed one; the next event hears
// the new order.
TEST_F(Dispatcher, PrioritiesSetMidDispatchTakeEffectAtTheNextEvent) {
    EventListenerCustom* c = recorder("c");
    EventListenerCustom* d = recorder("d");
    EventListenerCustom* a = nullptr;
    bool changed = false;
    a = recorder("a", [&](EventCustom*) {
        // exchange sets the flag and returns its old value, so the changes are made at the first
        // event only.
        if (std::exchange(changed, true)) return;
        dispatcher.setPriority(d, 0);
        dispatcher.setPriority(a, 5);
        dispatcher.removeEventListener(c);
    });
    dispatcher.addEventListenerWithFixedPriority(a, 1);
    dispatcher.addEventListenerWithFixedPriority(recorder("b"), 2);
    dispatcher.addEventListenerWithFixedPriority(c, 3);
    dispatcher.addEventListenerWithFixedPriority(d, 4);
    // The event began as a, b, c, d. Now that d has priority 0 and a has 5, the running event
    // still takes b before d and only leaves out c. The next one goes by the new numbers: d at 0,
    // b at 2, a at 5.
    EXPECT_EQ(send(), (Names{"a", "b", "d"}));
    EXPECT_EQ(send(), (Names{"d", "b", "a"}));
}

// A handler may let go of the listener it runs in and of its node, which
// nothing else holds, and go on using both: the dispatcher keeps them until
// the dispatch is over. A touch swallowed there reaches no other listener.
TEST_F(Dispatcher, AHandlerMayDropItsListenerAndItsNode) {
    struct Case {
        const char* name;
        bool tiedToNode;
    };
    for (const Case& c : {Case{"tied to a node", true}, Case{"at a fixed priority", false}}) {
        SCOPED_TRACE(c.name);
        auto* doomed = new Node();
        stage->addChild(doomed);
        doomed->release(); // the stage holds the only reference
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        std::vector<std::string> heardHere;
        // From the first two statements on, neither the dispatcher nor the stage lists the
        // listener or the node, yet the lines after them still read both.
        listener->onTouchBegan = [&, listener](Touch*, Event* event) {
            dispatcher.removeEventListener(listener);
            doomed->removeFromParent();
            heardHere.push_back(listener->isRegistered() ? "registered" : "removed");
            // At a fixed priority the event has no node as its target, so this part of the answer
            // differs between the two cases.
            heardHere.push_back(event->getCurrentTarget() == doomed ? "its node" : "no node");
            // Returning true claims the touch, and since the listener swallows touches, the one at
            // priority 1 must not get it, although the claiming listener has already been removed.
            return true;
        };
        if (c.tiedToNode) {
            dispatcher.addEventListenerWithSceneGraphPriority(listener, doomed);
        } else {
            dispatcher.addEventListenerWithFixedPriority(listener, -1);
        }
        auto* after = EventListenerTouchOneByOne::create();
        after->onTouchBegan = [&](Touch*, Event*) {
            heardHere.push_back("after");
            return false;
        };
        dispatcher.addEventListenerWithFixedPriority(after, 1);
        auto* touch = new Touch();
        EventTouch event;
        event.setTouches({touch});
        // Comes after setTouches, because before it the reference from new is the only one that
        // keeps the touch alive.
        touch->release(); // the event holds it
        dispatcher.dispatchEvent(&event);
        EXPECT_EQ(heardHere, (Names{"removed", c.tiedToNode ? "its node" : "no node"}));
        dispatcher.removeEventListener(after);
    }
}

// A claim names its touch's contact and ends with it, heard or not: a
// listener that claimed a touch and missed its end (paused, or removed and
// added again meanwhile) hears nothing of a later touch it declines, even
// one that comes in the same Touch object (as a new touch may come at the
// address of one freed); a claim whose touch goes on still hears it.
TEST_F(Dispatcher, AClaimEndsWithItsTouchHeardOrNot) {
    // The two steps are plain function pointers, so their lambdas capture nothing and get the
    // dispatcher, the listener and its node as arguments.
    struct Case {
        const char* name;
        void (*leave)(EventDispatcher&, EventListener*, Node*);
        void (*comeBack)(EventDispatcher&, EventListener*, Node*);
    };
    const Case cases[] = {
        {"paused",
         [](EventDispatcher& d, EventListener*, Node* node) { d.pauseEventListenersForTarget(node); },
         [](EventDispatcher& d, EventListener*, Node* node) { d.resumeEventListenersForTarget(node); }},
        {"removed and added again", [](EventDispatcher& d, EventListener* l, Node*) { d.removeEventListener(l); },
         [](EventDispatcher& d, EventListener* l, Node* node) { d.addEventListenerWithSceneGraphPriority(l, node); }},
    };
    using Code = EventTouch::EventCode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = child(stage, 0);
        // Decides what the began handler answers. It is captured by reference, so turning it off
        // later makes the same listener decline a touch.
        bool claims = true;
        Names heardHere;
        // Holds the listener while it is off the dispatcher, between being removed and being added
        // again.
        RefPtr<EventListenerTouchOneByOne> listener(EventListenerTouchOneByOne::create());
        listener->onTouchBegan = [&](Touch*, Event*) {
            heardHere.push_back("began");
            return claims;
        };
        listener->onTouchMoved = [&](Touch*, Event*) { heardHere.push_back("moved"); };
        listener->onTouchEnded = [&](Touch*, Event*) { heardHere.push_back("ended"); };
        dispatcher.addEventListenerWithSceneGraphPriority(listener.get(), node);
        RefPtr<Touch> touch(new Touch());
        // The RefPtr took its own reference, so this gives up the one from new and leaves the
        // RefPtr as the owner.
        touch->release();
        // Stands in for the fixture's send() within this loop. It makes a new event each time but
        // always with the same Touch object, so the address alone cannot tell an old touch from a
        // new one.
        const auto send = [&](Code code) {
            EventTouch event;
            event.setEventCode(code);
            event.setTouches({touch.get()});
            dispatcher.dispatchEvent(&event);
        };

        send(Code::BEGAN);
        c.leave(dispatcher, listener.get(), node);
        // This move happens while the listener is away and is not heard. The claim outlasts the
        // absence, so the next move and the end are heard, which gives one "moved" in the list and
        // not two.
        send(Code::MOVED);
        c.comeBack(dispatcher, listener.get(), node);
        send(Code::MOVED);
        send(Code::ENDED);
        EXPECT_EQ(heardHere, (Names{"began", "moved", "ended"})) << "a claim that goes on";

        heardHere.clear();
        send(Code::BEGAN);
        c.leave(dispatcher, listener.get(), node);
        // The touch ends while the listener is away, and the claim has to end with it although the
        // listener is not told.
        send(Code::ENDED);
        c.comeBack(dispatcher, listener.get(), node);
        claims = false;
        // A new touch in the same object, which the listener now declines. If the old claim were
        // still in place, the move and the end below would be heard too; only the second "began"
        // may be added.
        send(Code::BEGAN);
        send(Code::MOVED);
        send(Code::ENDED);
        EXPECT_EQ(heardHere, (Names{"began", "began"})) << "a claim whose touch ended unheard";
        dispatcher.removeAllEventListeners();
        stage->removeAllChildren();
    }
}

} // namespace
