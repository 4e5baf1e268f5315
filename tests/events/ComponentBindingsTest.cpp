// Components and a node's component container as scripts reach them: the
// container's overloaded "remove", lookups by name, owners, and the
// messages of wrong calls.
#include "EventsFixture.h"

#include "2d/ComponentContainer.h"
#include "2d/Node.h"

namespace {

// The container is made natively, since its script constructor refuses, and is bound together with
// its owner node to the globals container and owner.
class ComponentBindings : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        owner = cocos2d::Node::create();
        // create() gives an autoreleased node; the extra reference keeps it until TearDown
        // releases it.
        owner->retain();
        container = new cocos2d::ComponentContainer(owner);
        exposeNative("container", container);
        exposeNative("owner", owner);
        eval("function named(name) { var c = new cc.Component(); c.setName(name); return c; }"
             "function failure(f) { try { f(); return 'none'; } catch (e) { return String(e.message || e); } }");
    }
    void TearDown() override {
        // The container is deleted by hand, so its script object is untied first and cannot lead
        // to freed memory. It also goes before the node it was made for.
        jsb_unbind_native(cx, container);
        delete container;
        owner->release();
        EventsFixture::TearDown();
    }

    cocos2d::Node* owner = nullptr;
    cocos2d::ComponentContainer* container = nullptr;
};

// join() writes null and undefined as empty text, so an empty field between commas stands for a
// missing component or owner. Adding the same component twice answers false the second time.
TEST_F(ComponentBindings, TheContainerFindsAddsAndRemovesByObjectOrName) {
    EXPECT_EQ(eval("var a = named('a'); [container.add(a), container.add(a), container.getComponent('a') === a,"
                   " a.getOwner() === owner, container.getComponent('none'), container.isEmpty()].join()"),
              "true,false,true,true,,false");
    // A number is a name: 5 removes the component named "5".
    EXPECT_EQ(eval("container.add(named('5')); [container.remove(5), container.getComponent('5')].join()"),
              "true,");
    EXPECT_EQ(eval("[container.remove(a), a.getOwner(), container.remove(a), container.isEmpty()].join()"),
              "true,,false,true");
    EXPECT_EQ(eval("container.add(named('b')); container.removeAll(); container.isEmpty()"), "true");
}

// failure turns a thrown error into its message and gives 'none' for a call that succeeds, so a
// case that stops failing shows up as a mismatch. Messages are compared whole.
TEST_F(ComponentBindings, WrongCallsReportTheirOwnMessages) {
    const std::pair<const char*, const char*> cases[] = {
        {"container.remove({})", "Invalid Native Object"},
        {"container.remove(true)", "js_cocos2dx_ComponentContainer_remove : wrong number of arguments"},
        {"container.remove('a', 'b')", "js_cocos2dx_ComponentContainer_remove : wrong number of arguments"},
        {"cc.ComponentContainer.prototype.isEmpty.call({})",
         "js_cocos2dx_ComponentContainer_isEmpty : Invalid Native Object"},
        {"container.getComponent()",
         "js_cocos2dx_ComponentContainer_get : wrong number of arguments: 0, was expecting 1"},
        {"cc.Component.create(1)", "js_cocos2dx_Component_create : wrong number of arguments"},
        {"cc.Component.prototype.setOwner.call(owner, owner)", "js_cocos2dx_Component_setOwner : Error processing arguments"},
        {"new cc.ComponentContainer()",
         "cc.ComponentContainer cannot be made with new: use a subclass, or an engine function that returns one"},
    };
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(call);
        EXPECT_EQ(eval(std::string("failure(function () { ") + call + "; })"), message);
    }
}

// A component made by a script starts enabled and without an owner, which is why the first result
// ends in an empty field.
TEST_F(ComponentBindings, ComponentsAreMadeAndOwnedFromScripts) {
    EXPECT_EQ(eval("var c = cc.Component.create(); [c instanceof cc.Component, c.init(), c.isEnabled(),"
                   " c.getOwner()].join()"),
              "true,true,true,");
    // The owner is set directly here, with no container involved.
    EXPECT_EQ(eval("c.setOwner(owner); c.setEnabled(false); [c.getOwner() === owner, c.isEnabled()].join()"),
              "true,false");
    // The container passes its update to a script's own "update".
    EXPECT_EQ(eval("var seen = 0; var u = named('u'); u.update = function () { seen++; };"
                   "container.add(u); container.visit(0.5); seen"),
              "1");
}

} // namespace
