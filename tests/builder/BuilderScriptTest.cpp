// The builder classes as scripts find them: registration, the messages of
// the rows that differ, files read through "_Reader", the completed-
// animation callback and the script callback proxy.
#include "CCBFixtures.h"
#include "CCBTestWriter.h"
#include "ScriptHostFixture.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_builder_auto.h"
#include "cocos2d_specifics.h"
#include "cocosbuilder/CCBScriptCallbackProxy.h"
#include "cocosbuilder/js_bindings_ccbreader.h"

#include "2d/MenuItem.h"
#include "actions/ActionManager.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "studio/builder/CCBAnimationManager.h"

#include <fstream>
#include <sstream>

namespace {

// describe() gives each function an object owns as its name and declared argument count, in the
// order the properties were added. Accessors and plain values such as __nativeObj are left out
// because their descriptor holds no function. thrown() turns an exception into its message, so a
// call that unexpectedly succeeds reads as 'no exception' instead of passing silently.
const char* const describeSource =
    "function describe(o) {"
    "  return Object.getOwnPropertyNames(o).filter(function (n) {"
    "    return n !== 'constructor' && typeof Object.getOwnPropertyDescriptor(o, n).value === 'function';"
    "  }).map(function (n) { return n + ' ' + o[n].length; }).join(', ');"
    "}"
    "function thrown(f) { try { f(); return 'no exception'; } catch (e) { return e.message; } }";

// Gives every test the node and builder classes, the animation fixtures written into the game
// folder, and the two script helpers above.
class BuilderScript : public ScriptHostFixture {
protected:
    void SetUp() override {
        // A local static is initialised once per process, so later tests do not add the four
        // functions a second time. They are added ahead of the base SetUp because nothing after it
        // in this class starts the environment.
        static const bool added = [] {
            ScriptingCore* core = ScriptingCore::getInstance();
            core->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
            core->addRegisterFunction(cocos2d_specifics_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_builder_auto_registerAll);
            core->addRegisterFunction(js_bindings_ccbreader_registerAll);
            return true;
        }();
        (void)added;
        ScriptHostFixture::SetUp();
        for (const CCBFixtureFile& file : ccbFixtureFiles()) {
            // Built from a range of bytes, so zero bytes inside the file do not cut the string
            // short.
            game.write(file.name, std::string(file.bytes.begin(), file.bytes.end()));
        }
        std::ifstream image(CCB_TEST_GAME "/block.png", std::ios::binary);
        std::stringstream bytes;
        bytes << image.rdbuf();
        game.write("block.png", bytes.str());
        eval(describeSource);
    }

    // The pool is emptied before the base takes the script environment down, so natives waiting
    // there go while their script objects can still be reached.
    void TearDown() override {
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        ScriptHostFixture::TearDown();
    }

    // Finds the native behind a script variable: a top-level var is a property of the global
    // object, so its name is enough. Nothing here retains the native, so the pointer is good only
    // while something else keeps the object.
    template <class T>
    T* nativeOf(const char* name) {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue value(cx);
        JS_GetProperty(cx, global, name, &value);
        return nativeOfValue<T>(value);
    }

    // Advances the actions alone, in slices of 0.05 seconds, without running the director's loop.
    // The small tolerance absorbs rounding in the sum: step(0.5f) makes 10 updates, where a sum
    // ending just under 0.5 would otherwise bring an eleventh.
    static void step(float seconds) {
        for (float done = 0; done < seconds - 1e-4f; done += 0.05f) {
            cocos2d::Director::getInstance()->getActionManager()->update(0.05f);
        }
    }
};

// The text is compared whole, so order counts as well as names and argument counts: adding,
// removing or moving a function in the registration changes it. setCompletedAnimationCallback
// comes last because it is added after the others.
const char* const managerFunctions =
    "moveAnimationsFromNode 2, setAutoPlaySequenceId 1, getDocumentCallbackNames 0, actionForSoundChannel 1, "
    "setBaseValue 3, getDocumentOutletNodes 0, getLastCompletedSequenceName 0, setRootNode 1, "
    "runAnimationsForSequenceNamedTweenDuration 2, addDocumentOutletName 1, getRootContainerSize 0, "
    "setDocumentControllerName 1, setObject 3, getContainerSize 1, actionForCallbackChannel 1, "
    "getDocumentOutletNames 0, addDocumentCallbackControlEvents 1, init 0, getKeyframeCallbacks 0, "
    "getDocumentCallbackControlEvents 0, setRootContainerSize 1, runAnimationsForSequenceIdTweenDuration 2, "
    "getRunningSequenceName 0, getAutoPlaySequenceId 0, addDocumentCallbackName 1, getRootNode 0, "
    "addDocumentOutletNode 1, setDelegate 1, getSequenceDuration 1, addDocumentCallbackNode 1, "
    "runAnimationsForSequenceNamed 1, getSequenceId 1, setCallFunc 2, getDocumentCallbackNodes 0, "
    "setSequences 1, debug 0, getDocumentControllerName 0, setCompletedAnimationCallback 2";

// The numbers are the functions' declared lengths, not limits: load is listed with 2 yet takes
// from 1 to 3 arguments, as the messages tested below say.
const char* const readerFunctions =
    "getAnimationManager 0, setAnimationManager 1, addOwnerOutletName 1, getOwnerCallbackNames 0, "
    "addDocumentCallbackControlEvents 1, setCCBRootPath 1, addOwnerOutletNode 1, getOwnerCallbackNodes 0, "
    "readSoundKeyframesForSeq 1, getCCBRootPath 0, getOwnerCallbackControlEvents 0, getOwnerOutletNodes 0, "
    "readUTF8 0, addOwnerCallbackControlEvents 1, getOwnerOutletNames 0, readCallbackKeyframesForSeq 1, "
    "getAnimationManagersForNodes 0, getNodesWithAnimationManagers 0, load 2";

// Checks the shape scripts see rather than behaviour: the exact functions on prototypes and
// constructors, what the prototypes inherit from, and whether scripts can change them.
TEST_F(BuilderScript, BothClassesHaveTheirTablesAndTheBridgesFunctions) {
    EXPECT_EQ(eval("describe(cc.BuilderAnimationManager.prototype)"), managerFunctions);
    EXPECT_EQ(eval("describe(cc.BuilderAnimationManager)"), "");
    EXPECT_EQ(eval("describe(cc._Reader.prototype)"), readerFunctions);
    EXPECT_EQ(eval("describe(cc._Reader)"), "setResolutionScale 1, create 2, loadScene 2");
    for (const char* cls : {"cc.BuilderAnimationManager", "cc._Reader"}) {
        SCOPED_TRACE(cls);
        const std::string name = cls;
        // The prototype hangs directly from the plain object prototype, so describe() misses no
        // engine functions inherited from a base class in between.
        EXPECT_EQ(eval("Object.getPrototypeOf(" + name + ".prototype) === Object.prototype"), "true");
        EXPECT_EQ(eval(name + ".prototype.__nativeObj + ' ' + new " + name + "().__nativeObj"), "true true");
        EXPECT_EQ(eval("typeof " + name + ".prototype.ctor"), "undefined");
    }
    // Neither writable nor configurable: a script can neither assign over these functions nor
    // delete or redefine them.
    EXPECT_EQ(eval("[Object.getOwnPropertyDescriptor(cc._Reader, 'create'),"
                   " Object.getOwnPropertyDescriptor(cc._Reader.prototype, 'load'),"
                   " Object.getOwnPropertyDescriptor(cc.BuilderAnimationManager.prototype,"
                   "   'setCompletedAnimationCallback')]"
                   ".map(function (d) { return d.writable + ' ' + d.configurable; }).join()"),
              "false false,false false,false false");
}

// A script expression and the text it should give: the exception's message in the table below, or
// the result turned into a string where a later test reuses the type.
struct MessageCase {
    const char* call;
    const char* message;
};

// The rows pin down which complaint wins. An object with no native behind it gives the bare
// "Invalid Native Object", while a native of another class gives "Error processing arguments"
// under the function's name. The reader's constructor differs: a single argument it cannot use,
// such as 5 or an animation manager, is reported as a wrong number of arguments. loadScene takes
// its reader from this, so calling it on the class fails, and it refuses a null owner that load
// accepts. NaN is refused where a number is wanted.
const MessageCase messageCases[] = {
    {"new cc._Reader(1, 2, 3, 4, 5)", "js_cocos2dx_builder_CCBReader_constructor : wrong number of arguments"},
    {"new cc._Reader(5)", "js_cocos2dx_builder_CCBReader_constructor : wrong number of arguments"},
    {"new cc._Reader({})", "Invalid Native Object"},
    {"new cc._Reader(new cc.BuilderAnimationManager())",
     "js_cocos2dx_builder_CCBReader_constructor : wrong number of arguments"},
    {"new cc._Reader(new cc.Node(), new cc.Node())",
     "js_cocos2dx_builder_CCBReader_constructor : wrong number of arguments"},
    {"cc._Reader.loadScene('roundtrip')", "Invalid Native Object"},
    {"cc._Reader.loadScene.call(cc._Reader.create(), 'roundtrip', null)", "Invalid Native Object"},
    {"cc._Reader.create().load('roundtrip', null, 5)", "Error processing arguments"},
    {"cc._Reader.prototype.load.call({}, 'roundtrip')", "Invalid Native Object"},
    {"new cc.BuilderAnimationManager().getSequenceId()",
     "js_cocos2dx_builder_CCBAnimationManager_getSequenceId : wrong number of arguments: 0, was expecting 1"},
    {"new cc.BuilderAnimationManager().runAnimationsForSequenceNamedTweenDuration('a', NaN)",
     "js_cocos2dx_builder_CCBAnimationManager_runAnimationsForSequenceNamedTweenDuration : Error processing arguments"},
    {"new cc.BuilderAnimationManager().runAnimationsForSequenceNamedTweenDuration('a', 'x')",
     "js_cocos2dx_builder_CCBAnimationManager_runAnimationsForSequenceNamedTweenDuration : Error processing arguments"},
    {"cc._Reader.setResolutionScale(1, 2)", "js_cocos2dx_builder_CCBReader_setResolutionScale : wrong number of arguments"},
    {"cc._Reader.setResolutionScale('x')", "js_cocos2dx_builder_CCBReader_setResolutionScale : Error processing arguments"},
    {"new cc.BuilderAnimationManager().setDelegate({})", "Invalid Native Object"},
    {"new cc.BuilderAnimationManager().setDelegate(new cc.BuilderAnimationManager())",
     "js_cocos2dx_builder_CCBAnimationManager_setDelegate : Error processing arguments"},
    {"new cc.BuilderAnimationManager().actionForSoundChannel(new cc._Reader())",
     "js_cocos2dx_builder_CCBAnimationManager_actionForSoundChannel : Error processing arguments"},
    {"new cc._Reader().readCallbackKeyframesForSeq(new cc.Node())",
     "js_cocos2dx_builder_CCBReader_readCallbackKeyframesForSeq : Error processing arguments"},
    {"cc.BuilderAnimationManager.prototype.setCompletedAnimationCallback.call({}, {})", "Invalid Native Object"},
    {"cc.BuilderAnimationManager.prototype.getRootNode.call(new cc._Reader())",
     "js_cocos2dx_builder_CCBAnimationManager_getRootNode : Error processing arguments"},
};

TEST_F(BuilderScript, TheRowsThatDifferReportAsTheySay) {
    for (const MessageCase& c : messageCases) {
        EXPECT_EQ(eval(std::string("thrown(function () { ") + c.call + "; })"), c.message) << c.call;
    }
    // load reports its argument count under the name readNodeGraphFromFile, so these messages do
    // not contain the name the script called.
    EXPECT_EQ(eval("thrown(function () { cc._Reader.create().load('roundtrip', null, {width: 1, height: 1}, 4); })"),
              "js_cocos2dx_CCBReader_readNodeGraphFromFile : wrong number of arguments: 4, was expecting 1 to 3");
    EXPECT_EQ(eval("thrown(function () { cc._Reader.create().load(); })"),
              "js_cocos2dx_CCBReader_readNodeGraphFromFile : wrong number of arguments: 0, was expecting 1 to 3");
    EXPECT_EQ(eval("thrown(function () { new cc.BuilderAnimationManager().setCompletedAnimationCallback(); })"),
              "js_cocos2dx_CCBAnimationManager_setCompletedAnimationCallback : wrong number of arguments: 0, was "
              "expecting 1 or 2");
}

// The rows run in order and share globals: the first creates r, and the second relies on it to
// show that a reader made from another takes over its root path.
TEST_F(BuilderScript, TheRowsThatDifferDoWhatTheySay) {
    // The resolution scale is set on the class, not on one reader, so the row after the one that
    // sets 2 puts it back to 1 before going on.
    const MessageCase results[] = {
        {"var r = new cc._Reader(); var c = new cc._Reader(r); (c instanceof cc._Reader) + ' ' + (c !== r)",
         "true true"},
        {"r.setCCBRootPath('a/'); new cc._Reader(r).getCCBRootPath()", "a/"},
        {"cc._Reader.create() !== cc._Reader.create() && cc._Reader.create() instanceof cc._Reader", "true"},
        {"String(cc._Reader.setResolutionScale(2))", "undefined"},
        {"cc._Reader.setResolutionScale(1); new cc.BuilderAnimationManager().getRunningSequenceName()", "null"},
        {"new cc.BuilderAnimationManager().getSequenceId(5)", "-1"},
        {"new cc._Reader().readUTF8()", ""},
        {"new cc.BuilderAnimationManager().getRootNode()", "null"},
    };
    for (const MessageCase& c : results) EXPECT_EQ(eval(c.call), c.message) << c.call;
}

// Reads one file with an owner and follows what came out of it: first the node tree and its
// properties, then the lists kept for the owner on the reader and those for the document on its
// animation manager.
TEST_F(BuilderScript, LoadGivesTheRootWithItsChildrenAndTheListsToConnect) {
    eval("var owner = new cc.Node(); var reader = cc._Reader.create(); var root = reader.load('roundtrip', owner);"
         "var kids = root.getChildren(); var item = kids[2].getChildren()[0];");
    EXPECT_EQ(eval("[root instanceof cc.Layer, kids[0] instanceof cc.Sprite, kids[1] instanceof cc.LabelTTF,"
                   " kids[2] instanceof cc.Menu, item instanceof cc.MenuItemImage].join()"),
              "true,true,true,true,true");
    EXPECT_EQ(eval("kids[0].getPosition().x + ',' + kids[0].getPosition().y + ' ' + kids[0].getOpacity() + ' ' +"
                   " kids[1].getString() + ' ' + kids[1].getTag()"),
              "20,30 200 Hello 7");
    // Names and nodes are parallel lists: the name at index 0 belongs to the node at index 0. The
    // same menu item appears here twice, once for its callback and once as an outlet.
    EXPECT_EQ(eval("reader.getOwnerCallbackNames().join() + ' ' + (reader.getOwnerCallbackNodes()[0] === item) + ' ' +"
                   " reader.getOwnerOutletNames().join() + ' ' + (reader.getOwnerOutletNodes()[0] === item)"),
              "onPlay true playButton true");
    EXPECT_EQ(eval("var m = reader.getAnimationManager(); (m instanceof cc.BuilderAnimationManager) + ' ' +"
                   " m.getDocumentControllerName() + ' ' + m.getDocumentOutletNames().join() + ' ' +"
                   " (m.getDocumentOutletNodes()[0] === kids[0]) + ' ' + (m.getRootNode() === root)"),
              "true MainLayer hero true true");
    // An owner of null and one that is a plain object without a native are both accepted by load.
    EXPECT_EQ(eval("reader.load('roundtrip', null) instanceof cc.Layer"), "true");
    EXPECT_EQ(eval("reader.load('roundtrip', {}) instanceof cc.Layer"), "true");
    // loadScene sits on the class but works on a reader, which has to be handed over as this.
    EXPECT_EQ(eval("cc._Reader.loadScene.call(reader, 'roundtrip') instanceof cc.Scene"), "true");
    EXPECT_EQ(eval("cc._Reader.loadScene.call(reader, 'roundtrip', owner, {width: 10, height: 10}) instanceof cc.Scene"),
              "true");
    // A file that is not there gives null rather than an exception.
    EXPECT_EQ(eval("reader.load('missing')"), "null");
}

// Follows one callback through three states on the same manager: set, replaced by one that throws,
// and cleared. The seen array grows only through the first, so its length tells whether that one
// ran again.
TEST_F(BuilderScript, TheCompletedCallbackRunsWithItsThisAndIsReplaced) {
    eval("var reader = cc._Reader.create(); var root = reader.load('animated'); var m = reader.getAnimationManager();"
         "var seen = []; var me = {}; var heard = function () {"
         "  seen.push((this === me) + ' ' + m.getLastCompletedSequenceName()); };"
         "m.setCompletedAnimationCallback(me, heard);");
    auto* root = nativeOf<cocos2d::Node>("root");
    ASSERT_NE(root, nullptr);
    {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue manager(cx);
        JS_GetProperty(cx, global, "m", &manager);
        JS::RootedValue slot(cx);
        // The callback sits in reserved slot 1 of the manager's script object. The collector
        // traces such slots, so the function stays alive as long as that object does, even if the
        // script drops its own variable.
        ASSERT_TRUE(jsb_read_reserved_value(&manager.toObject(), 1, &slot));
        JS::RootedValue heard(cx);
        JS_GetProperty(cx, global, "heard", &heard);
        EXPECT_EQ(slot, heard);
    }
    // The root is in no running scene, so the test enters it by hand; actions on a node that has
    // not been entered stay paused.
    root->onEnter();
    // Makes 21 updates, enough for the sequence "slide" to finish and report itself.
    step(1.05f);
    EXPECT_EQ(eval("seen.join('|')"), "true slide");
    eval("m.setCompletedAnimationCallback(me, function () { throw new Error('boom'); });");
    step(0.5f);
    // The new callback threw, yet "settle" is recorded as completed, and seen still holds the
    // single entry from "slide": the replaced callback was not called.
    EXPECT_EQ(eval("seen.join('|') + ' ' + m.getLastCompletedSequenceName()"), "true slide settle");
    // An exception left pending on the context would surface in whichever script call came next.
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    // Called with the this object alone, the function clears the callback, so running "settle" to
    // its end adds nothing to seen.
    eval("m.setCompletedAnimationCallback(me); m.runAnimationsForSequenceNamed('settle');");
    step(0.55f);
    EXPECT_EQ(eval("seen.length + ' ' + m.getRunningSequenceName()"), "1 null");
    // Undoes the onEnter above and stops the node's actions, so that nothing of this test stays in
    // the shared action manager.
    root->onExit();
    root->cleanup();
}

// A file that scripts do not control, whose root is of the empty class name:
// its menu item's selector "a:b:" follows "onPressed:" on the same proxy.
std::vector<uint8_t> proxyFixture() {
    // Nodes are written depth first, a parent ahead of its children: the root, the menu, then the
    // two menu items.
    CCBTestWriter w(false);
    w.uint(0);
    w.sint(-1);
    w.nodeHead("");
    w.uint(0);
    w.uint(0);
    w.uint(0);
    // The number closing a node's own part agrees with the children written after it: 1 for the
    // root, 2 for the menu, 0 for the items.
    w.uint(1);
    w.nodeHead("CCMenu");
    w.uint(0);
    w.uint(0);
    w.uint(0);
    w.uint(2);
    for (const char* selector : {"onPressed:", "a:b:"}) {
        w.nodeHead("CCMenuItemImage");
        w.uint(0);
        w.uint(1);
        w.uint(0);
        w.property(cocosbuilder::PropertyType::BLOCK, "block");
        w.string(selector);
        // Both selectors are aimed at the document root, which makes the one root proxy the
        // receiver of both items.
        w.uint(static_cast<uint32_t>(cocosbuilder::TargetType::DOCUMENT_ROOT));
        w.uint(0);
    }
    return w.finish();
}

// Goes through a proxy without an owner, one given an owner after loading, and one whose file was
// read for an owner.
TEST_F(BuilderScript, AProxyKeepsSelectorNamesWithoutColonsAndEachItemCallsItsOwn) {
    const std::vector<uint8_t> bytes = proxyFixture();
    game.write("proxy.ccbi", std::string(bytes.begin(), bytes.end()));
    eval("var root = cc._Reader.create().load('proxy'); var items = root.getChildren()[0].getChildren();"
         "var calls = []; var owner = { onPressed: function () { calls.push('onPressed'); },"
         "  ab: function () { calls.push('ab ' + (this === owner)); } };");
    // The cast is itself a check: it gives null unless the root of the empty class name was built
    // as a callback proxy.
    auto* proxy = dynamic_cast<CCBScriptCallbackProxy*>(nativeOf<cocos2d::Node>("root"));
    ASSERT_NE(proxy, nullptr);
    // The proxy's own name is that of the last selector read, "a:b:" without its colons. The first
    // item still calls onPressed further down, so the items do not depend on this shared name.
    EXPECT_EQ(proxy->getSelectorName(), "ab");
    auto* first = static_cast<cocos2d::MenuItem*>(proxy->getChildren().at(0)->getChildren().at(0));
    auto* second = static_cast<cocos2d::MenuItem*>(proxy->getChildren().at(0)->getChildren().at(1));
    first->activate();
    EXPECT_EQ(eval("calls.length"), "0") << "a proxy without an owner calls nothing";
    {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue owner(cx);
        JS_GetProperty(cx, global, "owner", &owner);
        // The owner arrives after the items were built, and they still reach it, so it is looked
        // up when an item is activated rather than when the file is read.
        proxy->setScriptOwner(owner);
    }
    first->activate();
    second->activate();
    EXPECT_EQ(eval("calls.join()"), "onPressed,ab true");

    // This time no owner is set by hand; passing the node to load is enough. Its function sits on
    // the script object, and the this check shows that same object receives the call.
    eval("var ownerNode = new cc.Node(); ownerNode.ab = function () { calls.push('node ' + (this === ownerNode)); };"
         "var owned = cc._Reader.create().load('proxy', ownerNode);");
    auto* ownedProxy = dynamic_cast<CCBScriptCallbackProxy*>(nativeOf<cocos2d::Node>("owned"));
    ASSERT_NE(ownedProxy, nullptr);
    // Activates the second item, whose selector "ab" is the one ownerNode has a function for.
    static_cast<cocos2d::MenuItem*>(ownedProxy->getChildren().at(0)->getChildren().at(1))->activate();
    EXPECT_EQ(eval("calls.join()"), "onPressed,ab true,node true")
        << "a file read for an owner calls the owner's script object";

    // Colons go wherever they stand, in a row or at the end, and the string is changed in place.
    std::string name = "x:y::z:";
    stripSelectorColons(name);
    EXPECT_EQ(name, "xyz");
}

} // namespace
