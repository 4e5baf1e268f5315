// Script callbacks of the timeline player and script components: what they
// root and for how long, and the events a controller subclass receives.
#include "StudioHostFixture.h"

#include "actions/ActionManager.h"
#include "studio/ActionTimeline.h"
#include "studio/ComController.h"

namespace {

class StudioCallbacks : public StudioHostFixture {
protected:
    size_t roots() { return host->getRoots().size(); }
};

TEST_F(StudioCallbacks, ACallbackRootsItsFunctionUntilNullClearsIt) {
    eval("var t = ccs.ActionTimeline.create(); var calls = 0;");
    // Taken after the timeline exists, so the difference below is the callback's alone. Setting
    // one adds two roots, and setting another leaves the count as it is: the second replaces the
    // first.
    const size_t before = roots();
    eval("t.setLastFrameCallFunc(function () { calls++; });");
    EXPECT_EQ(roots(), before + 2);
    eval("t.setLastFrameCallFunc(function () { calls += 10; });");
    EXPECT_EQ(roots(), before + 2);
    auto* timeline = nativeOf<cocostudio::timeline::ActionTimeline>("t");
    ASSERT_NE(timeline, nullptr);
    // The range holds only frame 0, so a single step reaches its last frame. The result 10 shows
    // that the second function ran and the first, which would add 1, did not.
    timeline->gotoFrameAndPlay(0, 0, false);
    timeline->step(1.0f / 60);
    EXPECT_EQ(eval("calls"), "10");
    eval("t.setLastFrameCallFunc(null);");
    EXPECT_EQ(roots(), before);
    timeline->gotoFrameAndPlay(0, 0, false);
    timeline->step(1.0f / 60);
    EXPECT_EQ(eval("calls"), "10");
}

TEST_F(StudioCallbacks, AFrameEventPassesTheFramesOwnObjectWithTheTimelineAsThis) {
    eval("var t = ccs.ActionTimeline.create(); var line = ccs.Timeline.create(); var seen = [];"
         "var e = ccs.EventFrame.create(); e.setEvent('boom'); e.setFrameIndex(1); line.addFrame(e);"
         "t.addTimeline(line); t.setDuration(3);"
         "t.setFrameEventCallFunc(function (f) { seen.push(f === e, f instanceof ccs.EventFrame, f.getEvent(),"
         "  this === t); });");
    auto* timeline = nativeOf<cocostudio::timeline::ActionTimeline>("t");
    timeline->gotoFrameAndPlay(0, 3, false);
    // The event sits on frame 1, and one step of two sixtieths of a second is enough to trigger
    // it; the player need not stop there.
    timeline->step(2.0f / 60);
    EXPECT_EQ(eval("seen.join()"), "true,true,boom,true");
}

TEST_F(StudioCallbacks, AControllerSubclassHearsEnterUpdateAndExit) {
    eval("var heard = [];"
         "function Brain() { this.ctor(); }"
         "Brain.prototype = Object.create(ccs.ComController.prototype);"
         "Brain.prototype.onEnter = function (n) { heard.push('enter ' + n); };"
         "Brain.prototype.onExit = function (n) { heard.push('exit ' + n); };"
         "Brain.prototype.update = function (n) { heard.push('update ' + n); };"
         "var brain = new Brain(); brain.setName('brain');"
         "stage.addComponent(brain);");
    auto* brain = nativeOf<cocostudio::ComController>("brain");
    ASSERT_NE(brain, nullptr);
    // Called by hand with 0.5, yet the script hears "update 1": like the enter and exit hooks,
    // update gets 1 as its argument.
    brain->update(0.5f);
    eval("stage.removeComponent('brain');");
    EXPECT_EQ(eval("heard.join()"), "enter 1,update 1,exit 1");
    // Removal takes the component off the stage but leaves the script's object usable.
    EXPECT_EQ(eval("brain instanceof ccs.ComController && brain.getName()"), "brain");
}

} // namespace
