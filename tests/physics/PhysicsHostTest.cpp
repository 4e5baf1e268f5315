// What the "cp" bindings keep across collections and restarts: the handle
// table's registrations, the roots a space holds, a new "cp" per context.
#include "ScriptHostFixture.h"
#include "chipmunk/js_bindings_chipmunk_registration.h"

#include "CProxyTables.h"
#include "physics/Chipmunk62.h"


namespace {

class PhysicsHost : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        host->addRegisterFunction(cp_registerAll);
        host->startHost();
        cx = host->getContext();
    }
    void TearDown() override {
        host->rebootHost();
        ScriptHostFixture::TearDown();
    }
    void collect() { JS_GC(cx); }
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

TEST_F(PhysicsHost, ASpaceThatGoesLetsGoOfItsMembersAndHandlers) {
    const size_t before = rootCount();
    eval("(function () {"
         "  var space = new cp.Space();"
         "  var body = space.addBody(new cp.Body(1, 1));"
         "  space.addShape(new cp.CircleShape(body, 1, {x: 0, y: 0}));"
         "  space.addCollisionHandler(1, 2, function () {}, null, null, function () {});"
         "  space.setDefaultCollisionHandler(null, function () {}, null, null);"
         "  space.addPostStepCallback(function () {});"
         "})()");
    // Two members, the four function fields of two handler records, one post-step call.
    EXPECT_EQ(rootCount(), before + 2 + 2 * 4 + 1);
    collect();
    collect(); // the members go in the collection after their space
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

} // namespace
