// The "ccui" namespace as scripts find it: the 30 classes with their
// parents, constructors, "ctor" and function tables, the hand-written
// additions, a restart, and the messages of the rows that differ from a
// plain conversion.
#include "UiHostFixture.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

namespace {

// One class: its parent (a prototype path, or "" for none), whether it has
// "ctor", its static functions and its own prototype functions without
// "ctor" ("name length" each, in table order). The classes whose tables come
// with the other widgets have only "ctor" here.
struct ClassRow {
    const char* name;
    const char* parent;
    bool ctor;
    const char* statics;
    const char* functions;
};

const ClassRow classRows[] = {
    {"Widget", "cc.ProtectedNode", true, "enableDpadNavigation 1, create 0",
     "_init 0, addCCSEventListener 1, addClickEventListener 1, clone 0, dispatchFocusEvent 2, "
     "findNextFocusedWidget 2, getActionTag 0, getBottomBoundary 0, getCallbackName 0, getCallbackType 0, "
     "getCurrentFocusedWidget 0, getCustomSize 0, getLayoutParameter 0, getLayoutSize 0, getLeftBoundary 0, "
     "getPositionPercent 0, getPositionType 0, getRightBoundary 0, getSizePercent 0, getSizeType 0, "
     "getTopBoundary 0, getTouchBeganPosition 0, getTouchEndPosition 0, getTouchMovePosition 0, "
     "getVirtualRenderer 0, getVirtualRendererSize 0, getWorldPosition 0, hitTest 1, "
     "ignoreContentAdaptWithSize 1, interceptTouchEvent 3, isBright 0, isClippingParentContainsPoint 1, "
     "isEnabled 0, isFlippedX 0, isFlippedY 0, isFocusEnabled 0, isFocused 0, isHighlighted 0, "
     "isIgnoreContentAdaptWithSize 0, isLayoutComponentEnabled 0, isPropagateTouchEvents 0, isSwallowTouches 0, "
     "isTouchEnabled 0, isUnifySizeEnabled 0, onFocusChange 2, propagateTouchEvent 3, requestFocus 0, "
     "setActionTag 1, setBright 1, setBrightStyle 1, setCallbackName 1, setCallbackType 1, setEnabled 1, "
     "setFlippedX 1, setFlippedY 1, setFocusEnabled 1, setFocused 1, setHighlighted 1, "
     "setLayoutComponentEnabled 1, setLayoutParameter 1, setPositionPercent 1, setPositionType 1, "
     "setPropagateTouchEvents 1, setSizePercent 1, setSizeType 1, setSwallowTouches 1, setTouchEnabled 1, "
     "setUnifySizeEnabled 1, updateSizeAndPosition 0"},
    {"Layout", "ccui.Widget", true, "", ""},
    {"RelativeBox", "ccui.Layout", true, "", ""},
    {"CheckBox", "ccui.Widget", true, "create 0, createInstance 0",
     "getZoomScale 0, init 5, isSelected 0, loadTextureBackGround 1, loadTextureBackGroundDisabled 1, "
     "loadTextureBackGroundSelected 1, loadTextureFrontCross 1, loadTextureFrontCrossDisabled 1, loadTextures 5, "
     "setSelected 1, setZoomScale 1"},
    {"TextAtlas", "ccui.Widget", true, "", ""},
    {"TextBMFont", "ccui.Widget", true, "", ""},
    {"LoadingBar", "ccui.Widget", true, "", ""},
    {"TextField", "ccui.Widget", true, "", ""},
    {"RichText", "ccui.Widget", true, "", ""},
    {"Scale9Sprite", "cc.Node", true, "", ""},
    {"VBox", "ccui.Layout", true, "create 0", "initWithSize 1"},
    {"RichElement", "", true, "", ""},
    {"RichElementCustomNode", "ccui.RichElement", true, "", ""},
    {"Slider", "ccui.Widget", true, "", ""},
    {"ScrollView", "ccui.Layout", true, "", ""},
    {"ListView", "ccui.ScrollView", true, "", ""},
    {"LayoutComponent", "cc.Component", true, "", ""},
    {"Button", "ccui.Widget", true, "create 0, createInstance 0",
     "getCapInsetsDisabledRenderer 0, getCapInsetsNormalRenderer 0, getCapInsetsPressedRenderer 0, "
     "getNormalTextureSize 0, getTitleColor 0, getTitleFontName 0, getTitleFontSize 0, getTitleRenderer 0, "
     "getTitleText 0, getZoomScale 0, init 1, isScale9Enabled 0, loadTextureDisabled 1, loadTextureNormal 1, "
     "loadTexturePressed 1, loadTextures 2, setCapInsets 1, setCapInsetsDisabledRenderer 1, "
     "setCapInsetsNormalRenderer 1, setCapInsetsPressedRenderer 1, setPressedActionEnabled 1, setScale9Enabled 1, "
     "setTitleColor 1, setTitleFontName 1, setTitleFontSize 1, setTitleText 1, setZoomScale 1"},
    {"LayoutParameter", "", false, "", ""},
    {"LinearLayoutParameter", "ccui.LayoutParameter", false, "", ""},
    {"ImageView", "ccui.Widget", true, "create 0, createInstance 0",
     "_init 1, getCapInsets 0, isScale9Enabled 0, loadTexture 1, setCapInsets 1, setScale9Enabled 1, "
     "setTextureRect 1"},
    {"HBox", "ccui.Layout", true, "create 0", "initWithSize 1"},
    {"RichElementText", "ccui.RichElement", true, "", ""},
    {"PageView", "ccui.Layout", true, "", ""},
    {"Helper", "", false,
     "getSubStringOfUTF8String 3, changeLayoutSystemActiveState 1, seekActionWidgetByActionTag 2, "
     "seekWidgetByName 2, seekWidgetByTag 2, restrictCapInsetRect 2, doLayout 1",
     ""},
    {"EditBox", "ccui.Widget", true, "", ""},
    {"Text", "ccui.Widget", true, "", ""},
    {"RichElementImage", "ccui.RichElement", true, "", ""},
    {"RelativeLayoutParameter", "ccui.LayoutParameter", false, "", ""},
    {"UICCTextField", "cc.TextFieldTTF", false, "", ""},
};

// The hand-written functions, after the generated ones of their prototypes.
struct ManualRow {
    const char* prototype;
    const char* name;
    JSNative native;
    unsigned length;
};

const ManualRow manualRows[] = {
    {"Widget", "addTouchEventListener", js_cocos2dx_UIWidget_addTouchEventListener, 2},
    {"CheckBox", "addEventListener", js_cocos2dx_UICheckBox_addEventListener, 2},
    {"Slider", "addEventListener", js_cocos2dx_UISlider_addEventListener, 2},
    {"TextField", "addEventListener", js_cocos2dx_UITextField_addEventListener, 2},
    {"PageView", "addEventListener", js_cocos2dx_UIPageView_addEventListener, 2},
    {"ScrollView", "addEventListener", js_cocos2dx_UIScrollView_addEventListener, 2},
    {"ListView", "addEventListener", js_cocos2dx_UIListView_addEventListener, 2},
    {"LayoutParameter", "setMargin", js_cocos2dx_LayoutParameter_setMargin, 1},
    {"LayoutParameter", "getMargin", js_cocos2dx_LayoutParameter_getMargin, 0},
    {"EditBox", "setDelegate", js_cocos2dx_CCEditBox_setDelegate, 1},
};

const char* const describeSource =
    "function describe(o) {"
    "  return Object.getOwnPropertyNames(o).filter(function (n) {"
    "    return n !== 'constructor' && typeof Object.getOwnPropertyDescriptor(o, n).value === 'function';"
    "  }).map(function (n) { return n + ' ' + o[n].length; }).join(', ');"
    "}";

class UiRegistration : public UiHostFixture {
protected:
    void SetUp() override {
        UiHostFixture::SetUp();
        eval(describeSource);
    }

    // The functions a class's script table gives it: its own, "ctor" last,
    // then the hand-written ones.
    static std::string expectedPrototype(const ClassRow& row) {
        std::string functions = row.functions;
        auto add = [&functions](const std::string& entry) { functions += (functions.empty() ? "" : ", ") + entry; };
        if (row.ctor) add("ctor 0");
        for (const ManualRow& manual : manualRows) {
            if (std::string(manual.prototype) == row.name) add(std::string(manual.name) + " " + std::to_string(manual.length));
        }
        return functions;
    }

    // Runs a script that must stop without an exception a script could catch.
    bool stopsSilently(const std::string& source) {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::CompileOptions options(cx);
        JS::SourceText<mozilla::Utf8Unit> text;
        if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) return false;
        JS::RootedValue result(cx);
        const bool ran = JS::Evaluate(cx, options, text, &result);
        const bool pending = JS_IsExceptionPending(cx);
        JS_ClearPendingException(cx);
        return !ran && !pending;
    }
};

TEST_F(UiRegistration, EveryClassHasItsParentConstructorAndTables) {
    for (const ClassRow& row : classRows) {
        SCOPED_TRACE(row.name);
        const std::string cls = std::string("ccui.") + row.name;
        const std::string parent = *row.parent ? std::string(row.parent) + ".prototype" : "Object.prototype";
        EXPECT_EQ(eval("Object.getPrototypeOf(" + cls + ".prototype) === " + parent), "true");
        EXPECT_EQ(eval("describe(" + cls + ")"), row.statics);
        EXPECT_EQ(eval("describe(" + cls + ".prototype)"), expectedPrototype(row));
        EXPECT_EQ(eval(cls + ".prototype.__nativeObj"), "true");
        EXPECT_EQ(eval(cls + ".length"), "0");
    }
    EXPECT_EQ(eval("Object.getOwnPropertyNames(ccui).length"), "30");
    EXPECT_EQ(eval("new ccui.ListView().__nativeObj && new ccui.ListView() instanceof ccui.Layout"), "true");
    EXPECT_EQ(eval("typeof ccui.RichElement.create + ' ' + typeof ccui.RichElementText.prototype.ctor"),
              "undefined function");
}

TEST_F(UiRegistration, TheHandWrittenFunctionsAreTheUnitsNatives) {
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    for (const ManualRow& row : manualRows) {
        SCOPED_TRACE(std::string(row.prototype) + "." + row.name);
        JS::RootedValue prototype(cx);
        JS_GetProperty(cx, global, "ccui", &prototype);
        JS::RootedObject ns(cx, &prototype.toObject());
        JS_GetProperty(cx, ns, row.prototype, &prototype);
        JS::RootedObject cls(cx, &prototype.toObject());
        JS_GetProperty(cx, cls, "prototype", &prototype);
        JS::RootedObject object(cx, &prototype.toObject());
        JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> descriptor(cx);
        ASSERT_TRUE(JS_GetOwnPropertyDescriptor(cx, object, row.name, &descriptor));
        ASSERT_TRUE(descriptor.get().isSome());
        EXPECT_TRUE(descriptor.get()->enumerable());
        EXPECT_FALSE(descriptor.get()->configurable());
        JS::RootedObject function(cx, &descriptor.get()->value().toObject());
        EXPECT_TRUE(JS_IsNativeFunction(function, row.native));
    }
    EXPECT_EQ(eval("ccui.LinearLayoutParameter.prototype.getMargin === ccui.LayoutParameter.prototype.getMargin"),
              "true");
    EXPECT_EQ(eval("ccui.ListView.prototype.addEventListener !== ccui.ScrollView.prototype.addEventListener"), "true");
}

TEST_F(UiRegistration, ConstructingHelperStopsTheScriptWithoutAnErrorItCouldCatch) {
    EXPECT_TRUE(stopsSilently("try { new ccui.Helper(); } catch (e) { 'caught'; }"));
    EXPECT_EQ(eval("typeof ccui.Helper.seekWidgetByTag"), "function");
}

TEST_F(UiRegistration, ARestartRegistersTheClassesAgain) {
    eval("var before = ccui.Button.prototype;");
    host->startHost();
    cx = host->getContext();
    eval(describeSource);
    EXPECT_EQ(eval("typeof before"), "undefined");
    EXPECT_EQ(eval("describe(ccui.CheckBox.prototype)"), expectedPrototype(classRows[3]));
    EXPECT_EQ(eval("var b = new ccui.Button(); (b instanceof ccui.Widget) + ' ' + (b.clone() instanceof ccui.Button)"),
              "true true");
    EXPECT_EQ(eval("Object.getPrototypeOf(ccui.Widget.prototype) === cc.ProtectedNode.prototype"), "true");
}

// The rows that differ from a plain conversion, and what they report.
struct MessageCase {
    const char* call;
    const char* message;
};

const MessageCase messageCases[] = {
    {"ccui.Button.create({})", "js_cocos2dx_ui_Button_create : wrong number of arguments"},
    {"ccui.Button.create('a', 'b', 'c', 0, 5)", "js_cocos2dx_ui_Button_create : wrong number of arguments"},
    {"ccui.Button.createInstance(1)", "js_cocos2dx_ui_Button_createInstance : wrong number of arguments"},
    {"new ccui.Button().init('a', 'b', 'c', 0, 5)",
     "js_cocos2dx_ui_Button_init : wrong number of arguments: 5, was expecting 1"},
    {"new ccui.Button().loadTextures('a')",
     "js_cocos2dx_ui_Button_loadTextures : wrong number of arguments: 1, was expecting 2"},
    {"new ccui.Button().setTitleFontSize('abc')", "js_cocos2dx_ui_Button_setTitleFontSize : Error processing arguments"},
    {"new ccui.Button().setCapInsets(5)", "js_cocos2dx_ui_Button_setCapInsets : Error processing arguments"},
    {"ccui.Button.prototype.init.call(new ccui.Layout(), 'a')", "js_cocos2dx_ui_Button_init : Error processing arguments"},
    {"ccui.Button.prototype.setTitleText.call({}, 'a')", "js_cocos2dx_ui_Button_setTitleText : Invalid Native Object"},
    {"ccui.CheckBox.create('a')", "js_cocos2dx_ui_CheckBox_create : wrong number of arguments"},
    {"ccui.CheckBox.create('a', 'b', 'c', 'd')", "js_cocos2dx_ui_CheckBox_create : wrong number of arguments"},
    {"ccui.CheckBox.create('a', 'b', 'x')", "js_cocos2dx_ui_CheckBox_create : wrong number of arguments"},
    {"new ccui.CheckBox().init('a', 'b', 'c', 'd')",
     "js_cocos2dx_ui_CheckBox_init : wrong number of arguments: 4, was expecting 5"},
    {"new ccui.CheckBox().isSelected(1)",
     "js_cocos2dx_ui_CheckBox_isSelected : wrong number of arguments: 1, was expecting 0"},
    {"new ccui.ImageView()._init('a', 0, 1)",
     "js_cocos2dx_ui_ImageView_init : wrong number of arguments: 3, was expecting 1"},
    {"ccui.ImageView.create('a', 'b')", "js_cocos2dx_ui_ImageView_create : wrong number of arguments"},
    {"ccui.HBox.create(5)", "js_cocos2dx_ui_HBox_create : wrong number of arguments"},
    {"ccui.VBox.create({}, 1)", "js_cocos2dx_ui_VBox_create : wrong number of arguments"},
    {"new ccui.Widget()._init(1)", "js_cocos2dx_ui_Widget_init : wrong number of arguments: 1, was expecting 0"},
    {"new ccui.Widget().updateSizeAndPosition(5)",
     "js_cocos2dx_ui_Widget_updateSizeAndPosition : wrong number of arguments"},
    {"new ccui.Widget().updateSizeAndPosition({width: 1, height: 1}, 2)",
     "js_cocos2dx_ui_Widget_updateSizeAndPosition : wrong number of arguments"},
    {"new ccui.Widget().dispatchFocusEvent(1, {})", "Invalid Native Object"},
    {"new ccui.Widget().dispatchFocusEvent(1, new ccui.Widget())",
     "js_cocos2dx_ui_Widget_dispatchFocusEvent : Error processing arguments"},
    {"new ccui.Widget().setLayoutParameter(new ccui.Widget())",
     "js_cocos2dx_ui_Widget_setLayoutParameter : Error processing arguments"},
    {"ccui.Widget.create(1)", "js_cocos2dx_ui_Widget_create : wrong number of arguments"},
    {"ccui.Helper.seekWidgetByTag(null, 1)", "js_cocos2dx_ui_Helper_seekWidgetByTag : Error processing arguments"},
    {"ccui.Helper.seekWidgetByTag({}, 1)", "Invalid Native Object"},
    {"ccui.Helper.doLayout(1, 2)", "js_cocos2dx_ui_Helper_doLayout : wrong number of arguments"},
    {"new ccui.Button().addTouchEventListener()", "Invalid number of arguments"},
    {"new ccui.Button().addTouchEventListener(1, 2, 3)", "Invalid number of arguments"},
    {"ccui.Widget.prototype.addTouchEventListener.call({}, function () {})", "Invalid Native Object"},
    {"ccui.CheckBox.prototype.addEventListener.call(new ccui.Button(), function () {})", "Invalid Native Object"},
    {"new ccui.LinearLayoutParameter().setMargin(1, 2)", "Invalid number of arguments"},
    {"new ccui.LinearLayoutParameter().getMargin(1)", "Invalid number of arguments"},
    {"new ccui.EditBox().setDelegate({}, {})", "wrong number of arguments: 2, was expecting 1"},
    {"new ccui.EditBox().setDelegate(5)", "Error processing arguments"},
    {"new ccui.EditBox().setDelegate(null)", "Error processing arguments"},
};

TEST_F(UiRegistration, TheRowsThatDifferReportAsTheirWrappers) {
    eval("function thrown(f) { try { f(); return 'no exception'; } catch (e) { return e.message; } }");
    for (const MessageCase& c : messageCases) {
        EXPECT_EQ(eval(std::string("thrown(function () { ") + c.call + "; })"), c.message) << c.call;
    }
}

TEST_F(UiRegistration, TheRowsThatDifferDoWhatTheySay) {
    const MessageCase results[] = {
        {"var b = new ccui.Button(); b.setTitleFontSize(20); try { b.setTitleFontSize('abc'); } catch (e) {}"
         " b.setTitleFontSize('18') || b.getTitleFontSize()",
         "18"},
        {"var r = new ccui.Layout(); var b = new ccui.Button(); b.setName('b'); r.addChild(b);"
         "ccui.Helper.seekWidgetByName(r, 'b') === b",
         "true"},
        {"var copy = r.clone(); var found = ccui.Helper.seekWidgetByName(copy, 'b');"
         "(found instanceof ccui.Button) + ' ' + (found !== b)",
         "true true"},
        {"ccui.Helper.seekWidgetByName(r, 'none')", "null"},
        {"ccui.Helper.getSubStringOfUTF8String('h\\u00e9llo', 1, 2)", "\xc3\xa9l"},
        {"JSON.stringify(ccui.Helper.restrictCapInsetRect({x: 8, y: -1, width: 4, height: 3}, "
         "{width: 10, height: 10}))",
         "{\"x\":8,\"y\":0,\"width\":2,\"height\":3}"},
        {"ccui.HBox.create({width: 100, height: 50}).getContentSize().width", "100"},
        {"new ccui.VBox().getLayoutParameter()", "null"},
        {"b.getTitleRenderer() === b.getTitleRenderer() && b.getTitleRenderer() instanceof cc.Label", "true"},
        {"ccui.Button.createInstance() instanceof ccui.Button", "true"},
        {"ccui.ImageView.createInstance() instanceof ccui.ImageView", "true"},
        {"var box = ccui.CheckBox.create(); box.setSelected('false'); box.isSelected()", "true"},
        {"box.setSelected(''); box.isSelected()", "false"},
        {"ccui.Widget.prototype.hasOwnProperty('init') || ccui.ImageView.prototype.hasOwnProperty('init')", "false"},
        {"new ccui.Widget()._init() && new ccui.ImageView()._init('none.png')", "true"},
        {"var w = new ccui.Widget(); w.setLayoutParameter(new ccui.LinearLayoutParameter());"
         "w.getLayoutParameter() instanceof ccui.LinearLayoutParameter",
         "true"},
        {"new ccui.ImageView().getVirtualRenderer() instanceof ccui.Scale9Sprite", "true"},
        {"ccui.CheckBox.create().getVirtualRenderer() instanceof cc.Sprite", "true"},
    };
    for (const MessageCase& c : results) EXPECT_EQ(eval(c.call), c.message) << c.call;
}

} // namespace
