// "Widget": the base of every widget of "ccui".
#include "auto/ui/UiClasses.h"

#include "events/Touch.h"
#include "ui/LayoutParameter.h"
#include "ui/Widget.h"

using cocos2d::Size;
using cocos2d::ui::Widget;
using namespace jsb;

// Publishes the base widget's interface to scripts: touch, focus, layout and size methods in one
// table, two statics in another. The tables hold no logic; a row pairs a script name with a C++
// identifier and a wrapper type built from an engine function's address. They are expanded by the
// last line, so the using lines above must stay ahead of it, since rows write Widget, Size and
// Method unqualified. The text widgets name this class's prototype as their parent, so a changed
// row concerns them too. For isBright this macro yields "isBright", js_cocos2dx_ui_Widget_isBright
// and Method<&Widget::isBright>.
#define JSB_UI_WIDGET_METHOD(member, F) F(#member, js_cocos2dx_ui_Widget_##member, (Method<&Widget::member>))

// _init is written out because its script name differs from the member's: the row macro would
// publish it as "init". updateSizeAndPosition is written out because it has two signatures: a call
// without arguments fits the first Candidate, a call with one Size the second. The other members
// need a single signature, or their address would be ambiguous. Where a member is virtual, a call
// through its pointer still reaches the override of the object's own class. Rows stand in
// alphabetical order before ctor, without commas between them; a // comment among them would
// swallow the rows below, because backslashes join the lines first.
#define JSB_UI_WIDGET_FUNCTIONS(F)                                                                                 \
    F("_init", js_cocos2dx_ui_Widget_init, (Method<&Widget::init>))                                                \
    JSB_UI_WIDGET_METHOD(addCCSEventListener, F)                                                                   \
    JSB_UI_WIDGET_METHOD(addClickEventListener, F)                                                                 \
    JSB_UI_WIDGET_METHOD(clone, F)                                                                                 \
    JSB_UI_WIDGET_METHOD(dispatchFocusEvent, F)                                                                    \
    JSB_UI_WIDGET_METHOD(findNextFocusedWidget, F)                                                                 \
    JSB_UI_WIDGET_METHOD(getActionTag, F)                                                                          \
    JSB_UI_WIDGET_METHOD(getBottomBoundary, F)                                                                     \
    JSB_UI_WIDGET_METHOD(getCallbackName, F)                                                                       \
    JSB_UI_WIDGET_METHOD(getCallbackType, F)                                                                       \
    JSB_UI_WIDGET_METHOD(getCurrentFocusedWidget, F)                                                               \
    JSB_UI_WIDGET_METHOD(getCustomSize, F)                                                                         \
    JSB_UI_WIDGET_METHOD(getLayoutParameter, F)                                                                    \
    JSB_UI_WIDGET_METHOD(getLayoutSize, F)                                                                         \
    JSB_UI_WIDGET_METHOD(getLeftBoundary, F)                                                                       \
    JSB_UI_WIDGET_METHOD(getPositionPercent, F)                                                                    \
    JSB_UI_WIDGET_METHOD(getPositionType, F)                                                                       \
    JSB_UI_WIDGET_METHOD(getRightBoundary, F)                                                                      \
    JSB_UI_WIDGET_METHOD(getSizePercent, F)                                                                        \
    JSB_UI_WIDGET_METHOD(getSizeType, F)                                                                           \
    JSB_UI_WIDGET_METHOD(getTopBoundary, F)                                                                        \
    JSB_UI_WIDGET_METHOD(getTouchBeganPosition, F)                                                                 \
    JSB_UI_WIDGET_METHOD(getTouchEndPosition, F)                                                                   \
    JSB_UI_WIDGET_METHOD(getTouchMovePosition, F)                                                                  \
    JSB_UI_WIDGET_METHOD(getVirtualRenderer, F)                                                                    \
    JSB_UI_WIDGET_METHOD(getVirtualRendererSize, F)                                                                \
    JSB_UI_WIDGET_METHOD(getWorldPosition, F)                                                                      \
    JSB_UI_WIDGET_METHOD(hitTest, F)                                                                               \
    JSB_UI_WIDGET_METHOD(ignoreContentAdaptWithSize, F)                                                            \
    JSB_UI_WIDGET_METHOD(interceptTouchEvent, F)                                                                   \
    JSB_UI_WIDGET_METHOD(isBright, F)                                                                              \
    JSB_UI_WIDGET_METHOD(isClippingParentContainsPoint, F)                                                         \
    JSB_UI_WIDGET_METHOD(isEnabled, F)                                                                             \
    JSB_UI_WIDGET_METHOD(isFlippedX, F)                                                                            \
    JSB_UI_WIDGET_METHOD(isFlippedY, F)                                                                            \
    JSB_UI_WIDGET_METHOD(isFocusEnabled, F)                                                                        \
    JSB_UI_WIDGET_METHOD(isFocused, F)                                                                             \
    JSB_UI_WIDGET_METHOD(isHighlighted, F)                                                                         \
    JSB_UI_WIDGET_METHOD(isIgnoreContentAdaptWithSize, F)                                                          \
    JSB_UI_WIDGET_METHOD(isLayoutComponentEnabled, F)                                                              \
    JSB_UI_WIDGET_METHOD(isPropagateTouchEvents, F)                                                                \
    JSB_UI_WIDGET_METHOD(isSwallowTouches, F)                                                                      \
    JSB_UI_WIDGET_METHOD(isTouchEnabled, F)                                                                        \
    JSB_UI_WIDGET_METHOD(isUnifySizeEnabled, F)                                                                    \
    JSB_UI_WIDGET_METHOD(onFocusChange, F)                                                                         \
    JSB_UI_WIDGET_METHOD(propagateTouchEvent, F)                                                                   \
    JSB_UI_WIDGET_METHOD(requestFocus, F)                                                                          \
    JSB_UI_WIDGET_METHOD(setActionTag, F)                                                                          \
    JSB_UI_WIDGET_METHOD(setBright, F)                                                                             \
    JSB_UI_WIDGET_METHOD(setBrightStyle, F)                                                                        \
    JSB_UI_WIDGET_METHOD(setCallbackName, F)                                                                       \
    JSB_UI_WIDGET_METHOD(setCallbackType, F)                                                                       \
    JSB_UI_WIDGET_METHOD(setEnabled, F)                                                                            \
    JSB_UI_WIDGET_METHOD(setFlippedX, F)                                                                           \
    JSB_UI_WIDGET_METHOD(setFlippedY, F)                                                                           \
    JSB_UI_WIDGET_METHOD(setFocusEnabled, F)                                                                       \
    JSB_UI_WIDGET_METHOD(setFocused, F)                                                                            \
    JSB_UI_WIDGET_METHOD(setHighlighted, F)                                                                        \
    JSB_UI_WIDGET_METHOD(setLayoutComponentEnabled, F)                                                             \
    JSB_UI_WIDGET_METHOD(setLayoutParameter, F)                                                                    \
    JSB_UI_WIDGET_METHOD(setPositionPercent, F)                                                                    \
    JSB_UI_WIDGET_METHOD(setPositionType, F)                                                                       \
    JSB_UI_WIDGET_METHOD(setPropagateTouchEvents, F)                                                               \
    JSB_UI_WIDGET_METHOD(setSizePercent, F)                                                                        \
    JSB_UI_WIDGET_METHOD(setSizeType, F)                                                                           \
    JSB_UI_WIDGET_METHOD(setSwallowTouches, F)                                                                     \
    JSB_UI_WIDGET_METHOD(setTouchEnabled, F)                                                                       \
    JSB_UI_WIDGET_METHOD(setUnifySizeEnabled, F)                                                                   \
    F("updateSizeAndPosition", js_cocos2dx_ui_Widget_updateSizeAndPosition,                                        \
      (Overloaded<Candidate<JSB_MEMBER(Widget, updateSizeAndPosition, void())>,                                    \
                  Candidate<JSB_MEMBER(Widget, updateSizeAndPosition, void(const Size&))>>))                       \
    JSB_UI_CTOR(Widget, F)

// These functions are called without a widget, so their rows use Static: the address of a static
// member function is an ordinary function pointer, not a pointer to member as in the Method rows.
// Both are bound by bare address, which compiles as long as each has a single signature. A second
// overload of create would make &Widget::create ambiguous, and the row would then need
// StaticOverloaded with one Candidate for each signature, as in the tables of the text widgets.
// Those classes list a create of their own, which returns their own type instead of a plain
// Widget.
#define JSB_UI_WIDGET_STATICS(F)                                                                                   \
    F("enableDpadNavigation", js_cocos2dx_ui_Widget_enableDpadNavigation, (Static<&Widget::enableDpadNavigation>)) \
    F("create", js_cocos2dx_ui_Widget_create, (Static<&Widget::create>))

// The expansion has a fixed order: first js_cocos2dx_ui_Widget_rootName, holding
// "cocos2d::ui::Widget", then the constructor, then the class with its tables. The ctor row takes
// that array as a template argument, so the array must be declared before the table is expanded; a
// string literal cannot be a template argument itself. The table macros are written without
// parentheses, so the preprocessor passes them on unexpanded for JSB_DEFINE_CLASS to apply. The
// first argument also forms the names of the generated parts, so changing it would break the
// classes that refer to js_cocos2dx_ui_Widget_prototype.
JSB_UI_CLASS(Widget, js_cocos2dx_ProtectedNode_prototype, JSB_UI_WIDGET_FUNCTIONS, JSB_UI_WIDGET_STATICS)
