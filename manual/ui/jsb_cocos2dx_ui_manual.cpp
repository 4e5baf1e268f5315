/*
 * Implements script functions for widget listeners, layout margins and edit box delegates, and
 * defines them on the widget prototypes. Each native first resolves this to an engine object, then
 * checks its argument count, converts the values and calls the engine. The listener setters share
 * one template, which a macro instantiates for each widget kind; two arguments lead to a wrapper
 * kept in the callbacks component, one to a converted std::function. Registration walks a table at
 * the end and needs the prototypes to exist by then.
 */
#include "jsb_cocos2dx_ui_manual.h"

#include "BindingArguments.h"
#include "BindingReport.h"
#include "CallbacksComponent.h"
#include "JSB_EditBoxDelegate.h"
#include "JSStudioEventListenerWrapper.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_ui_auto.h"

#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/LayoutParameter.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/TextField.h"
#include "ui/Widget.h"
#include "FailedCalls.h"

#include <js/Conversions.h>

namespace {

// Given with the line number to error reports and to the conversion of callbacks, as the place
// they speak of.
constexpr char unitSourcePath[] = "..\\manual\\ui\\jsb_cocos2dx_ui_manual.cpp";

using cocos2d::Ref;
using cocos2d::RefPtr;
namespace ui = cocos2d::ui;

// The engine object of the computed this value when it is a T, else null
// after the log lines and "Invalid Native Object".
template <class T>
T* nativeOfThis(JSContext* cx, const JS::CallArgs& args, const char* nativeName, JS::MutableHandleObject self) {
    // Stays null both when this cannot be computed and when it is an object of another kind, so
    // both end in the same report. The caller's rooted `self` is filled on the way, as the
    // callback conversion needs it later.
    T* native = nullptr;
    if (args.computeThis(cx, self) && self) {
        JS::RootedValue value(cx, JS::ObjectValue(*self));
        native = nativeOfValue<T>(value);
    }
    if (!native) jsbReportError(cx, unitSourcePath, __LINE__, nativeName, "Invalid Native Object");
    return native;
}

// The older style: a wrapper holding the function and its this value,
// kept in the widget's callbacks component under the kind's key and handed
// to the widget as the target of its listener.
template <class W, void (W::*TargetStyle)(Ref*, ui::SEL_WidgetEvent)>
void setTargetListener(W* widget, const JS::CallArgs& args, const char* key) {
    // Autorelease balances the new, and the wrapper stays alive for the rest of this function.
    // What keeps it afterwards is the component's dictionary, under the key. A second listener set
    // with the same key takes the place of the first there, while listeners under different keys
    // live side by side.
    auto* wrapper = new JSStudioEventListenerWrapper();
    wrapper->autorelease();
    if (CallbacksComponent* component = CallbacksComponent::of(widget)) component->setCallback(wrapper, key);
    wrapper->setCallbackFunc(args[0]);
    wrapper->setCallbackThis(args[1]);
    (widget->*TargetStyle)(wrapper, static_cast<ui::SEL_WidgetEvent>(&JSStudioEventListenerWrapper::forwardEvent));
}

// The listener setter of one widget kind: its event type, its two engine
// members and the key of its older-style listeners.
template <class W, class EventType, void (W::*FunctionStyle)(const std::function<void(Ref*, EventType)>&),
          void (W::*TargetStyle)(Ref*, ui::SEL_WidgetEvent)>
bool setListener(JSContext* cx, unsigned argc, JS::Value* vp, const char* nativeName, const char* key) {
    // The number of arguments alone chooses the style: (function, target) goes to the engine's
    // target member and (function) to its std::function member, while none or three raise an
    // error. A second argument of undefined still counts, so it selects the target style.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    W* widget = nativeOfThis<W>(cx, args, nativeName, &self);
    if (!widget) return false;
    // Holds a reference until return, so the widget outlives the work below even if that drops the
    // last other one.
    const RefPtr<W> held(widget);
    if (argc == 2) {
        setTargetListener<W, TargetStyle>(widget, args, key);
    } else if (argc == 1) {
        using Callback = std::function<void(Ref*, EventType)>;
        const jsb::WrapperSite site{nativeName, unitSourcePath, __LINE__};
        // Carries the script object of the widget along with the callback, besides the context and
        // the place to name in errors.
        const jsb::CallContext call{cx, self, site};
        Callback callback;
        jsb::ArgumentFor<Callback>::convert(call, args[0], callback);
        (widget->*FunctionStyle)(callback);
    } else {
        jsbRaiseError(cx, "Invalid number of arguments");
        return false;
    }
    args.rval().setUndefined();
    return true;
}

// Follows script's own rules: "12" gives 12 and undefined gives NaN, both successes. A symbol, or
// an object whose valueOf throws, gives false with the exception pending. Converting an object can
// run script.
bool readNumber(JSContext* cx, JS::HandleValue value, double* out) { return JS::ToNumber(cx, value, out); }

bool marginFromObject(JSContext* cx, JS::HandleValue value, ui::Margin* margin) {
    if (!value.isObject()) return false;
    JS::RootedObject object(cx, &value.toObject());
    // The two arrays run in parallel: entry i of `names` is read into entry i of `fields`, so a
    // change of order must be made in both.
    float* fields[] = {&margin->left, &margin->top, &margin->right, &margin->bottom};
    const char* names[] = {"left", "top", "right", "bottom"};
    for (size_t i = 0; i < 4; ++i) {
        JS::RootedValue field(cx);
        double number = 0;
        // Reading a property can run a getter, which may throw. A failure at "right" leaves left
        // and top already written, so the caller must use the margin only after true.
        if (!JS_GetProperty(cx, object, names[i], &field) || !readNumber(cx, field, &number)) return false;
        *fields[i] = static_cast<float>(number);
    }
    return true;
}

// Needs four arguments to be present, which the caller has checked. They are taken as left, top,
// right, bottom: (1, 2, 3, 4) makes the top 2 and the bottom 4.
bool marginFromNumbers(JSContext* cx, const JS::CallArgs& args, ui::Margin* margin) {
    float* fields[] = {&margin->left, &margin->top, &margin->right, &margin->bottom};
    bool ok = true;
    for (unsigned i = 0; i < 4; ++i) {
        double number = 0;
        // Once one value fails, `ok` stops the later conversions, since no more script should run
        // while an exception is pending. If the second of four fails, the third and fourth are
        // never converted.
        if (ok && readNumber(cx, args[i], &number)) {
            *fields[i] = static_cast<float>(number);
        } else {
            ok = false;
        }
    }
    return ok;
}

} // namespace

// Defines one native for each use. A JSNative takes no extra data, so the widget kind and its two
// engine members are fixed as template arguments, and the native's own name, turned into text,
// goes along for error reports.
#define JSB_UI_LISTENER(native, W, EventType, functionStyle, targetStyle, key)                                   \
    bool native(JSContext* cx, unsigned argc, JS::Value* vp) {                                                    \
        return setListener<W, EventType, &W::functionStyle, &W::targetStyle>(cx, argc, vp, #native, key);        \
    }

// Both styles have the same member name here; the types of the template parameters pick the right
// overload for each.
JSB_UI_LISTENER(js_cocos2dx_UIWidget_addTouchEventListener, ui::Widget, ui::TouchEventType, addTouchEventListener,
                addTouchEventListener, "widgetTouchEvent")
JSB_UI_LISTENER(js_cocos2dx_UICheckBox_addEventListener, ui::CheckBox, ui::CheckBoxEventType, addEventListener,
                addEventListenerCheckBox, "checkBoxEventListener")
JSB_UI_LISTENER(js_cocos2dx_UISlider_addEventListener, ui::Slider, ui::SliderEventType, addEventListener,
                addEventListenerSlider, "sliderEventListener")
JSB_UI_LISTENER(js_cocos2dx_UITextField_addEventListener, ui::TextField, ui::TextFieldEventType, addEventListener,
                addEventListenerTextField, "textfieldEventListener")
JSB_UI_LISTENER(js_cocos2dx_UIPageView_addEventListener, ui::PageView, ui::PageViewEventType, addEventListener,
                addEventListenerPageView, "pageViewEventListener")
JSB_UI_LISTENER(js_cocos2dx_UIScrollView_addEventListener, ui::ScrollView, ui::ScrollViewEventType, addEventListener,
                addEventListenerScrollView, "scrollViewEventListener")
JSB_UI_LISTENER(js_cocos2dx_UIListView_addEventListener, ui::ListView, ui::ListViewEventType, addEventListener,
                addEventListenerListView, "listViewEventListener")

bool js_cocos2dx_LayoutParameter_getMargin(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    auto* parameter = nativeOfThis<ui::LayoutParameter>(cx, args, "js_cocos2dx_LayoutParameter_getMargin", &self);
    if (!parameter) return false;
    if (argc != 0) {
        jsbRaiseError(cx, "Invalid number of arguments");
        return false;
    }
    // A fresh object filled with copies, so changing a field in script does not move the widget;
    // the object has to be handed to setMargin for that.
    JS::RootedObject object(cx, JS_NewPlainObject(cx));
    if (!object) return false;
    const ui::Margin& margin = parameter->getMargin();
    const std::pair<const char*, float> fields[] = {
        {"left", margin.left}, {"top", margin.top}, {"right", margin.right}, {"bottom", margin.bottom}};
    for (const auto& field : fields) {
        // Permanent fields cannot be deleted, but they stay writable, so script may edit the
        // object and pass it back.
        if (!JS_DefineProperty(cx, object, field.first, static_cast<double>(field.second),
                               JSPROP_ENUMERATE | JSPROP_PERMANENT)) {
            return false;
        }
    }
    args.rval().setObject(*object);
    return true;
}

// Both forms take their numbers through the number conversion; a value
// that does not convert fails the call without a message of its own.
bool js_cocos2dx_LayoutParameter_setMargin(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    auto* parameter = nativeOfThis<ui::LayoutParameter>(cx, args, "js_cocos2dx_LayoutParameter_setMargin", &self);
    if (!parameter) return false;
    ui::Margin margin;
    // Must come before the values are read, because both readers index the arguments without
    // checking how many there are.
    if (argc != 1 && argc != 4) {
        jsbRaiseError(cx, "Invalid number of arguments");
        return false;
    }
    const bool read = argc == 1 ? marginFromObject(cx, args[0], &margin) : marginFromNumbers(cx, args, &margin);
    if (!read) {
        JSB_REPORT(cx, "js_cocos2dx_LayoutParameter_setMargin",
                   "js_cocos2dx_LayoutParameter_setMargin : Error processing arguments: a margin object or four "
                   "numbers");
        return false;
    }
    // Reached only when all four sides were read, so a failed call leaves the parameter's old
    // margin whole.
    parameter->setMargin(margin);
    args.rval().setUndefined();
    return true;
}

// The new delegate becomes the edit box's user object, which releases (and
// so takes off) the one set before.
bool js_cocos2dx_CCEditBox_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    auto* editBox = nativeOfThis<ui::EditBox>(cx, args, "js_cocos2dx_CCEditBox_setDelegate", &self);
    if (!editBox) return false;
    if (argc != 1) {
        jsbRaiseError(cx, "wrong number of arguments: %d, was expecting %d", static_cast<int>(argc), 1);
        return false;
    }
    // Null is no object either, so this function cannot be used to take a delegate off.
    if (!args[0].isObject()) {
        JSB_REPORT(cx, "js_cocos2dx_CCEditBox_setDelegate", "Error processing arguments");
        return false;
    }
    JS::RootedObject object(cx, &args[0].toObject());
    // Starts with one reference, owned here. The user object adds a second and the release below
    // drops the first, so the box ends up as the only owner. setDelegate keeps a plain pointer,
    // which is why the user object is needed as well.
    auto* delegate = new JSB_EditBoxDelegate();
    delegate->setScriptDelegate(object);
    editBox->setUserObject(delegate);
    editBox->setDelegate(delegate);
    delegate->release();
    args.rval().setUndefined();
    return true;
}

namespace {

// Points at the prototype's slot and not at the prototype, because the table is constant while the
// slots are filled at run time.
struct ManualFunction {
    jsb::PrototypeSlot* prototype;
    const char* name;
    JSNative native;
    unsigned length;
};

// The last number is the function's `length` as script sees it and limits nothing: setMargin says
// 1 yet also takes four arguments.
const ManualFunction manualFunctions[] = {
    {&js_cocos2dx_ui_Widget_prototype, "addTouchEventListener",
     jsb::explained<js_cocos2dx_UIWidget_addTouchEventListener>, 2},
    {&js_cocos2dx_ui_CheckBox_prototype, "addEventListener", jsb::explained<js_cocos2dx_UICheckBox_addEventListener>,
     2},
    {&js_cocos2dx_ui_Slider_prototype, "addEventListener", jsb::explained<js_cocos2dx_UISlider_addEventListener>, 2},
    {&js_cocos2dx_ui_TextField_prototype, "addEventListener", jsb::explained<js_cocos2dx_UITextField_addEventListener>,
     2},
    {&js_cocos2dx_ui_PageView_prototype, "addEventListener", jsb::explained<js_cocos2dx_UIPageView_addEventListener>,
     2},
    {&js_cocos2dx_ui_ScrollView_prototype, "addEventListener",
     jsb::explained<js_cocos2dx_UIScrollView_addEventListener>, 2},
    {&js_cocos2dx_ui_ListView_prototype, "addEventListener", jsb::explained<js_cocos2dx_UIListView_addEventListener>,
     2},
    {&js_cocos2dx_ui_LayoutParameter_prototype, "setMargin", jsb::explained<js_cocos2dx_LayoutParameter_setMargin>, 1},
    {&js_cocos2dx_ui_LayoutParameter_prototype, "getMargin", jsb::explained<js_cocos2dx_LayoutParameter_getMargin>, 0},
    {&js_cocos2dx_ui_EditBox_prototype, "setDelegate", jsb::explained<js_cocos2dx_CCEditBox_setDelegate>, 1},
};

} // namespace

// Has to run after the prototypes are made, as it reads each slot once.
void jsb_cocos2dx_ui_manual_registerAll(JSContext* cx, JS::HandleObject) {
    for (const ManualFunction& function : manualFunctions) {
        JS::RootedObject prototype(cx, function.prototype->get());
        // A class without a prototype is passed over, and the rest are still defined.
        if (!prototype) continue;
        JS_DefineFunction(cx, prototype, function.name, function.native, function.length,
                          JSPROP_ENUMERATE | JSPROP_PERMANENT);
    }
}
