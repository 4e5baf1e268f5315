// The two callback slots of script objects: reserved slots where the
// object's class has them, else a side table that keeps the values alive
// while the object lives.
#include "SpecificsHostFixture.h"

#include "ProxyTables.h"

#include <gtest/gtest.h>

namespace {

// Writes a function and a plain object to slots 0 and 1 of two holders, a plain object and a
// cc.Node, runs a collection, and reads both slots back. The fixture looks script objects up by
// the name of their global, so the test can pick the holders up again after the collection.
class SideSlots : public SpecificsHostFixture {
protected:
    // Null for a global that is missing or not an object. The pointer is not rooted, so callers
    // put it in a rooted value at once.
    JSObject* globalObject(const char* name) {
        JS::RootedObject global(cx, host->getGlobal());
        JS::RootedValue value(cx);
        JS_GetProperty(cx, global, name, &value);
        return value.isObject() ? &value.toObject() : nullptr;
    }
};

TEST_F(SideSlots, KeepTheirValuesThroughACollection) {
    eval("var plain = {}; var node = new cc.Node(); var f = function () { return 7; }; var t = {name: 't'};");
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    for (const char* holder : {"plain", "node"}) {
        SCOPED_TRACE(holder);
        JS::RootedObject object(cx, globalObject(holder));
        JS::RootedValue function(cx, JS::ObjectValue(*globalObject("f")));
        JS::RootedValue thisValue(cx, JS::ObjectValue(*globalObject("t")));
        ASSERT_TRUE(jsb_write_slot_or_side(cx, object, 0, function));
        ASSERT_TRUE(jsb_write_slot_or_side(cx, object, 1, thisValue));
    }
    // With the script's references gone and the rooted locals of the loop above out of scope, the
    // slots are what still has to keep both values alive.
    eval("f = t = null;");
    JS_GC(cx);
    for (const char* holder : {"plain", "node"}) {
        SCOPED_TRACE(holder);
        JS::RootedObject object(cx, globalObject(holder));
        JS::RootedValue function(cx);
        JS::RootedValue thisValue(cx);
        ASSERT_TRUE(jsb_read_slot_or_side(cx, object, 0, &function));
        ASSERT_TRUE(jsb_read_slot_or_side(cx, object, 1, &thisValue));
        ASSERT_TRUE(function.isObject() && JS::IsCallable(&function.toObject()));
        JS::RootedObject self(cx, &thisValue.toObject());
        JS::RootedValue name(cx);
        JS_GetProperty(cx, self, "name", &name);
        EXPECT_TRUE(name.isString());
    }
    JS::RootedObject fresh(cx, JS_NewPlainObject(cx));
    JS::RootedValue unset(cx);
    jsb_read_slot_or_side(cx, fresh, 0, &unset);
    EXPECT_TRUE(unset.isUndefined()) << "an object never written reads undefined";
}

} // namespace
