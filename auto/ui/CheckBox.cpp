// "CheckBox": a box that a click selects and clears.
#include "auto/ui/UiClasses.h"

#include "ui/CheckBox.h"

using cocos2d::ui::CheckBox;
using cocos2d::ui::TextureResType;
using namespace jsb;

namespace {

// CheckBox::create is overloaded, so its address alone would name no single function. This wrapper
// calls the form without arguments and lets the result convert to cocos2d::Ref*, which makes
// "createInstance" a binding with the general return type, while "create" keeps CheckBox*.
cocos2d::Ref* createCheckBoxInstance() { return CheckBox::create(); }

} // namespace

// Builds one table entry from a member name: #member gives the script name and the paste gives the
// native identifier. For isSelected the result is F("isSelected",
// js_cocos2dx_ui_CheckBox_isSelected, (Method<&CheckBox::isSelected>)). The member must have a
// single overload, or &CheckBox::member is ambiguous. The outer parentheses keep a comma between
// template arguments, as in the loader form below, from splitting the argument of F.
#define JSB_UI_CHECKBOX_METHOD(member, F) F(#member, js_cocos2dx_ui_CheckBox_##member, (Method<&CheckBox::member>))
// An image loader whose texture kind defaults to a file.
#define JSB_UI_CHECKBOX_LOADER(member, F)                                                                          \
    F(#member, js_cocos2dx_ui_CheckBox_##member, (Method<&CheckBox::member, localTexture>))
// Shared by init and the longest create, which both add a TextureResType and so take six
// parameters. It has to stay inside the parentheses of a function type, where its four commas
// cannot split the arguments of the surrounding macro. The const and the references are part of
// the signature that selects the overload, so they must match the engine's declaration exactly.
#define JSB_UI_CHECKBOX_FIVE_NAMES                                                                                 \
    const std::string&, const std::string&, const std::string&, const std::string&, const std::string&

// The list applies whatever F it is given to each entry in turn, so the meaning of an entry is
// decided by the caller. init is written out because it needs its signature spelled to select an
// overload as well as a default for the last parameter: five image names alone are loaded with
// localTexture. A line added here needs its trailing backslash, or the macro ends early.
#define JSB_UI_CHECKBOX_FUNCTIONS(F)                                                                               \
    JSB_UI_CHECKBOX_METHOD(getZoomScale, F)                                                                        \
    F("init", js_cocos2dx_ui_CheckBox_init,                                                                        \
      (Method<JSB_MEMBER(CheckBox, init, bool(JSB_UI_CHECKBOX_FIVE_NAMES, TextureResType)), localTexture>))        \
    JSB_UI_CHECKBOX_METHOD(isSelected, F)                                                                          \
    JSB_UI_CHECKBOX_LOADER(loadTextureBackGround, F)                                                               \
    JSB_UI_CHECKBOX_LOADER(loadTextureBackGroundDisabled, F)                                                       \
    JSB_UI_CHECKBOX_LOADER(loadTextureBackGroundSelected, F)                                                       \
    JSB_UI_CHECKBOX_LOADER(loadTextureFrontCross, F)                                                               \
    JSB_UI_CHECKBOX_LOADER(loadTextureFrontCrossDisabled, F)                                                       \
    JSB_UI_CHECKBOX_LOADER(loadTextures, F)                                                                        \
    JSB_UI_CHECKBOX_METHOD(setSelected, F)                                                                         \
    JSB_UI_CHECKBOX_METHOD(setZoomScale, F)                                                                        \
    JSB_UI_CTOR(CheckBox, F)

// "create" takes nothing, a box and a cross, or all five images, each with
// a texture kind that defaults to a file.
#define JSB_UI_CHECKBOX_STATICS(F)                                                                                 \
    F("create", js_cocos2dx_ui_CheckBox_create,                                                                    \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(CheckBox, create, CheckBox*())>,                                             \
          Candidate<JSB_STATIC_MEMBER(CheckBox, create,                                                            \
                                      CheckBox*(const std::string&, const std::string&, TextureResType)),          \
                    localTexture>,                                                                                 \
          Candidate<JSB_STATIC_MEMBER(CheckBox, create, CheckBox*(JSB_UI_CHECKBOX_FIVE_NAMES, TextureResType)),    \
                    localTexture>>))                                                                               \
    F("createInstance", js_cocos2dx_ui_CheckBox_createInstance, (Static<&createCheckBoxInstance>))

// Both lists are passed by name, without an argument, so that JSB_UI_CLASS can supply F itself.
// Widget's prototype is the parent, which is why functions common to all widgets are not repeated
// in the list above.
JSB_UI_CLASS(CheckBox, js_cocos2dx_ui_Widget_prototype, JSB_UI_CHECKBOX_FUNCTIONS, JSB_UI_CHECKBOX_STATICS)
