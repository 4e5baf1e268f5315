// "RichText": runs of text, pictures and nodes laid out in lines.
#include "auto/ui/UiClasses.h"

#include "ui/RichText.h"

using cocos2d::ui::RichElement;
using cocos2d::ui::RichText;

// Binds cocos2d::ui::RichText to script as a child of Widget, with one static to create it and
// functions to add, insert and remove elements and to format the text. Members with one signature
// go through this macro; "removeElement" has two in C++, so its address alone would be ambiguous
// and it is listed with both signatures.
#define JSB_UI_RICHTEXT_METHOD(member, F) F(#member, js_cocos2dx_ui_RichText_##member, (jsb::Method<&RichText::member>))

// "removeElement" takes an element, else an index.
#define JSB_UI_RICHTEXT_FUNCTIONS(F)                                                                               \
    JSB_UI_RICHTEXT_METHOD(pushBackElement, F)                                                                     \
    JSB_UI_RICHTEXT_METHOD(insertElement, F)                                                                       \
    F("removeElement", js_cocos2dx_ui_RichText_removeElement,                                                      \
      (jsb::Overloaded<jsb::Candidate<JSB_MEMBER(RichText, removeElement, void(RichElement*))>,                    \
                       jsb::Candidate<JSB_MEMBER(RichText, removeElement, void(int))>>))                           \
    JSB_UI_RICHTEXT_METHOD(setVerticalSpace, F)                                                                    \
    JSB_UI_RICHTEXT_METHOD(formatText, F)                                                                          \
    JSB_UI_CTOR(RichText, F)

// "create" passes no defaults and has a single target, so Static is enough and no candidates are
// needed.
#define JSB_UI_RICHTEXT_STATICS(F) F("create", js_cocos2dx_ui_RichText_create, (jsb::Static<&RichText::create>))

JSB_UI_CLASS(RichText, js_cocos2dx_ui_Widget_prototype, JSB_UI_RICHTEXT_FUNCTIONS, JSB_UI_RICHTEXT_STATICS)
