/*
 * Adds hand-written script functions to the scroll view, table view, control, asset manager and
 * manifest classes, and registers the remote image loader. The setters share one pattern: find the
 * native object behind this, check the arguments, make a bridge object around the script object,
 * install it, and store it in the native's user object. That last step matters because the user
 * object is what keeps the bridge alive after the function returns. Table views keep their bridges
 * in a dictionary and controls keep theirs in an array. Registration relies on the class
 * prototypes being set up beforehand.
 */
#include "jsb_cocos2dx_extension_manual.h"

#include "BindingClass.h"
#include "BindingReport.h"
#include "EnumArguments.h"
#include "JSB_ControlButtonTarget.h"
#include "JSB_ScrollViewDelegate.h"
#include "JSB_TableViewDataSource.h"
#include "JSB_TableViewDelegate.h"
#include "RemoteImageLoader.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_extension_auto.h"
#include "cocos2d_specifics.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/RefPtr.h"
#include "extension/AssetsManagerEx.h"
#include "extension/Manifest.h"
#include "js_manual_conversions.h"
#include "FailedCalls.h"

namespace {

constexpr char unitSourcePath[] = "..\\manual\\extension\\jsb_cocos2dx_extension_manual.cpp";

using cocos2d::RefPtr;
using cocos2d::extension::Control;
using cocos2d::extension::ScrollView;
using cocos2d::extension::TableView;

// Separate keys let a table hold both bridges at once, so replacing the data source leaves the
// delegate in place.
constexpr char dataSourceKey[] = "TableViewDataSource";
constexpr char delegateKey[] = "TableViewDelegate";

// The engine object behind this when it is a T, else null after the log
// lines and "Invalid Native Object".
template <class T>
T* extensionNativeOfThis(JSContext* cx, const JS::CallArgs& args, const char* nativeName) {
    JS::RootedObject self(cx);
    T* native = nullptr;
    // A this that cannot be computed and one with no native of type T both leave native null, so a
    // single report below serves both; callers only have to return false.
    if (args.computeThis(cx, &self) && self) {
        JS::RootedValue value(cx, JS::ObjectValue(*self));
        native = nativeOfValue<T>(value);
    }
    if (!native) JSB_REPORT(cx, nativeName, "Invalid Native Object");
    return native;
}

// A delegate, data source or target must be an object.
bool objectArgument(JSContext* cx, JS::HandleValue value, const char* nativeName) {
    if (value.isObject()) return true;
    JSB_REPORT(cx, nativeName, "Error processing arguments");
    return false;
}

// The table's user dictionary; a user object of another kind (set by a
// script) is replaced, never taken for one.
cocos2d::__Dictionary* tableDictionary(TableView* table) {
    if (auto* dictionary = dynamic_cast<cocos2d::__Dictionary*>(table->getUserObject())) return dictionary;
    // create returns an autoreleased dictionary, and setUserObject retains it, so the table
    // becomes its lasting owner.
    cocos2d::__Dictionary* dictionary = cocos2d::__Dictionary::create();
    table->setUserObject(dictionary);
    return dictionary;
}

bool js_cocos2dx_CCScrollView_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* view = extensionNativeOfThis<ScrollView>(cx, args, "js_cocos2dx_CCScrollView_setDelegate");
    if (!view) return false;
    if (argc != 1) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 1);
        return false;
    }
    if (!objectArgument(cx, args[0], "js_cocos2dx_CCScrollView_setDelegate")) return false;
    RefPtr<JSB_ScrollViewDelegate> bridge(new JSB_ScrollViewDelegate(view));
    // new starts with one reference and RefPtr adds its own; releasing the first leaves the RefPtr
    // as sole owner, so each early return frees the bridge.
    bridge->release();
    bridge->setScriptDelegate(cx, &args[0].toObject());
    view->setDelegate(bridge.get());
    // This reference outlives the function and keeps the delegate pointer valid. If an older
    // bridge is let go here, its destructor sees that the view already has a new delegate and
    // leaves it alone.
    view->setUserObject(bridge.get());
    args.rval().setUndefined();
    return true;
}

bool js_cocos2dx_CCTableView_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* table = extensionNativeOfThis<TableView>(cx, args, "js_cocos2dx_CCTableView_setDelegate");
    if (!table) return false;
    if (argc != 1) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", argc, 1);
        return false;
    }
    if (!objectArgument(cx, args[0], "js_cocos2dx_CCTableView_setDelegate")) return false;
    RefPtr<JSB_TableViewDelegate> bridge(new JSB_TableViewDelegate(table));
    bridge->release();
    bridge->setScriptDelegate(cx, &args[0].toObject());
    table->setDelegate(bridge.get());
    // The dictionary's reference keeps the bridge alive once the local RefPtr is gone. An earlier
    // delegate under the same key is let go, and by then the table already points at the new one.
    tableDictionary(table)->setObject(bridge.get(), delegateKey);
    args.rval().setUndefined();
    return true;
}

bool js_cocos2dx_CCTableView_setDataSource(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* table = extensionNativeOfThis<TableView>(cx, args, "js_cocos2dx_CCTableView_setDataSource");
    if (!table) return false;
    if (argc != 1) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    if (!objectArgument(cx, args[0], "js_cocos2dx_CCTableView_setDataSource")) return false;
    RefPtr<JSB_TableViewDataSource> bridge(new JSB_TableViewDataSource(table));
    bridge->release();
    bridge->setScriptDataSource(cx, &args[0].toObject());
    // Installed before the dictionary changes, so an old bridge released by the next line no
    // longer matches the table's data source and does not clear it.
    table->setDataSource(bridge.get());
    tableDictionary(table)->setObject(bridge.get(), dataSourceKey);
    args.rval().setUndefined();
    return true;
}

// "create" and "_init": (data source, size[, container]) make the table's
// data source, initialise the view and load its rows.
bool setUpTable(JSContext* cx, const JS::CallArgs& args, TableView* table, const char* nativeName) {
    if (!objectArgument(cx, args[0], nativeName)) return false;
    // The bridge is made before the remaining arguments are checked. If one of them fails, it is
    // freed on return, and its destructor leaves the table alone because it was never installed.
    RefPtr<JSB_TableViewDataSource> bridge(new JSB_TableViewDataSource(table));
    bridge->release();
    bridge->setScriptDataSource(cx, &args[0].toObject());
    cocos2d::Size size;
    // The outcome is only kept for now, so a bad container is reported ahead of a bad size.
    const bool sized = jsval_to_Size(cx, args[1], &size);
    cocos2d::Node* container = nullptr;
    if (args.length() == 3) {
        // A third argument has to be a node; the view gets a null container only when that
        // argument is left out.
        container = nativeOfValue<cocos2d::Node>(args[2]);
        if (!container) {
            JSB_REPORT(cx, nativeName, "Invalid Native Object");
            return false;
        }
    }
    if (!sized) {
        JSB_REPORT(cx, nativeName, "Error processing arguments");
        return false;
    }
    table->setDataSource(bridge.get());
    // The table starts with a fresh dictionary rather than the one tableDictionary would return,
    // so bridges kept only by an earlier dictionary are let go.
    cocos2d::__Dictionary* dictionary = cocos2d::__Dictionary::create();
    dictionary->setObject(bridge.get(), dataSourceKey);
    table->setUserObject(dictionary);
    table->initWithViewSize(size, container);
    // Reloading asks the data source for its rows and so runs script code. It comes last, when the
    // bridge is installed, kept by the dictionary, and the view has its size.
    table->reloadData();
    return true;
}

bool js_cocos2dx_CCTableView_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2 && argc != 3) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    auto* made = new TableView();
    // The creating reference goes to the autorelease pool, while the RefPtr below holds the table
    // for as long as this function runs, including the script calls made by setUpTable.
    made->autorelease();
    RefPtr<TableView> table(made);
    // The proxy has to exist before setUpTable loads the rows: the data source bridge passes the
    // table's script object to each method, and without one it would answer 0 cells.
    ProxyRecord* record = ensureScriptProxy<TableView>(cx, table.get());
    if (!setUpTable(cx, args, table.get(), "js_cocos2dx_CCTableView_create")) return false;
    args.rval().set(record && record->object ? JS::ObjectValue(*record->object) : JS::NullValue());
    return true;
}

bool js_cocos2dx_CCTableView_init(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* table = extensionNativeOfThis<TableView>(cx, args, "js_cocos2dx_CCTableView_init");
    if (!table) return false;
    if (argc != 2 && argc != 3) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    // Loading the rows calls the script, which could drop the table's other references; this one
    // keeps it until the setup is done.
    RefPtr<TableView> hold(table);
    if (!setUpTable(cx, args, table, "js_cocos2dx_CCTableView_init")) return false;
    args.rval().setUndefined();
    return true;
}

// The three arguments of the target natives: a target object, a function
// and the events (any mask the event type holds); false after the report.
bool controlTargetArguments(JSContext* cx, const JS::CallArgs& args, const char* nativeName,
                            Control::EventType* events) {
    if (args.length() != 3) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", args.length(), 3);
        return false;
    }
    // The events are converted first, so a call with both a bad mask and a bad target gets the
    // report about the event.
    if (!jsb::jsval_to_enum(cx, args[2], events)) {
        JSB_REPORT(cx, nativeName, "Error processing control event");
        return false;
    }
    // Being an object is enough for the target, but the second argument must also be callable. It
    // is checked here, at registration, rather than when the control first fires.
    if (!args[0].isObject() || !args[1].isObject() || !JS::IsCallable(&args[1].toObject())) {
        JSB_REPORT(cx, nativeName, "Error processing arguments");
        return false;
    }
    return true;
}

// The control's target array; a user object of another kind is replaced.
cocos2d::__Array* controlTargets(Control* control) {
    // dynamic_cast gives null for a missing user object as well as for one of another type, so
    // both cases end with a new array.
    if (auto* array = dynamic_cast<cocos2d::__Array*>(control->getUserObject())) return array;
    cocos2d::__Array* array = cocos2d::__Array::create();
    control->setUserObject(array);
    return array;
}

bool js_cocos2dx_CCControl_addTargetWithActionForControlEvents(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr char name[] = "js_cocos2dx_CCControl_addTargetWithActionForControlEvents";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* control = extensionNativeOfThis<Control>(cx, args, name);
    if (!control) return false;
    Control::EventType events{};
    if (!controlTargetArguments(cx, args, name, &events)) return false;
    args.rval().setUndefined();
    JSObject* target = &args[0].toObject();
    JSObject* function = &args[1].toObject();
    // Adding the same registration twice succeeds without a second bridge, so the function still
    // runs once per event. The mask is part of the comparison: the same function added with masks
    // 1 and 3 gets two bridges.
    if (JSB_ControlButtonTarget::find(control, target, function, events)) return true;
    RefPtr<JSB_ControlButtonTarget> bridge(new JSB_ControlButtonTarget(control, events));
    bridge->release();
    bridge->setScript(cx, target, function);
    // The array's reference keeps the bridge alive for as long as the control's user object is
    // that array; the local RefPtr ends with this function.
    controlTargets(control)->addObject(bridge.get());
    // Each bridge uses the same handler, onEvent, so it is the bridge pointer that tells one
    // script target from another inside the control.
    control->addTargetWithActionForControlEvents(
        bridge.get(), static_cast<Control::Handler>(&JSB_ControlButtonTarget::onEvent), events);
    return true;
}

bool js_cocos2dx_CCControl_removeTargetWithActionForControlEvents(JSContext* cx, unsigned argc, JS::Value* vp) {
    constexpr char name[] = "js_cocos2dx_CCControl_removeTargetWithActionForControlEvents";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* control = extensionNativeOfThis<Control>(cx, args, name);
    if (!control) return false;
    Control::EventType events{};
    if (!controlTargetArguments(cx, args, name, &events)) return false;
    args.rval().setUndefined();
    // Has to be the same member function that the add call passed, since the control matches its
    // entries by target and handler.
    const auto handler = static_cast<Control::Handler>(&JSB_ControlButtonTarget::onEvent);
    JSB_ControlButtonTarget* bridge =
        JSB_ControlButtonTarget::find(control, &args[0].toObject(), &args[1].toObject(), events);
    // Once it is out of the registry, a later add of the same target, function and events makes a
    // new bridge instead of being taken for a duplicate. The old one stays in the control's array
    // until that goes.
    if (bridge) bridge->unregister();
    control->removeTargetWithActionForControlEvents(bridge, handler, events);
    return true;
}

// One function to define on a class prototype. The entry points to the prototype's slot instead of
// holding the prototype, so the slot is read at registration time, when the class exists. The
// length is only what script sees as the function's length; the natives check their argument
// counts themselves.
struct ExtensionManualFunction {
    jsb::PrototypeSlot* prototype;
    const char* name;
    JSNative native;
    unsigned length;
};

const ExtensionManualFunction extensionManualFunctions[] = {
    {&js_cocos2dx_extension_AssetsManagerEx_prototype, "retain", jsb::explained<js_cocos2dx_retain>, 0},
    {&js_cocos2dx_extension_AssetsManagerEx_prototype, "release", jsb::explained<js_cocos2dx_release>, 0},
    {&js_cocos2dx_extension_Manifest_prototype, "retain", jsb::explained<js_cocos2dx_retain>, 0},
    {&js_cocos2dx_extension_Manifest_prototype, "release", jsb::explained<js_cocos2dx_release>, 0},
    {&js_cocos2dx_extension_ScrollView_prototype, "setDelegate", jsb::explained<js_cocos2dx_CCScrollView_setDelegate>,
     1},
    {&js_cocos2dx_extension_TableView_prototype, "setDelegate", jsb::explained<js_cocos2dx_CCTableView_setDelegate>, 1},
    {&js_cocos2dx_extension_TableView_prototype, "setDataSource", jsb::explained<js_cocos2dx_CCTableView_setDataSource>,
     1},
    {&js_cocos2dx_extension_TableView_prototype, "_init", jsb::explained<js_cocos2dx_CCTableView_init>, 1},
    {&js_cocos2dx_extension_Control_prototype, "addTargetWithActionForControlEvents",
     jsb::explained<js_cocos2dx_CCControl_addTargetWithActionForControlEvents>, 3},
    {&js_cocos2dx_extension_Control_prototype, "removeTargetWithActionForControlEvents",
     jsb::explained<js_cocos2dx_CCControl_removeTargetWithActionForControlEvents>, 3},
};

} // namespace

void jsb_cocos2dx_extension_manual_registerAll(JSContext* cx, JS::HandleObject global) {
    for (const ExtensionManualFunction& function : extensionManualFunctions) {
        JS::RootedObject prototype(cx, function.prototype->get());
        // A class whose prototype slot is still empty is skipped without an error, so this has to
        // run after the classes have been registered.
        if (!prototype) continue;
        // Permanent without read-only: a script can assign its own function over one of these but
        // cannot delete it.
        JS_DefineFunction(cx, prototype, function.name, function.native, function.length,
                          JSPROP_ENUMERATE | JSPROP_PERMANENT);
    }
    JS::RootedObject cc(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &cc);
    JS::RootedValue tableClass(cx);
    // create is a static function, so it goes on the constructor found at cc.TableView, not on the
    // prototype. If the class is missing there, nothing is defined and registration carries on.
    if (JS_GetProperty(cx, cc, "TableView", &tableClass) && tableClass.isObject()) {
        JS::RootedObject constructor(cx, &tableClass.toObject());
        // Read-only as well as permanent, so scripts can neither replace nor delete it, and it
        // stays out of property enumeration. Two arguments are accepted too, although the length
        // says 3.
        JS_DefineFunction(cx, constructor, "create", jsb::explained<js_cocos2dx_CCTableView_create>, 3,
                          JSPROP_READONLY | JSPROP_PERMANENT);
    }
    JS::RootedObject jsbNamespace(cx);
    // The namespace is ensured before loadRemoteImg is defined on it, so this does not depend on
    // other code having created it first.
    jsb::ensureNamespaceObject(cx, global, "jsb", &jsbNamespace);
    JS_DefineFunction(cx, jsbNamespace, "loadRemoteImg", jsb::explained<js_load_remote_image>, 2,
                      JSPROP_READONLY | JSPROP_PERMANENT);
}
