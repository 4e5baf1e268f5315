// "RichElement": one element of a rich text.
#include "auto/ui/UiClasses.h"

#include "ui/RichElement.h"

// Binds cocos2d::ui::RichElement, the root of the rich text elements: it has no parent and no
// statics, so the "create" functions are found on its child classes.
#define JSB_UI_RICHELEMENT_FUNCTIONS(F)                                                                            \
    F("init", js_cocos2dx_ui_RichElement_init,                                                                     \
      (jsb::Method<JSB_MEMBER(cocos2d::ui::RichElement, init, bool(int, const cocos2d::Color3B&, uint8_t))>))     \
    JSB_UI_CTOR(RichElement, F)

JSB_UI_CLASS(RichElement, jsb::noParent, JSB_UI_RICHELEMENT_FUNCTIONS, JSB_NO_FUNCTIONS)
