// Touches, mouse, keys and focus handed to script handlers: which handler is
// called with what, what it returns, and which script objects of touches and
// events are still tied to their natives afterwards.
#include "EventsFixture.h"

#include "2d/Node.h"
#include "ScriptEventNames.h"
#include "events/EventKeyboard.h"
#include "events/EventMouse.h"
#include "events/EventTouch.h"
#include "events/Touch.h"
#include "script/ScriptEvents.h"
#include "ui/Widget.h"

#include <vector>

namespace {

using cocos2d::Touch;

// The script side logs what a handler receives as words: 'touch' for an object with getID,
// 'object' for another one, with ' untied' added when it is no longer valid. The kept objects let
// a test ask afterwards how many are still tied.
class InputDispatch : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        // Handlers record what they get in short words and keep it.
        eval("var calls = [], kept = [], answer;"
             "function word(x) {"
             "  if (x === null) return 'null';"
             "  if (Array.isArray(x)) return '[' + x.map(word).join(' ') + ']';"
             "  if (typeof x !== 'object') return typeof x + ' ' + x;"
             "  kept.push(x);"
             "  return (typeof x.getID === 'function' ? 'touch' : 'object') + (__isObjectValid(x) ? '' : ' untied'); }"
             "function record(name) { return function () {"
             "  calls.push(name + '(' + Array.prototype.map.call(arguments, word).join(', ') + ')'); return answer; }; }"
             "function keptTied() { return kept.filter(function (x) { return __isObjectValid(x); }).length; }"
             "var listener = new cc.Node();");
        listener = nativeNamed<cocos2d::Node>("listener");
        // The autorelease pool owns the touches, so the tests do not release them; TearDown
        // empties the pool.
        for (Touch*& touch : touches) {
            touch = new Touch();
            touch->autorelease();
        }
    }

    // Reading the log clears it, so each check sees just the calls made since the one before.
    std::string calls() { return eval("var c = calls.join(' '); calls = []; c"); }

    cocos2d::Node* listener = nullptr;
    Touch* touches[3] = {};
    // A member, not a heap object: it is destroyed with the fixture, after TearDown has ended the
    // host.
    cocos2d::EventTouch touchEvent;
};

// Touch and event are tied to script objects during the call, as the log shows no ' untied', and
// are untied by the time dispatch returns. A script that keeps one is left with an object that has
// no native.
TEST_F(InputDispatch, TouchListenerCallsTheHandlerOfTheCodeAndUntiesTouchAndEvent) {
    const char* handlers[] = {"onTouchBegan", "onTouchMoved", "onTouchEnded", "onTouchCancelled"};
    for (int code = 0; code < 4; ++code) {
        SCOPED_TRACE(code);
        // The handler's own answer comes back through result, here as the string 'claimed'.
        eval(std::string("answer = 'claimed'; listener.") + handlers[code] + " = record('" + handlers[code] + "');");
        JS::RootedValue result(cx);
        EXPECT_TRUE(host->dispatchTouchToListener(listener, code, touches[0], &touchEvent, &result));
        EXPECT_EQ(calls(), std::string(handlers[code]) + "(touch, object)");
        EXPECT_TRUE(result.isString());
        EXPECT_FALSE(hasPair(touches[0]));
        EXPECT_FALSE(hasPair(&touchEvent));
        // kept is not cleared between codes, so the count covers the earlier rounds too: two
        // objects for each code, eight after code 3, and none of them tied.
        EXPECT_EQ(eval("keptTied()"), "0") << "a kept touch or event is no longer tied";
    }
    EXPECT_FALSE(host->dispatchTouchToListener(listener, 4, touches[0], &touchEvent)) << "no handler of that code";
    EXPECT_EQ(calls(), "");
}

// Both natives are given script objects beforehand, so that untying them can be observed. The
// listener has none, and dispatch must not make one for it.
TEST_F(InputDispatch, ATouchListenerWithoutAScriptObjectStillUntiesTouchAndEvent) {
    exposeNative("touch", touches[0]);
    exposeNative("event", static_cast<cocos2d::Event*>(&touchEvent));
    auto* silent = cocos2d::Node::create();
    EXPECT_FALSE(host->dispatchTouchToListener(silent, 0, touches[0], &touchEvent));
    EXPECT_FALSE(hasPair(touches[0]));
    EXPECT_FALSE(hasPair(&touchEvent));
    EXPECT_FALSE(hasPair(silent));
    EXPECT_EQ(eval("__isObjectValid(touch) + ' ' + __isObjectValid(event)"), "false false");
}

TEST_F(InputDispatch, TouchesListenerGetsOneArrayAndEveryTouchIsUntied) {
    const std::vector<Touch*> three(std::begin(touches), std::end(touches));
    const char* handlers[] = {"onTouchesBegan", "onTouchesMoved", "onTouchesEnded", "onTouchesCancelled"};
    for (int code = 0; code < 4; ++code) {
        SCOPED_TRACE(code);
        eval(std::string("listener.") + handlers[code] + " = record('" + handlers[code] + "');");
        EXPECT_TRUE(host->dispatchTouchesToListener(listener, code, three, &touchEvent));
        EXPECT_EQ(calls(), std::string(handlers[code]) + "([touch touch touch], object)");
        for (Touch* touch : three) EXPECT_FALSE(hasPair(touch));
        EXPECT_FALSE(hasPair(&touchEvent));
    }
    // The dispatches above untied this touch, so it is bound again to make the next untying
    // visible.
    exposeNative("touch", touches[1]);
    EXPECT_FALSE(host->dispatchTouchesToListener(cocos2d::Node::create(), 0, three, &touchEvent));
    EXPECT_FALSE(hasPair(touches[1])) << "the touches are untied with no listener object too";
}

TEST_F(InputDispatch, MouseCodesOneToFourNameTheHandlersAndTheEventIsAlwaysUntied) {
    struct MouseCase {
        int code;
        const char* handler;
    } cases[] = {{0, ""}, {1, "onMouseDown"}, {2, "onMouseUp"}, {3, "onMouseMove"}, {4, "onMouseScroll"}, {5, ""}};
    eval("['onMouseDown', 'onMouseUp', 'onMouseMove', 'onMouseScroll'].forEach(function (n) {"
         "  listener[n] = record(n); });");
    // The event stays a MOUSE_DOWN throughout, so the handler follows the code passed to dispatch,
    // not the type of the event.
    cocos2d::EventMouse event(cocos2d::EventMouse::MouseEventType::MOUSE_DOWN);
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(mouseFunctionName(c.code), c.handler);
        // Bound again for each code because the round before untied it. Codes 0 and 5 thus show
        // that the event is untied even when no handler is called.
        exposeNative("event", static_cast<cocos2d::Event*>(&event));
        const bool called = *c.handler != 0;
        EXPECT_EQ(host->dispatchMouseToListener(listener, c.code, &event), called);
        EXPECT_EQ(calls(), called ? std::string(c.handler) + "(object)" : "");
        EXPECT_FALSE(hasPair(&event));
    }
}

TEST_F(InputDispatch, KeysCallPressedOrReleasedWithTheCodeAndUntieTheEventOnlyWhenCalled) {
    eval("listener._onKeyPressed = record('pressed'); listener._onKeyReleased = record('released');");
    cocos2d::EventKeyboard event(static_cast<cocos2d::EventKeyboard::KeyCode>(65), true);
    EXPECT_TRUE(host->dispatchKeyToListener(listener, 65, true, &event));
    // The event was made for key 65, pressed, yet this call logs 'released' with 66: the method
    // and the code follow the arguments, not the event.
    EXPECT_TRUE(host->dispatchKeyToListener(listener, 66, false, &event));
    EXPECT_EQ(calls(), "pressed(number 65, object) released(number 66, object)");
    EXPECT_FALSE(hasPair(&event));

    // The calls above untied the event, so it needs a new script object before the case in which
    // nothing is called.
    exposeNative("event", static_cast<cocos2d::Event*>(&event));
    EXPECT_FALSE(host->dispatchKeyToListener(cocos2d::Node::create(), 65, true, &event));
    EXPECT_TRUE(hasPair(&event)) << "nothing called, nothing untied";
}

TEST_F(InputDispatch, FocusPassesBothWidgetsInOrderAndUntiesNothing) {
    // losing and getting are looked up when the handler runs, so it is enough to expose them after
    // this line.
    eval("listener.onFocusChanged = function (a, b) { calls.push(word(a) + ' ' + (a === losing) + ' '"
         " + word(b) + ' ' + (b === getting)); };");
    auto* losing = cocos2d::ui::Widget::create();
    auto* getting = cocos2d::ui::Widget::create();
    exposeNative("losing", losing);
    exposeNative("getting", getting);
    EXPECT_TRUE(host->dispatchFocusToListener(listener, losing, getting));
    // A missing widget reaches the script as null, which is not equal to losing, hence 'null
    // false' in the log.
    EXPECT_TRUE(host->dispatchFocusToListener(listener, nullptr, getting));
    EXPECT_EQ(calls(), "object true object true null false object true");
    EXPECT_TRUE(hasPair(losing));
    EXPECT_TRUE(hasPair(getting));
    EXPECT_FALSE(host->dispatchFocusToListener(cocos2d::Node::create(), losing, getting));
}

// The owner is a plain script object, not one tied to a native. The return value is 1 whether or
// not a method was found, so the method's answer has to be read from result.
TEST_F(InputDispatch, OwnerFormsCallTheOwnersMethodsAnswerOneAndUntieTheTouches) {
    eval("var owner = { onTouchBegan: record('began'), onTouchesEnded: record('ended') }; answer = true;");
    JS::RootedObject owner(cx, objectNamed("owner"));
    JS::RootedValue result(cx);
    EXPECT_EQ(host->dispatchTouchToOwner(0, touches[0], owner, &result), 1);
    EXPECT_TRUE(result.isBoolean() && result.toBoolean());
    EXPECT_EQ(host->dispatchTouchToOwner(1, touches[0], owner), 1) << "no onTouchMoved";
    const std::vector<Touch*> two{touches[1], touches[2]};
    // Code 2 picks onTouchesEnded, which gets both touches in one array and no event.
    EXPECT_EQ(host->dispatchTouchesToOwner(2, two, owner), 1);
    EXPECT_EQ(calls(), "began(touch) ended([touch touch])");
    for (Touch* touch : touches) EXPECT_FALSE(hasPair(touch));
    EXPECT_EQ(eval("keptTied()"), "0");
}

// The type of the record picks single or multiple touch dispatch, and the code in its data picks
// the handler: 2 gives onTouchEnded and 1 gives onTouchesMoved.
TEST_F(InputDispatch, EngineEventRecordsReachTheListenerAndOtherTypesAreIgnored) {
    eval("listener.onTouchEnded = record('ended'); listener.onTouchesMoved = record('moved');");
    cocos2d::TouchEventData one{2, listener, touches[0], &touchEvent};
    cocos2d::EngineEvent touchRecord{cocos2d::kTouchEvent, &one};
    EXPECT_EQ(host->dispatchEngineEvent(&touchRecord), 1);
    std::vector<Touch*> all(std::begin(touches), std::end(touches));
    cocos2d::TouchesEventData many{1, listener, &all, &touchEvent};
    cocos2d::EngineEvent touchesRecord{cocos2d::kTouchesEvent, &many};
    EXPECT_EQ(host->dispatchEngineEvent(&touchesRecord), 1);
    EXPECT_EQ(calls(), "ended(touch, object) moved([touch touch touch], object)");
    EXPECT_FALSE(hasPair(touches[0]));

    // The data is a complete touch record, so a type wrongly taken for a touch would call
    // onTouchEnded and show in the log.
    for (int type : {1, 2, 3, 6, 7, 8, 9, 12, -1}) {
        cocos2d::EngineEvent ignored{type, &one};
        EXPECT_EQ(host->dispatchEngineEvent(&ignored), 0) << type;
    }
    cocos2d::EngineEvent noData{cocos2d::kTouchesEvent, nullptr};
    EXPECT_EQ(host->dispatchEngineEvent(&noData), 0);
    EXPECT_EQ(host->dispatchEngineEvent(nullptr), 0);
    EXPECT_EQ(calls(), "");
}

TEST_F(InputDispatch, WithoutAScriptContextNothingIsCalledOrTouched) {
    eval("listener.onTouchBegan = record('began');");
    host->rebootHost(); // no application to launch again: the host stays without a context
    // The checks below mean nothing with a live context, so the test stops here if there is one.
    ASSERT_EQ(host->getContext(), nullptr);
    int code = cocos2d::kNodeOnEnter;
    cocos2d::NativeActionData data{listener, &code};
    cocos2d::EngineEvent nodeEvent{cocos2d::kNodeEvent, &data};
    EXPECT_EQ(host->dispatchEngineEvent(&nodeEvent), 0);
    EXPECT_FALSE(host->dispatchTouchToListener(listener, 0, touches[0], &touchEvent));
    EXPECT_FALSE(host->dispatchKeyToListener(listener, 1, true, &touchEvent));
    EXPECT_FALSE(host->dispatchFocusToListener(listener, nullptr, nullptr));
    // The owner forms still answer 1 without a context, while the listener forms above answer
    // false and the event record 0.
    EXPECT_EQ(host->dispatchTouchesToOwner(0, {touches[0]}, nullptr), 1);
    EXPECT_EQ(host->dispatchTouchToOwner(0, touches[0], nullptr), 1);
}

// The touch names cover codes 0 to 3, so -1 and 4 are the nearest codes outside on either side.
// Callers can pass an unknown code and test for an empty name.
TEST(ScriptEventNames, CodesOutsideTheTablesGiveTheEmptyName) {
    EXPECT_EQ(touchFunctionName(0), "onTouchBegan");
    EXPECT_EQ(touchFunctionName(3), "onTouchCancelled");
    EXPECT_EQ(touchesFunctionName(1), "onTouchesMoved");
    for (int code : {-1, 4, 100}) {
        EXPECT_EQ(touchFunctionName(code), "");
        EXPECT_EQ(touchesFunctionName(code), "");
    }
    EXPECT_EQ(mouseFunctionName(-3), "");
}

} // namespace
