// The hand-written menu natives: the "create" functions of the menu items,
// "_create" of "Menu" and "MenuItemToggle", the row and column layouts of
// "Menu" and "setCallback" of "MenuItem". An item made by a "create" keeps
// its script callback and this value in its script object (slots 0 and 1),
// which the host calls when the engine reports the item activated.
#include "cocos2d_specifics.h"

#include "BindingArguments.h"
#include "BindingReport.h"
#include "JSFunctionWrapper.h"
#include "JSStringHolder.h"
#include "ScriptProxies.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "2d/Menu.h"
#include "2d/MenuItemAtlasFont.h"
#include "2d/MenuItemFont.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"

#include <memory>

namespace {

using namespace cocos2d;

// Slot 0 gets the callback and slot 1 the this value, each unless undefined.
void storeMenuItemCallback(JSContext* cx, JS::HandleObject object, JS::HandleValue callback,
                           JS::HandleValue thisValue) {
    // An undefined value leaves its slot untouched. As the item may already have a script object,
    // whatever that slot held before stays in force.
    if (!callback.isUndefined()) jsb_write_slot_or_side(cx, object, 0, callback);
    if (!thisValue.isUndefined()) jsb_write_slot_or_side(cx, object, 1, thisValue);
}

// The item's script object (the one it has, or a new one of its class),
// holding the callback and this value.
template <class T>
JSObject* menuItemScriptObject(JSContext* cx, T* item, JS::HandleValue callback, JS::HandleValue thisValue) {
    // A null item skips the lookup, so a failed engine create ends as a null object here.
    ProxyRecord* record = item ? ensureScriptProxy<T>(cx, item) : nullptr;
    if (!record || !record->object) return nullptr;
    // Rooted because the raw pointer must stay valid across the slot writes, which take the
    // context and could let the collector run.
    JS::RootedObject object(cx, record->object);
    storeMenuItemCallback(cx, object, callback, thisValue);
    return object;
}

// Ends a "create" call. An item that could not be made, or that got no script object, reaches the
// script as null with the call still succeeding, not as an exception.
template <class T>
bool returnItem(JSContext* cx, const JS::CallArgs& args, T* item, JS::HandleValue callback, JS::HandleValue thisValue) {
    JSObject* object = menuItemScriptObject<T>(cx, item, callback, thisValue);
    args.rval().set(object ? JS::ObjectValue(*object) : JS::NullValue());
    return true;
}

// The engine object of an argument, or null after raising "Invalid Native Object".
template <class T>
T* nativeArgument(JSContext* cx, JS::HandleValue value) {
    T* native = nativeOfValue<T>(value);
    if (!native) jsbRaiseError(cx, "Invalid Native Object");
    return native;
}

// The caller decides whether the argument is there, because args[index] must not be read past the
// count. The handle refers to the call's own argument storage, so it is good only during the call.
JS::HandleValue argumentOrUndefined(const JS::CallArgs& args, unsigned index, bool present) {
    return present ? args[index] : JS::UndefinedHandleValue;
}

// Counterpart of returnItem for objects made without a callback: nothing is stored in the slots,
// and a null engine object becomes null in the script.
template <class T>
bool returnContainer(JSContext* cx, const JS::CallArgs& args, T* container) {
    args.rval().set(container ? nativeToScriptValue<T>(cx, container) : JS::NullValue());
    return true;
}

// The engine items of every argument, in order; false when one has none.
bool itemsOfArguments(JSContext* cx, const JS::CallArgs& args, Vector<MenuItem*>& items) {
    // Stops at the first argument without an engine item, whose error is then already raised.
    // Items gathered so far stay in the vector, so callers must drop it on false. With no
    // arguments the result is true and the vector stays empty.
    for (unsigned i = 0; i < args.length(); ++i) {
        auto* item = nativeArgument<MenuItem>(cx, args[i]);
        if (!item) return false;
        items.pushBack(item);
    }
    return true;
}

// One to three arguments: the item's subject, its callback, its this value.
bool countFromOneToThree(JSContext* cx, unsigned argc) {
    if (argc >= 1 && argc <= 3) return true;
    jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d or %d or %d", argc, 1, 2, 3);
    return false;
}

using Layout = void (Menu::*)(const ValueVector&);

// Shared body of the column and row layouts, which differ only in the Menu method passed as the
// layout. The script gives its numbers as separate arguments, and they are gathered into the one
// vector that method takes.
bool alignItems(JSContext* cx, unsigned argc, JS::Value* vp, Layout layout) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Menu* menu = nativeOfValue<Menu>(args.thisv());
    if (!menu) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    ValueVector counts;
    // Fails only when an argument's conversion threw: that exception goes on.
    if (!jsval_args_to_ValueVector(cx, args.array(), argc, &counts)) return false;
    (menu->*layout)(counts);
    args.rval().setUndefined();
    return true;
}

} // namespace

// The first argument is the callback, and the second is taken as its this value only in a call of
// exactly two.
bool js_cocos2dx_CCMenuItem_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc == 0) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    return returnItem<MenuItem>(cx, args, MenuItem::create(), args[0], argumentOrUndefined(args, 1, argc == 2));
}

// The count is checked before args[0] is read, and the label must resolve to a Node before any
// item is made.
bool js_cocos2dx_CCMenuItemLabel_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countFromOneToThree(cx, argc)) return false;
    auto* label = nativeArgument<Node>(cx, args[0]);
    if (!label) return false;
    return returnItem<MenuItemLabel>(cx, args, MenuItemLabel::create(label), argumentOrUndefined(args, 1, argc >= 2),
                                     argumentOrUndefined(args, 2, argc >= 3));
}

bool js_cocos2dx_CCMenuItemFont_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!countFromOneToThree(cx, argc)) return false;
    const JSStringHolder text(args[0], cx);
    return returnItem<MenuItemFont>(cx, args, MenuItemFont::create(text.utf8()), argumentOrUndefined(args, 1, argc >= 2),
                                    argumentOrUndefined(args, 2, argc >= 3));
}

// Five arguments are required: text, character map file, item width, item height and start
// character. A sixth is the callback, and a seventh its this value.
bool js_cocos2dx_CCMenuItemAtlasFont_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 5) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    const JSStringHolder text(args[0], cx);
    const JSStringHolder charMapFile(args[1], cx);
    int32_t itemWidth = 0, itemHeight = 0, startChar = 0;
    // Conversion stops at the first argument that fails, and no item is made.
    if (!jsval_to_int32_t(cx, args[2], &itemWidth) || !jsval_to_int32_t(cx, args[3], &itemHeight) ||
        !jsval_to_int32_t(cx, args[4], &startChar)) {
        JSB_REPORT(cx, "js_cocos2dx_CCMenuItemAtlasFont_create", "Error processing arguments");
        return false;
    }
    // The start character arrives as a number and only its low byte is kept: 46 gives '.', and so
    // does 302, which is 256 + 46.
    MenuItemAtlasFont* item = MenuItemAtlasFont::create(text.utf8(), charMapFile.utf8(), itemWidth, itemHeight,
                                                        static_cast<char>(startChar));
    return returnItem<MenuItemAtlasFont>(cx, args, item, argumentOrUndefined(args, 5, argc >= 6),
                                         argumentOrUndefined(args, 6, argc == 7));
}

// Takes the normal and selected nodes, then optionally a disabled node, a callback and its this
// value. The disabled node may be left out, which moves the last two one place forward.
bool js_cocos2dx_CCMenuItemSprite_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 2 || argc > 5) {
        jsbRaiseError(cx, "Invalid number of arguments. Expecting: 2 <= args <= 5");
        return false;
    }
    auto* normal = nativeArgument<Node>(cx, args[0]);
    // The second node is looked up only when the first was found, so a single error is raised even
    // if both are bad.
    auto* selected = normal ? nativeArgument<Node>(cx, args[1]) : nullptr;
    if (!selected) return false;
    // The type of the third argument picks the form: a function is the callback, and anything else
    // must resolve to a Node or the call fails.
    const bool thirdIsCallback = argc >= 3 && JS_TypeOfValue(cx, args[2]) == JSTYPE_FUNCTION;
    Node* disabled = nullptr;
    if (argc >= 3 && !thirdIsCallback && !(disabled = nativeArgument<Node>(cx, args[2]))) return false;
    // With (normal, selected, function, self) this is 2: the callback is args[2], and self is
    // args[3] since 4 == 2 + 2. With (normal, selected, disabled, function, self) it is 3, giving
    // args[3] and args[4]. With two nodes alone it is 3, past the count, so both stay undefined.
    const unsigned callbackAt = thirdIsCallback ? 2 : 3;
    return returnItem<MenuItemSprite>(cx, args, MenuItemSprite::create(normal, selected, disabled),
                                      argumentOrUndefined(args, callbackAt, argc > callbackAt),
                                      argumentOrUndefined(args, callbackAt + 1, argc == callbackAt + 2));
}

bool js_cocos2dx_CCMenuItemToggle_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc == 0) {
        jsbRaiseError(cx, "wrong number of arguments");
        return false;
    }
    MenuItemToggle* toggle = MenuItemToggle::create();
    Vector<MenuItem*> items;
    if (!itemsOfArguments(cx, args, items)) return false;
    // Every argument has been resolved by now, so a bad one ends the call before any item is
    // attached to the toggle.
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    return returnContainer<MenuItemToggle>(cx, args, toggle);
}

// Unlike the toggle, a menu may be made from no arguments: the empty list passes and a plain menu
// is created.
bool js_cocos2dx_CCMenu_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Vector<MenuItem*> items;
    if (!itemsOfArguments(cx, args, items)) return false;
    return returnContainer<Menu>(cx, args, argc == 0 ? Menu::create() : Menu::createWithArray(items));
}

bool js_cocos2dx_CCMenu_alignItemsInColumns(JSContext* cx, unsigned argc, JS::Value* vp) {
    return alignItems(cx, argc, vp, &Menu::alignItemsInColumnsWithArray);
}

bool js_cocos2dx_CCMenu_alignItemsInRows(JSContext* cx, unsigned argc, JS::Value* vp) {
    return alignItems(cx, argc, vp, &Menu::alignItemsInRowsWithArray);
}

// Here the callback lives in the engine item's own function object, not in the script object's
// slots that the "create" functions fill.
bool js_cocos2dx_MenuItem_setCallback(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* item = nativeOfValue<MenuItem>(args.thisv());
    if (!item) {
        JSB_REPORT(cx, "js_cocos2dx_MenuItem_setCallback", "js_cocos2dx_MenuItem_setCallback : Invalid Native Object");
        return false;
    }
    if (argc != 1 && argc != 2) {
        jsbRaiseError(cx, "js_cocos2dx_MenuItem_setCallback : wrong number of arguments: %d, was expecting %d", argc, 1);
        return false;
    }
    args.rval().setUndefined();
    // Anything but a function, null for example, removes the item's callback, and the call still
    // succeeds.
    if (JS_TypeOfValue(cx, args[0]) != JSTYPE_FUNCTION) {
        item->setCallback(nullptr);
        return true;
    }
    // Without an object as second argument, the callback runs with the menu item's own script
    // object as this.
    JSObject* thisObject = argc == 2 && args[1].isObject() ? &args[1].toObject() : &args.thisv().toObject();
    // Shared ownership lets the lambda be copied as a std::function requires: the copies use one
    // wrapper, which is freed with the last of them.
    auto holder = std::make_shared<JSFunctionWrapper>(cx, thisObject, args[0]);
    item->setCallback([holder](Ref* sender) { jsb::callScriptCallback<void, Ref*>(*holder, sender); });
    return true;
}
