// What the "cp" bindings keep across collections and restarts: the handle
// table's registrations, what a space holds and for how long, a new "cp" per
// context.
#include "ScriptHostFixture.h"
#include "chipmunk/js_bindings_chipmunk_registration.h"

#include "CProxyTables.h"
#include "DeferredFrees.h"
#include "RootRegistry.h"
#include "physics/Chipmunk62.h"

#include <js/GCAPI.h>
#include <js/SliceBudget.h>

namespace {

namespace c62 = chipmunk62;

// A full collection that compacts, so that objects move, with the frees
// its finalizers leave.
void collectAndFree(JSContext* cx) {
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    deferredfrees::runAll();
}

bool shrinkingGC(JSContext* cx, unsigned argc, JS::Value* vp) {
    collectAndFree(cx);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// watchDeath(object): the collection that finds the object dead says so
// (deathWatch), as it finds it, before the object's finalizer.
struct DeathWatch {
    JS::Heap<JSObject*> object;
    bool found = false;
};
DeathWatch deathWatch;

void noteDeath(JSTracer* tracer, void*) {
    if (deathWatch.object.unbarrieredGet() && !JS_UpdateWeakPointerAfterGC(tracer, &deathWatch.object))
        deathWatch.found = true;
}

bool watchDeath(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    deathWatch.object = args.get(0).isObject() ? &args[0].toObject() : nullptr;
    deathWatch.found = false;
    args.rval().setUndefined();
    return true;
}

void defineCollectionHelpers(JSContext* cx, JS::HandleObject global) {
    JS_DefineFunction(cx, global, "shrinkingGC", shrinkingGC, 0, 0);
    JS_DefineFunction(cx, global, "watchDeath", watchDeath, 1, 0);
}

// The physics objects the adapter holds, by family.
struct LiveCounts {
    size_t spaces, bodies, shapes, constraints;
    bool operator==(const LiveCounts& other) const {
        return spaces == other.spaces && bodies == other.bodies && shapes == other.shapes &&
               constraints == other.constraints;
    }
};

std::ostream& operator<<(std::ostream& out, const LiveCounts& counts) {
    return out << counts.spaces << " spaces, " << counts.bodies << " bodies, " << counts.shapes << " shapes, "
               << counts.constraints << " constraints";
}

LiveCounts liveCounts() {
    return {c62::liveOf(c62::Family::Space).size(), c62::liveOf(c62::Family::Body).size(),
            c62::liveOf(c62::Family::Shape).size(), c62::liveOf(c62::Family::Constraint).size()};
}

// level(extra): a level object whose space holds a ground (type 1) and three
// balls resting on it (type 2), two of them joined, stepped once;
// extra(self, space, balls) then ties what it ties to the level.
constexpr char levelScript[] = R"(
var preCalls = 0;
function level(extra) {
    var self = {};
    var space = self.space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.addStaticShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0))
        .setCollisionType(1);
    var balls = [];
    for (var i = 0; i < 3; i++) {
        var body = space.addBody(new cp.Body(1, 1));
        body.setPos({x: i * 3, y: 0.9});
        space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0})).setCollisionType(2);
        balls.push(body);
    }
    space.addConstraint(new cp.PinJoint(balls[0], balls[1], {x: 0, y: 0}, {x: 0, y: 0}));
    space.step(1 / 60);
    if (extra) extra(self, space, balls);
    return self;
}
)";

class PhysicsHost : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        host->addRegisterFunction(cp_registerAll);
        host->addRegisterFunction(defineCollectionHelpers);
        host->startHost();
        cx = host->getContext();
        eval(levelScript);
    }
    void TearDown() override {
        host->rebootHost();
        ScriptHostFixture::TearDown();
    }
    void collect() { collectAndFree(cx); }
    size_t rootCount() { return host->getRoots().size(); }
};

TEST_F(PhysicsHost, AHandleRegisteredTwiceMeetsTheNewestFirst) {
    EXPECT_EQ(eval("var body = new cp.Body(1, 1); var h = body.getHandle();"
                   "var again = new cp.Base(h); again.marker = 'newest'; 'ok'"),
              "ok");
    // A method result for the handle gives the newest registration.
    EXPECT_EQ(eval("var space = new cp.Space(); space.addBody(body);"
                   "var found; space.eachBody(function (b) { found = b; }); found.marker"),
              "newest");
    // Once the newest goes, its finalizer removes its own entry only.
    eval("again = null; found = null;");
    collect();
    EXPECT_EQ(eval("var back; space.eachBody(function (b) { back = b; }); back === body"), "true");
}

// A Space object holds what its space keeps by tracing; a space made by
// handle roots it until the space is freed.
TEST_F(PhysicsHost, ASpaceObjectRootsNothingASpaceMadeByHandleRootsUntilFreed) {
    eval("function fill(space) {"
         "  var body = space.addBody(new cp.Body(1, 1));"
         "  space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));"
         "  space.addCollisionHandler(1, 2, function () {}, null, null, function () {});"
         "  space.setDefaultCollisionHandler(null, function () {}, null, null);"
         "  space.addPostStepCallback(function () {});"
         "  space.getStaticBody().setUserData({});"
         "  body.setUserData({});"
         "}");
    const size_t before = rootCount();
    eval("var owned = new cp.Space(); fill(owned);");
    EXPECT_EQ(rootCount(), before);
    eval("var handleSpace = cp.spaceNew(); var anchor = new cp.Body(1, 1);"
         "cp.spaceAddBody(handleSpace, anchor.getHandle()); fill(anchor.getSpace());");
    // Two members, the static body's user data, the four functions and the
    // `this` of two handler records, one post-step call (the member body's
    // user data is its Body object's to hold).
    const size_t kept = 2 + 1 + 2 * 5 + 1;
    EXPECT_EQ(rootCount(), before + kept);
    eval("owned = null;");
    collect();
    EXPECT_EQ(rootCount(), before + kept);
    eval("cp.spaceFree(handleSpace);");
    EXPECT_EQ(rootCount(), before);
}

TEST_F(PhysicsHost, AShapeKeepsItsBodyAlive) {
    eval("var shape = (function () { return new cp.CircleShape(new cp.Body(1, 1), 1, {x: 0, y: 0}); })();");
    collect();
    EXPECT_EQ(eval("var space = new cp.Space(); space.addShape(shape); space.addBody(shape.getBody()) === "
                   "shape.getBody()"),
              "true");
}

TEST_F(PhysicsHost, EveryContextGetsANewCp) {
    eval("var body = new cp.Body(1, 1);");
    EXPECT_EQ(eval("typeof cp.Space"), "function");
    host->rebootHost();
    host->addRegisterFunction(cp_registerAll);
    host->startHost();
    cx = host->getContext();
    EXPECT_EQ(eval("typeof body + ' ' + new cp.Body(1, 1).getHandle() !== 0"), "true");
    EXPECT_EQ(eval("new cp.Space().getGravity().y"), "0");
}

// Each way a level ties itself to its space: a dropped level goes with its
// space, bodies, shapes and joint all the same.
const struct {
    const char* name;
    const char* extra;
} tiesBack[] = {
    {"a handler's function", "function (self, space) {"
                             "  space.addCollisionHandler(2, 1, function () { self.hits = 1; }, null, null, null); }"},
    {"a bound method", "function (self, space) { self.onHit = function () { this.hits = 1; };"
                       "  space.addCollisionHandler(1, 2, null, self.onHit.bind(self), null, null); }"},
    {"the default handler", "function (self, space) {"
                            "  space.setDefaultCollisionHandler(null, null, function () { return self; }, null); }"},
    {"a handler given by handle", "function (self, space) {"
                                  "  cp.spaceAddCollisionHandler(space.getHandle(), 1, 2, function () { self.hits = 1; },"
                                  "    null, null, null); }"},
    {"its members", "function (self, space, balls) {"
                    "  space.eachShape(function (shape) { shape.owner = self; });"
                    "  space.eachConstraint(function (joint) { joint.owner = self; });"
                    "  balls.forEach(function (ball) { ball.owner = self; }); }"},
    {"its bodies' user data",
     "function (self, space, balls) { balls.forEach(function (ball) { ball.setUserData(self); }); }"},
    {"its static body's user data", "function (self, space) { space.getStaticBody().setUserData(self); }"},
    {"a post-step call", "function (self, space) { space.addPostStepCallback(function () { self.hits = 1; }); }"},
};

TEST_F(PhysicsHost, ADroppedSpaceGoesThoughWhatItKeepsLeadsBackToIt) {
    for (const auto& tie : tiesBack) {
        SCOPED_TRACE(tie.name);
        const LiveCounts before = liveCounts();
        const size_t roots = rootCount();
        eval(std::string("(function () { var extra = ") + tie.extra + ";" +
             "  for (var i = 0; i < 20; i++) level(extra); })()");
        collect();
        EXPECT_EQ(liveCounts(), before);
        EXPECT_EQ(rootCount(), roots);
    }
}

// While its Space object is reachable, a space keeps everything a level tied
// to it, through collections that move objects: its handlers are still
// called, its members and their user data are still there, its post-step
// call still runs once.
TEST_F(PhysicsHost, AReachableSpaceKeepsItsHandlersAndMembersThroughCollections) {
    eval("var hits = {pre: 0, post: 0, steps: 0};"
         "var space = level(function (self, space, balls) {"
         "  space.addCollisionHandler(2, 1, null, function () { hits.pre++; }, null, null);"
         "  balls.forEach(function (ball) { ball.setUserData({level: self}); ball.owner = self; });"
         "  space.addPostStepCallback(function () { hits.post++; });"
         "}).space;");
    for (int step = 0; step < 5; ++step) {
        collect();
        eval("space.step(1 / 60); hits.steps++;");
    }
    EXPECT_EQ(eval("hits.pre + ' ' + hits.post"), "15 1");
    EXPECT_EQ(eval("var seen = [];"
                   "space.eachBody(function (b) { seen.push(b.owner.space === space && b.getUserData().level === b.owner); });"
                   "seen.join(' ')"),
              "true true true");
    EXPECT_EQ(eval("space.getStaticBody().setUserData({space: space}); 'set'"), "set");
    collect();
    EXPECT_EQ(eval("space.getStaticBody().getUserData().space === space"), "true");
}

// What a replaced or removed handler, a removed member, a call that ran or
// replaced user data held goes (here a body object held in a closure or a
// property: its body leaves the adapter when it is finalized), while its
// space stays. A handler of a space made by handle lives until removed.
TEST_F(PhysicsHost, ReplacedAndRemovedRecordsLetGoOfWhatTheyHeld) {
    const struct {
        const char* name;
        const char* setup;
        const char* action;
        size_t bodiesFreed;
    } cases[] = {
        {"a replaced handler", "space.addCollisionHandler(1, 2, held(), null, null, null);",
         "space.addCollisionHandler(2, 1, function () {}, null, null, null);", 1},
        {"a removed handler", "space.addCollisionHandler(1, 2, null, held(), null, null);",
         "space.removeCollisionHandler(2, 1);", 1},
        {"a replaced default handler", "space.setDefaultCollisionHandler(held(), null, null, null);",
         "space.addCollisionHandler(0, 0, null, null, null, null);", 1},
        {"a removed member (and its own body)", "space.addBody(new cp.Body(1, 1)).marker = new cp.Body(1, 1);",
         "var member; space.eachBody(function (b) { if (b.marker) member = b; }); space.removeBody(member);", 2},
        {"a post-step call that ran", "space.addPostStepCallback(held());", "space.step(1 / 60);", 1},
        {"replaced user data", "space.getStaticBody().setUserData({marker: new cp.Body(1, 1)});",
         "space.getStaticBody().setUserData(null);", 1},
        {"a removed handler of a space made by handle",
         "cp.spaceAddCollisionHandler(handleSpace, 1, 2, held(), null, null, null);",
         "cp.spaceRemoveCollisionHandler(handleSpace, 2, 1);", 1},
    };
    eval("var space = level().space; var handleSpace = cp.spaceNew();"
         "function held() { var marker = new cp.Body(1, 1); return function () { return marker; }; }");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eval(std::string("(function () {") + c.setup + "})()");
        collect();
        const size_t bodies = liveCounts().bodies;
        eval(std::string("(function () {") + c.action + "})()");
        collect();
        EXPECT_EQ(liveCounts().bodies, bodies - c.bodiesFreed);
    }
    eval("cp.spaceFree(handleSpace);");
}

// A level dropped from inside a call that uses its space, with a collection
// right there: the space is not freed under the call, which goes on; it goes
// once the call ends (or at the next collection, when the call itself held
// the Space object).
TEST_F(PhysicsHost, ASpaceDroppedInsideItsOwnCallGoesAfterIt) {
    const struct {
        const char* name;
        const char* run;
    } cases[] = {
        {"a handler given by handle, stepped by handle",
         "var self = level(); var handle = self.space.getHandle();"
         "cp.spaceAddCollisionHandler(handle, 1, 2, null, function () { calls++; self = null; forceGC(); }, null, null);"
         "cp.spaceStep(handle, 1 / 60);"},
        {"a post-step call, stepped by handle",
         "var self = level(); var handle = self.space.getHandle();"
         "self.space.addPostStepCallback(function () { calls++; self = null; forceGC(); });"
         "cp.spaceStep(handle, 1 / 60);"},
        {"a member's arbiter iteration",
         "var arbiters = [], ball = null;"
         "var self = level(function (self, space) {"
         "  space.addCollisionHandler(1, 2, null, function (arbiter) { arbiters.push(arbiter); }, null, null); });"
         "self.space.step(1 / 60); self.space.eachBody(function (b) { ball = b; });"
         "ball.eachArbiter(function () { calls++; self = null; forceGC(); });"},
        {"a handler stepped by its Space object",
         "var self = level(function (self, space) {"
         "  space.addCollisionHandler(1, 2, null, function () { calls++; self = null; forceGC(); }, null, null); });"
         "self.space.step(1 / 60); self = null;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LiveCounts before = liveCounts();
        EXPECT_EQ(eval(std::string("var calls = 0; (function () {") + c.run + "})(); calls > 0"), "true");
        collect();
        EXPECT_EQ(liveCounts(), before);
    }
}

// A level that a collection finds dead is refused through every handle of
// it from that slice on, before the slice that finalizes it: scripts run in
// between, and what the level kept (its handlers' functions, its post-step
// call, its bodies' user data) is dead. Each call below would reach it, or
// free or change what it kept. Dead bodies made before and after the level
// spread the finalizers over slices, so that the level's own come later.
TEST_F(PhysicsHost, AHandleOfALevelFoundDeadIsRefusedBeforeItsFinalizer) {
    const char* const calls[] = {
        "cp.spaceStep(h.space, 1 / 60)",
        "cp.spaceAddCollisionHandler(h.space, 5, 6, null, null, null, null)",
        "cp.spaceRemoveCollisionHandler(h.space, 1, 2)",
        "cp.spaceRemoveBody(h.space, h.body)",
        "cp.spaceRemoveShape(h.space, h.shape)",
        "cp.spaceRemoveConstraint(h.space, h.joint)",
        "cp.spaceFree(h.space)",
        "cp.bodyGetUserData(h.body)",
        "cp.bodySetUserData(h.body, {})",
        "cp.bodyGetUserData(h.ground)",
        "cp.bodySetUserData(h.ground, {})",
        "cp.bodyFree(h.body)",
        "cp.shapeFree(h.shape)",
        "cp.constraintFree(h.joint)",
        "ground.getUserData()",
        "ground.setUserData({})",
    };
    JS_AddWeakPointerZonesCallback(cx, noteDeath, nullptr);
    eval("function spares() { for (var i = 0; i < 2000; i++) new cp.Body(1, 1); }"
         "var calls = 0, h = {}, ground;"
         "spares();"
         "(function () {"
         "  var space = level(function (self, space, balls) {"
         "    var data = {hits: 0};"
         "    cp.spaceAddCollisionHandler(space.getHandle(), 1, 2, null, function () { calls++; data.hits++; },"
         "      null, null);"
         "    space.addPostStepCallback(function () { calls++; data.hits++; });"
         "    balls[0].setUserData(data);"
         "    space.getStaticBody().setUserData(data);"
         "    h.body = balls[0].getHandle();"
         "    space.eachShape(function (shape) { if (shape.getBody() === balls[0]) h.shape = shape.getHandle(); });"
         "    space.eachConstraint(function (joint) { h.joint = joint.getHandle(); });"
         "  }).space;"
         "  h.space = space.getHandle();"
         "  h.ground = space.getStaticBody().getHandle();"
         "  ground = space.getStaticBody();"
         "  watchDeath(space);"
         "})();"
         "spares(); calls = 0;");
    ASSERT_EQ(eval("cp.spaceStep(h.space, 1 / 60); var ran = calls > 1; calls = 0; ran"), "true");
    JS::PrepareForFullGC(cx);
    JS::StartIncrementalGC(cx, JS::GCOptions::Normal, JS::GCReason::API, js::SliceBudget(js::WorkBudget(100)));
    while (!deathWatch.found && JS::IsIncrementalGCInProgress(cx)) {
        JS::PrepareForIncrementalGC(cx);
        JS::IncrementalGCSlice(cx, JS::GCReason::API, js::SliceBudget(js::WorkBudget(100)));
    }
    ASSERT_TRUE(deathWatch.found);
    const void* space = reinterpret_cast<void*>(std::stoull(eval("h.space")));
    ASSERT_NE(c62::liveObject(space), nullptr) << "the level is still there, to be freed";
    EXPECT_EQ(eval("ground.getHandle()"), "0");
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        EXPECT_EQ(eval(std::string("(function () {") + call + "; return 'accepted'; })()"), "<exception>");
    }
    EXPECT_EQ(eval("calls"), "0");
    JS::FinishIncrementalGC(cx, JS::GCReason::API);
    JS_RemoveWeakPointerZonesCallback(cx, noteDeath);
    forgetHeapCell(deathWatch.object);
    deferredfrees::runAll();
    EXPECT_EQ(c62::liveObject(space), nullptr);
}

} // namespace
