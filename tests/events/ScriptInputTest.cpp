// Window input injected at the view's input reaching script
// listeners and touch delegates: what claims a touch, swallowing, and
// delegates registered twice for one object.
#include "EventsFixture.h"
#include "InputOnlyView.h"

#include "app/Director.h"
#include "app/GLView.h"
#include "app/ViewInput.h"
#include "events/EventDispatcher.h"

#include <GLFW/glfw3.h>
#include <string>

namespace {

// Injects touches, mouse events and keys at the view's input and compares what script handlers
// wrote into the global array heard. SetUp defines two script factories, touchListener for
// dispatcher listeners and delegateTarget for touch delegates, whose handlers log their name and
// phase. The C++ heard() taps once, returns the log and empties it, so each check sees its own tap
// alone. Tests register handlers in script first, then tap.
class ScriptInput : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        view = new InputOnlyView();
        exposeNative("dispatcher", cocos2d::Director::getInstance()->getEventDispatcher());
        eval("var heard = [];"
             "function touchListener(name, answer, swallow) {"
             "  var l = cc.EventListenerTouchOneByOne.create();"
             "  l.setSwallowTouches(!!swallow);"
             "  l.onTouchBegan = function (t, e) { heard.push(name + ' began'); return answer; };"
             "  l.onTouchEnded = function (t, e) { heard.push(name + ' ended'); };"
             "  return l; }"
             "function delegateTarget(name, answer) { return {"
             "  onTouchBegan: function (t) { heard.push(name + ' began'); return answer; },"
             "  onTouchEnded: function (t) { heard.push(name + ' ended'); } }; }");
    }
    // Listeners go while the script environment they call into is still up, so the base TearDown
    // comes last. The release gives back the reference that new gave this fixture.
    void TearDown() override {
        cocos2d::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        view->release();
        EventsFixture::TearDown();
    }

    cocos2d::ViewInput& input() { return view->getInput(); }
    void tap() {
        const int id = 1;
        const float x = 10, y = 20;
        input().touchesBegan(1, &id, &x, &y);
        input().touchesEnded(1, &id, &x, &y);
    }
    // The eval's result is its last expression, h, which was joined before the array was replaced.
    std::string heard() {
        tap();
        return eval("var h = heard.join(); heard = []; h");
    }

    InputOnlyView* view = nullptr;
};

TEST_F(ScriptInput, WhatOnTouchBeganAnswersDecidesTheClaim) {
    struct Case {
        const char* answer;
        bool claims;
    };
    // Close to JavaScript truthiness, with one exception: the empty string claims the touch
    // although it is falsy. Numbers claim unless they are 0 or NaN, so -0.5 does. A claim shows as
    // "l ended", since the end goes just to a listener that claimed the beginning.
    const Case cases[] = {
        {"true", true},       {"1", true},       {"-0.5", true},  {"'yes'", true},  {"''", true},
        {"({})", true},       {"Symbol()", true}, {"false", false}, {"0", false},     {"NaN", false},
        {"undefined", false}, {"null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        eval(std::string("dispatcher.removeAllListeners();"
                         "dispatcher.addEventListenerWithFixedPriority(touchListener('l', ") +
             c.answer + "), 1);");
        EXPECT_EQ(heard(), c.claims ? "l began,l ended" : "l began");
    }
    // The property exists but holds undefined. With no handler to answer, nothing is claimed, so
    // onTouchEnded stays silent too.
    eval("dispatcher.removeAllListeners(); var mute = touchListener('m', true); delete mute.onTouchBegan;"
         "mute.onTouchBegan = undefined; dispatcher.addEventListenerWithFixedPriority(mute, 1);");
    EXPECT_EQ(heard(), "");
}

TEST_F(ScriptInput, ASwallowedTouchGoesNoFurther) {
    eval("dispatcher.addEventListenerWithFixedPriority(touchListener('first', true, true), 1);"
         "dispatcher.addEventListenerWithFixedPriority(touchListener('second', true), 2);");
    EXPECT_EQ(heard(), "first began,first ended");
    eval("dispatcher.removeAllListeners();"
         "dispatcher.addEventListenerWithFixedPriority(touchListener('first', true, false), 1);"
         "dispatcher.addEventListenerWithFixedPriority(touchListener('second', true), 2);");
    EXPECT_EQ(heard(), "first began,second began,first ended,second ended");
}

TEST_F(ScriptInput, DelegatesClaimOnlyOnTrueAndUnregisterTogether) {
    // Delegates are stricter than listeners: the answer 1 would claim for a listener, but here it
    // gets no "one ended".
    eval("var one = delegateTarget('one', 1); cc.registerTargetedDelegate(0, true, one);");
    EXPECT_EQ(heard(), "one began");
    // target is registered twice without swallowing, so one tap reaches it twice in each phase,
    // and other still hears the beginning. A single unregister must take off both registrations
    // and leave other in place; unregistering an object that was never registered changes nothing.
    eval("cc.unregisterTouchDelegate(one);"
         "var target = delegateTarget('t', true), other = delegateTarget('o', false);"
         "cc.registerTargetedDelegate(0, false, target); cc.registerTargetedDelegate(1, false, target);"
         "cc.registerTargetedDelegate(2, false, other);");
    EXPECT_EQ(heard(), "t began,t began,o began,t ended,t ended");
    collectAndCompact(); // the delegates are found by their objects wherever these went
    eval("cc.unregisterTouchDelegate(target); cc.unregisterTouchDelegate({});");
    EXPECT_EQ(heard(), "o began");
    eval("cc.unregisterTouchDelegate(other);");
    EXPECT_EQ(heard(), "");
    EXPECT_EQ(rootsLabelled("JSB_TouchDelegateTarget, target"), 0u);
    EXPECT_EQ(eval("try { cc.registerStandardDelegate(5); 'no' } catch (e) { e.message }"), "Error processing arguments");
    EXPECT_EQ(eval("try { cc.registerTargetedDelegate(1, 2); 'no' } catch (e) { e.message }"),
              "wrong number of arguments: 2, was expecting 3");
}

TEST_F(ScriptInput, StandardDelegatesGetEveryTouchOfAPhase) {
    eval("var all = { onTouchesBegan: function (ts) { heard.push('began ' + ts.length); },"
         "            onTouchesEnded: function (ts) { heard.push('ended ' + ts.length); } };"
         "cc.registerStandardDelegate(all);");
    EXPECT_EQ(heard(), "began 1,ended 1");
    eval("cc.unregisterTouchDelegate(all);");
}

TEST_F(ScriptInput, MouseAndKeysReachTheirHandlers) {
    eval("var m = cc.EventListenerMouse.create();"
         "m.onMouseDown = function (e) { heard.push('down ' + e.getButton() + ' ' + e.getLocationX()); };"
         "m.onMouseScroll = function (e) { heard.push('scroll ' + e.getScrollY()); };"
         "var k = cc.EventListenerKeyboard.create();"
         "k._onKeyPressed = function (code, e) { heard.push('pressed ' + code); };"
         "k._onKeyReleased = function (code, e) { heard.push('released ' + code); };"
         "dispatcher.addEventListenerWithFixedPriority(m, 1); dispatcher.addEventListenerWithFixedPriority(k, 1);");
    // The right button arrives as 1, and the wheel's -3 arrives as 3, its sign turned round. The
    // space key arrives as 59, the engine's key code, not GLFW's 32.
    input().mouseButton(GLFW_MOUSE_BUTTON_RIGHT, true, 7, 8);
    input().mouseScrolled(7, 8, 0, -3); // the wheel turned down
    input().windowKey(GLFW_KEY_SPACE, true);
    input().windowKey(GLFW_KEY_SPACE, false);
    EXPECT_EQ(eval("heard.join()"), "down 1 7,scroll 3,pressed 59,released 59");
}

} // namespace
