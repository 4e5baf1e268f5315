// "RichElementText": a run of text of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElementText.h"

using cocos2d::ui::RichElementText;
// Binds cocos2d::ui::RichElementText to script as a child of RichElement. The macro holds the
// parameter types of "init": tag, colour, opacity, text, font name and font size. It is a bare
// list with commas, so it has to stand inside the parentheses of a signature, as in bool(...),
// where the commas cannot split a macro argument.
#define JSB_UI_RICHELEMENTTEXT_VALUES                                                                              \
    int, const cocos2d::Color3B&, uint8_t, const std::string&, const std::string&, float

#define JSB_UI_RICHELEMENTTEXT_FUNCTIONS(F)                                                                        \
    F("init", js_cocos2dx_ui_RichElementText_init,                                                                 \
      (jsb::Method<JSB_MEMBER(RichElementText, init, bool(JSB_UI_RICHELEMENTTEXT_VALUES))>))                      \
    JSB_UI_CTOR(RichElementText, F)

#define JSB_UI_RICHELEMENTTEXT_STATICS(F)                                                                          \
    F("create", js_cocos2dx_ui_RichElementText_create, (jsb::Static<&RichElementText::create>))

JSB_UI_CLASS(RichElementText, js_cocos2dx_ui_RichElement_prototype, JSB_UI_RICHELEMENTTEXT_FUNCTIONS,
             JSB_UI_RICHELEMENTTEXT_STATICS)
