// What scripts see of a node over its life: the script object stays tied
// while the engine keeps the node, and reports itself invalid once the node
// is gone; registration survives restarts of the script environment.
#include "ScriptHostFixture.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "base/AutoreleasePool.h"

namespace {

// Starts a script environment with the node classes registered. The context belongs to the running
// environment, so cx has to be fetched again after each start.
class NodeBindings : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
        host->startHost();
        cx = host->getContext();
    }
    // Pending autoreleased nodes go first, while the script environment they are tied to is still
    // up.
    void TearDown() override {
        drainPool();
        host->rebootHost();
        ScriptHostFixture::TearDown();
    }
    // Stands in for the end of a frame: objects that only the pool still held are freed here.
    static void drainPool() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(NodeBindings, AScriptObjectReportsInvalidOnceItsNodeIsGone) {
    eval("var parent = cc.Node.create(); var child = new cc.Node(); parent.addChild(child);");
    drainPool(); // the parent is gone, and with it the child
    EXPECT_EQ(eval("__isObjectValid(child)"), "false");
    // The two surplus arguments show the order of the checks: a dead native is reported before a
    // wrong argument count.
    EXPECT_EQ(eval("(function () { try { child.getTag(1, 2); } catch (e) { return e.message; } })()"),
              "js_cocos2dx_Node_getTag : Invalid Native Object");
}

TEST_F(NodeBindings, ANodeKeptByTheEngineKeepsItsScriptObject) {
    auto* kept = cocos2d::Node::create();
    // This reference carries the node through the drain below; the last release() is what ends it.
    kept->retain();
    JS::RootedValue value(cx, nativeToScriptValue(cx, kept));
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    ASSERT_TRUE(JS_SetProperty(cx, global, "kept", value));
    // The marker lives only on the script object. Clearing the global leaves no script variable
    // holding that object, so if the collection below took it, nativeToScriptValue would have to
    // make a new one without the marker.
    eval("kept.marker = 'set by the script'; kept = null;");
    drainPool();
    JS_GC(cx);
    JS::RootedValue again(cx, nativeToScriptValue(cx, kept));
    ASSERT_TRUE(JS_SetProperty(cx, global, "again", again));
    EXPECT_EQ(eval("again.marker + ' ' + (again instanceof cc.Node)"), "set by the script true");
    kept->release();
    EXPECT_EQ(eval("__isObjectValid(again)"), "false");
}

TEST_F(NodeBindings, RegistrationComesBackAfterARestart) {
    EXPECT_EQ(eval("typeof cc.Node.create + ' ' + cc.Node.prototype.__nativeObj"), "function true");
    host->rebootHost();
    // The register function is added again after the restart, before startHost, just as SetUp does
    // it.
    host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host->startHost();
    cx = host->getContext();
    EXPECT_EQ(eval("var n = new cc.Node(); n.setTag(4); n.getTag()"), "4");
    EXPECT_NE(js_cocos2dx_Node_prototype.get(), nullptr);
}

// The object does have a live native, only not a Node, so the message is about arguments rather
// than an invalid native. It is tried both as a parameter and as the this of a Node function.
TEST_F(NodeBindings, AnObjectOfAnotherClassIsRefused) {
    // A native tied to a script object of another kind than the parameter's.
    struct Other : cocos2d::Ref {};
    auto* other = new Other();
    other->autorelease();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    jsb_add_proxy_pair(other, object);
    JS::RootedValue value(cx, JS::ObjectValue(*object));
    ASSERT_TRUE(JS_SetProperty(cx, global, "notANode", value));
    EXPECT_EQ(eval("(function () { try { cc.Node.create().setParent(notANode); } catch (e) { return e.message; } })()"),
              "js_cocos2dx_Node_setParent : Error processing arguments");
    EXPECT_EQ(eval("(function () { try { cc.Node.prototype.getTag.call(notANode); } catch (e) { return e.message; } })()"),
              "js_cocos2dx_Node_getTag : Error processing arguments");
    // The pair was tied by hand, so it is untied by hand before the drain in TearDown frees the
    // native.
    jsb_drop_proxy_pair(jsb_find_proxy_by_native(other), nullptr);
}

} // namespace
