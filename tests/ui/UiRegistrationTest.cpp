// The "ccui" namespace as scripts find it: the 30 classes with their
// parents, constructors, "ctor" and function tables, the hand-written
// additions, a restart, and the messages of the rows that differ from a
// plain conversion.
#include "UiHostFixture.h"

#include "FailedCalls.h"

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

namespace {

// One class: its parent (a prototype path, or "" for none), whether it has
// "ctor", its static functions and its own prototype functions without
// "ctor" ("name length" each, in table order). The classes whose tables come
// with the other widgets have only "ctor" here.
struct ClassRow {
    // The class's property name under ccui. It is also the key that expectedPrototype compares
    // with ManualRow::prototype, so the same spelling has to be used in both tables.
    const char* name;
    // A full script path without ".prototype", such as "cc.ProtectedNode" or "ccui.Widget". It
    // names the direct parent only, so ListView says ccui.ScrollView although Layout and Widget
    // are further up its chain. An empty string means the prototype hangs directly off
    // Object.prototype.
    const char* parent;
    // True when the prototype has its own "ctor" of length 0. It is kept out of the functions
    // string because its place is fixed: after the generated functions and before the hand-written
    // ones. An inherited "ctor" does not count, since only own properties are listed.
    bool ctor;
    // Functions on the constructor itself, compared as one string, so the names, the lengths, the
    // order and the ", " separators all have to match. An empty string states that there are none,
    // as for RichElement, which has no create.
    const char* statics;
    // Generated functions that are own properties of the prototype. Inherited ones are left out:
    // Button does not list clone although a button can call it through Widget. A function that a
    // subclass registers again is listed in both rows, as getLayoutType is not but isFlippedX in
    // Widget and Scale9Sprite shows for unrelated classes.
    const char* functions;
};

// Row order matters in one place: the restart test takes classRows[3] and expects it to be
// CheckBox, so a row inserted before it changes what that test compares. A new class also needs
// the count of 30 raised in EveryClassHasItsParentConstructorAndTables, because the loop there
// visits only the classes that have a row.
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
    {"Layout", "ccui.Widget", true, "create 0, createInstance 0",
     "forceDoLayout 0, requestDoLayout 0, getLayoutType 0, setLayoutType 1, getBackGroundColorType 0, "
     "setBackGroundColorType 1, getBackGroundColor 0, setBackGroundColor 1, getBackGroundStartColor 0, "
     "getBackGroundEndColor 0, getBackGroundColorOpacity 0, setBackGroundColorOpacity 1, "
     "getBackGroundColorVector 0, setBackGroundColorVector 1, setBackGroundImage 1, removeBackGroundImage 0, "
     "getBackGroundImageCapInsets 0, setBackGroundImageCapInsets 1, getBackGroundImageColor 0, "
     "setBackGroundImageColor 1, getBackGroundImageOpacity 0, setBackGroundImageOpacity 1, "
     "getBackGroundImageTextureSize 0, isBackGroundImageScale9Enabled 0, setBackGroundImageScale9Enabled 1, "
     "isClippingEnabled 0, setClippingEnabled 1, getClippingType 0, setClippingType 1, isLoopFocus 0, "
     "setLoopFocus 1, isPassFocusToChild 0, setPassFocusToChild 1"},
    {"RelativeBox", "ccui.Layout", true, "create 0", "initWithSize 1"},
    {"CheckBox", "ccui.Widget", true, "create 0, createInstance 0",
     "getZoomScale 0, init 5, isSelected 0, loadTextureBackGround 1, loadTextureBackGroundDisabled 1, "
     "loadTextureBackGroundSelected 1, loadTextureFrontCross 1, loadTextureFrontCrossDisabled 1, loadTextures 5, "
     "setSelected 1, setZoomScale 1"},
    {"TextAtlas", "ccui.Widget", true, "create 0, createInstance 0",
     "getStringLength 0, getString 0, setString 1, setProperty 5, adaptRenderers 0"},
    {"TextBMFont", "ccui.Widget", true, "create 0, createInstance 0",
     "setFntFile 1, getStringLength 0, setString 1, getString 0"},
    {"LoadingBar", "ccui.Widget", true, "create 0, createInstance 0",
     "loadTexture 1, setDirection 1, getDirection 0, setPercent 1, getPercent 0, setScale9Enabled 1, "
     "isScale9Enabled 0, setCapInsets 1, getCapInsets 0"},
    {"TextField", "ccui.Widget", true, "create 0, createInstance 0",
     "setAttachWithIME 1, getFontSize 0, getString 0, setPasswordStyleText 1, getDeleteBackward 0, "
     "getPlaceHolder 0, getAttachWithIME 0, setFontName 1, getInsertText 0, setInsertText 1, setString 1, "
     "getDetachWithIME 0, setTextVerticalAlignment 1, didNotSelectSelf 0, getFontName 0, setTextAreaSize 1, "
     "attachWithIME 0, getStringLength 0, getAutoRenderSize 0, setPasswordEnabled 1, getPlaceHolderColor 0, "
     "getPasswordStyleText 0, setMaxLengthEnabled 1, isPasswordEnabled 0, setDeleteBackward 1, setFontSize 1, "
     "setPlaceHolder 1, setPlaceHolderColor 1, setTextHorizontalAlignment 1, setTextColor 1, getMaxLength 0, "
     "isMaxLengthEnabled 0, setDetachWithIME 1, setTouchAreaEnabled 1, setMaxLength 1, setTouchSize 1, "
     "getTouchSize 0"},
    {"RichText", "ccui.Widget", true, "create 0",
     "pushBackElement 1, insertElement 2, removeElement 1, setVerticalSpace 1, formatText 0"},
    {"Scale9Sprite", "cc.Node", true, "create 0, createWithSpriteFrameName 1, createWithSpriteFrame 1",
     "disableCascadeColor 0, updateWithSprite 4, isFlippedX 0, setScale9Enabled 1, setFlippedY 1, setFlippedX 1, "
     "resizableSpriteWithCapInsets 1, disableCascadeOpacity 0, setState 1, setInsetBottom 1, "
     "initWithSpriteFrameName 1, getSprite 0, setInsetTop 1, init 3, setPreferredSize 1, setSpriteFrame 1, "
     "getBlendFunc 0, getInsetBottom 0, getCapInsets 0, isScale9Enabled 0, getInsetRight 0, getOriginalSize 0, "
     "initWithFile 1, setBlendFunc 1, getInsetTop 0, setInsetLeft 1, initWithSpriteFrame 1, getPreferredSize 0, "
     "setCapInsets 1, isFlippedY 0, getInsetLeft 0, setInsetRight 1"},
    {"VBox", "ccui.Layout", true, "create 0", "initWithSize 1"},
    {"RichElement", "", true, "", "init 3"},
    {"RichElementCustomNode", "ccui.RichElement", true, "create 4", "init 4"},
    {"Slider", "ccui.Widget", true, "create 0, createInstance 0",
     "setPercent 1, loadSlidBallTextureDisabled 1, loadSlidBallTextureNormal 1, loadBarTexture 1, "
     "loadProgressBarTexture 1, loadSlidBallTextures 1, setCapInsetProgressBarRebderer 1, "
     "setCapInsetsBarRenderer 1, getCapInsetsProgressBarRebderer 0, setScale9Enabled 1, setZoomScale 1, "
     "setCapInsets 1, getZoomScale 0, loadSlidBallTexturePressed 1, isScale9Enabled 0, getCapInsetsBarRenderer 0, "
     "getPercent 0"},
    {"ScrollView", "ccui.Layout", true, "create 0, createInstance 0",
     "scrollToTop 2, scrollToPercentHorizontal 3, isInertiaScrollEnabled 0, scrollToPercentBothDirection 3, "
     "getDirection 0, scrollToBottomLeft 2, getInnerContainer 0, jumpToBottom 0, setDirection 1, "
     "scrollToTopLeft 2, jumpToTopRight 0, jumpToBottomLeft 0, setInnerContainerSize 1, "
     "getInnerContainerSize 0, isBounceEnabled 0, jumpToPercentVertical 1, setInertiaScrollEnabled 1, "
     "jumpToTopLeft 0, jumpToPercentHorizontal 1, jumpToBottomRight 0, setBounceEnabled 1, jumpToTop 0, "
     "scrollToLeft 2, jumpToPercentBothDirection 1, scrollToPercentVertical 3, scrollToBottom 2, "
     "scrollToBottomRight 2, jumpToLeft 0, scrollToRight 2, jumpToRight 0, scrollToTopRight 2"},
    {"ListView", "ccui.ScrollView", true, "create 0, createInstance 0",
     "pushBackDefaultItem 0, insertDefaultItem 1, pushBackCustomItem 1, insertCustomItem 2, removeItem 1, "
     "removeLastItem 0, removeAllItems 0, getItem 1, getItems 0, getIndex 1, getCurSelectedIndex 0, "
     "setItemModel 1, setGravity 1, setItemsMargin 1, getItemsMargin 0, refreshView 0, requestRefreshView 0, "
     "doLayout 0"},
    {"LayoutComponent", "cc.Component", true, "create 0, bindLayoutComponent 1",
     "getBottomMargin 0, setBottomMargin 1, getLeftMargin 0, setLeftMargin 1, getRightMargin 0, "
     "setRightMargin 1, getTopMargin 0, setTopMargin 1, getPercentWidth 0, setPercentWidth 1, "
     "getPercentHeight 0, setPercentHeight 1, getPositionPercentX 0, setPositionPercentX 1, "
     "getPositionPercentY 0, setPositionPercentY 1, getSizeWidth 0, setSizeWidth 1, getSizeHeight 0, "
     "setSizeHeight 1, isPercentWidthEnabled 0, setPercentWidthEnabled 1, isPercentHeightEnabled 0, "
     "setPercentHeightEnabled 1, isPositionPercentXEnabled 0, setPositionPercentXEnabled 1, "
     "isPositionPercentYEnabled 0, setPositionPercentYEnabled 1, isStretchWidthEnabled 0, "
     "setStretchWidthEnabled 1, isStretchHeightEnabled 0, setStretchHeightEnabled 1, "
     "getUsingPercentContentSize 0, setUsingPercentContentSize 1, setActiveEnabled 1, setPercentOnlyEnabled 1, "
     "getHorizontalEdge 0, setHorizontalEdge 1, getVerticalEdge 0, setVerticalEdge 1, getAnchorPosition 0, "
     "setAnchorPosition 1, getPosition 0, setPosition 1, getPercentContentSize 0, setPercentContentSize 1, "
     "getSize 0, setSize 1, refreshLayout 0"},
    {"Button", "ccui.Widget", true, "create 0, createInstance 0",
     "getCapInsetsDisabledRenderer 0, getCapInsetsNormalRenderer 0, getCapInsetsPressedRenderer 0, "
     "getNormalTextureSize 0, getTitleColor 0, getTitleFontName 0, getTitleFontSize 0, getTitleRenderer 0, "
     "getTitleText 0, getZoomScale 0, init 1, isScale9Enabled 0, loadTextureDisabled 1, loadTextureNormal 1, "
     "loadTexturePressed 1, loadTextures 2, setCapInsets 1, setCapInsetsDisabledRenderer 1, "
     "setCapInsetsNormalRenderer 1, setCapInsetsPressedRenderer 1, setPressedActionEnabled 1, setScale9Enabled 1, "
     "setTitleColor 1, setTitleFontName 1, setTitleFontSize 1, setTitleText 1, setZoomScale 1"},
    {"LayoutParameter", "", false, "create 0", "clone 0, createCloneInstance 0, copyProperties 1, getLayoutType 0"},
    {"LinearLayoutParameter", "ccui.LayoutParameter", false, "create 0", "getGravity 0, setGravity 1"},
    {"ImageView", "ccui.Widget", true, "create 0, createInstance 0",
     "_init 1, getCapInsets 0, isScale9Enabled 0, loadTexture 1, setCapInsets 1, setScale9Enabled 1, "
     "setTextureRect 1"},
    {"HBox", "ccui.Layout", true, "create 0", "initWithSize 1"},
    {"RichElementText", "ccui.RichElement", true, "create 6", "init 6"},
    {"PageView", "ccui.Layout", true, "create 0, createInstance 0",
     "addPage 1, insertPage 2, addWidgetToPage 3, removePage 1, removePageAtIndex 1, removeAllPages 0, "
     "getPage 1, getPages 0, getCurPageIndex 0, scrollToPage 1, setCustomScrollThreshold 1, "
     "getCustomScrollThreshold 0, setUsingCustomScrollThreshold 1, isUsingCustomScrollThreshold 0"},
    {"Helper", "", false,
     "getSubStringOfUTF8String 3, changeLayoutSystemActiveState 1, seekActionWidgetByActionTag 2, "
     "seekWidgetByName 2, seekWidgetByTag 2, restrictCapInsetRect 2, doLayout 1",
     ""},
    {"EditBox", "ccui.Widget", true, "create 2",
     "initWithSizeAndBackgroundSprite 2, getString 0, setString 1, getPlaceHolder 0, setPlaceHolder 1, "
     "setFont 2, setFontName 1, setFontSize 1, setFontColor 1, setPlaceholderFont 2, setPlaceholderFontName 1, "
     "setPlaceholderFontSize 1, setPlaceholderFontColor 1, setInputMode 1, setInputFlag 1, setReturnType 1, "
     "setMaxLength 1, getMaxLength 0"},
    {"Text", "ccui.Widget", true, "create 0, createInstance 0",
     "enableShadow 0, getFontSize 0, getString 0, disableEffect 0, getTextColor 0, setTextVerticalAlignment 1, "
     "setFontName 1, setTouchScaleChangeEnabled 1, setString 1, init 3, isTouchScaleChangeEnabled 0, "
     "getFontName 0, setTextAreaSize 1, getStringLength 0, getAutoRenderSize 0, enableOutline 1, getType 0, "
     "getTextHorizontalAlignment 0, setFontSize 1, setTextColor 1, enableGlow 1, getTextVerticalAlignment 0, "
     "getTextAreaSize 0, setTextHorizontalAlignment 1"},
    {"RichElementImage", "ccui.RichElement", true, "create 4", "init 4"},
    {"RelativeLayoutParameter", "ccui.LayoutParameter", false, "create 0",
     "getAlign 0, setAlign 1, getRelativeName 0, setRelativeName 1, getRelativeToWidgetName 0, "
     "setRelativeToWidgetName 1"},
    {"UICCTextField", "cc.TextFieldTTF", false, "create 3",
     "onTextFieldAttachWithIME 1, setPasswordText 1, setAttachWithIME 1, getDeleteBackward 0, getAttachWithIME 0, "
     "onTextFieldDeleteBackward 3, getInsertText 0, deleteBackward 0, setInsertText 1, getDetachWithIME 0, "
     "getCharCount 0, closeIME 0, setPasswordEnabled 1, setMaxLengthEnabled 1, isPasswordEnabled 0, "
     "insertText 2, setPasswordStyleText 1, onTextFieldInsertText 3, onTextFieldDetachWithIME 1, "
     "getMaxLength 0, isMaxLengthEnabled 0, openIME 0, setDetachWithIME 1, setMaxLength 1, setDeleteBackward 1"},
};

// The hand-written functions, after the generated ones of their prototypes.
struct ManualRow {
    // The class name without "ccui.", matched against ClassRow::name. Only the class that owns the
    // function belongs here: setMargin is listed for LayoutParameter and not for the two parameter
    // classes that inherit it.
    const char* prototype;
    const char* name;
    // The exact native pointer the function object must carry. Each wrapper is given as its
    // jsb::explained instantiation, and the plain wrapper is a different address, so naming it
    // here without the template would make the identity check fail.
    JSNative native;
    // The script-visible length of the function, which is a declared value and not a limit on the
    // call. The listeners declare 2, yet one message case passes a single function and gets past
    // the argument count to the check of the native object.
    unsigned length;
};

// Rows of one class have to stay in registration order, because expectedPrototype appends them as
// they come: setMargin before getMargin gives "setMargin 1, getMargin 0" at the end of
// LayoutParameter. The order between different classes has no effect.
const ManualRow manualRows[] = {
    {"Widget", "addTouchEventListener", jsb::explained<js_cocos2dx_UIWidget_addTouchEventListener>, 2},
    {"CheckBox", "addEventListener", jsb::explained<js_cocos2dx_UICheckBox_addEventListener>, 2},
    {"Slider", "addEventListener", jsb::explained<js_cocos2dx_UISlider_addEventListener>, 2},
    {"TextField", "addEventListener", jsb::explained<js_cocos2dx_UITextField_addEventListener>, 2},
    {"PageView", "addEventListener", jsb::explained<js_cocos2dx_UIPageView_addEventListener>, 2},
    {"ScrollView", "addEventListener", jsb::explained<js_cocos2dx_UIScrollView_addEventListener>, 2},
    {"ListView", "addEventListener", jsb::explained<js_cocos2dx_UIListView_addEventListener>, 2},
    {"LayoutParameter", "setMargin", jsb::explained<js_cocos2dx_LayoutParameter_setMargin>, 1},
    {"LayoutParameter", "getMargin", jsb::explained<js_cocos2dx_LayoutParameter_getMargin>, 0},
    {"EditBox", "setDelegate", jsb::explained<js_cocos2dx_CCEditBox_setDelegate>, 1},
};

// Turns the own functions of an object into the "name length, name length" form of classRows.
// Names come in creation order, which is how the order of the tables gets checked. Reading the
// descriptor's value instead of o[n] keeps getters from running, and an accessor has no value
// there, so it drops out. On a constructor the filter also removes length, name and prototype,
// which are not functions. The literals join into one line without breaks, so a line comment
// inside the script would swallow the rest of it.
const char* const describeSource =
    "function describe(o) {"
    "  return Object.getOwnPropertyNames(o).filter(function (n) {"
    "    return n !== 'constructor' && typeof Object.getOwnPropertyDescriptor(o, n).value === 'function';"
    "  }).map(function (n) { return n + ' ' + o[n].length; }).join(', ');"
    "}";

// Adds to the host fixture the script helper describe and its C++ counterpart expectedPrototype,
// which build the same text from the two sides. The tests then only compare strings, and a
// mismatch prints the whole function list of a class.
class UiRegistration : public UiHostFixture {
protected:
    // describe becomes a global function of the running host, so it lasts for later eval calls of
    // the same test but not across a restart. The base SetUp comes first because eval needs the
    // host it prepares.
    void SetUp() override {
        UiHostFixture::SetUp();
        eval(describeSource);
    }

    // The functions a class's script table gives it: its own, "ctor" last,
    // then the hand-written ones.
    static std::string expectedPrototype(const ClassRow& row) {
        // A copy to append to, since the row only points at a literal. For CheckBox the result
        // ends in "setZoomScale 1, ctor 0, addEventListener 2"; for LayoutParameter, without
        // "ctor", it ends in "getLayoutType 0, setMargin 1, getMargin 0".
        std::string functions = row.functions;
        // The separator is chosen before the entry is appended, so a list that starts empty gets
        // no leading ", ". The text has to equal the output of join(', ') in describe character
        // for character.
        auto add = [&functions](const std::string& entry) { functions += (functions.empty() ? "" : ", ") + entry; };
        // The order of this step and the loop below is part of what is tested: moving "ctor"
        // behind the hand-written functions would break the comparison for each class that has
        // both, such as Widget and Slider.
        if (row.ctor) add("ctor 0");
        for (const ManualRow& manual : manualRows) {
            // One side is made a std::string so that the characters are compared and not the
            // addresses of two literals. The match is on the exact class, so ListView gets its own
            // addEventListener row and takes nothing from ScrollView.
            if (std::string(manual.prototype) == row.name) add(std::string(manual.name) + " " + std::to_string(manual.length));
        }
        return functions;
    }
};

// Walks classRows and compares each class with what the running host offers, then checks the
// namespace as a whole. The expectations do not stop the loop, so one run reports the differences
// of all classes.
TEST_F(UiRegistration, EveryClassHasItsParentConstructorAndTables) {
    for (const ClassRow& row : classRows) {
        // The failure texts of the expressions below are much alike, so the class name is attached
        // to each failure inside this pass of the loop.
        SCOPED_TRACE(row.name);
        const std::string cls = std::string("ccui.") + row.name;
        // Tests the first character: for "" that is the terminating zero, which selects
        // Object.prototype. Otherwise "ccui.Layout" becomes "ccui.Layout.prototype".
        const std::string parent = *row.parent ? std::string(row.parent) + ".prototype" : "Object.prototype";
        // Compares identity with the direct parent. An instanceof test would also pass when a
        // class skips a level, for example a ListView that hangs off Layout instead of ScrollView.
        EXPECT_EQ(eval("Object.getPrototypeOf(" + cls + ".prototype) === " + parent), "true");
        // Helper is the row where this carries the weight: its functions are all static, and its
        // prototype must come out as an empty string in the next check.
        EXPECT_EQ(eval("describe(" + cls + ")"), row.statics);
        EXPECT_EQ(eval("describe(" + cls + ".prototype)"), expectedPrototype(row));
        // The marker is read from the prototype itself, without making an instance. That matters
        // for Helper, which cannot be constructed.
        EXPECT_EQ(eval(cls + ".prototype.__nativeObj"), "true");
        // The constructor declares no parameters, whatever its create function declares:
        // RichElementText.create has length 6 while the class itself has length 0.
        EXPECT_EQ(eval(cls + ".length"), "0");
    }
    // Closes the gap the loop leaves. The loop finds a class that is missing from ccui, while this
    // count finds an extra property there that has no row. getOwnPropertyNames also returns names
    // that are not enumerable, so a hidden property would be counted too.
    EXPECT_EQ(eval("Object.getOwnPropertyNames(ccui).length"), "30");
    // Here an instance is made, and instanceof has to follow two links, from ListView through
    // ScrollView to Layout. The && yields its last operand when the first is true, hence the text
    // "true".
    EXPECT_EQ(eval("new ccui.ListView().__nativeObj && new ccui.ListView() instanceof ccui.Layout"), "true");
    // RichElement has no create of its own, while its subclasses do. The typeof form gives the
    // text "undefined" for the absent function instead of throwing.
    EXPECT_EQ(eval("typeof ccui.RichElement.create + ' ' + typeof ccui.RichElementText.prototype.ctor"),
              "undefined function");
}

// The name and length checked through describe would also fit a different function, so this test
// goes through the engine's own interface and compares the native pointer behind each entry of
// manualRows.
TEST_F(UiRegistration, TheHandWrittenFunctionsAreTheUnitsNatives) {
    JS::RootedObject global(cx, host->getGlobal());
    // The property calls below work on objects of the host's global, and the engine requires the
    // context to be in the realm of those objects. It stays entered until the end of the test.
    JSAutoRealm realm(cx, global);
    for (const ManualRow& row : manualRows) {
        SCOPED_TRACE(std::string(row.prototype) + "." + row.name);
        // One rooted value serves three lookups in turn: ccui, then the class, then its prototype.
        // Each result is copied into its own rooted object before the next lookup overwrites the
        // value, so the objects stay reachable for the garbage collector.
        JS::RootedValue prototype(cx);
        JS_GetProperty(cx, global, "ccui", &prototype);
        JS::RootedObject ns(cx, &prototype.toObject());
        JS_GetProperty(cx, ns, row.prototype, &prototype);
        JS::RootedObject cls(cx, &prototype.toObject());
        JS_GetProperty(cx, cls, "prototype", &prototype);
        JS::RootedObject object(cx, &prototype.toObject());
        JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> descriptor(cx);
        // Looks at own properties only. A normal property read on ListView.prototype would climb
        // to ScrollView and find an addEventListener there even if ListView had none.
        ASSERT_TRUE(JS_GetOwnPropertyDescriptor(cx, object, row.name, &descriptor));
        // The call also succeeds when there is no such property and then leaves the descriptor
        // empty. This has to be an ASSERT, because the lines below dereference it.
        ASSERT_TRUE(descriptor.get().isSome());
        // The two attributes together mean that the function shows up in a for-in loop over the
        // prototype and that a script cannot delete it.
        EXPECT_TRUE(descriptor.get()->enumerable());
        EXPECT_FALSE(descriptor.get()->configurable());
        JS::RootedObject function(cx, &descriptor.get()->value().toObject());
        // True only for a function object that wraps exactly this pointer. Registering the same
        // wrapper under another template instantiation would change the address and fail here,
        // although a script might see no difference.
        EXPECT_TRUE(JS_IsNativeFunction(function, row.native));
    }
    // The subclass must inherit the very same function object and not have a second copy. This is
    // why manualRows has no margin rows for LinearLayoutParameter.
    EXPECT_EQ(eval("ccui.LinearLayoutParameter.prototype.getMargin === ccui.LayoutParameter.prototype.getMargin"),
              "true");
    // The opposite case: ListView has its own listener function, which must hide the one it would
    // otherwise inherit from ScrollView.
    EXPECT_EQ(eval("ccui.ListView.prototype.addEventListener !== ccui.ScrollView.prototype.addEventListener"), "true");
}

// Helper is the one class here whose construction is tested as an error. The message is compared
// in full because it tells the script author what to use instead.
TEST_F(UiRegistration, ConstructingHelperIsRefusedWithAnErrorThatNamesItsFunctions) {
    // The value of a try statement is that of the block which finished last, so the script yields
    // e.message when the constructor throws. If it did not throw, the value would be the new
    // object, and its text would not match.
    EXPECT_EQ(eval("try { new ccui.Helper(); } catch (e) {"
                   "  e.message; }"),
              "ccui.Helper cannot be made with new: use the static functions of ccui.Helper");
    // The refusal concerns new alone, and the statics remain reachable on the same constructor
    // object afterwards.
    EXPECT_EQ(eval("typeof ccui.Helper.seekWidgetByTag"), "function");
}

// Starts the host a second time within one test and checks that registration does not rest on
// anything left from the first run. The steps have a fixed order: restart, fetch the context,
// define describe again, then compare.
TEST_F(UiRegistration, ARestartRegistersTheClassesAgain) {
    // Leaves a mark in the first global. A var at the top level becomes a property of that global,
    // so it can be seen afterwards whether the global was replaced.
    eval("var before = ccui.Button.prototype;");
    host->startHost();
    // The fixture's cx was taken before the restart. It is read again so that the following calls
    // use the context of the host that is running now.
    cx = host->getContext();
    // The describe from SetUp went away with the old global, so without this line the comparison
    // of CheckBox below would fail on an undefined function.
    eval(describeSource);
    // typeof yields "undefined" for a name that was never declared, where a plain read of before
    // would throw a ReferenceError. The result shows that scripts now run in a new global.
    EXPECT_EQ(eval("typeof before"), "undefined");
    // classRows[3] is CheckBox. It has generated functions, a "ctor" and a hand-written
    // addEventListener, so one comparison covers the three sources of a prototype after the
    // restart.
    EXPECT_EQ(eval("describe(ccui.CheckBox.prototype)"), expectedPrototype(classRows[3]));
    // clone is inherited from Widget, yet its result has to be a ccui.Button. This checks that an
    // object made on the native side still gets the script class of its real type after the second
    // registration, and not merely that of Widget.
    EXPECT_EQ(eval("var b = new ccui.Button(); (b instanceof ccui.Widget) + ' ' + (b.clone() instanceof ccui.Button)"),
              "true true");
    // The parent lives in another namespace. The identity holds only if ccui was linked to the
    // cc.ProtectedNode of the new global and not to a prototype kept from the first run.
    EXPECT_EQ(eval("Object.getPrototypeOf(ccui.Widget.prototype) === cc.ProtectedNode.prototype"), "true");
}

// The rows that differ from a plain conversion, and what they report.
struct MessageCase {
    // Script text. In messageCases it is placed inside a function body, so it should leave no
    // variables behind; in the results table further down it runs at the top level and may declare
    // some for later rows.
    const char* call;
    // The exact text to compare with: the message of the thrown error in messageCases, the value
    // of the script in the results table.
    const char* message;
};

// Each case makes its own objects, so the order is free. Where a message ends in "was expecting
// N", N is the declared length from the tables above: Button.init has length 1, so five arguments
// give "5, was expecting 1". The name in a message is that of the wrapper and can differ from the
// script name: _init reports as init, and EditBox.setString as setText. Functions that accept
// several forms can also report a wrong type as a wrong number of arguments, as Button.create({})
// does with its single argument.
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
    {"ccui.EditBox.create({width: 1, height: 1}, true)", "js_cocos2dx_ui_EditBox_create : wrong number of arguments"},
    {"ccui.EditBox.create({width: 1, height: 1}, {})", "Invalid Native Object"},
    {"ccui.EditBox.create({width: 1, height: 1})", "js_cocos2dx_ui_EditBox_create : wrong number of arguments"},
    {"new ccui.EditBox().setString(null)", "js_cocos2dx_ui_EditBox_setText : Error processing arguments"},
    {"new ccui.EditBox().setFont('a')", "js_cocos2dx_ui_EditBox_setFont : wrong number of arguments: 1, was expecting 2"},
    {"new ccui.EditBox().setFontColor(5)", "js_cocos2dx_ui_EditBox_setFontColor : wrong number of arguments"},
    {"new ccui.EditBox().getMaxLength(1)",
     "js_cocos2dx_ui_EditBox_getMaxLength : wrong number of arguments: 1, was expecting 0"},
    {"ccui.Scale9Sprite.create('a.png', 5)", "js_cocos2dx_ui_Scale9Sprite_create : wrong number of arguments"},
    {"ccui.Scale9Sprite.create('a', {}, {}, {})", "js_cocos2dx_ui_Scale9Sprite_create : wrong number of arguments"},
    {"new ccui.Scale9Sprite().setSpriteFrame()",
     "js_cocos2dx_ui_Scale9Sprite_setSpriteFrame : wrong number of arguments: 0, was expecting 1"},
    {"new ccui.Scale9Sprite().setSpriteFrame(5)", "js_cocos2dx_ui_Scale9Sprite_setSpriteFrame : Error processing arguments"},
    {"ccui.Scale9Sprite.createWithSpriteFrame({})", "Invalid Native Object"},
    {"ccui.Scale9Sprite.createWithSpriteFrame(5)",
     "js_cocos2dx_ui_Scale9Sprite_createWithSpriteFrame : wrong number of arguments"},
    {"new ccui.Scale9Sprite().init(1, 2, 3, 4, 5)", "js_cocos2dx_ui_Scale9Sprite_init : wrong number of arguments"},
    {"new ccui.Scale9Sprite().setInsetLeft('x')", "js_cocos2dx_ui_Scale9Sprite_setInsetLeft : Error processing arguments"},
    {"new ccui.Scale9Sprite().isFlippedX(1)",
     "js_cocos2dx_ui_Scale9Sprite_isFlippedX : wrong number of arguments: 1, was expecting 0"},
    {"new ccui.Text().enableShadow(1, 2, 3, 4)",
     "js_cocos2dx_ui_Text_enableShadow : wrong number of arguments: 4, was expecting 0"},
    {"new ccui.Text().enableOutline()", "js_cocos2dx_ui_Text_enableOutline : wrong number of arguments: 0, was expecting 1"},
    {"new ccui.Text().disableEffect('x')", "js_cocos2dx_ui_Text_disableEffect : wrong number of arguments"},
    {"ccui.Text.create('a', 'b')", "js_cocos2dx_ui_Text_create : wrong number of arguments"},
    {"ccui.Text.create('a', 'b', 'x')", "js_cocos2dx_ui_Text_create : wrong number of arguments"},
    {"ccui.TextAtlas.create('a', 'b', 1, 2)", "js_cocos2dx_ui_TextAtlas_create : wrong number of arguments"},
    {"new ccui.TextAtlas().setProperty('a', 'b', 1, 2)",
     "js_cocos2dx_ui_TextAtlas_setProperty : wrong number of arguments: 4, was expecting 5"},
    {"ccui.TextBMFont.create('a')", "js_cocos2dx_ui_TextBMFont_create : wrong number of arguments"},
    {"ccui.TextField.create('a')", "js_cocos2dx_ui_TextField_create : wrong number of arguments"},
    {"new ccui.TextField().setPlaceHolderColor(5)",
     "js_cocos2dx_ui_TextField_setPlaceHolderColor : wrong number of arguments"},
    {"ccui.UICCTextField.create('a', 'b')", "js_cocos2dx_ui_UICCTextField_create : wrong number of arguments"},
    {"ccui.UICCTextField.create('a', 'b', NaN)", "js_cocos2dx_ui_UICCTextField_create : Error processing arguments"},
    {"new ccui.UICCTextField().insertText('a')",
     "js_cocos2dx_ui_UICCTextField_insertText : wrong number of arguments: 1, was expecting 2"},
    {"new ccui.UICCTextField().onTextFieldAttachWithIME(5)",
     "js_cocos2dx_ui_UICCTextField_onTextFieldAttachWithIME : Error processing arguments"},
    {"new ccui.UICCTextField().onTextFieldAttachWithIME({})", "Invalid Native Object"},
    {"new ccui.ScrollView().scrollToBottom(1)",
     "js_cocos2dx_ui_ScrollView_scrollToBottom : wrong number of arguments: 1, was expecting 2"},
    {"new ccui.ScrollView().scrollToPercentBothDirection(5, 1, true)",
     "js_cocos2dx_ui_ScrollView_scrollToPercentBothDirection : Error processing arguments"},
    {"ccui.Slider.create('a')", "js_cocos2dx_ui_Slider_create : wrong number of arguments"},
    {"new ccui.Slider().loadSlidBallTextures('a', 'b', 'c', 0, 5)",
     "js_cocos2dx_ui_Slider_loadSlidBallTextures : wrong number of arguments: 5, was expecting 1"},
    {"new ccui.Slider().loadBarTexture('a', 'x')", "js_cocos2dx_ui_Slider_loadBarTexture : Error processing arguments"},
    {"new ccui.Slider().setZoomScale(NaN)", "js_cocos2dx_ui_Slider_setZoomScale : Error processing arguments"},
    {"ccui.LoadingBar.create('a', 'x')", "js_cocos2dx_ui_LoadingBar_create : wrong number of arguments"},
    {"new ccui.LoadingBar().loadTexture('a', 0, 1)",
     "js_cocos2dx_ui_LoadingBar_loadTexture : wrong number of arguments: 3, was expecting 1"},
    {"new ccui.LoadingBar().setPercent(NaN)", "js_cocos2dx_ui_LoadingBar_setPercent : Error processing arguments"},
    {"new ccui.ListView().pushBackCustomItem(undefined)",
     "js_cocos2dx_ui_ListView_pushBackCustomItem : Error processing arguments"},
    {"new ccui.ListView().pushBackCustomItem({})", "Invalid Native Object"},
    {"new ccui.ListView().insertCustomItem(1, 'x')", "js_cocos2dx_ui_ListView_insertCustomItem : Error processing arguments"},
    {"new ccui.RichText().removeElement('x')", "js_cocos2dx_ui_RichText_removeElement : wrong number of arguments"},
    {"new ccui.RichText().removeElement({})", "Invalid Native Object"},
    {"new ccui.RichText().insertElement(1, 'x')", "js_cocos2dx_ui_RichText_insertElement : Error processing arguments"},
    {"new ccui.RichText().formatText(1)", "js_cocos2dx_ui_RichText_formatText : wrong number of arguments: 1, was expecting 0"},
    {"ccui.RichElementText.create(1, {r: 0, g: 0, b: 0}, 255, 'a', 'b')",
     "js_cocos2dx_ui_RichElementText_create : wrong number of arguments"},
    {"ccui.RichElementText.create(1, {r: 0, g: 0, b: 0}, 255, 'a', 'b', 'x')",
     "js_cocos2dx_ui_RichElementText_create : Error processing arguments"},
    {"ccui.RichElementImage.create(1, 5, 255, 'a')", "js_cocos2dx_ui_RichElementImage_create : Error processing arguments"},
    {"ccui.RichElementCustomNode.create('x', {r: 0, g: 0, b: 0}, 255, {})", "Invalid Native Object"},
    {"new ccui.RichElement().init(1, 2)", "js_cocos2dx_ui_RichElement_init : wrong number of arguments: 2, was expecting 3"},
    {"new ccui.Layout().setBackGroundColor(1, 2, 3)", "js_cocos2dx_ui_Layout_setBackGroundColor : wrong number of arguments"},
    {"new ccui.Layout().setBackGroundColor(5)", "js_cocos2dx_ui_Layout_setBackGroundColor : wrong number of arguments"},
    {"new ccui.Layout().setBackGroundImage()",
     "js_cocos2dx_ui_Layout_setBackGroundImage : wrong number of arguments: 0, was expecting 1"},
    {"new ccui.Layout().setBackGroundImage({})", "js_cocos2dx_ui_Layout_setBackGroundImage : Error processing arguments"},
    {"ccui.RelativeBox.create(5)", "js_cocos2dx_ui_RelativeBox_create : wrong number of arguments"},
    {"new ccui.LayoutParameter().copyProperties(null)",
     "js_cocos2dx_ui_LayoutParameter_copyProperties : Error processing arguments"},
    {"new ccui.LayoutParameter().copyProperties({})", "Invalid Native Object"},
    {"new ccui.RelativeLayoutParameter().setRelativeName({})",
     "js_cocos2dx_ui_RelativeLayoutParameter_setRelativeName : Error processing arguments"},
    {"new ccui.LayoutComponent().setBottomMargin('x')",
     "js_cocos2dx_ui_LayoutComponent_setBottomMargin : Error processing arguments"},
    {"new ccui.LayoutComponent().getSize(1)",
     "js_cocos2dx_ui_LayoutComponent_getSize : wrong number of arguments: 1, was expecting 0"},
    {"new ccui.LayoutComponent().setAnchorPosition(1)",
     "js_cocos2dx_ui_LayoutComponent_setAnchorPosition : Error processing arguments"},
    {"ccui.LayoutComponent.create(1)", "js_cocos2dx_ui_LayoutComponent_create : wrong number of arguments"},
    {"ccui.LayoutComponent.bindLayoutComponent(null)",
     "js_cocos2dx_ui_LayoutComponent_bindLayoutComponent : Error processing arguments"},
    {"ccui.LayoutComponent.bindLayoutComponent({})", "Invalid Native Object"},
};

// Runs the calls of messageCases through one script helper. Only the message is compared, not the
// type of the error, and a failed case does not keep the later ones from running.
TEST_F(UiRegistration, TheRowsThatDifferReportAsTheirWrappers) {
    // Takes a function so that the call happens inside the try. A call that does not throw returns
    // the text 'no exception', which shows up in the failure output as the actual value and cannot
    // be confused with an expected message.
    eval("function thrown(f) { try { f(); return 'no exception'; } catch (e) { return e.message; } }");
    for (const MessageCase& c : messageCases) {
        // For the first case the script reads thrown(function () { ccui.Button.create({}); }). The
        // call is also printed on failure, since many cases share a message such as "Invalid
        // Native Object" and the text alone would not identify one.
        EXPECT_EQ(eval(std::string("thrown(function () { ") + c.call + "; })"), c.message) << c.call;
    }
}

// The counterpart for calls that succeed: conversions, defaults and object identity, read back
// through getters. A row can hold several statements, and the value of the last one is compared as
// text. The first row shows the pattern: 'abc' throws, '18' is converted, the setter's result is
// falsy, so || goes on to the getter and yields 18.
TEST_F(UiRegistration, TheRowsThatDifferDoWhatTheySay) {
    // The rows share one global and depend on their order: r and b are used by the clone rows, and
    // list, l, f, box, lc and e by the rows after their own declaration. Worked values: a rect at
    // x 8 with width 4 in a size of 10 is cut to 10 - 8 = 2, and its y of -1 becomes 0 while the
    // height stays 3. An opacity of 300 wraps in eight bits to 300 - 256 = 44. The string 'false'
    // counts as true because it is not empty.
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
        {"ccui.LoadingBar.create('bar.png', 1).getPercent()", "1"},
        {"ccui.LoadingBar.create('bar.png').getPercent() + ' ' + ccui.LoadingBar.create('bar.png', 1, 30).getPercent()",
         "0 30"},
        {"var l = new ccui.Layout(); l.setBackGroundColorOpacity(300); l.getBackGroundColorOpacity()", "44"},
        {"l.setBackGroundColor({r: 1, g: 2, b: 3}, {r: 4, g: 5, b: 6});"
         "l.getBackGroundStartColor().r + ' ' + l.getBackGroundEndColor().b + ' ' + l.getBackGroundColor().r",
         "1 6 255"},
        {"var list = new ccui.ListView(); var item = new ccui.Widget(); list.pushBackCustomItem(item);"
         "var a = list.getItems(), c = list.getItems(); (a !== c) + ' ' + (a[0] === item) + ' ' + (c[0] === item)",
         "true true true"},
        {"list.getItem(0) === item && list.getItem(1) === null && list.getItem(-1) === null", "true"},
        {"list.removeItem(1.9); list.getItems().length", "1"},
        {"var f = new ccui.TextField(); f.setPlaceHolderColor({r: 1, g: 2, b: 3}); f.getPlaceHolderColor().a", "0"},
        {"f.setPlaceHolderColor({r: 1, g: 2, b: 3, a: 9}); f.getPlaceHolderColor().a", "9"},
        {"f.setMaxLength('12'); f.getMaxLength()", "12"},
        {"ccui.Text.createInstance() instanceof ccui.Text", "true"},
        {"ccui.TextBMFont.createInstance() instanceof ccui.TextBMFont", "true"},
        {"ccui.PageView.createInstance() instanceof ccui.PageView", "true"},
        {"ccui.Layout.createInstance() instanceof ccui.Layout", "true"},
        {"var s = new ccui.ScrollView(); s.getInnerContainer() === s.getInnerContainer() && "
         "s.getInnerContainer() instanceof ccui.Layout",
         "true"},
        {"ccui.Scale9Sprite.create().getSprite()", "null"},
        {"ccui.RelativeBox.create({width: 5, height: 6}).getContentSize().width", "5"},
        {"var n = new cc.Node(); ccui.LayoutComponent.bindLayoutComponent(n) === "
         "ccui.LayoutComponent.bindLayoutComponent(n)",
         "true"},
        {"var lc = new ccui.LayoutComponent(); lc.setStretchWidthEnabled('false'); lc.isStretchWidthEnabled()", "true"},
        {"lc.setHorizontalEdge(2.7); lc.getHorizontalEdge()", "2"},
        {"lc.getAnchorPosition() !== lc.getAnchorPosition()", "true"},
        {"var p = new ccui.RelativeLayoutParameter(); p.setRelativeName(12); p.getRelativeName()", "12"},
        {"var e = new ccui.EditBox(); e.setString(42); e.getString()", "42"},
        {"e.setMaxLength('12'); e.getMaxLength()", "12"},
        {"e.setString('a\\u0000b'); e.setPlaceHolder('c\\u0000d'); JSON.stringify([e.getString(), e.getPlaceHolder()])",
         "[\"a\\u0000b\",\"c\\u0000d\"]"},
        {"var lin = new ccui.LinearLayoutParameter(); lin.setGravity(3); lin.clone() instanceof ccui.LinearLayoutParameter",
         "true"},
        {"var rt = new ccui.RichText(); var el = ccui.RichElementText.create(1, {r: 0, g: 0, b: 0}, 511, 'a', 'Arial', 12);"
         "rt.pushBackElement(el); rt.removeElement(el); rt.removeElement(0); 'ok'",
         "ok"},
        {"ccui.Slider.create().getPercent() + ' ' + new ccui.Slider().getZoomScale().toFixed(1)", "0 0.1"},
    };
    // The loop must go forward one by one, because rows use variables of earlier rows; a row that
    // fails early can therefore make later ones fail as well. Fractions are cut, not rounded: an
    // edge of 2.7 reads back as 2, and removeItem(1.9) means index 1, which a list of one item
    // does not have, so the length stays 1. The zoom scale is shown with toFixed(1) because a
    // float 0.1 widened to a script number prints with further digits.
    for (const MessageCase& c : results) EXPECT_EQ(eval(c.call), c.message) << c.call;
}

} // namespace
