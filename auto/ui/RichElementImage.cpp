// "RichElementImage": a picture of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElementImage.h"

using cocos2d::ui::RichElementImage;

// Binds cocos2d::ui::RichElementImage to script as a child of RichElement. Its "init" takes the
// parent's tag, colour and opacity and then the path of the picture. The signature is spelled out
// so that the member pointer has an exact type.
#define JSB_UI_RICHELEMENTIMAGE_FUNCTIONS(F)                                                                       \
    F("init", js_cocos2dx_ui_RichElementImage_init,                                                                \
      (jsb::Method<JSB_MEMBER(RichElementImage, init,                                                              \
                              bool(int, const cocos2d::Color3B&, uint8_t, const std::string&))>))                  \
    JSB_UI_CTOR(RichElementImage, F)

// The outer parentheses make the adapter one macro argument, even if a comma is added inside the
// angle brackets.
#define JSB_UI_RICHELEMENTIMAGE_STATICS(F)                                                                         \
    F("create", js_cocos2dx_ui_RichElementImage_create, (jsb::Static<&RichElementImage::create>))

JSB_UI_CLASS(RichElementImage, js_cocos2dx_ui_RichElement_prototype, JSB_UI_RICHELEMENTIMAGE_FUNCTIONS,
             JSB_UI_RICHELEMENTIMAGE_STATICS)
