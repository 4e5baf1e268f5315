// "EditBox": a field typed into in the window.
#include "auto/ui/UiClasses.h"

#include "ui/EditBox.h"
#include "ui/Scale9Sprite.h"

using cocos2d::Color3B;
using cocos2d::Color4B;
using cocos2d::Size;
using cocos2d::ui::EditBox;
using cocos2d::ui::Scale9Sprite;
using cocos2d::ui::TextureResType;
using namespace jsb;

namespace {

// The pressed and disabled backgrounds that "create" leaves out.
Scale9Sprite* const editBoxNoBackground = nullptr;

} // namespace

// Serves members with one overload whose script name equals the C++ name. getString and setString
// fail the second condition: they are bound to getText and setText, and their identifiers follow
// the C++ side, so the native function behind "getString" is js_cocos2dx_ui_EditBox_getText. The
// colour setters and initWithSizeAndBackgroundSprite fail the first condition and list their
// signatures as candidates instead, because &EditBox::setFontColor alone would not say which of
// the two is meant.
#define JSB_UI_EDITBOX_METHOD(member, F) F(#member, js_cocos2dx_ui_EditBox_##member, (Method<&EditBox::member>))
// A colour setter: four components first, then three.
#define JSB_UI_EDITBOX_COLOUR(member, F)                                                                           \
    F(#member, js_cocos2dx_ui_EditBox_##member,                                                                    \
      (Overloaded<Candidate<JSB_MEMBER(EditBox, member, void(const Color4B&))>,                                    \
                  Candidate<JSB_MEMBER(EditBox, member, void(const Color3B&))>>))

// "initWithSizeAndBackgroundSprite" tries the sprite before the image name.
#define JSB_UI_EDITBOX_FUNCTIONS(F)                                                                                \
    F("initWithSizeAndBackgroundSprite", js_cocos2dx_ui_EditBox_initWithSizeAndBackgroundSprite,                   \
      (Overloaded<                                                                                                 \
          Candidate<JSB_MEMBER(EditBox, initWithSizeAndBackgroundSprite, bool(const Size&, Scale9Sprite*))>,       \
          Candidate<JSB_MEMBER(EditBox, initWithSizeAndBackgroundSprite,                                           \
                               bool(const Size&, const std::string&, TextureResType)),                             \
                    localTexture>>))                                                                               \
    F("getString", js_cocos2dx_ui_EditBox_getText, (Method<&EditBox::getText>))                                    \
    F("setString", js_cocos2dx_ui_EditBox_setText, (Method<&EditBox::setText>))                                    \
    JSB_UI_EDITBOX_METHOD(getPlaceHolder, F)                                                                       \
    JSB_UI_EDITBOX_METHOD(setPlaceHolder, F)                                                                       \
    JSB_UI_EDITBOX_METHOD(setFont, F)                                                                              \
    JSB_UI_EDITBOX_METHOD(setFontName, F)                                                                          \
    JSB_UI_EDITBOX_METHOD(setFontSize, F)                                                                          \
    JSB_UI_EDITBOX_COLOUR(setFontColor, F)                                                                         \
    JSB_UI_EDITBOX_METHOD(setPlaceholderFont, F)                                                                   \
    JSB_UI_EDITBOX_METHOD(setPlaceholderFontName, F)                                                               \
    JSB_UI_EDITBOX_METHOD(setPlaceholderFontSize, F)                                                               \
    JSB_UI_EDITBOX_COLOUR(setPlaceholderFontColor, F)                                                              \
    JSB_UI_EDITBOX_METHOD(setInputMode, F)                                                                         \
    JSB_UI_EDITBOX_METHOD(setInputFlag, F)                                                                         \
    JSB_UI_EDITBOX_METHOD(setReturnType, F)                                                                        \
    JSB_UI_EDITBOX_METHOD(setMaxLength, F)                                                                         \
    JSB_UI_EDITBOX_METHOD(getMaxLength, F)                                                                         \
    JSB_UI_CTOR(EditBox, F)

// "create" tries the image name before the sprites.
#define JSB_UI_EDITBOX_STATICS(F)                                                                                  \
    F("create", js_cocos2dx_ui_EditBox_create,                                                                     \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(EditBox, create, EditBox*(const Size&, const std::string&, TextureResType)), \
                    localTexture>,                                                                                 \
          Candidate<JSB_STATIC_MEMBER(EditBox, create,                                                             \
                                      EditBox*(const Size&, Scale9Sprite*, Scale9Sprite*, Scale9Sprite*)),         \
                    editBoxNoBackground, editBoxNoBackground>>))

// Candidate order matters for the "create" passed in here. The image form accepts two or three
// arguments and the sprite form two to four, since its last two sprites default to null. A call
// with a size and one more value therefore fits both by count, and the kind of the second value
// has to decide, with the image name tried first. A call with four arguments fits only the sprite
// form. Keep the defaults matched to the trailing parameters when a signature changes: one for the
// texture kind, two for the sprites.
JSB_UI_CLASS(EditBox, js_cocos2dx_ui_Widget_prototype, JSB_UI_EDITBOX_FUNCTIONS, JSB_UI_EDITBOX_STATICS)
