// Script per-frame updates run together in one entry into script: the order
// by priority with engine updates between them, and what a script update
// may do to the others of its pass.
#include "EventsFixture.h"

#include "base/Scheduler.h"

namespace {

using cocos2d::Scheduler;

class ScriptUpdateBatch : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        eval("var s = new cc.Scheduler(), order = [];"
             "function updater(name, priority) {"
             "  var target = { name: name, update: function () { order.push(name); if (target.then) target.then(); } };"
             "  s.scheduleUpdateForTarget(target, priority || 0); return target; }");
        scheduler = nativeNamed<Scheduler>("s");
        ASSERT_NE(scheduler, nullptr);
    }

    // An engine update that notes its name among the script's.
    void engineUpdate(const char* name, int priority) {
        const std::string push = std::string("order.push('") + name + "')";
        scheduler->schedulePerFrame([this, push](float) { eval(push); }, this + priority + 1000, priority, false);
    }

    std::string pass() {
        eval("order = []");
        scheduler->update(0.1f);
        return eval("order.join()");
    }

    Scheduler* scheduler = nullptr;
};

TEST_F(ScriptUpdateBatch, PrioritiesHoldWithEngineUpdatesBetweenScriptOnes) {
    eval("updater('a'); updater('b'); updater('late', 5); updater('early', -3);");
    engineUpdate("engine", 0);
    eval("updater('c');");
    engineUpdate("first", -10);
    EXPECT_EQ(pass(), "first,early,a,b,engine,c,late");
    // Script updates in a row share one entry into script.
    EXPECT_EQ(eval("var stacks = []; s.unscheduleAllCallbacks(); updater('x').then = updater('y').then ="
                   " function () { stacks.push(new Error().stack.indexOf('script update batch') >= 0); };"
                   " s.update(0); stacks.join()"),
              "true,true");
}

// What the update of "b" does, and the names each of two passes calls.
struct MidPassCase {
    const char* label;
    const char* action;
    const char* firstPass;
    const char* secondPass;
};

const MidPassCase midPassCases[] = {
    {"unschedules itself", "s.unscheduleUpdate(b)", "a,b,c,d", "a,c,d"},
    {"unschedules a later one", "s.unscheduleUpdate(c)", "a,b,d", "a,b,d"},
    {"unschedules an earlier one", "s.unscheduleUpdate(a)", "a,b,c,d", "b,c,d"},
    {"pauses a later target", "s.pauseTarget(c)", "a,b,d", "a,b,d"},
    {"resumes a paused target", "s.resumeTarget(d)", "a,b,c,d", "a,b,c,d"},
    {"unschedules everything", "s.unscheduleAllCallbacks()", "a,b", ""},
    {"replaces a later update", "c.update = function () { order.push('c2'); }", "a,b,c2,d", "a,b,c2,d"},
    {"throws", "throw new Error('update failed')", "a,b,c,d", "a,b,c,d"},
    {"runs a pass of its own once", "if (!b.nested) { b.nested = true; s.update(0); }", "a,b,a,b,c,d,c,d",
     "a,b,c,d"},
    {"schedules a new one", "if (!b.added) b.added = updater('e')", "a,b,c,d", "a,b,c,d,e"},
    {"pauses and resumes a later target twice", "s.pauseTarget(c); s.resumeTarget(c); s.pauseTarget(c); s.resumeTarget(c)",
     "a,b,c,d", "a,b,c,d"},
    {"pauses and resumes itself", "s.pauseTarget(b); s.resumeTarget(b)", "a,b,c,d", "a,b,c,d"},
    {"unschedules itself and schedules itself again", "s.unscheduleUpdate(b); s.scheduleUpdateForTarget(b)", "a,b,c,d",
     "a,c,d,b"},
    {"unschedules everything and collects garbage", "s.unscheduleAllCallbacks(); garbageCollect()", "a,b", ""},
};

TEST_F(ScriptUpdateBatch, ChangesDuringAPassReachTheUpdatesNotYetCalled) {
    for (const MidPassCase& c : midPassCases) {
        SCOPED_TRACE(c.label);
        eval(std::string("s.unscheduleAllCallbacks(); var a = updater('a'), b = updater('b'), c = updater('c'),"
                         " d = updater('d'); s.pauseTarget(d); s.resumeTarget(d);"
                         " b.then = function () { ") +
             c.action + "; };");
        EXPECT_EQ(pass(), c.firstPass);
        EXPECT_FALSE(JS_IsExceptionPending(cx));
        EXPECT_EQ(pass(), c.secondPass);
    }
}

// A pass like the one before reuses what that one found to call; a change
// made by an engine update during such a pass still reaches the updates
// after it.
TEST_F(ScriptUpdateBatch, ChangesByEngineUpdatesReachAPassLikeTheLastOne) {
    int stage = 0;
    int pauser = 0, paused = 0;
    eval("var a = updater('a');");
    scheduler->schedulePerFrame(
        [&](float) {
            eval("order.push('pauser')");
            if (stage == 1) scheduler->pauseTarget(&paused);
            if (stage == 2) eval("s.unscheduleUpdate(b)");
        },
        &pauser, 0, false);
    scheduler->schedulePerFrame([&](float) { eval("order.push('paused')"); }, &paused, 0, false);
    eval("var b = updater('b');");
    EXPECT_EQ(pass(), "a,pauser,paused,b");
    EXPECT_EQ(pass(), "a,pauser,paused,b");
    stage = 1;
    EXPECT_EQ(pass(), "a,pauser,b");
    scheduler->resumeTarget(&paused);
    stage = 2;
    EXPECT_EQ(pass(), "a,pauser,paused");
    stage = 0;
    EXPECT_EQ(pass(), "a,pauser,paused");
    scheduler->unscheduleAllForTarget(&pauser);
    scheduler->unscheduleAllForTarget(&paused);
}

// Many updates of a pass end their own schedule, pause a later target or
// resume an earlier one: every update runs, in order, as the changes before
// it left it, pass after pass (a model of the rules says which).
TEST_F(ScriptUpdateBatch, ManyChangesInOnePassReachTheUpdatesAfterThem) {
    eval("var count = 300, all = [], live = [], paused = [];"
         "function act(i, unschedule, pause, resume) {"
         "  if (i % 3 === 0) unschedule(i);"
         "  else if (i % 7 === 1 && i + 1 < count) pause(i + 1);"
         "  else if (i % 11 === 2 && i >= 10) resume(i - 10); }"
         "for (var i = 0; i < count; i++) {"
         "  all.push(updater('u' + i)); live.push(true); paused.push(false);"
         "  all[i].then = act.bind(null, i, function (j) { s.unscheduleUpdate(all[j]); },"
         "    function (j) { s.pauseTarget(all[j]); }, function (j) { s.resumeTarget(all[j]); }); }"
         "function modelPass() {"
         "  var heard = [];"
         "  for (var i = 0; i < count; i++) {"
         "    if (!live[i] || paused[i]) continue;"
         "    heard.push('u' + i);"
         "    act(i, function (j) { live[j] = false; }, function (j) { if (live[j]) paused[j] = true; },"
         "        function (j) { paused[j] = false; }); }"
         "  return heard.join(); }");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string expected = eval("modelPass()");
        EXPECT_EQ(pass(), expected);
    }
}

// Seeded frames of updates of three priorities, before each of which a few
// targets pause, resume, end, move to another priority or give way to new
// ones, now and then many at once (so that a frame meets places left empty,
// places added, updates resumed beside the scheduler's list and lists made
// anew): each frame calls what a model of the rules says, and reports no
// error (a place with nothing to call is passed over, not called).
TEST_F(ScriptUpdateBatch, ChangesBetweenFramesReachTheNextFrame) {
    eval("var count = 150, all = [], model = [], orders = 0, seed = 7;"
         "function random(n) { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; }"
         "function target(i) { var t = { update: function () { order.push(t.name); } }; t.name = 'u' + i; return t; }"
         "function schedule(i, priority, paused) {"
         "  var m = model[i];"
         "  if (!m.scheduled) { m.scheduled = true; m.paused = paused; m.priority = priority; m.order = orders++; }"
         "  else if (m.priority !== priority) { m.priority = priority; m.order = orders++; }"
         "  s.scheduleUpdateForTarget(all[i], priority, paused); }"
         "function unschedule(i) { model[i].scheduled = model[i].paused = false; s.unscheduleUpdate(all[i]); }"
         "function pause(i, paused) {"
         "  if (model[i].scheduled) model[i].paused = paused;"
         "  paused ? s.pauseTarget(all[i]) : s.resumeTarget(all[i]); }"
         "function replace(i) { unschedule(i); all[i] = target(i); schedule(i, model[i].home, false); }"
         "for (var i = 0; i < count; i++) {"
         "  all.push(target(i)); model.push({ home: i % 3 - 1, scheduled: false });"
         "  schedule(i, model[i].home, i % 5 === 0); }"
         "function change(frame) {"
         "  var many = frame % 20 === 7, changes = many ? 60 : 1 + random(5);"
         "  for (var k = 0; k < changes; k++) {"
         "    var i = random(count), kind = random(many ? 2 : 6);"
         "    if (kind === 0) pause(i, true);"
         "    else if (kind === 1) pause(i, false);"
         "    else if (kind === 2) unschedule(i);"
         "    else if (kind === 3) schedule(i, model[i].home, random(2) === 0);"
         "    else if (kind === 4) schedule(i, model[i].home + 1 - random(3), false);"
         "    else replace(i); }"
         "  if (frame % 10 === 0) garbageCollect(); }"
         "function modelFrame() {"
         "  var running = [];"
         "  for (var i = 0; i < count; i++) if (model[i].scheduled && !model[i].paused) running.push(i);"
         "  running.sort(function (a, b) { return model[a].priority - model[b].priority || model[a].order - model[b].order; });"
         "  return running.map(function (i) { return 'u' + i; }).join(); }");
    for (int frame = 0; frame < 200; ++frame) {
        eval("change(" + std::to_string(frame) + ")");
        const std::string expected = eval("modelFrame()");
        testing::internal::CaptureStdout();
        const std::string heard = pass();
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(heard, expected) << "frame " << frame;
        ASSERT_EQ(printed, "") << "frame " << frame;
    }
}

TEST_F(ScriptUpdateBatch, ManyUpdatesAllRunOncePerPass) {
    eval("var calls = 0; for (var i = 0; i < 500; i++) s.scheduleUpdateForTarget({ update: function () { calls++; } });");
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(eval("calls"), "1000");
}

} // namespace
