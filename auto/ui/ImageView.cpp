// "ImageView": a widget that shows one picture.
#include "auto/ui/UiClasses.h"

#include "ui/ImageView.h"

using cocos2d::ui::ImageView;
using cocos2d::ui::TextureResType;
using namespace jsb;

namespace {

// Selects the create without arguments, since &ImageView::create would be ambiguous between the
// two overloads, and returns the view as a cocos2d::Ref*.
cocos2d::Ref* createImageViewInstance() { return ImageView::create(); }

} // namespace

// For members with one overload and no default argument. For example, setTextureRect is bound as
// js_cocos2dx_ui_ImageView_setTextureRect.
#define JSB_UI_IMAGEVIEW_METHOD(member, F) F(#member, js_cocos2dx_ui_ImageView_##member, (Method<&ImageView::member>))

// Two entries bypass the method macro. "_init" has a leading underscore that only the script name
// carries, so stringizing and pasting one token could not produce both names, and its signature
// picks the overload with an image name. "loadTexture" needs a default: called with just a name,
// it passes localTexture as the texture kind.
#define JSB_UI_IMAGEVIEW_FUNCTIONS(F)                                                                              \
    F("_init", js_cocos2dx_ui_ImageView_init,                                                                      \
      (Method<JSB_MEMBER(ImageView, init, bool(const std::string&, TextureResType)), localTexture>))               \
    JSB_UI_IMAGEVIEW_METHOD(getCapInsets, F)                                                                       \
    JSB_UI_IMAGEVIEW_METHOD(isScale9Enabled, F)                                                                    \
    F("loadTexture", js_cocos2dx_ui_ImageView_loadTexture, (Method<&ImageView::loadTexture, localTexture>))       \
    JSB_UI_IMAGEVIEW_METHOD(setCapInsets, F)                                                                       \
    JSB_UI_IMAGEVIEW_METHOD(setScale9Enabled, F)                                                                   \
    JSB_UI_IMAGEVIEW_METHOD(setTextureRect, F)                                                                     \
    JSB_UI_CTOR(ImageView, F)

// "create" takes nothing, or an image name and a texture kind that defaults
// to a file.
#define JSB_UI_IMAGEVIEW_STATICS(F)                                                                                \
    F("create", js_cocos2dx_ui_ImageView_create,                                                                   \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(ImageView, create, ImageView*())>,                                           \
          Candidate<JSB_STATIC_MEMBER(ImageView, create, ImageView*(const std::string&, TextureResType)),          \
                    localTexture>>))                                                                               \
    F("createInstance", js_cocos2dx_ui_ImageView_createInstance, (Static<&createImageViewInstance>))

// Widget's prototype is the parent, so the list holds picture functions only. In "create" the two
// candidates cannot compete: one takes no arguments, the other one or two.
JSB_UI_CLASS(ImageView, js_cocos2dx_ui_Widget_prototype, JSB_UI_IMAGEVIEW_FUNCTIONS, JSB_UI_IMAGEVIEW_STATICS)
