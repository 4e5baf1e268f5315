// The touch delegate: its own listeners on the director's dispatcher forward
// touches to the methods of a script object, which a touch claims only by
// answering true.
#include "EventsFixture.h"

#include "JSTouchDelegate.h"
#include "app/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventTouch.h"
#include "events/Touch.h"

#include <vector>

namespace {

using cocos2d::EventTouch;

// Script handlers note each call in the global calls array, and send() dispatches one event and
// returns what was noted since the last one. A test therefore compares the exact calls, and their
// order, that a single event caused.
class TouchDelegates : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        // A noted call reads label.name, and a handler given an array adds its length: two touches
        // at once give "all.all began 2". Only onTouchBegan has an answer to give; the other
        // handlers return undefined.
        eval("var calls = [];"
             "function handler(label, name, answer) { return function (t) {"
             "  calls.push(label + '.' + name + (Array.isArray(t) ? ' ' + t.length : '')); return answer; }; }"
             "function target(label, began) { return {"
             "  onTouchBegan: handler(label, 'began', began), onTouchMoved: handler(label, 'moved'),"
             "  onTouchEnded: handler(label, 'ended'), onTouchesBegan: handler(label, 'all began'),"
             "  onTouchesEnded: handler(label, 'all ended') }; }");
        // The fixture owns this reference until TearDown, so the same touch can begin, move and
        // end across several sends.
        touch = new cocos2d::Touch();
    }
    void TearDown() override {
        touch->release();
        EventsFixture::TearDown();
    }

    // The global held is overwritten by the next call, so it cannot keep an earlier target alive.
    // The delegate comes back with its own reference, which detach() gives up: each test has to
    // detach it, and may use the pointer afterwards only if it retained it.
    JSTouchDelegate* delegateFor(const char* targetSource) {
        eval(std::string("var held = ") + targetSource + ";");
        auto* delegate = new JSTouchDelegate();
        delegate->holdTarget(objectNamed("held"));
        return delegate;
    }
    // One touch through the director's dispatcher; the script's calls since.
    std::string send(EventTouch::EventCode code, std::vector<cocos2d::Touch*> touches = {}) {
        EventTouch event;
        event.setEventCode(code);
        // An empty list stands for the fixture's one touch.
        event.setTouches(touches.empty() ? std::vector<cocos2d::Touch*>{touch} : touches);
        cocos2d::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        // Emptying calls here keeps one send's notes out of the next result.
        return eval("var c = calls.join(', '); calls = []; c");
    }

    cocos2d::Touch* touch = nullptr;
};

TEST_F(TouchDelegates, OnlyTheBooleanTrueClaimsATouch) {
    struct ClaimCase {
        // 1 and 'yes' are truthy in script and still claim nothing, so the move after them reaches
        // no handler.
        const char* began;
        const char* afterMove;
    } cases[] = {{"true", "a.moved"}, {"1", ""}, {"'yes'", ""}, {"undefined", ""}};
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.began);
        JSTouchDelegate* delegate = delegateFor((std::string("target('a', ") + c.began + ")").c_str());
        delegate->registerOneByOne(1, false);
        EXPECT_EQ(send(EventTouch::EventCode::BEGAN), "a.began");
        EXPECT_EQ(send(EventTouch::EventCode::MOVED), c.afterMove);
        // Without this, the delegate of one case would also hear the touches of the next.
        delegate->detach();
    }
}

TEST_F(TouchDelegates, ASwallowingDelegateKeepsItsTouchesFromTheOnesAfterIt) {
    JSTouchDelegate* first = delegateFor("target('first', true)");
    first->registerOneByOne(1, true);
    JSTouchDelegate* second = delegateFor("target('second', true)");
    second->registerOneByOne(2, false);
    JSTouchDelegate* all = delegateFor("target('all')");
    all->registerAllAtOnce(3);
    auto* other = new cocos2d::Touch();
    // The one-by-one listener is called once for each touch, hence two notes. Both touches are
    // swallowed, so the all-at-once target is not called even with an empty list.
    EXPECT_EQ(send(EventTouch::EventCode::BEGAN, {touch, other}),
              "first.began, first.began") << "nothing left for the others";
    first->detach();
    EXPECT_EQ(send(EventTouch::EventCode::BEGAN, {touch, other}),
              "second.began, second.began, all.all began 2");
    // Only the fixture's touch ends here, so the array has length 1; other stays claimed until
    // second detaches.
    EXPECT_EQ(send(EventTouch::EventCode::ENDED), "second.ended, all.all ended 1");
    second->detach();
    all->detach();
    other->release();
}

TEST_F(TouchDelegates, APlainTargetIsRootedAndANodesObjectIsNot) {
    JSTouchDelegate* plain = delegateFor("target('plain', true)");
    EXPECT_TRUE(plain->isTargetRooted());
    EXPECT_EQ(rootsLabelled("JSB_TouchDelegateTarget, target"), 1u);
    plain->detach();
    EXPECT_EQ(rootsLabelled("JSB_TouchDelegateTarget, target"), 0u);

    eval("var node = new cc.Node(); node.onTouchBegan = function () { calls.push('node'); return true; };");
    auto* delegate = new JSTouchDelegate();
    delegate->holdTarget(objectNamed("node"));
    EXPECT_FALSE(delegate->isTargetRooted());
    EXPECT_EQ(delegate->getTarget(), objectNamed("node"));
    delegate->registerOneByOne(1, false);
    EXPECT_EQ(send(EventTouch::EventCode::BEGAN), "node");
    // The script variable still refers to the node's object, but the delegate lets go of it when
    // the native node dies. Its listener is still registered, so the next touch must find no
    // target and call nothing.
    drainPool(); // the node goes, and with it the delegate's target
    EXPECT_EQ(delegate->getTarget(), nullptr);
    EXPECT_EQ(send(EventTouch::EventCode::BEGAN), "");
    delegate->detach();
}

TEST_F(TouchDelegates, RegisteringAgainReplacesTheListenerAndDetachEndsTheCalls) {
    JSTouchDelegate* delegate = delegateFor("target('a', true)");
    delegate->registerOneByOne(1, false);
    delegate->registerOneByOne(1, false);
    delegate->registerAllAtOnce(1);
    delegate->registerAllAtOnce(1);
    // Four registrations leave two listeners, one of each kind: a kind replaces only itself.
    EXPECT_EQ(send(EventTouch::EventCode::BEGAN), "a.began, a.all began 1");
    // This extra reference keeps the delegate alive past detach(), so that its count can be read.
    delegate->retain();
    delegate->detach();
    EXPECT_EQ(send(EventTouch::EventCode::BEGAN), "");
    EXPECT_EQ(delegate->getReferenceCount(), 1u) << "detach gave up the delegate's own reference";
    delegate->release();
}

TEST_F(TouchDelegates, ADelegateWhoseListenersTheDirectorDroppedStillDetaches) {
    JSTouchDelegate* delegate = delegateFor("target('a', true)");
    delegate->registerOneByOne(1, false);
    delegate->registerAllAtOnce(1);
    cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    EXPECT_EQ(send(EventTouch::EventCode::BEGAN), "");
    // The listeners are already gone, yet detach() is still needed to give up the delegate's own
    // reference.
    delegate->detach();
}

} // namespace
