// "ListView": a scroll view of items in a line.
#include "auto/ui/UiClasses.h"

#include "ui/ListView.h"

#define JSB_UI_LISTVIEW_FUNCTIONS(F) JSB_UI_CTOR(ListView, F)

JSB_UI_CLASS(ListView, js_cocos2dx_ui_ScrollView_prototype, JSB_UI_LISTVIEW_FUNCTIONS, JSB_NO_FUNCTIONS)
