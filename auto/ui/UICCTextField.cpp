// "UICCTextField": the text field that a text-field widget shows.
#include "auto/ui/UiClasses.h"

#include "ui/UICCTextField.h"

using cocos2d::TextFieldTTF;
using cocos2d::ui::UICCTextField;

// Exposes the engine's inner text field to scripts, apart from the widget classes: its parent
// prototype is that of TextFieldTTF, not of Widget. The method table mixes calls that a script
// makes, such as openIME and closeIME, with the onTextField callbacks through which the engine
// reports input events. One static creates the object. The final line hands both tables to the
// shared class definition, and until then nothing in them is expanded or checked by the compiler.
#define JSB_UI_UICCTEXTFIELD_METHOD(member, F)                                                                     \
    F(#member, js_cocos2dx_ui_UICCTextField_##member, (jsb::Method<&UICCTextField::member>))

// The table has no ctor row, unlike those of the text widgets, so it does not offer the hook with
// which scripts subclass a class. Its rows all go through the plain method macro, so an engine
// member listed here must keep a single signature; a second overload would make its address
// ambiguous and would need an Overloaded row with one Candidate for each signature.
#define JSB_UI_UICCTEXTFIELD_FUNCTIONS(F)                                                                          \
    JSB_UI_UICCTEXTFIELD_METHOD(onTextFieldAttachWithIME, F)                                                       \
    JSB_UI_UICCTEXTFIELD_METHOD(setPasswordText, F)                                                                \
    JSB_UI_UICCTEXTFIELD_METHOD(setAttachWithIME, F)                                                               \
    JSB_UI_UICCTEXTFIELD_METHOD(getDeleteBackward, F)                                                              \
    JSB_UI_UICCTEXTFIELD_METHOD(getAttachWithIME, F)                                                               \
    JSB_UI_UICCTEXTFIELD_METHOD(onTextFieldDeleteBackward, F)                                                      \
    JSB_UI_UICCTEXTFIELD_METHOD(getInsertText, F)                                                                  \
    JSB_UI_UICCTEXTFIELD_METHOD(deleteBackward, F)                                                                 \
    JSB_UI_UICCTEXTFIELD_METHOD(setInsertText, F)                                                                  \
    JSB_UI_UICCTEXTFIELD_METHOD(getDetachWithIME, F)                                                               \
    JSB_UI_UICCTEXTFIELD_METHOD(getCharCount, F)                                                                   \
    JSB_UI_UICCTEXTFIELD_METHOD(closeIME, F)                                                                       \
    JSB_UI_UICCTEXTFIELD_METHOD(setPasswordEnabled, F)                                                             \
    JSB_UI_UICCTEXTFIELD_METHOD(setMaxLengthEnabled, F)                                                            \
    JSB_UI_UICCTEXTFIELD_METHOD(isPasswordEnabled, F)                                                              \
    JSB_UI_UICCTEXTFIELD_METHOD(insertText, F)                                                                     \
    JSB_UI_UICCTEXTFIELD_METHOD(setPasswordStyleText, F)                                                           \
    JSB_UI_UICCTEXTFIELD_METHOD(onTextFieldInsertText, F)                                                          \
    JSB_UI_UICCTEXTFIELD_METHOD(onTextFieldDetachWithIME, F)                                                       \
    JSB_UI_UICCTEXTFIELD_METHOD(getMaxLength, F)                                                                   \
    JSB_UI_UICCTEXTFIELD_METHOD(isMaxLengthEnabled, F)                                                             \
    JSB_UI_UICCTEXTFIELD_METHOD(openIME, F)                                                                        \
    JSB_UI_UICCTEXTFIELD_METHOD(setDetachWithIME, F)                                                               \
    JSB_UI_UICCTEXTFIELD_METHOD(setMaxLength, F)                                                                   \
    JSB_UI_UICCTEXTFIELD_METHOD(setDeleteBackward, F)

// Binding create by its bare address relies on it having one signature. That is also why no helper
// function is needed here to choose an overload.
#define JSB_UI_UICCTEXTFIELD_STATICS(F)                                                                            \
    F("create", js_cocos2dx_ui_UICCTextField_create, (jsb::Static<&UICCTextField::create>))

// The parent's prototype name has no ui part because TextFieldTTF belongs to the engine's core
// namespace. Methods listed in Widget's table are therefore not inherited from this parent.
JSB_UI_CLASS(UICCTextField, js_cocos2dx_TextFieldTTF_prototype, JSB_UI_UICCTEXTFIELD_FUNCTIONS,
             JSB_UI_UICCTEXTFIELD_STATICS)
