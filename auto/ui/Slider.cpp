// "Slider": a bar with a thumb that sets a percent.
#include "auto/ui/UiClasses.h"

#include "ui/Slider.h"

using cocos2d::ui::Slider;
using cocos2d::ui::TextureResType;
using namespace jsb;

namespace {

// Binds cocos2d::ui::Slider to script as a child of Widget. Plain members, picture loaders and the
// overloaded "create" go through different adapters: Method alone, Method with defaults, and
// StaticOverloaded with a Candidate per signature. The function here wraps the form of create()
// without arguments, which also settles the overload, and returns it as a Ref* for
// "createInstance".
cocos2d::Ref* createSliderInstance() { return Slider::create(); }

} // namespace

// For members whose arguments all come from the script. A loader with a texture kind uses the
// macro below instead, because taking a member's address drops its C++ default arguments.
#define JSB_UI_SLIDER_METHOD(member, F) F(#member, js_cocos2dx_ui_Slider_##member, (Method<&Slider::member>))
// A picture loader whose texture kind defaults to a file.
#define JSB_UI_SLIDER_LOADER(member, F) F(#member, js_cocos2dx_ui_Slider_##member, (Method<&Slider::member, localTexture>))

// "loadSlidBallTextures" has three defaults, which fill its last three parameters: a call with
// just "a.png" becomes ("a.png", emptyText, emptyText, localTexture), and a second argument
// replaces the first emptyText. Their order must follow the C++ parameters. The names with
// "Rebderer" have to match the C++ members, as does the difference between "setCapInset..." and
// "getCapInsets..."; changing the spelling here alone breaks the build, and scripts call the
// functions by these same names.
#define JSB_UI_SLIDER_FUNCTIONS(F)                                                                                 \
    JSB_UI_SLIDER_METHOD(setPercent, F)                                                                            \
    JSB_UI_SLIDER_LOADER(loadSlidBallTextureDisabled, F)                                                           \
    JSB_UI_SLIDER_LOADER(loadSlidBallTextureNormal, F)                                                             \
    JSB_UI_SLIDER_LOADER(loadBarTexture, F)                                                                        \
    JSB_UI_SLIDER_LOADER(loadProgressBarTexture, F)                                                                \
    F("loadSlidBallTextures", js_cocos2dx_ui_Slider_loadSlidBallTextures,                                          \
      (Method<&Slider::loadSlidBallTextures, defaults::emptyText, defaults::emptyText, localTexture>))             \
    JSB_UI_SLIDER_METHOD(setCapInsetProgressBarRebderer, F)                                                        \
    JSB_UI_SLIDER_METHOD(setCapInsetsBarRenderer, F)                                                               \
    JSB_UI_SLIDER_METHOD(getCapInsetsProgressBarRebderer, F)                                                       \
    JSB_UI_SLIDER_METHOD(setScale9Enabled, F)                                                                      \
    JSB_UI_SLIDER_METHOD(setZoomScale, F)                                                                          \
    JSB_UI_SLIDER_METHOD(setCapInsets, F)                                                                          \
    JSB_UI_SLIDER_METHOD(getZoomScale, F)                                                                          \
    JSB_UI_SLIDER_LOADER(loadSlidBallTexturePressed, F)                                                            \
    JSB_UI_SLIDER_METHOD(isScale9Enabled, F)                                                                       \
    JSB_UI_SLIDER_METHOD(getCapInsetsBarRenderer, F)                                                               \
    JSB_UI_SLIDER_METHOD(getPercent, F)                                                                            \
    JSB_UI_CTOR(Slider, F)

// "create": nothing, or a bar and a thumb picture with a texture kind that
// defaults to a file.
#define JSB_UI_SLIDER_STATICS(F)                                                                                   \
    F("create", js_cocos2dx_ui_Slider_create,                                                                      \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(Slider, create, Slider*())>,                                                 \
          Candidate<JSB_STATIC_MEMBER(Slider, create,                                                              \
                                      Slider*(const std::string&, const std::string&, TextureResType)),            \
                    localTexture>>))                                                                               \
    F("createInstance", js_cocos2dx_ui_Slider_createInstance, (Static<&createSliderInstance>))

// Widget is the parent, so touch, size and position functions bound there need no entry here.
JSB_UI_CLASS(Slider, js_cocos2dx_ui_Widget_prototype, JSB_UI_SLIDER_FUNCTIONS, JSB_UI_SLIDER_STATICS)
