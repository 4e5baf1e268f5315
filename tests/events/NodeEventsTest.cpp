// Node lifecycle events as scripts see them: which method is called, when
// the script's schedules on the node pause, resume and go, and what a
// script's own method does to the native behaviour.
#include "EventsFixture.h"

#include "2d/Node.h"
#include "app/Director.h"
#include "base/Scheduler.h"

namespace {

using cocos2d::Node;

// Sends lifecycle events to nodes and checks what their script objects see and what becomes of
// their schedules. Some tests hand an event code straight to the host through dispatch(), so the
// host's answer shows apart from the node's own behaviour. Others call onEnter, onExit or
// removeAllChildren from script, and the event then runs through the native node back into an
// override. Script globals such as node, calls and seen carry the results between evals and are
// set afresh before use.
class NodeEvents : public EventsFixture {
protected:
    // The event carries its code by address, so the local copy has to last just for this call. The
    // tests expect 1 where a script's method ran to its end, and 0 otherwise.
    int dispatch(Node* node, int code) {
        cocos2d::NativeActionData data{node, &code};
        return host->dispatchNodeEvent(&data);
    }
    cocos2d::Scheduler* scheduler() { return cocos2d::Director::getInstance()->getScheduler(); }
};

struct LifecycleCase {
    const char* method;
    int code;
};

const LifecycleCase lifecycleCases[] = {
    {"onEnter", cocos2d::kNodeOnEnter},
    {"onExit", cocos2d::kNodeOnExit},
    {"onEnterTransitionDidFinish", cocos2d::kNodeOnEnterTransitionDidFinish},
    {"onExitTransitionDidStart", cocos2d::kNodeOnExitTransitionDidStart},
};

// How the node's script object comes by the method.
struct OverrideCase {
    const char* label;
    const char* setup; // METHOD stands for the method's name
    int result;
    const char* calls;
};

// "1 this" means one call, with the argument 1 and the node as this. The last two rows do set an
// own property and still expect 0: the base native is no override, and a method that throws has
// not handled the event.
const OverrideCase overrideCases[] = {
    {"own method", "node[METHOD] = record;", 1, "1 this"},
    {"inherited from a script class", "node = new (cc.Node.extendWith(METHOD, record))();", 1, "1 this"},
    {"none: the base native", "", 0, ""},
    {"the base native set as its own", "node[METHOD] = cc.Node.prototype[METHOD];", 0, ""},
    {"a method that throws", "node[METHOD] = function () { throw new Error('no'); };", 0, ""},
};

TEST_F(NodeEvents, CallsTheScriptsOwnLifecycleMethodWithTheNumberOne) {
    for (const LifecycleCase& lifecycle : lifecycleCases) {
        for (const OverrideCase& how : overrideCases) {
            SCOPED_TRACE(std::string(lifecycle.method) + ", " + how.label);
            // Redone for each row so that no method or call carries over. extendWith puts the
            // function on a prototype between the node and cc.Node.prototype, so it is not an own
            // property. record looks up the global node when called, which lets a row replace the
            // node first.
            eval("var calls = []; var node = new cc.Node();"
                 "var record = function (a) { calls.push(a + (this === node ? ' this' : ' other')); };"
                 "cc.Node.extendWith = function (name, f) {"
                 "  var C = function () { this.ctor(); }; C.prototype = Object.create(cc.Node.prototype);"
                 "  C.prototype[name] = f; return C; };");
            eval(std::string("var METHOD = '") + lifecycle.method + "';" + how.setup);
            // Script errors are printed to stdout, and the throwing row makes one. The capture
            // must end before the next round, as GoogleTest allows one at a time.
            testing::internal::CaptureStdout();
            EXPECT_EQ(dispatch(nativeNamed<Node>("node"), lifecycle.code), how.result);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(eval("calls.join()"), how.calls);
        }
    }
}

TEST_F(NodeEvents, ANodeWithoutAScriptObjectGetsNoEventAndNoObject) {
    Node* node = Node::create();
    const size_t pairs = jsb_proxy_pair_count();
    for (int code = 0; code <= cocos2d::kNodeOnCleanup; ++code) EXPECT_EQ(dispatch(node, code), 0);
    EXPECT_EQ(jsb_proxy_pair_count(), pairs);
    EXPECT_FALSE(hasPair(node));
    int code = 0;
    cocos2d::NativeActionData noNative{nullptr, &code};
    cocos2d::NativeActionData noAction{node, nullptr};
    EXPECT_EQ(host->dispatchNodeEvent(&noNative), 0);
    EXPECT_EQ(host->dispatchNodeEvent(&noAction), 0);
    EXPECT_EQ(host->dispatchNodeEvent(nullptr), 0);
}

TEST_F(NodeEvents, ScheduledScriptCallbacksResumeOnEnterPauseOnExitAndGoOnCleanup) {
    // The base method inherited, a script method that does not call the base, and the base set as
    // the node's own: the schedules must follow the event in each, whether or not cc.Node's
    // version gets called.
    const char* setups[] = {"", "node.onEnter = node.onExit = function () { calls.push('own'); };",
                            "node.onEnter = cc.Node.prototype.onEnter;"};
    for (const char* setup : setups) {
        SCOPED_TRACE(setup);
        eval("var calls = []; var ticks = 0; var node = new cc.Node(); function tick() { ticks++; }");
        eval(setup);
        Node* node = nativeNamed<Node>("node");
        // Held by a RefPtr because cleanup makes the scheduler drop its reference, and the wrapper
        // is still asked questions after that.
        cocos2d::RefPtr<JSScheduleWrapper> wrapper = scheduleScriptTimer("node", "tick", node->getScheduler());
        EXPECT_TRUE(scheduler()->isTargetPaused(wrapper.get())) << "scheduled while the node is not running";

        dispatch(node, cocos2d::kNodeOnEnter);
        EXPECT_FALSE(scheduler()->isTargetPaused(wrapper.get()));
        // Two frames give one tick: a cocos2d timer uses its first update to start counting and
        // can fire from the second on.
        scheduler()->update(0.1f);
        scheduler()->update(0.1f);
        EXPECT_EQ(eval("ticks"), "1");

        dispatch(node, cocos2d::kNodeOnExit);
        EXPECT_TRUE(scheduler()->isTargetPaused(wrapper.get()));
        scheduler()->update(0.1f);
        EXPECT_EQ(eval("ticks"), "1");

        EXPECT_EQ(dispatch(node, cocos2d::kNodeOnCleanup), 0);
        EXPECT_EQ(wrapper->getScheduler(), nullptr) << "its schedule ended";
        JS::RootedObject target(cx, objectNamed("node"));
        EXPECT_TRUE(JSScheduleWrapper::listedUnder(target).empty());
        wrapper.reset(); // the scheduler let go: this was the last reference
        EXPECT_EQ(rootsLabelled("JSCallbackWrapper_callback_func"), 0u);
    }
}

TEST_F(NodeEvents, ANonFunctionMethodIsAScriptErrorAndTheSchedulesStillFollow) {
    eval("var node = new cc.Node(); node.onEnter = 5; function tick() {}");
    Node* node = nativeNamed<Node>("node");
    JSScheduleWrapper* wrapper = scheduleScriptTimer("node", "tick", node->getScheduler());
    testing::internal::CaptureStdout();
    EXPECT_EQ(dispatch(node, cocos2d::kNodeOnEnter), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("TypeError"), std::string::npos);
    EXPECT_FALSE(scheduler()->isTargetPaused(wrapper));
}

TEST_F(NodeEvents, AnOverrideThatCallsTheBaseRunsTheNativeBehaviourOnce) {
    // parent.onEnter() enters the child too, whose override gets 1 while the child is not yet
    // running: "own 1 false". The base call then does the native entering, "base ran true", and
    // must not reach the override again, or seen would hold a second "own" entry.
    eval("var parent = new cc.Node(); var child = new cc.Node(); parent.addChild(child); var seen = [];"
         "child.onEnter = function (a) {"
         "  seen.push('own ' + a + ' ' + this.isRunning());"
         "  cc.Node.prototype.onEnter.call(this);"
         "  seen.push('base ran ' + this.isRunning()); };");
    EXPECT_EQ(eval("parent.onEnter(); seen.push('parent ' + parent.isRunning()); seen.join()"),
              "own 1 false,base ran true,parent true");
    EXPECT_FALSE(host->isInScriptCall()) << "the flag is used up by the native call";
}

TEST_F(NodeEvents, AnOverrideThatThrowsLeavesTheNativeBehaviourAndTheErrorReachesTheCaller) {
    eval("var parent = new cc.Node(); var child = new cc.Node(); parent.addChild(child); parent.onEnter();"
         "child.onExit = function () { throw new Error('exit failed'); };");
    // The error has to cross the native parent.onExit() to get here. If none did, the function
    // would return undefined and the comparison would fail.
    EXPECT_EQ(eval("(function () { try { parent.onExit(); } catch (e) { return e.message; } })()"),
              "exit failed");
    EXPECT_EQ(eval("child.isRunning() + ' ' + parent.isRunning()"), "false false");
}

TEST_F(NodeEvents, TheBaseNativesRefuseObjectsWithoutANode) {
    const char* calls[] = {"cc.Node.prototype.onEnter.call({})", "cc.Node.prototype.onExit.call(5)",
                           "cc.Node.prototype.onEnterTransitionDidFinish.call(new cc.Component())",
                           "cc.Node.prototype.onExitTransitionDidStart()"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        EXPECT_EQ(eval(std::string("(function () { try { ") + call + "; } catch (e) { return e.message; } })()"),
                  "Invalid Native Object.");
    }
    EXPECT_FALSE(host->isInScriptCall());
}

// removeAllChildren takes the children first to last, each through
// removeChild: at each one's exit the parent still lists it first, with the
// children after it; one that an exit removed meanwhile is not taken again.
TEST_F(NodeEvents, RemoveAllChildrenTakesThemFirstToLastAsScriptsSeeIt) {
    // The parent is entered first so that removing a child makes it exit. k3 exits with 12 - 3 = 9
    // children listed and logs that before it removes k4, whose exit runs nested while k3 is still
    // listed: "k4 9 k3". Both are then gone, so k5 sees 7.
    eval("var parent = new cc.Node(); parent.onEnter(); var seen = [];"
         "function exit() {"
         "  var p = this.getParent();"
         "  seen.push(this.getName() + ' ' + p.getChildrenCount() + ' ' + p.getChildren()[0].getName());"
         "  if (this.getName() === 'k3') p.removeChild(p.getChildByName('k4'));"
         "  cc.Node.prototype.onExit.call(this);"
         "}"
         "for (var i = 0; i < 12; i++) {"
         "  var kid = new cc.Node(); kid.setName('k' + i); kid.onExit = exit; parent.addChild(kid);"
         "}");
    EXPECT_EQ(eval("parent.removeAllChildren(); seen.push('left ' + parent.getChildrenCount()); seen.join()"),
              "k0 12 k0,k1 11 k1,k2 10 k2,k3 9 k3,k4 9 k3,k5 7 k5,k6 6 k6,k7 5 k7,k8 4 k8,k9 3 k9,k10 2 k10,"
              "k11 1 k11,left 0");
    eval("parent.onExit();");
}

} // namespace
