// "Button": a push button with a picture per state and a title.
#include "auto/ui/UiClasses.h"

#include "2d/Label.h"
#include "ui/Button.h"

using cocos2d::ui::Button;
using cocos2d::ui::TextureResType;
using namespace jsb;
using defaults::emptyText;

namespace {

// Exposes the push button to scripts: the tables below bind its images, cap insets, title and
// press behaviour, and the class macro joins them to the Widget prototype. Optional arguments are
// filled in by the rows themselves, with emptyText for a missing image name and localTexture for a
// missing texture kind. This helper backs the static "createInstance". Its empty call picks the
// overload of create without arguments, and it returns the button as a plain Ref, whereas the
// "create" candidates return a Button. A null from create is passed on unchanged.
cocos2d::Ref* createButtonInstance() { return Button::create(); }

} // namespace

// Binds a member with no default arguments. A member pointer carries no defaults from the engine's
// declaration, so a member that scripts may call with fewer arguments must state them in its row,
// as the loader form below does for the texture kind.
#define JSB_UI_BUTTON_METHOD(member, F) F(#member, js_cocos2dx_ui_Button_##member, (Method<&Button::member>))
// An image loader whose texture kind defaults to a file.
#define JSB_UI_BUTTON_LOADER(member, F) F(#member, js_cocos2dx_ui_Button_##member, (Method<&Button::member, localTexture>))

// Defaults fill the parameters from the end. "init" has four parameters and three defaults, so the
// first image name stays required: a call with just "a.png" passes "a.png", emptyText, emptyText
// and localTexture. Its signature is spelled out to select the form that takes images.
// "loadTextures" has a single emptyText, so just one name may be left out there, along with the
// kind. The order of the defaults must follow the order of the parameters, so a new engine
// parameter means changing the row as well.
#define JSB_UI_BUTTON_FUNCTIONS(F)                                                                                 \
    JSB_UI_BUTTON_METHOD(getCapInsetsDisabledRenderer, F)                                                          \
    JSB_UI_BUTTON_METHOD(getCapInsetsNormalRenderer, F)                                                            \
    JSB_UI_BUTTON_METHOD(getCapInsetsPressedRenderer, F)                                                           \
    JSB_UI_BUTTON_METHOD(getNormalTextureSize, F)                                                                  \
    JSB_UI_BUTTON_METHOD(getTitleColor, F)                                                                         \
    JSB_UI_BUTTON_METHOD(getTitleFontName, F)                                                                      \
    JSB_UI_BUTTON_METHOD(getTitleFontSize, F)                                                                      \
    JSB_UI_BUTTON_METHOD(getTitleRenderer, F)                                                                      \
    JSB_UI_BUTTON_METHOD(getTitleText, F)                                                                          \
    JSB_UI_BUTTON_METHOD(getZoomScale, F)                                                                          \
    F("init", js_cocos2dx_ui_Button_init,                                                                          \
      (Method<JSB_MEMBER(Button, init,                                                                             \
                         bool(const std::string&, const std::string&, const std::string&, TextureResType)),        \
              emptyText, emptyText, localTexture>))                                                                \
    JSB_UI_BUTTON_METHOD(isScale9Enabled, F)                                                                       \
    JSB_UI_BUTTON_LOADER(loadTextureDisabled, F)                                                                   \
    JSB_UI_BUTTON_LOADER(loadTextureNormal, F)                                                                     \
    JSB_UI_BUTTON_LOADER(loadTexturePressed, F)                                                                    \
    F("loadTextures", js_cocos2dx_ui_Button_loadTextures, (Method<&Button::loadTextures, emptyText, localTexture>)) \
    JSB_UI_BUTTON_METHOD(setCapInsets, F)                                                                          \
    JSB_UI_BUTTON_METHOD(setCapInsetsDisabledRenderer, F)                                                          \
    JSB_UI_BUTTON_METHOD(setCapInsetsNormalRenderer, F)                                                            \
    JSB_UI_BUTTON_METHOD(setCapInsetsPressedRenderer, F)                                                           \
    JSB_UI_BUTTON_METHOD(setPressedActionEnabled, F)                                                               \
    JSB_UI_BUTTON_METHOD(setScale9Enabled, F)                                                                      \
    JSB_UI_BUTTON_METHOD(setTitleColor, F)                                                                         \
    JSB_UI_BUTTON_METHOD(setTitleFontName, F)                                                                      \
    JSB_UI_BUTTON_METHOD(setTitleFontSize, F)                                                                      \
    JSB_UI_BUTTON_METHOD(setTitleText, F)                                                                          \
    JSB_UI_BUTTON_METHOD(setZoomScale, F)                                                                          \
    JSB_UI_CTOR(Button, F)

// "create" takes up to three image names and a texture kind: the missing
// names are empty, a missing kind is a file.
#define JSB_UI_BUTTON_STATICS(F)                                                                                   \
    F("create", js_cocos2dx_ui_Button_create,                                                                      \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(Button, create, Button*())>,                                                 \
          Candidate<JSB_STATIC_MEMBER(Button, create,                                                              \
                                      Button*(const std::string&, const std::string&, const std::string&,          \
                                              TextureResType)),                                                    \
                    emptyText, emptyText, localTexture>>))                                                         \
    F("createInstance", js_cocos2dx_ui_Button_createInstance, (Static<&createButtonInstance>))

// General widget functions come from the Widget prototype and have no rows here. "create" without
// arguments has its own candidate, because the four-parameter one has three defaults and still
// needs a first name.
JSB_UI_CLASS(Button, js_cocos2dx_ui_Widget_prototype, JSB_UI_BUTTON_FUNCTIONS, JSB_UI_BUTTON_STATICS)
