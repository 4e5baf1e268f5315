// Script targets of controls: touches played into the stage reach the
// target with (sender, event); duplicates, a second control, removal, and
// a throwing target.
#include "ExtensionHostFixture.h"

namespace {

// The tests go on using the script variables `button`, `target` and `onEvent` that SetUp leaves
// behind. A noted line reads sender, event, target: "true:32:target" means that `button` sent
// event 32 and that `this` in the handler was `target`; "false" first means that another control
// sent it.
class ControlTargetsTest : public ExtensionHostFixture {
protected:
    // A button at (100, 100) on the stage, its target noting the events.
    void SetUp() override {
        ExtensionHostFixture::SetUp();
        // One call registers the handler for three events, as a mask. The closing 'ready' is the
        // value of the whole script, so the assertion holds only if every statement before it ran.
        ASSERT_EQ(eval("var button = cc.ControlButton.create('Go', 'Arial', 20);"
                       "button.setPosition(100, 100); stage.addChild(button);"
                       "var target = {name: 'target'};"
                       "var onEvent = function (sender, event) {"
                       "  note((sender === button) + ':' + event + ':' + this.name); };"
                       "button.addTargetWithActionForControlEvents(target, onEvent, 1 | 32 | 64);"
                       "'ready'"),
                  "ready");
    }
};

TEST_F(ControlTargetsTest, ATouchDownAndUpInsideCallTheTarget) {
    down(100, 100);
    // The scale is rounded to one decimal because 1.1 has no exact binary form; the 1 after the
    // release is exact and is compared as it is.
    EXPECT_EQ(eval("button.isPushed() + ',' + button.isHighlighted() + ',' + button.getScale().toFixed(1)"),
              "true,true,1.1");
    up(100, 100);
    EXPECT_EQ(takeSeen(), "true:1:target | true:32:target");
    EXPECT_EQ(eval("button.isPushed() + ',' + button.getScale()"), "false,1");
    down(100, 100);
    // The release lies far from the button at (100, 100), so the same press now ends in 64 and not
    // in 32.
    up(400, 400);
    EXPECT_EQ(takeSeen(), "true:1:target | true:64:target");
}

TEST_F(ControlTargetsTest, DragsReportEnteringAndLeaving) {
    // This mask shares no bit with that of `onEvent`, so each event is noted once. The move inside
    // gives 2, the move out gives 16 then 4, and the move back gives 8 then 2.
    eval("button.addTargetWithActionForControlEvents(target, function (s, e) { note('drag ' + e); }, 2 | 4 | 8 | 16)");
    down(100, 100);
    move(101, 100);
    move(400, 400);
    move(100, 101);
    up(100, 100);
    EXPECT_EQ(takeSeen(), "true:1:target | drag 2 | drag 16 | drag 4 | drag 8 | drag 2 | true:32:target");
}

TEST_F(ControlTargetsTest, TheSameRegistrationTwiceCallsOnceAndASecondControlStillFires) {
    // The first call repeats the registration of SetUp; were it kept twice, "true:32:target" would
    // come twice. `other` shares both target and handler, so only the control tells its
    // registration apart.
    eval("button.addTargetWithActionForControlEvents(target, onEvent, 1 | 32 | 64);"
         "var other = cc.ControlButton.create('Other', 'Arial', 20);"
         "other.addTargetWithActionForControlEvents(target, onEvent, 1 | 32 | 64);"
         "button.sendActionsForControlEvents(32); other.sendActionsForControlEvents(32);");
    EXPECT_EQ(takeSeen(), "true:32:target | false:32:target");
}

TEST_F(ControlTargetsTest, RemovingStopsTheCallsAndAMissingRegistrationClearsThoseEvents) {
    eval("button.removeTargetWithActionForControlEvents(target, onEvent, 1 | 32 | 64);"
         "button.sendActionsForControlEvents(32);");
    EXPECT_EQ(takeSeen(), "");
    // The fresh object and function match no registration, yet the removal clears what is
    // registered for 32. Sending 1 | 32 then reaches the handler for 1 alone, and the handler is
    // given the single event, not the mask.
    eval("button.addTargetWithActionForControlEvents(target, onEvent, 32);"
         "button.addTargetWithActionForControlEvents(target, onEvent, 1);"
         "button.removeTargetWithActionForControlEvents({}, function () {}, 32);"
         "button.sendActionsForControlEvents(1 | 32);");
    EXPECT_EQ(takeSeen(), "true:1:target");
}

// Registrations that share a handler and a target are told apart by their
// control: removing one leaves the others.
TEST_F(ControlTargetsTest, RemovingFromOneControlLeavesTheOthersSharingTheHandler) {
    // Four controls share one handler and target. After the removals from `others[1]` and
    // `button`, the first and last of `others` remain, hence two "false" lines and no "true" one.
    eval("var others = [];"
         "for (var i = 0; i < 3; i++) {"
         "  others.push(cc.ControlButton.create('Other', 'Arial', 20));"
         "  others[i].addTargetWithActionForControlEvents(target, onEvent, 32);"
         "}"
         "others[1].removeTargetWithActionForControlEvents(target, onEvent, 32);"
         "button.removeTargetWithActionForControlEvents(target, onEvent, 1 | 32 | 64);"
         "button.sendActionsForControlEvents(32);"
         "others.forEach(function (other) { other.sendActionsForControlEvents(32); });");
    EXPECT_EQ(takeSeen(), "false:32:target | false:32:target");
}

TEST_F(ControlTargetsTest, AThrowingTargetIsReportedAndTheOthersStillRun) {
    // The throwing handler stands between `onEvent` of SetUp and the one that notes 'after', so
    // the expected text shows that handlers on both sides of it ran.
    eval("button.addTargetWithActionForControlEvents(target, function () { throw new Error('boom'); }, 32);"
         "button.addTargetWithActionForControlEvents(target, function () { note('after'); }, 32);");
    EXPECT_EQ(eval("button.sendActionsForControlEvents(32); 'survived'"), "survived");
    EXPECT_EQ(takeSeen(), "true:32:target | after");
}

// A control that is its own target is not kept alive by it.
TEST_F(ControlTargetsTest, AControlAsItsOwnTargetGoesWithTheStage) {
    eval("var own = cc.ControlButton.create('Own', 'Arial', 20); stage.addChild(own);"
         "own.addTargetWithActionForControlEvents(own, function () { note('own ' + (this === own)); }, 32);"
         "own.sendActionsForControlEvents(32);");
    EXPECT_EQ(takeSeen(), "own true");
    const size_t before = jsb_proxy_pair_count();
    // The script variables are cleared as well, since each would keep its control reachable; the
    // pool is drained before the count is taken again.
    eval("stage.removeAllChildren(); own = null; button = null;");
    drainPool();
    EXPECT_LT(jsb_proxy_pair_count(), before);
}

} // namespace
