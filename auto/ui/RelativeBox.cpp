// "RelativeBox": a layout that places its children relative to it and to
// each other.
#include "auto/ui/UiClasses.h"

#include "ui/Box.h"

using cocos2d::ui::RelativeBox;

// "create" tries a size first, then nothing.
#define JSB_UI_RELATIVEBOX_STATICS(F)                                                                              \
    F("create", js_cocos2dx_ui_RelativeBox_create,                                                                 \
      (jsb::StaticOverloaded<                                                                                      \
          jsb::Candidate<JSB_STATIC_MEMBER(RelativeBox, create, RelativeBox*(const cocos2d::Size&))>,              \
          jsb::Candidate<JSB_STATIC_MEMBER(RelativeBox, create, RelativeBox*())>>))

#define JSB_UI_RELATIVEBOX_FUNCTIONS(F) JSB_UI_BOX_FUNCTIONS(RelativeBox, F)

JSB_UI_CLASS(RelativeBox, js_cocos2dx_ui_Layout_prototype, JSB_UI_RELATIVEBOX_FUNCTIONS, JSB_UI_RELATIVEBOX_STATICS)
