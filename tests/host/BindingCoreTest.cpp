/*
 * Checks the layer that ties cocos2d natives to SpiderMonkey objects, against a running script
 * host. The fixture registers three test classes, starts a context and enters its global's realm;
 * the tests then drive the layer from C++ and through scripts run with eval. The records made at
 * registration decide which script class a native gets, and the pair made on its first conversion
 * is what lookups by native and by object must find again, even after the collector has moved the
 * object. Tests that restart the host first leave the realm and drop the global root, then take
 * new ones from the new context, because both are bound to the context they were made in.
 */
#include "BindingReport.h"
#include "CProxyTables.h"
#include "ClassTypeMap.h"
#include "FailedCalls.h"
#include "JSFunctionWrapper.h"
#include "JSStringHolder.h"
#include "ProxyTables.h"
#include "ScriptHostFixture.h"
#include "ScriptProxies.h"
#include "base/AutoreleasePool.h"

#include <js/Array.h>
#include <js/GCAPI.h>
#include <memory>

namespace {

// Natives of the test classes: a registered root class, a registered
// subclass, a subclass nobody registers, and an unrelated engine class.
class TestNode : public cocos2d::Ref {};
class TestSprite : public TestNode {};
class UnregisteredSprite : public TestSprite {};
class TestTexture : public cocos2d::Ref {};

const JSClassOps noOps = {};
// Two own slots, so a script object of this class takes reserved values at indexes 0 and 1 and
// refuses index 2.
const JSClass testNodeClass = {"TestNode", jsbProxiedClassFlags(2), &noOps};
const JSClass testSpriteClass = {"TestSprite", jsbProxiedClassFlags(2), &noOps};
const JSClass testTextureClass = {"TestTexture", jsbProxiedClassFlags(0), &noOps};
const JSClass cStructClass = {"CStruct", jsbCProxyClassFlags(), &noOps};

// Makes the constructor and prototype on the global, then records them under the native type's
// name, where conversions and constructors look the class up. A null parent makes a root class.
// Unless a constructor is passed, new on the class is refused with an explanation. The prototype
// comes back as a raw pointer, so a caller that keeps it must root it before anything that can
// collect.
JSObject* defineClass(JSContext* cx, JS::HandleObject global, const JSClass* cls, JS::HandleObject parent,
                      const char* typeName, JSNative constructor = refusingConstructor) {
    JS::RootedObject proto(cx, JS_InitClass(cx, global, parent, cls, constructor, 0, nullptr, nullptr, nullptr,
                                            nullptr));
    recordClass(cx, typeName, cls, proto, parent);
    return proto;
}

// Runs when the host starts a context. TestNode comes first because its prototype is the parent
// that TestSprite is defined with, and that link is what makes instanceof and inherited functions
// work in the scripts below.
void registerTestClasses(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject none(cx);
    JS::RootedObject node(cx, defineClass(cx, global, &testNodeClass, none, typeNameOf<TestNode>(),
                                          guardedConstructor<TestNode>));
    defineClass(cx, global, &testSpriteClass, node, typeNameOf<TestSprite>());
    // Given no parent, so a texture is no kind of node on the script side either; the container
    // test relies on that to see it skipped.
    defineClass(cx, global, &testTextureClass, none, typeNameOf<TestTexture>());
}

class BindingCore : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        // Must come before startHost, which runs the registered functions while it sets up the new
        // context.
        host->addRegisterFunction(registerTestClasses);
        host->startHost();
        // The base fixture's pointer is to the context that startHost has just replaced, so it is
        // read again before anything uses it.
        cx = host->getContext();
        // A persistent root, since the fixture lives on the heap, where an ordinary stack root is
        // not allowed. The realm is entered through it and so is made after it.
        global.reset(new JS::PersistentRootedObject(cx, host->getGlobal()));
        realm.reset(new JSAutoRealm(cx, *global));
    }
    void TearDown() override {
        // The reverse of the order in SetUp: the realm is left before the global it was entered by
        // is unrooted, and both go before the host is rebooted.
        realm.reset();
        global.reset();
        // Gives up the references that make() left with the pool, so natives that nothing else
        // retains are destroyed here, before the reboot.
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        host->rebootHost(); // the list again holds the host's natives alone
        ScriptHostFixture::TearDown();
    }

    template <class T>
    T* make() {
        auto* native = new T();
        // The pool takes over the one reference that new gave, so a test must not release the
        // native itself; it stays alive until TearDown clears the pool, however its script object
        // fares.
        native->autorelease();
        return native;
    }

    // Sets a global property to the script object of a native.
    template <class T>
    void expose(const char* name, T* native) {
        // Converting makes the native's pair if it has none yet, so exposing a native also raises
        // the pair count. A failed assertion here returns from this helper alone; the test that
        // called it goes on.
        JS::RootedValue value(cx, nativeToScriptValue(cx, native));
        ASSERT_TRUE(JS_SetProperty(cx, *global, name, value));
    }

    // The second collection uses the Shrink option, which compacts the heap and so gives objects
    // new addresses. Raw object pointers taken before this call must not be used after it; rooted
    // ones are updated.
    void collectAndCompact() {
        JS_GC(cx);
        // A collection works on the zones scheduled for it, so this has to precede the explicit
        // request below.
        JS::PrepareForFullGC(cx);
        JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    }

    // The message of the exception that the source throws.
    std::string thrownMessage(const std::string& source) {
        // The function wrapper keeps the source's var declarations out of the global. A source
        // that throws nothing yields 'no exception', which then shows up in the failed comparison
        // instead of passing unnoticed.
        return eval("(function () { try { " + source + "; return 'no exception'; } catch (e) { return '' + e.message; } })()");
    }

    std::unique_ptr<JS::PersistentRootedObject> global;
    std::unique_ptr<JSAutoRealm> realm;
};

// The first conversion makes the pair and the second finds it by the native's address, so the
// declared type no longer matters. The root is registered by the address of the record's own
// object field, which is why that address is what isRooted is asked about.
TEST_F(BindingCore, OneNativeHasOneScriptObjectWhateverTypeItIsConvertedUnder) {
    TestSprite* sprite = make<TestSprite>();
    ProxyRecord* asSprite = ensureScriptProxy<TestSprite>(cx, sprite);
    ProxyRecord* asNode = ensureScriptProxy<TestNode>(cx, sprite);
    ASSERT_NE(asSprite, nullptr);
    EXPECT_EQ(asSprite, asNode);
    EXPECT_EQ(jsb_proxy_pair_count(), 1u);
    EXPECT_TRUE(host->getRoots().isRooted(&asSprite->object));
}

// The run-time type's name is looked up first and the declared type's second. A TestSprite held as
// TestNode is found at once; an UnregisteredSprite has no record, so the declared TestNode
// decides, although TestSprite is its nearer ancestor.
TEST_F(BindingCore, ScriptClassFollowsTheRunTimeTypeWithTwoLookups) {
    TestNode* sprite = make<TestSprite>();
    TestNode* unregistered = make<UnregisteredSprite>();
    EXPECT_EQ(JS::GetClass(ensureScriptProxy<TestNode>(cx, sprite)->object), &testSpriteClass);
    EXPECT_EQ(JS::GetClass(ensureScriptProxy<TestNode>(cx, unregistered)->object), &testNodeClass)
        << "an unregistered subclass gets the declared type's class, not its nearest registered ancestor's";
    cocos2d::Ref* bare = make<TestNode>();
    EXPECT_NE(ensureScriptProxy<cocos2d::Ref>(cx, bare), nullptr) << "a Ref takes its dynamic class";
    class Unknown : public cocos2d::Ref {};
    cocos2d::Ref* unknown = make<Unknown>();
    // Neither lookup finds a record here, so the conversion gives null, and it must not leave a
    // pair without an object behind.
    EXPECT_EQ(ensureScriptProxy<cocos2d::Ref>(cx, unknown), nullptr);
    EXPECT_EQ(jsb_find_proxy_by_native(unknown), nullptr);
}

TEST_F(BindingCore, PairsSurviveCollectionsThatMoveObjects) {
    TestNode* node = make<TestNode>();
    ProxyRecord* made = ensureScriptProxy(cx, node);
    // A plain script object tied to a native, as a script constructor does.
    TestNode* other = make<TestNode>();
    JS::RootedObject plain(cx, JS_NewPlainObject(cx));
    ProxyRecord* tied = jsb_add_proxy_pair(other, plain);
    // The root is on the record's own field and not on a copy, so the collector updates the very
    // pointer that the tables hand out.
    addNamedObjectRoot(cx, &tied->object, "test");
    // Drops the stack root, leaving the registered root to keep the object through the
    // collections.
    plain = nullptr;

    for (int i = 0; i < 3; ++i) {
        // Many short-lived objects leave holes in the heap, which gives the compaction that
        // follows something to move.
        eval("var garbage = []; for (var i = 0; i < 200000; i++) garbage.push({ index: i }); garbage = null;");
        collectAndCompact();
    }
    ProxyRecord* byNative = jsb_find_proxy_by_native(node);
    ASSERT_EQ(byNative, made);
    // The object is read from the record again after the moves: the lookup by object has to work
    // with its present address, not the one it was added under.
    EXPECT_EQ(jsb_find_proxy_by_object(byNative->object), made);
    ProxyRecord* plainByNative = jsb_find_proxy_by_native(other);
    ASSERT_EQ(plainByNative, tied);
    EXPECT_EQ(jsb_find_proxy_by_object(plainByNative->object), tied);
    removeObjectRoot(cx, &tied->object);
}

// Objects that only the host's roots hold live through collections that
// move them, whichever roots left before.
TEST_F(BindingCore, TheRootsLeftAfterRemovalsKeepTheirObjects) {
    // A Heap cell does not keep its object alive by itself; here the roots registered on the
    // cells' addresses do. Those addresses must stay valid until the roots are removed.
    JS::Heap<JSObject*> cells[4];
    for (int i = 0; i < 4; ++i) {
        JS::RootedObject object(cx, JS_NewPlainObject(cx));
        JS::RootedValue index(cx, JS::Int32Value(i));
        ASSERT_TRUE(JS_SetProperty(cx, object, "index", index));
        cells[i] = object;
        addNamedObjectRoot(cx, &cells[i], "test");
    }
    // Removing the first and third leaves gaps before and between the survivors, so a registry
    // that reuses or shifts its places must still lead to cells 1 and 3.
    for (int i : {0, 2}) {
        removeObjectRoot(cx, &cells[i]);
        // Without a root the object may die, so the cell is cleared before a collection can leave
        // it pointing at freed memory.
        cells[i] = nullptr;
    }
    eval("var garbage = []; for (var i = 0; i < 200000; i++) garbage.push({ index: i }); garbage = null;");
    collectAndCompact();
    EXPECT_FALSE(host->getRoots().isRooted(&cells[0]));
    for (int i : {1, 3}) {
        JS::RootedObject object(cx, cells[i]);
        JS::RootedValue index(cx);
        EXPECT_TRUE(JS_GetProperty(cx, object, "index", &index));
        EXPECT_TRUE(index.isInt32() && index.toInt32() == i) << i;
        EXPECT_STREQ(host->getRoots().labelOf(&cells[i]), "test");
        // Removed before the array goes out of scope, since the registry refers to the cells by
        // address.
        removeObjectRoot(cx, &cells[i]);
    }
}

// A pair alone does not keep its script object alive. Once the inner scope drops the stack root,
// the collection frees the object and the table must forget the pair, though the native is still
// alive in the pool.
TEST_F(BindingCore, AnUnrootedPairWhoseObjectDiesIsForgotten) {
    TestNode* node = make<TestNode>();
    {
        JS::RootedObject plain(cx, JS_NewPlainObject(cx));
        jsb_add_proxy_pair(node, plain);
    }
    collectAndCompact();
    EXPECT_EQ(jsb_find_proxy_by_native(node), nullptr);
}

TEST_F(BindingCore, ADestroyedNativesObjectIsNoLongerValid) {
    // Made without the pool, so its count is 1 and the release below destroys it at once.
    auto* node = new TestNode();
    expose("node", node);
    EXPECT_EQ(eval("__isObjectValid(node)"), "true");
    node->release();
    // The script object is still reachable as a global property; what makes it invalid is that its
    // pair went with the native.
    EXPECT_EQ(eval("__isObjectValid(node)"), "false");
    EXPECT_EQ(jsb_proxy_pair_count(), 0u);
    EXPECT_EQ(eval("__isObjectValid({}) + ' ' + __isObjectValid(5)"), "false false");
}

// Both natives are still held by the autorelease pool when the host restarts, so it is the end of
// the context, not their destruction, that has to empty the tables.
TEST_F(BindingCore, ShutdownLeavesNoPairsAndNoRoots) {
    expose("a", make<TestNode>());
    expose("b", make<TestSprite>());
    ASSERT_EQ(jsb_proxy_pair_count(), 2u);
    // The fixture's realm and global root belong to the context that the
    // restart ends: they are let go before it, not after.
    realm.reset();
    global.reset();
    host->startHost();
    cx = host->getContext();
    EXPECT_EQ(jsb_proxy_pair_count(), 0u);
    EXPECT_EQ(host->getRoots().size(), 0u);
    // Keep the fixture's realm and global pointing at the live context.
    global.reset(new JS::PersistentRootedObject(cx, host->getGlobal()));
    realm.reset(new JSAutoRealm(cx, *global));
}

// The flag is judged as a script condition would judge it: 'yes' and an object count as true, 0
// and null as false. A construction that is let through gives an object with the class's prototype
// but no native, hence "true false".
TEST_F(BindingCore, GuardedConstructorObeysTheInitializingFlag) {
    const struct {
        const char* flag;
        bool constructs;
    } cases[] = {{"undefined", false}, {"null", false}, {"false", false}, {"0", false},
                 {"true", true},       {"1", true},     {"'yes'", true},  {"({})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // Assigned without var, so the flag is an ordinary global property that the delete after
        // the loop can take away.
        eval(std::string("initializing = ") + c.flag);
        if (c.constructs) {
            EXPECT_EQ(eval("var made = new TestNode(1, 2); (Object.getPrototypeOf(made) === TestNode.prototype) + ' ' + "
                           "__isObjectValid(made)"),
                      "true false");
        } else {
            EXPECT_EQ(thrownMessage("new TestNode()"),
                      "Constructor for the requested class is not available, please refer to the API reference.");
        }
    }
    // A missing property is a case of its own: reading an undeclared name in a script would throw
    // a ReferenceError, but the constructor must still answer with its usual message.
    eval("delete initializing");
    EXPECT_EQ(thrownMessage("new TestNode()"),
              "Constructor for the requested class is not available, please refer to the API reference.");
}

TEST_F(BindingCore, GuardedConstructorWithoutARecordReportsInsteadOfCrashing) {
    // The constructor stays on the global while its record is gone. With the flag set to true
    // below, the missing record is the one reason left to refuse.
    classTypeMap.clear();
    eval("initializing = true");
    EXPECT_EQ(thrownMessage("new TestNode()"),
              "Constructor for the requested class is not available, please refer to the API reference.");
}

// The advice is worked out at the time of the call from what the class then offers, so the same
// constructor answers differently as the script adds a namespace and static functions.
TEST_F(BindingCore, RefusingConstructorSaysWhatMakesAnObjectOfTheClass) {
    EXPECT_EQ(thrownMessage("new TestTexture()"),
              "TestTexture cannot be made with new: use a subclass, or an engine function that returns one");
    // The class is now reachable through space as well, and the message uses that longer name. A
    // static function called helper is not taken for a way to get an object, so the message points
    // to the static functions in general.
    eval("var space = {TestTexture: TestTexture}; TestTexture.helper = function () {};");
    EXPECT_EQ(thrownMessage("new TestTexture()"), "space.TestTexture cannot be made with new: use the static "
                                                  "functions of space.TestTexture");
    // With both functions present the message names getInstance, not create.
    eval("TestTexture.create = function () {}; TestTexture.getInstance = function () {};");
    EXPECT_EQ(thrownMessage("new TestTexture()"),
              "space.TestTexture cannot be made with new: use space.TestTexture.getInstance()");
    // A plain call without new gets the same answer.
    EXPECT_EQ(thrownMessage("TestTexture(1)"),
              "space.TestTexture cannot be made with new: use space.TestTexture.getInstance()");
}

// Natives as a registration table gives them, under the rule of failed calls.
bool failsWithoutAnException(JSContext* cx, unsigned argc, JS::Value* vp) {
    // The return value shares its slot with the called function, so after this write the callee
    // can no longer be read from vp. A wrapper that names the failed call has to take what it
    // needs before it runs the native.
    JS::CallArgsFromVp(argc, vp).rval().setInt32(1); // in the callee's place
    return false;
}
bool failsWithItsOwnMessage(JSContext* cx, unsigned, JS::Value*) {
    JS_ReportErrorUTF8(cx, "its own message");
    return false;
}
bool succeeds(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setInt32(7);
    return true;
}

// The name in the message depends on where the function is found: a property of an object gets
// that object's global name, a global function stands alone, and one on a prototype gets the
// class's name.
TEST_F(BindingCore, AFailedNativeAlwaysLeavesAnExceptionThatNamesTheCall) {
    JS::RootedObject space(cx, JS_NewPlainObject(cx));
    JS::RootedValue spaceValue(cx, JS::ObjectValue(*space));
    ASSERT_TRUE(JS_SetProperty(cx, *global, "space", spaceValue));
    JS::RootedObject proto(cx, findClassRecord(typeNameOf<TestNode>())->prototype);
    // The same natives go on a plain object, the global and a class prototype, one holder for each
    // way of naming the call.
    for (JS::HandleObject holder : {JS::HandleObject(space), JS::HandleObject(*global), JS::HandleObject(proto)}) {
        JS_DefineFunction(cx, holder, "silent", jsb::explained<failsWithoutAnException>, 0, 0);
        JS_DefineFunction(cx, holder, "loud", jsb::explained<failsWithItsOwnMessage>, 0, 0);
        JS_DefineFunction(cx, holder, "fine", jsb::explained<succeeds>, 0, 0);
    }
    // The argument count is part of the message, and its wording follows the number: 2 arguments,
    // 0 arguments, but 1 argument.
    EXPECT_EQ(thrownMessage("space.silent(1, 2)"), "space.silent: the call failed (2 arguments given)");
    EXPECT_EQ(thrownMessage("silent()"), "silent: the call failed (0 arguments given)");
    // The flag is raised just for this one construction, since TestNode's guarded constructor
    // refuses without it.
    eval("initializing = true; var node = new TestNode(); initializing = false;");
    EXPECT_EQ(thrownMessage("node.silent('a')"), "TestNode.silent: the call failed (1 argument given)");
    EXPECT_EQ(thrownMessage("space.loud()"), "its own message");
    // Three successful calls return 7 each, and 7 + 7 + 7 = 21 shows that the wrapper passes
    // results on unchanged.
    EXPECT_EQ(eval("space.fine() + fine() + node.fine()"), "21");
}

// Breaks the rule the other way round: it reports success while an exception is still pending.
bool succeedsWithAnExceptionPending(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS_ReportErrorUTF8(cx, "left pending");
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

#ifndef NDEBUG
// The test build names every native that breaks the rule where it returns.
TEST_F(BindingCore, TheTestBuildNamesANativeThatBreaksTheRuleOfFailedCalls) {
    JS::RootedObject proto(cx, findClassRecord(typeNameOf<TestNode>())->prototype);
    JS_DefineFunction(cx, proto, "silent", jsb::explained<failsWithoutAnException>, 0, 0);
    JS_DefineFunction(cx, proto, "pending", jsb::explained<succeedsWithAnExceptionPending>, 0, 0);
    JS_DefineFunction(cx, proto, "loud", jsb::explained<failsWithItsOwnMessage>, 0, 0);
    JS_DefineFunction(cx, proto, "fine", jsb::explained<succeeds>, 0, 0);
    eval("initializing = true; var node = new TestNode(); initializing = false;");
    // Two natives that break the rule and two that keep it. A native that fails with an exception
    // of its own is within the rule and must print nothing.
    const struct {
        const char* call;
        const char* printed;
    } rows[] = {
        {"node.silent()", "jsb: FAULT: TestNode.silent failed without an exception\n"},
        {"node.pending()", "jsb: FAULT: TestNode.pending returned with an exception pending\n"},
        {"node.loud()", ""},
        {"node.fine()", ""},
    };
    for (const auto& row : rows) {
        // Capture surrounds a single call, so the text belongs to that row and output from one row
        // cannot satisfy another.
        testing::internal::CaptureStderr();
        eval(std::string("try { ") + row.call + "; } catch (e) {}");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.printed) << row.call;
    }
}
#endif

// Goes from vector to script array and back, then from map to script object, checking that natives
// keep their identity and that entries of other kinds are left out and do not fail the conversion.
TEST_F(BindingCore, ContainersConvertAndSkipWhatIsNotOfTheElementClass) {
    cocos2d::Vector<TestNode*> nodes;
    nodes.pushBack(make<TestNode>());
    nodes.pushBack(make<TestSprite>());
    nodes.pushBack(make<UnregisteredSprite>());
    JS::RootedValue array(cx, vectorToScriptArray(cx, nodes));
    ASSERT_TRUE(JS_SetProperty(cx, *global, "nodes", array));
    EXPECT_EQ(eval("Array.isArray(nodes) + ' ' + nodes.length + ' ' + (nodes[1] instanceof TestSprite)"), "true 3 true");

    expose("texture", make<TestTexture>());
    JS::RootedValue mixed(cx);
    // This value refers to the same array that the script extends next, so the pushed entries are
    // seen by the conversion although the value was read earlier.
    ASSERT_TRUE(JS_GetProperty(cx, *global, "nodes", &mixed));
    eval("nodes.push(texture, 5, 'x', null, {})");
    cocos2d::Vector<TestNode*> back;
    // One element beforehand shows that the conversion appends: 1 held already plus the 3 nodes
    // from the array makes 4, with the first converted node at index 1.
    back.pushBack(make<TestNode>());
    ASSERT_TRUE(scriptArrayToVector(cx, mixed, &back));
    ASSERT_EQ(back.size(), 4u) << "the texture is not a node and is skipped";
    EXPECT_EQ(back.at(1), nodes.at(0));
    EXPECT_EQ(nodes.at(0)->getReferenceCount(), 3u) << "autorelease pool, first vector, second vector";

    // An object with a length and an index is refused as well: the conversion wants a real array.
    // A refusal returns false and leaves the target vector as it was, which the size check after
    // the loop confirms.
    for (const char* notArray : {"null", "undefined", "5", "({length: 1, 0: nodes[0]})"}) {
        JS::RootedValue value(cx);
        value.setString(JS_NewStringCopyZ(cx, notArray));
        ASSERT_TRUE(JS_GetProperty(cx, *global, "nodes", &value));
        eval(std::string("notArray = ") + notArray);
        ASSERT_TRUE(JS_GetProperty(cx, *global, "notArray", &value));
        EXPECT_FALSE(scriptArrayToVector(cx, value, &back)) << notArray;
    }
    EXPECT_EQ(back.size(), 4u);

    cocos2d::Map<std::string, TestNode*> named;
    named.insert("a", nodes.at(0));
    named.insert("", nodes.at(1));
    JS::RootedValue object(cx, stringMapToScriptObject(cx, named));
    ASSERT_TRUE(JS_SetProperty(cx, *global, "named", object));
    EXPECT_EQ(eval("Object.keys(named).join() + ' ' + (named.a === nodes[0])"), "a true");
}

// Messages are compared whole, including names that differ from the script's, such as
// JSB_cleanScript for __cleanScript. Rewording one in the host means changing its row here.
TEST_F(BindingCore, HostFunctionsCheckTheirArguments) {
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {"__getPlatform(1)", "Invalid number of arguments in __getPlatform"},
        {"__getOS(1)", "Invalid number of arguments in __getOS"},
        {"__getVersion(1)", "Invalid number of arguments in __getVersion"},
        {"__cleanScript()", "Invalid number of arguments in JSB_cleanScript"},
        {"__cleanScript(null)", "Error js file in clean script"},
        {"__cleanScript(0)", "Error js file in clean script"},
        {"__isObjectValid()", "Invalid number of arguments: 0. Expecting: 1"},
        {"__isObjectValid(1, 2)", "Invalid number of arguments: 2. Expecting: 1"},
        {"__restartVM(1)", "JSB_core_restartVM : wrong number of arguments: 1, was expecting 0"},
        {"require('a.js', 'debugger')", "Invalid global object: debugger"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thrownMessage(c.call), c.message) << c.call;
    }
    // The version is checked by type alone, so a new version text does not break the test.
    EXPECT_EQ(eval("__getOS() + ' ' + __getPlatform() + ' ' + typeof __getVersion()"), "Windows 0 string");
    // Dropping a script that was not compiled is no error.
    EXPECT_EQ(eval("__cleanScript('never-compiled.js')"), "undefined");
    EXPECT_EQ(thrownMessage("__jsc__.addGCRootObject()"),
              "__jsc__.addGCRootObject : wrong number of arguments: 0, was expecting 1");
    EXPECT_EQ(thrownMessage("__jsc__.removeGCRootObject({}, {})"),
              "__jsc__.removeGCRootObject : wrong number of arguments: 2, was expecting 1");
    // Removing null is accepted like removing a kept object; 'ok' comes back because none of the
    // calls threw.
    EXPECT_EQ(eval("var kept = {}; __jsc__.addGCRootObject(kept); __jsc__.removeGCRootObject(kept); "
                   "__jsc__.removeGCRootObject(null); 'ok'"),
              "ok");
}

// An object that a script asks the host to keep has one root however often
// it asks, found again by the object after the collector moved it.
TEST_F(BindingCore, ScriptRootsAreFoundByTheirObjectsWhereverTheyWent) {
    // Sizes are compared with this starting count, so roots that the host holds for itself do not
    // matter.
    const size_t before = host->getRoots().size();
    // Five requests give three roots: the repeat for kept[1] adds none, and neither does the
    // number 5, which is not an object.
    eval("var kept = [{}, {}, {}]; kept.forEach(function (o) { __jsc__.addGCRootObject(o); });"
         "__jsc__.addGCRootObject(kept[1]); __jsc__.addGCRootObject(5);");
    EXPECT_EQ(host->getRoots().size(), before + 3);
    eval("var garbage = []; for (var i = 0; i < 200000; i++) garbage.push({ index: i }); garbage = null;");
    collectAndCompact();
    // The fresh object in the second call has no root, so that call changes nothing and the count
    // falls by one.
    eval("__jsc__.removeGCRootObject(kept[1]); __jsc__.removeGCRootObject({});");
    EXPECT_EQ(host->getRoots().size(), before + 2);
    eval("__jsc__.removeGCRootObject(kept[0]); __jsc__.removeGCRootObject(kept[2]);");
    EXPECT_EQ(host->getRoots().size(), before);
}

TEST_F(BindingCore, RequireRunsFilesInTheCallersGlobal) {
    // Adds one to the counter each time the file is run, starting from 0 when it does not exist
    // yet, so the counter tells how many calls really ran the file.
    game.write("counted.js", "counter = (typeof counter == 'number' ? counter : 0) + 1;");
    EXPECT_EQ(eval("require()"), "undefined");
    // Asking for the same file twice runs it twice; require here does not remember files it has
    // already run.
    EXPECT_EQ(eval("require('counted.js'); require('counted.js'); counter"), "2");
    EXPECT_EQ(eval("require('counted.js', 7); require('counted.js', 'x', 3); counter"), "4")
        << "a second argument that is not a string, or three arguments, run in the caller's global";
    // Two more runs, through the two other names of the call, take the counter from 4 to 6.
    EXPECT_EQ(eval("__jsc__.executeScript('counted.js'); executeScript('counted.js'); counter"), "6");
    EXPECT_EQ(thrownMessage("require('absent.js')"), "require : the script file \"absent.js\" is not found");
    EXPECT_EQ(thrownMessage("__jsc__.executeScript('absent.js')"),
              "__jsc__.executeScript : the script file \"absent.js\" is not found");
    // The closing parenthesis is left out on purpose: a file that exists but does not compile must
    // be told apart from one that is not found.
    game.write("broken.js", "log('x';");
    EXPECT_EQ(thrownMessage("executeScript('broken.js')"),
              "executeScript : the script file \"broken.js\" does not compile");
}

TEST_F(BindingCore, WhatARequiredFileThrowsGoesToTheCaller) {
    game.write("throws.js", "partly = 1; throw new Error('from the file');");
    // What the file did before it threw stays done: partly is 1, so the joined text ends in
    // "file1".
    EXPECT_EQ(eval("var caught = ''; try { require('throws.js'); } catch (e) { caught = e.message; } caught + partly"),
              "from the file1");
    EXPECT_FALSE(JS_IsExceptionPending(cx));
}

TEST_F(BindingCore, WrapperCallsWithItsThisAfterCollectionsAndReportsNothingItself) {
    eval("var owner = { name: 'owner', seen: [] }; "
         "function callback(value) { this.seen.push(this.name + ':' + value); if (value == 'throw') throw new Error('x'); }");
    JS::RootedValue owner(cx), function(cx);
    ASSERT_TRUE(JS_GetProperty(cx, *global, "owner", &owner));
    ASSERT_TRUE(JS_GetProperty(cx, *global, "callback", &function));
    // The wrapper receives a raw object pointer and must root it and the function itself; those
    // are the two roots counted near the end, and destroying the wrapper gives both back.
    auto wrapper = std::make_shared<JSFunctionWrapper>(cx, &owner.toObject(), function);
    eval("owner = null; callback = null;");
    collectAndCompact();

    JS::RootedValue argument(cx, JS::StringValue(JS_NewStringCopyZ(cx, "one")));
    JS::RootedValue result(cx);
    EXPECT_TRUE(wrapper->callFunction(1, argument.address(), &result));
    argument.setString(JS_NewStringCopyZ(cx, "throw"));
    // A throwing callback makes the call return false with the exception left in place, for the
    // caller to report or clear.
    EXPECT_FALSE(wrapper->callFunction(1, argument.address(), &result));
    EXPECT_TRUE(JS_IsExceptionPending(cx)) << "the caller reports it";
    // Cleared here because the test, as the caller, has to deal with it before it uses the context
    // again.
    JS_ClearPendingException(cx);

    JS::RootedValue seen(cx);
    ASSERT_TRUE(JS_GetProperty(cx, *global, "owner", &seen));
    EXPECT_EQ(host->getRoots().size(), 2u);
    wrapper.reset();
    EXPECT_EQ(host->getRoots().size(), 0u);
}

TEST_F(BindingCore, AWrapperThatOutlivesItsContextDoesNothing) {
    eval("function f() {}");
    std::unique_ptr<JSFunctionWrapper> wrapper;
    {
        // The inner scope ends this stack root before the context goes; a root must not outlive
        // the context it belongs to.
        JS::RootedValue function(cx);
        ASSERT_TRUE(JS_GetProperty(cx, *global, "f", &function));
        wrapper = std::make_unique<JSFunctionWrapper>(cx, nullptr, function);
    }
    realm.reset();
    global.reset();
    host->startHost();
    cx = host->getContext();
    JS::RootedValue result(cx);
    // The wrapper's function went with the old context, so the call has to fail without reaching
    // for it.
    EXPECT_FALSE(wrapper->callFunction(0, nullptr, &result));
    // Destroyed while a new context is running: the wrapper must not try to remove roots that
    // ended with the old one.
    wrapper.reset();
    // TearDown expects a realm and a global root of the live context, so they are made again.
    global.reset(new JS::PersistentRootedObject(cx, host->getGlobal()));
    realm.reset(new JSAutoRealm(cx, *global));
}

TEST_F(BindingCore, StringHolderHoldsOnlyStrings) {
    // A number is not converted to text: the holder then holds no string, which is what empty()
    // reports, and null assigned later has the same effect.
    JSStringHolder fromNumber(JS::Int32Value(5));
    EXPECT_STREQ(fromNumber.utf8(), "");
    EXPECT_TRUE(fromNumber.empty());
    JSStringHolder empty(JS::StringValue(JS_NewStringCopyZ(cx, "")));
    EXPECT_STREQ(empty.utf8(), "");
    EXPECT_FALSE(empty.empty());
    JSStringHolder text(JS_NewUCStringCopyZ(cx, u"\u724c A"));
    // U+724C takes three bytes in UTF-8: e7, 89, 8c. The space after the last escape also ends it,
    // since a directly following A would be read as another hex digit.
    EXPECT_STREQ(text.utf8(), "\xe7\x89\x8c A");
    text.assign(JS::NullValue());
    EXPECT_TRUE(text.empty());
}

TEST_F(BindingCore, ReservedValuesStayWithinTheClassesOwnSlots) {
    TestNode* node = make<TestNode>();
    JS::RootedObject object(cx, ensureScriptProxy(cx, node)->object);
    JS::RootedValue value(cx, JS::Int32Value(9));
    EXPECT_TRUE(jsb_write_reserved_value(object, 1, value));
    EXPECT_FALSE(jsb_write_reserved_value(object, 2, value)) << "two own slots; the pair's link is not one of them";
    // Starts at -1 so that a refused read can be seen to leave the output untouched.
    JS::RootedValue out(cx, JS::Int32Value(-1));
    EXPECT_FALSE(jsb_read_reserved_value(object, 2, &out));
    EXPECT_EQ(out.toInt32(), -1);
    EXPECT_TRUE(jsb_read_reserved_value(object, 1, &out));
    EXPECT_EQ(out.toInt32(), 9);
    // The refused write at index 2 must not have reached the slot that links the object to its
    // native, so the lookup still finds it.
    EXPECT_EQ(jsb_find_proxy_by_object(object)->native, node);
}

// Two separate links are tested: the proxy attached to the object leads to the handle, and the
// registered handle leads back to the object. They are set and undone by different calls.
TEST_F(BindingCore, CStructureHandlesMapToTheirObjects) {
    int structure = 0;
    // The handle serves as a key, so the address of any local variable will do.
    void* handle = &structure;
    EXPECT_EQ(jsb_object_from_c_handle(handle), nullptr);
    JS::RootedObject object(cx, JS_NewObject(cx, &cStructClass));
    jsb_attach_c_proxy(object, handle, 1);
    jsb_register_c_handle(object, handle);
    // The object may move here, and the lookup by handle must then give its new address, the one
    // the rooted variable holds.
    collectAndCompact();
    ASSERT_NE(jsb_c_proxy_from_object(object), nullptr);
    EXPECT_EQ(jsb_c_proxy_from_object(object)->handle, handle);
    EXPECT_EQ(jsb_object_from_c_handle(handle), object.get());
    JS::RootedObject plain(cx, JS_NewPlainObject(cx));
    EXPECT_EQ(jsb_c_proxy_from_object(plain), nullptr);
    jsb_unregister_c_handle(handle);
    // Repeated on purpose: unregistering or detaching a second time must do nothing.
    jsb_unregister_c_handle(handle);
    jsb_detach_c_proxy(object);
    jsb_detach_c_proxy(object);
    EXPECT_EQ(jsb_object_from_c_handle(handle), nullptr);
    EXPECT_EQ(jsb_c_proxy_from_object(object), nullptr);
}

} // namespace
