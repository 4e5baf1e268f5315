// "Scale9Sprite": the nine-slice renderer.
#include "auto/ui/UiClasses.h"

#include "ui/Scale9Sprite.h"

#define JSB_UI_SCALE9SPRITE_FUNCTIONS(F) JSB_UI_CTOR(Scale9Sprite, F)

JSB_UI_CLASS(Scale9Sprite, js_cocos2dx_Node_prototype, JSB_UI_SCALE9SPRITE_FUNCTIONS, JSB_NO_FUNCTIONS)
